/*
 * Drives the registration and password-reset screens against a fake HTTP server and checks what
 * the user sees, which request parts arrive and what is stored. The parameterised fixture presents
 * one of the two screens, keeps a guarded pointer to it and hides the differences in class, action
 * button and request path, so that one test body serves both. Tests that talk to the server set
 * its reply and point the app at it before they open a screen, then type, tap and wait for a
 * message, a request count or a countdown. The last three tests use the plain account fixture, as
 * each concerns one screen.
 */
#include "AccountFixture.h"

#include "Controller/HTML5/WebContentViewController.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace AccountPaths;

namespace {

// The registration and reset screens share their form; most cases run on both.
enum class Screen { Register, Reset };

// A TEST_P on this fixture runs twice, once per screen. The helpers cast the base pointer back to
// the concrete class, because the action button and its click handler have different names on the
// two screens.
class CodeFormTest : public AccountTest, public ::testing::WithParamInterface<Screen>
{
protected:
    // Must run before the other helpers that dereference `screen`. A second call replaces the
    // pointer, so a test that still needs the earlier screen keeps its own copy.
    AccountBaseViewController *open()
    {
        if (GetParam() == Screen::Register)
            screen = present(new RegisterViewController);
        else
            screen = present(new RetrievePasswordViewController);
        return screen;
    }
    // Tries the registration class first and otherwise takes the screen to be the reset one, so a
    // screen has to be open.
    ActionButton *actionButton() const
    {
        if (auto *r = qobject_cast<RegisterViewController *>(screen.data()))
            return r->registerButton();
        return qobject_cast<RetrievePasswordViewController *>(screen.data())->confirmButton();
    }
    // Calls the click handler directly instead of tapping the button. The form's checks therefore
    // run even with an empty field, when the button is disabled and a tap would do nothing.
    void submit()
    {
        if (auto *r = qobject_cast<RegisterViewController *>(screen.data()))
            r->clickRegister();
        else
            qobject_cast<RetrievePasswordViewController *>(screen.data())->clickConfirm();
        settle();
    }
    // Both kinds of request go to a different path on each screen, so tests set the server's reply
    // through these two helpers rather than through a constant.
    QString codePath() const { return GetParam() == Screen::Register ? kAuthCode : kResetCode; }
    QString submitPath() const { return GetParam() == Screen::Register ? kRegister : kResetPassword; }
    QString codeButtonTitle() const { return screen->getAuthCodeButton()->text(); }

    // Guarded, so it turns null when the screen is deleted instead of dangling.
    QPointer<AccountBaseViewController> screen;
};

} // namespace

// The lambda names the runs, so a failure ends in /Register or /Reset instead of /0 or /1.
INSTANTIATE_TEST_SUITE_P(Screens, CodeFormTest, ::testing::Values(Screen::Register, Screen::Reset),
                         [](const auto &info) { return info.param == Screen::Register ? "Register" : "Reset"; });

TEST_P(CodeFormTest, SubmitChecksRunInOrderWithThePasswordLengthLast)
{
    struct Case
    {
        const char *mobile;
        const char *code;
        const char *password;
        const char *messageKey; // nullptr: sent
    };
    // The lengths bracket the accepted range of 6 to 18: 5 characters are refused and 6 are sent,
    // 18 are sent and 19 refused. An empty password gets a message of its own. The row with no
    // code and the password "abc" breaks two checks at once, which fixes their order.
    const Case cases[] = {
        {"", "123456", "secret1", "user_alert_phone_is_null"},
        {"13800138000", "123456", "", "user_alert_password_is_null"},
        {"13800138000", "", "secret1", "user_alert_authcode_is_null"},
        {"13800138000", "", "abc", "user_alert_authcode_is_null"}, // the code is asked for before the length
        {"13800138000", "123456", "abcde", "user_alert_password_fomat_error"},
        {"13800138000", "123456", "abcdef", nullptr},
        {"13800138000", "123456", "abcdefghijklmnopqr", nullptr},
        {"13800138000", "123456", "abcdefghijklmnopqrs", "user_alert_password_fomat_error"},
        {"12345", "123456", "abcdef", nullptr}, // no mobile format test on submit
    };
    FakeServer server;
    // The cases that pass the form's checks are refused by the server, so nobody gets signed in
    // between cases. The refusal's text is empty; the message awaited below is the app's own for
    // this code.
    server.setReply(submitPath(), refused(11202, ""));
    pointAt(server.baseUrl());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mobile) + "/" + c.code + "/" + c.password);
        // Requests and message would otherwise carry over to the next case. The 18-character
        // password awaits the same message as the 6-character one, so a leftover would end its
        // wait before its own request was answered.
        server.clearRequests();
        ProgressHUD::dismiss();
        open();
        type(screen->phoneTextField(), c.mobile);
        type(screen->authCodeTextField(), c.code);
        type(screen->passwordTextField(), c.password);
        submit();
        if (c.messageKey) {
            EXPECT_EQ(hud(), text(c.messageKey));
            EXPECT_EQ(server.requestCount(), 0);
        } else {
            ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("http_response_error_code_account_auth_code_wrong"); }));
            ASSERT_EQ(server.requestCount(), 1);
            const FakeServer::Request sent = server.lastRequest();
            EXPECT_EQ(sent.partValue("account"), c.mobile);
            EXPECT_EQ(sent.partValue("password"), c.password);
            EXPECT_EQ(sent.partValue("authCode"), c.code);
            EXPECT_FALSE(user("user_didLogin").isValid());
        }
        // The old screen is closed and its pending deletion carried out before the next case opens
        // another.
        screen->dismissViewController(false);
        settle();
        flushDeletes();
    }
}

