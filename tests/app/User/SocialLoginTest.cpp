#include "AccountFixture.h"

#include "Controller/User/SignInGround.h"

#include "AppDelegate.h"
#include "FakeQQSDK.h"
#include "services/StandInQQSDK.h"
#include "services/StandInWeiboSDK.h"

#include <QAccessible>

#include <cmath>

#include <gtest/gtest.h>

using namespace AccountPaths;

namespace {

// QQ and Weibo through their stand-in clients, whose answers come back through the application
// object's URL routing as the real clients' do.
class SocialLoginTest : public AccountTest
{
protected:
    // Each raw pointer is taken before its client moves into the shared slot, because the
    // unique_ptr is empty after the move. A test that installs its own QQ client must steer that
    // one instead of qq.
    void SetUp() override
    {
        AccountTest::SetUp();
        auto qqSdk = std::make_unique<StandInQQSDK>();
        qq = qqSdk.get();
        qq->registerApp("100200300", nullptr);
        QQSDK::setShared(std::move(qqSdk));
        auto weiboSdk = std::make_unique<StandInWeiboSDK>();
        weibo = weiboSdk.get();
        weibo->registerApp("2045436852");
        WeiboSDK::setShared(std::move(weiboSdk));
        delegate = std::make_unique<AppDelegate>();
        // Default answer of the exchange. A test that needs a refusal sets another reply for the
        // same path before it taps.
        server.setReply(kThirdParty, signedIn("tok-social", {{"nickName", "QQ用户5C6D"}}));
        pointAt(server.baseUrl());
    }
    // The shared clients go last, so anything the application object or the base teardown still
    // does with a client finds one in place.
    void TearDown() override
    {
        delegate.reset();
        AccountTest::TearDown();
        QQSDK::setShared(nullptr);
        WeiboSDK::setShared(nullptr);
    }

    // Counts requests on any path, so a false result also rules out a request sent to the wrong
    // address.
    bool exchangeSent() const { return server.requestCount() > 0; }

    FakeServer server;
    // Not owned here: the shared slot holds the client, and this pointer is for setting its
    // answers.
    StandInQQSDK *qq = nullptr;
    StandInWeiboSDK *weibo = nullptr;
    // Must exist before a tap, since the clients' answers are routed through it. It also keeps the
    // Weibo token that the Weibo test compares with the one sent.
    std::unique_ptr<AppDelegate> delegate;
};

// Chooses the screen a parameterised test runs on: the one for signing in alone, or the one that
// also registers.
enum class Kind { Login, Combined };

class SocialScreenTest : public SocialLoginTest, public ::testing::WithParamInterface<Kind>
{
protected:
    // Both screens are handled through their common base class, so one test body can drive either.
    AccountBaseViewController *open()
    {
        if (GetParam() == Kind::Login)
            screen = present(new LoginViewController);
        else
            screen = present(new LoginAndRegisterViewController);
        return screen;
    }
    // Turns null by itself when the screen is destroyed, so a test that opens several screens in
    // turn holds no stale pointer.
    QPointer<AccountBaseViewController> screen;
};

} // namespace

// The lambda supplies the last part of the test name, so a failure reads as .../Login or
// .../Combined instead of .../0 or .../1.
INSTANTIATE_TEST_SUITE_P(Screens, SocialScreenTest, ::testing::Values(Kind::Login, Kind::Combined),
                         [](const auto &info) { return info.param == Kind::Login ? "Login" : "Combined"; });

