/*
 * Paints a progress bar by hand: the track first, then the filled part over it, inside a clip with
 * the track's rounded corners. Range and value stay with QProgressBar.
 */
#include "ExactProgressBar.h"

#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QPainterPath>

ExactProgressBar::ExactProgressBar(const QColor &track, const QColor &fill, qreal cornerRadius, QWidget *parent)
    : QProgressBar(parent)
    , m_track(track)
    , m_fill(fill)
    , m_cornerRadius(cornerRadius)
{
    setTextVisible(false);
}

void ExactProgressBar::paintEvent(QPaintEvent *)
{
    const QRectF bar = ExactPlacement::drawnRect(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(bar, m_cornerRadius, m_cornerRadius);
    p.setClipPath(clip);
    p.fillRect(bar, m_track);
    const qreal span = maximum() - minimum();
    // A QProgressBar that was reset holds a value below its minimum, which the bounds turn into 0.
    // An empty range also gives 0, and 25 of 0 to 100 on a 200-point bar fills 50 points.
    const qreal done = span > 0 ? qBound<qreal>(0, (value() - minimum()) / span, 1) : 0;
    QPainterPath filled;
    filled.addRoundedRect(QRectF(bar.topLeft(), QSizeF(bar.width() * done, bar.height())), m_cornerRadius, m_cornerRadius);
    p.fillPath(filled, m_fill);
}
