#pragma once

#include "ViewController.h"

#include <QHash>
#include <QPointer>

class NavigationBar;
class QVariantAnimation;

// A stack of screens with a navigation bar: push slides a screen in from the right, pop slides it out
// (and destroys it). The bar shows the top screen's navigation item and a back arrow when a screen
// lies below it. The bar is shown or hidden per screen (prefersNavigationBarHidden) or directly.
// Its view runs from the screen's top: the bar lies under the status bar (its ground reaching up
// behind it, 64 points in all), and a screen under an opaque bar starts below it; a screen whose bar
// is hidden or lies over it runs from the top. The status bar shows the top screen's style.
class NavigationController : public ViewController
{
    Q_OBJECT

public:
    explicit NavigationController(ViewController *rootViewController = nullptr, QObject *parent = nullptr);
    ~NavigationController() override;

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    // The top screen, or what it presented.
    ViewController *visibleViewController() const;

    void pushViewController(ViewController *controller, bool animated);
    // The popped screen (destroyed later on the event loop), or nullptr at the root.
    ViewController *popViewController(bool animated);
    // The screens above controller, popped; empty when it is not in the stack or already on top.
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);
    QList<ViewController *> popToRootViewController(bool animated);
    // Replaces the whole stack; screens left out are destroyed.
    void setViewControllers(const QList<ViewController *> &controllers, bool animated);

    // Where the bar's items start: under the status bar.
    static constexpr int kBarTop = 20;
    // The bar with the status bar above it.
    static constexpr int kTopBarsHeight = 64;

    NavigationBar *navigationBar();
    // Whether the bar lies over the content (the content then runs from the top, under it), as
    // under a bar whose ground a screen has cleared.
    bool barOverlaysContent() const;
    void setBarOverlaysContent(bool overlays);
    bool isNavigationBarHidden() const;
    void setNavigationBarHidden(bool hidden, bool animated = false);

signals:
    void didShowViewController(ViewController *controller);

protected:
    QWidget *loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QList<ViewController *> appearanceChildren() const override;
    ViewController *childViewControllerForStatusBarStyle() const override;
    // Called after every change of the top screen, before its appearance calls.
    virtual void topViewControllerChanged(ViewController *top);
    // Called once the bar is made (when first shown or asked for), to give it the controller's state.
    virtual void navigationBarLoaded(NavigationBar *bar);
    // The bar, or nullptr while it has not been needed yet.
    NavigationBar *loadedNavigationBar() const;
    void layoutViews();

private:
    QRect contentFrame(const QRect &r) const;
    void finishRunningTransition();
    NavigationBar *ensureBar();
    void refreshBar();
    void updateTabBar();
    void placeView(ViewController *controller);
    QList<ViewController *> popTo(int index, bool animated);

    QList<QPointer<ViewController>> m_stack;
    // Per covered screen, the control of it that had the keyboard when a screen was pushed over it;
    // it gets the keyboard back when that screen is shown again.
    QHash<const ViewController *, QPointer<QWidget>> m_focusBeforePush;
    QPointer<ViewController> m_pendingRoot;
    NavigationBar *m_bar = nullptr;
    QWidget *m_contentHost = nullptr;
    bool m_barHidden = false;
    bool m_barOverlays = false;
    QPointer<QVariantAnimation> m_transition;
};
