/*
 * Takes the account forms through registration, sign-in, password reset and refusals against a
 * server run as a separate process. Each test starts the server first, which also points the app
 * at it, then types into the forms and taps their buttons. Results arrive asynchronously, so the
 * tests poll notification counts, the HUD text or the stored user config. SMS codes come back
 * through the server's console, which lets one test read what a person would get on the phone.
 */
#include "AccountFixture.h"

#include "Controller/User/UserMainViewController.h"
#include "DevServerProcess.h"
#include "Service/AccountSession.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The whole road against the stand-in server, from the "me" tab as a person takes it; SMS codes are
// read from the server's console.
class AccountRoadTest : public AccountTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the window used below belongs to it.
        AccountTest::SetUp();
        me = new UserMainViewController;
        rootNav = new NavigationController(me);
        window->setRootViewController(rootNav);
        settle();
    }

    // Returns false if the process does not start, leaving the app's endpoints alone; tests assert
    // on the result before they send anything.
    bool startServer(const QStringList &args = {})
    {
        if (!server.start(args))
            return false;
        pointAt(server.baseUrl());
        return true;
    }

    // Taps the SMS-code button and waits for a new code on the console.
    QString requestCode(AccountBaseViewController *screen, const QString &mobile)
    {
        // Counted before the tap, so an older code for the same number is not taken for the new
        // one. When the reset asks for a code after a registration, one code is already listed and
        // the wait lasts until there are two.
        const int before = server.smsCodesFor(mobile).size();
        tap(screen->getAuthCodeButton());
        QString code;
        // The wait's result is not checked here: on a timeout the code stays empty, which callers
        // catch by asserting a length of 6.
        TestUtil::waitUntil([&] {
            const QStringList codes = server.smsCodesFor(mobile);
            if (codes.size() > before)
                code = codes.last();
            return !code.isEmpty();
        });
        return code;
    }

    template <class T>
    T *top() const
    {
        // Looks at the last presented controller and the top of its navigation stack, so it also
        // finds a form pushed from the sign-in screen. The result is null when nothing is
        // presented or the top screen is not a T.
        const QList<ViewController *> presented = window->presentedViewControllers();
        auto *nav = presented.isEmpty() ? nullptr : qobject_cast<NavigationController *>(presented.last());
        return nav ? qobject_cast<T *>(nav->topViewController()) : nullptr;
    }

    // Returns right after the tap, without waiting for the server; the caller waits for the
    // outcome it expects. A failed ASSERT in here leaves only this helper, not the calling test.
    void signIn(const QString &mobile, const QString &password)
    {
        tap(me->loginButton());
        auto *login = top<LoginViewController>();
        ASSERT_NE(login, nullptr);
        type(login->phoneTextField(), mobile);
        type(login->passwordTextField(), password);
        tap(login->loginButton());
    }

    bool signedInAs(const QString &mobile) const
    {
        // Stored config, closed form and visible header must all agree. Callers poll this after
        // the success notification, since these need not all change at the same moment. The
        // expected nickname is the mobile number itself.
        return user("user_didLogin").toBool() && user("user_nickName").toString() == mobile && modalClosed()
               && me->nicknameLabel()->isVisible() && me->nicknameLabel()->text() == mobile;
    }

    DevServerProcess server;
    // A QPointer turns null if the controller is destroyed, instead of dangling.
    QPointer<UserMainViewController> me;
};

const QString kMobile = QStringLiteral("13800138000");

} // namespace

TEST_F(AccountRoadTest, RegisterSignOutSignInResetAndSignInWithTheNewPassword)
{
    ASSERT_TRUE(startServer());
    // Counts across the whole test, so each later wait names the running total: 1 after
    // registering, 2 after signing in, 3 after the reset, 4 with the new password.
    LoginNotifications notes;
    EXPECT_TRUE(me->loginButton()->isVisible());

    // Register from the sign-in screen.
    tap(me->loginButton());
    auto *login = top<LoginViewController>();
    ASSERT_NE(login, nullptr);
    tap(login->registerButton());
    auto *reg = top<RegisterViewController>();
    ASSERT_NE(reg, nullptr);
    type(reg->phoneTextField(), kMobile);
    const QString regCode = requestCode(reg, kMobile);
    ASSERT_EQ(regCode.size(), 6);
    type(reg->authCodeTextField(), regCode);
    type(reg->passwordTextField(), "first-pass");
    tap(reg->registerButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    EXPECT_TRUE(TestUtil::waitUntil([&] { return signedInAs(kMobile); }));
    EXPECT_FALSE(user("user_token").toString().isEmpty());

    AccountSession::signOut();
    EXPECT_FALSE(user("user_didLogin").toBool());
    // Signing out removes the token entry altogether, hence isValid() and not a check for an empty
    // string.
    EXPECT_FALSE(user("user_token").isValid());
    EXPECT_TRUE(me->loginButton()->isVisible());

    // Sign in with the password.
    signIn(kMobile, "first-pass");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 2; }));
    EXPECT_TRUE(TestUtil::waitUntil([&] { return signedInAs(kMobile); }));
    AccountSession::signOut();

    // Reset the password with a new code; the reset signs in.
    tap(me->loginButton());
    login = top<LoginViewController>();
    ASSERT_NE(login, nullptr);
    type(login->phoneTextField(), kMobile);
    tapForgottenPassword(login);
    auto *reset = top<RetrievePasswordViewController>();
    ASSERT_NE(reset, nullptr);
    // No number is typed on the reset screen: the code can only arrive for kMobile if the screen
    // took over the one typed in the sign-in form.
    const QString resetCode = requestCode(reset, kMobile);
    ASSERT_EQ(resetCode.size(), 6);
    type(reset->authCodeTextField(), resetCode);
    type(reset->passwordTextField(), "second-pass");
    tap(reset->confirmButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 3; }));
    EXPECT_TRUE(TestUtil::waitUntil([&] { return signedInAs(kMobile); }));
    AccountSession::signOut();

    // The old password is refused, the new one signs in.
    signIn(kMobile, "first-pass");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("http_response_error_code_account_psw_wrong"); }));
    EXPECT_FALSE(user("user_didLogin").toBool());
    // A refused sign-in leaves its form open, so it is closed by hand before signIn() opens
    // another. This is the one giveup counted at the end.
    top<LoginViewController>()->gotoBack();
    settle();
    ProgressHUD::dismiss();
    signIn(kMobile, "second-pass");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 4; }));
    EXPECT_TRUE(TestUtil::waitUntil([&] { return signedInAs(kMobile); }));
    EXPECT_EQ(notes.giveup, 1);
}

