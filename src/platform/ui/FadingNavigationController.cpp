#include "FadingNavigationController.h"

#include "NavigationBar.h"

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
        bar->setBackgroundAlpha(1.0);
        setBarOverlaysContent(false);
        break;
    case NavigationBarVisibility::CustomHidden:
        bar->setBackgroundAlpha(0.0);
        setBarOverlaysContent(true);
        break;
    case NavigationBarVisibility::CustomShown:
        bar->setBackgroundAlpha(1.0);
        setBarOverlaysContent(true);
        break;
    }
}

void FadingNavigationController::setNavigationBarBackgroundAlpha(qreal alpha)
{
    if (m_state == NavigationBarVisibility::System)
        return;
    navigationBar()->setBackgroundAlpha(alpha);
}
