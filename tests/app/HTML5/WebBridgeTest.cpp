#include "FakeServer.h"
#include "WebPageFixture.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "Model/UserInfo.h"
#include "foundation/NotificationCenter.h"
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
    // A person taps the middle of the page's frame (a real pointer press, so the frame's script may
    // navigate the whole page).
    void tapFrame()
    {
        const QStringList centre = js(page->webView(), "var r = document.getElementById('frame').getBoundingClientRect();"
                                                       "Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2)")
                                       .split(',');
        ASSERT_EQ(centre.size(), 2);
        QWidget *target = page->webView()->focusProxy();
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(centre.at(0).toInt(), centre.at(1).toInt()));
    }

    QPointer<WebContentViewController> page;
    std::unique_ptr<QSignalSpy> settled;
};

TEST_F(WebBridgeTest, PageOfTheWebHostCommandsTheAppAndIsAcknowledged)
{
    open("/tools/analyze/analysis_report_v2?score=600");
    const QString url = page->webView()->currentUrl().toString();
    const int loads = settled->count();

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
    // The engine reports some aborted command navigations as loads (the bare one always): none is one.
    EXPECT_EQ(settled->count(), loads) << "a command was taken for a page load";
    EXPECT_FALSE(page->webView()->isLoading());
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

// A page that taps a button in a frame of its own may command the whole page.
TEST_F(WebBridgeTest, OwnFrameCommandsThroughTheWholePageOnATap)
{
    open("/tools/frame_check?cmd=closeWeb&frame=own&top=tap");
    tapFrame();
    EXPECT_TRUE(TestUtil::waitUntil([&] { return nav->viewControllers().size() == 1; }, 10000))
        << log.join('\n').toStdString();
}

// Commands that another host had a hand in are refused, even where the engine names a page of the web
// host as their sender: the page stays, no sign-in screen opens, no callback is kept.
TEST_F(WebBridgeTest, CommandsAnotherHostHadAHandInAreRefused)
{
    FakeServer foreign;
    const QByteArray signIn = "sendtoios:loginOrvane:" + host().toUtf8() + "/tools/analyze/analysis_report_v2?after=login";
    auto redirectTo = [](const QByteArray &location) {
        FakeServer::Reply reply = FakeServer::Reply::text("", "text/html", 302);
        reply.headers.append({"Location", location});
        return reply;
    };
    auto tapPage = [](const QByteArray &command) {
        return FakeServer::Reply::text("<html><body style='margin:0'><button id='go' style='position:fixed;left:0;"
                                       "top:0;width:100%;height:100%' onclick=\"top.location.href='" + command +
                                           "'\">go</button></body></html>",
                                       "text/html");
    };
    foreign.setReply("/close", redirectTo("sendtoios:closeWeb"));
    foreign.setReply("/login", redirectTo(signIn));
    foreign.setReply("/tapClose", tapPage("sendtoios:closeWeb"));
    foreign.setReply("/tapLogin", tapPage(signIn));
    const QString foreignOrigin = foreign.baseUrl().chopped(1);
    auto framePage = [&](const char *path) {
        return "/tools/frame_check?frame=src&src=" + QString::fromLatin1(QUrl::toPercentEncoding(foreign.baseUrl() + path));
    };
    const QString redirectRefused = "a page command reached through a redirect is ignored";
    const QString foreignRefused = "a page command from " + foreignOrigin + " is ignored";

    enum class How { PageGoesTo, FrameLoads, FrameTapped };
    struct Case
    {
        const char *name;
        How how;
        const char *path;
        QString refusal;
    };
    const QList<Case> cases{
        {"the page goes to a foreign address that redirects to closeWeb", How::PageGoesTo, "close", redirectRefused},
        {"the page goes to a foreign address that redirects to loginOrvane", How::PageGoesTo, "login", redirectRefused},
        {"a frame's source redirects to closeWeb", How::FrameLoads, "close", redirectRefused},
        {"a frame's source redirects to loginOrvane", How::FrameLoads, "login", redirectRefused},
        {"a foreign frame sets the whole page to closeWeb on a tap", How::FrameTapped, "tapClose", foreignRefused},
        {"a foreign frame sets the whole page to loginOrvane on a tap", How::FrameTapped, "tapLogin", foreignRefused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        if (c.how == How::PageGoesTo) {
            open("/tools/analyze/analysis_report_v2");
            js(page->webView(), "location.href = '" + foreign.baseUrl() + c.path + "'; 'ok'");
        } else {
            open(framePage(c.path));
            if (c.how == How::FrameTapped)
                tapFrame();
        }
        EXPECT_TRUE(TestUtil::waitUntil([&] { return logged(c.refusal); }, 10000)) << log.join('\n').toStdString();
        TestUtil::spin(50);
        EXPECT_TRUE(onTop()) << "the page was closed";
        EXPECT_TRUE(window->presentedViewControllers().isEmpty()) << "the sign-in screen opened";
        EXPECT_TRUE(page && page->callbackURLString.isEmpty());
        if (c.how != How::PageGoesTo) {
            EXPECT_TRUE(page && page->webView()->currentUrl().path() == "/tools/frame_check");
        }
        showHome(); // a fresh window, whatever a failed case left open
    }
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
    const int settledBefore = settled->count();
    login->loginSuccess(user);
    // Waits for the state itself, the page settled at its address after sign-in, not for any settle:
    // under a loaded machine a settle once came first, with the page still at its old address.
    ASSERT_TRUE(TestUtil::waitUntil(
        [&] {
            return settled->count() > settledBefore && !page->webView()->isLoading()
                   && page->webView()->currentUrl().toString().contains("after=login");
        },
        20000))
        << "the page did not load its address after sign-in: " << page->webView()->currentUrl().toString().toStdString();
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
