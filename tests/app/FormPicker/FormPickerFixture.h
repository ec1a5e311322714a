/*
 * Gives the slot picker tests their shared ground: delegates that record choices, builders for the
 * fake server's answers, filters over the requests it received, and gestures on tables. SetUp ties
 * both sinks to the screen currently on top; a test then registers replies, hands a sink to a
 * picker as its delegate and opens it with openOverOpener. A tapped row comes back through the
 * sink, which keeps the item beside the screen showing at that moment, so a test can tell a choice
 * made before the pop from one made after it. The sample items are derived from one integer, which
 * lets a test work out the expected ids, names and numbers from it.
 */
#pragma once

#include "../Form/FormScreenFixture.h"

#include "Controller/Form/SelectMajorDelegate.h"
#include "Controller/Form/SelectSchoolDelegate.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "ui/RefreshControl.h"

#include <QJsonArray>
#include <QScrollBar>

#include <functional>

// The slot pickers over an opener screen that stands for the form editor or the slot detail:
// [root, opener, picker ...], against the fake server, with pages of numbered sample schools.
class FormPickerTest : public FormScreenTest
{
protected:
    // Records each choice and, at the moment it arrives, which screen was on top.
    struct SchoolSink : SelectSchoolDelegate
    {
        QList<SchoolInfo> got;
        // Runs parallel to got. The pointers are for comparison only, since a picker may be
        // deleted once it has been popped.
        QList<ViewController *> topAtCall;
        std::function<ViewController *()> top;
        void didFinishSelectSchool(const SchoolInfo &school) override
        {
            got.append(school);
            topAtCall.append(top ? top() : nullptr);
        }
    };
    struct MajorSink : SelectMajorDelegate
    {
        QList<MajorInfo> got;
        QList<ViewController *> topAtCall;
        std::function<ViewController *()> top;
        void didFinishSelectMajor(const MajorInfo &major) override
        {
            got.append(major);
            topAtCall.append(top ? top() : nullptr);
        }
    };

    void SetUp() override
    {
        FormScreenTest::SetUp();
        // The lambda looks up the top screen when the choice arrives, not when it is installed
        // here.
        schoolSink.top = [this] { return top(); };
        majorSink.top = [this] { return top(); };
    }

    // Pushes the opener over the root, then the picker over it.
    template <class T>
    T *openOverOpener(T *picker)
    {
        opener = openPushed(new BaseViewController);
        nav->pushViewController(picker, false);
        settle();
        return picker;
    }

    static QString schoolId(int i) { return QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')); }
    static QString majorId(int i) { return QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')); }

    static QJsonObject school(int i)
    {
        // The rank starts at 1 because the rows show rank 0 as "-". School 53 gets score 603 and
        // rank 54.
        return QJsonObject{{"sch_id", schoolId(i)}, {"sch_name", QStringLiteral("样例大学%1").arg(i)},
                           {"sch_loc", "北京"}, {"safe_ratio", 0.5}, {"toudang_year", 2016},
                           {"toudang_score", 600 + i % 50}, {"sch_rank_index", i + 1}, {"salary_ratio", 0.3}};
    }
    static QJsonObject major(int i)
    {
        return QJsonObject{{"major_id", majorId(i)}, {"major_name", QStringLiteral("样例专业%1").arg(i)},
                           {"salary", 6000 + i}, {"people_cnt", 40}, {"avg_score", 610}, {"avg_year", 2016}};
    }
    // Schools first .. first + n - 1 as "data.sch_list".
    static QJsonObject schoolPage(int first, int n)
    {
        // schoolPage(50, 5) holds S050 to S054.
        QJsonArray list;
        for (int i = first; i < first + n; ++i)
            list.append(school(i));
        return QJsonObject{{"code", 0}, {"data", QJsonObject{{"sch_list", list}}}};
    }
    static QJsonObject majorPage(const QList<int> &ids)
    {
        QJsonArray list;
        for (int i : ids)
            list.append(major(i));
        return QJsonObject{{"code", 0}, {"data", QJsonObject{{"major_list", list}}}};
    }
    // The name function picks the kind of id: ids({1, 3}, majorId) gives M001 and M003.
    static QStringList ids(const QList<int> &numbers, QString (*name)(int))
    {
        QStringList out;
        for (int i : numbers)
            out.append(name(i));
        return out;
    }

    QList<FakeServer::Request> requestsTo(const QString &path) const
    {
        QList<FakeServer::Request> out;
        for (const auto &r : server.requests())
            if (r.path == path)
                out.append(r);
        return out;
    }
    static QStringList queryKeys(const FakeServer::Request &r)
    {
        QStringList keys;
        for (const auto &[k, v] : r.query)
            keys.append(k);
        return keys;
    }

    void tapRow(TableView *table, int section, int row)
    {
        // Scrolling comes first so that a row below the visible part has a cell to tap. A failed
        // assertion leaves only this helper, and the calling test runs on.
        table->scrollToRow(TableViewIndexPath{section, row});
        settle();
        TableViewCell *cell = table->cellForRow(TableViewIndexPath{section, row});
        ASSERT_NE(cell, nullptr);
        tap(cell);
    }

    static void scrollToEnd(TableView *table)
    {
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        settle();
    }

    // Turns null if the opener is deleted, so comparing it with top() never uses a stale pointer.
    QPointer<BaseViewController> opener;
    SchoolSink schoolSink;
    MajorSink majorSink;
};
