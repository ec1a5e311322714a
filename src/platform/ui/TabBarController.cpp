/*
 * Keeps several screens as children and shows the selected one above a tab bar. A tap travels from
 * itemTapped to setSelectedIndex, which swaps the screens in showSelected and ends in layoutViews,
 * where bar and content get their places. m_selected indexes m_controllers and is -1 when there
 * are none. The bar and the content host are null until loadView has run, so controllers and
 * selection can be set earlier and are applied when the view is made.
 */
#include "TabBarController.h"

#include "NavigationController.h"
#include "TabBar.h"
#include "ViewPlace.h"

#include <QEvent>
#include <QWidget>

TabBarController::TabBarController(QObject *parent)
    : ViewController(parent)
{
}

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_controllers)
        if (c)
            out.append(c);
    return out;
}

QWidget *TabBarController::loadView()
{
    auto *container = ViewPlace::newViewInPlace(this);
    container->setObjectName(QStringLiteral("TabBarControllerView"));
    container->installEventFilter(this);
    m_contentHost = new QWidget(container);
    m_tabBar = new TabBar(container);
    // The selected screen's view is made below, before this view is shown and laid out.
    container->resize(ViewPlace::initialSize(this));
    // The host gets its size before showSelected, so the first screen's view is fitted to real
    // dimensions.
    m_contentHost->setGeometry(0, 0, container->width(), container->height() - TabBar::kHeight);
    ViewPlace::setChildHost(this, m_contentHost);
    // A tap on the tab already in front changes nothing in setSelectedIndex but still emits the
    // signal. A selection made from code emits none.
    connect(m_tabBar, &TabBar::itemTapped, this, [this](int index) {
        setSelectedIndex(index);
        if (ViewController *c = selectedViewController())
            emit didSelectViewController(c);
    });
    QList<TabBarItem *> items;
    for (ViewController *c : viewControllers())
        items.append(c->tabBarItem());
    m_tabBar->setItems(items);
    // setItems has just cleared the bar's selection. The bar is called directly because the
    // controller's own setter returns early for an index it already holds.
    m_tabBar->setSelectedIndex(m_selected);
    showSelected();
    return container;
}

TabBar *TabBarController::tabBar()
{
    loadViewIfNeeded();
    return m_tabBar;
}

// The outgoing screen finishes disappearing before it loses its parent. With A and B replaced by B
// and C, A is removed and deleted later, B is kept, and B becomes the selected one. A screen that
// stays selected still goes through both transitions while the controller is live.
void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    const bool live = isAppearanceActive();
    ViewController *old = selectedViewController();
    if (live && old) {
        old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
    }
    for (const auto &c : m_controllers)
        if (c && !controllers.contains(c.data())) {
            c->removeFromParentViewController();
            c->deleteLater();
        }
    m_controllers.clear();
    for (ViewController *c : controllers) {
        addChildViewController(c);
        m_controllers.append(c);
    }
    m_selected = m_controllers.isEmpty() ? -1 : 0;
    if (m_tabBar) {
        QList<TabBarItem *> items;
        for (ViewController *c : viewControllers())
            items.append(c->tabBarItem());
        m_tabBar->setItems(items);
        m_tabBar->setSelectedIndex(m_selected);
    }
    showSelected();
    if (live && selectedViewController()) {
        selectedViewController()->beginAppearanceTransition(true, false);
        selectedViewController()->endAppearanceTransition();
    }
    setNeedsStatusBarAppearanceUpdate(false);
}

int TabBarController::selectedIndex() const
{
    return m_selected;
}

// Also null when the selected controller has been deleted elsewhere.
ViewController *TabBarController::selectedViewController() const
{
    if (m_selected < 0 || m_selected >= m_controllers.size())
        return nullptr;
    return m_controllers[m_selected];
}

