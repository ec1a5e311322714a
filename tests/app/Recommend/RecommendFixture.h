/*
 * Runs screen tests in a real window whose network calls go to a fake server, and supplies the
 * JSON answers and stored settings they start from. SetUp points the API base at the server before
 * any screen exists, so even a screen's first request lands there; TearDown lets requests finish,
 * destroys the window, then puts the global settings back. A test typically stores a profile, sets
 * a reply, pushes a screen on the navigation stack and reads the form fields the server received.
 */
#pragma once

#include "FakeServer.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Network/ServerUtil.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "foundation/NetworkActivity.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

// A phone window with a navigation stack over a plain root, in a fresh home, animations off, the API
// base on a fake server.
class RecommendScreenTest : public AppHomeTest
{
protected:
    // Serves both to register the reply and to pick requests out of the server's log, so it must
    // equal the request path exactly, leading slash included; otherwise recommendBodies would come
    // back empty.
    static inline const QString kRecommendPath = QStringLiteral("/api/native_get_recommond");
    static inline const QString kCollectPath = QStringLiteral("/api/native_get_collect_count");

    void SetUp() override
    {
        Animations::setEnabled(false);
        // HUD times are stretched a hundredfold so that a message is still up when a test reads
        // ProgressHUD::status() after its waits. TearDown sets the scale back to 1.
        ProgressHUD::setDurationScaleForTesting(100.0);
        // The trailing slash matters: endpoint names are appended to this base, which yields the
        // "/api/..." paths above.
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        window = std::make_unique<AppWindow>();
        nav = new NavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->activateWindow();
    }

    void TearDown() override
    {
        // Requests still in flight are waited for while the screen that sent them exists, so no
        // late answer runs into the next test. The result is ignored: teardown goes on even if the
        // wait gives up.
        TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; });
        window.reset();
        flushDeletes();
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    // Objects given to deleteLater() normally wait for the event loop to take them; the null
    // receiver handles the pending deletions of every object in this thread at once.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void settle() { TestUtil::spin(30); }
    // The count is also zero before a request has started, so a test that expects one waits for
    // its arrival or its effect first and calls this afterwards.
    static bool idle() { return TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }); }

    static void setUser(const QString &key, const QVariant &value)
    {
        // The whole map is read, changed and written back, so the other stored keys survive and an
        // existing value under this key is replaced.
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
    static void setProfile()
    {
        // A test that needs another value, such as a different batch, must store it after this
        // call, which overwrites all four keys.
        setApp("current_location", QStringLiteral("河南"));
        setUser("user_last_score", "600");
        setUser("user_wenli", "li");
        setUser("batch", "bk1");
    }

    static QJsonObject ok(const QJsonObject &data) { return QJsonObject{{"code", 0}, {"msg", ""}, {"data", data}}; }
    static QJsonObject totals(int schools, int majors) { return ok({{"sch_total", schools}, {"major_total", majors}}); }

    // A page of n schools named "<prefix> i"; the first has no ranking, the second no salary figure.
    static QJsonObject schoolPage(int n, const QString &prefix = QStringLiteral("学校"), int first = 0)
    {
        // The offset moves ids and names but not the per-row figures: n = 20 with first = 20 gives
        // ids 1020 to 1039 and names ending in 20 to 39, while sch_rank_index starts at 0 again.
        QJsonArray list;
        for (int i = 0; i < n; ++i)
            list.append(QJsonObject{{"sch_id", QString::number(1000 + first + i)},
                                    {"sch_name", QStringLiteral("%1 %2").arg(prefix).arg(first + i)},
                                    {"sch_loc", QStringLiteral("北京")},
                                    {"difficult_level", "wen"},
                                    {"safe_ratio", 0.5},
                                    {"toudang_score", 601},
                                    {"toudang_year", 2017},
                                    {"sch_rank_index", i},
                                    {"salary_ratio", i == 1 ? 0.0 : 0.125 + 0.01 * i},
                                    {"match_major_name", QStringLiteral("计算机科学与技术")},
                                    {"match_major_cnt", 3 + i}});
        // The totals stay 57 and 33 whatever n is, so a test can tell a count taken from the
        // answer from a count of rows.
        return ok({{"sch_total", 57}, {"major_total", 33}, {"sch_list", list}});
    }
    // A page of n majors named "<prefix> i"; the first has no matching school, the second no salary.
    static QJsonObject majorPage(int n, const QString &prefix = QStringLiteral("专业"))
    {
        QJsonArray list;
        for (int i = 0; i < n; ++i)
            list.append(QJsonObject{{"major_id", QString::number(2000 + i)},
                                    {"major_name", QStringLiteral("%1 %2").arg(prefix).arg(i)},
                                    {"major_cate", QStringLiteral("工学")},
                                    {"major_second_cate", QStringLiteral("计算机类")},
                                    {"salary5", i == 1 ? 0 : 9000 + 100 * i},
                                    {"job_second_cate", QStringLiteral("软件开发")},
                                    {"match_sch_name", QStringLiteral("浙江大学")},
                                    {"match_sch_cnt", i}});
        return ok({{"major_list", list}});
    }

    // One answer serves the path until it is replaced, whatever the filter_type, so a school
    // request may well receive a page of majors and the other way round.
    void reply(const QJsonObject &answer) { server.setReply(kRecommendPath, FakeServer::Reply::json(answer)); }

    // The form fields of the recommendation requests received so far, of one filter type (all when empty).
    QList<QVariantMap> recommendBodies(const QString &type = {}) const
    {
        // Bodies keep the order in which the server lists its requests, so last() is the latest;
        // callers must know the list is not empty before using it.
        QList<QVariantMap> bodies;
        for (const FakeServer::Request &r : server.requests()) {
            if (r.path != kRecommendPath)
                continue;
            QVariantMap body;
            for (const QString &name : r.partNames())
                body.insert(name, r.partValue(name));
            if (type.isEmpty() || body.value("filter_type") == type)
                bodies.append(body);
        }
        return bodies;
    }

    static void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    // Declared before the window so that it is destroyed after it.
    FakeServer server;
    std::unique_ptr<AppWindow> window;
    QPointer<NavigationController> nav;
};
