#pragma once

#include "View/BaseCustomView.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QList>
#include <QRectF>
#include <QSet>

#include <functional>
#include <memory>

class CommonPromptView;
class MajorInfo;
class PagingScrollView;
class PaintedItemInput;
class RefreshControl;
class SchoolInfo;
class SchoolMajorListViewDelegate;
class TableView;

// Collected schools (left page) and majors (right page) side by side under two tabs with a sliding
// underline, in a horizontally paged view. Each list reloads when pulled; in edit mode rows are
// selected one by one or all at once and deleted together, handed to the owner as one text of
// "diploma:id" pairs. Each table shows its own list. An empty list shows the drawn empty state.
// The view paints the two tabs' titles itself (a button for each cost its making, polish, show and
// paint at every open); a screen reader meets them as page tabs, selected while their side is
// current and pressed to tap them. The tabs take the keyboard once: Tab and Backtab walk through
// them before leaving, Left and Right move too, Space, Enter and Return tap the one the keyboard is on.
class SchoolMajorListView : public BaseCustomView, public PaintedItemSource, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    explicit SchoolMajorListView(QWidget *parent = nullptr);
    ~SchoolMajorListView() override;

    bool isSelectLeftOrRight = true; // the schools page is current
    bool isNeedRefreshLeftData = true;
    bool isNeedRefreshRightData = true;
    QList<std::shared_ptr<SchoolInfo>> schoolList;
    QList<std::shared_ptr<MajorInfo>> majorList;
    SchoolMajorListViewDelegate *delegate = nullptr;

    PagingScrollView *mainScrollView() const { return m_mainScrollView; }
    TableView *schoolTableView() const { return m_schoolTableView; }
    // The majors side (its table, pull header and empty prompt) is made when it is first wanted:
    // its tab, a swipe towards it, or one of these.
    TableView *majorTableView();
    bool hasMajorSide() const { return m_majorTableView != nullptr; }
    TableView *currentTableView() const;
    // The tabs' hairlines and the underline of the current tab, in the view's points. The view paints
    // them itself: a view for each cost its making, polish and paint at every open.
    QRectF selectedFlagFrame() const { return m_selectedFlagFrame; }
    QRectF dividerFrame() const { return m_dividerFrame; }
    QRectF ruleFrame() const { return m_ruleFrame; }
    CommonPromptView *leftNoDataView() const { return m_leftNoDataView; }
    CommonPromptView *rightNoDataView();
    // The tabs (0: schools, 1: majors): each half the view's width, in the view's points; a tap there
    // taps the tab.
    QRectF tabFrame(int index) const;
    // The tab the keyboard is on (-1 before the tabs had the keyboard).
    int keyboardTab() const;
    // A tap on the tab, as a person's (nothing for an index that is no tab).
    void tapTab(int index);
    RefreshControl *refreshHeader(TableView *table);

    // Edit mode of a table: rows are picked instead of opened.
    bool isEditing(TableView *table) const;
    void setEditing(TableView *table, bool editing);
    QList<int> selectedRows(TableView *table) const;
    // Picks or unpicks a row in edit mode, as a tap does.
    void toggleRow(TableView *table, int row);

    void reloadData();
    void deselectAllCell();
    void clickSelectAll(bool flag);
    // Removes the picked rows of the current side and hands their ids to the completion (not called
    // when nothing is picked).
    void clickDelete(const std::function<void(const QString &)> &completion);
    void clickSearchSchool();
    void clickSearchMajor();
    void loadData();
    void endEdit();

    // The salary badge's text: the salary, or "-" below 1.
    static QString badgeText(qint64 salary);

    // TableViewDataSource / TableViewDelegate
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

    // PaintedItemSource: the two tabs.
    int paintedItemCount() const override { return 2; }
    QRect paintedItemRect(int index) const override { return tabFrame(index).toAlignedRect(); }
    QString paintedItemName(int index) const override { return m_tabTitles[index]; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::PageTab; }
    QAccessible::State paintedItemState(int index) const override;
    int paintedItemFocus() const override { return keyboardTab(); }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configureData();
    void initUI();
    void makeMajorSide();
    void layoutViews();
    void updateNoDataView(bool left);
    TableViewCell *schoolCell(int row);
    TableViewCell *majorCell(int row, bool picked);
    void styleBadge(TableViewCell *cell, bool picked);
    int listSize(TableView *table) const;
    void selectedTabChanged();

    QString m_tabTitles[2];
    // Each title shaped once, not at every paint of the tabs.
    KeptTextLine m_tabTitleLines[2];
    PaintedItemInput *m_input = nullptr; // taps and the keyboard on the tabs
    QRectF m_dividerFrame;
    QRectF m_ruleFrame;
    QRectF m_selectedFlagFrame;
    PagingScrollView *m_mainScrollView = nullptr;
    // The majors' page in the pager; it holds the majors' table once that is made.
    QWidget *m_majorPage = nullptr;
    TableView *m_schoolTableView = nullptr;
    TableView *m_majorTableView = nullptr;
    RefreshControl *m_leftHeader = nullptr;
    RefreshControl *m_rightHeader = nullptr;
    CommonPromptView *m_leftNoDataView = nullptr;
    CommonPromptView *m_rightNoDataView = nullptr;
    bool m_editing[2] = {false, false};
    // Whether the lists were shown once: from then on an empty list shows its prompt.
    bool m_listsShown = false;
    QSet<int> m_picked[2];
    QSet<int> m_badgePicked[2];
};
