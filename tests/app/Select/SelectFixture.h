/*
 * Builds the select screen over a fake server, drives it as a user would, and reads back what it
 * sent. SetUp installs the answers and the process-wide switches, open() builds the window and
 * waits for the first requests, and TearDown puts the switches back for the next test. A test
 * usually takes a request count, acts, waits with answered() and then reads lastBody(). The waits
 * rest on the shared NetworkActivity count falling to zero, so they cover requests to every path
 * at once.
 */
#pragma once

#include "FakeServer.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/Select/SelectMainViewController.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "View/Select/SelectPageView.h"
#include "foundation/NetworkActivity.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/TabBarItem.h"
#include "ui/PagedList.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <memory>

// The select screen at tab 1 of a two-tab bar (tab 0 a plain screen) in a phone window, in a fresh
// home, animations off, the API base on a fake server that answers each list with pages made from its
// request's "start" and "count" (60 schools, 45 majors, 30 wishes).
class SelectScreenTest : public AppHomeTest
{
protected:
    // A tab named as the score home's tab bar names it.
    static NavigationController *namedTab(NavigationController *nav, const char *titleKey)
    {
        nav->tabBarItem()->setAccessibilityLabel(Strings::localized(QString::fromLatin1(titleKey)));
        return nav;
    }

    // Written with the api/ prefix that SetUp puts into the API base, because the server matches
    // and records whole paths.
    static inline const QString kSchools = QStringLiteral("/api/filter_sch");
    static inline const QString kMajors = QStringLiteral("/api/filter_major");
    static inline const QString kWishes = QStringLiteral("/api/filter_zy");

    void SetUp() override
    {
        Animations::setEnabled(false);
        // Messages stay up long enough to outlast a test's waits, so their text can still be read
        // after an answer has been processed.
        ProgressHUD::setDurationScaleForTesting(100.0);
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        server.setResponder(kSchools, [](const FakeServer::Request &r) { return FakeServer::Reply::json(page(r, "sch_list", 60)); });
        server.setResponder(kMajors, [](const FakeServer::Request &r) { return FakeServer::Reply::json(page(r, "major_list", 45)); });
        server.setResponder(kWishes, [](const FakeServer::Request &r) { return FakeServer::Reply::json(page(r, "sch_major_list", 30)); });
    }

    void TearDown() override
    {
        // Requests in flight end before the window goes, so no answer lands in the middle of the
        // teardown. The result is ignored: a timeout here does not fail the test.
        TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; });
        if (AlertController *alert = AlertController::current())
            alert->close();
        window.reset();
        // Objects released with deleteLater() are destroyed now; otherwise they would wait for a
        // later event loop and could live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    // Rows "<list> <n>" from start on, count of them, of a list of `total` rows.
    static QJsonObject page(const FakeServer::Request &r, const char *key, int total)
    {
        // A missing or non-numeric part reads as 0, so a request without "count" gets an empty
        // page.
        const int start = r.partValue(QStringLiteral("start")).toInt();
        const int count = r.partValue(QStringLiteral("count")).toInt();
        QJsonArray rows;
        // Both bounds matter on the last page: start 40 and count 20 of 45 rows gives rows 40 to
        // 44, and start 60 of 60 gives none.
        for (int i = start; i < total && i < start + count; ++i) {
            const QString n = QString::number(i);
            QJsonObject row;
            row.insert(QStringLiteral("url"), QString(QStringLiteral("http://127.0.0.1/row/") + n));
            const QString school = QString(QStringLiteral("学校") + n);
            const QString major = QString(QStringLiteral("专业") + n);
            if (QLatin1String(key) == QLatin1String("sch_list")) {
                row.insert(QStringLiteral("sch_name"), school);
                row.insert(QStringLiteral("safe_ratio"), 0.456);
                row.insert(QStringLiteral("sch_id"), n);
            } else if (QLatin1String(key) == QLatin1String("major_list")) {
                row.insert(QStringLiteral("major_name"), major);
                // Row 0 carries -1 and row 1 carries 8001, so the first page includes a negative
                // salary.
                row.insert(QStringLiteral("salary5"), i == 0 ? -1 : 8000 + i);
                row.insert(QStringLiteral("job_wide"), QStringLiteral("较宽"));
            } else {
                row.insert(QStringLiteral("sch_name"), school);
                row.insert(QStringLiteral("major_name"), major);
                row.insert(QStringLiteral("avg_score"), 600 - i);
                row.insert(QStringLiteral("salary5"), 9000);
            }
            rows.append(row);
        }
        QJsonObject data;
        data.insert(QLatin1String(key), rows);
        // The size of the whole list, not of this page: 20 rows sent out of 60 still say 60.
        data.insert(QStringLiteral("count"), total);
        // The year comes with the school answer alone, although it is the wish page whose title
        // shows it.
        if (QLatin1String(key) == QLatin1String("sch_list"))
            data.insert(QStringLiteral("year"), 2016);
        QJsonObject answer;
        answer.insert(QStringLiteral("code"), 0);
        answer.insert(QStringLiteral("data"), data);
        return answer;
    }

    static void setUser(const QString &key, const QVariant &value)
    {
        // The save takes a whole map, so the stored one is read first and the other keys survive.
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static void setApp(const QString &key, const QVariant &value)
    {
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(key, value);
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    }

    // Opens the screen at tab 1 and waits for its three first answers.
    SelectMainViewController *open()
    {
        // The window is held by an owning pointer; tabs and select are QPointers, which turn null
        // when their objects are destroyed.
        window = std::make_unique<AppWindow>();
        tabs = new TabBarController;
        select = new SelectMainViewController;
        tabs->setViewControllers({namedTab(new NavigationController(new BaseViewController), "tabbar_score_home"),
                                  namedTab(new NavigationController(select), "tabbar_select")});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        tabs->setSelectedIndex(1);
        // Gives the screen time to start its requests. Without this, idle() could see a count of
        // zero before anything was sent and return at once.
        settle();
        EXPECT_TRUE(idle());
        settle();
        return select;
    }

    static void settle() { TestUtil::spin(30); }
    static bool idle() { return TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }); }

    QList<FakeServer::Request> requestsTo(const QString &path) const
    {
        QList<FakeServer::Request> out;
        for (const FakeServer::Request &r : server.requests())
            if (r.path == path)
                out.append(r);
        return out;
    }
    static QVariantMap body(const FakeServer::Request &r)
    {
        QVariantMap out;
        for (const QString &name : r.partNames())
            out.insert(name, r.partValue(name));
        return out;
    }
    // Needs at least one recorded request to the path, as last() on an empty list is not allowed.
    QVariantMap lastBody(const QString &path) const { return body(requestsTo(path).last()); }
    // Waits for a request to the path beyond `before`, then for its answer.
    bool answered(const QString &path, int before)
    {
        // The new request is awaited first because idle() alone is already true before it starts.
        // Take `before` ahead of the action, or a quick request is counted in it and the wait runs
        // out.
        const bool came = TestUtil::waitUntil([&] { return requestsTo(path).size() > before; });
        const bool done = idle();
        settle();
        return came && done;
    }

    static void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    FakeServer server;
    std::unique_ptr<AppWindow> window;
    QPointer<TabBarController> tabs;
    QPointer<SelectMainViewController> select;
};
