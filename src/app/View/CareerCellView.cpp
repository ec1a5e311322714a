/*
 * Paints a table row by hand from a few stored texts and pictures. The setters store their value
 * and ask for a repaint, and those that take text also renew the accessible name. No layout is
 * kept: places() works out the boxes afresh from the current size, pictures and flags for each
 * paint and each rect getter, so the drawing and the getters rest on the same sums. Only the text
 * sizes are cached, through measured().
 */
#include "CareerCellView.h"

#include "HairlineBorder.h"
#include "MeasuredLabelText.h"
#include "ScaledPictures.h"
#include "TextLines.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kIconLeft = 16;
constexpr int kIconSize = 24;
constexpr int kTitleGap = 16;
// With a subtitle the title hangs from this top; without one it is centred in the full height.
constexpr int kTitleTopWithSubtitle = 22;
constexpr qreal kSubtitleGap = 5.5;
// Also where the title and subtitle end when the row has neither value nor arrow.
constexpr int kValueRight = 16;
constexpr qreal kArrowRight = 26.5;
const QColor kTitleColor(57, 57, 74);
const QColor kSubtitleColor(158, 158, 174);
const QColor kValueColor(0, 175, 240);

QFont titleFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18);
}

QFont subtitleFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
}

QFont valueFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 15);
}

// One line in the box, as a label of that place draws it: clipped to the box.
void drawLine(QPainter &p, const QRect &box, const QString &text, const QFont &font, const QColor &color,
              Qt::Alignment alignment)
{
    if (box.isEmpty() || text.isEmpty())
        return;
    // The clip, font and pen must not reach the parts painted after this line.
    p.save();
    p.setClipRect(box);
    p.setFont(font);
    p.setPen(color);
    // From lines kept laid out: the rows are painted in every frame of their list's open.
    static TextLines lines;
    lines.draw(&p, box, int(alignment) | Qt::TextForceLeftToRight, text);
    p.restore();
}

} // namespace

CareerCellView::CareerCellView(const QString &reuseIdentifier, QWidget *parent) : TableViewCell(reuseIdentifier, parent)
{
    setObjectName(QStringLiteral("careerCellView"));
}

void CareerCellView::setIconImage()
{
    // The kind alone reserves the square: the title starts at 16 + 24 + 16 = 56 before a picture
    // has come and does not jump when it does.
    m_iconKind = IconKind::Scaled;
    m_icon = QPixmap();
    update();
}

void CareerCellView::setIcon(const QPixmap &picture)
{
    // Only a row without an icon becomes a scaled one; after setIconName the new picture is still
    // drawn at its own size.
    if (m_iconKind == IconKind::None)
        m_iconKind = IconKind::Scaled;
    m_icon = picture;
    update();
}

void CareerCellView::loadIcon(const QString &address, const QPixmap &placeholder)
{
    // Resets the kind first: after setIconName, setIcon alone would leave it at OwnSize and the
    // loaded picture would not be scaled.
    setIconImage();
    ImageLoader::loadImage(
        this, address, placeholder,
        [this] {
            // Device pixels, rounded up so that the picture is not a pixel short: 24 points at
            // ratio 1.25 ask for 30, at 1.3 (31.2) for 32.
            const qreal ratio = devicePixelRatio();
            return QSize(int(std::ceil(kIconSize * ratio)), int(std::ceil(kIconSize * ratio)));
        },
        [this](const QPixmap &picture) { setIcon(picture); });
}

void CareerCellView::setIconName(const QString &name)
{
    iconName = name;
    m_iconKind = IconKind::OwnSize;
    m_icon = Images::named(name);
    update();
}

void CareerCellView::setTitle(const QString &text)
{
    title = text;
    update();
    updateAccessibleName();
}

void CareerCellView::setSubtitle(const QString &text)
{
    subtitle = text;
    // Set for an empty text too: the title then stands at its upper place with nothing drawn under
    // it.
    m_hasSubtitle = true;
    update();
    updateAccessibleName();
}

void CareerCellView::setTexts(const QString &titleText, const QString &subtitleText)
{
    title = titleText;
    subtitle = subtitleText;
    m_hasSubtitle = true;
    update();
    updateAccessibleName();
}

void CareerCellView::setValueText(const QString &text)
{
    valueText = text;
    m_hasValue = true;
    update();
    updateAccessibleName();
}

void CareerCellView::setRightIcon()
{
    // A null picture stands for "no arrow" in places() and paintEvent.
    m_arrow = Images::named(QStringLiteral("right_grey"));
    update();
}

QSize CareerCellView::measured(MeasuredText &cache, const QString &text, const QFont &font) const
{
    // The font is not compared, so each cache must be used with one font only. The flag is needed
    // because a fresh cache holds an empty text, which an empty title would match without having
    // been measured.
    if (!cache.measured || cache.text != text) {
        cache.text = text;
        // As a label measures a line for its size hint; the rows come back with the same texts at each
        // open, so each is measured once for the program.
        cache.size = MeasuredLabelText::size(font, text, Qt::AlignLeft);
        cache.measured = true;
    }
    return cache.size;
}

