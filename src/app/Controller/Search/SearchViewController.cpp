#include "SearchViewController.h"

#include "Controller/Search/SearchPageLinks.h"
#include "Controller/Search/SearchTabPager.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/SearchNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/SearchNoDataView.h"
#include "foundation/Dispatch.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/PlainLabel.h"
#include "ui/RefreshControl.h"
#include "ui/RichTextLabel.h"
#include "ui/Screen.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

constexpr int kResultRowHeight = 80;
constexpr int kAdviseRowHeight = 44;
const QColor kBlue(0, 175, 240);
const QColor kDark(51, 51, 51);
const QColor kGrey(130, 130, 130);

// A grey line of rich text under a result's name.
RichTextLabel *greyLine(TableViewCell *cell, const char *objectName, const QString &markup)
{
    auto *line = new RichTextLabel(cell);
    line->setObjectName(QLatin1String(objectName));
    line->setBaseFont(Fonts::systemFont(13));
    line->setBaseTextColor(kGrey);
    line->setMarkup(markup);
    return line;
}

// A page's rows into a tab's list, in place of what it held for a first page; how many came.
template <class Row>
int takeRows(QList<Row> &list, const QList<Row> &page, bool replace)
{
    if (replace)
        list.clear();
    list.append(page);
    return int(page.size());
}

} // namespace

SearchViewController::SearchViewController(QObject *parent)
    : BaseViewController(parent)
    , m_schoolPages(makePages(true))
    , m_majorPages(makePages(false))
{
}

PagedList *SearchViewController::makePages(bool left)
{
    auto *pages = new PagedList(kPageCount, this);
    // The footer stays under any rows: each pull asks for the 20 after the last page asked for.
    pages->setEndRule(PagedList::EndRule::Never);
    pages->setRequest([this, left](qint64 start, int count, const PagedList::Done &done) {
        (left ? leftCurrentPage : rightCurrentPage) = start;
        // A page belongs to the keyword this tab last searched, whatever the field holds now.
        requestInfo.keyword = left ? m_leftKeyword : m_rightKeyword;
        requestInfo.pageStart = start;
        requestInfo.pageCount = count;
        if (left)
            m_networkUtil->searchSchool(requestInfo, done);
        else
            m_networkUtil->searchMajor(requestInfo, done);
        (left ? isNeedRefreshLeftData : isNeedRefreshRightData) = false;
    });
    pages->setMap([this, left](const QJsonObject &answer, bool replace) { return takePage(left, answer, replace); });
    pages->setRowCount([this, left] { return int(left ? schoolList.size() : majorList.size()); });
    pages->didLoad = [this, left](bool firstPage, const PagedList::Page &page) {
        makeList(left);
        makeFooter(left);
        TableView *table = left ? m_schoolTableView : m_majorTableView;
        if (firstPage || page.rows > 0) {
            const int offset = firstPage ? 0 : table->contentOffset();
            table->reloadData();
            table->setContentOffset(offset);
        }
    };
    // A first page that did not come keeps what the tab showed: the request layer's overlay says why,
    // and an empty box would read as a search that found nothing.
    pages->didFail = [this](const PagedList::Failure &failure) {
        if (failure.firstPage && !failure.transport && !failure.why.isEmpty())
            showHudInfo(failure.why);
    };
    return pages;
}

PagedList::Page SearchViewController::takePage(bool left, const QJsonObject &answer, bool replace)
{
    int rows = 0;
    if (left) {
        const auto page = ModelMapper::map<SchoolBaseInfo>(std::optional<QJsonObject>(answer));
        rows = takeRows(schoolList, page ? page->listSchools() : QList<std::shared_ptr<SchoolInfo>>(), replace);
    } else {
        const auto page = ModelMapper::map<MajorBaseInfo>(std::optional<QJsonObject>(answer));
        rows = takeRows(majorList, page ? page->listMajors() : QList<std::shared_ptr<MajorInfo>>(), replace);
    }
    return PagedList::Page::taken(rows);
}

SearchViewController::~SearchViewController()
{
    qApp->removeEventFilter(this);
    // The lists ask this screen for their rows: they go before it does.
    delete m_pager.data();
    delete m_inputAdviseTableView.data();
    delete m_titleView.data();
}

