/*
 * Supplies the school part of a keyword search: the request, the rows and the cells, while the
 * base class offers the calls that start a search or ask for the next page. takePage turns an
 * answer into schoolList, the one list that resultCount, cellForRow and chooseRow all read, so a
 * row number means the same school in each of them.
 */
#include "FormSearchSchoolViewController.h"

#include "Controller/Form/SelectSearchSchoolDelegate.h"
#include "Model/SchoolInfo.h"
#include "Network/SearchNetworkUtil.h"
#include "View/Form/FormSearchCell.h"
#include "foundation/ModelMapper.h"

#include <QJsonArray>

FormSearchSchoolViewController::FormSearchSchoolViewController(QObject *parent)
    : FormSearchBaseViewController(QStringLiteral("form_search_school"), parent)
{
}

FormSearchSchoolViewController::~FormSearchSchoolViewController()
{
    // The table asks for rows this class gives while it goes: it goes before this part of the screen.
    delete tableView();
}

void FormSearchSchoolViewController::sendSearch(const BaseRequestInfo &info, RequestCallback callback)
{
    SearchNetworkUtil().searchSchool(info, std::move(callback));
}

// An answer without a "list" array counts as an empty page: with replace set it clears the old
// results, otherwise it leaves them as they are. The return value counts this page alone: 5
// schools appended to 20 give 5, while resultCount() gives 25.
int FormSearchSchoolViewController::takePage(const QJsonObject &answer, bool replace)
{
    QList<std::shared_ptr<SchoolInfo>> page;
    for (const QJsonValue &item : answer.value(QStringLiteral("list")).toArray()) {
        if (!item.isObject())
            continue;
        auto school = ModelMapper::map<SchoolInfo>(item);
        if (!school)
            continue;
        // Search answers carry no admission chance: the slot must say "no data", not 0%.
        if (!item.toObject().contains(QStringLiteral("safe_ratio")))
            school->safeRatio = -1;
        page.append(school);
    }
    if (replace)
        schoolList = page;
    else
        schoolList.append(page);
    return int(page.size());
}

TableViewCell *FormSearchSchoolViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    return FormSearchCell::schoolCell(table, *schoolList.at(indexPath.row));
}

void FormSearchSchoolViewController::chooseRow(int row)
{
    if (delegate)
        delegate->didFinishSelectSearchSchool(*schoolList.at(row));
}
