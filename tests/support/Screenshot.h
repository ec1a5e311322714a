#pragma once

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Renders a widget as the phone shows it (device pixel ratio 2) into the folder named by
// BRIGHTPATH_SCREENSHOTS, for people to look at. Gives the image (also when no folder is set).
namespace Screenshot {

inline QImage render(QWidget *widget)
{
    constexpr qreal kDpr = 2.0;
    QPixmap pix(widget->size() * kDpr);
    pix.setDevicePixelRatio(kDpr);
    pix.fill(Qt::white);
    widget->render(&pix);
    return pix.toImage();
}

inline QImage save(QWidget *widget, const QString &name)
{
    const QImage image = render(widget);
    const QString dir = qEnvironmentVariable("BRIGHTPATH_SCREENSHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

} // namespace Screenshot
