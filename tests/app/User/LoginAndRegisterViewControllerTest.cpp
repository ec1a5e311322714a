/*
 * Drives the screen that serves as both sign-in and registration form, from typed fields and taps
 * to the request a local FakeServer receives and the message, stored values or navigation that
 * follow. A test sets the server's replies and address, opens the screen through open, and reads
 * it back through first or, once another form is pushed, through top. Answers arrive later than
 * the tap, so tests wait for a message, a request or a notification before they check the rest.
 * The cookie test works on the shared cookie store instead and empties it before and after.
 */
#include "AccountFixture.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "View/LinkTextView.h"
#include "foundation/AppFolders.h"
#include "foundation/CookieStore.h"

#include <QDir>
#include <QFile>
#include <QNetworkCookie>

#include <gtest/gtest.h>

using namespace AccountPaths;

namespace {

class CombinedTest : public AccountTest
{
protected:
    // Without an argument the screen's own flag is left alone, which is how the default form is
    // tested. The flag is set before present, as it decides which fields the form gets.
    LoginAndRegisterViewController *open(std::optional<bool> signInForm = std::nullopt)
    {
        auto *screen = new LoginAndRegisterViewController;
        if (signInForm)
            screen->isLoginOrRegister = *signInForm;
        first = present(screen);
        return first;
    }
    // Null when the top screen is of another class.
    LoginAndRegisterViewController *top() const
    {
        return qobject_cast<LoginAndRegisterViewController *>(topOfModal());
    }
    static void tapLink(LinkTextView *view)
    {
        // Guards first() against an empty list, and a second link would make the tap ambiguous.
        ASSERT_EQ(view->linkButtons().size(), 1);
        tap(view->linkButtons().first());
    }
    // Turns null by itself once the screen is deleted, so a closed screen leaves no dangling
    // pointer between the rows of a test.
    QPointer<LoginAndRegisterViewController> first;
};

} // namespace

TEST_F(CombinedTest, OpensOnTheFormItsOpenerAsksForRegistrationByDefault)
{
    open();
    EXPECT_FALSE(first->isLoginOrRegister);
    ASSERT_NE(first->authCodeTextField(), nullptr);
    ASSERT_NE(first->protocolBox(), nullptr);
    EXPECT_TRUE(first->protocolBox()->isChecked());
    EXPECT_EQ(first->actionButton()->text(), text("user_register"));
    EXPECT_TRUE(first->actionButton()->isEnabled());
    EXPECT_TRUE(modal->isNavigationBarHidden());
    first->dismissViewController(false);
    settle();

    open(true);
    EXPECT_EQ(first->authCodeTextField(), nullptr);
    EXPECT_EQ(first->protocolBox(), nullptr);
    EXPECT_EQ(first->actionButton()->text(), text("user_login"));
}

TEST_F(CombinedTest, LighterChecksInOrderWithTheProtocolBoxLast)
{
    struct Case
    {
        bool signInForm;
        const char *mobile;
        const char *password;
        const char *code;
        bool untickBox;
        const char *messageKey; // nullptr: sent
    };
    // Each row leaves one more check satisfied than the row before it, so the message tells which
    // check came first. The fourth row lacks the code and has the box unticked as well: the code's
    // message wins, which puts the box last.
    const Case cases[] = {
        {true, "", "p", "", false, "user_alert_phone_is_null"},
        {true, "1", "", "", false, "user_alert_password_is_null"},
        {true, "1", "p", "", false, nullptr}, // no format or length test
        {false, "1", "p", "", true, "user_alert_authcode_is_null"},
        {false, "1", "p", "9", true, "user_alert_should_select_protocol"},
        {false, "1", "p", "9", false, nullptr},
    };
    FakeServer server;
    // Refusals keep the rows that do send from signing in, so every row ends with an open screen
    // to dismiss.
    server.setReply(kLogin, refused(11203, ""));
    server.setReply(kRegister, refused(11202, ""));
    pointAt(server.baseUrl());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mobile) + "/" + c.password + "/" + c.code);
        // The counts of 0 and 1 below are meant for this row alone.
        server.clearRequests();
        ProgressHUD::dismiss();
        open(c.signInForm);
        type(first->phoneTextField(), c.mobile);
        type(first->passwordTextField(), c.password);
        if (!c.signInForm)
            type(first->authCodeTextField(), c.code);
        if (c.untickBox) {
            tap(first->protocolBox());
            EXPECT_FALSE(first->isAgressdProtocol);
        }
        tap(first->actionButton());
        if (c.messageKey) {
            EXPECT_EQ(hud(), text(c.messageKey));
            EXPECT_EQ(server.requestCount(), 0);
        } else {
            ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
            const FakeServer::Request sent = server.lastRequest();
            EXPECT_EQ(sent.path, c.signInForm ? kLogin : kRegister);
            EXPECT_EQ(sent.partValue("account"), c.mobile);
            EXPECT_EQ(sent.partValue("password"), c.password);
            // The code field goes out with a registration and is absent from a sign-in.
            EXPECT_EQ(sent.partNames().contains("authCode"), !c.signInForm);
        }
        first->dismissViewController(false);
        settle();
        flushDeletes();
    }
}

