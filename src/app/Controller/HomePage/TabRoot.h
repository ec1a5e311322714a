#pragma once

class FadingNavigationController;
class QString;
class ViewController;

// A tab of the app's tab bars: the screen in a fading navigation controller whose tab item has the
// localised title (also its accessible name), the tag and the images of its two states.
class TabRoot
{
public:
    TabRoot() = delete;

    static FadingNavigationController *make(ViewController *screen, const char *titleKey, int tag, const QString &image,
                                            const QString &selectedImage);
};
