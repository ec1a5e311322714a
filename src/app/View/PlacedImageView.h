#pragma once

#include <QPixmap>
#include <QRectF>
#include <QWidget>

// An image at its own size placed in points that may fall between pixels (an even image centred on
// an odd width, a place measured from a half point): the view covers the pixels the image touches
// and paints it exactly where it lies. Children laid over the view's rect stay centred on it.
class PlacedImageView : public QWidget
{
    Q_OBJECT

public:
    explicit PlacedImageView(const QPixmap &image, QWidget *parent = nullptr);

    QSizeF imageSize() const { return m_image.deviceIndependentSize(); }
    QRectF frame() const { return m_frame; }
    // Places the image with its top left corner at origin.
    void setOrigin(const QPointF &origin);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    QRectF m_frame;
};
