/*
 * Gives a test a real window and navigation stack whose API calls end at a fake server owned by
 * the test. A test registers its answers with the reply helpers, pushes a screen onto nav, lets
 * the event loop run through settle, idle or arrived, and then acts with mouse and key events or
 * reads what the server and the analytics recorder saw. Animations, the HUD's time scale and the
 * API base are shared by the whole process, so what SetUp changes there TearDown has to put back.
 */
#pragma once

#include "FakeServer.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/Search/SearchTabPager.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/NetworkActivity.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

// A phone window with a navigation stack over a plain root, in a fresh home, animations off, the API
// base on a fake server.
class SearchScreenTest : public AppHomeTest
{
protected:
    // The API base is set before the window exists, so whatever a screen sends from its first
    // moment goes to the fake server.
    void SetUp() override
    {
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
        // Calls arrive under /api/, which is why the paths given to reply start with it.
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        window = std::make_unique<AppWindow>();
        nav = new NavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->activateWindow();
    }

    void TearDown() override
    {
        // Requests still under way would otherwise answer into screens that the next line
        // destroys.
        TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; });
        window.reset();
        // Objects given to deleteLater go now; with no event loop running between tests they would
        // live on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    // Lets a fixed time pass and checks nothing. Where there is a state to wait for, waitUntil is
    // the surer choice.
    static void settle() { TestUtil::spin(30); }
    // True at once when no request has started yet, so settle after a push before calling it;
    // false when the wait runs out.
    static bool idle() { return TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }); }

    // Reads the whole map, changes one key and saves it back, so the user's other settings stay.
    static void setUser(const QString &key, const QVariant &value)
    {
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

    // Success envelopes: this one nests its payload under data, while okList puts the array at the
    // top level under list.
    static QJsonObject ok(const QJsonObject &data) { return QJsonObject{{"code", 0}, {"msg", ""}, {"data", data}}; }
    static QJsonObject okList(const QJsonArray &list) { return QJsonObject{{"code", 0}, {"msg", ""}, {"list", list}}; }

    void reply(const QString &path, const QJsonObject &answer) { server.setReply(path, FakeServer::Reply::json(answer)); }
    void replySlow(const QString &path, int ms, const QJsonObject &answer)
    {
        server.setReply(path, FakeServer::Reply::slow(ms, FakeServer::Reply::json(answer)));
    }
    // Returns copies whose path matches exactly, in the order in which the server lists them.
    QList<FakeServer::Request> requestsTo(const QString &path) const
    {
        QList<FakeServer::Request> out;
        for (const FakeServer::Request &r : server.requests())
            if (r.path == path)
                out.append(r);
        return out;
    }
    // Waits until more than `before` requests reached the path.
    bool arrived(const QString &path, int before) const
    {
        // Take the count before the action and pass it in: with 2 requests before, the third one
        // ends the wait.
        return TestUtil::waitUntil([&] { return requestsTo(path).size() > before; });
    }

    static int eventCount(const QString &id)
    {
        int n = 0;
        for (const AnalyticsRecorder::Event &e : AnalyticsRecorder::recordedEvents())
            n += e.eventId == id;
        return n;
    }

    // Types text key by key as a keyboard (or an input method) delivers it.
    static void typeText(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            // The character travels as the event's text with no real key code, so the widget must
            // read the text.
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            // Reactions to one character run before the next one comes.
            QCoreApplication::processEvents();
        }
    }

    static void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    // Taps a tab of a two-tab pager as a person does: a press and a release over the middle of its share.
    static void tapTab(SearchTabPager *pager, bool left)
    {
        QTest::mouseClick(pager, Qt::LeftButton, {}, pager->tabRect(left).center());
        settle();
    }
    // Scrolls a row into view and taps it as a person would.
    static void tapRow(TableView *table, const TableViewIndexPath &path)
    {
        // A row out of view may have no cell, so it is brought into view first.
        table->scrollToRow(path, TableView::ScrollPosition::Top);
        settle();
        TableViewCell *cell = table->cellForRow(path);
        ASSERT_NE(cell, nullptr);
        tap(cell);
    }

    // Declared before the window, so it is destroyed after it.
    FakeServer server;
    std::unique_ptr<AppWindow> window;
    // Becomes null by itself when the window takes the stack down with it.
    QPointer<NavigationController> nav;
};
