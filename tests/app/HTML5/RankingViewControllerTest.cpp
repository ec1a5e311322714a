/*
 * Opens the school and major rankings from the home tab and switches them between undergraduate
 * and vocational lists. A choice in the picker changes the "diploma" field of the page's address
 * and loads it anew, and the heading read from the page by script proves which list arrived. Waits
 * compare the number of settled loads with one noted before the step that starts a load. A
 * repeated choice, a command link and a load cancelled by a choice must all pass without an error
 * view.
 */
#include "FakeServer.h"
#include "Screenshot.h"
#include "WebPageFixture.h"

#include "Controller/Ranking/RankingViewController.h"
#include "View/SinglePickerTableView.h"
#include "foundation/Strings.h"
#include "ui/BackdropView.h"
#include "ui/NavigationItem.h"
#include "ui/TableViewCell.h"

#include <QPushButton>

namespace {

// The ranking pages, reached from the home tab's grid as a person would.
class RankingTest : public WebPageFixture
{
protected:
    RankingViewController *openFromHome(int item)
    {
        // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
        // value. A failure therefore gives null, which the callers have to assert on.
        EXPECT_TRUE(openItem(item));
        auto *ranking = qobject_cast<RankingViewController *>(nav->topViewController());
        EXPECT_TRUE(ranking);
        return ranking;
    }
    static void tap(QWidget *w)
    {
        // This ends only the helper: the test goes on after a null widget, though it is marked as
        // failed. The short spin afterwards lets queued events run before the caller looks at the
        // result.
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        TestUtil::spin(10);
    }
    static TableViewCell *row(TableView *t, int r)
    {
        // The row is scrolled into view first, so that a cell for it is on screen when it is asked
        // for.
        t->scrollToRow(TableViewIndexPath{0, r});
        return t->cellForRow(TableViewIndexPath{0, r});
    }
    static QWidget *conditionButton(RankingViewController *r)
    {
        const auto items = r->navigationItem()->rightBarButtonItems();
        return items.isEmpty() ? nullptr : items.first();
    }
    QString pageHeading(RankingViewController *r) { return js(r->webView(), "document.querySelector('h1').textContent"); }
};

TEST_F(RankingTest, KindFollowsTheAddressExactly)
{
    struct Case
    {
        int item;
        const char *title;
        const char *row0;
        const char *row1;
    };
    for (const Case &c : {Case{HomeTab::SchoolRanking, "market_school_ranking", "ranking_condition_bk_school",
                               "ranking_condition_zk_school"},
                          Case{HomeTab::MajorRanking, "market_major_ranking", "ranking_condition_bk_major",
                               "ranking_condition_zk_major"}}) {
        SCOPED_TRACE(c.title);
        RankingViewController *ranking = openFromHome(c.item);
        ASSERT_TRUE(ranking);
        EXPECT_EQ(ranking->title(), Strings::localized(c.title));
        EXPECT_EQ(ranking->pickerData(), (QStringList{Strings::localized(c.row0), Strings::localized(c.row1)}));
        // Back to the home tab, from where the next case opens its own ranking.
        nav->popViewController(false);
    }
}

TEST_F(RankingTest, PickerSwitchesBetweenUndergraduateAndVocationalRankings)
{
    RankingViewController *ranking = openFromHome(HomeTab::SchoolRanking);
    ASSERT_TRUE(ranking);
    // No condition button before the first load has finished.
    EXPECT_FALSE(conditionButton(ranking));
    QSignalSpy settled(ranking->webView(), &WebView::loadSettled);
    ASSERT_TRUE(waitForLoad(ranking->webView(), 0, settled));
    ASSERT_TRUE(conditionButton(ranking));
    EXPECT_EQ(qobject_cast<QAbstractButton *>(conditionButton(ranking))->text(),
              Strings::localized("ranking_condition_bk") + QString::fromUtf8(" ▾"));
    EXPECT_EQ(pageHeading(ranking), QString::fromUtf8("本科院校排行"));
    // Kept as the base for the checks below: the vocational address is this one with "&diploma=zk"
    // added, and going back must restore it exactly.
    const QString undergraduate = ranking->url;

    ASSERT_TRUE(TestUtil::waitUntil([&] { return painted(ranking->webView()); }, 10000));
    tap(conditionButton(ranking));
    ASSERT_TRUE(ranking->pickerTableView()->isShow());
    EXPECT_TRUE(ranking->maskView()->parentWidget()) << "no mask under the open picker";
    // Black at 0.4 over the page, as drawn: white under it comes out 153.
    QImage dimmed(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    dimmed.fill(Qt::white);
    // The empty render flags leave out the window background and the children, so only what the
    // mask paints itself lies over the white: 255 * (1 - 0.4) = 153. The tolerance of 1 allows for
    // rounding.
    ranking->maskView()->render(&dimmed, QPoint(), QRegion(0, 0, 20, 20), QWidget::RenderFlags());
    EXPECT_NEAR(dimmed.pixelColor(10, 10).red(), 153, 1);
    EXPECT_EQ(dimmed.pixelColor(10, 10).red(), dimmed.pixelColor(10, 10).blue());
    Screenshot::save(window.get(), "ranking_page_picker");

    int before = settled.count();
    tap(row(ranking->pickerTableView(), 1));
    EXPECT_FALSE(ranking->pickerTableView()->isShow());
    EXPECT_EQ(ranking->url, undergraduate + "&diploma=zk");
    ASSERT_TRUE(waitForLoad(ranking->webView(), before, settled));
    EXPECT_EQ(pageHeading(ranking), QString::fromUtf8("专科院校排行"));
    EXPECT_EQ(qobject_cast<QAbstractButton *>(conditionButton(ranking))->text(),
              Strings::localized("ranking_condition_zk") + QString::fromUtf8(" ▾"));

    // The same row again changes nothing.
    before = settled.count();
    // Choosing the row already in force must neither add the field a second time nor start a load.
    tap(conditionButton(ranking));
    tap(row(ranking->pickerTableView(), 1));
    EXPECT_EQ(ranking->url, undergraduate + "&diploma=zk");
    EXPECT_FALSE(ranking->webView()->isLoading());

    // Back to undergraduate: the field goes and the undergraduate list comes back.
    tap(conditionButton(ranking));
    tap(row(ranking->pickerTableView(), 0));
    EXPECT_EQ(ranking->url, undergraduate);
    // The count noted before the repeated choice still serves here, because that choice loaded
    // nothing.
    ASSERT_TRUE(waitForLoad(ranking->webView(), before, settled));
    EXPECT_EQ(pageHeading(ranking), QString::fromUtf8("本科院校排行"));
    EXPECT_FALSE(ranking->reloadDataView());
}

TEST_F(RankingTest, SwitchingWhileLoadingCancelsQuietlyAndACommandLinkShowsNothing)
{
    RankingViewController *ranking = openFromHome(HomeTab::SchoolRanking);
    ASSERT_TRUE(ranking);
    QSignalSpy settled(ranking->webView(), &WebView::loadSettled);
    ASSERT_TRUE(waitForLoad(ranking->webView(), 0, settled));

    // A command link of the page: the ranking page has no bridge; the command is dropped, it loads
    // nothing and shows nothing.
    int before = settled.count();
    // The log line is the only sign of a dropped command. The spin after it gives a wrongly
    // started load time to show up.
    tapLink(ranking->webView(), "cmd");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return logged("a page command this page does not take is dropped"); }))
        << log.join('\n').toStdString();
    TestUtil::spin(50);
    EXPECT_EQ(settled.count(), before) << "the command was taken for a load";
    EXPECT_FALSE(ranking->webView()->isLoading());
    EXPECT_FALSE(ranking->reloadDataView());
    EXPECT_TRUE(conditionButton(ranking));

    // Choosing while a (slow) load runs stops it; the cancelled load shows no failure.
    FakeServer slow;
    // The reply is held back for 4000 ms, which leaves the load running while the choice is made.
    slow.setReply("/slow", FakeServer::Reply::slow(4000, FakeServer::Reply::text("<html></html>", "text/html")));
    ranking->webView()->loadAddress(slow.url("/slow"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return ranking->webView()->isLoading(); }));
    // The choice is handed over directly, without opening the picker, so that it falls within the
    // slow load.
    ranking->didSelectIndex(1);
    EXPECT_TRUE(ranking->url.endsWith("&diploma=zk"));
    // The wait goes by the heading and not by settled loads, since the heading names the
    // vocational page itself while a count could not tell it from the cancelled load.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return pageHeading(ranking) == QString::fromUtf8("专科院校排行"); }, 20000));
    EXPECT_FALSE(ranking->reloadDataView());
    EXPECT_TRUE(conditionButton(ranking));
}

} // namespace
