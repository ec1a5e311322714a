#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRect>

#include <functional>
#include <memory>

class QPainter;
class QString;
class QWidget;

// A picture from an address that fills a rectangle of the view that paints it, scaled smoothly to
// the rectangle's device pixels (its proportions not kept) as a label scaling its contents shows it,
// over a grey ground until it has come. The scaled copy is kept until the rectangle's size changes,
// and is drawn pixel for pixel: a label made a widget more per picture and copied each scaled
// picture once more to mark its pixel ratio.
class FillingPicture
{
public:
    static const QColor kGround;

    // Loads the picture from the address for the view (only http and https are fetched), asking for
    // it decoded down to cover the device pixels of the size `shown` tells (an empty size: as it is),
    // and repaints the view when it comes (or calls `repaint`, for a view that shows several).
    void load(QWidget *view, const QString &address, std::function<QSize()> shown, std::function<void()> repaint = {});
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }
    // The ground, then the picture over it.
    void draw(QPainter &painter, const QRect &rect, qreal ratio);

private:
    QPixmap m_picture;
    QImage m_scaled;
    // What the loads are made for: the last one made wins.
    std::unique_ptr<QObject> m_request;
};
