#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A background layer of the swipe intro: a colour with a picture over it that covers the whole view
// (cut at the edges, never stretched). Either may be absent.
class IntroBackgroundView : public QWidget
{
    Q_OBJECT

public:
    explicit IntroBackgroundView(QWidget *parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    QColor color() const { return m_color; }
    void setColor(const QColor &color); // an invalid colour: none

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    QColor m_color;
};
