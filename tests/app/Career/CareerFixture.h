/*
 * Gives career tests a window with a navigation stack, a stored user and a view of what the fake
 * server was asked. push() has stack() build the window on first use and puts a screen on it, and
 * top() finds the screen in front. The user values live in the config behind ToolsUtil, which
 * outlasts a single helper call. CollectJobSpy works apart from the fixture.
 */
#pragma once

#include "../Network/NetworkTestFixture.h"

#include "Controller/BaseViewController.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/ProgressHUD.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

#include <memory>

// Career screens in a phone window against a fake server, with animations off and info texts that
// stay until read.
class CareerTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
        setUser("user_wenli", "li");
    }

    void TearDown() override
    {
        window.reset();
        // Runs pending deleteLater() calls now, while the base fixture is still set up, so nothing
        // is left to a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        Animations::setEnabled(true);
        NetworkTest::TearDown();
    }

    static void setUser(const QString &key, const QVariant &value)
    {
        // The config is saved as a whole, so it is read first to keep the other keys.
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }
    static void signIn(const QString &token = QStringLiteral("tok-1"))
    {
        setUser("user_token", token);
        setUser("user_didLogin", true);
    }
    static QJsonObject json(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }
    static void settle() { TestUtil::spin(30); }

    // A window whose navigation stack starts with a plain screen.
    FadingNavigationController *stack()
    {
        // Built once; later calls return the same stack.
        if (!window) {
            window = std::make_unique<AppWindow>();
            nav = new FadingNavigationController(new BaseViewController);
            window->setRootViewController(nav);
            window->makeKeyAndVisible();
            settle();
        }
        return nav;
    }

    template <typename T>
    T *push(T *screen)
    {
        stack()->pushViewController(screen, false);
        settle();
        return screen;
    }

    template <typename T>
    T *top() const
    {
        // Null for a screen of another type as well, which lets tests poll it.
        return nav ? qobject_cast<T *>(nav->topViewController()) : nullptr;
    }

    QList<FakeServer::Request> requestsTo(const QString &path) const
    {
        QList<FakeServer::Request> out;
        for (const auto &r : server.requests())
            if (r.path == path)
                out << r;
        return out;
    }

    std::unique_ptr<AppWindow> window;
    // The window's tree owns the controller; this pointer turns null when it is destroyed.
    QPointer<FadingNavigationController> nav;
};

// Counts the career notifications and keeps what they carried.
struct CollectJobSpy
{
    // The observer's identity. The callback holds the spy's address, and this non-copyable member
    // keeps the spy from being copied.
    QObject owner;
    QVariantList objects;
    CollectJobSpy()
    {
        NotificationCenter::defaultCenter().addObserver(&owner, QStringLiteral("Notification_Collect_Job"),
                                                        [this](const QVariant &o) { objects << o; });
    }
};
