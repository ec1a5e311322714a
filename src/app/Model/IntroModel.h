#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// One page of the swipe intro: a title and a description (either may be empty), the page's picture
// (loaded by name from the app's images) and its background colour.
class IntroModel
{
public:
    IntroModel() = default;
    IntroModel(const QString &title, const QString &description, const QString &imageName, const QColor &bgColor);

    QString titleText;
    QString descriptionText;
    QPixmap image;
    QColor bgColor;
};
