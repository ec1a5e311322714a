#include "HomeToolButton.h"

#include "ui/ExactPlacement.h"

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
    return imageFrameIn(frame());
}

QRectF HomeToolButton::titleFrame() const
{
    return titleFrameIn(frame());
}

QRectF HomeToolButton::imageFrameIn(const QRectF &frame) const
{
    const QSizeF image = m_image.deviceIndependentSize();
    const QPointF centre(frame.center().x(), frame.top() + (frame.height() - kImageLift) / 2);
    return {centre.x() - image.width() / 2, centre.y() - image.height() / 2, image.width(), image.height()};
}

QRectF HomeToolButton::titleFrameIn(const QRectF &frame) const
{
    // Its box shrunk from the top by the icon's height: centred that far below the middle.
    const qreal imageHeight = m_image.deviceIndependentSize().height();
    const qreal lineHeight = QFontMetricsF(font()).height();
    const qreal centreY = frame.top() + (frame.height() + imageHeight) / 2;
    return {frame.left(), centreY - lineHeight / 2, frame.width(), lineHeight};
}

void HomeToolButton::setFrame(const QRectF &frame)
{
    // The icon reaches above the frame: the placement keeps what is drawn, the button's frame is kept
    // from its top left corner.
    const QRectF drawn = frame.united(imageFrameIn(frame)).united(titleFrameIn(frame));
    m_frameInDrawing = frame.translated(-drawn.topLeft());
    ExactPlacement::place(this, drawn);
}

QRectF HomeToolButton::frame() const
{
    if (!ExactPlacement::isPlaced(this))
        return m_frameInDrawing;
    return m_frameInDrawing.translated(ExactPlacement::frame(this).topLeft());
}

void HomeToolButton::paintEvent(QPaintEvent *)
{
    // From the parent's points to the view's own.
    const QPointF origin = ExactPlacement::frame(this).topLeft() - ExactPlacement::drawnRect(this).topLeft();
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
