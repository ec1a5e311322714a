/*
 * A horizontal slider that paints its own band and thumb and turns pointer, key and other value
 * changes into "touch up" signals. Pointer positions become values through valueForX, the inverse
 * of the placement in thumbRect, so both must use the same travel. Two flags, one for a drag and
 * one for a key press, keep the valueChanged handler silent while those paths run, since each
 * sends its own signal at its end.
 */
#include "CustomUISlider.h"

#include "ui/KeyboardFocus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CustomUISlider::CustomUISlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setPageStep(10);
    // A value set by a screen reader (no drag) counts as a finished gesture.
    connect(this, &QSlider::valueChanged, this, [this] {
        // A setValue from code that changes the value outside a drag or key press also lands here,
        // so a caller that wants no signal has to block signals around it.
        if (!m_dragging && !m_keyChange && !signalsBlocked() && !isSliderDown())
            emit touchUpInside();
    });
}

QRectF CustomUISlider::trackRectForBounds(const QRectF &bounds) const
{
    return QRectF(bounds.x(), bounds.y(), bounds.width(), kTrackHeight);
}

qreal CustomUISlider::travel() const
{
    return qMax<qreal>(0, width() - kThumbSize);
}

QRectF CustomUISlider::thumbRect() const
{
    const int span = maximum() - minimum();
    // An empty range puts the thumb at the left end and avoids dividing by zero. With a travel of
    // 200 and a range of 0 to 100, value 25 puts the thumb's left edge at 50.
    const qreal share = span > 0 ? qreal(value() - minimum()) / span : 0;
    // The thumb is centred on the track band's middle line, kept inside the bounds.
    const QRectF track = trackRectForBounds(QRectF(rect()));
    // The inner qMax keeps the upper limit from dropping below the lower one, as qBound requires,
    // when the widget is shorter than the thumb.
    const qreal top = qBound<qreal>(0, track.center().y() - kThumbSize / 2, qMax<qreal>(0, height() - kThumbSize));
    return QRectF(travel() * share, top, kThumbSize, kThumbSize);
}

int CustomUISlider::valueForX(qreal x) const
{
    const qreal t = travel();
    // The pointer marks the thumb's centre, so half a thumb is taken off first; positions past
    // either end give the minimum or maximum.
    const qreal share = t > 0 ? qBound<qreal>(0, (x - kThumbSize / 2) / t, 1) : 0;
    return minimum() + qRound(share * (maximum() - minimum()));
}

void CustomUISlider::setMinimumTrackTintColor(const QColor &color)
{
    m_minimumTint = color;
    update();
}

void CustomUISlider::setMaximumTrackTintColor(const QColor &color)
{
    m_maximumTint = color;
    update();
}

void CustomUISlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRectForBounds(QRectF(rect()));
    const QRectF thumb = thumbRect();
    // The two tints meet under the thumb's centre, where the opaque thumb, painted later, hides
    // the seam.
    const qreal split = thumb.center().x();
    QPainterPath band;
    band.addRoundedRect(track, track.height() / 2, track.height() / 2);
    p.save();
    // The clip gives the two plain rectangles the band's rounded ends.
    p.setClipPath(band);
    p.fillRect(QRectF(track.left(), track.top(), split - track.left(), track.height()), m_minimumTint);
    p.fillRect(QRectF(split, track.top(), track.right() - split, track.height()), m_maximumTint);
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(thumb.adjusted(0.5, 0.5, -0.5, -0.5));
    if (hasFocus() && !KeyboardFocus::ringWidget()) {
        p.setPen(QPen(m_minimumTint, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(thumb.adjusted(-1, -1, 1, 1));
    }
}

void CustomUISlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return QSlider::mousePressEvent(event);
    event->accept();
    // Set before the value changes, or the jump to the pressed point would already count as a
    // finished gesture.
    m_dragging = true;
    setSliderDown(true);
    setValue(valueForX(event->position().x()));
}

void CustomUISlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QSlider::mouseMoveEvent(event);
    event->accept();
    setValue(valueForX(event->position().x()));
}

void CustomUISlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return QSlider::mouseReleaseEvent(event);
    event->accept();
    // The last value is set while the drag flag is still on, so just one signal follows, and its
    // receivers read the final value with the slider no longer down.
    setValue(valueForX(event->position().x()));
    m_dragging = false;
    setSliderDown(false);
    if (rect().contains(event->position().toPoint()))
        emit touchUpInside();
    else
        emit touchUpOutside();
}

void CustomUISlider::keyPressEvent(QKeyEvent *event)
{
    // An arrow, page or end key moves the value as a short drag that ends over the slider.
    const int before = value();
    m_keyChange = true;
    QSlider::keyPressEvent(event);
    m_keyChange = false;
    // A key that moves nothing, such as End at the maximum, sends no signal.
    if (value() != before)
        emit touchUpInside();
}

void CustomUISlider::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    update();
}
