#include "FormCardView.h"

#include "ui/ExactPlacement.h"

#include <QPainter>

FormCardView::FormCardView(qreal cornerRadius, const QColor &borderColor, QWidget *parent)
    : QWidget(parent)
    , m_radius(cornerRadius)
    , m_border(borderColor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FormCardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel of the device drawn on: the screen's, or a picture's at its own ratio, which the
    // painter's scale carries.
    const qreal pixel = 1.0 / qMax(devicePixelRatioF(), p.deviceTransform().m11());
    // Placed at a half point (ExactPlacement), the card is drawn there, not at its rounded geometry.
    const QRectF card = ExactPlacement::drawnRect(this);
    p.setPen(Qt::NoPen);
    // The border's colour under the whole card, the white one pixel inside it: the line lies on
    // whole device pixels, so it is neither blurred nor widened.
    p.setBrush(m_border);
    p.drawRoundedRect(card, m_radius, m_radius);
    p.setBrush(Qt::white);
    p.drawRoundedRect(card.adjusted(pixel, pixel, -pixel, -pixel), m_radius - pixel, m_radius - pixel);
}
