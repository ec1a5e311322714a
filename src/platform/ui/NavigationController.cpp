/*
 * Keeps a stack of view controllers and shows the topmost one below, or behind, a navigation bar.
 * The public push and pop calls finish a running slide first, then change m_stack, place the new
 * top's view in m_contentHost, refresh the bar, and start a slide whose completion closes the
 * appearance calls and emits didShowViewController. While no view is loaded, just the stack
 * changes, and loadView() later builds from whatever is on top. Stack entries are QPointers, so a
 * screen destroyed elsewhere leaves a null entry that the code here skips or removes.
 */
#include "NavigationController.h"

#include "Animations.h"
#include "NavigationBar.h"
#include "StatusBar.h"
#include "TabBarController.h"
#include "ViewPlace.h"

#include <QApplication>
#include <QEvent>
#include <QVariantAnimation>
#include <QWidget>

// The header writes these heights as the plain numbers 20 and 64, so the build stops here if a
// bar's height changes and the header does not follow.
static_assert(NavigationController::kBarTop == StatusBar::kHeight);
static_assert(NavigationController::kTopBarsHeight == StatusBar::kHeight + NavigationBar::kHeight);

NavigationController::NavigationController(ViewController *rootViewController, QObject *parent)
    : ViewController(parent)
{
    if (rootViewController) {
        addChildViewController(rootViewController);
        m_stack.append(rootViewController);
    }
}

NavigationController::~NavigationController() = default;

QList<ViewController *> NavigationController::viewControllers() const
{
    // Null entries are left out, so an index into this list can differ from the index into
    // m_stack: for A, null, B the screen B is at 1 here and at 2 there.
    QList<ViewController *> out;
    for (const auto &c : m_stack)
        if (c)
            out.append(c);
    return out;
}

ViewController *NavigationController::topViewController() const
{
    for (int i = m_stack.size() - 1; i >= 0; --i)
        if (m_stack[i])
            return m_stack[i];
    return nullptr;
}

ViewController *NavigationController::visibleViewController() const
{
    ViewController *top = topViewController();
    if (!top)
        return nullptr;
    // One level is followed: a screen presented by the presented one is not looked for.
    if (ViewController *presented = top->presentedViewController())
        return presented;
    return top;
}

QWidget *NavigationController::loadView()
{
    auto *container = ViewPlace::newViewInPlace(this);
    container->setObjectName(QStringLiteral("NavigationControllerView"));
    // Resizes of the container reach eventFilter(), which lays out the bar and the screens again.
    container->installEventFilter(this);
    m_contentHost = new QWidget(container);
    // The first screen's view is made just below, before this view is shown and laid out: the place
    // it gets (under the bar, or from the top when its bar is hidden or lies over it) is known already.
    container->resize(ViewPlace::initialSize(this));
    if (ViewController *top = topViewController()) {
        // Read before the hook and contentFrame() run, since the frame depends on m_barHidden.
        m_barHidden = top->prefersNavigationBarHidden();
        topViewControllerChanged(top);
    }
    // The host gets its size before placeView(), which copies the host's rectangle to the screen's
    // view.
    m_contentHost->setGeometry(contentFrame(container->rect()));
    ViewPlace::setChildHost(this, m_contentHost);
    if (ViewController *top = topViewController()) {
        placeView(top);
        top->view()->show();
    }
    refreshBar();
    return container;
}

