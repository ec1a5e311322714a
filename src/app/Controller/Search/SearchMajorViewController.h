#pragma once

#include "Controller/BaseViewController.h"
#include "Network/BaseRequestInfo.h"
#include "View/AttachedCellDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QHash>
#include <QJsonArray>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class PagedList;
class QJsonObject;
class QPushButton;
class SearchTabPager;
class SelectNetworkUtil;
class TableView;

// The major catalogue: undergraduate ("bk") and vocational ("zk") majors in two paged tabs. Each tab
// lists its top-level categories as section headers that open and close; an open category lists its
// second categories, and tapping one inserts (or removes) an attached row of its majors right under
// it. A major opens the major page; the search button opens the keyword search on its majors tab.
class SearchMajorViewController : public BaseViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate,
                                  public AttachedCellDelegate
{
    Q_OBJECT

public:
    explicit SearchMajorViewController(QObject *parent = nullptr);
    ~SearchMajorViewController() override;

    // true: the undergraduate tab (left) is current.
    bool isSelectLeftOrRight = true;
    // Each tab's categories as the answer holds them: read where a header or an open row shows them,
    // not converted whole at every open.
    QJsonArray leftDataList;
    QJsonArray rightDataList;
    // Row tables by a category's position as decimal text: its second-category rows, each followed
    // by its attached row while open. A category's table is made when its rows are first needed
    // (sectionRows): most categories stay closed, and a table for each cost every open its maps.
    QHash<QString, QVariantList> leftDic;
    QHash<QString, QVariantList> rightDic;
    // The vocational categories as their answer holds them, until the vocational page first comes into
    // view and they become rightDataList and its rows (empty while none is kept).
    std::optional<QJsonArray> rightPendingList;
    QStringList leftSelectedArr;
    QStringList rightSelectedArr;
    BaseRequestInfo requestInfo;

    void configureData() override;
    void initUI() override;
    void searchLeftData();
    void searchRightData();
    void reloadCurrentViewData() override;
    void selectLeft();
    void selectRight();
    void gotoSearch();
    // The header button of a category of one tab.
    void doButton(TableView *table, int section);

    // A category's second-category rows as they start: each closed.
    static QVariantList initialRows(const QJsonObject &category);
    // The row table of a category of that list, made from its category when first asked for.
    QVariantList &sectionRows(const TableView *table, int section);

    SearchTabPager *tabPager() const;
    TableView *leftTableView() const;
    // Null until the vocational page first comes into view.
    TableView *rightTableView() const;
    QPushButton *searchButton() const;

    // Table answers.
    int numberOfSections(TableView *table) override;
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *table, int section) override;
    qreal heightForFooter(TableView *table, int section) override;
    QWidget *viewForHeader(TableView *table, int section) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

    void didSelectItem(const QVariant &majorId, const QVariant &diplomaType) override;

private:
    PagedList *makeCatalogue(bool left);
    void sendCatalogue(bool left);
    void applyCatalogue(bool left, const QJsonObject &answer);
    TableView *makeList(bool left);
    // A tab's categories into its data list, its row tables and its list.
    void takeCategories(bool left, const QJsonArray &categories);
    // Makes the vocational list when its page first comes into view, with the rows of a kept answer.
    void showRightRows();
    bool isLeft(const TableView *table) const;
    QJsonArray &dataListOf(const TableView *table);
    QHash<QString, QVariantList> &rowsOf(const TableView *table);
    QStringList &openOf(const TableView *table);
    QVariantList majorsForAttachedRow(const TableView *table, int section, int row);

    QPointer<SearchTabPager> m_pager;
    TableView *m_leftTableView = nullptr;
    TableView *m_rightTableView = nullptr;
    QPointer<QPushButton> m_searchButton;
    std::unique_ptr<SelectNetworkUtil> m_networkUtil;
    // Answers to requests sent before the latest one of a tab are dropped.
    // The undergraduate and vocational catalogues, each in one answer; asking again drops the earlier one.
    PagedList *m_leftCatalogue = nullptr;
    PagedList *m_rightCatalogue = nullptr;
};
