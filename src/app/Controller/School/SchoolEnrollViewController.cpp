/*
 * Shows a school's admission advice and a table of its majors' average scores, and opens a major's
 * page on a tap. The answer reaches buildRows() through the base class's load(), and its objects
 * are kept as JSON. The first major's score list sets the column titles, and their number sets the
 * width of each row. The static helpers do this shaping without touching the controller, so the
 * rows can call them later, when they come into view.
 */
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

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

SchoolEnrollViewController::SchoolEnrollViewController(QObject *parent) : SchoolTabViewController(parent) {}

void SchoolEnrollViewController::initUI()
{
    SchoolTabViewController::initUI();
    connect(tableView(), &NodeTableView::didSelectRow, this, [this](int row) {
        // Turns a table row into an index in majorList. With majors listed, four rows come first
        // (two bands, the advice panel and the column titles), so m_firstMajorRow is 4 and a tap
        // on row 6 opens the major at index 2.
        const int n = row - m_firstMajorRow;
        if (m_firstMajorRow >= 0 && n >= 0 && n < majorList.size())
            openSchoolMajor(majorList.at(n).toObject().toVariantMap());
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
    return adviceParams(QJsonObject::fromVariantMap(d));
}

QVariantMap SchoolEnrollViewController::adviceParams(const QJsonObject &d)
{
    // Only a missing key gets the default. A key that is present with a null value passes through
    // as null.
    const auto value = [&d](const QString &key, const QVariant &absent) {
        const auto it = d.constFind(key);
        return it == d.constEnd() ? absent : it->toVariant();
    };
    // The panel's keys differ from the answer's in two places: safe_ratio becomes safeRatio and
    // score_list becomes scoreList. The other three keep their names.
    return {{QStringLiteral("safeRatio"), value(QStringLiteral("safe_ratio"), 0)},
            {QStringLiteral("scoreList"), value(QStringLiteral("score_list"), QVariantList())},
            {QStringLiteral("toudang_score"), value(QStringLiteral("toudang_score"), 0)},
            {QStringLiteral("toudang_year"), value(QStringLiteral("toudang_year"), 0)},
            {QStringLiteral("is_predict"), value(QStringLiteral("is_predict"), false)}};
}

void SchoolEnrollViewController::makeLists(const QVariantList &majors, QStringList &titles, QList<QStringList> &rows)
{
    makeListsOf(QJsonArray::fromVariantList(majors), titles, rows);
}

void SchoolEnrollViewController::makeListsOf(const QJsonArray &majors, QStringList &titles, QList<QStringList> &rows)
{
    // The titles come first because their number is the column count for the rows. With no majors
    // both lists end up empty.
    titles = titlesOf(majors);
    rows.clear();
    for (const QJsonValue &item : majors)
        rows << rowOf(item.toObject(), titles.size());
}

QStringList SchoolEnrollViewController::titlesOf(const QJsonArray &majors)
{
    if (majors.isEmpty())
        return {};
    QStringList titles{Strings::localized(QStringLiteral("major_name"))};
    // The first major alone decides the years shown. With the name column counted in, kMaxColumns
    // = 4 leaves room for three years; a fourth entry in its score list is left out.
    for (const QJsonValue &entry : majors.first().toObject().value(QStringLiteral("score_list")).toArray()) {
        if (titles.size() >= kMaxColumns)
            break;
        titles << QString::number(NumberText::integerOf(entry.toObject().value(QStringLiteral("year")).toVariant()));
    }
    return titles;
}

// Scores are placed by position and their year is not looked at, so a major's score_list has to
// follow the order of the first major's. With 4 columns and averages 512 and 0, the row is the
// name, "512", "-", "-"; the last dash is padding.
QStringList SchoolEnrollViewController::rowOf(const QJsonObject &major, qsizetype columns)
{
    QStringList row{major.value(QStringLiteral("major_name")).toVariant().toString()};
    for (const QJsonValue &entry : major.value(QStringLiteral("score_list")).toArray()) {
        const qint64 avg = NumberText::integerOf(entry.toObject().value(QStringLiteral("avg_score")).toVariant());
        row << (avg < 1 ? QStringLiteral("-") : QString::number(avg));
    }
    while (row.size() < columns)
        row << QStringLiteral("-");
    // Cuts a major that has more scores than there are titles, so its row never runs wider than
    // the title row.
    return row.mid(0, columns);
}

QStringList SchoolEnrollViewController::scoreRow(int n) const
{
    // n must be a valid index into majorList; it is not checked here.
    return rowOf(majorList.at(n).toObject(), titleList.size());
}

void SchoolEnrollViewController::buildRows(const QJsonObject &data)
{
    // Kept as the answer's own objects: only what the rows show is read out of them.
    enrollDict = data;
    majorList = data.value(QStringLiteral("major_list")).toArray();
    // Read from majorList, so it has to follow the assignment above.
    titleList = titlesOf(majorList);

    NodeTableView *table = tableView();
    // This tab's bands carry their titles in the light face at 16; the advice band is 55 high with
    // its borderless panel from 5 down.
    SchoolSectionTitleNode::Look advice;
    advice.height = 55;
    advice.panelTop = 5;
    advice.bordered = false;
    advice.face = QStringLiteral("STHeitiSC-Light");
    advice.fontSize = 16;
    table->appendNode(new SchoolSectionTitleNode(Strings::localized(QStringLiteral("school_enroll_advice")), advice));
    table->appendNode(SchoolEnrollCellNode::initWithParamDict(adviceParams(enrollDict)));
    // Set before the early return, so that -1 stands whenever the answer lists no majors and no
    // index from an earlier answer is left.
    m_firstMajorRow = -1;
    if (majorList.isEmpty())
        return;
    // The rows below the advice panel are built as they come into view, the titles too.
    SchoolSectionTitleNode::Look majors;
    majors.face = QStringLiteral("STHeitiSC-Light");
    majors.fontSize = 16;
    table->appendLazyNode(SchoolSectionTitleNode::lazyRow(Strings::localized(QStringLiteral("school_major_touch_avg_score")), majors));
    table->appendLazyNode(SubTitleBarCellNode::lazyRow(titleList));
    m_firstMajorRow = table->count();
    // Built as they come into view, their texts too (most lie below the first screen); each opens the
    // school-major page.
    const qsizetype columns = titleList.size();
    // Each closure owns its major and the column count, so a row built later does not depend on
    // the members, which a newer answer replaces. The texts are worked out when the closure runs.
    for (const QJsonValue &major : std::as_const(majorList))
        table->appendLazyNode(TabListCellNode::lazyRow([major = major.toObject(), columns] { return rowOf(major, columns); }, 0, false, true));
}