TEST_P(SocialScreenTest, ApprovedQQSignInExchangesTheTokenAndStoresTheServersNickname)
{
    qq->setOpenId("OPENID-QQ-1");
    LoginNotifications notes;
    open();
    tapSocial(screen, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    // The success notification alone does not prove that the modal has closed, so the remaining
    // events run before the final state is read.
    settle();
    const FakeServer::Request sent = server.lastRequest();
    EXPECT_EQ(sent.path, kThirdParty);
    EXPECT_EQ(sent.partValue("type"), "qq");
    EXPECT_EQ(sent.partValue("openid"), "OPENID-QQ-1");
    EXPECT_TRUE(sent.partValue("accessToken").startsWith("standin-qq-"));
    // This name comes from the server reply prepared in SetUp(), which shows that the reply is
    // what gets stored.
    EXPECT_EQ(user("user_nickName").toString(), "QQ用户5C6D");
    EXPECT_EQ(user("user_token").toString(), "tok-social");
    EXPECT_TRUE(modalClosed());
}

TEST_P(SocialScreenTest, ApprovedWeiboSignInSendsTheUserIdAsOpenId)
{
    weibo->setUserId("5829301746");
    LoginNotifications notes;
    open();
    // In tapSocial, 0 stands for QQ and 1 for Weibo.
    tapSocial(screen, 1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    const FakeServer::Request sent = server.lastRequest();
    EXPECT_EQ(sent.partValue("type"), "weibo");
    EXPECT_EQ(sent.partValue("openid"), "5829301746");
    // The token sent must be the very one the application object kept from the client's answer.
    EXPECT_EQ(sent.partValue("accessToken"), delegate->wbtoken());
    EXPECT_TRUE(sent.partValue("accessToken").startsWith("standin-weibo-"));
}

TEST_P(SocialScreenTest, CancelledOrRefusedAuthorisationSendsNothingAndLeavesTheStateAlone)
{
    struct Case
    {
        const char *name;
        StandInClientBehaviour behaviour;
        bool viaQQ;
        QString shownOnLogin; // the combined screen shows nothing
    };
    // The refusal texts differ by client: a refused or missing QQ is reported on the sign-in
    // screen, while a refused Weibo ends as silently as a cancel.
    const Case cases[] = {
        {"QQ cancel", StandInClientBehaviour::Cancel, true, QString()},
        {"QQ refuse", StandInClientBehaviour::Refuse, true, QStringLiteral("QQ login fail")},
        {"QQ not installed", StandInClientBehaviour::NotInstalled, true, QStringLiteral("QQ login fail")},
        {"Weibo cancel", StandInClientBehaviour::Cancel, false, QString()},
        {"Weibo refuse", StandInClientBehaviour::Refuse, false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both clients get the same behaviour; the tap below decides which of them is asked.
        qq->setBehaviour(c.behaviour);
        weibo->setBehaviour(c.behaviour);
        LoginNotifications notes;
        open();
        tapSocial(screen, c.viaQQ ? 0 : 1);
        settle();
        // "QQ refuse", for example, expects "QQ login fail" on the sign-in screen but an empty
        // text, meaning no overlay, on the combined one.
        const QString expected = GetParam() == Kind::Login ? c.shownOnLogin : QString();
        // Nothing shown means the overlay is gone, not a spinner left up.
        ASSERT_TRUE(TestUtil::waitUntil(
            [&] { return expected.isEmpty() ? !ProgressHUD::isVisible() : hud() == expected; }, 2000))
            << hud().toStdString();
        EXPECT_FALSE(exchangeSent());
        EXPECT_EQ(notes.success, 0);
        // An invalid value means the key was not written at all, which is stricter than finding it
        // false.
        EXPECT_FALSE(user("user_didLogin").isValid());
        EXPECT_FALSE(modalClosed());
        // The overlay, the screen and its pending deletion are cleared in each round, so the next
        // case cannot pass or fail on what this one left.
        ProgressHUD::dismiss();
        screen->dismissViewController(false);
        settle();
        flushDeletes();
    }
}

TEST_P(SocialScreenTest, RefusedExchangeShowsTheMessageAndSignsNobodyIn)
{
    // A well-formed answer with an error code, unlike a dropped connection: the user sees the text
    // belonging to the code, not the server's own "service down".
    server.setReply(kThirdParty, refused(11204, "service down"));
    LoginNotifications notes;
    open();
    tapSocial(screen, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("http_response_error_code_account_service_wrong"); }));
    EXPECT_EQ(notes.success, 0);
    EXPECT_FALSE(user("user_didLogin").isValid());
    EXPECT_FALSE(modalClosed());
}

TEST_F(SocialLoginTest, QQSuccessWithoutATokenSendsNothing)
{
    // This client leaves the answer to the test, which calls the delegate by hand and can so
    // produce a success with an empty token.
    auto fake = std::make_unique<FakeQQSDK>();
    FakeQQSDK *sdk = fake.get();
    QQSDK::setShared(std::move(fake));
    auto *login = present(new LoginViewController);
    tapSocial(login, 0);
    ASSERT_EQ(sdk->authorizeCalls, 1);
    // The screen itself must be the delegate, because the calls below reach it through this
    // pointer.
    ASSERT_EQ(sdk->delegate, login);
    sdk->delegate->tencentDidLogin(QString(), "OPENID");
    settle();
    EXPECT_EQ(hud(), "QQ login fail, no accesstoken");
    sdk->delegate->tencentDidNotNetWork();
    settle();
    EXPECT_EQ(hud(), "QQ login fail");
    EXPECT_FALSE(exchangeSent());
}

// The sign-in screen paints QQ and Weibo in one row: a screen reader still meets two buttons, named,
// where they are drawn, whose press action does what a tap does; the keyboard reaches them in turn.
TEST_F(SocialLoginTest, TheSignInScreensPaintedPicturesAreButtonsToScreenReadersAndKeys)
{
    auto fake = std::make_unique<FakeQQSDK>();
    FakeQQSDK *sdk = fake.get();
    QQSDK::setShared(std::move(fake));
    LoginNotifications notes;
    auto *login = present(new LoginViewController);
    SocialSignInRow *row = login->socialRow();
    ASSERT_NE(row, nullptr);
    // The pictures are painted by the row, so there is no button widget to find.
    EXPECT_EQ(login->qqButton(), nullptr);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), 2);
    const char *names[] = {"user_login_qq", "user_login_weibo"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        QAccessibleInterface *item = view->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::Button);
        EXPECT_EQ(item->text(QAccessible::Name), text(names[i]));
        // Announced at the whole points the picture is drawn in, within half a point of its frame.
        const QRect place = item->rect();
        // The frame is given in the coordinates of the row's parent, which is why the parent and
        // not the row maps it to the screen.
        const QRectF drawn(row->parentWidget()->mapToGlobal(row->buttonFrame(i).topLeft()), row->buttonFrame(i).size());
        EXPECT_LE(std::abs(place.left() - drawn.left()), 0.5);
        EXPECT_LE(std::abs(place.top() - drawn.top()), 0.5);
        EXPECT_EQ(QSizeF(place.size()), drawn.size());
        // Hit testing at the centre must give back the same interface object as asking by index.
        EXPECT_EQ(view->childAt(place.center().x(), place.center().y()), item);
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
    // Their press actions: QQ asks the QQ client, Weibo signs in through its client.
    view->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is followed by a settle before the counts are read, as it need not act within
    // doAction().
    settle();
    EXPECT_EQ(sdk->authorizeCalls, 1);
    EXPECT_EQ(sdk->delegate, login);

    // Keys: Tab lands on QQ, Tab again on Weibo, Space presses the one the keyboard is on. A press
    // lets the keyboard go, as every control of the form does.
    ProgressHUD::dismiss();
    // The overlay from the QQ request is cleared first, so it cannot hold the keyboard when the
    // row asks for it.
    settle();
    row->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(row->keyboardButton(), 0);
    QTest::keyClick(row, Qt::Key_Space);
    settle();
    EXPECT_EQ(sdk->authorizeCalls, 2);
    EXPECT_FALSE(row->hasFocus());
    ProgressHUD::dismiss();
    settle();
    // The press let the focus go, so entering again starts on QQ, not on the button last used.
    row->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(row->keyboardButton(), 0);
    QTest::keyClick(row, Qt::Key_Tab);
    EXPECT_EQ(row->keyboardButton(), 1);
    EXPECT_TRUE(row->hasFocus());
    QTest::keyClick(row, Qt::Key_Space);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    EXPECT_EQ(server.lastRequest().partValue("type"), "weibo");
    // Still two: the Weibo press did not reach the QQ client.
    EXPECT_EQ(sdk->authorizeCalls, 2);
}