NavigationBar *NavigationController::ensureBar()
{
    // Gives back the bar made earlier, or nullptr while the view, and with it the content host,
    // does not exist.
    if (m_bar || !m_contentHost)
        return m_bar;
    // A stack whose screens all hide the bar (a tab's root) never makes its widgets: the bar is made
    // when first shown or asked for.
    QWidget *container = m_contentHost->parentWidget();
    m_bar = new NavigationBar(container);
    m_bar->setTopInset(kBarTop);
    connect(m_bar, &NavigationBar::backRequested, this, [this] {
        // The top is looked up at the time of the press, as the stack changes during the bar's
        // life. The screen can refuse the pop, and a lone root stays.
        ViewController *top = topViewController();
        if (top && m_stack.size() > 1 && top->navigationShouldPopOnBackButton())
            popViewController(true);
    });
    // The back arrow keeps its place in the Tab order: right after the content host, before the screens'
    // controls, as when the bar was made with the view. Tab order is only set between focusable widgets.
    const Qt::FocusPolicy hostPolicy = m_contentHost->focusPolicy();
    const Qt::FocusPolicy barPolicy = m_bar->focusPolicy();
    // Both widgets are lent a focus policy for the two calls below, because setTabOrder() ignores
    // a widget with Qt::NoFocus; their own policies are put back afterwards.
    m_contentHost->setFocusPolicy(Qt::TabFocus);
    m_bar->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(m_contentHost, m_bar);
    QWidget::setTabOrder(m_bar, m_bar->backButton());
    m_contentHost->setFocusPolicy(hostPolicy);
    m_bar->setFocusPolicy(barPolicy);
    ViewController *top = topViewController();
    // A bar made late has missed the earlier refreshBar() calls, so it takes the current item and
    // back arrow state here, before the hook sees it.
    m_bar->setItem(top ? top->navigationItem() : nullptr, m_stack.size() > 1);
    navigationBarLoaded(m_bar);
    m_bar->setGeometry(0, 0, container->width(), m_bar->height());
    m_bar->setVisible(!m_barHidden);
    m_bar->raise();
    return m_bar;
}

NavigationBar *NavigationController::loadedNavigationBar() const
{
    return m_bar;
}

void NavigationController::navigationBarLoaded(NavigationBar *) {}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    // The event is observed, not consumed: it goes on to the base class either way.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        layoutViews();
    return ViewController::eventFilter(watched, event);
}

QList<ViewController *> NavigationController::appearanceChildren() const
{
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

ViewController *NavigationController::childViewControllerForStatusBarStyle() const
{
    return topViewController();
}

void NavigationController::topViewControllerChanged(ViewController *) {}

bool NavigationController::barOverlaysContent() const
{
    return m_barOverlays;
}

void NavigationController::setBarOverlaysContent(bool overlays)
{
    if (overlays == m_barOverlays)
        return;
    m_barOverlays = overlays;
    layoutViews();
}

void NavigationController::layoutViews()
{
    if (!m_contentHost || !isViewLoaded())
        return;
    const QRect r = view()->rect();
    // Making the bar here covers the case where it was hidden so far and is now shown for the
    // first time.
    if (!m_barHidden)
        ensureBar();
    if (m_bar) {
        m_bar->setVisible(!m_barHidden);
        m_bar->setGeometry(0, 0, r.width(), m_bar->height());
        m_bar->raise();
    }
    m_contentHost->setGeometry(contentFrame(r));
    // Covered screens are resized too, so that they have the right size when a pop reveals them.
    // resize() leaves the position alone, which keeps the offset of a slide in progress.
    for (const auto &c : m_stack)
        if (c && c->isViewLoaded())
            c->view()->resize(m_contentHost->size());
}

QRect NavigationController::contentFrame(const QRect &r) const
{
    // A 320 by 568 container gives the content 320 by 504 starting at y = 64 under an opaque bar,
    // and the full 320 by 568 when the bar is hidden or overlays it.
    if (m_barHidden || m_barOverlays)
        return r;
    return QRect(0, kTopBarsHeight, r.width(), r.height() - kTopBarsHeight);
}

void NavigationController::placeView(ViewController *controller)
{
    QWidget *v = controller->view();
    // setParent() hides a widget, even when the parent stays the same, so it is called on a real
    // change alone, and callers show the view after placing it.
    if (v->parentWidget() != m_contentHost)
        v->setParent(m_contentHost);
    v->setGeometry(m_contentHost->rect());
}

NavigationBar *NavigationController::navigationBar()
{
    // ensureBar() needs the content host, which loadView() makes. Asking for the bar therefore
    // loads the view, and makes the bar even while it is hidden.
    loadViewIfNeeded();
    return ensureBar();
}

bool NavigationController::isNavigationBarHidden() const
{
    return m_barHidden;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated)
    if (ViewController *top = topViewController())
        top->setPrefersNavigationBarHidden(hidden);
    m_barHidden = hidden;
    layoutViews();
}

void NavigationController::refreshBar()
{
    // With an empty stack m_barHidden keeps its last value and the bar gets a null item.
    ViewController *top = topViewController();
    if (top)
        m_barHidden = top->prefersNavigationBarHidden();
    if (m_bar)
        m_bar->setItem(top ? top->navigationItem() : nullptr, m_stack.size() > 1);
    else if (m_barHidden || !ensureBar()) // a bar made now is given the item as it is made
        return;
    layoutViews();
}