CareerCellView::Places CareerCellView::places() const
{
    Places at;
    const int w = width();
    const int h = height();
    int textLeft = kIconLeft;
    if (m_iconKind != IconKind::None) {
        // An own-size picture counts in points, not pixels: 48 pixels at ratio 2 take 24. A
        // missing one takes no width, but the gap after it stays, so the texts start at 32.
        const QSize side = m_iconKind == IconKind::Scaled ? QSize(kIconSize, kIconSize)
                           : m_icon.isNull()              ? QSize(0, 0)
                                                          : (QSizeF(m_icon.size()) / m_icon.devicePixelRatio()).toSize();
        // Integer division keeps the icon on whole points: in a row 61 high a 24 point icon starts
        // at 18, not 18.5.
        at.icon = QRectF(QPoint(kIconLeft, (h - side.height()) / 2), side);
        textLeft = kIconLeft + side.width() + kTitleGap;
    }
    int textRight = w - kValueRight;
    if (!m_arrow.isNull()) {
        const QSizeF arrow = m_arrow.deviceIndependentSize();
        at.arrow = QRectF(QPointF(w - kArrowRight - arrow.width(), (h - arrow.height()) / 2), arrow);
        // Rounded down before the gap of 8: with an arrow 8 wide in a row of 320, its left is
        // 285.5 and the texts end at 277.
        textRight = int(std::floor(at.arrow.left())) - 8;
    }
    if (m_hasValue) {
        const int valueWidth = measured(m_valueSize, valueText, valueFont()).width();
        at.value = QRectF(w - kValueRight - valueWidth, 0, valueWidth, h);
        // Whichever of arrow and value reaches further left limits the texts.
        textRight = qMin(textRight, int(at.value.left()) - 8);
    }
    // In a very narrow row the difference is negative; zero gives an empty box, which drawing
    // skips.
    const int textWidth = qMax(0, textRight - textLeft);
    const int titleHeight = measured(m_titleSize, title, titleFont()).height();
    at.title = m_hasSubtitle ? QRectF(textLeft, kTitleTopWithSubtitle, textWidth, titleHeight) : QRectF(textLeft, 0, textWidth, h);
    // The title's box must be set first, as the subtitle hangs from its bottom: a title 25 high
    // ends at 47 and the subtitle starts at 52.5.
    if (m_hasSubtitle)
        at.subtitle = QRectF(textLeft, at.title.bottom() + kSubtitleGap, textWidth, measured(m_subtitleSize, subtitle, subtitleFont()).height());
    return at;
}

QRectF CareerCellView::iconRect() const
{
    return places().icon;
}

QRectF CareerCellView::titleRect() const
{
    return places().title;
}

QRectF CareerCellView::subtitleRect() const
{
    return places().subtitle;
}

QRectF CareerCellView::valueRect() const
{
    return places().value;
}

QRectF CareerCellView::arrowRect() const
{
    return places().arrow;
}

void CareerCellView::paintEvent(QPaintEvent *)
{
    // White, with a hairline border inside its edges (a style sheet's "0.5px" is a whole point).
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.save();
    HairlineBorder::paint(painter, QRectF(rect()), kBorderColor);
    painter.restore();
    const Places at = places();
    // A scaled icon has its box before it has a picture, so both are checked.
    if (!m_icon.isNull() && !at.icon.isEmpty()) {
        const QPoint origin = at.icon.topLeft().toPoint();
        if (m_iconKind == IconKind::Scaled) {
            // Scaled into its square at the screen's ratio, as a label scaling its contents draws it.
            const qreal ratio = devicePixelRatio();
            // The size asked for is in device pixels, 48 x 48 at ratio 2, while the origin stays
            // in points.
            painter.drawPixmap(origin, ScaledPictures::scaled(m_icon, QSize(kIconSize, kIconSize) * ratio, ratio));
        } else {
            painter.drawPixmap(origin, m_icon);
        }
    }
    drawLine(painter, at.title.toRect(), title, titleFont(), kTitleColor, Qt::AlignLeft | Qt::AlignVCenter);
    if (m_hasValue)
        drawLine(painter, at.value.toRect(), valueText, valueFont(), kValueColor, Qt::AlignRight | Qt::AlignVCenter);
    if (m_hasSubtitle && !subtitle.isEmpty() && !at.subtitle.isEmpty()) {
        // At its half point; the whole points around it bound what it draws.
        painter.save();
        painter.setClipRect(at.subtitle.toAlignedRect());
        painter.setRenderHint(QPainter::Antialiasing);
        AttributedString(subtitle, subtitleFont(), kSubtitleColor).draw(&painter, at.subtitle, Qt::AlignLeft | Qt::AlignVCenter, 1);
        painter.restore();
    }
    // The target is in points and the source in the picture's own pixels, so the whole picture
    // fills the box at any ratio.
    if (!m_arrow.isNull())
        painter.drawPixmap(at.arrow, m_arrow, QRectF(m_arrow.rect()));
}

void CareerCellView::updateAccessibleName()
{
    // Empty texts are left out so that no stray comma is read. The text fields are public, but
    // writing one directly neither renews this name nor asks for a repaint; the setters do both.
    QStringList parts;
    for (const QString &t : {title, subtitle, valueText})
        if (!t.isEmpty())
            parts << t;
    setAccessibleName(parts.join(QStringLiteral(", ")));
}
