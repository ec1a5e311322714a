#pragma once

#include "Controller/Form/NewForm/AINewFormViewControllerDelegate.h"
#include "Controller/Form/NewForm/FirstNewFormViewDelegate.h"
#include "View/IntroControllDelegate.h"
#include "ui/ViewController.h"

#include <QColor>
#include <QPixmap>

// The launch root: on the first run of a version it offers the smart form wizard and stores the version
// when the wizard is left; otherwise (and then) it builds the two-tab root and makes it the window's
// root. Beside that live flow it holds what only the launch choice builds: the market home as an
// earlier root, and two first-run intros (a five-page swipe intro and an animated one) that end in
// start(), which records the first open and builds the live root.
class WelcomeViewController : public ViewController,
                              public FirstNewFormViewDelegate,
                              public AINewFormViewControllerDelegate,
                              public IntroControllDelegate
{
    Q_OBJECT

public:
    explicit WelcomeViewController(QObject *parent = nullptr);

    QString errorMessage() const;

    void initLogic();
    void initFirstNewFormView();
    void gotoNewForm() override;
    void openHome() override;
    void newFormLoseJumpBack(const QString &message) override;
    void openSplash();
    void showNewMainPage();
    // The earlier root: the market home in a fading navigation controller.
    void showMainPage();
    // The swipe intro of five pages as this screen's view.
    void initIntrolView();
    // The animated intro inside this screen's view, its timeline started.
    void initAnimationIntrolView();
    // Both intros end here: the app has been opened; the live root follows.
    void start() override;
    // Makes root the application window's root (which releases this screen).
    void installRoot(ViewController *root);
    static QPixmap createImageWithColor(const QColor &color);

protected:
    void viewDidLoad() override;

private:
    QString m_errorMessage;
};
