/*
 * Runs one long user journey through the real AppDelegate and a server process. The server address
 * and the stored profile are set before launchToMeTab(), which drops the fixture's window and
 * points rootNav at the launched program's own navigation. Pushed screens are therefore still
 * found with pushedTop(), while presented ones need modalTop(). The steps build on each other: the
 * account registered first is used for the feedback, the sign-out and the second sign-in.
 */
#include "MeTabFixture.h"

#include "AppDelegate.h"
#include "DevServerProcess.h"
#include "Screenshot.h"
#include "ui/TabBarController.h"
#include "Network/UserNetworkUtil.h"
#include "ui/AlertController.h"
#include "ui/BarButtonItem.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// The launched program's me tab against the stand-in server, as a person uses it: register and sign
// in from the header, see the profile, send feedback, sign out in the settings.
class MeTabRoadTest : public MeTabTest
{
protected:
    void TearDown() override
    {
        // The launched program goes before the base fixture is taken down, so its screens never
        // outlive the environment they run in.
        delegate.reset();
        flushDeletes();
        MeTabTest::TearDown();
    }

    // Launches the program (not a first run: straight to the tabs) and opens the me tab.
    UserMainViewController *launchToMeTab()
    {
        // The delegate brings its own window. From here on the fixture's window is null, so
        // showMeTab() and presentedTop() must not be called after this.
        window.reset();
        ToolsUtil::setAppVersion();
        delegate = std::make_unique<AppDelegate>();
        delegate->setLaunchPauseMsForTesting(0);
        delegate->didFinishLaunching();
        auto *tabs = qobject_cast<TabBarController *>(delegate->window()->rootViewController());
        if (!tabs)
            return nullptr;
        tabs->setSelectedIndex(1);
        // With fewer than two tabs value(1) gives null instead of failing, and the casts pass null
        // on, so the caller sees one null result for any failed step.
        rootNav = qobject_cast<NavigationController *>(tabs->viewControllers().value(1));
        settle();
        me = rootNav ? qobject_cast<UserMainViewController *>(rootNav->topViewController()) : nullptr;
        return me;
    }

    template <class T>
    T *modalTop() const
    {
        const QList<ViewController *> presented = delegate->window()->presentedViewControllers();
        auto *nav = presented.isEmpty() ? nullptr : qobject_cast<NavigationController *>(presented.last());
        return nav ? qobject_cast<T *>(nav->topViewController()) : nullptr;
    }
    bool noModal() const { return delegate->window()->presentedViewControllers().isEmpty(); }

    QString requestCode(AccountBaseViewController *screen, const QString &mobile)
    {
        // Codes are counted before the tap so that an older one for the same number is not taken:
        // with one already sent, the wait ends only at the second. When none comes in time the
        // result is empty.
        const int before = int(server.smsCodesFor(mobile).size());
        tap(screen->getAuthCodeButton());
        QString code;
        TestUtil::waitUntil([&] {
            const QStringList codes = server.smsCodesFor(mobile);
            if (codes.size() > before)
                code = codes.last();
            return !code.isEmpty();
        });
        return code;
    }

    // The server's code for a profile request with this token.
    qint64 profileAnswerCode(const QString &token)
    {
        // Stays empty until the callback has run, which tells "no answer yet" from any code. The
        // result is the server's code, -2 when the answer has no integer code, or -1 when there is
        // no answer or the wait runs out.
        std::optional<qint64> code;
        BaseRequestInfo info;
        info.token = token;
        UserNetworkUtil().loadGaokaoInfo(info, [&](const std::optional<QJsonObject> &answer) {
            code = answer ? answer->value("code").toInteger(-2) : -1;
        });
        TestUtil::waitUntil([&] { return code.has_value(); });
        return code.value_or(-1);
    }

    DevServerProcess server;
    std::unique_ptr<AppDelegate> delegate;
};

const QString kMobile = QStringLiteral("13912345678");

} // namespace

