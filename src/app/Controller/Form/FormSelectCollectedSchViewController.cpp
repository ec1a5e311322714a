/*
 * Offers the student's collected schools for a slot, leaving out those already in its group. Both
 * the first load and the reload view go through getSchoolData, which rebuilds paramDict and starts
 * the base class's load. The answer comes back to takeRows, which refills schoolList; the row
 * count, the cells and the choice all read that list, so it must not change without a table
 * reload.
 */
#include "FormSelectCollectedSchViewController.h"

#include "Controller/Form/SelectCollectedSchoolDelegate.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/FormNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/Form/FormPickerCell.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"

#include <QSet>

FormSelectCollectedSchViewController::FormSelectCollectedSchViewController(QObject *parent)
    : FormSelectCollectedViewController(QStringLiteral("form_select_sch_collect"), parent)
{
}

void FormSelectCollectedSchViewController::configureData()
{
    getSchoolData();
}

void FormSelectCollectedSchViewController::getSchoolData()
{
    // The token and the inputs are read at each call, so a retry after a failed load sends the
    // values of that moment, not those of the first attempt.
    const QString token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token")).toString();
    paramDict = QVariantMap{{QStringLiteral("loc_name"), paramLocName.isNull() ? QString(QLatin1String("")) : paramLocName},
                            {QStringLiteral("wl"), paramWenli.isNull() ? QString(QLatin1String("")) : paramWenli},
                            {QStringLiteral("score"), paramScore.isNull() ? QString(QLatin1String("")) : paramScore},
                            {QStringLiteral("token"), token}};
    loadRows();
}

void FormSelectCollectedSchViewController::reloadCurrentViewData()
{
    removeNoDataView();
    getSchoolData();
}

void FormSelectCollectedSchViewController::sendRequest(RequestSuccess success, RequestFailure failure)
{
    FormNetworkUtil().getFormCollectedSchool(paramDict, std::move(success), std::move(failure));
}

QString FormSelectCollectedSchViewController::takeRows(const QJsonObject &answer)
{
    const auto mapped = ModelMapper::map<SchoolBaseInfo>(std::optional<QJsonObject>(answer));
    // Cleared before the mapping is checked: an answer that can't be mapped leaves no old rows
    // behind and ends in the message below.
    schoolList.clear();
    if (mapped && mapped->schoolList)
        for (const auto &school : *mapped->schoolList)
            if (school)
                schoolList.append(school);
    // Only a student without any collected school is told so; schools all in the group are not.
    if (schoolList.isEmpty())
        return Strings::localized(QStringLiteral("form_select_no_collected_school"));
    // Filtering must follow the emptiness test. With two schools collected and both in schoolIds,
    // the list becomes empty here, yet the empty string returned means no message.
    composeSchoolList();
    return QString();
}

void FormSelectCollectedSchViewController::composeSchoolList()
{
    if (schoolIds.isEmpty())
        return;
    const QSet<QString> ids(schoolIds.cbegin(), schoolIds.cend());
    // A school without an id is kept, as there is nothing to compare.
    schoolList.removeIf([&ids](const std::shared_ptr<SchoolInfo> &school) {
        return school->schId && ids.contains(*school->schId);
    });
}

TableViewCell *FormSelectCollectedSchViewController::cellAt(TableView *table, int row)
{
    FormPickerCell::SchoolStyle style;
    // True for rows 0, 1 and 2 of the filtered list, so the position on screen counts, not the one
    // in the answer.
    style.forceBadge = row < 3;
    style.unboundedName = true;
    return FormPickerCell::schoolCell(table, *schoolList.at(row), style);
}

qreal FormSelectCollectedSchViewController::rowHeight() const
{
    return FormPickerCell::schoolRowHeight();
}

void FormSelectCollectedSchViewController::chooseRow(int row)
{
    const std::shared_ptr<SchoolInfo> school = schoolList.at(row);
    if (delegate)
        delegate->didFinishSelectCollectedSchool(*school);
}