TEST_F(AccountRoadTest, RefusalsShowTheirMessageAndLeaveTheLoginStateAsItWas)
{
    ASSERT_TRUE(startServer());
    // An account to refuse things to; then signed out with an earlier account's name kept.
    {
        // The block limits these counters to the preparation; each case below has its own.
        LoginNotifications notes;
        auto *reg = present(new RegisterViewController);
        type(reg->phoneTextField(), kMobile);
        const QString code = requestCode(reg, kMobile);
        type(reg->authCodeTextField(), code);
        type(reg->passwordTextField(), "right-pass");
        tap(reg->registerButton());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
        settle();
        AccountSession::signOut();
    }
    // Taken after signing out, so it holds what signOut() keeps; every refusal must leave the
    // whole map equal to it.
    const QVariantMap before = ToolsUtil::getUserConfig();

    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString message;
    };
    // Submits wrongGuessesFirst wrong codes, waiting for each refusal, then makes a last attempt
    // with the right or a wrong code and leaves its result to the caller.
    const auto registerWith = [this](const QString &mobile, bool rightCode, int wrongGuessesFirst) {
        auto *reg = present(new RegisterViewController);
        type(reg->phoneTextField(), mobile);
        const QString code = requestCode(reg, mobile);
        type(reg->passwordTextField(), "new-pass1");
        for (int i = 0; i < wrongGuessesFirst; ++i) {
            // Clears the previous refusal, whose identical text would otherwise end the next wait
            // before the server had answered.
            ProgressHUD::dismiss();
            clearField(reg->authCodeTextField());
            // Stays wrong even if the server happened to issue 000000, in which case 111111 is
            // typed.
            type(reg->authCodeTextField(), code == "000000" ? "111111" : "000000");
            tap(reg->registerButton());
            TestUtil::waitUntil([&] { return hud() == text("http_response_error_code_account_auth_code_wrong"); });
        }
        ProgressHUD::dismiss();
        clearField(reg->authCodeTextField());
        type(reg->authCodeTextField(), rightCode ? code : (code == "000000" ? "111111" : "000000"));
        tap(reg->registerButton());
    };
    // In the sixth-guess case five wrong codes come first and the right one is then refused too,
    // with the wrong-code message. Each registration case uses its own number, so guesses do not
    // add up between them.
    const Case cases[] = {
        {"wrong code", [&] { registerWith("13900000001", false, 0); }, text("http_response_error_code_account_auth_code_wrong")},
        {"sixth guess", [&] { registerWith("13900000002", true, 5); }, text("http_response_error_code_account_auth_code_wrong")},
        {"wrong password", [&] { signIn(kMobile, "wrong-pass"); }, text("http_response_error_code_account_psw_wrong")},
        {"unknown account", [&] { signIn("13900000003", "any-pass"); }, text("http_response_error_code_account_no_exist")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoginNotifications notes;
        c.act();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == c.message; })) << hud().toStdString();
        EXPECT_EQ(notes.success, 0);
        EXPECT_EQ(ToolsUtil::getUserConfig(), before);
        EXPECT_FALSE(modalClosed());
        // The refused form is still presented; it is closed and deleted, and the HUD cleared, so
        // that the next case starts from the bare tab with no old message to match.
        window->presentedViewControllers().first()->dismissViewController(false);
        settle();
        flushDeletes();
        ProgressHUD::dismiss();
    }
}

TEST_F(AccountRoadTest, AnExpiredCodeIsRefusedWithItsMessage)
{
    // With a lifetime of 0 the code has expired by the time it is submitted, so even the correct
    // one is refused.
    ASSERT_TRUE(startServer({"--sms-code-lifetime", "0"}));
    LoginNotifications notes;
    auto *reg = present(new RegisterViewController);
    type(reg->phoneTextField(), kMobile);
    const QString code = requestCode(reg, kMobile);
    ASSERT_EQ(code.size(), 6);
    type(reg->authCodeTextField(), code);
    type(reg->passwordTextField(), "right-pass");
    tap(reg->registerButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("http_response_error_code_account_auth_code_wrong"); }));
    EXPECT_EQ(notes.success, 0);
    // No account has signed in during this test, so the entry must not exist at all, whereas after
    // a sign-out it is checked for being false.
    EXPECT_FALSE(user("user_didLogin").isValid());
    EXPECT_EQ(reg->authCodeTextField()->text(), code); // nothing typed is lost
}
