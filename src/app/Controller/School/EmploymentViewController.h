#pragma once

#include "Controller/BaseViewController.h"

// A page that says employment figures are coming: one picture from the screen's top, under a clear
// bar that shows only the close item, with light status bar content over it.
class EmploymentViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit EmploymentViewController(QObject *parent = nullptr);

    void initUI() override;
    NavigationBarVisibility preferredNavigationBarVisibility() const override;
    StatusBarStyle preferredStatusBarStyle() const override;

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
