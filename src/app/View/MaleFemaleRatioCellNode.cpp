/*
 * Builds a cell from a dictionary of two shares and a sample count and paints it without child
 * widgets. The factory turns the figures into two coloured lines and a male share, then sizes the
 * cell to the screen's width; layout() computes the frames. Painting and the item list for screen
 * readers both read those same frames and strings, so what is read out stays where it is drawn.
 */
#include "MaleFemaleRatioCellNode.h"

#include "RatioBar.h"
#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace {

const QString kMaleImage = QStringLiteral("boy_icon140X140");
const QString kFemaleImage = QStringLiteral("girl_icon140x140");

qreal k()
{
    // 1 on a screen 375 wide; 1.2 on one 450 wide, where the 70-point icons become 84.
    return Screen::width() / 375.0;
}

// The icon smoothed to its drawn size in device pixels, as a scaled label draws it; made once per
// size, since every gender cell draws the same two.
QPixmap scaledIcon(const QString &name, const QSize &size, qreal ratio)
{
    static QHash<QString, QPixmap> made;
    const QSize pixels = size * ratio;
    const QString key = name + u'@' + QString::number(pixels.width()) + u'x' + QString::number(pixels.height());
    auto it = made.find(key);
    if (it == made.end()) {
        QPixmap scaled = QPixmap::fromImage(
            Images::named(name).toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // 70 by 70 points at ratio 2 is scaled to 140 by 140 pixels; the ratio set here makes the
        // result draw at 70 points again.
        scaled.setDevicePixelRatio(ratio);
        it = made.insert(key, scaled);
    }
    return *it;
}

} // namespace

MaleFemaleRatioCellNode::MaleFemaleRatioCellNode() : CellNode(nullptr)
{
    setPreferredHeight(k() * 160);
}

int MaleFemaleRatioCellNode::heightForScreen()
{
    return int(std::ceil(k() * 160));
}

MaleFemaleRatioCellNode *MaleFemaleRatioCellNode::initWithParamDict(const QVariantMap &dict)
{
    auto *cell = new MaleFemaleRatioCellNode;
    cell->paramDict = dict;
    const double m = NumberText::doubleOf(dict.value(QStringLiteral("maleRatio")));
    const double f = NumberText::doubleOf(dict.value(QStringLiteral("femaleRatio")));
    cell->m_maleRatio = m;

    // Missing figures come as 0: "0 : 0", and the bar, with no male share, is pink all along.
    const QString ratio = Strings::format(QStringLiteral("%.0f : %.0f"), {m * 100, f * 100});
    // The whole line starts in the female colour, then two ranges are coloured over it. For shares
    // of 0.62 and 0.38 the text is "62 : 38" with the colon at 3: characters 0 to 2 turn male, 3
    // turns grey and the rest keeps the base colour.
    AttributedString ratioText(ratio, Fonts::fontWithName(QStringLiteral("HelveticaNeue-Light"), 30 * k()),
                               RatioBar::kFemaleColor);
    const int colon = int(ratio.indexOf(u':'));
    ratioText.setColor(RatioBar::kMaleColor, 0, colon);
    ratioText.setColor(QColor(220, 220, 220), colon, 1);
    cell->m_ratioText = ratioText;

    const QString c = ToolsUtil::getDataCredibilityParam(NumberText::integerOf(dict.value(QStringLiteral("sampleCount"))));
    const QString line = Strings::localized(QStringLiteral("data_tip")) + Strings::localized(QStringLiteral("data_credibility"))
                         + QStringLiteral("  ") + c;
    // The colour follows the words, not the count: red when the credibility text begins with the
    // localised word for low, green otherwise.
    const bool low = c.startsWith(Strings::localized(QStringLiteral("data_credibility_low")));
    AttributedString alert(line, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13),
                           low ? QColor(255, 0, 0) : QColor(73, 186, 110));
    alert.setColor(QColor(181, 181, 181), 0, 10);
    cell->m_alertText = alert;

    cell->resizeAndLayout(Screen::width(), int(cell->preferredHeight()));
    return cell;
}

void MaleFemaleRatioCellNode::layout()
{
    const qreal w = width(), s = k();
    // Scaled by the screen's width, the places fall between pixels on screens other than 375 wide.
    m_maleIcon = QRectF(20, 30 * s, 70 * s, 70 * s);
    // Mirrors the left icon's margin of 20, which does not scale: at 375 wide this icon runs from
    // 285 to 355.
    m_femaleIcon = QRectF(w - 20 - 70 * s, 30 * s, 70 * s, 70 * s);
    m_ratio = QRectF(0, 30 * s, w, 30);
    m_bar = QRectF((w - 166 * s) / 2, 100 * s - 6 - 3, 166 * s, 6); // centred on half points
    m_alert = QRectF(0, 120 * s, w, 20);
    // Told only after the frames are set, since paintedItemRect() reads them.
    paintedItemsChanged(this);
    update();
}

QRect MaleFemaleRatioCellNode::paintedItemRect(int index) const
{
    // The order here (male icon, female icon, ratio, credibility line) is shared with the names
    // and roles below; change one and the others must follow.
    switch (index) {
    case 0: return ExactPlacement::wholePoints(m_maleIcon);
    case 1: return ExactPlacement::wholePoints(m_femaleIcon);
    case 2: return ExactPlacement::wholePoints(m_ratio);
    default: return ExactPlacement::wholePoints(m_alert);
    }
}

QString MaleFemaleRatioCellNode::paintedItemName(int index) const
{
    switch (index) {
    case 0: return Strings::localized(QStringLiteral("accessibility_male"));
    case 1: return Strings::localized(QStringLiteral("accessibility_female"));
    case 2: return m_ratioText.string();
    default: return m_alertText.string();
    }
}

QAccessible::Role MaleFemaleRatioCellNode::paintedItemRole(int index) const
{
    return index < 2 ? QAccessible::Graphic : QAccessible::StaticText;
}

void MaleFemaleRatioCellNode::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Each icon at its frame's origin, at its size in whole points, smoothed once to that size.
    for (const auto &[frame, name] : {std::pair{m_maleIcon, kMaleImage}, std::pair{m_femaleIcon, kFemaleImage}})
        p.drawPixmap(frame.topLeft(), scaledIcon(name, frame.size().toSize(), devicePixelRatio()));
    // The bar takes the unrounded share, while the ratio line shows whole per cents.
    RatioBar::paint(p, m_bar, m_maleRatio);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The lines keep their whole-point sizes from their frames' origins.
    m_ratioText.draw(&p, QRectF(m_ratio.topLeft(), m_ratio.size().toSize()), Qt::AlignCenter, 0);
    m_alertText.draw(&p, QRectF(m_alert.topLeft(), m_alert.size().toSize()), Qt::AlignCenter, 0);
}
