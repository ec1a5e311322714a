/*
 * Turns one record of a list into up to five styled texts, a bar or an arrow, and paints them on a
 * card. configure() clears the previous row, builds the texts, measures them and then places them.
 * A new card place or a resize only runs placeParts() again on the sizes already measured.
 * paintEvent() works out nothing but the card and the bar's filled part; the other boxes are read
 * as placeParts() left them.
 */
#include "CareerListCell.h"

#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal kLeft = 17;
constexpr qreal kRightInset = 23;
constexpr qreal kBarWidth = 80;
constexpr qreal kBarHeight = 6;
constexpr qreal kBarRadius = 3;
const QColor kAccent(0, 175, 240);
const QColor kCaption(184, 184, 203);
const QColor kBarTrack(246, 246, 246);
// Lives as long as the program, so runs() can return a reference to it for a text that is not
// shown.
const AttributedString kNone;

// The text's natural size on one line, measured with the layout its drawing takes.
QSizeF naturalSize(const AttributedString &runs)
{
    return runs.sizeForWidth(0, 1);
}

} // namespace

CareerListCell::CareerListCell(QWidget *parent) : TableViewCell(QStringLiteral("CellId"), parent)
{
    setSelectionStyle(SelectionStyle::None);
    setSeparatorInset(-1);
}

// Adds a half and rounds down: 0.284 gives 28, 0.285 gives 29. The result is not limited to 0-100,
// so 1.2 gives 120; infinity and NaN give 0.
int CareerListCell::percentForRatio(double ratio)
{
    if (!std::isfinite(ratio))
        return 0;
    // A hair over the half keeps 0.285 at 29 although 0.285 x 100 lies just under 28.5 in binary.
    return int(std::floor(ratio * 100.0 + 0.5 + 1e-9));
}

QString CareerListCell::ratioText(const QString &rightText, double ratio)
{
    return Strings::format(rightText, {QString::number(percentForRatio(ratio))});
}

void CareerListCell::configure(const QVariantMap &row, int conditionIndex, const QString &rightText)
{
    m_conditionIndex = conditionIndex;
    // A cell is configured again for other rows, so a salary or ratio of the row before must not
    // stay marked as shown. The bar and arrow are cleared below for the same reason.
    for (Text &t : m_texts)
        t = Text();
    m_barValue = -1;
    m_arrow = QPixmap();
    const QString name = row.value(QStringLiteral("zhineng_id")).toString();
    const QString trade = row.value(QStringLiteral("job_cate")).toString();
    // Name and trade are marked as shown even when the record lacks them; their texts are then
    // empty.
    part(Part::Name) = {AttributedString(name, Fonts::systemFont(18), QColor(57, 57, 74)), {}, true};
    part(Part::Trade) = {AttributedString(trade, Fonts::systemFont(12), QColor(158, 158, 174)), {}, true};
    QString valueText;

    if (conditionIndex == 1) {
        const QString salary = Strings::format(QStringLiteral("￥%@"), {row.value(QStringLiteral("salary5")).toString()});
        part(Part::Salary) = {AttributedString(salary, Fonts::systemFont(16), kAccent), {}, true};
        part(Part::Caption) = {AttributedString(rightText, Fonts::systemFont(12), kCaption), {}, true};
        valueText = salary + QLatin1Char(' ') + rightText;
    } else if (conditionIndex == 2 || conditionIndex == 3) {
        const double ratio = NumberText::doubleOf(row.value(conditionIndex == 2 ? QStringLiteral("master_ratio") : QStringLiteral("female_ratio")));
        const int percent = percentForRatio(ratio);
        const QString number = QString::number(percent);
        const QString shown = Strings::format(rightText, {number});
        AttributedString text(shown, Fonts::systemFont(12), kCaption);
        // Styles the first place where the number stands: in "45% x" the two characters from 0
        // turn bold and blue, and the sign after them only blue. A format without a number gives
        // -1 and keeps the caption's look.
        const int at = int(shown.indexOf(number));
        if (at >= 0) {
            text.setFont(Fonts::boldSystemFont(16), at, int(number.size()));
            text.setColor(kAccent, at, int(number.size()));
        }
        const int percentSign = int(shown.indexOf(QLatin1Char('%')));
        if (percentSign >= 0)
            text.setColor(kAccent, percentSign, 1);
        part(Part::Ratio) = {text, {}, true};
        // The bar shows what the ratio beside it says, which the row's name reads.
        m_barValue = qBound(0, percent, 100);
        valueText = shown;
    } else {
        m_arrow = Images::named(QStringLiteral("right_grey"));
    }
    QStringList spoken{name, trade};
    if (!valueText.isEmpty())
        spoken << valueText;
    // A null string equals an empty one here, so this drops every empty name or trade and no stray
    // comma is read.
    spoken.removeAll(QString());
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    // The texts stay as they are from here: measured once, whatever the card's place and the cell's size.
    for (int i = 0; i < 5; ++i)
        m_sizes[i] = m_texts[i].shown ? naturalSize(m_texts[i].runs) : QSizeF();
    // Must follow the measuring, since the right-hand texts are placed by their widths.
    placeParts();
    update();
}

bool CareerListCell::shows(Part which) const
{
    return part(which).shown;
}

const AttributedString &CareerListCell::runs(Part which) const
{
    return part(which).shown ? part(which).runs : kNone;
}

