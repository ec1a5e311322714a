/*
 * Puts one form screen at a time in a real window and lets a test drive it with mouse clicks.
 * SetUp stores the signed-in user, openPushed builds the window and the navigation stack around
 * the screen, and tap lets the event loop run after its click. The window is owned here, while the
 * navigation controller is only watched.
 */
#pragma once

#include "../Network/NetworkTestFixture.h"

#include "Controller/BaseViewController.h"
#include "Controller/Form/EditFormViewController.h"
#include "Controller/Form/FormDetailViewController.h"
#include "Controller/Form/FormListViewController.h"
#include "Model/FormInfo.h"
#include "Service/FormRecord.h"
#include "View/Form/FormListCell.h"
#include "View/Form/FormListHeaderView.h"
#include "View/Form/FormSchoolView.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// The form screens in a phone window against a fake server, signed in as "tok-1" in 河南, with
// animations off and info texts that stay until read.
class FormScreenTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // This switch and the next are static and outlast the test, so TearDown has to set both
        // back.
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
        setProvince(QStringLiteral("河南"));
        setUser("user_wenli", "li");
        setUser("user_last_score", "588");
        setUser("user_token", "tok-1");
    }

    void TearDown() override
    {
        // The window goes first, then whatever its end left to deleteLater, while animations are
        // still off and the network fixture still stands.
        window.reset();
        flushDeletes();
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        Animations::setEnabled(true);
        NetworkTest::TearDown();
    }

    // A null receiver means every object with a pending deleteLater; they die now, not when an
    // event loop next gets control.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void settle() { TestUtil::spin(30); }

    // Reads the whole map, changes one key and writes it all back, so the other keys keep their
    // values.
    static void setUser(const QString &key, const QVariant &value)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }

    // Malformed text gives an empty object and no error.
    static QJsonObject json(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

    // A screen pushed over a root screen of its own, as the home tab pushes it.
    template <class T>
    T *openPushed(T *screen)
    {
        window = std::make_unique<AppWindow>();
        nav = new NavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->activateWindow();
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }

    static void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    ViewController *top() const { return nav ? nav->topViewController() : nullptr; }

    static QStringList events()
    {
        QStringList ids;
        for (const auto &e : AnalyticsRecorder::recordedEvents())
            ids.append(e.eventId);
        return ids;
    }

    std::unique_ptr<AppWindow> window;
    // Turns null by itself when the controller is destroyed, which top() relies on.
    QPointer<NavigationController> nav;
};
