#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <utility>

// Where a picture or a text is inked in a rendered image: the first and last rows (or columns) of an
// area, counted from the area's edge, holding a pixel well away from the background (more than 150
// summed over the channels: the inner half of a smoothed edge). (-1, -1) when nothing is inked.
namespace InkExtent {

inline bool inked(const QColor &c, const QColor &background)
{
    return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
               + std::abs(c.blue() - background.blue())
           > 150;
}

inline std::pair<int, int> rows(const QImage &image, const QRect &area, const QColor &background = Qt::white)
{
    std::pair<int, int> out{-1, -1};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inked(image.pixelColor(x, y), background)) {
                if (out.first < 0)
                    out.first = y - area.top();
                out.second = y - area.top();
                break;
            }
    return out;
}

inline std::pair<int, int> columns(const QImage &image, const QRect &area, const QColor &background = Qt::white)
{
    std::pair<int, int> out{-1, -1};
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (inked(image.pixelColor(x, y), background)) {
                if (out.first < 0)
                    out.first = x - area.left();
                out.second = x - area.left();
                break;
            }
    return out;
}

// A view drawn alone at the phone's ratio 2 over a background, its own background and children
// left out: what it paints itself, from its top-left corner.
inline QImage alone(QWidget *view, const QColor &background)
{
    QPixmap pix(view->size() * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(background);
    view->render(&pix, QPoint(), QRegion(), QWidget::RenderFlags());
    return pix.toImage();
}

} // namespace InkExtent
