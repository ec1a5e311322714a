#pragma once

#include "ViewController.h"

class TabBar;

// Screens side by side, one shown at a time, chosen with the tab bar at the bottom. The bar hides while
// the selected navigation stack holds a pushed screen that asks for it (hidesBottomBarWhenPushed).
class TabBarController : public ViewController
{
    Q_OBJECT

public:
    explicit TabBarController(QObject *parent = nullptr);

    QList<ViewController *> viewControllers() const;
    // Takes the controllers as children; their tab bar items make the bar. Selects the first.
    void setViewControllers(const QList<ViewController *> &controllers);

    int selectedIndex() const;
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;

    TabBar *tabBar();
    bool isTabBarHidden() const;
    // Called by navigation controllers after their stack changed.
    void updateTabBarVisibility();

signals:
    void didSelectViewController(ViewController *controller);

protected:
    QWidget *loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QList<ViewController *> appearanceChildren() const override;
    ViewController *childViewControllerForStatusBarStyle() const override;
    void viewDidAppear(bool animated) override;

private:
    void layoutViews();
    void showSelected();

    QList<QPointer<ViewController>> m_controllers;
    int m_selected = -1;
    TabBar *m_tabBar = nullptr;
    QWidget *m_contentHost = nullptr;
    bool m_tabBarHidden = false;
};
