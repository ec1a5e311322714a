/*
 * Keeps the look of the bars in one shared struct that the getters and setters read and write
 * directly; a setter only stores its value, so nothing here repaints a bar that already exists.
 */
#include "Appearance.h"

#include "Fonts.h"

namespace {

struct Values
{
    QColor navBarTint = Qt::white;
    QColor navTitle = Qt::black;
    QFont navTitleFont = Fonts::boldSystemFont(17);
    QColor navTint = QColor(0, 122, 255);
    QColor tabTint = QColor(0, 122, 255);
};

Values &values()
{
    // Built on the first call rather than at program start, because the default title font has to
    // come from Fonts.
    static Values v;
    return v;
}

} // namespace

QColor Appearance::navigationBarBarTintColor() { return values().navBarTint; }
void Appearance::setNavigationBarBarTintColor(const QColor &color) { values().navBarTint = color; }
QColor Appearance::navigationBarTitleColor() { return values().navTitle; }
void Appearance::setNavigationBarTitleColor(const QColor &color) { values().navTitle = color; }
QFont Appearance::navigationBarTitleFont() { return values().navTitleFont; }
void Appearance::setNavigationBarTitleFont(const QFont &font) { values().navTitleFont = font; }
QColor Appearance::navigationBarTintColor() { return values().navTint; }
void Appearance::setNavigationBarTintColor(const QColor &color) { values().navTint = color; }
QColor Appearance::tabBarTintColor() { return values().tabTint; }
void Appearance::setTabBarTintColor(const QColor &color) { values().tabTint = color; }

void Appearance::reset()
{
    // A fresh Values takes the member initialisers again, so the defaults stand in one place.
    values() = Values{};
}