TEST_F(CombinedTest, RefusedSignInShowsTheServersMessageAndNoAnswerSaysCannotConnect)
{
    FakeServer server;
    server.setReply(kLogin, refused(11203, "x"));
    pointAt(server.baseUrl());
    LoginNotifications notes;
    open(true);
    type(first->phoneTextField(), "13800138000");
    type(first->passwordTextField(), "wrong1");
    tap(first->actionButton());
    // The server's own text is "x", but for code 11203 the app's wording is expected in its place.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("http_response_error_code_account_psw_wrong"); }));

    ProgressHUD::dismiss();
    // Nothing is expected to listen on this port, so the same filled form is sent again and gets
    // no answer.
    pointAt("http://127.0.0.1:1/");
    tap(first->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("alert_cannot_connect_server"); }));
    EXPECT_EQ(notes.success, 0);
    EXPECT_FALSE(user("user_didLogin").isValid());
}

TEST_F(CombinedTest, SuccessfulRegistrationStoresTheTypedNumberAndClosesTheWholeStack)
{
    FakeServer server;
    server.setReply(kRegister, signedIn("tok-c"));
    pointAt(server.baseUrl());
    LoginNotifications notes;
    // Starting from sign-in puts the registration form second in the stack, so success has two
    // screens to close.
    open(true);
    tapLink(first->headerText()); // to the registration form
    LoginAndRegisterViewController *reg = top();
    ASSERT_NE(reg, first.data());
    type(reg->phoneTextField(), "13800138000");
    type(reg->passwordTextField(), "secret1");
    type(reg->authCodeTextField(), "123456");
    tap(reg->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    settle();
    EXPECT_TRUE(modalClosed());
    EXPECT_EQ(user("user_nickName").toString(), "13800138000");
}

TEST_F(CombinedTest, FormSwitchPopsBackToTheOtherFormOrPushesANewOne)
{
    open(false);
    tapLink(first->headerText());
    LoginAndRegisterViewController *signIn = top();
    ASSERT_NE(signIn, nullptr);
    EXPECT_TRUE(signIn->isLoginOrRegister);
    EXPECT_EQ(modal->viewControllers().size(), 2);

    // The sign-in form was pushed from the registration form, so its link goes back to that same
    // object and the stack shrinks from 2 to 1. With nothing under it, the next switch has to push
    // again.
    tapLink(signIn->headerText());
    EXPECT_EQ(top(), first.data());
    EXPECT_EQ(modal->viewControllers().size(), 1);

    tapLink(first->headerText());
    EXPECT_EQ(modal->viewControllers().size(), 2);
    EXPECT_TRUE(top()->isLoginOrRegister);

    // Back on the second instance closes the whole stack and posts nothing.
    LoginNotifications notes;
    tap(top()->backButton());
    EXPECT_TRUE(modalClosed());
    EXPECT_EQ(notes.giveup, 0);
    EXPECT_EQ(notes.success, 0);
}

TEST_F(CombinedTest, ProtocolLinkOpensTheUserProtocolPage)
{
    ServerUtil::setWebHost("https://www.example.cn");
    open(false);
    tapLink(first->protocolText());
    auto *page = qobject_cast<WebContentViewController *>(modal->topViewController());
    ASSERT_NE(page, nullptr);
    // Only the start is compared; what follows the question mark is left open.
    EXPECT_TRUE(page->url.startsWith("https://www.example.cn/user_protocol?")) << page->url.toStdString();
}

TEST_F(CombinedTest, CodeCountdownIsTheScreensOwnAndAllowsAResendOnlyAfterSixtySeconds)
{
    FakeServer server;
    server.setReply(kAuthCode, ok());
    pointAt(server.baseUrl());
    open(false);
    tap(first->getAuthCodeButton());
    EXPECT_EQ(hud(), text("user_alert_phone_is_null"));
    EXPECT_EQ(server.requestCount(), 0);

    type(first->phoneTextField(), "12345"); // no format test here
    tap(first->getAuthCodeButton());
    // The count starts after the server's answer, not with the tap, so the request can be read
    // once this wait is over.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return first->isCountingDown(); }));
    EXPECT_EQ(server.lastRequest().partValue("mobile"), "12345");
    EXPECT_EQ(server.lastRequest().partValue("authtype"), "reg");
    EXPECT_FALSE(first->getAuthCodeButton()->isEnabled());

    advanceSeconds(10);
    EXPECT_EQ(first->getAuthCodeButton()->text(), "50" + text("user_get_authcode_again"));

    // A second registration screen with a countdown of its own neither restarts nor speeds up this one.
    auto *second = new LoginAndRegisterViewController;
    modal->pushViewController(second, false);
    settle();
    type(second->phoneTextField(), "13900001111");
    tap(second->getAuthCodeButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return second->isCountingDown(); }));
    // One step of the clock moves both counts: the first goes from 50 to 40, the second from 60 to
    // 50. A count shared by the two screens could not show both numbers.
    advanceSeconds(10);
    EXPECT_EQ(first->getAuthCodeButton()->text(), "40" + text("user_get_authcode_again"));
    EXPECT_EQ(second->getAuthCodeButton()->text(), "50" + text("user_get_authcode_again"));
    modal->popViewController(false);
    settle();

    // 10, 10 and 39 make 59 seconds, one short of the end, so the button must still be off; the
    // next second completes the sixty.
    advanceSeconds(39);
    EXPECT_FALSE(first->getAuthCodeButton()->isEnabled());
    advanceSeconds(1);
    EXPECT_TRUE(first->getAuthCodeButton()->isEnabled());
    EXPECT_EQ(first->getAuthCodeButton()->text(), text("user_get_authcode"));
}