void SearchViewController::configureData()
{
    isSelectLeftOrRight = true;
    isNeedRefreshLeftData = true;
    isNeedRefreshRightData = true;
    leftCurrentPage = 0;
    rightCurrentPage = 0;
    schoolList.clear();
    majorList.clear();
    inputAdviseList.clear();
    m_networkUtil = std::make_unique<SearchNetworkUtil>();
}

void SearchViewController::initUI()
{
    QWidget *root = view();

    // The search field and its cancel button are the bar's title; there is no back button.
    navigationItem()->setHidesBackButton(true);
    m_searchBar = new SearchBar(kBlue);
    m_searchBar->setObjectName(QStringLiteral("searchBar"));
    m_searchBar->setPlaceholder(Strings::localized("search_placeholder"));
    m_searchBar->setCancelButtonTitle(Strings::localized("action_cancel"));
    m_searchBar->setShowsCancelButton(true);
    // As wide as the bar: it is the bar's title.
    m_searchBar->textField()->setMinimumWidth(std::max(0, Screen::width() - 90));
    connect(m_searchBar, &SearchBar::textDidChange, this, [this](const QString &text) { searchBarTextDidChange(text); });
    connect(m_searchBar, &SearchBar::searchButtonClicked, this, [this] { searchBarSearchButtonClicked(); });
    connect(m_searchBar, &SearchBar::cancelButtonClicked, this, [this] { searchBarCancelButtonClicked(); });
    m_titleView = m_searchBar;
    navigationItem()->setTitleView(m_titleView);

    SearchTabPager::Style style;
    style.rowHeight = 44;
    style.markerHeight = 2;
    style.gapBelowRow = 1;
    style.titleFont = Fonts::boldSystemFont(14);
    style.colourCurrentTitle = false;
    style.titleColor = kDark;
    m_pager = new SearchTabPager(Strings::localized("search_button_title_school"),
                                 Strings::localized("search_button_title_major"), style, root);
    connect(m_pager, &SearchTabPager::leftTapped, this, [this] { clickSearchSchool(); });
    connect(m_pager, &SearchTabPager::rightTapped, this, [this] { clickSearchMajor(); });
    connect(m_pager, &SearchTabPager::restedOnPage, this, [this](int page) {
        if (page == 0)
            clickSearchSchool();
        else
            clickSearchMajor();
    });
    // Each tab's list is made by its first search, and the majors' also when its tab first comes into
    // view (a tap or a drag): before a search a list holds nothing to show, and most searches never
    // look at the majors. (The pages themselves are made by the pager when first wanted.)
    connect(m_pager, &SearchTabPager::pagesScrolled, this, [this](int x) {
        if (x > 0)
            makeList(false);
    });

    // The suggestions' list is made when the first suggestions come (or it is asked for): most
    // searches are typed and sent without a look at it.
    root->installEventFilter(this);
    layoutViews();
    m_searchBar->becomeFirstResponder();
}

void SearchViewController::makeList(bool left)
{
    TableView *&table = left ? m_schoolTableView : m_majorTableView;
    if (table || !m_pager)
        return;
    QWidget *page = left ? m_pager->leftPage() : m_pager->rightPage();
    SearchNoDataView *&noData = left ? m_leftNoDataView : m_rightNoDataView;
    PagedList *pages = left ? m_schoolPages : m_majorPages;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    table = new TableView(TableView::Style::Plain, page);
    table->setObjectName(left ? QStringLiteral("schoolResults") : QStringLiteral("majorResults"));
    table->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    table->setDelegate(this);
    table->setDataSource(this);
    grid->addWidget(table, 0, 0);
    noData = new SearchNoDataView(page);
    noData->hide();
    grid->addWidget(noData, 0, 0);
    pages->setEmptyView(noData);
    // Made after the pages were shown: shown now, not at the layout's next turn.
    table->show();
}

void SearchViewController::makeFooter(bool left)
{
    RefreshControl *&footer = left ? m_schoolFooter : m_majorFooter;
    TableView *table = left ? m_schoolTableView : m_majorTableView;
    if (footer || !table)
        return;
    // Made with the first results: before them there is nothing to pull up from, and it stays hidden.
    footer = (left ? m_schoolPages : m_majorPages)->addFooter(table);
    // More results come when a pull at the end is let go, not on merely reaching the end.
    footer->setLoadsOnRelease(true);
}

void SearchViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // The field takes the keyboard once the page is on screen.
    if (!m_appeared) {
        m_appeared = true;
        m_searchBar->becomeFirstResponder();
    }
}

