#include "HomeToolButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {
// The icon's lift above the centre: it is centred in its box grown 15 points upwards.
constexpr qreal kImageLift = 15;
} // namespace

HomeToolButton::HomeToolButton(const QPixmap &image, const QString &title, const QFont &font, QWidget *parent)
    : QAbstractButton(parent), m_image(image)
{
    setFont(font);
    setText(title);
    setFocusPolicy(Qt::StrongFocus);
}

QSizeF HomeToolButton::naturalSize() const
{
    const QSizeF image = m_image.deviceIndependentSize();
    const QFontMetricsF metrics(font());
    return {image.width() + metrics.horizontalAdvance(text()), std::max(image.height(), metrics.height())};
}

QRectF HomeToolButton::imageFrame() const
{
    const QSizeF image = m_image.deviceIndependentSize();
    const QPointF centre(m_frame.center().x(), m_frame.top() + (m_frame.height() - kImageLift) / 2);
    return {centre.x() - image.width() / 2, centre.y() - image.height() / 2, image.width(), image.height()};
}

QRectF HomeToolButton::titleFrame() const
{
    // Its box shrunk from the top by the icon's height: centred that far below the middle.
    const qreal imageHeight = m_image.deviceIndependentSize().height();
    const qreal lineHeight = QFontMetricsF(font()).height();
    const qreal centreY = m_frame.top() + (m_frame.height() + imageHeight) / 2;
    return {m_frame.left(), centreY - lineHeight / 2, m_frame.width(), lineHeight};
}

void HomeToolButton::setFrame(const QRectF &frame)
{
    m_frame = frame;
    setGeometry(frame.united(imageFrame()).united(titleFrame()).toAlignedRect());
    update();
}

void HomeToolButton::paintEvent(QPaintEvent *)
{
    const QPointF origin = pos();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(imageFrame().translated(-origin), m_image, QRectF(m_image.rect()));
    p.setFont(font());
    p.setPen(m_titleColor);
    p.drawText(titleFrame().translated(-origin), Qt::AlignCenter, text());
    if (hasFocus()) { // where the keyboard is
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
