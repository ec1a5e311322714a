/*
 * Opens the campaign page from the home tab's pop-up and taps four command links on it, then
 * checks that the page answers each one without acting on it. The page's own doneCount shows that
 * an answer arrived, while the signal commandHandled counts the commands on the application's
 * side. Address, title, buttons and navigation must be the same afterwards.
 */
#include "WebPageFixture.h"

#include "Controller/HTML5/ActivityViewController.h"
#include "View/ActivityAlertView.h"
#include "foundation/Strings.h"
#include "ui/NavigationItem.h"

#include <QPushButton>

namespace {

// The campaign page, reached from the home tab's campaign pop-up: commands of the web host are acknowledged and
// change nothing.
class ActivityTest : public WebPageFixture
{
};

TEST_F(ActivityTest, CommandsAreOnlyAcknowledgedAndTheTitleStays)
{
    // The stand-in server's campaign pops up over the home tab; its button opens the page.
    ServerUtil::setApiBase(server.baseUrl() + "api/");
    // The address of the fake server has to be set before the home tab is shown, since the tab
    // fetches the campaign.
    showHome();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->activityAlertView() != nullptr; }, 10000));
    QPushButton *button = home->activityAlertView()->actionButton();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    auto *page = qobject_cast<ActivityViewController *>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->url.startsWith(host() + "/activity/summer?")) << page->url.toStdString();
    EXPECT_TRUE(page->url.endsWith("clear_visit_history=true"));
    QSignalSpy settled(page->webView(), &WebView::loadSettled);
    ASSERT_TRUE(waitForLoad(page->webView(), 0, settled));
    // The address is kept after the load has settled, so a redirect on the way in is not mistaken
    // for an effect of a command.
    const QString address = page->webView()->currentUrl().toString();

    QSignalSpy handled(page, &ActivityViewController::commandHandled);
    for (const char *id : {"closeWeb", "switchToFilterTab", "updateTitle", "loginOrvane"}) {
        SCOPED_TRACE(id);
        // The counter is read before each tap and has to rise above that value, so an earlier
        // answer cannot satisfy the wait.
        const int done = js(page->webView(), "String(doneCount)").toInt();
        tapLink(page->webView(), id);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return js(page->webView(), "String(doneCount)").toInt() > done; }));
    }
    EXPECT_EQ(handled.count(), 4);
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_TRUE(window->presentedViewControllers().isEmpty());
    EXPECT_EQ(page->title(), Strings::localized("activity_detail_title"));
    EXPECT_EQ(page->webView()->currentUrl().toString(), address);
    EXPECT_EQ(page->navigationItem()->rightBarButtonItems().size(), 1);
    // A visible spinner is tolerated; any other mode would be a message to the user.
    EXPECT_FALSE(ProgressHUD::isVisible() && ProgressHUD::mode() != ProgressHUD::Mode::Spinner)
        << "a refused command reported a failure";
}

} // namespace
