/*
 * Draws a scroll position bar over a scroll area and fades it away. A call to showAt works out the
 * bar from the scroll bar's range, cancels a fade under way and shows it at full strength; fadeOut
 * then starts a delay, whose end starts the animation that hides the widget.
 */
#include "ScrollIndicator.h"

#include "Animations.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

ScrollIndicator::ScrollIndicator(Qt::Orientation orientation, QAbstractScrollArea *area)
    : QWidget(area)
    , m_orientation(orientation)
    , m_area(area)
{
    setObjectName(orientation == Qt::Vertical ? QStringLiteral("verticalScrollIndicator")
                                              : QStringLiteral("horizontalScrollIndicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_delay.setSingleShot(true);
    m_delay.setInterval(kFadeDelayMs);
    connect(&m_delay, &QTimer::timeout, this, [this] {
        m_fade = Animations::animateValue(
            this, 1.0, 0.0, kFadeMs,
            [this](qreal opacity) {
                m_opacity = opacity;
                update();
            },
            [this] {
                m_fade = nullptr;
                hide();
            });
    });
}

Qt::Orientation ScrollIndicator::orientation() const
{
    return m_orientation;
}

void ScrollIndicator::showAt(const QPoint &offset, const QPoint &overshoot)
{
    if (!m_area)
        return;
    m_delay.stop();
    if (m_fade)
        m_fade->stop();
    // A fade cut short leaves the opacity partway, so it is set back to 1.
    m_fade = nullptr;
    m_opacity = 1;
    const bool vertical = m_orientation == Qt::Vertical;
    const QScrollBar *bar = vertical ? m_area->verticalScrollBar() : m_area->horizontalScrollBar();
    const QRect view = m_area->rect();
    const qreal visible = vertical ? view.height() : view.width();
    const qreal range = bar->maximum() - bar->minimum();
    if (range <= 0 || visible <= 2 * kInset) {
        hide();
        return;
    }
    const qreal track = visible - 2 * kInset;
    const qreal beyond = std::abs(vertical ? overshoot.y() : overshoot.x());
    // With 206 visible and a range of 206, the track is 200 and the bar 200 * 206 / 412 = 100
    // long; halfway through it starts at 3 + 100 * 0.5 = 53. A pull of 40 leaves 60.
    qreal length = std::max(kMinLength, track * visible / (visible + range));
    length = std::max(kThickness * 2, length - beyond); // a pull squeezes the bar against its end
    const qreal along = vertical ? offset.y() : offset.x();
    const qreal progress = std::clamp((along - bar->minimum()) / range, 0.0, 1.0);
    const qreal start = kInset + (track - length) * progress;
    // The widget spans whole points around the bar; the bar itself is painted at its exact place.
    const QRectF bar2 = vertical ? QRectF(view.width() - kInset - kThickness, start, kThickness, length)
                           : QRectF(start, view.height() - kInset - kThickness, length, kThickness);
    const QRect frame = bar2.toAlignedRect();
    setGeometry(frame);
    // A bar starting at 53.4 gets a widget starting at 53 and is painted 0.4 into it, so slow
    // scrolling moves it smoothly.
    m_bar = bar2.translated(-frame.topLeft());
    raise();
    show();
    update();
}

void ScrollIndicator::fadeOut()
{
    if (isHidden())
        return;
    if (!Animations::enabled()) {
        m_delay.stop();
        hide();
        return;
    }
    // Calling again while the delay or the fade runs does not start it over; only showAt does away
    // with them.
    if (!m_delay.isActive() && !m_fade)
        m_delay.start();
}

// True during the delay too, while the bar is still at full strength.
bool ScrollIndicator::isFading() const
{
    return m_delay.isActive() || m_fade;
}

void ScrollIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 89));
    const qreal radius = kThickness / 2;
    painter.drawRoundedRect(m_bar, radius, radius);
}
