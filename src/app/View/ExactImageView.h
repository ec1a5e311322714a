#pragma once

#include "ui/ImageView.h"

#include <QRectF>

// An image view whose frame may fall between pixels (an arrow 5.5 points wide): it covers the square
// around its frame's centre, so the image turned about that centre is never cut, and draws the image
// exactly in its frame.
class ExactImageView : public ImageView
{
    Q_OBJECT

public:
    explicit ExactImageView(const QPixmap &image, QWidget *parent = nullptr);

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_frame;
};
