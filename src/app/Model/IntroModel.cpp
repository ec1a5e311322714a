/*
 * Builds one intro page, looking its picture up by name once, at construction.
 */
#include "IntroModel.h"

#include "ui/Images.h"

IntroModel::IntroModel(const QString &title, const QString &description, const QString &imageName,
                       const QColor &color)
    : titleText(title)
    , descriptionText(description)
    , image(Images::named(imageName))
    , bgColor(color)
{
}
