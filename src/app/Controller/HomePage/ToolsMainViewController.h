#pragma once

#include "Controller/BaseViewController.h"

#include <QStringList>

class BarButtonItem;
class QScrollArea;
class ToolsGridView;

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
    ToolsGridView *grid() const { return m_grid; }
    BarButtonItem *searchItem() const { return m_searchItem; }
    // Side of a tool button on a screen of that width.
    static double buttonSide(double screenWidth);

    void configureData() override;
    void initUI() override;

    // The tool of that tag (10 + its place in the grid) was pressed.
    void clickAction(int tag);
    void gotoSearch();
    void openURLOnWebView(const QString &address);

protected:
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();

    QScrollArea *m_mainScrollView = nullptr;
    ToolsGridView *m_grid = nullptr;
    QStringList m_titleArr;
    QStringList m_iconArr;
    BarButtonItem *m_searchItem = nullptr;
};
