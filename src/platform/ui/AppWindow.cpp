/*
 * Hosts one root screen and a stack of screens presented over it, all with their views inside a
 * content widget that lies under the status bar. The top of that stack, or the root when it is
 * empty, receives the appearance callbacks and decides the status bar's style. A launch image can
 * cover the window first; until makeKeyAndVisible() removes it, showsScreens() is false and the
 * callbacks are held back. Presenting and dismissing change the stack at once, while the slide,
 * the hiding of views and the deletion of screens follow through Animations.
 */
#include "AppWindow.h"

#include "AccessibleScrollArea.h"
#include "AccessibleTraits.h"
#include "Animations.h"
#include "KeyboardFocus.h"
#include "LaunchImage.h"
#include "StatusBar.h"
#include "ViewController.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QImage>
#include <QResizeEvent>

namespace {
// Shared by present(), which starts the slide under it, and dismissFrom(), which looks the slide
// up to end it.
const QString kSlideInKey = QStringLiteral("presentationSlideIn");
// Clears itself when that window is destroyed, so keyWindow() then falls back to its search.
QPointer<AppWindow> g_keyWindow;
std::function<void(AppWindow *)> g_teardownObserver;

// The window reads as an application window (a frame to screen readers), not as a plain pane.
QAccessibleInterface *windowAccessibleFactory(const QString &className, QObject *object)
{
    // Null for other classes lets Qt go on to its other factories. The widget check is what allows
    // the static_cast.
    if (className == QLatin1String("AppWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

AppWindow::AppWindow(QWidget *parent)
    : QWidget(parent)
{
    // The static initializer runs once per process, however many windows are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(windowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    KeyboardFocus::install();
    AccessibleTraits::install();
    AccessibleScrollArea::install();
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setWindowTitle(QStringLiteral("Brightpath"));

    m_statusBar = new StatusBar(this);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("AppWindowContent"));
    // The bar lies over the screens, which run from the window's top.
    m_content->stackUnder(m_statusBar);
    resize(kPhoneWidth, kPhoneHeight);
    layoutContent();
}

AppWindow::~AppWindow()
{
    // Called before anything is taken down, so the observer still finds the screens in place.
    if (g_teardownObserver)
        g_teardownObserver(this);
    // Screens go before the widgets that hold their views.
    for (const auto &c : m_presented)
        delete c.data();
    delete m_root.data();
}

void AppWindow::setTeardownObserver(std::function<void(AppWindow *)> observer)
{
    g_teardownObserver = std::move(observer);
}

AppWindow *AppWindow::keyWindow()
{
    // Before makeKeyAndVisible() has been called, some top-level AppWindow stands in for the key
    // window.
    if (g_keyWindow)
        return g_keyWindow;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *aw = qobject_cast<AppWindow *>(w))
            return aw;
    return nullptr;
}

LaunchImage *AppWindow::showLaunchImage()
{
    // Works only before the window is visible. A second call returns the image already up; on a
    // window that already shows its screens the result is null. The image is set before show(), so
    // that showEvent() sees it and sends no appearance callbacks.
    if (!m_launchImage && !isVisible()) {
        m_launchImage = new LaunchImage(this);
        m_launchImage->setGeometry(rect());
        m_launchImage->raise();
        m_statusBar->hide();
        m_content->hide();
        show();
    }
    return m_launchImage;
}

bool AppWindow::isShowingLaunchImage() const
{
    return m_launchImage;
}

bool AppWindow::showsScreens() const
{
    // Decides whether a change of screens sends appearance callbacks now; otherwise the top screen
    // gets them later from appearTop().
    return isVisible() && !m_launchImage;
}

void AppWindow::makeKeyAndVisible()
{
    g_keyWindow = this;
    if (m_launchImage) {
        // In one turn of the loop, so the next frame is the screens' whole: never one of neither.
        m_statusBar->show();
        m_content->show();
        // Deleted at once, not later, so showsScreens() is already true when appearTop() calls
        // into the screen. That call is needed here because showEvent() skipped it while the image
        // was up.
        delete m_launchImage.data();
        appearTop();
    } else {
        // Here showEvent() calls appearTop(), so it must not be called a second time.
        show();
    }
    // Key also for the keyboard: typing and Tab go to this window from the start.
    activateWindow();
}

void AppWindow::prepareFirstFrame()
{
    if (showsScreens())
        return;
    if (m_launchImage) {
        // What lies behind the image, each drawn whole, hidden as it still is.
        drawOffScreen(m_statusBar);
        drawOffScreen(m_content);
        return;
    }
    drawOffScreen(this);
}

void AppWindow::prepareToPresent(ViewController *controller)
{
    if (!controller || presentedViewControllers().contains(controller))
        return;
    // Only the view is placed, hidden; the stack and the controller's parent stay as they are.
    // present() later finds the view already in the content widget and need not move it there.
    installView(controller);
    controller->view()->hide();
    if (!showsScreens())
        drawOffScreen(controller->view());
}

void AppWindow::drawOffScreen(QWidget *widget)
{
    // Drawn at the screen's ratio, so the glyphs cached are the ones the first frame draws; the
    // picture is dropped at once.
    const qreal ratio = widget->devicePixelRatioF();
    // A widget of 100 by 50 at ratio 1.5 gets an image of 150 by 75 pixels, on which drawing still
    // uses the widget's own coordinates.
    QImage ahead((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    ahead.setDevicePixelRatio(ratio);
    ahead.fill(Qt::white);
    widget->render(&ahead);
}

StatusBar *AppWindow::statusBar() const
{
    return m_statusBar;
}

QWidget *AppWindow::contentArea() const
{
    return m_content;
}

ViewController *AppWindow::rootViewController() const
{
    return m_root;
}

ViewController *AppWindow::topViewController() const
{
    // Entries whose screen was destroyed elsewhere are null and skipped, so the result can be the
    // root although the list is not empty, or null when there is no root either.
    for (int i = m_presented.size() - 1; i >= 0; --i)
        if (m_presented[i])
            return m_presented[i];
    return m_root;
}

QList<ViewController *> AppWindow::presentedViewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_presented)
        if (c)
            out.append(c);
    return out;
}

void AppWindow::installView(ViewController *controller)
{
    QWidget *v = controller->view();
    // A view made here already is left where it is: set into the same parent again, it would be hidden
    // and its whole tree restyled.
    if (v->parentWidget() != m_content)
        v->setParent(m_content);
    v->setGeometry(frameFor(controller));
}

void AppWindow::setRootViewController(ViewController *controller)
{
    if (controller == m_root)
        return;
    QPointer<ViewController> old = m_root;
    // A root covered by presented screens is not in view, so exchanging it sends no callbacks.
    const bool live = showsScreens() && presentedViewControllers().isEmpty();
    // Set before loading, so that a nested call made while the view loads sees this controller as
    // the current root and can replace it.
    m_root = controller;
    if (controller) {
        controller->removeFromParentViewController();
        controller->setParent(this);
        // Loading may replace the root again (a launch screen that decides at once where to go).
        controller->loadViewIfNeeded();
    }
    if (old) {
        if (live) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        if (old->isViewLoaded())
            old->view()->hide();
        // Deferred, as the call may come from the old root's own code.
        old->deleteLater();
    }
    // A nested call has already installed another root and announced it; going on would put the
    // replaced one back on screen.
    if (m_root != controller)
        return;
    layoutContent();
    if (controller) {
        installView(controller);
        // Under presented screens the new root stays hidden until a dismissal reveals it.
        controller->view()->setVisible(presentedViewControllers().isEmpty());
        controller->view()->lower();
        if (live) {
            controller->beginAppearanceTransition(true, false);
            controller->endAppearanceTransition();
        }
    }
    updateStatusBarAppearance(false);
    emit rootViewControllerChanged(controller);
}

void AppWindow::present(ViewController *controller, ViewController *presenter, bool animated,
                        std::function<void()> completion)
{
    if (!controller || presentedViewControllers().contains(controller))
        return;
    // Taken before the append, after which topViewController() would return the new screen itself.
    QPointer<ViewController> below = topViewController();
    controller->removeFromParentViewController();
    controller->setParent(this);
    // Remembered so that dismissFrom() can be called on the presenter as well as on the presented
    // screen.
    controller->m_presenting = presenter;
    m_presented.append(controller);
    layoutContent();
    installView(controller);
    QPointer<QWidget> v = controller->view();
    v->show();
    v->raise();

    // Fixed here and captured by the slide's end, so each begin below gets its matching end even
    // if the window's visibility changes meanwhile.
    const bool live = showsScreens();
    if (live) {
        if (below)
            below->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    updateStatusBarAppearance(animated && live);
    QPointer<ViewController> presented = controller;
    const int h = m_content->height();
    const int top = frameFor(controller).y();
    // Kept on the screen under a key: a dismissal ends it first.
    Animations::run(
        controller, kSlideInKey, animated ? Animations::kTransitionMs : 0,
        [v, h, top](qreal p) {
            // With a height of 600 and top 0, p = 0.25 puts the view at y = 450 and p = 1 at 0.
            // Unanimated, only the last step runs, inside this call.
            if (v)
                v->move(0, top + int(h * (1.0 - p)));
        },
        [below, presented, live, completion] {
            // The screen below stays visible during the slide and is hidden only when fully
            // covered.
            if (below && below->isViewLoaded())
                below->view()->hide();
            if (live) {
                if (below)
                    below->endAppearanceTransition();
                if (presented)
                    presented->endAppearanceTransition();
            }
            if (completion)
                completion();
        },
        QEasingCurve::OutCubic);
}

ViewController *AppWindow::controllerPresentedBy(const ViewController *presenter) const
{
    for (const auto &c : m_presented)
        if (c && c->m_presenting == presenter)
            return c;
    return nullptr;
}

void AppWindow::dismissFrom(ViewController *from, bool animated, std::function<void()> completion)
{
    // First looks for a screen that from presented, then for from itself or its nearest presented
    // ancestor. That screen goes with everything above it. With A, B and C on the stack and B
    // presented by A, dismissing from A gives index 1 and removes B and C; dismissing from C,
    // which presented nothing, removes C alone.
    int index = -1;
    for (int i = 0; i < m_presented.size() && index < 0; ++i)
        if (m_presented[i] && m_presented[i]->m_presenting == from)
            index = i;
    for (const ViewController *p = from; p && index < 0; p = p->parentViewController())
        index = m_presented.indexOf(QPointer<ViewController>(const_cast<ViewController *>(p)));
    // Nothing to dismiss: completion is not called.
    if (index < 0)
        return;

    // A screen still sliding in ends its slide first: that slide's end hides the screen below it,
    // which this dismissal is about to show again.
    for (int i = index; i < m_presented.size(); ++i)
        Animations::finishNow(Animations::running(m_presented[i], kSlideInKey));
    if (index >= m_presented.size()) // a slide's completion dismissed them already
        return;
    QList<QPointer<ViewController>> removed = m_presented.mid(index);
    // Must come before topViewController() is asked again, so that it names the screen to be
    // revealed.
    m_presented.erase(m_presented.begin() + index, m_presented.end());
    QPointer<ViewController> top = removed.last();
    QPointer<ViewController> revealed = topViewController();
    const bool live = showsScreens();
    if (revealed) {
        revealed->view()->show();
        revealed->view()->setGeometry(frameFor(revealed));
    }
    // Showing the revealed view must not cover the one that is about to slide away.
    if (top)
        top->view()->raise();
    if (live) {
        if (top)
            top->beginAppearanceTransition(false, animated);
        if (revealed)
            revealed->beginAppearanceTransition(true, animated);
    }
    updateStatusBarAppearance(animated && live);
    QPointer<QWidget> v = top ? top->view() : nullptr;
    const int h = m_content->height();
    const int start = v ? v->y() : 0;
    QPointer<AppWindow> self(this);
    // The window is the context here, not the dismissed screen, and no key is used, so this run
    // does not replace another.
    Animations::run(
        this, animated ? Animations::kTransitionMs : 0,
        [v, h, start](qreal p) {
            // Starts from where the view stands: from y = 0 with a height of 600, p = 0.5 gives
            // 300.
            if (v)
                v->move(0, start + int(h * p));
        },
        [self, removed, top, revealed, live, completion] {
            for (const auto &c : removed)
                if (c && c->isViewLoaded())
                    c->view()->hide();
            if (live) {
                if (top)
                    top->endAppearanceTransition();
                if (revealed)
                    revealed->endAppearanceTransition();
            }
            // Deleted after their last callbacks, and deferred, so their own code may still be
            // running when this is reached.
            for (const auto &c : removed)
                if (c)
                    c->deleteLater();
            if (self)
                self->layoutContent();
            if (completion)
                completion();
        });
}

QRect AppWindow::frameFor(const ViewController *) const
{
    // Every screen fills the content widget, whichever controller asks, so a slide ends at y = 0.
    return m_content->rect();
}

void AppWindow::layoutContent()
{
    m_statusBar->setGeometry(0, 0, width(), StatusBar::kHeight);
    // The content covers the whole window, the strip behind the status bar included; screens have
    // to leave room for the bar themselves.
    m_content->setGeometry(rect());
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(frameFor(m_root));
    for (const auto &c : m_presented)
        if (c && c->isViewLoaded())
            c->view()->setGeometry(frameFor(c));
}

ViewController *AppWindow::statusBarStyleController() const
{
    ViewController *front = topViewController();
    // Follows the chain of children that screens name for the style, from the top screen down to
    // the first that names none. Null only when the window has no screen.
    while (front) {
        ViewController *child = front->childViewControllerForStatusBarStyle();
        if (!child)
            break;
        front = child;
    }
    return front;
}

void AppWindow::updateStatusBarAppearance(bool animated)
{
    const ViewController *front = statusBarStyleController();
    m_statusBar->setStyle(front ? front->preferredStatusBarStyle() : StatusBarStyle::Default, animated);
}

void AppWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
    // The image is not part of layoutContent() and has to follow the window's size separately.
    if (m_launchImage)
        m_launchImage->setGeometry(rect());
}

void AppWindow::appearTop()
{
    if (ViewController *top = topViewController()) {
        // Begin and end come back to back because no animation accompanies this appearance.
        top->beginAppearanceTransition(true, false);
        top->endAppearanceTransition();
    }
    updateStatusBarAppearance(false);
}

void AppWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimized window, and do
    // not count as a screen appearing. Under a launch image makeKeyAndVisible() does this later.
    if (event->spontaneous() || m_launchImage)
        return;
    appearTop();
}

void AppWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Mirrors showEvent(), so a screen that was never told it appeared behind the launch image is
    // not told that it disappears.
    if (event->spontaneous() || m_launchImage)
        return;
    if (ViewController *top = topViewController()) {
        top->beginAppearanceTransition(false, false);
        top->endAppearanceTransition();
    }
}