void NavigationController::updateTabBar()
{
    if (TabBarController *tab = tabBarController())
        tab->updateTabBarVisibility();
}

void NavigationController::finishRunningTransition()
{
    Animations::finishNow(m_transition);
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // A screen can be in the stack once; pushing it again, or pushing null, changes nothing.
    if (!controller || viewControllers().contains(controller))
        return;
    // Comes before the top is read and the stack changes, so that two slides do not move the same
    // views.
    finishRunningTransition();
    QPointer<ViewController> below = topViewController();
    // The control that had the keyboard on the screen being covered gets it back when that screen is
    // shown again (a keyboard user returns to where they left).
    if (below && below->isViewLoaded()) {
        QWidget *focused = QApplication::focusWidget();
        // Noted before the new view is shown. A null is stored when the focus lies outside the
        // covered screen, which replaces any control noted at an earlier push.
        m_focusBeforePush.insert(below.data(), focused && below->view()->isAncestorOf(focused) ? focused : nullptr);
    }
    addChildViewController(controller);
    m_stack.append(controller);
    if (!isViewLoaded())
        return;

    placeView(controller);
    QPointer<QWidget> incoming = controller->view();
    incoming->show();
    incoming->raise();
    topViewControllerChanged(controller);
    refreshBar();
    updateTabBar();

    // Kept for the completion below, so that each begin call made here gets its end call even if
    // the controller's own state changes during the slide.
    const bool live = isAppearanceActive();
    if (live) {
        if (below)
            below->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    setNeedsStatusBarAppearanceUpdate(animated && live);
    QPointer<ViewController> pushed = controller;
    QPointer<QWidget> outgoing = below ? below->view() : nullptr;
    const int w = m_contentHost->width();
    m_transition = Animations::run(
        this, (animated && live && below) ? Animations::kTransitionMs : 0,
        [incoming, outgoing, w](qreal p) {
            if (incoming)
                incoming->move(int(w * (1.0 - p)), 0);
            if (outgoing)
                outgoing->move(int(-w * 0.3 * p), 0);
        },
        [this, incoming, outgoing, below, pushed, live] {
            // The covered view is hidden once the slide is over, and moved back to 0 so that it
            // does not keep its -96 offset.
            if (outgoing) {
                outgoing->hide();
                outgoing->move(0, 0);
            }
            if (incoming)
                incoming->move(0, 0);
            if (live) {
                if (below)
                    below->endAppearanceTransition();
                if (pushed)
                    pushed->endAppearanceTransition();
            }
            if (pushed)
                emit didShowViewController(pushed);
        });
}

ViewController *NavigationController::popViewController(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    const QList<ViewController *> popped = popTo(m_stack.size() - 2, animated);
    // The popped list runs from the lowest removed screen to the former top, so its last entry is
    // the screen that was showing.
    return popped.isEmpty() ? nullptr : popped.last();
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    // This index counts live screens; popTo() removes null entries before using it, so both count
    // alike.
    const int index = viewControllers().indexOf(controller);
    if (index < 0)
        return {};
    return popTo(index, animated);
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    return popTo(0, animated);
}

QList<ViewController *> NavigationController::popTo(int index, bool animated)
{
    finishRunningTransition();
    m_stack.removeAll(QPointer<ViewController>());
    // An index at the top leaves nothing to pop. In a stack of four, index 1 keeps two screens and
    // removes the two above them.
    if (index < 0 || index >= m_stack.size() - 1)
        return {};
    const QList<QPointer<ViewController>> removed = m_stack.mid(index + 1);
    m_stack.erase(m_stack.begin() + index + 1, m_stack.end());
    QList<ViewController *> result;
    for (const auto &c : removed)
        result.append(c);
    QPointer<ViewController> top = removed.last();
    QPointer<ViewController> revealed = m_stack.last();

    // Deletion waits for the event loop, so the pointers returned to the caller stay usable right
    // after the call. During a pop with a loaded view this runs when the slide completes, since
    // the outgoing view is needed until then.
    auto release = [this, removed] {
        for (const auto &c : removed) {
            if (!c)
                continue;
            if (c->isViewLoaded())
                c->view()->hide();
            c->removeFromParentViewController();
            c->deleteLater();
        }
    };
    if (!isViewLoaded()) {
        release();
        return result;
    }

    placeView(revealed);
    QPointer<QWidget> incoming = revealed->view();
    incoming->show();
    QPointer<QWidget> outgoing = top && top->isViewLoaded() ? top->view() : nullptr;
    // The leaving view stays above the revealed one, so that it uncovers it while sliding out.
    if (outgoing)
        outgoing->raise();
    topViewControllerChanged(revealed);
    refreshBar();
    updateTabBar();

    const bool live = isAppearanceActive();
    if (live) {
        if (top)
            top->beginAppearanceTransition(false, animated);
        revealed->beginAppearanceTransition(true, animated);
    }
    setNeedsStatusBarAppearanceUpdate(animated && live);
    const int w = m_contentHost->width();
    m_transition = Animations::run(
        this, (animated && live) ? Animations::kTransitionMs : 0,
        [incoming, outgoing, w](qreal p) {
            if (outgoing)
                outgoing->move(int(w * p), 0);
            if (incoming)
                incoming->move(int(-w * 0.3 * (1.0 - p)), 0);
        },
        [this, incoming, top, revealed, live, release, removed] {
            if (incoming)
                incoming->move(0, 0);
            if (live) {
                if (top)
                    top->endAppearanceTransition();
                if (revealed)
                    revealed->endAppearanceTransition();
            }
            release();
            // The map is keyed by raw pointers, so entries of removed screens are dropped while
            // deleteLater() still leaves those pointers valid.
            for (const auto &c : removed)
                m_focusBeforePush.remove(c.data());
            if (revealed && revealed->isViewLoaded()) {
                // take() also removes the entry, so the focus is given back once per push. The
                // control may have been moved, hidden or disabled meanwhile, hence the checks.
                const QPointer<QWidget> focused = m_focusBeforePush.take(revealed.data());
                if (focused && revealed->view()->isAncestorOf(focused) && focused->isVisible() && focused->isEnabled())
                    focused->setFocus(Qt::OtherFocusReason);
            }
            if (revealed)
                emit didShowViewController(revealed);
        });
    return result;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    finishRunningTransition();
    QPointer<ViewController> oldTop = topViewController();
    // A copy of the old stack, needed to tell which screens the new list leaves out.
    const QList<QPointer<ViewController>> old = m_stack;
    m_stack.clear();
    for (ViewController *c : controllers) {
        if (!c)
            continue;
        addChildViewController(c);
        m_stack.append(c);
    }
    ViewController *newTop = topViewController();
    for (const auto &c : old) {
        if (c && !controllers.contains(c.data())) {
            if (c->isViewLoaded())
                c->view()->hide();
            // A leaving top gets both disappearance calls here, while it is still a child of this
            // controller. The block near the end therefore skips an old top that is no longer in
            // the stack.
            if (c == oldTop && isAppearanceActive()) {
                c->beginAppearanceTransition(false, animated);
                c->endAppearanceTransition();
            }
            c->removeFromParentViewController();
            c->deleteLater();
        }
    }
    if (!isViewLoaded())
        return;
    // A kept screen that was on top may still be visible and would show beside the new top.
    for (const auto &c : m_stack)
        if (c && c != newTop && c->isViewLoaded())
            c->view()->hide();
    const bool live = isAppearanceActive();
    if (newTop) {
        placeView(newTop);
        newTop->view()->show();
        newTop->view()->move(0, 0);
    }
    // newTop is null after an empty list, so overrides of this hook must accept null.
    topViewControllerChanged(newTop);
    refreshBar();
    updateTabBar();
    // There is no slide here, so the begin and end calls follow directly. A top that stays on top
    // gets none.
    if (live && oldTop != newTop) {
        if (oldTop && m_stack.contains(oldTop))
            oldTop->beginAppearanceTransition(false, animated);
        if (newTop)
            newTop->beginAppearanceTransition(true, animated);
        if (oldTop && m_stack.contains(oldTop))
            oldTop->endAppearanceTransition();
        if (newTop)
            newTop->endAppearanceTransition();
    }
    setNeedsStatusBarAppearanceUpdate(animated && live);
    if (newTop)
        emit didShowViewController(newTop);
}
