/*
 * Runs a screen's life: the view is built on first request, placed in its container's host and
 * sized before viewDidLoad(), then shown and hidden through paired begin and end calls. Those
 * calls drive the state in m_appearance and pass down to the children named by
 * appearanceChildren(). Containment is a parent pointer plus a child list, and the lookups of
 * navigation controller, tab bar controller, window and presenter walk up that chain. Views and
 * related controllers are held in QPointers, so a deleted one reads as null.
 */
#include "ViewController.h"

#include "AppWindow.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "TabBarController.h"
#include "TabBarItem.h"
#include "ViewPlace.h"

#include <QWidget>

ViewController::ViewController(QObject *parent)
    : QObject(parent)
{
}

// If a parent widget already deleted the view, the QPointer reads null and the delete does
// nothing.
ViewController::~ViewController()
{
    // The view may sit inside a container's widget tree; it goes with its controller.
    delete m_view.data();
}

QWidget *ViewController::view()
{
    loadViewIfNeeded();
    return m_view;
}

bool ViewController::isViewLoaded() const
{
    return m_didLoad && m_view;
}

void ViewController::loadViewIfNeeded()
{
    // m_loading keeps a loadView() that calls view() from recursing; such a call gets whatever
    // m_view holds so far, null on a plain first load.
    if (m_didLoad || m_loading)
        return;
    m_loading = true;
    if (!m_view) {
        m_view = loadView();
        // An override may return null; a bare widget then stands in, as the steps below use m_view
        // unchecked.
        if (!m_view)
            m_view = new QWidget;
    }
    // A view its controller made loose is built where its container shows it, hidden until the
    // container puts it in front (the plain view is made there already): a view moved in after it was
    // built has its whole tree restyled (its own style sheet applied again to every child) and its
    // fonts and colours resolved again on the move.
    if (!m_view->parentWidget()) {
        if (QWidget *host = ViewPlace::hostFor(this)) {
            m_view->setParent(host);
            m_view->hide();
        }
    }
    // A view nobody sized takes the size of the place it will be shown in.
    if (!m_view->testAttribute(Qt::WA_Resized))
        m_view->resize(ViewPlace::initialSize(this));
    // Set before viewDidLoad() so that isViewLoaded() is already true inside it:
    // ViewPlace::initialSize() may then size a child loaded from there by this view.
    m_didLoad = true;
    viewDidLoad();
    m_loading = false;
}

// Before loading, the view set here makes loadViewIfNeeded() skip loadView(). After loading,
// viewDidLoad() does not run again for the new view.
void ViewController::setView(QWidget *view)
{
    if (view == m_view)
        return;
    QWidget *old = m_view;
    QWidget *parent = old ? old->parentWidget() : nullptr;
    const QRect geometry = old ? old->geometry() : QRect();
    // isHidden() is the view's own flag, so a view shown inside a hidden parent still counts as
    // visible and its replacement appears along with that parent.
    const bool wasVisible = old && !old->isHidden();
    m_view = view;
    if (view && parent) {
        view->setParent(parent);
        view->setGeometry(geometry);
        // setParent() hides a widget, so the visibility has to be restored after it.
        view->setVisible(wasVisible);
    }
    if (old)
        old->deleteLater();
}

QWidget *ViewController::loadView()
{
    return ViewPlace::newViewInPlace(this);
}

// isVisible() also needs every ancestor to be shown, and the cast rules out a loose view that is
// its own top-level window.
bool ViewController::isViewInWindow() const
{
    if (!m_view || !m_didLoad)
        return false;
    return m_view->isVisible() && qobject_cast<AppWindow *>(m_view->window()) != nullptr;
}

bool ViewController::hasAppeared() const
{
    return m_appearance == Appearance::Appeared;
}

bool ViewController::isAppearanceActive() const
{
    return m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing;
}

QString ViewController::title() const
{
    return m_title;
}

void ViewController::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    navigationItem()->setTitle(title);
    emit titleChanged(title);
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

TabBarItem *ViewController::tabBarItem()
{
    if (!m_tabBarItem)
        m_tabBarItem = new TabBarItem(this);
    return m_tabBarItem;
}

StatusBarStyle ViewController::preferredStatusBarStyle() const
{
    return StatusBarStyle::Default;
}

ViewController *ViewController::childViewControllerForStatusBarStyle() const
{
    return nullptr;
}

void ViewController::setNeedsStatusBarAppearanceUpdate(bool animated)
{
    if (AppWindow *w = window())
        w->updateStatusBarAppearance(animated);
}