void SearchViewController::layoutViews()
{
    QWidget *root = view();
    const int w = root->width();
    const int h = root->height();
    m_pager->setGeometry(0, 0, w, h);
    if (m_inputAdviseTableView)
        m_inputAdviseTableView->setGeometry(adviseFrame());
}

QRect SearchViewController::adviseFrame()
{
    const int w = view()->width();
    const int h = view()->height();
    // From 10 points under the bar down to the middle of the view, 20 from the left, 100 from the right.
    return QRect(20, 10, std::max(0, w - 120), std::max(0, h / 2 - 10));
}

TableView *SearchViewController::inputAdviseTableView()
{
    if (m_inputAdviseTableView || !isViewLoaded())
        return m_inputAdviseTableView;
    m_inputAdviseTableView = new TableView(TableView::Style::Plain, view());
    m_inputAdviseTableView->setObjectName(QStringLiteral("inputAdviseList"));
    m_inputAdviseTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_inputAdviseTableView->setDelegate(this);
    m_inputAdviseTableView->setDataSource(this);
    auto *shadow = new QGraphicsDropShadowEffect(m_inputAdviseTableView);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(4);
    shadow->setColor(Qt::gray);
    m_inputAdviseTableView->setGraphicsEffect(shadow);
    m_inputAdviseTableView->setGeometry(adviseFrame());
    m_inputAdviseTableView->hide();
    return m_inputAdviseTableView;
}

bool SearchViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    if (event->type() == QEvent::MouseButtonPress && m_pager && m_inputAdviseTableView && m_inputAdviseTableView->isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (m_pager->isOnPages(widget, static_cast<QMouseEvent *>(event)->position()))
            hideInputAdviseView();
    }
    return BaseViewController::eventFilter(watched, event);
}

void SearchViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (isOpenMajor) {
        QPointer<SearchViewController> self(this);
        Dispatch::mainAsync([self] {
            if (self)
                self->clickSearchMajor();
        });
    }
}

// ---------------------------------------------------------------- requests

void SearchViewController::searchSchoolData()
{
    sendFirstPage(true);
}

void SearchViewController::searchMajorData()
{
    sendFirstPage(false);
}

void SearchViewController::searchSchoolDataMore()
{
    sendNextPage(true);
}

void SearchViewController::searchMajorDataMore()
{
    sendNextPage(false);
}

void SearchViewController::sendFirstPage(bool left)
{
    // Made before its answer, which shows the list's rows or its no-data view.
    makeList(left);
    (left ? m_leftKeyword : m_rightKeyword) = m_searchBar->text();
    // A new first page makes every answer still on its way for this tab stale, next pages included.
    (left ? m_schoolPages : m_majorPages)->reload();
}

void SearchViewController::sendNextPage(bool left)
{
    (left ? m_schoolPages : m_majorPages)->loadMore();
}

// ---------------------------------------------------------------- the search field

void SearchViewController::searchBarTextDidChange(const QString &text)
{
    requestInfo.keyword = text;
    const int generation = ++m_adviseGeneration;
    QPointer<SearchViewController> self(this);
    m_networkUtil->searchAdvise(requestInfo, [self, generation](const std::optional<QJsonObject> &answer) {
        if (self)
            self->applyAdvise(generation, answer);
    });
}

void SearchViewController::applyAdvise(int generation, const std::optional<QJsonObject> &answer)
{
    // Suggestions for text the student has typed past are dropped.
    if (generation != m_adviseGeneration)
        return;
    inputAdviseList.clear();
    if (answer)
        for (const QJsonValue &v : answer->value(QStringLiteral("list")).toArray())
            if (v.isString())
                inputAdviseList.append(v.toString());
    if (inputAdviseList.isEmpty()) {
        hideInputAdviseView();
        if (m_inputAdviseTableView)
            m_inputAdviseTableView->reloadData();
        return;
    }
    TableView *list = inputAdviseTableView();
    list->reloadData();
    list->show();
    list->raise();
    // While the suggestions show, a press anywhere on the paged area hides them and still reaches the
    // row under it; the rest of the time no event of the program passes through this screen.
    qApp->installEventFilter(this);
}

void SearchViewController::hideInputAdviseView()
{
    qApp->removeEventFilter(this);
    if (m_inputAdviseTableView)
        m_inputAdviseTableView->hide();
}

