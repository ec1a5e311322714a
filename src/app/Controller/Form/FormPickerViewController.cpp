/*
 * Answers the table for both sections and leaves the second one's rows to the subclass through
 * rowCount, cellAt, rowHeight and chooseRow. A tap on the entry row calls openCollected and does
 * not go back itself; a tap on a row in range is chosen first and then goes back.
 */
#include "FormPickerViewController.h"

#include "View/Form/FormPickerCell.h"
#include "ui/Screen.h"

std::optional<QString> FormPickerViewController::present(const QString &text)
{
    // Null and empty differ here: QString() becomes nullopt, while an empty but non-null text is
    // still sent.
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

int FormPickerViewController::numberOfRows(TableView *, int section)
{
    return section == 0 ? 1 : rowCount();
}

TableViewCell *FormPickerViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    if (indexPath.section == 0)
        return FormPickerCell::entryCell(table);
    return cellAt(table, indexPath.row);
}

qreal FormPickerViewController::heightForRow(TableView *, const TableViewIndexPath &indexPath)
{
    return indexPath.section == 0 ? FormPickerCell::entryRowHeight() : rowHeight();
}

qreal FormPickerViewController::heightForHeader(TableView *, int section)
{
    return Screen::scaled(section == 0 ? 3 : 8.5);
}

void FormPickerViewController::didSelectRow(TableView *, const TableViewIndexPath &indexPath)
{
    if (indexPath.section == 0) {
        openCollected();
        return;
    }
    if (indexPath.row < 0 || indexPath.row >= rowCount())
        return;
    chooseRow(indexPath.row);
    gotoBack();
}
