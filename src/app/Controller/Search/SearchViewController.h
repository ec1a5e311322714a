#pragma once

#include "Controller/BaseViewController.h"
#include "ui/PagedList.h"
#include "Network/BaseRequestInfo.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class MajorInfo;
class QJsonObject;
class QLineEdit;
class RefreshControl;
class SchoolInfo;
class SearchBar;
class SearchNetworkUtil;
class SearchNoDataView;
class SearchTabPager;
class TableView;

// Keyword search of schools and majors. The search field sits in the navigation bar; while the student
// types, suggestions float under the bar. Results fill two paged tabs (schools, majors), 20 at a time,
// more on pulling up at the end. Each tab remembers the keyword it searched, so its next pages belong
// to that keyword, and each request carries its tab's generation, so an answer to a keyword or page
// that a later search overtook is dropped (suggestions likewise). A school opens the school page, a
// major the major page.
class SearchViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    explicit SearchViewController(QObject *parent = nullptr);
    ~SearchViewController() override;

    static constexpr int kPageCount = 20;

    // Input: show the majors tab each time the page appears.
    bool isOpenMajor = false;
    bool isSelectLeftOrRight = true;
    bool isNeedRefreshLeftData = true;
    bool isNeedRefreshRightData = true;
    qint64 leftCurrentPage = 0;
    qint64 rightCurrentPage = 0;
    QList<std::shared_ptr<SchoolInfo>> schoolList;
    QList<std::shared_ptr<MajorInfo>> majorList;
    QStringList inputAdviseList;
    BaseRequestInfo requestInfo;

    void configureData() override;
    void initUI() override;

    void searchSchoolData();
    void searchMajorData();
    void searchSchoolDataMore();
    void searchMajorDataMore();
    void clickSearchSchool();
    void clickSearchMajor();
    void hideInputAdviseView();
    void gotoBack();

    // The search field's events.
    void searchBarTextDidChange(const QString &text);
    void searchBarSearchButtonClicked();
    void searchBarCancelButtonClicked();
    void selectAdvise(int row);

    // The keyword each tab's results belong to (absent before its first search).
    std::optional<QString> leftKeyword() const;
    std::optional<QString> rightKeyword() const;

    SearchBar *searchBar() const;
    QLineEdit *searchField() const;
    SearchTabPager *tabPager() const;
    // Each tab's list and no-data view, made by the tab's first search, the majors' also when that tab
    // first comes into view (null until then). A tab's footer is made with its first results (null
    // until then).
    TableView *schoolTableView() const;
    TableView *majorTableView() const;
    // The suggestions' list; asking for it makes it (hidden) when the suggestions have not made it yet.
    TableView *inputAdviseTableView();
    SearchNoDataView *leftNoDataView() const;
    SearchNoDataView *rightNoDataView() const;
    RefreshControl *schoolFooter() const;
    RefreshControl *majorFooter() const;

    // Table answers.
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

    // The markup of a school row's score line and of a major row's detail line.
    static QString schoolScoreMarkup(const SchoolInfo &school);
    static QString majorDetailMarkup(const MajorInfo &major);
    static QString salaryBadgeText(qint64 salary);

protected:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendFirstPage(bool left);
    void sendNextPage(bool left);
    PagedList *makePages(bool left);
    PagedList::Page takePage(bool left, const QJsonObject &answer, bool replace);
    void applyAdvise(int generation, const std::optional<QJsonObject> &answer);
    // Searches the keyword in the tab shown; the other tab searches again when it is next shown.
    void searchShownTab();
    // The rows of the two result tables, on a cell as wide as W.
    static void fillSchoolCell(TableViewCell *cell, int W, const SchoolInfo &school);
    static void fillMajorCell(TableViewCell *cell, int W, const MajorInfo &major);
    // Makes a tab's list with its no-data view, once; its footer, once, with the tab's first results.
    void makeList(bool left);
    void makeFooter(bool left);
    void layoutViews();
    QRect adviseFrame();

    std::unique_ptr<SearchNetworkUtil> m_networkUtil;
    QPointer<QWidget> m_titleView;
    SearchBar *m_searchBar = nullptr;
    QPointer<SearchTabPager> m_pager;
    TableView *m_schoolTableView = nullptr;
    TableView *m_majorTableView = nullptr;
    QPointer<TableView> m_inputAdviseTableView;
    SearchNoDataView *m_leftNoDataView = nullptr;
    SearchNoDataView *m_rightNoDataView = nullptr;
    RefreshControl *m_schoolFooter = nullptr;
    RefreshControl *m_majorFooter = nullptr;
    std::optional<QString> m_leftKeyword;
    std::optional<QString> m_rightKeyword;
    PagedList *m_schoolPages = nullptr;
    PagedList *m_majorPages = nullptr;
    int m_adviseGeneration = 0;
    bool m_appeared = false;
};
