/*
 * Builds the home tab in a window and lets tests drive it and read back what happened. Stored
 * settings and server answers go in before showHome(), since the tab is built from them. Taps and
 * sign-in helpers then act on it, and the query helpers look at the pushed and presented screens,
 * the analytics events and the server's requests. Actions end in settle(), which runs the event
 * loop, and flushDeletes() is needed before checking that something is gone.
 */
#pragma once

#include "../Network/NetworkTestFixture.h"
#include "HomeTab.h"
#include "TestUtil.h"

#include "Controller/HomePage/WellViewController.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Service/PendingFormSaves.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationController.h"
#include "ui/TabBarItem.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBarController.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

#include <memory>

// The home tab as the program shows it (tab 0 of a tab bar, in its fading navigation stack, a plain
// second tab beside it) in a phone window, against a fake server that is both API base and web host,
// with animations off and info texts that stay until read.
class HomeTest : public NetworkTest
{
public:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
        server.setDefaultReply(FakeServer::Reply::json(json(R"({"code":0,"data":{}})")));
        setAnswer("/api/native_get_collect_count", R"({"code":0,"data":{"collect_list":[]}})");
        // Keeps the campaign pop-up away by default; a test that wants it sets another answer
        // after this SetUp().
        setAnswer("/api/query_activity", R"({"code":0,"data":{"showType":"none"}})");
    }

    void TearDown() override
    {
        // The window goes first, and its deferred deletions run while the server and the test-wide
        // switches are still in place. The switches are process-wide, so they are put back for the
        // next test.
        window.reset();
        flushDeletes();
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        Animations::setEnabled(true);
        NetworkTest::TearDown();
    }

    // Shows the tabs with the home tab selected; the settings are read as they stand.
    WellViewController *showHome()
    {
        // The earlier window and what it left for deletion are gone before new controllers are
        // made, so a test may call this repeatedly.
        window.reset();
        flushDeletes();
        window = std::make_unique<AppWindow>();
        tabs = new TabBarController;
        home = new WellViewController;
        homeNav = new FadingNavigationController(home);
        otherNav = new NavigationController(new BaseViewController);
        // Named as the live root names its tabs.
        homeNav->tabBarItem()->setAccessibilityLabel(Strings::localized(QStringLiteral("tab_home")));
        otherNav->tabBarItem()->setAccessibilityLabel(Strings::localized(QStringLiteral("tab_me")));
        tabs->setViewControllers({homeNav, otherNav});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        settle();
        return home;
    }

    // The window the home tab lives in: the fixture's, or the launched program's.
    AppWindow *win() const { return window ? window.get() : AppWindow::keyWindow(); }

    // Text that does not parse gives an empty object, not an error.
    static QJsonObject json(const char *text) { return QJsonDocument::fromJson(text).object(); }
    void setAnswer(const QString &path, const char *text) { server.setReply(path, FakeServer::Reply::json(json(text))); }

    // Objects given to deleteLater() can stay pending while a test body spins the loop; this
    // deletes them at once.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void settle() { TestUtil::spin(20); }

    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }
    // Saving takes the whole map, so it is read first to keep the other settings.
    static void setUser(const QString &key, const QVariant &value)
    {
        QVariantMap u = ToolsUtil::getUserConfig();
        u.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(u);
    }
    // Only stores the state. Screens already open hear of a sign-in through completeSignIn().
    static void signInStored(const QString &token = QStringLiteral("tok-1"))
    {
        setUser("user_didLogin", true);
        setUser("user_token", token);
    }
    // What the account screens do at the end of a sign-in: store it, close, tell everyone.
    void completeSignIn(const QString &token = QStringLiteral("tok-1"))
    {
        // Stored before the notice is posted, so that whoever answers it finds the token.
        signInStored(token);
        if (!win()->presentedViewControllers().isEmpty())
            win()->presentedViewControllers().first()->dismissViewController(false);
        flushDeletes();
        NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
        settle();
    }
    // Like completeSignIn(), but stores nothing and posts the give-up notice.
    void giveUpSignIn()
    {
        if (!win()->presentedViewControllers().isEmpty())
            win()->presentedViewControllers().first()->dismissViewController(false);
        flushDeletes();
        NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginGiveup);
        settle();
    }

    // Gives null when the top screen is of another type, so it serves to check both presence and
    // absence.
    template <class T>
    T *pushedTop() const
    {
        return homeNav ? qobject_cast<T *>(homeNav->topViewController()) : nullptr;
    }
    template <class T>
    T *presentedTop() const
    {
        const QList<ViewController *> presented = win()->presentedViewControllers();
        // The last one presented is looked at, and only if it is a navigation stack; a screen
        // presented bare gives null.
        auto *nav = presented.isEmpty() ? nullptr : qobject_cast<NavigationController *>(presented.last());
        return nav ? qobject_cast<T *>(nav->topViewController()) : nullptr;
    }
    bool onlyHomeShown() const
    {
        return win()->presentedViewControllers().isEmpty() && homeNav && homeNav->topViewController() == home;
    }

    // The list keeps growing during a test. To see what one action recorded, take the size before
    // it and read from that index on.
    static QStringList events()
    {
        QStringList out;
        for (const AnalyticsRecorder::Event &e : AnalyticsRecorder::recordedEvents())
            out.append(e.eventId);
        return out;
    }

    QList<FakeServer::Request> requestsTo(const QString &path) const
    {
        QList<FakeServer::Request> out;
        for (const FakeServer::Request &r : server.requests())
            if (r.path == path)
                out.append(r);
        return out;
    }

    // A point of (0, 0) counts as null and lands in the widget's centre, so the top left corner
    // pixel cannot be tapped this way.
    static void tap(QWidget *widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        settle();
    }

    std::unique_ptr<AppWindow> window;
    // Guarded pointers that own nothing: they turn null when their controllers are deleted, which
    // pushedTop() and onlyHomeShown() rely on.
    QPointer<TabBarController> tabs;
    QPointer<WellViewController> home;
    QPointer<NavigationController> homeNav;
    QPointer<NavigationController> otherNav;
};
