/*
 * Sizes are read from the key window at each call, so they follow its changes.
 */
#include "Screen.h"

#include "AppWindow.h"

#include <algorithm>

int Screen::width()
{
    if (AppWindow *w = AppWindow::keyWindow())
        return w->width();
    return AppWindow::kPhoneWidth;
}

int Screen::height()
{
    if (AppWindow *w = AppWindow::keyWindow())
        return w->height();
    return AppWindow::kPhoneHeight;
}

QSize Screen::size()
{
    return {width(), height()};
}

double Screen::scaled(double designValue)
{
    return width() / double(AppWindow::kPhoneWidth) * designValue;
}

// At 300 wide, 20 becomes 16; at 750 wide, scaled gives 40 and this 20.
double Screen::scaledCapped(double designValue)
{
    return std::min(scaled(designValue), designValue);
}