TEST_F(MeTabRoadTest, RegisterSeeTheProfileSendFeedbackAndSignOut)
{
    ASSERT_TRUE(server.start());
    pointAt(server.baseUrl());
    // The profile is stored before the launch and shows up in the header after registration: this
    // place, "li" as 理科 and the score 633 make "浙江  理科  633".
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", "浙江");
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    setUser("user_wenli", "li");
    setUser("user_last_score", "633");
    auto *tab = launchToMeTab();
    ASSERT_NE(tab, nullptr);

    // Registration from the header signs in; the header then shows the account and the profile.
    tap(tab->registerButton());
    auto *reg = modalTop<RegisterViewController>();
    ASSERT_NE(reg, nullptr);
    type(reg->phoneTextField(), kMobile);
    const QString code = requestCode(reg, kMobile);
    // A request that timed out returned an empty string, so it stops here rather than as a
    // puzzling failure of the registration.
    ASSERT_EQ(code.size(), 6);
    type(reg->authCodeTextField(), code);
    type(reg->passwordTextField(), "road-pass1");
    tap(reg->registerButton());
    // Registration is answered asynchronously, so both signs are awaited: the name in the header
    // and the closed modal.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return tab->nicknameLabel()->isVisible() && noModal(); }));
    settle();
    EXPECT_EQ(tab->nicknameLabel()->text(), kMobile);
    EXPECT_EQ(tab->profileLabel()->text(), "浙江  理科  633");
    EXPECT_FALSE(tab->loginButton()->isVisible());
    // The counts arrive separately from the sign-in, so the picture waits until one has been
    // stored.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return user("user_collect_sch_count").isValid(); }));
    ProgressHUD::dismiss();
    settle();
    Screenshot::save(delegate->window(), "me_tab_launched_signed_in");
    // Kept for the rest of the test: it is answered with 0 now, must be refused after the
    // sign-out, and must differ from the token of the second sign-in.
    const QString token = user("user_token").toString();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(profileAnswerCode(token), 0);
    ProgressHUD::dismiss();

    // Feedback: one too long is refused with the server's message and kept, then a short one is sent.
    tapRow(tab->rowsView(), UserMainViewController::FeedbackRow);
    auto *feedback = pushedTop<FeedbackViewController>();
    ASSERT_NE(feedback, nullptr);
    feedback->contentTextView()->setFocus();
    // One character over the limit of 2000 named in the message. Each is a single UTF-16 unit, so
    // size() below counts 2001 as well.
    feedback->contentTextView()->insertPlainText(QString(2001, QChar(u'长')));
    tap(feedback->submitButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == "反馈内容不能超过2000字"; }));
    EXPECT_EQ(feedback->contentTextView()->toPlainText().size(), 2001);
    ProgressHUD::dismiss();
    feedback->contentTextView()->clear();
    feedback->contentTextView()->insertPlainText("志愿表导出功能很好用");
    type(feedback->contactTextField(), kMobile);
    tap(feedback->submitButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("user_feedback_alert_success"); }));
    // The feedback screen leaves by itself after the success message. The next row can be tapped
    // only once the me tab is on top again.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rootNav->topViewController() == tab; }));
    ProgressHUD::dismiss();

    // Sign out in the settings: the token is refused by the server from then on.
    tapRow(tab->rowsView(), UserMainViewController::SettingsRow);
    auto *settings = pushedTop<SettingViewController>();
    ASSERT_NE(settings, nullptr);
    // This is the view's own tapRow(), not the fixture's mouse click. Rows count from 0, so 3 is
    // the last of the four rows shown to a signed-in user.
    settings->rowsView()->tapRow(3);
    settle();
    ASSERT_NE(AlertController::current(), nullptr);
    ASSERT_TRUE(AlertController::current()->triggerAction(text("setting_alert_button_exit")));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rootNav->topViewController() == tab; }));
    EXPECT_TRUE(tab->loginButton()->isVisible());
    EXPECT_FALSE(user("user_nickName").isValid());
    // Every poll sends a new request with the old token, because the me tab can be back on top
    // before the server has dropped that token.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return profileAnswerCode(token) == 11004; }, 5000));
    ProgressHUD::dismiss();

    // Signing in again from the header with the password.
    tap(tab->loginButton());
    auto *login = modalTop<LoginViewController>();
    ASSERT_NE(login, nullptr);
    type(login->phoneTextField(), kMobile);
    type(login->passwordTextField(), "road-pass1");
    tap(login->loginButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return tab->nicknameLabel()->isVisible() && noModal(); }));
    EXPECT_NE(user("user_token").toString(), token);
}
