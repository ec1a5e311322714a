/*
 * Runs a keyword search page by page and shows its results in one table. The search key stores the
 * typed keyword in requestInfo and reloads m_results, which calls back into this class: the
 * request goes out through sendSearch, and the answer comes in through takePage unless it carries
 * an error code. The rows themselves live in the subclass, and m_results and the table both read
 * their number from resultCount. A tapped row goes to chooseRow, and then both pickers leave the
 * stack.
 */
#include "FormSearchBaseViewController.h"

#include "Controller/Form/FormPickerNavigation.h"
#include "View/Form/FormSearchCell.h"
#include "Network/BaseNetworkUtil.h"
#include "ui/ExactPlacement.h"
#include "View/SearchNoDataView.h"
#include "foundation/Strings.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

FormSearchBaseViewController::FormSearchBaseViewController(const QString &placeholderKey, QObject *parent)
    : BaseViewController(parent)
    , m_placeholderKey(placeholderKey)
    , m_results(new PagedList(kPageSize, this))
{
    // Any page under 20 rows is the last: the footer stays only while the last page was full.
    m_results->setEndRule(PagedList::EndRule::ShortPage);
    // A next page always asks with the keyword that was searched (requestInfo keeps it).
    m_results->setRequest([this](qint64 start, int count, const PagedList::Done &done) {
        // currentPage and requestInfo are brought up to date before sending, so both describe the
        // latest request.
        currentPage = int(start);
        requestInfo.pageStart = int(start);
        requestInfo.pageCount = count;
        sendSearch(requestInfo, done);
    });
    m_results->setMap([this](const QJsonObject &answer, bool replace) {
        // The error code is checked before takePage runs, so a refused answer never touches the
        // subclass's rows.
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        if (error.code != 0)
            return PagedList::Page::refused(error.message);
        return PagedList::Page::taken(takePage(answer, replace));
    });
    m_results->setRowCount([this] { return resultCount(); });
    // The progress display belongs to the first page; later pages load without it.
    m_results->willLoad = [](bool firstPage) {
        if (firstPage)
            ProgressHUD::show();
    };
    m_results->didLoad = [this](bool firstPage, const PagedList::Page &page) {
        // A first page reloads the table even when it is empty, since the rows of the previous
        // search must go. A later page without rows changes nothing, so the reload is skipped.
        if (m_tableView && (firstPage || page.rows > 0))
            m_tableView->reloadData();
        if (firstPage)
            dismissProgressHud();
    };
    // A lost answer is told by the request layer; a refused one says why here. What was shown stays.
    m_results->didFail = [this](const PagedList::Failure &failure) {
        if (!failure.transport)
            showHudInfo(failure.why);
    };
}

FormSearchBaseViewController::~FormSearchBaseViewController()
{
    // The table asks this screen for its rows while it goes: it goes first.
    delete m_tableView.data();
}

void FormSearchBaseViewController::initUI()
{
    navigationItem()->setHidesBackButton(true);
    m_searchBar = new SearchBar;
    m_searchBar->setPlaceholder(Strings::localized(m_placeholderKey));
    m_searchBar->setTintColor(QColor(0, 175, 240));
    m_searchBar->setCancelButtonTitle(Strings::localized(QStringLiteral("action_cancel")));
    m_searchBar->setShowsCancelButton(true);
    navigationItem()->setTitleView(m_searchBar);
    connect(m_searchBar, &SearchBar::searchButtonClicked, this, [this] { searchBarSearchButtonClicked(); });
    connect(m_searchBar, &SearchBar::cancelButtonClicked, this, [this] { searchBarCancelButtonClicked(); });
    connect(m_searchBar, &SearchBar::textDidChange, this, [this] { searchBarTextDidChange(); });

    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    m_tableView->setRowHeight(FormSearchCell::kRowHeight);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    column->addWidget(m_tableView);
    // The footer is attached to the table, so the table has to exist by now.
    m_footer = m_results->addFooter(m_tableView);

    m_noDataView = new SearchNoDataView(view());
    m_noDataView->hide();
    m_results->setEmptyView(m_noDataView);
    // The no-data view is placed by hand rather than by the column layout, so each resize of the
    // view must place it again through eventFilter.
    view()->installEventFilter(this);
    layoutNoDataView();
    m_tableView->reloadData();
    m_searchBar->becomeFirstResponder();
}

void FormSearchBaseViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (m_searchBar && !m_focusedOnce) {
        // The flag limits this to the first appearance; coming back to the screen later does not
        // raise the keyboard again.
        m_focusedOnce = true;
        m_searchBar->becomeFirstResponder();
    }
}

bool FormSearchBaseViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layoutNoDataView();
    return BaseViewController::eventFilter(watched, event);
}

void FormSearchBaseViewController::layoutNoDataView()
{
    if (!m_noDataView)
        return;
    // Centred on the whole screen, the bars above the view included (the view reaches the screen's
    // bottom): its top may fall on a half point.
    const qreal h = 400;
    // The height above the view turns a screen position into one inside the view. With a screen of
    // 812 and a view of 724, above is 88 and the top is (812 - 400) / 2 - 88 = 118.
    const qreal above = Screen::height() - view()->height();
    ExactPlacement::place(m_noDataView, QRectF(0, (Screen::height() - h) / 2 - above, view()->width(), h));
    m_noDataView->raise();
}

void FormSearchBaseViewController::searchBarSearchButtonClicked()
{
    m_searchBar->resignFirstResponder();
    searchFirstPage();
    addAnalyticsEvent(QStringLiteral("search_go"));
}

void FormSearchBaseViewController::searchBarCancelButtonClicked()
{
    m_searchBar->resignFirstResponder();
    addAnalyticsEvent(QStringLiteral("search_back"));
    // Cancel pops just this screen, without animation, and hands no choice on.
    if (navigationController())
        navigationController()->popViewController(false);
}

void FormSearchBaseViewController::searchBarTextDidChange()
{
    // The no-data view speaks of the last search, so it is hidden as soon as the text changes; the
    // rows stay until a new search is answered.
    if (m_noDataView)
        m_noDataView->hide();
}

void FormSearchBaseViewController::searchFirstPage()
{
    // The keyword is read from the field here and not when a next page is loaded, which keeps all
    // pages of one search on the same text.
    requestInfo.keyword = m_searchBar ? m_searchBar->text() : QString();
    m_results->reload();
}

void FormSearchBaseViewController::searchNextPage()
{
    m_results->loadMore();
}

int FormSearchBaseViewController::numberOfRows(TableView *, int)
{
    return resultCount();
}

void FormSearchBaseViewController::didSelectRow(TableView *, const TableViewIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= resultCount())
        return;
    // The choice is handed over before the pop, while this screen is still on the stack.
    chooseRow(indexPath.row);
    FormPickerNavigation::popPastOpener(this);
}