void SearchViewController::searchBarSearchButtonClicked()
{
    m_searchBar->resignFirstResponder();
    hideInputAdviseView();
    // Typing on after this leaves no suggestion of the earlier text to pop up.
    ++m_adviseGeneration;
    searchShownTab();
    addAnalyticsEvent(QStringLiteral("search_go"));
}

void SearchViewController::searchShownTab()
{
    if (isSelectLeftOrRight) {
        searchSchoolData();
        isNeedRefreshRightData = true;
    } else {
        searchMajorData();
        isNeedRefreshLeftData = true;
    }
}

void SearchViewController::selectAdvise(int row)
{
    if (row < 0 || row >= inputAdviseList.size())
        return;
    m_searchBar->resignFirstResponder();
    m_searchBar->setText(inputAdviseList.at(row));
    ++m_adviseGeneration;
    hideInputAdviseView();
    searchShownTab();
}

void SearchViewController::searchBarCancelButtonClicked()
{
    m_searchBar->resignFirstResponder();
    gotoBack();
}

void SearchViewController::gotoBack()
{
    addAnalyticsEvent(QStringLiteral("search_back"));
    BaseViewController::gotoBack();
}

// ---------------------------------------------------------------- tabs

void SearchViewController::clickSearchSchool()
{
    hideInputAdviseView();
    if (isSelectLeftOrRight)
        return;
    isSelectLeftOrRight = true;
    addAnalyticsEvent(QStringLiteral("search_tab_sch"));
    if ((isNeedRefreshLeftData || schoolList.isEmpty()) && !ToolsUtil::checkIsNull(m_searchBar->text()))
        searchSchoolData();
    m_pager->showTab(true, true);
}

void SearchViewController::clickSearchMajor()
{
    hideInputAdviseView();
    if (!isSelectLeftOrRight)
        return;
    isSelectLeftOrRight = false;
    makeList(false);
    addAnalyticsEvent(QStringLiteral("search_tab_major"));
    if ((isNeedRefreshRightData || majorList.isEmpty()) && !ToolsUtil::checkIsNull(m_searchBar->text()))
        searchMajorData();
    m_pager->showTab(false, true);
}

// ---------------------------------------------------------------- lists

int SearchViewController::numberOfRows(TableView *table, int)
{
    if (table == m_schoolTableView)
        return int(schoolList.size());
    if (table == m_majorTableView)
        return int(majorList.size());
    return int(inputAdviseList.size());
}

qreal SearchViewController::heightForRow(TableView *table, const TableViewIndexPath &)
{
    return table == m_inputAdviseTableView ? kAdviseRowHeight : kResultRowHeight;
}

TableViewCell *SearchViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    if (table == m_schoolTableView || table == m_majorTableView) {
        // A result opens its page at once: no highlight on a tap.
        auto *cell = new TableViewCell(QStringLiteral("Cell"));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        const int row = indexPath.row;
        const int width = table->viewport()->width();
        if (table == m_schoolTableView && row >= 0 && row < schoolList.size())
            fillSchoolCell(cell, width, *schoolList.at(row));
        else if (table == m_majorTableView && row >= 0 && row < majorList.size())
            fillMajorCell(cell, width, *majorList.at(row));
        return cell;
    }
    auto *cell = new TableViewCell(QStringLiteral("AdviseCell"));
    const QString text = inputAdviseList.value(indexPath.row);
    cell->textLabel()->setText(text);
    cell->setAccessibleName(text);
    return cell;
}

QString SearchViewController::schoolScoreMarkup(const SchoolInfo &school)
{
    // Numbers only go into this markup.
    return QStringLiteral("<font color=#4981f2>理%1</font> - <font color=red>文%2</font>（%3年平均分）")
        .arg(school.avgScoreLi)
        .arg(school.avgScoreWen)
        .arg(school.scoreYearLi);
}

QString SearchViewController::majorDetailMarkup(const MajorInfo &major)
{
    const auto e = [](const QString &text) { return RichTextLabel::escape(text); };
    return e(Strings::localized("major_salary")) +
           QStringLiteral("　<font style='background-color:#ffffff' color=#ffffff>") + QString::number(major.salary) +
           QStringLiteral("</font>　元　") + e(Strings::localized("major_wide")) +
           QStringLiteral("<font size=15 color=#00AFF0>") + e(major.jobWide.value_or(QString())) +
           QStringLiteral("</font>");
}

QString SearchViewController::salaryBadgeText(qint64 salary)
{
    return salary >= 1 ? QString::number(salary) : QStringLiteral("-");
}

