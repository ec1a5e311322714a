#pragma once

#include "Controller/BaseViewController.h"
#include "ui/PagedList.h"
#include "View/JSDropDownMenuDataSource.h"
#include "View/JSDropDownMenuDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "View/SchoolCardLook.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class JSDropDownMenu;
class QJsonObject;
class QPushButton;
class RefreshControl;
class SchoolInfo;
class TableView;

// The school finder: a bar of four drop-down columns (area, major category, school type and a
// compound filter) whose choices make up one request for the schools matching the student's province,
// track and score, 20 at a time, shown as cards; a next page asked for under an earlier filter is
// dropped, and the footer is ignored while a first page loads.
// A school opens its page; the search button opens the keyword search.
class SearchSchoolViewController : public BaseViewController,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public JSDropDownMenuDataSource,
                                   public JSDropDownMenuDelegate
{
    Q_OBJECT

public:
    explicit SearchSchoolViewController(QObject *parent = nullptr);
    ~SearchSchoolViewController() override;

    static constexpr int kPageCount = 20;

    QVariantMap paramDict;
    QStringList areaList;
    // Each catalogue's categories as the answer holds them: the menu reads a title or a category's
    // second categories when it shows them, so nothing is converted at the answer.
    QJsonArray bkMajorList;
    QJsonArray zkMajorList;
    // The active catalogue's categories; the major column's any row stands before them, so a row r
    // of that column is the category r - 1.
    QJsonArray majorList;
    QStringList typeList;
    QVariantList filterList;
    bool isSelectBK = true;
    qint64 areaIndex = 0;
    qint64 majorIndex = 0;
    qint64 typeIndex = 0;
    qint64 filterIndex = 0;
    QList<std::shared_ptr<SchoolInfo>> schoolList;
    qint64 currentStart = 0;

    void configureData() override;
    void initUI() override;
    void getSchoolData();
    void getSchoolDataMore();
    void getMajorData();
    void gotoSearch();
    void reloadCurrentViewData() override;

    JSDropDownMenu *dropDownMenu() const;
    TableView *tableView() const;
    RefreshControl *header() const;
    RefreshControl *footer() const;
    QPushButton *searchButton() const;
    bool isLoadingFirstPage() const;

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
    void menuDidConfirmFilter(JSDropDownMenu *menu, const QList<qint64> &selectedIndexes) override;

    // The card's filing line, in markup.
    static QString scoreLineMarkup(const SchoolInfo &school);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PagedList::Page takeSchools(const QJsonObject &answer, bool firstPage);
    void applyCatalogue(bool bk, const QJsonObject &answer);
    void useCatalogue(bool bk);
    void createMenu();
    // The major column's row count (the any row and the categories) and a category's second categories.
    qint64 majorRowCount() const;
    QJsonArray secondCategories(qint64 leftRow) const;
    void layoutViews();

    // The cards' look, made once for the screen: every row's height and card asks for it.
    const SchoolCardLook m_cardLook = SchoolCardLook::findSchool();
    QPointer<JSDropDownMenu> m_menu;
    QPointer<TableView> m_tableView;
    RefreshControl *m_header = nullptr;
    RefreshControl *m_footer = nullptr;
    QPointer<QPushButton> m_searchButton;
    PagedList *m_schools = nullptr;
    int m_catalogueGeneration = 0;
};
