#pragma once

#include "View/BaseCustomView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class MajorInfo;
class QPushButton;
class RuleView;
class RefreshControl;
class SchoolInfo;
class SchoolMajorInfo;
class SelectPageViewDelegate;
class TableView;

// One result page of the select screen (schools, majors or wishes): a row of sort buttons, the table
// of results and, on the school and major pages, the condition button that opens the filter. The page
// keeps no data source of its own: the screen sets its kind, titles and lists and hears every tap.
class SelectPageView : public BaseCustomView, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    explicit SelectPageView(QWidget *parent = nullptr);
    ~SelectPageView() override;

    // Set before loadSubviews: 0 school, 1 major, 2 wish; 2 or 3 sort buttons; the titles; the delegate.
    int selectInfoType = 0;
    int sortButtonCount = 3;
    SelectPageViewDelegate *delegate = nullptr;

    QString leftButtonTitle() const { return m_leftTitle; }
    QString middleButtonTitle() const { return m_middleTitle; }
    QString rightButtonTitle() const { return m_rightTitle; }
    void setLeftButtonTitle(const QString &title);
    void setMiddleButtonTitle(const QString &title);
    void setRightButtonTitle(const QString &title);

    QList<std::shared_ptr<SchoolInfo>> schoolList;
    QList<std::shared_ptr<MajorInfo>> majorList;
    QList<std::shared_ptr<SchoolMajorInfo>> wishList;

    void loadSubviews() override;
    // Ends the header's and footer's refreshing, then reloads the table.
    void reloadData();
    void updateSelectConditionButtonTitle(int count);
    // While held, the table shows no rows whatever the lists hold: a page out of sight makes no rows
    // for its answers. Let go, it shows them at once.
    bool rowsHeld() const { return m_rowsHeld; }
    void setRowsHeld(bool held);
    // The pull-down header and pull-up footer the screen's lists put on the table.
    void setRefreshControls(RefreshControl *header, RefreshControl *footer);

    QPushButton *leftSortButton() const { return m_leftSortButton; }
    QPushButton *middleSortButton() const { return m_middleSortButton; }
    QPushButton *rightSortButton() const { return m_rightSortButton; }
    QPushButton *selectConditionButton() const { return m_selectConditionButton; }
    TableView *curTableView() const;

    void clickLeftSort();
    void clickMiddleSort();
    void clickRightSort();
    void clickSelectCondition();

    // What the rows show. A school without a chance figure, or while no score is stored, shows "-"
    // (the school itself is left as it is).
    static QString admissionText(bool hasScore, double safeRatio);
    static double shownRatio(bool hasScore, double safeRatio);
    static QString salaryText(qint64 salary5);

    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadSortButtons();
    void loadTableView();
    void loadSelectButton();
    void layoutViews();
    void selectSortButton(QPushButton *button);
    TableViewCell *schoolCell(TableView *table, int row);
    TableViewCell *infoCell(TableView *table, int row);

    QString m_leftTitle, m_middleTitle, m_rightTitle;
    QPushButton *m_leftSortButton = nullptr;
    QPushButton *m_middleSortButton = nullptr;
    QPushButton *m_rightSortButton = nullptr;
    QPushButton *m_selectConditionButton = nullptr;
    RuleView *m_conditionLine = nullptr;
    QPointer<TableView> m_tableView;
    QPointer<RefreshControl> m_header;
    QPointer<RefreshControl> m_footer;
    bool m_rowsHeld = false;
    std::optional<int> m_conditionCount;
};