// The ground paints the other-ways caption: a screen reader still meets it as text, named by its
// words, where it is drawn, among the form's views where its label stood (after the sign-in button,
// before the other ways).
TEST_F(SocialLoginTest, TheOtherWaysCaptionPaintedByTheGroundIsTextToScreenReadersWhereItIsDrawn)
{
    auto *login = present(new LoginViewController);
    SignInGround *ground = login->ground();
    ASSERT_NE(ground, nullptr);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(ground);
    ASSERT_NE(view, nullptr);
    // Stays -1 when no text is found. The check below asks for more than 0, because the view
    // before the caption is read at index at - 1.
    int at = -1;
    for (int i = 0; i < view->childCount(); ++i)
        if (QAccessibleInterface *c = view->child(i); c && c->role() == QAccessible::StaticText)
            at = i;
    ASSERT_GT(at, 0);
    QAccessibleInterface *caption = view->child(at);
    EXPECT_EQ(caption->text(QAccessible::Name), text("user_3rd_login"));
    // Rounds outwards to the smallest whole-number rectangle that contains the painted frame.
    const QRect drawn = ground->captionFrame().toAlignedRect();
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(caption->rect(), QRect(ground->mapToGlobal(drawn.topLeft()), drawn.size()));
    EXPECT_EQ(view->childAt(caption->rect().center().x(), caption->rect().center().y()), caption);
    EXPECT_EQ(view->indexOfChild(caption), at);
    ASSERT_NE(view->child(at - 1), nullptr);
    EXPECT_EQ(view->child(at - 1)->object(), login->loginButton());
    ASSERT_NE(view->child(at + 1), nullptr);
    EXPECT_EQ(view->child(at + 1)->object(), login->socialRow());
}

TEST_F(SocialLoginTest, WeiboHandOverIsAnsweredOnlyByTheSignInScreenInFront)
{
    LoginNotifications notes;
    auto *login = present(new LoginViewController);
    // Covered by the registration screen: nobody answers.
    tap(login->registerButton());
    // Posted by hand in place of a client's answer; the list holds the token first and the user id
    // second.
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginByWeibo, QVariantList{"tok-w", "uid-1"});
    settle();
    EXPECT_FALSE(exchangeSent());

    // A closed screen that is not yet destroyed stays out of it too.
    modal->popViewController(false);
    settle();
    auto *other = new LoginAndRegisterViewController;
    other->isLoginOrRegister = true;
    QPointer<NavigationController> second = new NavigationController(other);
    // Now two screens that could answer exist, with the combined one in front.
    login->presentViewController(second, false);
    settle();
    // No settle() follows, so the hand-over is posted while the closed screen may still exist.
    // That is the moment under test.
    other->gotoBack();
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginByWeibo, QVariantList{"tok-w", "uid-1"});
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    // Two answering screens would have made two requests, which the single success waited for
    // above might not reveal.
    EXPECT_EQ(server.requestCount(), 1); // only the sign-in screen in front exchanged
    EXPECT_EQ(server.lastRequest().partValue("openid"), "uid-1");
    EXPECT_EQ(server.lastRequest().partValue("accessToken"), "tok-w");
}