void SearchViewController::fillSchoolCell(TableViewCell *cell, int W, const SchoolInfo &school)
{
    const int top = (kResultRowHeight - 60) / 2;
    auto *logo = new QLabel(cell);
    logo->setObjectName(QStringLiteral("schoolLogo"));
    logo->setGeometry(10, top, 60, 60);
    logo->setScaledContents(true);
    ImageLoader::setImageWithURL(logo, school.schLogo.value_or(QString()), QPixmap());

    const int x = 80;
    QLabel *name = PlainLabel::create(cell, school.schName.value_or(QString()), Fonts::boldSystemFont(16), kDark);
    name->setObjectName(QStringLiteral("schoolName"));
    name->setGeometry(x, top - 5, std::max(0, W - x), 30);

    RichTextLabel *score = greyLine(cell, "scoreLine", schoolScoreMarkup(school));
    score->setGeometry(x, name->geometry().bottom() + 1, std::max(0, W - x), 20);

    QLabel *rank = PlainLabel::create(
        cell, QStringLiteral("%1  %2").arg(school.schRankName.value_or(QString()), school.schType.value_or(QString())),
        Fonts::systemFont(13), kGrey);
    rank->setObjectName(QStringLiteral("rankLine"));
    rank->setGeometry(x, score->geometry().bottom() + 1, std::max(0, W - x), 20);
    cell->setAccessibleName(school.schName.value_or(QString()));
}

void SearchViewController::fillMajorCell(TableViewCell *cell, int W, const MajorInfo &major)
{
    QLabel *name = PlainLabel::create(cell, major.majorName.value_or(QString()), Fonts::boldSystemFont(16), kDark);
    name->setObjectName(QStringLiteral("majorName"));
    name->setGeometry(10, 10, std::max(0, W - 10), 30);

    RichTextLabel *detail = greyLine(cell, "detailLine", majorDetailMarkup(major));
    detail->setGeometry(10, name->geometry().bottom() + 1 + 5, std::max(0, W - 10), 25);

    // The blue pill over the white salary digits, which keep its room in the line.
    const QString badgeText = salaryBadgeText(major.salary);
    QLabel *badge = PlainLabel::create(cell, badgeText, Fonts::systemFont(12), Qt::white);
    badge->setObjectName(QStringLiteral("salaryBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 10px;").arg(kBlue.name()));
    const qreal badgeWidth = ToolsUtil::getTextRect(badgeText, QSizeF(200, 20), Fonts::systemFont(12)).width() + 10;
    badge->setGeometry(detail->x() + 75, detail->y(), int(std::ceil(badgeWidth)), detail->height());
    cell->setAccessibleName(major.majorName.value_or(QString()));
}

void SearchViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    if (table == m_inputAdviseTableView) {
        selectAdvise(indexPath.row);
        return;
    }
    m_searchBar->resignFirstResponder();
    if (table == m_schoolTableView) {
        if (indexPath.row < 0 || indexPath.row >= schoolList.size())
            return;
        SearchPageLinks::openSchool(navigationController(), schoolList.at(indexPath.row)->schId.value_or(QString()));
        return;
    }
    if (indexPath.row < 0 || indexPath.row >= majorList.size())
        return;
    const MajorInfo &major = *majorList.at(indexPath.row);
    SearchPageLinks::openMajor(navigationController(), major.majorId.value_or(QString()), major.diplomaType.value_or(QString()));
}

// ---------------------------------------------------------------- views

std::optional<QString> SearchViewController::leftKeyword() const { return m_leftKeyword; }
std::optional<QString> SearchViewController::rightKeyword() const { return m_rightKeyword; }
SearchBar *SearchViewController::searchBar() const { return m_searchBar; }
QLineEdit *SearchViewController::searchField() const { return m_searchBar ? m_searchBar->textField() : nullptr; }
SearchTabPager *SearchViewController::tabPager() const { return m_pager; }
TableView *SearchViewController::schoolTableView() const { return m_schoolTableView; }
TableView *SearchViewController::majorTableView() const { return m_majorTableView; }
SearchNoDataView *SearchViewController::leftNoDataView() const { return m_leftNoDataView; }
SearchNoDataView *SearchViewController::rightNoDataView() const { return m_rightNoDataView; }
RefreshControl *SearchViewController::schoolFooter() const { return m_schoolFooter; }
RefreshControl *SearchViewController::majorFooter() const { return m_majorFooter; }
