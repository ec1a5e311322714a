#include "SchoolEnrollViewController.h"

#include "Network/SelectNetworkUtil.h"
#include "View/SchoolEnrollCellNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/TabListCellNode.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/NavigationController.h"
#include "ui/NodeTableView.h"

#include <QPointer>

SchoolEnrollViewController::SchoolEnrollViewController(QObject *parent) : SchoolTabViewController(parent) {}

void SchoolEnrollViewController::initUI()
{
    SchoolTabViewController::initUI();
    connect(tableView(), &NodeTableView::didSelectRow, this, [this](int row) {
        const int n = row - m_firstMajorRow;
        if (m_firstMajorRow >= 0 && n >= 0 && n < majorList.size())
            openSchoolMajor(majorList.at(n).toMap());
    });
}

void SchoolEnrollViewController::sendRequest()
{
    getSchoolEnrollData();
}

void SchoolEnrollViewController::getSchoolEnrollData()
{
    const BaseRequestInfo info = profileRequestInfo();
    load([info](const PagedList::Done &done) { SelectNetworkUtil().getSchoolEnroll(info, done); });
}

QVariantMap SchoolEnrollViewController::adviceParams(const QVariantMap &d)
{
    return {{QStringLiteral("safeRatio"), d.value(QStringLiteral("safe_ratio"), 0)},
            {QStringLiteral("scoreList"), d.value(QStringLiteral("score_list"), QVariantList())},
            {QStringLiteral("toudang_score"), d.value(QStringLiteral("toudang_score"), 0)},
            {QStringLiteral("toudang_year"), d.value(QStringLiteral("toudang_year"), 0)},
            {QStringLiteral("is_predict"), d.value(QStringLiteral("is_predict"), false)}};
}

void SchoolEnrollViewController::makeLists(const QVariantList &majors, QStringList &titles, QList<QStringList> &rows)
{
    titles.clear();
    rows.clear();
    if (majors.isEmpty())
        return;
    titles << Strings::localized(QStringLiteral("major_name"));
    for (const QVariant &entry : majors.first().toMap().value(QStringLiteral("score_list")).toList()) {
        if (titles.size() >= kMaxColumns)
            break;
        titles << QString::number(NumberText::integerOf(entry.toMap().value(QStringLiteral("year"))));
    }
    for (const QVariant &item : majors) {
        const QVariantMap m = item.toMap();
        QStringList row{m.value(QStringLiteral("major_name")).toString()};
        for (const QVariant &entry : m.value(QStringLiteral("score_list")).toList()) {
            const qint64 avg = NumberText::integerOf(entry.toMap().value(QStringLiteral("avg_score")));
            row << (avg < 1 ? QStringLiteral("-") : QString::number(avg));
        }
        while (row.size() < titles.size())
            row << QStringLiteral("-");
        rows << row.mid(0, titles.size());
    }
}

void SchoolEnrollViewController::buildRows(const QJsonObject &data)
{
    enrollDict = data.toVariantMap();
    majorList = enrollDict.value(QStringLiteral("major_list")).toList();
    makeLists(majorList, titleList, scoreList);

    NodeTableView *table = tableView();
    table->appendNode(new SchoolSectionTitleNode(Strings::localized(QStringLiteral("school_enroll_advice")), 5, false));
    table->appendNode(SchoolEnrollCellNode::initWithParamDict(adviceParams(enrollDict)));
    m_firstMajorRow = -1;
    if (majorList.isEmpty())
        return;
    // The rows below the advice panel are built as they come into view, the titles too.
    table->appendLazyNode(SchoolSectionTitleNode::lazyRow(Strings::localized(QStringLiteral("school_major_touch_avg_score")), 0, true));
    table->appendLazyNode(SubTitleBarCellNode::lazyRow(titleList));
    m_firstMajorRow = table->count();
    // Built as they come into view; each opens the school-major page.
    for (const QStringList &row : scoreList)
        table->appendLazyNode(TabListCellNode::lazyRow(row, 0, false, true));
}
