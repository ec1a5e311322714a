/*
 * Lists a school's majors under categories that open and close, and opens the page of a tapped
 * major. The base class hands each answer to buildRows(), which stores the list and calls
 * rebuild(). A tap on a category goes through doButton(), which changes the set of open categories
 * and calls rebuild() too. rebuild() is the one place that makes rows, and it fills m_rowMajors
 * alongside, one entry per row, so that a tapped row can be traced to its major. Category numbers
 * start at 1, list indexes at 0.
 */
#include "SchoolMajorViewController.h"

#include "SchMajViewController.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/SchoolMajorCategoryNode.h"
#include "View/SchoolMajorRowNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"
#include "ui/NodeTableView.h"

#include <QLabel>
#include <QPointer>

namespace {

// Gives the year's last two digits, so 2017 becomes "17". Zero or less gives "-", which
// subTitleFor() tests for.
QString yearText(const QVariant &value)
{
    const qint64 year = NumberText::integerOf(value);
    return year <= 0 ? QStringLiteral("-") : QString::number(year % 100);
}

// The title row's band: 5 of grey over the white row (the table hangs 5 under the strip), the row 50.
constexpr int kTitleTop = 5;
// A real number, so that a third of it, the marker's height, is 16.67 and not cut to 16.
constexpr qreal kTitleRowHeight = 50;

} // namespace

SchoolMajorViewController::SchoolMajorViewController(QObject *parent) : SchoolTabViewController(parent) {}

void SchoolMajorViewController::initUI()
{
    SchoolTabViewController::initUI();
    connect(tableView(), &NodeTableView::didSelectRow, this, &SchoolMajorViewController::openMajorAtRow);
    // The page sizes itself from the tab before any answer: the tab is never a blank band.
    selectFavMajor();
}

void SchoolMajorViewController::selectFavMajor()
{
    // Draws whatever majorList holds. While that is empty the title row stands alone, 5 + 50 = 55
    // high.
    rebuild();
    tableView()->reloadData();
    reportHeight();
}

void SchoolMajorViewController::openMajorAtRow(int row)
{
    // The title and the category headers carry -1 in m_rowMajors, so they open nothing. With the
    // first category open, row 0 is the title, row 1 its header and row 3 its second major, stored
    // as (0, 1).
    if (row < 0 || row >= m_rowMajors.size() || m_rowMajors.at(row).first < 0)
        return;
    const auto [category, index] = m_rowMajors.at(row);
    const QVariantMap major = majorList.at(category).toMap().value(QStringLiteral("major_list")).toList().at(index).toMap();
    const QVariant id = major.value(QStringLiteral("major_id"));
    if (ToolsUtil::checkIsNull(id)) {
        showHudInfo(Strings::localized(QStringLiteral("schmaj_alert_no_major_data")));
        return;
    }
    // Checked before the page is created, so none is made without a controller to take it.
    if (!navigationController())
        return;
    auto *screen = new SchMajViewController;
    // Both ids are set before the push, so the page has them by the time it is shown.
    screen->schId = schId();
    screen->majorId = id.toString();
    navigationController()->pushViewController(screen, true);
}

QVariantMap SchoolMajorViewController::requestParams(const QString &schId)
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap app = ToolsUtil::getAppConfig();
    QVariantMap params;
    params.insert(QStringLiteral("loc_name"), app.value(QStringLiteral("current_location"), QString()));
    const QString wl = user.value(QStringLiteral("user_wenli")).toString();
    // A missing or empty track is sent as "li".
    params.insert(QStringLiteral("wl"), wl.isEmpty() ? QStringLiteral("li") : wl);
    for (const char *key : {"user_last_score", "cp_result", "batch"}) {
        const QString k = QString::fromLatin1(key);
        // Settings that are absent are left out instead of sent empty. user_last_score goes out as
        // "score"; the other two keep their names.
        if (user.contains(k))
            params.insert(k == QStringLiteral("user_last_score") ? QStringLiteral("score") : k, user.value(k));
    }
    params.insert(QStringLiteral("sch_id"), schId);
    params.insert(QStringLiteral("is_active"), QStringLiteral("1"));
    // These three come from the stored filter, a map nested inside the user's settings, not from
    // the settings themselves.
    const QVariantMap filter = user.value(QStringLiteral("recommend_filter_param_dict")).toMap();
    for (const char *key : {"major_type", "major_gender_level", "major_abroad_level"})
        if (filter.contains(QString::fromLatin1(key)))
            params.insert(QString::fromLatin1(key), filter.value(QString::fromLatin1(key)));
    return params;
}

QString SchoolMajorViewController::subTitleFor(const QVariantMap &major)
{
    const QString year = yearText(major.value(QStringLiteral("year")));
    // Without a usable year the score is not looked at. With year 2017 and score 0 the text gets
    // "17" and "-".
    if (year == QStringLiteral("-"))
        return Strings::localized(QStringLiteral("school_open_major_no_touch_data"));
    const qint64 score = NumberText::integerOf(major.value(QStringLiteral("score")));
    return Strings::localizedFormat(QStringLiteral("school_open_major_avg_score"),
                                    {year, score <= 0 ? QStringLiteral("-") : QString::number(score)});
}

QString SchoolMajorViewController::tagTextFor(const QVariantMap &major)
{
    // The default of -1 marks a missing count, which shows as "-". A count of 0 is real and shows
    // as "0", unlike a score of 0.
    const QVariant cnt = major.value(QStringLiteral("people_cnt"), -1);
    const qint64 count = NumberText::integerOf(cnt);
    return Strings::localizedFormat(QStringLiteral("school_open_major_touch_people_count"),
                                    {yearText(major.value(QStringLiteral("enroll_year"))),
                                     count == -1 ? QStringLiteral("-") : QString::number(count)});
}

