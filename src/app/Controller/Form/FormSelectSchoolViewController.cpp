/*
 * Shows recommended schools page by page and passes the chosen one to the delegate. The PagedList
 * set up in the constructor drives it: each answer is mapped by pageOf, added to schoolList and
 * filtered against schoolIds, and then the table is redrawn. Because the filter can shrink a page,
 * the server's count decides whether more pages follow, while the count of rows really added
 * decides whether to fetch the next one at once. configureData must run before any load, as it
 * creates the network helper that the request callback uses.
 */
#include "FormSelectSchoolViewController.h"

#include "Controller/Form/FormSearchSchoolViewController.h"
#include "Controller/Form/FormSelectCollectedSchViewController.h"
#include "Controller/Form/SelectSchoolDelegate.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/FormNetworkUtil.h"
#include "View/Form/FormPickerCell.h"
#include "View/Form/FormSearchStrip.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/NavigationController.h"
#include "ui/PagedList.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

FormSelectSchoolViewController::FormSelectSchoolViewController(QObject *parent)
    : FormPickerViewController(parent)
    , m_schools(new PagedList(kPageSize, this))
{
    setTitle(Strings::localized(QStringLiteral("form_select_school")));
    setUpSchools();
}

FormSelectSchoolViewController::~FormSelectSchoolViewController()
{
    addAnalyticsEvent(QStringLiteral("form_detail_add_sch_back"));
    // The table asks this screen for its rows while it goes: it goes first.
    delete m_tableView.data();
}

void FormSelectSchoolViewController::configureData()
{
    // Both members must be in place before the load below: the request callback uses m_networkUtil
    // without a null check and writes its page fields into m_requestInfo.
    m_networkUtil = std::make_unique<FormNetworkUtil>();
    m_requestInfo = BaseRequestInfo();
    getRecommendSchoolData();
}

void FormSelectSchoolViewController::initUI()
{
    FormPickerCell::setGreyBackground(view());
    // The strip keeps its fixed height of 45 and the table, with stretch 1, takes all the
    // remaining space.
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *strip = new FormSearchStrip(Strings::localized(QStringLiteral("form_search_school")), view());
    strip->setObjectName(QStringLiteral("searchStrip"));
    strip->setFixedHeight(45);
    initSearchViewInView(strip);
    column->addWidget(strip);

    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    FormPickerCell::setGreyBackground(m_tableView->viewport());
    m_tableView->setDelegate(this);
    column->addWidget(m_tableView, 1);
    m_footer = m_schools->addFooter(m_tableView);
    // Answered last, with its footer in place: setting the data source loads the rows once.
    m_tableView->setDataSource(this);
}

void FormSelectSchoolViewController::initSearchViewInView(FormSearchStrip *strip)
{
    m_searchField = strip->field();
    m_searchField->setCursor(Qt::PointingHandCursor);
    // The field is a button, not a text input: a click opens the search screen, where the keyword
    // is typed.
    connect(m_searchField, &QPushButton::clicked, this, [this] { gotoSearch(); });
}

// ------------------------------------------------------------------------------------------ pages

QList<std::shared_ptr<SchoolInfo>> FormSelectSchoolViewController::pageOf(const std::optional<QJsonObject> &answer)
{
    // A missing answer, one that can't be mapped or one without a school list gives an empty page.
    // Null entries are dropped here, so later code can dereference each element of schoolList.
    QList<std::shared_ptr<SchoolInfo>> page;
    if (const auto mapped = ModelMapper::map<SchoolBaseInfo>(answer); mapped && mapped->schoolList)
        for (const auto &school : *mapped->schoolList)
            if (school)
                page.append(school);
    return page;
}

void FormSelectSchoolViewController::getRecommendSchoolData()
{
    ProgressHUD::show();
    // The filters are copied into m_requestInfo only here. Later pages reuse them, so a change to
    // the inputs while scrolling can't mix two queries in one list; it takes effect at the next
    // reload.
    m_requestInfo.locName = present(paramLocName);
    m_requestInfo.wenli = present(paramWenli);
    m_requestInfo.score = present(paramScore);
    m_requestInfo.batch = present(batch);
    m_schools->reload();
}

void FormSelectSchoolViewController::getRecommendSchoolDataMore()
{
    // The first page decides whether there is more; a page of the old list would be appended to the new one.
    m_schools->loadMore();
}

