#pragma once

#include "Controller/BaseViewController.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QString>

#include <optional>

// The frame of a form slot's school and major pickers: a grey list whose first section is one row
// leading to the student's collected ones and whose second holds those the server recommends. A
// chosen row reaches the opener's delegate and the picker leaves the stack.
class FormPickerViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    int numberOfSections(TableView *) override { return 2; }
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *table, int section) override;
    qreal heightForFooter(TableView *, int) override { return 0.1; }
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    using BaseViewController::BaseViewController;

    // An input as the request carries it: a text never set goes out absent.
    static std::optional<QString> present(const QString &text);

    // The recommended rows of the second section.
    virtual int rowCount() const = 0;
    virtual TableViewCell *cellAt(TableView *table, int row) = 0;
    virtual qreal rowHeight() const = 0;
    // Hands the row's school or major to the delegate.
    virtual void chooseRow(int row) = 0;
    // Opens the picker of the collected ones (the first section's row).
    virtual void openCollected() = 0;
};
