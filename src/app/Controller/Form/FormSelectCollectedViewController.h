#pragma once

#include "Controller/BaseViewController.h"
#include "Network/NetworkCallbacks.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QPointer>
#include <QVariantMap>

class PagedList;

// The frame of the pickers that offer the student's collected schools or majors for a slot: one grey
// list that comes in one answer, the progress overlay while it loads, the reload view when it fails,
// and a message when nothing is left to offer. A choice goes to the opener's delegate and the stack
// returns to the screen under the first picker in one step.
class FormSelectCollectedViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    ~FormSelectCollectedViewController() override;

    QVariantMap paramDict;

    void initUI() override;
    void reloadCurrentViewData() override;

    TableView *tableView() const { return m_tableView; }
    PagedList *rows() const { return m_rows; }

    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    FormSelectCollectedViewController(const QString &titleKey, QObject *parent);

    // Asks for the list again with paramDict.
    void loadRows();

    virtual void sendRequest(RequestSuccess success, RequestFailure failure) = 0;
    // Takes the answer's rows, without those the slot holds already; returns the message to show
    // when nothing is offered (empty: none).
    virtual QString takeRows(const QJsonObject &answer) = 0;
    virtual int rowCount() const = 0;
    virtual TableViewCell *cellAt(TableView *table, int row) = 0;
    virtual qreal rowHeight() const = 0;
    // Hands the row's school or major to the delegate.
    virtual void chooseRow(int row) = 0;

private:
    PagedList *m_rows = nullptr;
    QPointer<TableView> m_tableView;
};
