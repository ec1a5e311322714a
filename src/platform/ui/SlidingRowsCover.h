#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

// A picture of a list's rows at their new places, drawn in bands that slide up into those places
// while removed rows above them close: at progress 0 each band stands a whole shift lower (where its
// rows stood before), at 1 at its own place. Between and below the bands it draws nothing: what lies
// under it shows (the removed rows fading over a bare backdrop). It takes no touches and is nothing to
// screen readers: the rows under it are the real ones.
class SlidingRowsCover : public QWidget
{
    Q_OBJECT

public:
    // A stretch of the picture (its own coordinates, points) and how far below its place it starts.
    struct Band
    {
        qreal top = 0;
        qreal bottom = 0;
        qreal shift = 0;
    };

    SlidingRowsCover(const QPixmap &picture, QList<Band> bands, QWidget *parent);

    qreal progress() const;
    void setProgress(qreal progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QList<Band> m_bands;
    qreal m_progress = 0;
};
