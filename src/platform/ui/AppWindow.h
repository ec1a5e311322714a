#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class LaunchImage;
class StatusBar;
class ViewController;

// The application's one window, phone sized (375 x 667 points): the root screen with any screens
// presented modally over it, each from the window's top, and the status bar drawn over the screen in
// front in the style that screen prefers. The progress overlay and alerts lie over the whole window.
class AppWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPhoneWidth = 375;
    static constexpr int kPhoneHeight = 667;

    explicit AppWindow(QWidget *parent = nullptr);
    ~AppWindow() override;

    // Called at the start of every window's destruction, while its screens still stand (tests audit
    // the window a test leaves); none by default.
    static void setTeardownObserver(std::function<void(AppWindow *)> observer);

    // The window made key last (or the first open one).
    static AppWindow *keyWindow();
    // Shows the window (when it is not shown yet) wearing the launch image: the status bar and the
    // screens stay hidden behind it, built and laid out but neither on screen nor appeared, until
    // makeKeyAndVisible shows them in the image's place in one frame. Answers the image.
    LaunchImage *showLaunchImage();
    bool isShowingLaunchImage() const;
    void makeKeyAndVisible();
    // While the window is not shown yet: polishes, lays out and draws it once off screen, so that its
    // first frame on screen finds its styles, layouts, pictures and glyphs ready.
    void prepareFirstFrame();
    // A screen that will be presented over this window as soon as it is shown: its view is built in
    // the content area, hidden and at the area's size, and (while the window is not shown yet) drawn
    // once off screen, so that presenting it builds and rasterises nothing more.
    void prepareToPresent(ViewController *controller);

    StatusBar *statusBar() const;
    // The area where screens live: the whole window, under the status bar.
    QWidget *contentArea() const;
    // A screen's frame in the content area.
    QRect frameFor(const ViewController *controller) const;
    // Places the bar, the area and the screens' views again.
    void layoutContent();

    // The screen whose status bar style shows: the top presented screen (else the root), followed
    // down through the containers to the screen they show.
    ViewController *statusBarStyleController() const;
    // Reads the style of the screen in front again and gives it to the status bar.
    void updateStatusBarAppearance(bool animated);

    ViewController *rootViewController() const;
    // The window keeps the controller; a replaced root is destroyed later.
    void setRootViewController(ViewController *controller);

    // Screens presented modally, bottom first.
    QList<ViewController *> presentedViewControllers() const;
    // The top presented screen, else the root.
    ViewController *topViewController() const;

    // Used by ViewController::presentViewController / dismissViewController.
    void present(ViewController *controller, ViewController *presenter, bool animated,
                 std::function<void()> completion);
    void dismissFrom(ViewController *from, bool animated, std::function<void()> completion);
    ViewController *controllerPresentedBy(const ViewController *presenter) const;

signals:
    void rootViewControllerChanged(ViewController *controller);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void installView(ViewController *controller);
    static void drawOffScreen(QWidget *widget);
    // Shown, and not behind the launch image: what screens in it see as being on screen.
    bool showsScreens() const;
    void appearTop();

    StatusBar *m_statusBar = nullptr;
    QWidget *m_content = nullptr;
    QPointer<ViewController> m_root;
    QList<QPointer<ViewController>> m_presented;
    QPointer<LaunchImage> m_launchImage;
};
