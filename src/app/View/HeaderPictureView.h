#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// The detail pages' header: its picture filling the view, the flat colour (its window colour, which
// its texts inherit) where there is none. It holds the header's texts and buttons as children. The picture is kept
// opaque and at the header's resting size, so a frame copies it rather than blending or scaling it;
// only a stretched header (pulled down) scales it.
class HeaderPictureView : public QWidget
{
    Q_OBJECT

public:
    explicit HeaderPictureView(const QColor &flat, QWidget *parent = nullptr);

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
