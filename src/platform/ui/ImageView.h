#pragma once

#include <QPixmap>
#include <QWidget>

// A view showing one image scaled into its frame, turned by a rotation about its centre (the
// platform's layer transform), without taking clicks: taps go to what lies under it.
class ImageView : public QWidget
{
    Q_OBJECT

public:
    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QPixmap &image, QWidget *parent = nullptr);

    QPixmap image() const;
    void setImage(const QPixmap &image);

    // Degrees, clockwise.
    qreal rotation() const;
    void setRotation(qreal degrees);

protected:
    void paintEvent(QPaintEvent *event) override;
    // After the rotation changed (a view that covers its turned drawing follows it here).
    virtual void rotationChanged() {}

private:
    QPixmap m_image;
    qreal m_rotation = 0;
};
