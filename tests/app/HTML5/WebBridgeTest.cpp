#include "FakeServer.h"
#include "WebPageFixture.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "Model/UserInfo.h"
#include "foundation/NotificationCenter.h"
#include "ui/WebCommandSchemeHandler.h"
#include "ui/NavigationItem.h"
#include "ui/WebProfile.h"

#include <QPushButton>

namespace {

// A page of the web host in the web page container, with its links sending the bridge's commands.
class WebBridgeTest : public WebPageFixture
{
protected:
    WebContentViewController *open(const QString &pathAndQuery, bool waitLoaded = true)
    {
        auto *page = new WebContentViewController;
        page->url = host() + pathAndQuery;
        nav->pushViewController(page, false);
        this->page = page;
        EXPECT_TRUE(page->webView());
        settled = std::make_unique<QSignalSpy>(page->webView(), &WebView::loadSettled);
        if (waitLoaded) {
            EXPECT_TRUE(waitForLoad(page->webView(), 0, *settled)) << "the page did not load";
        }
        return page;
    }
    int doneCount() { return js(page->webView(), "String(doneCount)").toInt(); }
    // Taps a command link and waits until the app has acknowledged it in the page.
    void sendFromPage(const QString &id)
    {
        const int before = doneCount();
        tapLink(page->webView(), id);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return page && doneCount() > before; }, 10000))
            << "no mobile_cmd_done() for " << id.toStdString();
    }
    bool onTop() const { return page && nav->topViewController() == page.data(); }

    QPointer<WebContentViewController> page;
    std::unique_ptr<QSignalSpy> settled;
};

TEST_F(WebBridgeTest, PageOfTheWebHostCommandsTheAppAndIsAcknowledged)
{
    open("/tools/analyze/analysis_report_v2?score=600");
    const QString url = page->webView()->currentUrl().toString();

    // updateTitle: the title becomes the page's; the page stays where it was.
    page->setTitle("x");
    sendFromPage("updateTitle");
    EXPECT_TRUE(TestUtil::waitUntil([&] { return page->title() == QString::fromUtf8("同分去向报告"); }));
    EXPECT_EQ(page->webView()->currentUrl().toString(), url);

    // updateFavState shows the share button again after something hid it.
    page->navigationItem()->setRightBarButtonItems({});
    sendFromPage("updateFavState");
    ASSERT_EQ(page->navigationItem()->rightBarButtonItems().size(), 1);
    EXPECT_EQ(page->navigationItem()->rightBarButtonItems().first()->objectName(), "shareItem");

    // Unknown and incomplete commands are only acknowledged.
    sendFromPage("unknown");
    sendFromPage("bare");
    EXPECT_TRUE(onTop());
    EXPECT_EQ(page->webView()->currentUrl().toString(), url);
    EXPECT_FALSE(page->reloadDataView()) << "a refused command showed an error";
}

TEST_F(WebBridgeTest, CloseAndSwitchToFilterCommandsPopThePage)
{
    QList<QVariant> selectObjects;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, "Notification_Select_School",
                                                    [&](const QVariant &object) { selectObjects << object; });
    open("/tools/analyze/analysis_report_v2");
    tapLink(page->webView(), "closeWeb");
    EXPECT_TRUE(TestUtil::waitUntil([&] { return nav->viewControllers().size() == 1; }, 10000));
    EXPECT_TRUE(selectObjects.isEmpty());

    open("/activity/summer");
    tapLink(page->webView(), "switchToFilterTab");
    EXPECT_TRUE(TestUtil::waitUntil([&] { return nav->viewControllers().size() == 1; }, 10000));
    ASSERT_EQ(selectObjects.size(), 1);
    EXPECT_EQ(selectObjects.first().toInt(), 0);
}

