#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QRectF>

// A tool of the earliest home: its icon above its title, both centred on the button's middle. The
// button is laid out at its natural height (the taller of icon and title); the icon is raised by
// half of 15 points above the centre and the title sits an icon's half-height below it, so the icon
// reaches above the button's frame. The widget covers what is drawn and draws both at their exact
// (half-point) places, given in the parent's points.
class HomeToolButton : public QAbstractButton
{
    Q_OBJECT

public:
    HomeToolButton(const QPixmap &image, const QString &title, const QFont &font, QWidget *parent = nullptr);

    // The natural size: the image and the title side by side, as tall as the taller.
    QSizeF naturalSize() const;
    // Places the button's frame (in the parent's points) through ExactPlacement, at what is drawn: the
    // widget covers the icon above it too.
    void setFrame(const QRectF &frame);
    QRectF frame() const;
    // Where the icon and the title's line box are drawn, in the parent's points.
    QRectF imageFrame() const;
    QRectF titleFrame() const;
    QColor titleColor() const { return m_titleColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF imageFrameIn(const QRectF &frame) const;
    QRectF titleFrameIn(const QRectF &frame) const;

    QPixmap m_image;
    // The button's frame, in the parent's points until placed, then from the top left of what is drawn.
    QRectF m_frameInDrawing;
    QColor m_titleColor = Qt::black;
};