void SchoolMajorViewController::sendRequest()
{
    getSchoolMajorData();
}

void SchoolMajorViewController::getSchoolMajorData()
{
    load([params = requestParams(schId())](const PagedList::Done &done) { SelectNetworkUtil().getSchoolMajor(params, done); });
}

void SchoolMajorViewController::buildRows(const QJsonObject &data)
{
    majorList = data.toVariantMap().value(QStringLiteral("major_list")).toList();
    // The set holds positions in the previous list; kept, they would open unrelated categories in
    // the new one. The base class wraps this call in its own table update and height report, so
    // neither is done here.
    selectedArr.clear();
    rebuild();
}

void SchoolMajorViewController::doButton(int section)
{
    // Sections run from 1 to the number of categories. The header's signal arrives queued, so the
    // list may have become shorter since the tap.
    if (section < 1 || section > majorList.size())
        return;
    // Opening reloads only that category, whose arrow turns down; closing reloads the whole list,
    // so every open category's arrow turns down again.
    if (selectedArr.contains(section)) {
        selectedArr.remove(section);
        m_turning = -1;
    } else {
        selectedArr.insert(section);
        m_turning = section;
    }
    rebuild();
    // m_turning matters only while rebuild() creates the headers. Cleared here, it leaves the
    // arrows still at the next rebuild, such as the one for a new answer.
    m_turning = 0;
    tableView()->reloadData();
    reportHeight();
}

AttributedString SchoolMajorViewController::titleRuns(const QString &title)
{
    AttributedString runs(title, Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15), QColor(30, 30, 30));
    // The province and track after the count, smaller and lighter.
    const int after = int(title.indexOf(QStringLiteral("）"))) + 1;
    if (after > 0) {
        runs.setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13), after, runs.length() - after);
        runs.setColor(QColor(102, 102, 118), after, runs.length() - after);
    }
    return runs;
}

void SchoolMajorViewController::rebuild()
{
    NodeTableView *table = tableView();
    // The table and the row map are emptied together and then grow together; each appended node
    // needs its entry in m_rowMajors, or later taps would open the wrong major.
    table->clear();
    m_rowMajors.clear();
    int total = 0;
    for (const QVariant &c : majorList)
        total += int(c.toMap().value(QStringLiteral("major_list")).toList().size());
    const QVariantMap user = ToolsUtil::getUserConfig();
    // Only "wen" gives the first label; an empty or missing track gives the second, in line with
    // the default in requestParams().
    const QString track = user.value(QStringLiteral("user_wenli")).toString() == QStringLiteral("wen") ? QStringLiteral("文科") : QStringLiteral("理科");
    // The last two texts go in through a single arg call, so a percent sign in the location is not
    // taken for a placeholder.
    const QString title = QStringLiteral("%1（%2）%3 - %4")
                              .arg(Strings::localized(QStringLiteral("school_tab_open_major")))
                              .arg(total)
                              .arg(ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString(), track);
    SchoolSectionTitleNode::Look look;
    look.height = kTitleTop + int(kTitleRowHeight);
    look.panelTop = kTitleTop;
    look.titleWidthLess = 20; // its title is the table's width less 20 wide
    auto *titleNode = new SchoolSectionTitleNode(title, look);
    titleNode->setAttributedTitle(titleRuns(title));
    titleNode->setMarkerHeight(kTitleRowHeight / 3);
    table->appendNode(titleNode);
    m_rowMajors.append({-1, -1});
    for (int k = 1; k <= majorList.size(); ++k) {
        const QVariantMap category = majorList.at(k - 1).toMap();
        const QVariantList majors = category.value(QStringLiteral("major_list")).toList();
        const bool open = selectedArr.contains(k);
        // The last argument tells the header to turn its arrow. After section 2 is opened only
        // header 2 gets true, after a close each header does, and with m_turning at 0 none does,
        // since k starts at 1.
        auto *header = new SchoolMajorCategoryNode(
            category.value(QStringLiteral("cate_name")).toString() + QStringLiteral("（%1）").arg(majors.size()), open,
            m_turning == -1 || m_turning == k);
        // Queued: the table rebuilds its rows, this header included.
        connect(header, &SchoolMajorCategoryNode::toggled, this, [this, k] { doButton(k); }, Qt::QueuedConnection);
        table->appendNode(header);
        m_rowMajors.append({-1, -1});
        // A closed category adds only its header, so the row numbers below it depend on which
        // categories are open.
        if (!open)
            continue;
        for (int i = 0; i < majors.size(); ++i) {
            const QVariantMap m = majors.at(i).toMap();
            auto *rowNode = new SchoolMajorRowNode(m.value(QStringLiteral("major_name")).toString(), subTitleFor(m), tagTextFor(m));
            // Read before the append, so it is the index this row is about to take. The captured
            // number stays right because a rebuild replaces the nodes and the map together.
            const int row = table->count();
            connect(rowNode, &SchoolMajorRowNode::activated, this, [this, row] { openMajorAtRow(row); });
            table->appendNode(rowNode);
            m_rowMajors.append({k - 1, i});
        }
    }
}

QList<QFont> SchoolMajorViewController::rowFonts() const
{
    return {Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13),
            Fonts::systemFont(12), Fonts::systemFont(14), Fonts::boldSystemFont(14)};
}
