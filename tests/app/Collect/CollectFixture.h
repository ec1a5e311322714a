/*
 * Gives the collection tests canned server answers and a fixture that shows the collections screen
 * against a fake server. A test sets a reply on the server for a path, calls the fixture's open
 * with a tab index, then reads the screen through the row, cell and title helpers, or the traffic
 * through the request helpers. Those screen helpers go through the pointer that open stores, so
 * open has to come first.
 */
#pragma once

#include "../User/AccountFixture.h"

#include "Controller/Collect/CollectionListViewController.h"
#include "View/CollectionListCell.h"
#include "services/AnalyticsRecorder.h"
#include "ui/AttributedLabel.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

namespace CollectPaths {
inline const QString kSchools = QStringLiteral("/api/native_get_collect_sch");
inline const QString kMajors = QStringLiteral("/api/list_collect_major");
inline const QString kSchMajors = QStringLiteral("/api/list_collect_sch_major");
inline const QString kCareers = QStringLiteral("/api/native_get_zhineng_list");
inline const QString kOperate = QStringLiteral("/api/collect_operate");
inline const QString kRemoveCareer = QStringLiteral("/api/native_remove_zhineng");
} // namespace CollectPaths

// Sample answers of the four lists.
namespace CollectAnswers {

// An undefined rank leaves sch_rank_index out of the object, while a JSON null is still inserted,
// so the two cases can be tested apart.
inline QJsonObject school(const QString &id, const QString &name, const QJsonValue &rank)
{
    QJsonObject s{{"sch_id", id}, {"sch_name", name}, {"sch_logo", ""}};
    if (!rank.isUndefined())
        s.insert("sch_rank_index", rank);
    return s;
}

inline FakeServer::Reply schools(const QJsonArray &list)
{
    return FakeServer::Reply::json({{"code", 0}, {"msg", ""}, {"data", QJsonObject{{"sch_list", list}}}});
}

inline QJsonArray twoSchools()
{
    return {school("1", "北京大学", 1), school("2", "浙江大学", 0)};
}

inline QJsonObject major(const QString &id, const QString &name)
{
    return {{"major_id", id}, {"major_name", name}, {"major_cate", "工学"}, {"major_second_cate", "计算机类"},
            {"diploma", "bk"}};
}

inline FakeServer::Reply majors(const QJsonArray &list)
{
    // The list sits at the top level here, as in schMajors, whereas schools and careers nest
    // theirs under data.
    return FakeServer::Reply::json({{"code", 0}, {"msg", ""}, {"major_list", list}});
}

// The one year fills both avg_year and people_year.
inline QJsonObject schMajor(const QString &id, const QString &name, int score, int people, const QString &year)
{
    return {{"major_id", id}, {"major_name", name}, {"avg_score", score}, {"avg_year", year},
            {"people_cnt", people}, {"people_year", year}};
}

inline FakeServer::Reply schMajors(const QJsonArray &list)
{
    return FakeServer::Reply::json({{"code", 0}, {"msg", ""}, {"sch_major_list", list}});
}

// Three majors grouped under two schools, two in the first and one in the second; m2 carries -1
// for both score and head count.
inline QJsonArray threeSchMajors()
{
    return {QJsonObject{{"sch_id", "1"}, {"sch_name", "北京大学"},
                        {"major_list", QJsonArray{schMajor("m1", "法学", 650, 30, "2016"),
                                                  schMajor("m2", "经济学", -1, -1, "2015")}}},
            QJsonObject{{"sch_id", "2"}, {"sch_name", "浙江大学"},
                        {"major_list", QJsonArray{schMajor("m3", "临床医学", 640, 12, "2016")}}}};
}

inline FakeServer::Reply careers(const QJsonArray &list)
{
    return FakeServer::Reply::json({{"code", 0}, {"msg", ""}, {"data", QJsonObject{{"zhineng_list", list}}}});
}

inline QJsonArray twoCareers()
{
    return {QJsonObject{{"zhineng_id", "软件工程师"}, {"job_cate", "计算机/互联网"}},
            QJsonObject{{"zhineng_id", "律师"}, {"job_cate", "法律"}}};
}

} // namespace CollectAnswers

// A signed-in student in a phone window; the collections screen is pushed over a plain root screen,
// as the me tab pushes it, with an array of counts the test owns.
class CollectTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        pointAt(server.baseUrl());
        setUser("user_didLogin", true);
        setUser("user_token", "tok-1");
        setUser("user_wenli", "li");
        // One stored count per tab, 0 to 3, matching the four entries of counts.
        for (int i = 0; i < 4; ++i)
            setUser(CollectionListViewController::countKey(i), "0");
    }

    CollectionListViewController *open(int tab, bool fromHome = false)
    {
        auto *screen = new CollectionListViewController;
        screen->conditionIndex = tab;
        screen->isOpenFromHome = fromHome;
        // The screen gets the addresses of the fixture's own members, so a test can look at counts
        // afterwards.
        screen->setCollectionCount(&counts, &owner);
        rootNav->pushViewController(screen, false);
        settle();
        // Set before waitIdle, whose condition stays false while list is null.
        list = screen;
        waitIdle();
        return screen;
    }

    // Until no list answer is outstanding.
    void waitIdle()
    {
        // A failed ASSERT leaves only this method: the settle below is skipped, but open still
        // returns its screen and the test goes on.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return list && !list->refreshHeader()->isRefreshing(); }));
        settle();
    }

    int rows() const { return list->tableView()->numberOfRows(0); }

    // Scrolls the row into view first, so the list's position may change. The result is null when
    // the row's cell is not a CollectionListCell.
    CollectionListCell *cell(int row)
    {
        list->tableView()->scrollToRow({0, row});
        settle();
        return qobject_cast<CollectionListCell *>(list->tableView()->cellForRow({0, row}));
    }

    QStringList titles() const
    {
        QStringList out;
        for (QPushButton *b : list->conditionButtons())
            out.append(b->text());
        return out;
    }

    // Event ids in recorded order, with repeats kept.
    static QStringList events()
    {
        QStringList out;
        for (const AnalyticsRecorder::Event &e : AnalyticsRecorder::recordedEvents())
            out.append(e.eventId);
        return out;
    }

    int requestsTo(const QString &path) const
    {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const FakeServer::Request &r : server.requests())
            n += r.path == path;
        return n;
    }

    // Later matches overwrite earlier ones; with no match the result is a default Request, so
    // check requestsTo when that matters.
    FakeServer::Request lastTo(const QString &path) const
    {
        FakeServer::Request out;
        for (const FakeServer::Request &r : server.requests())
            if (r.path == path)
                out = r;
        return out;
    }

    // GoogleTest builds a new fixture for each test, so replies and logged requests do not carry
    // over.
    FakeServer server;
    QObject owner;
    QStringList counts{"0", "0", "0", "0"};
    // Becomes null by itself when the screen is deleted, which is why waitIdle tests it on every
    // poll.
    QPointer<CollectionListViewController> list;
};
