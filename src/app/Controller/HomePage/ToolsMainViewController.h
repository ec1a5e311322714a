#pragma once

#include "Controller/BaseViewController.h"

#include <QList>
#include <QStringList>

class BarButtonItem;
class QScrollArea;
class ToolsButton;

// The tools tab of an earlier tab layout: a two-column grid of four large tool buttons (score lines,
// find a school, find a major, rankings) under a navigation bar with a search button.
class ToolsMainViewController : public BaseViewController
{
    Q_OBJECT

public:
    static constexpr int kColumns = 2;
    static constexpr double kGap = 5;

    explicit ToolsMainViewController(QObject *parent = nullptr);

    QScrollArea *mainScrollView() const { return m_mainScrollView; }
    QStringList titleArr() const { return m_titleArr; }
    QStringList iconArr() const { return m_iconArr; }
    QList<ToolsButton *> buttons() const { return m_buttons; }
    BarButtonItem *searchItem() const { return m_searchItem; }
    // Side of a tool button on a screen of that width.
    static double buttonSide(double screenWidth);

    void configureData() override;
    void initUI() override;

    void clickAction(QObject *sender);
    void gotoSearch();
    void openURLOnWebView(const QString &address);

protected:
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();

    QScrollArea *m_mainScrollView = nullptr;
    QWidget *m_container = nullptr;
    QStringList m_titleArr;
    QStringList m_iconArr;
    QList<ToolsButton *> m_buttons;
    BarButtonItem *m_searchItem = nullptr;
};