void FormSelectSchoolViewController::setUpSchools()
{
    // Any page under 20 schools is the last: the footer goes for good.
    m_schools->setEndRule(PagedList::EndRule::ShortPage);
    m_schools->setRequest([this](qint64 start, int count, const PagedList::Done &done) {
        // currentPage and pageStart both take the start value of the PagedList; 0 marks the first
        // page.
        currentPage = int(start);
        m_requestInfo.pageStart = int(start);
        m_requestInfo.pageCount = count;
        if (start == 0)
            m_networkUtil->getFormRecommendSchool(m_requestInfo, [done](const QJsonObject &answer) { done(answer); },
                                                  [done] { done(std::nullopt); });
        else
            m_networkUtil->getFormRecommendSchool(m_requestInfo, done);
    });
    // The footer follows the server's page size, not what the group's filter left of it.
    m_schools->setMap([this](const QJsonObject &answer, bool replace) {
        const auto page = pageOf(answer);
        // The size before the append lets the rows that survive the filter be counted. Replacing
        // starts from 0, as the old rows are dropped.
        const qsizetype before = replace ? 0 : schoolList.size();
        if (replace)
            schoolList = page;
        else
            schoolList.append(page);
        composeSchoolList();
        // With 30 rows shown and a page of 20 schools, 3 of them in the group, the list grows to
        // 50, shrinks to 47 and this gives 17. The filter runs over the whole list, so ids added
        // to schoolIds since the last page remove older rows too, and the result can be negative.
        m_addedRows = int(schoolList.size() - before);
        // In that example 20 is reported, not 17; the filtered count would look like a short page
        // and end the list too early.
        return PagedList::Page::taken(int(page.size()));
    });
    m_schools->didLoad = [this](bool firstPage, const PagedList::Page &page) {
        // A first page redraws the table even when it is empty, so that rows of an earlier list
        // disappear. An empty later page changes nothing on screen.
        if (firstPage || page.rows > 0)
            reloadTable();
        if (firstPage)
            dismissProgressHud();
        // This has to come after the redraw, because the check reads the scroll range of the table
        // with its new rows.
        fetchMoreIfNothingToScroll(!m_schools->isAtEnd(), m_addedRows <= 0);
    };
    // A failed next page keeps the footer, which asks for that page again.
    m_schools->didFail = [this](const PagedList::Failure &failure) {
        // Only a failed first page brings up the reload view; after a later failure the schools
        // already listed stay usable.
        if (!failure.firstPage)
            return;
        if (m_footer)
            m_footer->setFooterHidden(true);
        showReloadDataView();
    };
}

// Each page fetched this way ends in didLoad, which calls this again. The chain stops when the
// list can scroll and the last page added rows, or when the PagedList reports its end.
void FormSelectSchoolViewController::fetchMoreIfNothingToScroll(bool more, bool nothingAdded)
{
    if (!more || !m_footer || !m_tableView)
        return;
    // The footer starts when the list is scrolled to its end. A page the group's filter emptied, or
    // rows too few to scroll, would never get there: the next page is asked for at once.
    if (nothingAdded || m_tableView->verticalScrollBar()->maximum() == 0)
        m_footer->beginRefreshing();
}

void FormSelectSchoolViewController::composeSchoolList()
{
    if (schoolIds.isEmpty())
        return;
    const QSet<QString> ids(schoolIds.cbegin(), schoolIds.cend());
    // Schools without an id are kept. Running this again over rows that were already filtered is
    // harmless, so it can be called after each page.
    schoolList.removeIf([&ids](const std::shared_ptr<SchoolInfo> &school) {
        return school->schId && ids.contains(*school->schId);
    });
}

void FormSelectSchoolViewController::reloadCurrentViewData()
{
    removeNoDataView();
    // Starts again from the first page with the inputs read anew; the network helper made in
    // configureData is reused.
    getRecommendSchoolData();
}

void FormSelectSchoolViewController::reloadTable()
{
    if (m_tableView)
        m_tableView->reloadData();
}

// ------------------------------------------------------------------------------------------ navigation

void FormSelectSchoolViewController::gotoSearch()
{
    addAnalyticsEvent(QStringLiteral("form_detail_add_sch_search"));
    auto *search = new FormSearchSchoolViewController;
    search->delegate = this;
    // Without a navigation controller the parentless search screen would have no owner, so it is
    // deleted at once.
    if (navigationController())
        navigationController()->pushViewController(search, false);
    else
        delete search;
}

void FormSelectSchoolViewController::openCollected()
{
    addAnalyticsEvent(QStringLiteral("form_detail_add_sch_collect"));
    auto *collected = new FormSelectCollectedSchViewController;
    // The ids are copied so that the collected list leaves out the same schools as this one. The
    // batch is not handed on: the collected request has no such parameter.
    collected->schoolIds = schoolIds;
    collected->paramLocName = paramLocName;
    collected->paramScore = paramScore;
    collected->paramWenli = paramWenli;
    collected->delegate = this;
    if (navigationController())
        navigationController()->pushViewController(collected, true);
    else
        delete collected;
}

// Passes the school on and leaves the stack alone, since the collected screen returns past this
// picker by itself.
void FormSelectSchoolViewController::didFinishSelectCollectedSchool(const SchoolInfo &school)
{
    if (delegate)
        delegate->didFinishSelectSchool(school);
}

void FormSelectSchoolViewController::didFinishSelectSearchSchool(const SchoolInfo &school)
{
    if (delegate)
        delegate->didFinishSelectSchool(school);
}

// ------------------------------------------------------------------------------------------ table

TableViewCell *FormSelectSchoolViewController::cellAt(TableView *table, int row)
{
    return FormPickerCell::schoolCell(table, *schoolList.at(row), {});
}

qreal FormSelectSchoolViewController::rowHeight() const
{
    return FormPickerCell::schoolRowHeight();
}

void FormSelectSchoolViewController::chooseRow(int row)
{
    // Holding the shared pointer keeps the school valid until the delegate returns, whatever
    // happens to schoolList meanwhile.
    const std::shared_ptr<SchoolInfo> school = schoolList.at(row);
    if (delegate)
        delegate->didFinishSelectSchool(*school);
}
