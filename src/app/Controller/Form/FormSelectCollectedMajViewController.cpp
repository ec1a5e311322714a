/*
 * Offers the collected majors of one school, leaving out those the slot already holds.
 * configureData fills paramDict from the inputs and starts the load; the base class then calls
 * sendRequest and passes the answer to takeRows, which fills and filters majorList for the table.
 * schoolId, majorIds and the param fields must therefore be set before configureData runs.
 */
#include "FormSelectCollectedMajViewController.h"

#include "Controller/Form/SelectCollectedMajDelegate.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Network/FormNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/Form/FormPickerCell.h"
#include "foundation/Strings.h"

#include <QSet>

FormSelectCollectedMajViewController::FormSelectCollectedMajViewController(QObject *parent)
    : FormSelectCollectedViewController(QStringLiteral("form_select_maj_collect"), parent)
{
}

void FormSelectCollectedMajViewController::configureData()
{
    const QString token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token")).toString();
    // The fallbacks apply to null strings only: an unset paramWl goes out as "li", while one set
    // to an empty string is sent as it is.
    paramDict = QVariantMap{{QStringLiteral("loc_name"), paramLocName.isNull() ? QStringLiteral("") : paramLocName},
                            {QStringLiteral("wl"), paramWl.isNull() ? QStringLiteral("li") : paramWl},
                            {QStringLiteral("score"), paramScore.isNull() ? QStringLiteral("") : paramScore},
                            {QStringLiteral("token"), token},
                            {QStringLiteral("sch_id"), schoolId}};
    getMajorData();
}

void FormSelectCollectedMajViewController::getMajorData()
{
    loadRows();
}

void FormSelectCollectedMajViewController::sendRequest(RequestSuccess success, RequestFailure failure)
{
    FormNetworkUtil().getFormCollectedMajor(paramDict, std::move(success), std::move(failure));
}

QString FormSelectCollectedMajViewController::takeRows(const QJsonObject &answer)
{
    majorList = MajorBaseInfo::selectMajorsOf(answer);
    // The emptiness test in the return comes after this filter: with majors 5 and 7 collected and
    // both in majorIds, the list ends up empty and the message is shown.
    if (!majorList.isEmpty())
        composeMajorList();
    // Nothing to offer, whether none was collected or all are in the slot already.
    return majorList.isEmpty() ? Strings::localized(QStringLiteral("form_select_no_collected_major")) : QString();
}

void FormSelectCollectedMajViewController::composeMajorList()
{
    QSet<QString> ids;
    for (const QString &id : std::as_const(majorIds))
        if (!id.isEmpty())
            ids.insert(id);
    // A major without an id can't be matched, so it stays on offer. Empty entries of majorIds were
    // left out of the set and match nothing either.
    majorList.removeIf([&ids](const std::shared_ptr<MajorInfo> &major) {
        return major->majorId && ids.contains(*major->majorId);
    });
}

TableViewCell *FormSelectCollectedMajViewController::cellAt(TableView *table, int row)
{
    return FormPickerCell::majorCell(table, *majorList.at(row));
}

qreal FormSelectCollectedMajViewController::rowHeight() const
{
    return FormPickerCell::majorRowHeight();
}

void FormSelectCollectedMajViewController::chooseRow(int row)
{
    const std::shared_ptr<MajorInfo> major = majorList.at(row);
    if (delegate)
        delegate->didFinishSelectCollectedMajor(*major);
}
