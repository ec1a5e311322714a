/*
 * Resolves a title key and two image names into a localised text and pictures, and puts them with
 * the tag on the tab item of a new navigation controller that has the screen as its root.
 */
#include "TabRoot.h"

#include "foundation/Strings.h"
#include "ui/FadingNavigationController.h"
#include "ui/Images.h"
#include "ui/TabBarItem.h"

FadingNavigationController *TabRoot::make(ViewController *screen, const char *titleKey, int tag, const QString &image,
                                          const QString &selectedImage)
{
    auto *nav = new FadingNavigationController(screen);
    TabBarItem *item = nav->tabBarItem();
    const QString title = Strings::localized(QString::fromLatin1(titleKey));
    item->setTitle(title);
    item->setTag(tag);
    item->setImage(Images::named(image));
    item->setSelectedImage(Images::named(selectedImage));
    item->setAccessibilityLabel(title);
    return nav;
}
