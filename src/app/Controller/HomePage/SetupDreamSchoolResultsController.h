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
class TableView;

// The search results of the dream-school picker: schools found by keyword, at most the first 20.
// Each text typed sends one request tagged with its keyword; an answer for a text that is no longer
// the search text is dropped, so an older answer arriving last never replaces the newer list.
class SetupDreamSchoolResultsController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageCount = 20;

    explicit SetupDreamSchoolResultsController(QObject *parent = nullptr);
    ~SetupDreamSchoolResultsController() override;

    QString filterString() const { return m_filterString; }
    void setFilterString(const QString &text);
    QList<std::shared_ptr<SchoolInfo>> resultList;

    void initUI() override;
    // The found school of a button tag (row + 10) became the dream school.
    void clickSetDreamSchool(int buttonTag);
    TableView *tableView() const { return m_tableView; }

    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;

signals:
    // A found school was chosen: the picker closes the search and then announces it.
    void schoolChosen(const QString &name, qint64 averageScore);
    void resultsChanged();

private:
    void handleAnswer(const QString &keyword, const std::optional<QJsonObject> &answer);

    QString m_filterString;
    QPointer<TableView> m_tableView;
};