// The commands of a frame are judged by the frame that sent them: a frame of the web host is obeyed,
// a data: frame and a page of another host are not.
TEST_F(WebBridgeTest, FrameCommandsAreObeyedOnlyFromTheWebHostsOrigin)
{
    FakeServer foreign;
    foreign.setReply("/sender", FakeServer::Reply::text("<html><body><script>location.href='sendtoios:closeWeb';"
                                                        "</script></body></html>",
                                                        "text/html"));
    const QString foreignOrigin = foreign.baseUrl().chopped(1);
    struct Case
    {
        QString query;
        QString expectedOrigin;
    };
    const QList<Case> refused{{"frame=data", "null"},
                              {"frame=src&src=" + QString::fromLatin1(QUrl::toPercentEncoding(foreign.baseUrl() + "sender")), foreignOrigin}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.query.toStdString());
        log.clear();
        open("/tools/frame_check?cmd=closeWeb&" + c.query);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return logged("a page command from " + c.expectedOrigin + " is ignored"); }))
            << log.join('\n').toStdString();
        TestUtil::spin(50);
        EXPECT_TRUE(onTop()) << "a foreign frame closed the page";
        nav->popViewController(false);
        TestUtil::spin(10);
    }

    // The same command from a frame of the web host itself closes the page (it may do so before the
    // page has finished loading).
    open("/tools/frame_check?cmd=closeWeb&frame=own", false);
    EXPECT_TRUE(TestUtil::waitUntil([&] { return nav->viewControllers().size() == 1; }, 10000));
}

TEST_F(WebBridgeTest, CommandsOfAPageOfAnotherHostAreIgnored)
{
    FakeServer foreign;
    foreign.setReply("/page", FakeServer::Reply::text("<html><head><title>t</title></head><body>"
                                                      "<a id='closeWeb' href='sendtoios:closeWeb'>x</a>"
                                                      "<a id='login' href='sendtoios:loginOrvane:" +
                                                          server.baseUrl().toUtf8() +
                                                          "tools/analyze/analysis_report_v2'>y</a></body></html>",
                                                      "text/html"));
    open("/tools/analyze/analysis_report_v2");
    page->webView()->loadAddress(QUrl(foreign.baseUrl() + "page"));
    ASSERT_TRUE(waitForLoad(page->webView(), settled->count(), *settled));
    for (const char *id : {"closeWeb", "login"}) {
        log.clear();
        tapLink(page->webView(), id);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return logged("a page command from " + foreign.baseUrl().chopped(1)); }));
    }
    TestUtil::spin(50);
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(window->presentedViewControllers().isEmpty()) << "a foreign page raised the sign-in screen";
    EXPECT_TRUE(page->callbackURLString.isEmpty());
}

TEST_F(WebBridgeTest, SignInCommandLoadsItsPageOnlyAfterTheSignInItStarted)
{
    open("/tools/analyze/analysis_report_v2");

    // A foreign callback is ignored: no sign-in screen.
    sendFromPage("loginForeign");
    EXPECT_TRUE(window->presentedViewControllers().isEmpty());
    EXPECT_TRUE(page->callbackURLString.isEmpty());

    // A sign-in made elsewhere before any command leaves the page alone.
    const int before = settled->count();
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    TestUtil::spin(50);
    EXPECT_EQ(settled->count(), before);

    sendFromPage("loginOrvane");
    ASSERT_EQ(window->presentedViewControllers().size(), 1);
    auto *modal = qobject_cast<NavigationController *>(window->presentedViewControllers().first());
    ASSERT_TRUE(modal);
    auto *login = qobject_cast<LoginAndRegisterViewController *>(modal->topViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isLoginOrRegister);
    // A second command while the sign-in screen is up raises no second one.
    sendFromPage("loginOrvane");
    EXPECT_EQ(window->presentedViewControllers().size(), 1);

    UserInfo user;
    user.token = QStringLiteral("t");
    login->loginSuccess(user);
    ASSERT_TRUE(waitForLoad(page->webView(), settled->count(), *settled));
    EXPECT_TRUE(page->webView()->currentUrl().toString().contains("after=login"));
    EXPECT_TRUE(page->callbackURLString.isEmpty());
}

TEST_F(WebBridgeTest, GivingUpTheSignInDropsTheCallback)
{
    open("/tools/analyze/analysis_report_v2");
    sendFromPage("loginOrvane");
    ASSERT_EQ(window->presentedViewControllers().size(), 1);
    auto *modal = qobject_cast<NavigationController *>(window->presentedViewControllers().first());
    auto *login = qobject_cast<LoginAndRegisterViewController *>(modal->topViewController());
    ASSERT_TRUE(login);
    QTest::mouseClick(login->backButton(), Qt::LeftButton);
    EXPECT_TRUE(TestUtil::waitUntil([&] { return window->presentedViewControllers().isEmpty(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // as the main loop does
    EXPECT_TRUE(page->callbackURLString.isEmpty());

    // A later sign-in elsewhere does not load the given-up page.
    const int before = settled->count();
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    TestUtil::spin(50);
    EXPECT_EQ(settled->count(), before);
    EXPECT_FALSE(page->webView()->currentUrl().toString().contains("after=login"));
}

} // namespace
