#pragma once

#include "Controller/BaseViewController.h"
#include "ui/TableView.h"
#include "Network/BaseRequestInfo.h"
#include "Network/NetworkCallbacks.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QPointer>

class PagedList;
class RefreshControl;
class SearchBar;
class SearchNoDataView;

// The frame of the keyword search pickers of a form slot: a search field in the navigation bar and
// one result list loaded 20 rows at a time. Each search starts a new generation: an answer of an
// earlier search (first or later page) is dropped, and a next page always asks with the keyword that
// was searched, whatever has been typed since.
class FormSearchBaseViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;

    ~FormSearchBaseViewController() override;

    int currentPage = 0;
    BaseRequestInfo requestInfo;

    void initUI() override;

    SearchBar *searchBar() const { return m_searchBar; }
    TableView *tableView() const { return m_tableView; }
    SearchNoDataView *noDataView() const { return m_noDataView; }
    RefreshControl *footer() const { return m_footer; }
    PagedList *results() const { return m_results; }

    // The keyboard's search key: first page of the typed keyword.
    void searchBarSearchButtonClicked();
    void searchBarCancelButtonClicked();
    void searchBarTextDidChange();

    int numberOfRows(TableView *table, int section) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    FormSearchBaseViewController(const QString &placeholderKey, QObject *parent);

    void searchFirstPage();
    void searchNextPage();
    // The field has the keyboard once the screen is shown (a hidden field cannot take it).
    void viewDidAppear(bool animated) override;

    virtual void sendSearch(const BaseRequestInfo &info, RequestCallback callback) = 0;
    // Takes the rows of an answer (replacing or appending); returns how many the page held.
    virtual int takePage(const QJsonObject &answer, bool replace) = 0;
    virtual int resultCount() const = 0;
    // Hands the row's result to the delegate.
    virtual void chooseRow(int row) = 0;

private:
    void layoutNoDataView();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QString m_placeholderKey;
    PagedList *m_results = nullptr;
    bool m_focusedOnce = false;
    SearchBar *m_searchBar = nullptr;
    QPointer<TableView> m_tableView;
    SearchNoDataView *m_noDataView = nullptr;
    RefreshControl *m_footer = nullptr;
};
