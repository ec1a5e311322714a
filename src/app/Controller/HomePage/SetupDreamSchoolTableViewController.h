#pragma once

#include "Controller/BaseViewController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class SchoolInfo;
class SearchBar;
#include "Controller/HomePage/SetupDreamSchoolResultsController.h"
class TableView;

// The dream-school picker, pushed by the score home: schools the server suggests for the stored
// score, and a search bar whose results cover the list while the search is active. A row's button
// makes that school the dream school: stored, sent when signed in, announced once with
// "Notification_Set_Dream_School", and the picker leaves the stack on that notification. It pops
// itself (animated, deleted later by its stack), never deleting itself while the announcement is
// being delivered.
class SetupDreamSchoolTableViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static const QString kSetDreamSchool; // "Notification_Set_Dream_School"

    explicit SetupDreamSchoolTableViewController(QObject *parent = nullptr);
    ~SetupDreamSchoolTableViewController() override;

    QList<std::shared_ptr<SchoolInfo>> schoolList;

    void configureData() override;
    void initUI() override;
    void handleSetDreamSchool();
    // The suggested school of a button tag (row + 10) became the dream school.
    void clickSetDreamSchool(int buttonTag);
    void updateSearchResultsForSearchController();
    void searchBarCancelButtonClicked();
    bool isSearchActive() const { return m_searchActive; }

    TableView *tableView() const { return m_tableView; }
    SearchBar *searchBar() const { return m_searchBar; }
    SetupDreamSchoolResultsController *resultsController() const { return m_results; }

    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;

signals:
    void suggestionsLoaded();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handleSuggestions(const std::optional<QJsonObject> &answer);
    void setSearchActive(bool active);
    void announce(const QString &name, qint64 averageScore);
    void layoutViews();

    QPointer<TableView> m_tableView;
    SearchBar *m_searchBar = nullptr;
    QPointer<SetupDreamSchoolResultsController> m_results;
    bool m_searchActive = false;
    bool m_chosen = false; // a choice was made: later taps do nothing
    bool m_leaving = false;
};