QRectF CareerListCell::frame(Part which) const
{
    return part(which).shown ? part(which).frame : QRectF();
}

// m_bar keeps its last box when the cell goes on to a row without a bar, so the value decides
// whether it counts. The arrow's box works the same way with its picture.
QRectF CareerListCell::barRect() const
{
    return m_barValue < 0 ? QRectF() : m_bar;
}

QRectF CareerListCell::arrowRect() const
{
    return m_arrow.isNull() ? QRectF() : m_arrowRect;
}

void CareerListCell::setCardPlace(qreal left, qreal width, qreal screenWidth)
{
    m_cardLeft = left;
    m_cardWidth = width;
    m_screenWidth = screenWidth;
    placeParts();
    update();
}

QRectF CareerListCell::cardRect() const
{
    // A negative width lets the card run from its left to the cell's right edge, following each
    // resize.
    return QRectF(m_cardLeft, 0, m_cardWidth < 0 ? width() - m_cardLeft : m_cardWidth, kCardHeight);
}

void CareerListCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    placeParts();
}

void CareerListCell::placeParts()
{
    // Places are measured in the card, which may start on a half point of the cell.
    const QRectF card = cardRect();
    // The texts and the bar follow the screen's width, which may differ from the card's.
    const qreal W = m_screenWidth < 0 ? card.width() : m_screenWidth;
    const qreal x0 = card.left();
    const auto sizeOf = [this](Part which) { return m_sizes[int(which)]; };
    // At a width of 375 the name gets 250 points, cut there to leave room for the value. Its box
    // ends at 17 + 25 = 42, so the trade starts at 53.
    part(Part::Name).frame = QRectF(x0 + kLeft, 17, qMax<qreal>(0, W - 125), 25);
    part(Part::Trade).frame = QRectF(QPointF(x0 + kLeft, part(Part::Name).frame.bottom() + 11), sizeOf(Part::Trade));
    // The shared right edge of salary, caption, ratio and bar: with the card at 0 and a width of
    // 375 it is 352, and the bar runs from 272 to 352.
    const qreal right = x0 + W - kRightInset;
    if (shows(Part::Salary)) {
        const QSizeF salary = sizeOf(Part::Salary);
        const QSizeF caption = sizeOf(Part::Caption);
        part(Part::Salary).frame = QRectF(QPointF(right - salary.width(), 19.5), salary);
        // Hangs from the salary's box, so that must be placed first: a salary 19 high ends at 38.5
        // and the caption starts at 43.5.
        part(Part::Caption).frame = QRectF(QPointF(right - caption.width(), part(Part::Salary).frame.bottom() + 5), caption);
    }
    if (shows(Part::Ratio)) {
        const QSizeF ratio = sizeOf(Part::Ratio);
        part(Part::Ratio).frame = QRectF(QPointF(right - ratio.width(), 20), ratio);
        m_bar = QRectF(right - kBarWidth, part(Part::Ratio).frame.bottom() + 10, kBarWidth, kBarHeight);
    }
    if (!m_arrow.isNull()) {
        const QSizeF arrow = m_arrow.deviceIndependentSize();
        // Unlike the texts, the arrow keeps its distance from the card's edge, not the screen's.
        m_arrowRect = QRectF(QPointF(card.right() - 20 - arrow.width(), (kCardHeight - arrow.height()) / 2), arrow);
    }
}

void CareerListCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Grey shows wherever the card does not reach: in a row of 80 the card's 75 leave a strip of 5
    // below it.
    p.fillRect(rect(), QColor(246, 246, 246));
    // The hairline border lies inside the card.
    const QRectF card = cardRect().adjusted(0.25, 0.25, -0.25, -0.25);
    p.fillRect(card, Qt::white);
    // A pen is centred on its line: half a point wide on a line moved in by 0.25, it covers
    // exactly the card's outer half point.
    p.setPen(QPen(QColor(238, 238, 238), 0.5));
    p.drawRect(card);

    p.setRenderHint(QPainter::Antialiasing);
    // Each text on one line at its exact place, bounded by the whole points around its box; the trade
    // is centred in its box, the others stand at its left.
    for (int i = 0; i < 5; ++i) {
        const Text &t = m_texts[i];
        if (!t.shown || t.frame.isEmpty())
            continue;
        p.save();
        p.setClipRect(t.frame.toAlignedRect());
        const Qt::Alignment alignment = Part(i) == Part::Trade ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        t.runs.draw(&p, t.frame, alignment, 1);
        p.restore();
    }
    if (m_barValue >= 0) {
        // A flat track with its filled part from the left, both rounded and clipped.
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(m_bar, kBarRadius, kBarRadius);
        // The clip rounds the track, which is filled as a plain rectangle, and holds the fill
        // inside the same ends.
        p.setClipPath(clip);
        p.fillRect(m_bar, kBarTrack);
        QPainterPath filled;
        // At 45 the filled part is 80 x 45 / 100 = 36 points wide; at 0 it has no width and only
        // the track shows.
        filled.addRoundedRect(QRectF(m_bar.topLeft(), QSizeF(m_bar.width() * m_barValue / 100.0, m_bar.height())), kBarRadius, kBarRadius);
        p.fillPath(filled, kAccent);
        p.restore();
    }
    if (!m_arrow.isNull()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawPixmap(m_arrowRect, m_arrow, QRectF(m_arrow.rect()));
    }
}