bool ViewController::hidesBottomBarWhenPushed() const
{
    return m_hidesBottomBar;
}

void ViewController::setHidesBottomBarWhenPushed(bool hide)
{
    m_hidesBottomBar = hide;
}

bool ViewController::prefersNavigationBarHidden() const
{
    return m_prefersBarHidden;
}

void ViewController::setPrefersNavigationBarHidden(bool hidden)
{
    m_prefersBarHidden = hidden;
}

ViewController *ViewController::parentViewController() const
{
    return m_parentController;
}

// Children deleted elsewhere leave null entries in m_children, which are skipped here.
QList<ViewController *> ViewController::childViewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_children)
        if (c)
            out.append(c);
    return out;
}

void ViewController::addChildViewController(ViewController *child)
{
    if (!child || child->m_parentController == this)
        return;
    // Must run before m_parentController is overwritten, because the old container is found
    // through it.
    child->removeFromParentViewController();
    child->setParent(this);
    child->m_parentController = this;
    m_children.append(child);
}

// Only the containment link is cut. The QObject parent stays, so the old container still deletes
// this controller with itself unless the caller reparents or deletes it first.
void ViewController::removeFromParentViewController()
{
    if (ViewController *p = m_parentController) {
        p->m_children.removeAll(QPointer<ViewController>(this));
        m_parentController = nullptr;
    }
}

// The search starts at the parent, so a navigation controller does not find itself, and the
// nearest one wins when they are nested.
NavigationController *ViewController::navigationController() const
{
    for (ViewController *p = m_parentController; p; p = p->m_parentController)
        if (auto *nav = qobject_cast<NavigationController *>(p))
            return nav;
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *p = m_parentController; p; p = p->m_parentController)
        if (auto *tab = qobject_cast<TabBarController *>(p))
            return tab;
    return nullptr;
}

// The widget tree answers first. A presented screen whose view is not in a window yet, or a child
// of one, gets its presenter's window instead.
AppWindow *ViewController::window() const
{
    if (m_view)
        if (auto *w = qobject_cast<AppWindow *>(m_view->window()))
            return w;
    for (const ViewController *p = this; p; p = p->m_parentController)
        if (p->m_presenting)
            return p->m_presenting->window();
    return nullptr;
}

void ViewController::presentViewController(ViewController *controller, bool animated,
                                           std::function<void()> completion)
{
    AppWindow *w = window();
    if (!w)
        w = AppWindow::keyWindow();
    // On this path completion is never called.
    if (!w || !controller)
        return;
    w->present(controller, this, animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    AppWindow *w = window();
    if (!w)
        w = AppWindow::keyWindow();
    if (!w)
        return;
    w->dismissFrom(this, animated, std::move(completion));
}

ViewController *ViewController::presentingViewController() const
{
    for (const ViewController *p = this; p; p = p->m_parentController)
        if (p->m_presenting)
            return p->m_presenting;
    return nullptr;
}

ViewController *ViewController::presentedViewController() const
{
    AppWindow *w = window();
    if (!w)
        return nullptr;
    return w->controllerPresentedBy(this);
}

bool ViewController::navigationShouldPopOnBackButton()
{
    return true;
}

QList<ViewController *> ViewController::appearanceChildren() const
{
    return {};
}

// A begin in the direction already taken is ignored, children included, but the opposite one may
// interrupt: appearing, then disappearing, then end gives viewWillAppear(), viewWillDisappear(),
// viewDidDisappear(), and viewDidAppear() never runs.
void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Kept for the did-call, which gets no animated argument of its own; an ignored begin updates
    // it too.
    m_lastAnimated = animated;
    if (appearing) {
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)
            return;
        // Loading first guarantees that viewDidLoad() comes before the first viewWillAppear().
        loadViewIfNeeded();
        // The state changes before the hook runs, so a repeated begin made from inside
        // viewWillAppear() returns at once.
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)
            return;
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    for (ViewController *c : appearanceChildren())
        c->beginAppearanceTransition(appearing, animated);
}

// Completes only a transition that was begun; a second end finds a settled state and returns
// without a call.
void ViewController::endAppearanceTransition()
{
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_lastAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_lastAnimated);
    } else {
        return;
    }
    // The children are asked for anew, so the list may differ from the one at begin; a child that
    // was never begun ignores this call.
    for (ViewController *c : appearanceChildren())
        c->endAppearanceTransition();
}
