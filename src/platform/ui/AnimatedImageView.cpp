/*
 * Each new frame of a QMovie schedules a repaint, and paintEvent() draws the current frame scaled
 * into the widget. playNamed() supplies the movie; without one nothing is painted, frameCount()
 * gives 0 and isPlaying() gives false.
 */
#include "AnimatedImageView.h"

#include "AccessibleTraits.h"
#include "ExactPlacement.h"

#include <QImageReader>
#include <QMovie>
#include <QPainter>

namespace {
QString pathOf(const QString &name)
{
    return QStringLiteral(":/images/%1.gif").arg(name);
}
} // namespace

AnimatedImageView::AnimatedImageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A moving picture beside the words that say what is going on.
    AccessibleTraits::setDecorative(this);
}

bool AnimatedImageView::playNamed(const QString &name)
{
    // The old movie goes first, so a name that cannot be read leaves the view without a movie, not
    // with the earlier one.
    delete m_movie;
    m_movie = new QMovie(pathOf(name), QByteArray(), this);
    if (!m_movie->isValid()) {
        delete m_movie;
        m_movie = nullptr;
        return false;
    }
    connect(m_movie, &QMovie::frameChanged, this, [this] { update(); });
    m_movie->start();
    return true;
}

QSize AnimatedImageView::naturalSize(const QString &name)
{
    // Needs neither a view nor a movie, so a caller can ask before it makes one; an unreadable
    // picture gives an invalid QSize.
    QImageReader reader(pathOf(name));
    const QSize pixels = reader.size();
    return pixels.isValid() ? pixels : QSize();
}

int AnimatedImageView::frameCount() const
{
    return m_movie ? m_movie->frameCount() : 0;
}

bool AnimatedImageView::isPlaying() const
{
    return m_movie && m_movie->state() == QMovie::Running;
}

void AnimatedImageView::paintEvent(QPaintEvent *)
{
    if (!m_movie)
        return;
    const QPixmap frame = m_movie->currentPixmap();
    if (frame.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Into its frame, which may lie between pixels (a picture centred on a half point).
    p.drawPixmap(ExactPlacement::drawnRect(this), frame, QRectF(frame.rect()));
}
