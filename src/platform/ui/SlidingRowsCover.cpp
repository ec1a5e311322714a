/*
 * Paints strips of one fixed picture at heights that depend on m_progress. setProgress() clamps
 * the value and asks for a repaint; paintEvent() then works out every band afresh, so no positions
 * are stored between frames.
 */
#include "SlidingRowsCover.h"

#include "AccessibleTraits.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

SlidingRowsCover::SlidingRowsCover(const QPixmap &picture, QList<Band> bands, QWidget *parent)
    : QWidget(parent), m_picture(picture), m_bands(std::move(bands))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleTraits::setDecorative(this);
}

qreal SlidingRowsCover::progress() const
{
    return m_progress;
}

void SlidingRowsCover::setProgress(qreal progress)
{
    progress = std::clamp<qreal>(progress, 0, 1);
    if (progress == m_progress)
        return;
    m_progress = progress;
    update();
}

void SlidingRowsCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = m_picture.devicePixelRatio();
    // Each band on whole device pixels of what is painted on, so its edges stay sharp in motion.
    const qreal scale = std::max<qreal>(1, std::abs(painter.deviceTransform().m22()));
    const qreal pictureHeight = m_picture.height() / ratio;
    for (const Band &band : std::as_const(m_bands)) {
        // A band reaching past the picture is cut to it, and one left with no height is skipped.
        const qreal top = std::max<qreal>(0, band.top);
        const qreal bottom = std::min(pictureHeight, band.bottom);
        if (bottom <= top)
            continue;
        // At scale 1, a band with top 100 and shift 40 is drawn at 130 when progress is 0.25. The
        // last term moves the drawing down by whatever was cut off the band's top.
        const qreal y = std::round((band.top + band.shift * (1 - m_progress)) * scale) / scale + (top - band.top);
        const QRectF source(0, top * ratio, m_picture.width(), (bottom - top) * ratio);
        painter.drawPixmap(QRectF(0, y, m_picture.width() / ratio, bottom - top), m_picture, source);
    }
}
