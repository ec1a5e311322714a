#pragma once

#include "StatusBarStyle.h"
#include "ViewPlace.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class AppWindow;
class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;

// A screen: owns one view (a QWidget, made on first use) and gets the lifecycle calls of the phone
// platform: viewDidLoad once, then will/did appear and will/did disappear as containers and
// presentations show and hide it. Containers (navigation, tab bar) are view controllers too and own
// their children as QObject children. A controller is destroyed by whoever removes it (pop, dismiss,
// replaced root), later on the event loop.
class ViewController : public QObject
{
    Q_OBJECT

public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // The view; loads it (loadView, then viewDidLoad) on first call.
    QWidget *view();
    bool isViewLoaded() const;
    void loadViewIfNeeded();
    // Replaces the view (also before loading; then viewDidLoad still runs once for the new one).
    void setView(QWidget *view);

    // True while the view is shown in a window (loaded, on screen, not covered by a pushed or
    // presented screen).
    bool isViewInWindow() const;
    // Appearance state as the lifecycle calls left it.
    bool hasAppeared() const;
    // Appeared or on its way there (inside a will-appear).
    bool isAppearanceActive() const;

    QString title() const;
    void setTitle(const QString &title);
    NavigationItem *navigationItem();
    TabBarItem *tabBarItem();

    // Hides the tab bar while this screen (pushed, not root) is in a navigation stack.
    bool hidesBottomBarWhenPushed() const;
    void setHidesBottomBarWhenPushed(bool hide);
    // Whether the navigation bar is hidden while this screen is on top.
    bool prefersNavigationBarHidden() const;
    void setPrefersNavigationBarHidden(bool hidden);

    // The status bar's content over this screen while it is in front (dark by default). The window
    // reads it whenever the screen in front changes, and when the screen asks again below.
    virtual StatusBarStyle preferredStatusBarStyle() const;
    // A container names the child whose style shows while the container is in front.
    virtual ViewController *childViewControllerForStatusBarStyle() const;
    // The screen's preferred style changed: the window reads the style of the screen in front again
    // (this screen's only when it is in front; no screen sets another's).
    void setNeedsStatusBarAppearanceUpdate(bool animated = false);

    // Containment.
    ViewController *parentViewController() const;
    QList<ViewController *> childViewControllers() const;
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;
    AppWindow *window() const;

    // Modal presentation: full screen over the window's content.
    void presentViewController(ViewController *controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this screen presented; or, when it presented nothing, the presentation that holds
    // this screen (itself or a container of it).
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentingViewController() const;
    ViewController *presentedViewController() const;

    // Called by the back button before a pop; false keeps the screen.
    virtual bool navigationShouldPopOnBackButton();

    // Containers call these around showing and hiding a child; nested calls are ignored, so a
    // controller sees each lifecycle call once per transition.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

signals:
    void titleChanged(const QString &title);

protected:
    // Makes the view; the default is a plain widget.
    virtual QWidget *loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }
    // The children whose appearance follows this controller's (a container's visible child).
    virtual QList<ViewController *> appearanceChildren() const;

private:
    friend class AppWindow;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    QPointer<QWidget> m_view;
    bool m_loading = false;
    bool m_didLoad = false;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    TabBarItem *m_tabBarItem = nullptr;
    bool m_hidesBottomBar = false;
    bool m_prefersBarHidden = false;
    QPointer<ViewController> m_parentController;
    QList<QPointer<ViewController>> m_children;
    QPointer<ViewController> m_presenting; // set on a controller presented modally
    Appearance m_appearance = Appearance::Disappeared;
    bool m_lastAnimated = false;
    // Where this container puts its children's views (kept by ViewPlace).
    QPointer<QWidget> m_childHost;
    friend void ViewPlace::setChildHost(ViewController *, QWidget *);
    friend QWidget *ViewPlace::hostFor(const ViewController *);
    friend QSize ViewPlace::initialSize(const ViewController *);
};
