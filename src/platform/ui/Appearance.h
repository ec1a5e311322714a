#pragma once

#include <QColor>
#include <QFont>

// Process-wide look of the bars, set once at launch and read by every bar made after.
class Appearance
{
public:
    Appearance() = delete;

    static QColor navigationBarBarTintColor(); // bar background
    static void setNavigationBarBarTintColor(const QColor &color);
    static QColor navigationBarTitleColor();
    static void setNavigationBarTitleColor(const QColor &color);
    static QFont navigationBarTitleFont();
    static void setNavigationBarTitleFont(const QFont &font);
    static QColor navigationBarTintColor(); // bar buttons and the back arrow
    static void setNavigationBarTintColor(const QColor &color);

    static QColor tabBarTintColor();
    static void setTabBarTintColor(const QColor &color);

    // Back to the platform's defaults (tests).
    static void reset();
};
