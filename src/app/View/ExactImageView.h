#pragma once

#include "ui/ImageView.h"

#include <QRectF>

// An image view whose place may fall between pixels. Given a frame (an arrow 5.5 points wide), it
// covers the square around the frame's centre, so the image turned about that centre is never cut,
// and draws the image smoothed into its frame. Given an origin (an even image centred on an odd
// width, a place measured from a half point), it covers the pixels the image touches at its own
// size, so children laid over its rect stay centred on the image, and draws it unturned and
// unsmoothed: at its own size its pixels land on whole device pixels, at half points too.
class ExactImageView : public ImageView
{
    Q_OBJECT

public:
    explicit ExactImageView(const QPixmap &image, QWidget *parent = nullptr);

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);

    QSizeF imageSize() const { return image().deviceIndependentSize(); }
    // Places the image at its own size with its top left corner at origin.
    void setOrigin(const QPointF &origin);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_frame;
    bool m_ownSize = false;
};
