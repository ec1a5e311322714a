#pragma once

#include <QSize>

// The main screen's size in points: the key window's, else the phone's 375 x 667. Design sizes scale
// with width() / 375.
class Screen
{
public:
    Screen() = delete;

    static int width();
    static int height();
    static QSize size();
    // min(W / 375 x value, value): a design size that shrinks on narrow screens but never grows.
    static double scaledCapped(double designValue);
    // W / 375 x value.
    static double scaled(double designValue);
};
