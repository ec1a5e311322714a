#include "FormSearchBaseViewController.h"

#include "Controller/Form/FormPickerNavigation.h"
#include "View/Form/FormSearchCell.h"
#include "View/SearchNoDataView.h"
#include "foundation/Strings.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

FormSearchBaseViewController::FormSearchBaseViewController(const QString &placeholderKey, QObject *parent)
    : BaseViewController(parent)
    , m_placeholderKey(placeholderKey)
{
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
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    column->addWidget(m_tableView);
    m_footer = new RefreshControl(RefreshControl::Kind::Footer, m_tableView, [this] { searchNextPage(); });
    m_footer->setFooterHidden(true);

    m_noDataView = new SearchNoDataView(view());
    m_noDataView->hide();
    view()->installEventFilter(this);
    layoutNoDataView();
    m_tableView->reloadData();
    m_searchBar->becomeFirstResponder();
}

void FormSearchBaseViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (m_searchBar && !m_focusedOnce) {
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
    const int h = 400;
    m_noDataView->setGeometry(0, (view()->height() - h) / 2, view()->width(), h);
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
    if (navigationController())
        navigationController()->popViewController(false);
}

void FormSearchBaseViewController::searchBarTextDidChange()
{
    if (m_noDataView)
        m_noDataView->hide();
}

void FormSearchBaseViewController::searchFirstPage()
{
    ProgressHUD::show();
    currentPage = 0;
    requestInfo.keyword = m_searchBar ? m_searchBar->text() : QString();
    requestInfo.pageCount = kPageSize;
    requestInfo.pageStart = 0;
    const int generation = ++m_generation;
    m_firstPageLoading = true;
    // A next page of the earlier keyword still on its way is dropped when it comes.
    if (m_footer && m_footer->isRefreshing())
        m_footer->endRefreshing();
    QPointer<FormSearchBaseViewController> self(this);
    sendSearch(requestInfo, [self, generation](const std::optional<QJsonObject> &answer) {
        if (!self || generation != self->m_generation)
            return;
        self->m_firstPageLoading = false;
        if (!answer)
            return; // the request layer shows why; what was shown stays
        const int rows = self->takePage(*answer, true);
        self->m_tableView->reloadData();
        self->m_noDataView->setVisible(self->resultCount() == 0);
        self->m_footer->setFooterHidden(self->resultCount() == 0 || rows < kPageSize);
        self->dismissProgressHud();
    });
}

void FormSearchBaseViewController::searchNextPage()
{
    if (m_firstPageLoading) {
        m_footer->endRefreshing();
        return;
    }
    currentPage += kPageSize;
    requestInfo.pageStart = currentPage;
    requestInfo.pageCount = kPageSize;
    const int generation = m_generation;
    QPointer<FormSearchBaseViewController> self(this);
    sendSearch(requestInfo, [self, generation](const std::optional<QJsonObject> &answer) {
        if (!self || generation != self->m_generation)
            return;
        const int rows = answer ? self->takePage(*answer, false) : 0;
        if (rows > 0)
            self->m_tableView->reloadData();
        self->m_footer->endRefreshing();
        if (rows < kPageSize)
            self->m_footer->setFooterHidden(true);
    });
}

int FormSearchBaseViewController::numberOfRows(TableView *, int)
{
    return resultCount();
}

qreal FormSearchBaseViewController::heightForRow(TableView *, const TableViewIndexPath &)
{
    return FormSearchCell::kRowHeight;
}

void FormSearchBaseViewController::didSelectRow(TableView *, const TableViewIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= resultCount())
        return;
    chooseRow(indexPath.row);
    FormPickerNavigation::popPastOpener(this);
}
