/*
 * Launches the whole application object against a fake HTTP server and drives one Weibo sign-in
 * with mouse clicks, from the second tab to the signed-in header. The fixture sets the server
 * addresses first; the test then creates the delegate, opens the presented login form and clicks
 * its social row. The sign-in request reaches the fake server, whose reply leads to the success
 * notification, the closed form and the stored nickname. Endpoints, SDK objects and the animation
 * switch are process-wide, so teardown puts them back.
 */
#include "HomeTab.h"
#include "FakeServer.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "AppDelegate.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Controller/User/SocialSignInRow.h"
#include "Controller/User/UserMainViewController.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "services/QQSDK.h"
#include "services/WeiboSDK.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBarController.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The launched program: the "me" tab's sign-in entry, then Weibo sign-in whose stand-in client
// returns through the application object's URL routing and hand-over notification.
class AccountLaunchTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        Animations::setEnabled(false);
        ToolsUtil::setAppVersion(); // not a first run: straight to the tabs
        // The nickname in this reply is the one the test later expects in the stored user config
        // and in the header.
        server.setReply("/account/loginThirdParty.do",
                        FakeServer::Reply::json({{"code", 0},
                                                 {"data", QJsonObject{{"token", "tok-launch"}, {"nickName", "微博用户1746"}}}}));
        ServerUtil::setAccountSite(server.baseUrl() + "account/");
        ServerUtil::setApiBase(server.baseUrl() + "api/");
    }
    void TearDown() override
    {
        // The delegate goes first, while the shared SDK objects and endpoints it worked with are
        // still set. Objects it left to deleteLater() would otherwise wait for an event loop, so
        // the next line deletes them at once.
        delegate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        WeiboSDK::setShared(nullptr);
        QQSDK::setShared(nullptr);
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    FakeServer server;
    std::unique_ptr<AppDelegate> delegate;
};

} // namespace

TEST_F(AccountLaunchTest, WeiboSignInFromTheMeTabOfTheLaunchedProgram)
{
    WeiboSDK::setShared(nullptr); // a fresh stand-in, registered by the launch
    HomeTab::storeProfile();      // the home tab opens on itself, not on score entry
    delegate = std::make_unique<AppDelegate>();
    // Has to precede didFinishLaunching(), which runs the launch.
    delegate->setLaunchPauseMsForTesting(0);
    delegate->didFinishLaunching();
    auto *tab = qobject_cast<TabBarController *>(delegate->window()->rootViewController());
    ASSERT_NE(tab, nullptr);
    tab->setSelectedIndex(1);
    auto *meNav = qobject_cast<NavigationController *>(tab->viewControllers().value(1));
    ASSERT_NE(meNav, nullptr);
    auto *me = qobject_cast<UserMainViewController *>(meNav->topViewController());
    ASSERT_NE(me, nullptr);

    int successes = 0;
    // Registered before the first click, so that no success notification is missed.
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, AccountBaseViewController::kLoginSuccess,
                                                    [&](const QVariant &) { ++successes; });

    QTest::mouseClick(me->loginButton(), Qt::LeftButton);
    TestUtil::spin(20);
    const QList<ViewController *> presented = delegate->window()->presentedViewControllers();
    ASSERT_EQ(presented.size(), 1);
    auto *login = qobject_cast<LoginViewController *>(qobject_cast<NavigationController *>(presented.first())->topViewController());
    ASSERT_NE(login, nullptr);

    // The row is one widget, so the click is aimed at the middle of the button with index 1; the
    // "weibo" type checked below confirms which service that is.
    QTest::mouseClick(login->socialRow(), Qt::LeftButton, {}, login->socialRow()->buttonRect(1).center());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return successes == 1; }));
    TestUtil::spin(20);
    EXPECT_EQ(server.lastRequest().partValue("type"), "weibo");
    // Comparing with the delegate's own token shows that the client's answer passed through the
    // application object before it was sent.
    EXPECT_EQ(server.lastRequest().partValue("accessToken"), delegate->wbtoken());
    EXPECT_TRUE(delegate->window()->presentedViewControllers().isEmpty());
    EXPECT_EQ(ToolsUtil::getUserConfig().value("user_nickName").toString(), "微博用户1746");
    // The header turns signed in once the profile request has come back.
    EXPECT_TRUE(TestUtil::waitUntil([&] { return me->nicknameLabel()->isVisible(); }));
    EXPECT_EQ(me->nicknameLabel()->text(), "微博用户1746");
    EXPECT_FALSE(me->loginButton()->isVisible());
}
