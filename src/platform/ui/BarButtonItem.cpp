#include "BarButtonItem.h"

#include "Appearance.h"
#include "Fonts.h"
#include "Images.h"

#include <QList>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kPadding = 4;        // on the left and on the right
constexpr int kIconTextSpacing = 4; // between the picture and the title
constexpr int kMinimumHeight = 30;
const QColor kDisabledColor(0xc8, 0xc8, 0xcc);

// A title's size as the item's font measures it, kept for each title and font: the bar sizes an item
// as it shows it and again as it places it, and a screen's items are made anew at each of its opens.
// Few titles in few fonts: compared one by one, and forgotten when the list fills. Never destroyed: its
// fonts would otherwise be released after the application's font cache is gone.
QSize measuredTitle(const QWidget *item, const QString &title)
{
    struct Measured
    {
        QString title;
        QFont font;
        QSize size;
    };
    static auto &kept = *new QList<Measured>;
    const QFont &font = item->font();
    for (const Measured &m : std::as_const(kept))
        if (m.title == title && m.font == font)
            return m.size;
    if (kept.size() >= 32)
        kept.clear();
    const QSize size = item->fontMetrics().size(Qt::TextShowMnemonic, title);
    kept.append({title, font, size});
    return size;
}

} // namespace

BarButtonItem::BarButtonItem(const QString &title, QWidget *parent)
    : QPushButton(title, parent)
    , m_tint(Appearance::navigationBarTintColor())
{
    setAccessibleName(title);
    applyStyle();
}

BarButtonItem::BarButtonItem(const QString &imageName, const QString &accessibleName, QWidget *parent)
    : QPushButton(parent)
    , m_tint(Appearance::navigationBarTintColor())
{
    const QPixmap pix = Images::named(imageName);
    setIcon(QIcon(pix));
    if (!pix.isNull())
        setIconSize(pix.deviceIndependentSize().toSize());
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    applyStyle();
}

void BarButtonItem::setTintColor(const QColor &color)
{
    if (color == m_tint)
        return;
    m_tint = color;
    update();
}

void BarButtonItem::setImageOffset(const QPointF &offset)
{
    if (offset == m_imageOffset)
        return;
    m_imageOffset = offset;
    // The bar places the face anew, with the widget reaching out around it.
    updateGeometry();
    update();
}

QMargins BarButtonItem::overhang() const
{
    const auto reach = [](qreal d) { return int(std::ceil(std::max<qreal>(0, d))); };
    return QMargins(reach(-m_imageOffset.x()), reach(-m_imageOffset.y()), reach(m_imageOffset.x()), reach(m_imageOffset.y()));
}

bool BarButtonItem::hitButton(const QPoint &pos) const
{
    return faceRect().contains(pos);
}

QRectF BarButtonItem::imageRect() const
{
    if (icon().isNull())
        return {};
    const QRect box = faceRect().adjusted(kPadding, 0, -kPadding, 0);
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio());
    const QSize shownIcon = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().boundingRect(box, Qt::TextShowMnemonic, text()).width();
    const int contentWidth = shownIcon.width() + (textWidth > 0 ? kIconTextSpacing : 0) + textWidth;
    const QPoint topLeft(box.x() + (box.width() - contentWidth) / 2, box.y() + (box.height() - shownIcon.height()) / 2);
    return QRectF(QRect(topLeft, shownIcon)).translated(m_imageOffset);
}

void BarButtonItem::applyStyle()
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFont(Fonts::systemFont(15));
    setMinimumHeight(kMinimumHeight);
}

QSize BarButtonItem::sizeHint() const
{
    if (!drawsItself())
        return QPushButton::sizeHint();
    ensurePolished();
    // As a push button measures itself: a picture counts with its spacing even alone.
    int w = 0;
    int h = 0;
    if (!icon().isNull()) {
        w = iconSize().width() + kIconTextSpacing;
        h = iconSize().height();
    }
    if (!text().isEmpty() || w == 0) {
        const QSize textSize = measuredTitle(this, text().isEmpty() ? QStringLiteral("XXXX") : text());
        if (!text().isEmpty() || w == 0)
            w += textSize.width();
        h = qMax(h, textSize.height());
    }
    return QSize(w + 2 * kPadding, h);
}

QSize BarButtonItem::minimumSizeHint() const
{
    return drawsItself() ? sizeHint() : QPushButton::minimumSizeHint();
}

int BarButtonItem::titleWidth(QPainter &painter, const QRect &box)
{
    // As the font's metrics bound the title drawn from the box's left edge: whole points around it.
    if (text().contains(QLatin1Char('&')))
        return fontMetrics().boundingRect(box, Qt::TextShowMnemonic, text()).width();
    return int(std::ceil(m_titleLine.naturalWidth(painter, text())));
}

void BarButtonItem::paintEvent(QPaintEvent *event)
{
    if (!drawsItself()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect box = faceRect().adjusted(kPadding, 0, -kPadding, 0);
    QSize shownIcon;
    QPixmap picture;
    if (!icon().isNull()) {
        const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : QIcon::Normal;
        picture = icon().pixmap(iconSize(), devicePixelRatio(), mode, isChecked() ? QIcon::On : QIcon::Off);
        shownIcon = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
    }
    painter.setFont(font());
    const int textWidth = text().isEmpty() ? 0 : titleWidth(painter, box);
    const int contentWidth = shownIcon.width() + (shownIcon.isValid() && textWidth > 0 ? kIconTextSpacing : 0) + textWidth;
    int x = box.x() + (box.width() - contentWidth) / 2;
    if (!picture.isNull()) {
        // At its own size: moved by half a point it still lands on whole device pixels at ratio 2.
        painter.drawPixmap(imageRect(), picture, QRectF(picture.rect()));
        x += shownIcon.width() + kIconTextSpacing;
    }
    if (textWidth > 0) {
        painter.setPen(isEnabled() ? m_tint : kDisabledColor);
        // A title alone is centred as a push button centres it, to the fraction of a pixel.
        if (picture.isNull())
            m_titleLine.draw(painter, box, Qt::AlignCenter | Qt::TextShowMnemonic, text());
        else
            m_titleLine.draw(painter, QRect(x, box.y(), box.right() + 1 - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = box;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
