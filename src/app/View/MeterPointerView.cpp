/*
 * Draws a pointer image turned about the view's middle, with a ring round that point. setRotation
 * only stores the angle and asks for a repaint; paintEvent works out the placement afresh from the
 * current size.
 */
#include "MeterPointerView.h"

#include "ui/Images.h"

#include <QPainter>

#include <cmath>

const QColor MeterPointerView::kRingColor(0, 170, 240);

MeterPointerView::MeterPointerView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("meterPointerView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MeterPointerView::setRotation(qreal radians)
{
    // NaN equals nothing, itself included, so without the finite test it would be stored and
    // repainted each time.
    if (!std::isfinite(radians) || radians == m_rotation)
        return;
    m_rotation = radians;
    update();
}

QRectF MeterPointerView::areaRect() const
{
    return QRectF((width() - kAreaSize.width()) / 2, (height() - kAreaSize.height()) / 2, kAreaSize.width(),
                  kAreaSize.height());
}

void MeterPointerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = areaRect();
    p.translate(area.center());
    p.rotate(m_rotation * 180 / M_PI);
    // Back to the area's corner, so the rectangles below stay in unturned area terms. At pi the
    // pointer's outer end, (0, 28.5), lands at (211, 28.5).
    p.translate(-kAreaSize.width() / 2, -kAreaSize.height() / 2);
    const QPixmap pointer = Images::named(QStringLiteral("Pointer gray@2x"));
    p.drawPixmap(kPointerRect, pointer, QRectF(QPointF(0, 0), QSizeF(pointer.size())));
    p.setPen(QPen(kRingColor, kRingLineWidth));
    p.setBrush(Qt::NoBrush);
    const QPointF c = ringCentre();
    p.drawEllipse(c, kRingRadius, kRingRadius);
}
