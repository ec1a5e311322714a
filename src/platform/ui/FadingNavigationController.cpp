#include "FadingNavigationController.h"

#include "NavigationBar.h"

namespace {

void setBackgroundAlpha(NavigationBar *bar, qreal alpha)
{
    bar->setBackgroundAlpha(alpha);
    // Through a clear bar the page's own coloured header shows: the back arrow is drawn white there,
    // in the bar's tint once the bar's background is mostly in.
    bar->backButton()->setTintColor(alpha < 0.5 ? QColor(Qt::white) : bar->tintColor());
}

} // namespace

FadingNavigationController::FadingNavigationController(ViewController *rootViewController, QObject *parent)
    : NavigationController(rootViewController, parent)
{
}

NavigationBarVisibility FadingNavigationController::barState() const
{
    return m_state;
}

NavigationBarVisibility FadingNavigationController::visibilityFor(const ViewController *controller)
{
    if (const auto *d = dynamic_cast<const FadingNavigationControllerDelegate *>(controller))
        return d->preferredNavigationBarVisibility();
    return NavigationBarVisibility::CustomShown;
}

void FadingNavigationController::topViewControllerChanged(ViewController *top)
{
    m_state = top ? visibilityFor(top) : NavigationBarVisibility::System;
    applyState();
}

void FadingNavigationController::applyState()
{
    NavigationBar *bar = navigationBar();
    switch (m_state) {
    case NavigationBarVisibility::System:
        setBackgroundAlpha(bar, 1.0);
        setBarOverlaysContent(false);
        break;
    case NavigationBarVisibility::CustomHidden:
        setBackgroundAlpha(bar, 0.0);
        setBarOverlaysContent(true);
        break;
    case NavigationBarVisibility::CustomShown:
        setBackgroundAlpha(bar, 1.0);
        setBarOverlaysContent(true);
        break;
    }
}

void FadingNavigationController::setNavigationBarBackgroundAlpha(qreal alpha)
{
    if (m_state == NavigationBarVisibility::System)
        return;
    setBackgroundAlpha(navigationBar(), alpha);
}