// The button asks for filled fields, not valid ones: a code of one character is enough. Emptying a
// field later disables it again.
TEST_P(CodeFormTest, ActionButtonNeedsAllThreeFields)
{
    open();
    ActionButton *button = actionButton();
    type(screen->phoneTextField(), "13800138000");
    type(screen->passwordTextField(), "secret1");
    EXPECT_FALSE(button->isEnabled());
    type(screen->authCodeTextField(), "1");
    EXPECT_TRUE(button->isEnabled());
    clearField(screen->phoneTextField());
    EXPECT_FALSE(button->isEnabled());
}

// The mobile is a single digit and the code and password stay empty, so Return moves the focus
// without judging what was typed.
TEST_P(CodeFormTest, ReturnKeyWalksMobileCodePasswordThenCloses)
{
    open();
    type(screen->phoneTextField(), "1");
    QTest::keyClick(screen->phoneTextField(), Qt::Key_Return);
    EXPECT_TRUE(screen->authCodeTextField()->hasFocus());
    QTest::keyClick(screen->authCodeTextField(), Qt::Key_Return);
    EXPECT_TRUE(screen->passwordTextField()->hasFocus());
    QTest::keyClick(screen->passwordTextField(), Qt::Key_Return);
    EXPECT_FALSE(screen->passwordTextField()->hasFocus());
}

TEST_P(CodeFormTest, CodeRequestChecksTheMobileAndSendsOnlyAValidOne)
{
    FakeServer server;
    server.setReply(codePath(), ok());
    pointAt(server.baseUrl());
    open();
    QPushButton *button = screen->getAuthCodeButton();
    EXPECT_FALSE(button->isEnabled()); // waits for a number
    type(screen->phoneTextField(), "1380013800");
    EXPECT_TRUE(button->isEnabled());
    tap(button);
    EXPECT_EQ(hud(), text("user_alert_phone_format_is_error"));
    EXPECT_EQ(server.requestCount(), 0);

    // type() adds to what the field holds, so the ten digits 1380013800 become the valid number
    // 13800138000.
    type(screen->phoneTextField(), "0");
    tap(button);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE(screen->authCodeTextField()->hasFocus());
    const FakeServer::Request sent = server.lastRequest();
    // The two requests name the number differently, so the reset branch also checks that
    // registration's part names are absent.
    if (GetParam() == Screen::Register) {
        EXPECT_EQ(sent.partValue("mobile"), "13800138000");
        EXPECT_EQ(sent.partValue("authtype"), "reg");
    } else {
        EXPECT_EQ(sent.partValue("account"), "13800138000");
        EXPECT_FALSE(sent.partNames().contains("authtype"));
        EXPECT_FALSE(sent.partNames().contains("mobile"));
    }
}

TEST_P(CodeFormTest, CountdownRunsSixtySecondsAndAllowsAResendOnlyAfterIt)
{
    FakeServer server;
    server.setReply(codePath(), ok());
    pointAt(server.baseUrl());
    open();
    QPushButton *button = screen->getAuthCodeButton();
    type(screen->phoneTextField(), "13800138000");
    tap(button);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->isCountingDown(); }));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(codeButtonTitle(), text("user_get_authcode")); // the first second keeps the title

    advanceSeconds(1);
    EXPECT_EQ(codeButtonTitle(), "59" + text("user_get_authcode_again"));
    // Typing during the countdown does not make the button ready.
    clearField(screen->phoneTextField());
    type(screen->phoneTextField(), "13900001111");
    EXPECT_FALSE(button->isEnabled());

    // 1 + 58 = 59 seconds have now passed, which leaves 60 - 59 = 1 on the title. The button has
    // to stay disabled through this last second, and a tap on it must leave the request count at
    // 1.
    advanceSeconds(58);
    EXPECT_EQ(codeButtonTitle(), "1" + text("user_get_authcode_again"));
    EXPECT_FALSE(button->isEnabled());
    tap(button);
    EXPECT_EQ(server.requestCount(), 1);

    advanceSeconds(1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(codeButtonTitle(), text("user_get_authcode"));
    EXPECT_FALSE(screen->isCountingDown());
    tap(button);
    // Both conditions are awaited, because a request that has reached the server does not yet mean
    // that the screen is counting. The new countdown starts from a full 60, so two seconds later
    // it shows 58.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 2 && screen->isCountingDown(); }));
    EXPECT_EQ(screen->authcodeTimerNumber(), 60);
    advanceSeconds(2);
    EXPECT_EQ(codeButtonTitle(), "58" + text("user_get_authcode_again"));
}

