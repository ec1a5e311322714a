/*
 * Fills an employment tab from one of two requests: figures for a major at a given diploma level,
 * or for a major at one school. Each request method records its kind in selectInfoType before
 * loading. sendRequest reads that to repeat the same request, and buildRows reads it to decide on
 * the no-data panel, the salary row's mode and the key of the job list. The rows run from
 * credibility and salary to bars for industries, jobs and cities.
 */
#include "MajorEmploymentViewController.h"

#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/EmploymentSalaryCellNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/TabHeaderNode.h"
#include "View/TabListBarCellNode.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/NodeTableView.h"

#include <QPointer>

MajorEmploymentViewController::MajorEmploymentViewController(QObject *parent) : MajorTabViewController(parent) {}

void MajorEmploymentViewController::initUI()
{
    MajorTabViewController::initUI();
    makeNoDataPanel(QStringLiteral("emp_alert_no_data"));
}

// Requests at once, even when the value is unchanged, and switches the tab to the major-wide
// figures. The major id must therefore be set first, as getData reads it while filling the
// request.
void MajorEmploymentViewController::setDiplomaType(const QString &diplomaType)
{
    m_diplomaType = diplomaType;
    getData();
}

void MajorEmploymentViewController::sendRequest()
{
    // The school id's setter asks for the school-major figures; a reload asks again for the same.
    if (selectInfoType == 1)
        getData();
    else
        getSchMajEmploymentData();
}

void MajorEmploymentViewController::getData()
{
    selectInfoType = 1;
    BaseRequestInfo info;
    info.wenli = ToolsUtil::getUserConfig().value(QStringLiteral("user_wenli")).toString();
    info.majorId = majorId();
    info.diploma = m_diplomaType;
    // The lambda holds its own copy of info, so later changes to the diploma or major id do not
    // alter this request.
    load([info](const PagedList::Done &done) { SelectNetworkUtil().getMajorEmployment(info, done); });
}

void MajorEmploymentViewController::getSchMajEmploymentData()
{
    selectInfoType = 2;
    const BaseRequestInfo info = schoolMajorRequestInfo();
    load([info](const PagedList::Done &done) { SelectNetworkUtil().getSchMajEmployment(info, done); });
}

void MajorEmploymentViewController::buildRows(const QJsonObject &data)
{
    employmentDict = data.toVariantMap();
    const qint64 sample = NumberText::integerOf(employmentDict.value(QStringLiteral("stat_item")).toMap().value(QStringLiteral("sample_count")));
    // On the major page the panel follows the thresholds themselves, not a word of a translated text.
    const bool tooFew = selectInfoType == 1 && sample < kLowestCredibleSample;
    // Called with false too, so a panel left by an earlier answer goes away. The rows below are
    // built in either case.
    showNoDataPanel(tooFew);

    NodeTableView *table = tableView();
    table->appendNode(TabHeaderNode::initWithParam(QStringLiteral("%1  %2").arg(Strings::localized(QStringLiteral("data_credibility")),
                                                                                  ToolsUtil::getMajorCredibilityParam(sample))));
    table->appendNode(sectionBand(Strings::localized(QStringLiteral("school_emp_salary")), 0, false));
    table->appendNode(EmploymentSalaryCellNode::initWithParamDict(employmentDict, selectInfoType == 2 ? 2 : 1));

    // An empty or absent list adds neither title nor bars. An entry lacking its name key still
    // takes a row, with an empty param; one lacking only a ratio gets 0.
    const auto addBars = [&](const QString &listKey, const QString &nameKey, const QString &titleKey) {
        const QVariantList list = employmentDict.value(listKey).toList();
        if (list.isEmpty())
            return;
        table->appendNode(sectionBand(Strings::localized(titleKey), 0, true));
        for (const QVariant &item : list) {
            const QVariantMap m = item.toMap();
            QVariantMap param;
            if (m.contains(nameKey))
                param = {{QStringLiteral("text"), m.value(nameKey).toString()}, {QStringLiteral("value"), m.value(QStringLiteral("ratio"), 0)}};
            table->appendNode(TabListBarCellNode::initWithParam(param));
        }
    };
    addBars(QStringLiteral("ind_info_list"), QStringLiteral("industry_name"), QStringLiteral("graduate_top5_industry"));
    // The two answers keep their jobs under different keys, but both go under the same title.
    if (selectInfoType == 2)
        addBars(QStringLiteral("job_secondcate_list"), QStringLiteral("job_second_cate"), QStringLiteral("graduate_top5_job"));
    else
        addBars(QStringLiteral("zhineng_list"), QStringLiteral("zhineng"), QStringLiteral("graduate_top5_job"));
    addBars(QStringLiteral("city_list"), QStringLiteral("city_name"), QStringLiteral("graduate_top5_city"));
}
