#pragma once

#include "ui/ImageView.h"

#include <QRectF>

// An image view whose place may fall between pixels, placed through ExactPlacement. Given a frame (an
// arrow 5.5 points wide), it covers the whole points around the image as turned about the frame's
// centre, so a turned arrow is never cut and is announced and touched where it is drawn, and draws
// the image smoothed into its frame. Given an origin (an even image centred on an odd width, a place
// measured from a half point), it covers the pixels the image touches at its own size, so children
// laid over its rect stay centred on the image, and draws it unturned and unsmoothed: at its own size
// its pixels land on whole device pixels, at half points too.
class ExactImageView : public ImageView
{
    Q_OBJECT

public:
    explicit ExactImageView(const QPixmap &image, QWidget *parent = nullptr);

    // The image's frame in the parent's points, unturned (null until placed).
    QRectF frame() const;
    void setFrame(const QRectF &frame);

    QSizeF imageSize() const { return image().deviceIndependentSize(); }
    // Places the image at its own size with its top left corner at origin.
    void setOrigin(const QPointF &origin);

protected:
    void paintEvent(QPaintEvent *event) override;
    void rotationChanged() override;

private:
    // The image's frame about the centre of where the view draws, in the view's own points.
    QRectF imageRect() const;
    void placeTurned(const QRectF &frame);

    QSizeF m_size;
    bool m_ownSize = false;
};