// A failed request must not cost the user the sixty-second wait: no countdown is left running, and
// the focus stays off the code field, to which a successful request moves it.
TEST_P(CodeFormTest, RefusedOrUnansweredCodeRequestMakesTheButtonReadyAtOnce)
{
    FakeServer server;
    server.setReply(codePath(), refused(11201, "no such account"));
    pointAt(server.baseUrl());
    open();
    type(screen->phoneTextField(), "13800138000");
    tap(screen->getAuthCodeButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("http_response_error_code_account_no_exist"); }));
    EXPECT_TRUE(screen->getAuthCodeButton()->isEnabled());
    EXPECT_FALSE(screen->isCountingDown());
    EXPECT_FALSE(screen->authCodeTextField()->hasFocus());

    ProgressHUD::dismiss();
    pointAt("http://127.0.0.1:1/"); // nobody listens
    tap(screen->getAuthCodeButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("alert_cannot_connect_server"); }));
    EXPECT_TRUE(screen->getAuthCodeButton()->isEnabled());
}

// The first screen is closed halfway through its countdown. If its timer lived on and also drove
// the second countdown, 30 more seconds would take off more than 30; the expected 60 - 30 = 30
// stands for one step a second.
TEST_P(CodeFormTest, TwoScreensNeverSpeedUpACountdownAndAClosedScreenStopsItsOwn)
{
    FakeServer server;
    server.setReply(codePath(), ok());
    pointAt(server.baseUrl());
    open();
    QPointer<AccountBaseViewController> first = screen;
    type(first->phoneTextField(), "13800138000");
    tap(first->getAuthCodeButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return first->isCountingDown(); }));
    advanceSeconds(30);
    // Guarded like the screen itself, so that the null checks after flushDeletes() can tell that
    // the timer was deleted along with it.
    QPointer<RepeatingTimer> firstTimer = first->authCodeTimer();
    first->dismissViewController(false);
    settle();
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstTimer.isNull());

    open();
    EXPECT_EQ(codeButtonTitle(), text("user_get_authcode")); // a fresh button
    type(screen->phoneTextField(), "13800138000");
    tap(screen->getAuthCodeButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->isCountingDown(); }));
    advanceSeconds(30);
    EXPECT_EQ(screen->authcodeTimerNumber(), 30);
    EXPECT_EQ(codeButtonTitle(), "30" + text("user_get_authcode_again"));
}

// Taps the real button instead of calling submit(), so the way from an enabled button to the
// request is covered too. The nickname is the number typed, while the token comes from the
// server's reply.
TEST_P(CodeFormTest, SuccessSignsInWithTheTypedNumberAsNickname)
{
    FakeServer server;
    server.setReply(submitPath(), signedIn("tok-form"));
    pointAt(server.baseUrl());
    LoginNotifications notes;
    open();
    type(screen->phoneTextField(), "13800138000");
    type(screen->authCodeTextField(), "654321");
    type(screen->passwordTextField(), "secret1");
    tap(actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    settle();
    EXPECT_TRUE(modalClosed());
    EXPECT_EQ(user("user_nickName").toString(), "13800138000");
    EXPECT_EQ(user("user_token").toString(), "tok-form");
    EXPECT_TRUE(user("user_didLogin").toBool());
}

// Leaving registration by its own back button closes the modal but must not be announced as giving
// up the login.
TEST_F(AccountTest, RegistrationAsRootHasItsOwnBackButtonThatDismissesWithoutGiveup)
{
    LoginNotifications notes;
    auto *reg = present(new RegisterViewController);
    ASSERT_NE(reg->backButton(), nullptr);
    tap(reg->backButton());
    EXPECT_TRUE(modalClosed());
    EXPECT_EQ(notes.giveup, 0);
}

TEST_F(AccountTest, ProtocolLinkOpensTheWebPageOnTheScreensOwnStack)
{
    ServerUtil::setWebHost("https://www.example.cn/");
    auto *reg = present(new RegisterViewController);
    tap(reg->protocolLink());
    // The page is looked for on the modal's stack, the one the registration screen was presented
    // on.
    auto *page = qobject_cast<WebContentViewController *>(modal->topViewController());
    ASSERT_NE(page, nullptr);
    // The page decorates the protocol's address before it loads it.
    EXPECT_TRUE(page->url.startsWith("https://www.example.cn/user_protocol?")) << page->url.toStdString();
    ASSERT_NE(page->webView(), nullptr);
}

// One character is enough to enable the code button, since the number's format is judged on the
// tap. The confirm button starts disabled as well.
TEST_F(AccountTest, ResetWithoutAHandedOverNumberWaitsForTheFirstCharacter)
{
    auto *reset = present(new RetrievePasswordViewController);
    EXPECT_FALSE(reset->getAuthCodeButton()->isEnabled());
    EXPECT_FALSE(reset->confirmButton()->isEnabled());
    type(reset->phoneTextField(), "1");
    EXPECT_TRUE(reset->getAuthCodeButton()->isEnabled());
    clearField(reset->phoneTextField());
    EXPECT_FALSE(reset->getAuthCodeButton()->isEnabled());
}
