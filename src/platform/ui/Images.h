#pragma once

#include <QColor>
#include <QPixmap>
#include <QSizeF>
#include <QString>

// Images of the app's resources by name, as the phone platform finds them: ":/images/<name>.svg",
// "<name>@2x.png" or "<name>.png"; a name ending in "@2x" also finds the plain name's image. Pixmaps
// carry their device pixel ratio, so their size in points is their size over it: drawings come at the
// screens' ratio, "@2x" pictures at 2.
class Images
{
public:
    Images() = delete;

    // A null pixmap when there is no image of that name.
    static QPixmap named(const QString &name);
    static bool exists(const QString &name);
    // An image of the given size in points filled with one colour.
    static QPixmap imageWithColor(const QColor &color, const QSizeF &size = QSizeF(1, 1));
};