void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_controllers.size() || index == m_selected)
        return;
    const bool live = isAppearanceActive();
    // Guarded pointers, because the transition calls run the screens' own code, which may delete a
    // controller before the second half.
    QPointer<ViewController> old = selectedViewController();
    QPointer<ViewController> next = m_controllers[index];
    // The begin calls come before the views are swapped and the end calls after, so each screen is
    // told on both sides of the change.
    if (live) {
        if (old)
            old->beginAppearanceTransition(false, false);
        next->beginAppearanceTransition(true, false);
    }
    m_selected = index;
    if (m_tabBar)
        m_tabBar->setSelectedIndex(index);
    showSelected();
    if (live) {
        if (old)
            old->endAppearanceTransition();
        if (next)
            next->endAppearanceTransition();
    }
    // The tab now in front shows its own style, whatever the one before asked for.
    setNeedsStatusBarAppearanceUpdate(false);
    if (m_tabBar)
        m_tabBar->moveToEndOfFocusChain();
}

void TabBarController::showSelected()
{
    // During loadView the host exists although the view may not count as loaded yet, so either one
    // is enough to go on.
    if (!isViewLoaded() && !m_contentHost)
        return;
    ViewController *selected = selectedViewController();
    for (ViewController *c : viewControllers()) {
        if (c == selected) {
            QWidget *v = c->view();
            // Moved in once: a view set into the same parent again is hidden and its tree restyled.
            if (v->parentWidget() != m_contentHost)
                v->setParent(m_contentHost);
            // Asking the selected controller for its view builds it if needed. The others are
            // hidden if built and otherwise left unbuilt, so a tab's view is made when first
            // selected.
            v->show();
        } else if (c->isViewLoaded()) {
            c->view()->hide();
        }
    }
    updateTabBarVisibility();
}

bool TabBarController::isTabBarHidden() const
{
    return m_tabBarHidden;
}

void TabBarController::updateTabBarVisibility()
{
    bool hide = false;
    if (auto *nav = qobject_cast<NavigationController *>(selectedViewController())) {
        const QList<ViewController *> stack = nav->viewControllers();
        // Counting starts at 1, so the root screen cannot hide the bar. In a stack of root, detail
        // and more, a detail that hides it keeps it hidden under more as well.
        for (int i = 1; i < stack.size(); ++i)
            hide = hide || stack[i]->hidesBottomBarWhenPushed();
    }
    m_tabBarHidden = hide;
    layoutViews();
    if (m_tabBar)
        m_tabBar->moveToEndOfFocusChain();
}

void TabBarController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The shown screen has built its view by now; the tabs follow it in the Tab order.
    if (m_tabBar)
        m_tabBar->moveToEndOfFocusChain();
}

ViewController *TabBarController::childViewControllerForStatusBarStyle() const
{
    return selectedViewController();
}

QList<ViewController *> TabBarController::appearanceChildren() const
{
    if (ViewController *c = selectedViewController())
        return {c};
    return {};
}

bool TabBarController::eventFilter(QObject *watched, QEvent *event)
{
    // isViewLoaded is tested first so that the filter does not ask for a view that is still being
    // built.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        layoutViews();
    return ViewController::eventFilter(watched, event);
}

// In a container of 320 x 568 the bar stands at y 519 and the content is 519 high; with the bar
// hidden the content takes all 568. A selected view not built yet is left alone, not forced into
// being.
void TabBarController::layoutViews()
{
    if (!m_tabBar || !m_contentHost)
        return;
    QWidget *container = m_contentHost->parentWidget();
    const QRect r = container->rect();
    m_tabBar->setVisible(!m_tabBarHidden);
    m_tabBar->setGeometry(0, r.height() - TabBar::kHeight, r.width(), TabBar::kHeight);
    m_contentHost->setGeometry(0, 0, r.width(), m_tabBarHidden ? r.height() : r.height() - TabBar::kHeight);
    if (ViewController *c = selectedViewController())
        if (c->isViewLoaded())
            c->view()->setGeometry(m_contentHost->rect());
}
