/*
 * Base for tests of the sign-in, registration and password screens. SetUp() puts process-wide
 * settings into a test state and builds a window with an empty root screen; TearDown() destroys
 * the window and then restores those settings. A typical test points the endpoints at a fake
 * server, presents a screen, types and taps through the helpers, and checks the requests, the
 * stored user settings, the message on show and the counted notifications. The input helpers let
 * the event loop run before they return.
 */
#pragma once

#include "FakeServer.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Controller/User/RegisterViewController.h"
#include "Controller/User/RetrievePasswordViewController.h"
#include "Controller/User/SignInGround.h"
#include "Controller/User/SocialSignInRow.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "View/ActionButton.h"
#include "View/CustomUITextField.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RepeatingTimer.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace AccountPaths {
// Used both as keys for FakeServer::setReply() and to compare with a request's path, so they carry
// the leading slash. The two reset calls live under /api, the others directly under /account.
inline const QString kLogin = QStringLiteral("/account/loginMobile.do");
inline const QString kRegister = QStringLiteral("/account/registerMobile.do");
inline const QString kThirdParty = QStringLiteral("/account/loginThirdParty.do");
inline const QString kAuthCode = QStringLiteral("/account/getAuthCode.do");
inline const QString kResetCode = QStringLiteral("/api/account/reset_account_authcode");
inline const QString kResetPassword = QStringLiteral("/api/account/reset_account_pwd");
} // namespace AccountPaths

// Counts the account notifications.
class LoginNotifications : public QObject
{
public:
    // Counts from construction on, so create it before the action that is expected to post.
    LoginNotifications()
    {
        auto &center = NotificationCenter::defaultCenter();
        center.addObserver(this, AccountBaseViewController::kLoginSuccess, [this](const QVariant &) {
            ++success;
            // Read inside the callback to prove the order: the signed-in flag must be stored by
            // the time observers are told. Reading it after the wait would also pass if it were
            // saved too late.
            didLoginAtPost = ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool();
        });
        center.addObserver(this, AccountBaseViewController::kLoginGiveup, [this](const QVariant &) { ++giveup; });
    }
    int success = 0;
    int giveup = 0;
    // Holds the state at the latest success; it stays false if none was posted.
    bool didLoginAtPost = false;
};

// A phone window with a screen of its own at the root, in a fresh home, with animations off, info
// texts that stay until read, the countdown timers on a manual clock and every account endpoint
// pointed at one server.
class AccountTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        // These switches come before any screen exists, so that no animation or countdown starts
        // in normal mode.
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
        RepeatingTimer::setManualClockForTesting(true);
        window = std::make_unique<AppWindow>();
        rootNav = new NavigationController(new BaseViewController);
        window->setRootViewController(rootNav);
        window->makeKeyAndVisible();
        // Keyboard focus needs an active window, and type() and clearField() both set the focus.
        window->activateWindow();
    }

    void TearDown() override
    {
        // The window and the screens waiting for deletion go first. A screen that outlived the
        // lines below would run against the real clock and the normal endpoints.
        window.reset();
        flushDeletes();
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        RepeatingTimer::setManualClockForTesting(false);
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    static void pointAt(const QString &baseUrl)
    {
        // The parts are simply joined, so baseUrl must end in a slash: "host/" becomes
        // "host/account/". TearDown() sets the endpoints back.
        ServerUtil::setAccountSite(baseUrl + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(baseUrl + QStringLiteral("account/"));
        ServerUtil::setApiBase(baseUrl + QStringLiteral("api/"));
        ServerUtil::setWebHost(baseUrl);
    }

    // Qt does not run deleteLater() deletions in plain event processing outside an event loop, so
    // they are sent here explicitly. Afterwards a QPointer to such an object reads null.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void settle() { TestUtil::spin(20); }

    // Presents the screen as its openers do: the root of a new navigation controller, modally.
    template <class T>
    T *present(T *screen)
    {
        // Remembers the latest modal; presenting a second one replaces the pointer, not the first
        // screen.
        modal = new NavigationController(screen);
        rootNav->topViewController()->presentViewController(modal, false);
        settle();
        return screen;
    }

    // Asks the window and not the modal pointer, which can stay set until a dismissed controller
    // is really deleted.
    bool modalClosed() const { return window->presentedViewControllers().isEmpty(); }
    ViewController *topOfModal() const { return modal ? modal->topViewController() : nullptr; }

    // Sends key events, so the field reacts as it does to a user, unlike with setText(). The text
    // goes in at the cursor; call clearField() first to replace what is there.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
        settle();
    }
    static void clearField(QLineEdit *field)
    {
        field->setFocus();
        // With everything selected, a single Backspace empties the field and still counts as an
        // edit by the user.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        settle();
    }
    static void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    // QQ (0) or Weibo (1) tapped where it is drawn: a picture of the painted row on the sign-in
    // screen, a button of its own on the combined screen.
    static void tapSocial(AccountBaseViewController *screen, int which)
    {
        // The row paints both pictures itself, so there is no child button to click and the place
        // comes from buttonRect().
        if (auto *login = qobject_cast<LoginViewController *>(screen)) {
            SocialSignInRow *row = login->socialRow();
            QTest::mouseClick(row, Qt::LeftButton, {}, row->buttonRect(which).center());
            settle();
            return;
        }
        tap(which == 0 ? screen->qqButton() : screen->weiboButton());
    }
    // The forgotten-password link tapped where the ground paints it.
    static void tapForgottenPassword(LoginViewController *login)
    {
        SignInGround *ground = login->ground();
        QTest::mouseClick(ground, Qt::LeftButton, {}, ground->linkFrame().center());
        settle();
    }
    static void advanceSeconds(int seconds)
    {
        // Takes milliseconds: 60 seconds are passed as 60000. Under the manual clock from SetUp()
        // a countdown moves on without real waiting.
        RepeatingTimer::advanceForTesting(seconds * 1000);
        settle();
    }

    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }
    static void setUser(const QString &key, const QVariant &value)
    {
        // Saving takes the whole map, so it is read, changed in one key and written back to keep
        // the other settings.
        QVariantMap u = ToolsUtil::getUserConfig();
        u.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(u);
    }
    // Empty while nothing is shown, so the text of an earlier message can't pass for a current
    // one.
    static QString hud() { return ProgressHUD::isVisible() ? ProgressHUD::status() : QString(); }
    static QString text(const char *key) { return Strings::localized(QString::fromLatin1(key)); }

    // A successful sign-in answer. Fields in extra are added or replace the defaults: {"uid", 9}
    // gives 9 instead of 7 and leaves the rest as it is.
    static FakeServer::Reply signedIn(const QString &token, const QJsonObject &extra = {})
    {
        QJsonObject data{{"token", token}, {"uid", 7}, {"nickName", "服务器昵称"}, {"gender", "1"},
                         {"userLogo", "https://img.example/a.png"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            data.insert(it.key(), it.value());
        return FakeServer::Reply::json({{"code", 0}, {"msg", ""}, {"data", data}});
    }
    static FakeServer::Reply ok() { return FakeServer::Reply::json({{"code", 0}, {"msg", ""}}); }
    // An answer the server gives normally but with an error code; pass a code other than 0, which
    // the successful replies use.
    static FakeServer::Reply refused(int code, const QString &msg)
    {
        return FakeServer::Reply::json({{"code", code}, {"msg", msg}});
    }

    std::unique_ptr<AppWindow> window;
    // Both pointers turn null when their controller is deleted, which is why topOfModal() can test
    // for it.
    QPointer<NavigationController> rootNav;
    QPointer<NavigationController> modal;
};
