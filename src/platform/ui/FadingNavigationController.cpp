/*
 * Keeps one bar state for the top screen and derives from it whether the bar overlays the content
 * and how opaque its background is. The state is read when the top screen changes or on request,
 * and applyState() then sets the background at once or fades it. An alpha set through
 * setNavigationBarBackgroundAlpha() reaches the bar without altering the state, so the next
 * applied state overrides it. Both paths use the same animation key, which lets either one end a
 * fade in progress.
 */
#include "FadingNavigationController.h"

#include "Animations.h"
#include "NavigationBar.h"

#include <QPointer>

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
    // The delegate is a separate interface that a screen's class may also inherit, hence the
    // dynamic cast. A null controller fails it too and gets CustomShown.
    if (const auto *d = dynamic_cast<const FadingNavigationControllerDelegate *>(controller))
        return d->preferredNavigationBarVisibility();
    return NavigationBarVisibility::CustomShown;
}

void FadingNavigationController::topViewControllerChanged(ViewController *top)
{
    m_state = top ? visibilityFor(top) : NavigationBarVisibility::System;
    applyState();
}

void FadingNavigationController::setNeedsNavigationBarUpdate(bool animated)
{
    m_state = topViewController() ? visibilityFor(topViewController()) : NavigationBarVisibility::System;
    applyState(animated);
}

void FadingNavigationController::navigationBarLoaded(NavigationBar *bar)
{
    setBackgroundAlpha(bar, m_state == NavigationBarVisibility::CustomHidden ? 0.0 : 1.0);
}

void FadingNavigationController::applyState(bool animated)
{
    const qreal alpha = m_state == NavigationBarVisibility::CustomHidden ? 0.0 : 1.0;
    // The overlay changes at once even when the background is about to fade; only the alpha is
    // animated.
    setBarOverlaysContent(m_state != NavigationBarVisibility::System);
    // A bar not made yet gets the state's background when it is made.
    NavigationBar *bar = loadedNavigationBar();
    const QString key = QStringLiteral("barFade");
    if (!bar || !animated || m_state == NavigationBarVisibility::System) {
        // At once, ending a fade still on its way.
        Animations::run(this, key, 0, nullptr, nullptr);
        if (bar)
            setBackgroundAlpha(bar, alpha);
        return;
    }
    const qreal from = bar->backgroundAlpha();
    // Being at the target alpha is not enough to stop here: a running fade may be passing through
    // that value on its way elsewhere, and has to be replaced.
    if (from == alpha && !Animations::running(this, key))
        return;
    // The fade belongs to the controller, so the bar could be destroyed before it ends.
    QPointer<NavigationBar> guard(bar);
    Animations::run(
        this, key, Animations::kTransitionMs,
        [guard, from, alpha](qreal p) {
            // Fading from 0 to 1, p = 0.25 gives alpha 0.25 with the arrow still white; the arrow
            // takes the bar's tint from 0.5 on.
            if (guard)
                setBackgroundAlpha(guard, from + (alpha - from) * p);
        },
        nullptr);
}

void FadingNavigationController::setNavigationBarBackgroundAlpha(qreal alpha)
{
    if (m_state == NavigationBarVisibility::System)
        return;
    // Ends a running fade first; its next step would otherwise overwrite the alpha set here.
    Animations::run(this, QStringLiteral("barFade"), 0, nullptr, nullptr);
    setBackgroundAlpha(navigationBar(), alpha);
}
