/*
 * Asks for the schools recommended for a major and lists them under two caption lines. Setting the
 * diploma starts the request, so the major id has to be set before it; sendRequest repeats it with
 * parameters read afresh. buildRows fills schoolList and notes where the school rows begin, and
 * openSchoolAtRow needs both, from the same build, to find the school behind a tapped row.
 */
#include "MajorRecommendSchoolViewController.h"

#include "SchoolViewController.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "View/CaptionLineNode.h"
#include "View/TabListCellNode.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/FadingNavigationController.h"
#include "ui/NodeTableView.h"

#include <QPointer>

MajorRecommendSchoolViewController::MajorRecommendSchoolViewController(QObject *parent) : MajorTabViewController(parent) {}

void MajorRecommendSchoolViewController::initUI()
{
    MajorTabViewController::initUI();
    makeNoDataPanel(QStringLiteral("major_recommend_no_data"));
    connect(tableView(), &NodeTableView::didSelectRow, this, &MajorRecommendSchoolViewController::openSchoolAtRow);
}

void MajorRecommendSchoolViewController::setDiplomaType(const QString &diplomaType)
{
    m_diplomaType = diplomaType;
    getData();
}

void MajorRecommendSchoolViewController::sendRequest()
{
    getData();
}

QVariantMap MajorRecommendSchoolViewController::requestParams(const QString &majorId)
{
    // The stored filter without the recommendation list's own paging and session keys: they are not
    // this request's, and the request layer adds the session itself.
    QVariantMap params = RecommendFilter::stored();
    // Inserted last, so this major's id replaces a value the filter may hold under the same key.
    params.insert(QStringLiteral("major_id"), majorId);
    return params;
}

void MajorRecommendSchoolViewController::getData()
{
    // The parameters are worked out here and captured by value, so a filter changed after this
    // call does not alter the request already prepared.
    load([params = requestParams(majorId())](const PagedList::Done &done) { SelectNetworkUtil().getMajorRecommendSchool(params, done); });
}

void MajorRecommendSchoolViewController::buildRows(const QJsonObject &data)
{
    // The received object is wrapped under "data" again before it is mapped. A failed mapping or a
    // missing list ends as an empty schoolList, which brings up the no-data panel.
    const std::shared_ptr<SchoolBaseInfo> info = ModelMapper::map<SchoolBaseInfo>(QJsonValue(QJsonObject{{QStringLiteral("data"), data}}));
    schoolList = info && info->schoolList ? *info->schoolList : QList<std::shared_ptr<SchoolInfo>>();
    const bool empty = schoolList.isEmpty();
    showNoDataPanel(empty);

    NodeTableView *table = tableView();
    // The list opens with a 5-point gap above the province line.
    table->appendNode(new CaptionLineNode(provinceTrackCaption(), 5));
    // The year is read from the first school and stands for the whole list. The check for an empty
    // list must come first, as first() may not be called on one; the caption then stays blank.
    table->appendNode(new CaptionLineNode(
        empty ? QString() : Strings::localized(QStringLiteral("major_recommend_school_avg_score")).replace(QStringLiteral("%@"), QString::number(schoolList.first()->year))));
    m_firstSchoolRow = table->count();
    const QString unit = Strings::localized(QStringLiteral("score"));
    // Built as they come into view; each opens the school's page.
    for (int i = 0; i < schoolList.size(); ++i) {
        const SchoolInfo &school = *schoolList.at(i);
        table->appendLazyNode(TabListCellNode::lazyRow({school.schName.value_or(QString()), QString::number(school.avgScore) + unit}, i + 1, true, true));
    }
}

void MajorRecommendSchoolViewController::openSchoolAtRow(int row)
{
    // With the two captions at rows 0 and 1 the schools start at row 2, so row 3 gives n = 1. A
    // tap on a caption gives a negative n and is ignored.
    const int n = row - m_firstSchoolRow;
    if (m_firstSchoolRow < 0 || n < 0 || n >= schoolList.size())
        return;
    addAnalyticsEvent(QStringLiteral("maj_recommend_sch"));
    auto *page = new SchoolViewController;
    page->schId = schoolList.at(n)->schId.value_or(QString());
    presentViewController(new FadingNavigationController(page), true);
}
