/*
 * Checks what the web page, ranking and campaign screens show when a load fails. The parameterized
 * tests load a page successfully first and then call didFailLoad() by hand with a made-up error,
 * so each code and address is tried without a real network fault. The later tests cause real
 * failures, with a port nobody listens on and with schemes the screens refuse. The first two
 * screens answer with a reload view and hide their right bar button, while the campaign screen
 * reports through ProgressHUD.
 */
#include "WebPageFixture.h"

#include "Controller/HTML5/ActivityViewController.h"
#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/Ranking/RankingViewController.h"
#include "View/ReloadDataView.h"
#include "foundation/Strings.h"
#include "ui/NavigationItem.h"

#include <QTcpServer>

namespace {

struct FailureCase
{
    const char *name;
    int code;
    const char *failingUrl;
    bool shown;
};

// Which load failures a page shows: every one but a cancelled load and a refused command.
class WebFailureTest : public WebPageFixture, public ::testing::WithParamInterface<FailureCase>
{
protected:
    // Page must have a url member and a webView() that exists after the push. The navigation stack
    // holds the returned screen, so the pointer is good only while it stays there.
    template <typename Page>
    Page *push(const QString &pathAndQuery)
    {
        auto *page = new Page;
        page->url = host() + pathAndQuery;
        nav->pushViewController(page, false);
        QSignalSpy settled(page->webView(), &WebView::loadSettled);
        EXPECT_TRUE(waitForLoad(page->webView(), 0, settled));
        return page;
    }
    // Reads GetParam(), so it works only inside a TEST_P of this fixture.
    static WebLoadError error()
    {
        WebLoadError e;
        e.code = GetParam().code;
        e.failingUrl = QUrl(GetParam().failingUrl);
        e.description = QStringLiteral("failed");
        return e;
    }
};

TEST_P(WebFailureTest, WebPageShowsTheReloadViewOnlyForRealFailures)
{
    auto *page = push<WebContentViewController>("/tools/analyze/analysis_report_v2");
    // Makes sure the button is there to begin with; otherwise finding it gone after the failure
    // would prove nothing.
    ASSERT_EQ(page->navigationItem()->rightBarButtonItems().size(), 1);
    page->didFailLoad(page->webView(), error());
    EXPECT_EQ(page->isShowErrorFlag, GetParam().shown);
    EXPECT_EQ(page->reloadDataView() != nullptr, GetParam().shown);
    EXPECT_EQ(page->navigationItem()->rightBarButtonItems().isEmpty(), GetParam().shown) << "share button";
}

TEST_P(WebFailureTest, RankingPageShowsTheReloadViewOnlyForRealFailures)
{
    auto *page = push<RankingViewController>("/tools/school_ranking_list");
    ASSERT_EQ(page->navigationItem()->rightBarButtonItems().size(), 1);
    page->didFailLoad(page->webView(), error());
    EXPECT_EQ(page->reloadDataView() != nullptr, GetParam().shown);
    EXPECT_EQ(page->navigationItem()->rightBarButtonItems().isEmpty(), GetParam().shown) << "condition button";
}

TEST_P(WebFailureTest, CampaignPageReportsOnlyRealFailures)
{
    auto *page = push<ActivityViewController>("/activity/summer");
    // The HUD is shared, so a message still up from loading the page could be mistaken for the
    // failure's.
    ProgressHUD::dismiss();
    page->didFailLoad(page->webView(), error());
    // The text "failed" is the description set in error(), which ties the visible HUD to this
    // failure and not to some other message.
    EXPECT_EQ(ProgressHUD::isVisible() && ProgressHUD::status() == "failed", GetParam().shown);
    EXPECT_FALSE(page->reloadDataView());
}

// Code and address both count: -1 is shown for an http address but not for sendtoios:closeWeb, and
// -999 is hidden for either kind.
INSTANTIATE_TEST_SUITE_P(
    Failures, WebFailureTest,
    ::testing::Values(FailureCase{"Offline", -1009, "http://127.0.0.1:1/a", true},
                      FailureCase{"TimedOut", -1001, "http://127.0.0.1:1/a", true},
                      FailureCase{"CannotConnect", -1004, "http://127.0.0.1:1/a", true},
                      FailureCase{"Unknown", -1, "http://127.0.0.1:1/a", true},
                      FailureCase{"Cancelled", -999, "http://127.0.0.1:1/a", false},
                      FailureCase{"RefusedCommand", -1, "sendtoios:closeWeb", false},
                      FailureCase{"CancelledCommand", -999, "sendtoios:updateTitle", false}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

class WebLoadFailureTest : public WebPageFixture
{
};

// A host that refuses connections: the page shows the reload view with the connection message, and
// its button loads the same decorated address again, which works once the host answers.
TEST_F(WebLoadFailureTest, ReloadViewLoadsTheSameDecoratedAddressAgain)
{
    // Listening without a port number lets the system pick a free one. Closing the probe leaves
    // that port with no listener, so connections to it are refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 deadPort = probe.serverPort();
    probe.close();
    // Has to come before the push, so that the dead address counts as the web host's own when the
    // screen loads it.
    ServerUtil::setWebHost(QStringLiteral("http://127.0.0.1:%1/").arg(deadPort));

    auto *page = new WebContentViewController;
    page->url = QStringLiteral("http://127.0.0.1:%1/tools/analyze/analysis_report_v2").arg(deadPort);
    nav->pushViewController(page, false);
    // Read after the push because the screen rewrites its url while loading, adding parameters
    // such as clear_visit_history=true.
    const QString decorated = page->url;
    EXPECT_TRUE(decorated.contains("clear_visit_history=true"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->reloadDataView() != nullptr; }, 20000));
    EXPECT_TRUE(page->navigationItem()->rightBarButtonItems().isEmpty());

    // Does what the reload button does. The reload view must be gone at once, before the event
    // loop runs, and the url must not gain its parameters a second time.
    page->reloadCurrentViewData();
    EXPECT_FALSE(page->reloadDataView());
    EXPECT_EQ(page->url, decorated) << "decorated twice";
    QSignalSpy settled(page->webView(), &WebView::loadSettled);
    ASSERT_TRUE(waitForLoad(page->webView(), 0, settled));
    // Nothing in this test answers on the port, so the comparison is with the address asked for,
    // not with a page that arrived.
    EXPECT_EQ(page->webView()->requestedUrl().toString(QUrl::FullyEncoded), decorated);
}

// The page screens open http(s) addresses only: given a local file or a made-up page as their own
// address, they load nothing, log why, and show the failure as for any failed load.
TEST_F(WebLoadFailureTest, PageScreensLoadNothingButHttpAddresses)
{
    const QStringList refused{"file:///etc/hostname", "data:text/html,<title>made up</title>", "ftp://127.0.0.1/x"};
    for (const QString &address : refused) {
        SCOPED_TRACE(address.toStdString());
        const QString scheme = address.section(':', 0, 0);
        // Runs the same checks for each of the three screens. The failureShown callback uses the
        // screen, so it has to be called before the pop and the deferred deletion below.
        auto check = [&](BaseViewController *screen, WebView *view, const std::function<bool()> &failureShown) {
            EXPECT_TRUE(TestUtil::waitUntil([&] { return logged("scheme \"" + scheme + "\" is refused"); }))
                << log.join('\n').toStdString();
            EXPECT_TRUE(TestUtil::waitUntil(failureShown)) << "no failure shown";
            // An empty current address shows that the view never went anywhere, not even to an
            // error page.
            EXPECT_TRUE(view->currentUrl().isEmpty()) << view->currentUrl().toString().toStdString();
            EXPECT_EQ(nav->topViewController(), screen);
            nav->popViewController(false);
            // Deletes the popped screen now, so that it can't log or show anything while the next
            // one is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Every screen logs the same refusal for a scheme; a line left here would satisfy the
            // next screen's wait at once.
            log.clear();
        };
        auto *web = new WebContentViewController;
        web->url = address;
        nav->pushViewController(web, false);
        check(web, web->webView(), [&] { return web->reloadDataView() != nullptr; });

        auto *ranking = new RankingViewController;
        ranking->url = address;
        nav->pushViewController(ranking, false);
        check(ranking, ranking->webView(), [&] { return ranking->reloadDataView() != nullptr; });

        // Clears any earlier message, since the check below waits for a visible HUD with the same
        // text in every round of the loop.
        ProgressHUD::dismiss();
        auto *campaign = new ActivityViewController;
        campaign->url = address;
        nav->pushViewController(campaign, false);
        check(campaign, campaign->webView(),
              [&] { return ProgressHUD::isVisible() && ProgressHUD::status() == Strings::localized("web_unsupported_address"); });
    }
}

} // namespace
