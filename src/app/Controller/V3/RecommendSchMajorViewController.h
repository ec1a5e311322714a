#pragma once

#include "Controller/BaseViewController.h"
#include "ui/PagedList.h"
#include "View/JSDropDownMenuDataSource.h"
#include "View/JSDropDownMenuDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QAccessible>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class JSDropDownMenu;
class RuleView;
class MajorInfo;
class PagingScrollView;
class QPushButton;
class RefreshControl;
class SchoolInfo;
class SegmentedControl;
class TableView;

// The recommended schools and majors: two paged lists side by side under a tab switch, built from the
// stored profile and filter. The school tab has a sort and batch menu, the major tab three sort
// buttons. Lists page by 20 rows; an answer to a request that a refresh has overtaken is dropped. A
// failed first page keeps nothing stale and shows the reload view; a failed next page keeps the rows
// and says why.
class RecommendSchMajorViewController : public BaseViewController,
                                        public TableViewDataSource,
                                        public TableViewDelegate,
                                        public JSDropDownMenuDataSource,
                                        public JSDropDownMenuDelegate,
                                        private QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    explicit RecommendSchMajorViewController(QObject *parent = nullptr);
    ~RecommendSchMajorViewController() override;

    bool isShouldOpenMajor = false;
    bool isSelectLeftOrRight = true;
    std::optional<QList<std::shared_ptr<SchoolInfo>>> leftDataList;
    std::optional<QList<std::shared_ptr<MajorInfo>>> rightDataList;
    std::shared_ptr<QVariantMap> leftParamDict;
    QVariantMap rightParamDict;
    QVariantList batchArr;
    QStringList sortArr;
    qint64 leftCurrentStart = 0;
    qint64 rightCurrentStart = 0;
    qint64 sortSelectIndex = 0;
    qint64 batchSelectIndex = 0;

    void configureData() override;
    void initUI() override;
    void searchLeftData();
    void searchRightData();
    void searchLeftDataMore();
    void searchRightDataMore();
    void selectLeft();
    void selectRight();
    void switchSelect();
    void gotoTarget();
    void gotoTest();
    void hideDropDownMenu();
    void refreshSchMajorData();
    void reloadCurrentViewData() override;
    void clickMajorCondition(QPushButton *button);

    SegmentedControl *switchControl() const;
    PagingScrollView *mainScrollView() const;
    TableView *leftTableView() const;
    // The major list, its header and footer: made when its page first comes into view, the major tab
    // is chosen, the lists are refreshed or a screen reader starts; asking for one makes them.
    TableView *rightTableView();
    RefreshControl *leftHeader() const;
    RefreshControl *rightHeader();
    RefreshControl *leftFooter() const;
    RefreshControl *rightFooter();
    JSDropDownMenu *dropDownMenu() const;
    QList<QPushButton *> majorButtons() const;
    // The school list has its answer but shows no rows yet: it came while the major tab showed.
    bool schoolRowsHeld() const;

    // Table answers.
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *table, int section) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

    // Menu answers.
    std::optional<qint64> numberOfColumnsInMenu(JSDropDownMenu *menu) override;
    bool haveRightTableViewInColumn(qint64 column) override;
    double widthRatioOfLeftColumn(qint64 column) override;
    std::optional<qint64> currentLeftSelectedRow(qint64 column) override;
    qint64 menuNumberOfRowsInColumn(JSDropDownMenu *menu, qint64 column, qint64 leftOrRight, qint64 leftRow) override;
    QString menuTitleForColumn(JSDropDownMenu *menu, qint64 column) override;
    QString menuTitleForRowAtIndexPath(JSDropDownMenu *menu, const JSIndexPath &indexPath) override;
    void menuDidSelectRowAtIndexPath(JSDropDownMenu *menu, const JSIndexPath &indexPath) override;
    bool respondsToDidConfirmFilter() const override { return false; }

    TableViewCell *configureSchoolCell(TableView *table, int row);
    TableViewCell *configureMajorCell(TableView *table, int row);
    TableViewCell *configureTestCell(TableView *table);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendFirstPage(bool left);
    void sendNextPage(bool left);
    PagedList *makePages(bool left);
    PagedList::Page takePage(bool left, const QJsonObject &answer, bool firstPage);
    QVariantMap bodyWithLiveToken(const QVariantMap &body) const;
    bool hasPersonalityType() const;
    void layoutViews();
    TableView *makeList(QWidget *page, const QString &name);
    void makeMajorList();
    void placeList(QWidget *page);
    void accessibilityActiveChanged(bool active) override;
    void makeMajorButtons();
    void placeMajorButtons();
    bool schoolPageComingIntoView() const;
    bool isWideSchoolRow(int row, int listWidth);
    void showHeldSchoolRows();
    // The school rows stay held for an answer that comes now: the major tab shows and the pages do
    // not move towards the schools.
    bool schoolRowsStayHeld() const;
    // Turns the school answer kept while the rows were held into schools.
    void takeHeldSchoolAnswer();

    SegmentedControl *m_switchControl = nullptr;
    QPointer<PagingScrollView> m_mainScrollView;
    TableView *m_leftTableView = nullptr;
    TableView *m_rightTableView = nullptr;
    RefreshControl *m_leftHeader = nullptr;
    RefreshControl *m_rightHeader = nullptr;
    RefreshControl *m_leftFooter = nullptr;
    RefreshControl *m_rightFooter = nullptr;
    QPointer<JSDropDownMenu> m_menu;
    // The line along the band's bottom, over the closed menu (the open one is raised over it).
    RuleView *m_bandLine = nullptr;
    QWidget *m_tabStrip = nullptr;
    QPointer<QWidget> m_majorPage;
    QPointer<QWidget> m_band;
    QList<QPushButton *> m_majorButtons;
    QPixmap m_banner;
    PagedList *m_leftPages = nullptr;
    PagedList *m_rightPages = nullptr;
    bool m_femaleSelected = false;
    bool m_schoolRowsHeld = false;
    // The school list's first page while its rows are held, kept as it came, and how many schools it
    // holds: opened on the major tab, a student may never look at them.
    std::optional<QJsonObject> m_heldSchoolAnswer;
    int m_heldSchools = 0;
    int m_lastPagerOffset = 0;
    bool m_pagesTowardSchools = false;
    QHash<const SchoolInfo *, std::pair<std::weak_ptr<const SchoolInfo>, bool>> m_wideNames;
    int m_wideNamesWidth = -1;
};
