/*
 * Supplies the major search to the search frame: it sends the request, turns the answer's "list"
 * into MajorInfo objects and keeps them in majorList. Cells and choices are read from that list by
 * row index, and a chosen major goes to the delegate when one is set.
 */
#include "FormSearchMajorViewController.h"

#include "Controller/Form/SelectSearchMajorDelegate.h"
#include "Model/MajorInfo.h"
#include "Network/SearchNetworkUtil.h"
#include "View/Form/FormSearchCell.h"
#include "foundation/ModelMapper.h"

#include <QJsonArray>

FormSearchMajorViewController::FormSearchMajorViewController(QObject *parent)
    : FormSearchBaseViewController(QStringLiteral("form_search_major"), parent)
{
}

FormSearchMajorViewController::~FormSearchMajorViewController()
{
    // The table asks for rows this class gives while it goes: it goes before this part of the screen.
    delete tableView();
}

void FormSearchMajorViewController::sendSearch(const BaseRequestInfo &info, RequestCallback callback)
{
    SearchNetworkUtil().searchMajor(info, std::move(callback));
}

int FormSearchMajorViewController::takePage(const QJsonObject &answer, bool replace)
{
    QList<std::shared_ptr<MajorInfo>> page;
    // Entries that are not objects or do not map are skipped, so majorList gets no null pointers.
    // A missing "list" reads as an empty array and gives a page of 0 rows.
    for (const QJsonValue &item : answer.value(QStringLiteral("list")).toArray())
        if (auto major = item.isObject() ? ModelMapper::map<MajorInfo>(item) : nullptr)
            page.append(major);
    // Replacing drops the rows of the earlier search; appending keeps the row indexes already
    // shown valid.
    if (replace)
        majorList = page;
    else
        majorList.append(page);
    // This is the size of the page alone, not of majorList, because the frame judges by it whether
    // more pages follow.
    return int(page.size());
}

TableViewCell *FormSearchMajorViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    // The row must lie within majorList, as at() does not accept an index outside it.
    return FormSearchCell::majorCell(table, *majorList.at(indexPath.row));
}

void FormSearchMajorViewController::chooseRow(int row)
{
    if (delegate)
        delegate->didFinishSelectSearchMajor(*majorList.at(row));
}
