/*
 * Draws a ring with an arc for a share of it and keeps one child label for the value in the
 * middle. The arc comes from percentage and the text from perValue; neither is derived from the
 * other, so the owner must set both. ringFor() holds the geometry apart from the painting.
 */
#include "CircleView.h"

#include "foundation/NumberText.h"
#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"

#include <QPainter>

#include <cmath>

const QColor CircleView::kTrackColor(246, 246, 246);
const QColor CircleView::kArcColor(0, 175, 240);
const QColor CircleView::kZeroColor(181, 181, 181);

CircleView::CircleView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("circleView"));
}

int CircleView::leadingValue() const
{
    // Digits only: a sign or a space in front does not count as a value.
    if (perValue.isEmpty() || !perValue.front().isDigit())
        return 0;
    // Limited to what an int holds before the narrowing, so a huge number cannot wrap to a
    // negative one.
    return int(qBound<qint64>(0, NumberText::intValue(perValue), qint64(INT_MAX)));
}

void CircleView::loadSubviews()
{
    const int n = leadingValue();
    const QFont font = Fonts::fontWithName(QStringLiteral("HelveticaNeue-Thin"), n >= 1 ? 40 : 14);
    AttributedString text(perValue, font, n >= 1 ? kArcColor : kZeroColor);
    if (n > 0)
        text.setFont(Fonts::fontWithName(QStringLiteral("HelveticaNeue-Thin"), 20), int(perValue.indexOf(QLatin1Char('%'))), 1);
    // Made on the first call only; later calls give the same label new text, so they do not pile
    // up children.
    if (!m_valueLabel) {
        m_valueLabel = new AttributedLabel(this);
        m_valueLabel->setAlignment(Qt::AlignCenter);
        m_valueLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_valueLabel->show();
    }
    m_valueLabel->setGeometry(rect());
    m_valueLabel->setAttributedText(text);
    setAccessibleName(perTitle.isEmpty() ? perValue : perTitle + QLatin1Char(' ') + perValue);
    update();
}

CircleView::Ring CircleView::ringFor(const QSizeF &size, double percentage)
{
    Ring ring;
    ring.centre = QPointF(size.width() / 2, size.height() / 2);
    // The pen is 4 wide and centred on the circle, so 2 points are kept free: at height 100 the
    // radius is 48 and the stroke ends at 50.
    ring.radius = qMax<qreal>(0, size.height() / 2 - 2);
    ring.startDegrees = 90; // the top, in Qt's counter-clockwise degrees from 3 o'clock
    const double share = std::isfinite(percentage) ? qBound(0.0, percentage, 1.0) : 0.0;
    // A share of 0.25 gives -90, a quarter turn clockwise from the top.
    ring.sweepDegrees = -share * 360;
    return ring;
}

void CircleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_valueLabel)
        m_valueLabel->setGeometry(rect());
}

void CircleView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Ring ring = ringFor(QSizeF(size()), percentage);
    const QRectF box(ring.centre.x() - ring.radius, ring.centre.y() - ring.radius, 2 * ring.radius, 2 * ring.radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kTrackColor, kLineWidth));
    p.drawEllipse(box);
    if (ring.sweepDegrees == 0)
        return;
    p.setPen(QPen(kArcColor, kLineWidth, Qt::SolidLine, Qt::FlatCap));
    // Qt takes arc angles in sixteenths of a degree: the start at 90 becomes 1440.
    p.drawArc(box, qRound(ring.startDegrees * 16), qRound(ring.sweepDegrees * 16));
}