TEST_F(CombinedTest, RefusedCodeRequestShowsTheMessageAndStartsNoCountdown)
{
    FakeServer server;
    server.setReply(kAuthCode, refused(11210, "该手机号已注册"));
    pointAt(server.baseUrl());
    open(false);
    type(first->phoneTextField(), "13800138000");
    tap(first->getAuthCodeButton());
    // Waiting for the message first gives the checks below their meaning: before the answer no
    // countdown would be running either way.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == "该手机号已注册"; }));
    EXPECT_FALSE(first->isCountingDown());
    EXPECT_TRUE(first->getAuthCodeButton()->isEnabled());
}

TEST_F(CombinedTest, SessionCookieArchiveHoldsOnlyTheWebHostsSessionCookieOwnerOnly)
{
    // The host is given with scheme and closing slash, while the cookies carry the bare host name.
    ServerUtil::setWebHost("https://www.example.cn/");
    CookieStore::shared().clear();
    QNetworkCookie ours("sessionid", "ours-123");
    ours.setDomain("www.example.cn");
    ours.setPath("/");
    // Has the right name on the wrong host, while the theme cookie has the right host and the
    // wrong name, so both conditions are tested.
    QNetworkCookie foreign("sessionid", "foreign-456");
    foreign.setDomain("evil.example.com");
    foreign.setPath("/");
    QNetworkCookie other("theme", "dark");
    other.setDomain("www.example.cn");
    other.setPath("/");
    // The foreign cookie comes first, so taking the first one called sessionid would archive the
    // wrong value.
    CookieStore::shared().setCookies({foreign, ours, other});

    open(true);
    first->saveSessionIDCookie();
    QFile file(QDir(AppFolders::documentsDirectory()).filePath("sessionid"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QNetworkCookie> archived = CookieStore::unarchive(file.readAll());
    ASSERT_EQ(archived.size(), 1);
    EXPECT_EQ(archived.first().value(), "ours-123");
    // Masks out the owner's own bits: no read or write right may remain for group or others.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    CookieStore::shared().clear();
}
