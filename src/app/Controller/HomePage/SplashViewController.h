#pragma once

#include "Controller/BaseViewController.h"

class TabBarController;

// The start screen of an earlier tab layout: two seconds after it loads (once) it replaces the
// window's root with a three-tab root of the target dashboard, the tools tab and the "me" tab.
class SplashViewController : public BaseViewController
{
    Q_OBJECT

public:
    static constexpr int kShowMainPageMs = 2000;

    explicit SplashViewController(QObject *parent = nullptr);

    // Builds the three-tab root and makes it the window's root (which releases this screen).
    void showMainPage();
    static TabBarController *makeMainPage();

protected:
    void viewDidLoad() override;
};
