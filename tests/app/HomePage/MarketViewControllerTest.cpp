/*
 * Tests the market home from its stored profile to its pixels, then the horizontal strips and
 * badge captions it is built from. The page tests share a fixture that builds a new window and
 * navigation stack, taps a tool or button and looks at which page lies on top, with a fake server
 * recording requests. The strip tests need no page: they put a strip in a bare widget and watch a
 * recording delegate. Drawing is checked at ratio 2, so points are doubled wherever pixels are
 * read.
 */
#include "HomeFixture.h"
#include "PixelCount.h"
#include "Screenshot.h"

#include "Controller/Career/CareerMainViewController.h"
#include "Controller/HomePage/MarketViewController.h"
#include "Controller/HomePage/SearchScoreLineViewController.h"
#include "Controller/Ranking/RankingViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/InputViewController.h"
#include "View/ActivityAlertView.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "View/FilledButton.h"
#include "View/Form/PlacedLabel.h"
#include "View/ListItem.h"
#include "View/POHorizontalList.h"
#include "View/POHorizontalListDelegate.h"
#include "foundation/StepClock.h"
#include "ui/Fonts.h"
#include "ui/NavigationBar.h"
#include "ui/PlainLabel.h"
#include "ui/TableView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The market home as the earlier launch makes it: the window's root, in a fading navigation stack.
class MarketTest : public HomeTest
{
public:
    // Builds the page from nothing at each call, so tests can store a profile or set answers first
    // and then load the page again. The old window's deferred deletes are flushed before the new
    // window is made.
    MarketViewController *showMarket()
    {
        window.reset();
        flushDeletes();
        window = std::make_unique<AppWindow>();
        market = new MarketViewController;
        marketNav = new FadingNavigationController(market);
        window->setRootViewController(marketNav);
        window->makeKeyAndVisible();
        settle();
        return market;
    }
    template <class T>
    T *marketTop() const
    {
        // Null when the stack is gone or another kind of page is on top, so a comparison with null
        // checks the page's type.
        return marketNav ? qobject_cast<T *>(marketNav->topViewController()) : nullptr;
    }
    // Removes a presented page first, then pops the pushed ones, both without animation. The flush
    // deletes the popped pages, so they cannot answer a later search or event.
    void backToMarket()
    {
        if (!window->presentedViewControllers().isEmpty())
            window->presentedViewControllers().first()->dismissViewController(false);
        marketNav->popToRootViewController(false);
        flushDeletes();
        settle();
    }
    // Looks through both strips by caption and returns null when no tool has it.
    ListItem *toolItem(const QString &caption) const
    {
        for (ListItem *item : market->selectSchoolItemList() + market->selectMajorItemList())
            if (item->imageTitle() == caption)
                return item;
        return nullptr;
    }
    // A tool as screen readers see it: an item of the view that paints it.
    static QAccessibleInterface *accessibleTool(ListItem *item)
    {
        // A tool is no widget of its own. This climbs from the view that paints it to its strip
        // and uses the tool's place in the strip as the child index in the view's accessible
        // interface; null if either is not found.
        POHorizontalList *strip = nullptr;
        for (QWidget *w = item->view(); w && !strip; w = w->parentWidget())
            strip = qobject_cast<POHorizontalList *>(w);
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(item->view());
        return strip && row ? row->child(int(strip->items().indexOf(item))) : nullptr;
    }
    static void tapTool(ListItem *item)
    {
        // The view paints several tools, so the tap goes to the centre of this tool's frame in the
        // view's coordinates.
        tap(item->view(), item->frame().center());
    }
    // What the tool paints at ratio 2 on white, in its own points.
    static QImage drawnTool(ListItem *item)
    {
        // Renders the whole view and cuts the tool out. copy() counts device pixels, so a frame
        // that starts at point 21 is cut from pixel 42. With DrawChildren alone the view's
        // background is left out and the ground stays white.
        QWidget *view = item->view();
        QImage drawn(view->size() * 2, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(2);
        drawn.fill(Qt::white);
        view->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage tool = drawn.copy(QRect(item->frame().topLeft() * 2, item->frame().size() * 2));
        tool.setDevicePixelRatio(2);
        return tool;
    }
    QString host() const
    {
        // The web host ends in a slash; it is cut off because the expected paths begin with one.
        QString h = ServerUtil::webHost();
        h.chop(1);
        return h;
    }
    bool campaignAsked()
    {
        return TestUtil::waitUntil([&] { return !requestsTo("/api/query_activity").isEmpty(); }, 2000);
    }

    // Both belong to the window and go with it, so guarded pointers keep a stale address from
    // being used after the next showMarket().
    QPointer<MarketViewController> market;
    QPointer<NavigationController> marketNav;
};

TEST_F(MarketTest, WithoutScoreAndTrackScoreEntryIsPresentedAndNoCampaignIsAsked)
{
    // This campaign would be shown to a user with a profile, so only the missing score or track
    // can keep it away.
    setAnswer("/api/query_activity", R"({"code":0,"data":{"showType":"all","id":4}})");
    struct Case
    {
        const char *name;
        QVariant score;
        QVariant track;
    };
    // An empty QVariant stands for a value that is not stored at all, which differs from a stored
    // empty text.
    const Case cases[] = {
        {"nothing stored", {}, {}},
        {"a score without a track", "600", {}},
        {"a track without a score", {}, "li"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap user;
        if (c.score.isValid())
            user.insert("user_last_score", c.score);
        if (c.track.isValid())
            user.insert("user_wenli", c.track);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        // Cleared before the page loads, so a request from an earlier case cannot be counted here.
        server.clearRequests();
        showMarket();
        ASSERT_NE(presentedTop<InputViewController>(), nullptr) << "score entry over the market home";
        // Leaves a late request some time to show itself before its absence is checked.
        TestUtil::spin(60);
        EXPECT_TRUE(requestsTo("/api/query_activity").isEmpty());
        EXPECT_EQ(market->activityAlertView(), nullptr);
    }
}

TEST_F(MarketTest, WithAScoreTheHomeScreensCampaignRuleApplies)
{
    // The track stored here comes back as the query value checked at the end.
    HomeTab::storeProfile("580", "wen");
    const QString image = server.baseUrl() + "img/5.png";
    const QString page = server.baseUrl() + "activity/5";
    struct Case
    {
        const char *name;
        QString showType;
        int id;
        QString page;
        bool shown;
        qint64 rememberedAfter;
    };
    // The cases build on each other and must keep their order. The first shows campaign 5 and
    // remembers it, the second is refused because of that memory, and the last two use a new id,
    // 6, so that only the audience or the page's address can be the reason. A campaign that is not
    // shown leaves the remembered 5 alone.
    const Case cases[] = {
        {"a campaign for everyone, never shown", "all", 5, page, true, 5},
        {"the same campaign on the next load", "all", 5, page, false, 5},
        {"a campaign not for everyone", "some", 6, page, false, 5},
        {"a campaign whose page is elsewhere", "all", 6, "https://elsewhere.example/a", false, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("/api/query_activity",
                        FakeServer::Reply::json(QJsonObject{
                            {"code", 0},
                            {"data", QJsonObject{{"showType", c.showType}, {"id", c.id}, {"imageUrl", image}, {"url", c.page}}}}));
        server.clearRequests();
        showMarket();
        EXPECT_TRUE(window->presentedViewControllers().isEmpty()) << "no score entry with a score";
        // The request has to be seen first; the wait after it gives the answer time to be handled,
        // which matters for the cases that show nothing.
        ASSERT_TRUE(campaignAsked());
        TestUtil::spin(60);
        EXPECT_EQ(market->activityAlertView() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(market->activityAlertView()->webUrl, c.page);
        }
        EXPECT_EQ(ToolsUtil::getAppConfig().value("former_activity_id").toLongLong(), c.rememberedAfter);
    }
    // The requests were cleared for each case, so this is the last case's. Signed out, the token
    // is sent as the literal text (null).
    const FakeServer::Request request = requestsTo("/api/query_activity").first();
    EXPECT_EQ(request.queryValue("wl"), "wen");
    EXPECT_EQ(request.queryValue("token"), "(null)");
}

// The seven tools in their strips, each opening its page with its event; every page pushed hides the
// bottom bar.
TEST_F(MarketTest, EveryToolOpensItsPage)
{
    HomeTab::storeProfile();
    struct Case
    {
        bool schoolStrip;
        int index;
        const char *caption;
        int tool;
        const char *event;
        // The lambdas reach the fixture through a MarketTest pointer. Protected members could not
        // be used that way from the derived test class, so the fixture's members are public.
        std::function<bool(MarketTest *)> opened;
    };
    // The tool numbers do not follow the order on screen: the school strip holds 0, 2 and 6, the
    // major strip 1, 4, 3 and 5.
    const Case cases[] = {
        {true, 0, "查找院校", 0, "market_search_sch", [](MarketTest *t) { return t->marketTop<SearchSchoolViewController>() != nullptr; }},
        {true, 1, "院校排行", 2, "market_sch_ranking",
         [](MarketTest *t) {
             auto *r = t->marketTop<RankingViewController>();
             return r && r->url.startsWith(t->host() + "/tools/school_ranking_list");
         }},
        {true, 2, "分数线查询", 6, "market_search_score",
         [](MarketTest *t) {
             return t->marketTop<SearchScoreLineViewController>() != nullptr;
         }},
        {false, 0, "查找专业", 1, "market_search_major", [](MarketTest *t) { return t->marketTop<SearchMajorViewController>() != nullptr; }},
        {false, 1, "性格测评", 4, "market_test", [](MarketTest *t) { return t->marketTop<TestMainViewController>() != nullptr; }},
        {false, 2, "专业排行", 3, "market_major_ranking",
         [](MarketTest *t) {
             auto *r = t->marketTop<RankingViewController>();
             return r && r->url.startsWith(t->host() + "/tools/major_ranking_list");
         }},
        {false, 3, "职业库", 5, "market_career", [](MarketTest *t) { return t->marketTop<CareerMainViewController>() != nullptr; }},
    };
    showMarket();
    ASSERT_EQ(market->selectSchoolItemList().size(), 3);
    ASSERT_EQ(market->selectMajorItemList().size(), 4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // value() gives null for an index past the end, so a missing tool fails the check below
        // instead of crashing.
        ListItem *item = (c.schoolStrip ? market->selectSchoolItemList() : market->selectMajorItemList()).value(c.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->imageTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(item->objectTag().toInt(), c.tool);
        EXPECT_FALSE(item->image().isNull());
        // The badge follows the test and careers tools only.
        EXPECT_EQ(item->hasBadge(), c.tool == 4 || c.tool == 5);
        // As a screen reader presses it: a button where it is drawn.
        QAccessibleInterface *access = accessibleTool(item);
        ASSERT_NE(access, nullptr);
        EXPECT_EQ(access->text(QAccessible::Name), QString::fromUtf8(c.caption));
        EXPECT_EQ(access->role(), QAccessible::Button);
        // Screen readers are given global coordinates, so the frame is mapped from the painting
        // view to the screen.
        EXPECT_EQ(access->rect(), QRect(item->view()->mapToGlobal(item->frame().topLeft()), item->frame().size()));
        ASSERT_NE(access->actionInterface(), nullptr);
        // Counted before the press, so value(before) is the first event this press sent, or an
        // empty text if it sent none.
        const int before = int(events().size());
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        EXPECT_EQ(events().value(before), c.event);
        EXPECT_TRUE(c.opened(this));
        EXPECT_TRUE(marketNav->topViewController()->hidesBottomBarWhenPushed());
        EXPECT_FALSE(item->isHighlighted()) << "the highlight is cleared once the page is open";
        // The same page serves all the cases, so each has to leave it on top of the stack.
        backToMarket();
    }
}

TEST_F(MarketTest, TheTestToolOpensTheTestWithOrWithoutAStoredType)
{
    HomeTab::storeProfile();
    for (const char *type : {"", "INTJ"}) {
        SCOPED_TRACE(type);
        setUser("cp_result", type);
        showMarket();
        ListItem *test = toolItem("性格测评");
        ASSERT_NE(test, nullptr);
        tapTool(test);
        EXPECT_TRUE(marketNav->viewControllers().size() >= 2);
        // The page right above the root is checked and not the top one, so the test page may have
        // pushed another over itself.
        EXPECT_NE(qobject_cast<TestMainViewController *>(marketNav->viewControllers().value(1)), nullptr);
    }
}

TEST_F(MarketTest, TheHeaderButtonOpensTheDashboardAndTheMeButtonTheMePage)
{
    HomeTab::storeProfile();
    showMarket();
    ASSERT_NE(market->experienceButton(), nullptr);
    EXPECT_EQ(market->experienceButton()->accessibleName(), "立即体验");
    tap(market->experienceButton());
    EXPECT_EQ(events().last(), "market_use_now");
    ASSERT_NE(marketTop<HomeV3ViewController>(), nullptr);
    EXPECT_TRUE(marketTop<HomeV3ViewController>()->hidesBottomBarWhenPushed());
    backToMarket();

    EXPECT_EQ(market->meButton()->accessibleName(), "个人中心");
    EXPECT_EQ(ExactPlacement::frame(market->meButton()), QRectF(8, 26.5, 44, 44));
    tap(market->meButton());
    // Only asks that the event was sent; unlike the header button's event above, it need not be
    // the last.
    EXPECT_TRUE(events().contains("market_user_center"));
    ASSERT_NE(marketTop<UserMainViewController>(), nullptr);
    EXPECT_FALSE(marketTop<UserMainViewController>()->hidesBottomBarWhenPushed()) << "the me page keeps the bar";
    backToMarket();
    EXPECT_TRUE(marketNav->isNavigationBarHidden()) << "the market home hides the bar again";
}

// The market home runs its blue header under where the bar would be: its stack makes no bar while it
// shows, and a screen pushed over it still gets a whole bar, gone again once back.
TEST_F(MarketTest, TheMarketHomeMakesNoBarAndAScreenPushedOverItGetsOne)
{
    HomeTab::storeProfile();
    showMarket();
    EXPECT_TRUE(marketNav->isNavigationBarHidden());
    // A null result means that no bar exists in the window at all, which is stricter than a hidden
    // one.
    EXPECT_EQ(window->findChild<NavigationBar *>(), nullptr) << "no bar made for the market home";
    EXPECT_EQ(market->view()->mapTo(window.get(), QPoint(0, 0)), QPoint(0, 0)) << "the header from the top";

    tap(market->experienceButton());
    ASSERT_NE(marketTop<HomeV3ViewController>(), nullptr);
    QPointer<NavigationBar> bar;
    // The page fades in and the bar is made on the way, so the search is repeated until the bar
    // and its arrow show.
    ASSERT_TRUE(TestUtil::waitUntil(
        [&] {
            bar = window->findChild<NavigationBar *>();
            return bar && bar->isVisible() && bar->backButton()->isVisible();
        },
        3000))
        << "the pushed screen shows a bar with its back arrow";
    tap(bar->backButton());
    // The top page changes before the fade has ended, so both conditions are waited for together.
    // The bar itself still exists afterwards, only hidden.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return marketNav->topViewController() == market.data() && !bar->isVisible(); }, 3000));
    EXPECT_TRUE(marketNav->isNavigationBarHidden());
    EXPECT_FALSE(bar->isVisible()) << "hidden again over the market home";
}

TEST_F(MarketTest, RowsAndStripsFollowTheDesignWidth)
{
    HomeTab::storeProfile();
    showMarket();
    TableView *table = market->tableView();
    EXPECT_DOUBLE_EQ(table->rectForRow({0, 0}).height(), 295);
    EXPECT_DOUBLE_EQ(table->rectForRow({0, 1}).height(), 172);
    EXPECT_DOUBLE_EQ(table->rectForRow({0, 2}).height(), 172);
    ASSERT_NE(market->schoolList(), nullptr);
    ASSERT_NE(market->majorList(), nullptr);
    // Three items do not fill the strip; four reach past nothing but their own gaps.
    EXPECT_EQ(market->schoolList()->contentWidth(), 339);
    EXPECT_EQ(market->majorList()->contentWidth(), 445);
    for (int i = 0; i < 4; ++i) {
        ListItem *item = market->selectMajorItemList().at(i);
        EXPECT_EQ(item->frame().topLeft(), QPoint(21 + i * 106, 0)) << i;
        EXPECT_EQ(item->iconRect(), QRect(0, 0, 80, 80));
        EXPECT_EQ(item->textRect(), QRectF(0, 90, 80, 15));
    }
    // The row starts at 51, right under the title's box.
    EXPECT_EQ(market->schoolList()->rowView()->geometry(), QRect(0, 51, 375, 150));
    EXPECT_EQ(market->schoolList()->scrollView(), nullptr) << "three items fit: nothing to scroll";
    ASSERT_NE(market->majorList()->scrollView(), nullptr);
    EXPECT_EQ(market->majorList()->rowView(), market->majorList()->scrollView());
    EXPECT_EQ(market->majorList()->scrollView()->geometry(), QRect(0, 51, 375, 150));
    EXPECT_EQ(market->schoolList()->title(), "选学校");
    EXPECT_EQ(market->majorList()->title(), "选专业");
    // Each strip's title: drawn in its blue in its box, and a text to screen readers there, after the
    // row's view.
    for (POHorizontalList *strip : {market->schoolList(), market->majorList()}) {
        SCOPED_TRACE(strip->title().toStdString());
        EXPECT_EQ(strip->titleRect(), QRect(21, 0, 375, 51));
        // A count of blue pixels proves that the title was painted without fixing the shapes of
        // its letters.
        EXPECT_GT(PixelCount::inRect(Screenshot::render(strip), strip->titleRect(), QColor(0, 175, 240)), 20);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(strip);
        ASSERT_NE(face, nullptr);
        ASSERT_EQ(face->childCount(), 2);
        EXPECT_EQ(face->child(0)->object(), strip->rowView());
        QAccessibleInterface *title = face->child(1);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->role(), QAccessible::StaticText);
        EXPECT_EQ(title->text(QAccessible::Name), strip->title());
        EXPECT_EQ(title->rect(), QRect(strip->mapToGlobal(strip->titleRect().topLeft()), strip->titleRect().size()));
    }
    // The header's button is centred across the row (the row gets its width after it is built).
    EXPECT_DOUBLE_EQ(ExactPlacement::frame(market->experienceButton()).center().x(), 187.5);
    EXPECT_EQ(ExactPlacement::frame(market->experienceButton()).size(), QSizeF(150, 44));
    // The caption under the icon is not cut by the strip (the phone does not clip it either).
    const QRect caption = market->selectSchoolItemList().first()->captionRect();
    // The caption's box counts from the top of the row, so the 51 points of the title are added
    // before it is compared with the strip's height.
    EXPECT_LE(51 + caption.bottom(), market->schoolList()->height());
    Screenshot::save(window.get(), QStringLiteral("market_home"));
}

// Each tool draws its icon in the icon's box and its caption in the caption's box, and nothing else:
// read at ratio 2 on white, every inked pixel lies in one of the two, and both hold ink.
TEST_F(MarketTest, EachToolDrawsItsIconAndCaptionInTheirBoxes)
{
    HomeTab::storeProfile();
    showMarket();
    const QList<ListItem *> items = market->selectSchoolItemList() + market->selectMajorItemList();
    ASSERT_EQ(items.size(), 7);
    for (ListItem *item : items) {
        SCOPED_TRACE(item->imageTitle().toStdString());
        // Equal cache keys mean the same pixmap, not merely one that looks alike.
        EXPECT_EQ(item->shownIcon().cacheKey(), item->image().cacheKey());
        const QImage drawn = drawnTool(item);
        int iconInk = 0, captionInk = 0, strayInk = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                // Anything not pure white counts as ink, so the smoothed edges of letters have to
                // stay inside the boxes too.
                if (drawn.pixelColor(x, y) == QColor(Qt::white))
                    continue;
                // Two pixels share a point. Pixel row 159 is point 79, the icon's last; row 160 is
                // point 80, already outside the icon and so stray if it holds ink.
                const QPoint point(x / 2, y / 2);
                if (item->iconRect().contains(point))
                    ++iconInk;
                else if (item->captionRect().contains(point))
                    ++captionInk;
                else
                    ++strayInk;
            }
        EXPECT_GT(iconInk, 0);
        EXPECT_GT(captionInk, 0);
        EXPECT_EQ(strayInk, 0);
    }
}

// A caption without the badge is shaped once and drawn from that shape at every paint, on the very
// pixels a plain drawText of it puts there.
TEST_F(MarketTest, APlainCaptionIsShapedOnceAndDrawnAsDrawTextDrawsIt)
{
    HomeTab::storeProfile();
    showMarket();
    const QList<ListItem *> items = market->selectSchoolItemList() + market->selectMajorItemList();
    int plain = 0;
    auto draw = [](ListItem *item) { return drawnTool(item); };
    for (ListItem *item : items) {
        if (item->hasBadge())
            continue;
        ++plain;
        SCOPED_TRACE(item->imageTitle().toStdString());
        const QImage first = draw(item);
        // The second paint has to give the same image, and the count of one afterwards also covers
        // the paint that showed the window.
        EXPECT_EQ(draw(item), first);
        EXPECT_EQ(item->captionShapings(), 1) << "shaped for its first paint only";

        // The reference: the caption alone on white, with the tool's own font, colour and
        // alignment.
        QImage expected(item->frame().size() * 2, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(2);
        expected.fill(Qt::white);
        {
            // The inner block ends the painter, so the image is finished before it is compared.
            QPainter painter(&expected);
            painter.setFont(item->captionFont());
            painter.setPen(ListItem::kCaptionColor);
            painter.drawText(item->captionRect(), Qt::AlignCenter | Qt::TextForceLeftToRight, item->imageTitle());
        }
        // copy() takes device pixels, so the box is doubled. Only the caption's box is compared
        // because the reference has no icon.
        const QRect box(item->captionRect().topLeft() * 2, item->captionRect().size() * 2);
        EXPECT_EQ(first.copy(box), expected.copy(box));
    }
    // If every tool had a badge, the loop would check nothing and still pass.
    EXPECT_GT(plain, 0);
}

// The header as drawn at ratio 2: the "me" button, the picture, the line of text and the button at
// their half-point places, in their faces and colours.
TEST_F(MarketTest, TheHeaderIsDrawnAtItsHalfPointPlaces)
{
    HomeTab::storeProfile();
    showMarket();
    ASSERT_NE(market->headerPicture(), nullptr);
    struct Case
    {
        const char *name;
        QRectF drawn;
        QRectF expected;
    };
    // Picture 188.5 x 145, 36 down, centred on 375; the text 13.5 under it; the button 18 under the
    // text, 150 x 44, centred.
    const qreal textHeight = QFontMetricsF(market->headerText()->font()).height();
    // The fixed parts add up to 212.5, so a text 13 high would put the button at 225.5.
    const qreal buttonTop = 36 + 145 + 13.5 + textHeight + 18;
    // Centring gives (375 - 188.5) / 2 = 93.25 for the picture and (375 - 150) / 2 = 112.5 for the
    // button; the text starts at 36 + 145 + 13.5 = 194.5. The icon's frame counts from its button,
    // so the button's position is added.
    const Case cases[] = {
        {"me button", ExactPlacement::frame(market->meButton()), QRectF(8, 26.5, 44, 44)},
        {"me icon", market->meIcon()->frame().translated(market->meButton()->pos()), QRectF(18, 36.5, 24, 24)},
        {"picture", market->headerPicture()->frame(), QRectF(93.25, 36, 188.5, 145)},
        {"text", market->headerText()->frame(), QRectF(0, 194.5, 375, textHeight)},
        {"button", ExactPlacement::frame(market->experienceButton()), QRectF(112.5, buttonTop, 150, 44)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.drawn, c.expected) << c.name;

    PlacedLabel *text = market->headerText();
    // 0.8 of 255 is 204.
    EXPECT_EQ(text->textColor(), QColor(255, 255, 255, 204)) << "white at 0.8";
    EXPECT_EQ(text->font().family(), Fonts::fontWithName("STHeitiSC-Light", 13).family());
    EXPECT_EQ(text->font().pixelSize(), 13);
    auto *button = qobject_cast<FilledButton *>(market->experienceButton());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->colour(), QColor(255, 236, 0));
    // Half the height of 44, so the ends are half circles.
    EXPECT_DOUBLE_EQ(button->cornerRadius(), 22);

    // Read from the pixels: the button's left edge falls on the device pixel column 225, its middle
    // row yellow from there (but for the edge's smoothing) and blue before it; 300 pixels wide.
    QWidget *cell = market->experienceButton()->parentWidget();
    const QImage drawn = Screenshot::render(cell);
    // The middle row is read because the round ends reach the full width only there.
    const int row = int((buttonTop + 22) * 2);
    // The first and last pixels may be blended slightly by smoothing, so each channel may be off
    // by 4. The pixels just outside have to be exactly the header's blue.
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 && std::abs(a.blue() - b.blue()) <= 4;
    };
    EXPECT_TRUE(near(drawn.pixelColor(225, row), QColor(255, 236, 0))) << "first pixel of the button";
    EXPECT_EQ(drawn.pixelColor(224, row), QColor(0, 175, 240));
    EXPECT_TRUE(near(drawn.pixelColor(224 + 300, row), QColor(255, 236, 0))) << "last pixel of the button";
    EXPECT_EQ(drawn.pixelColor(225 + 300, row), QColor(0, 175, 240));
}

// A recording receiver of a strip's taps.
class RecordingDelegate : public POHorizontalListDelegate
{
public:
    void didSelectItem(ListItem *item) override
    {
        selected.append(item);
        // Noted inside the call, because the strip clears the highlight once the delegate returns
        // and a later look would miss it.
        highlightedDuringCall.append(item->isHighlighted());
    }
    QList<ListItem *> selected;
    QList<bool> highlightedDuringCall;
};

TEST(POHorizontalListTest, ATapSelectsWhileHighlightedAndALongPressOnlyHighlights)
{
    // Time on this clock moves only when the test advances it, so the long press can be checked to
    // the millisecond.
    StepClock::ScopedManual clock;
    QWidget host;
    host.resize(375, 300);
    // The items get no rectangle; the strip lays them out, so their frames are read only after it
    // is built.
    auto *first = new ListItem(QRect(), QPixmap(), "查找院校");
    auto *second = new ListItem(QRect(), QPixmap(), "院校排行");
    auto *strip = new POHorizontalList(QRect(0, 0, 375, 150), "选学校", {first, second}, &host);
    RecordingDelegate delegate;
    strip->setDelegate(&delegate);
    host.show();

    QWidget *row = strip->contentView();
    const QPoint inFirst = first->frame().topLeft() + QPoint(40, 40);
    QTest::mouseClick(row, Qt::LeftButton, {}, second->frame().topLeft() + QPoint(40, 40));
    ASSERT_EQ(delegate.selected.size(), 1);
    EXPECT_EQ(delegate.selected.first(), second);
    EXPECT_TRUE(delegate.highlightedDuringCall.first()) << "highlighted while the delegate runs";
    EXPECT_FALSE(second->isHighlighted());

    // A press held past the long-press time highlights, and its release selects nothing.
    QTest::mousePress(row, Qt::LeftButton, {}, inFirst);
    // One millisecond short must do nothing, and the next one completes the time.
    StepClock::advanceForTesting(POHorizontalList::kLongPressMs - 1);
    EXPECT_FALSE(first->isHighlighted());
    StepClock::advanceForTesting(1);
    EXPECT_TRUE(first->isHighlighted());
    QTest::mouseRelease(row, Qt::LeftButton, {}, inFirst);
    EXPECT_FALSE(first->isHighlighted());
    EXPECT_EQ(delegate.selected.size(), 1) << "a long press never selects";

    // The next short tap selects again.
    QTest::mouseClick(row, Qt::LeftButton, {}, inFirst);
    EXPECT_EQ(delegate.selected.size(), 2);
    // A press that leaves before its time is no long press.
    QTest::mousePress(row, Qt::LeftButton, {}, inFirst);
    QTest::mouseRelease(row, Qt::LeftButton, {}, inFirst);
    // The release ended the press, so the full time passing afterwards must not highlight the
    // item.
    StepClock::advanceForTesting(POHorizontalList::kLongPressMs);
    EXPECT_FALSE(first->isHighlighted());
}

// The keyboard walks the items (Tab enters on the first, Backtab on the last), the strip scrolls to
// show the item it lands on, and Space, Enter or a screen reader's press selects that item.
TEST(POHorizontalListTest, TheKeyboardWalksShowsAndPressesTheItems)
{
    QWidget host;
    host.resize(375, 300);
    QList<ListItem *> items;
    for (const char *caption : {"查找专业", "性格测评", "专业排行", "职业库"})
        items.append(new ListItem(QRect(), QPixmap(), caption));
    // Four items are wider than 375, so the strip has the scroll view that the next lines rely on.
    auto *strip = new POHorizontalList(QRect(0, 0, 375, 150), "选专业", items, &host);
    RecordingDelegate delegate;
    strip->setDelegate(&delegate);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QWidget *row = strip->contentView();
    QScrollBar *bar = strip->scrollView()->horizontalScrollBar();
    // Scrolling moves the row to the left inside the viewport, so the negated position is the
    // visible part's corner. Scrolled by 70, the visible part begins at x 70 of the row; the
    // item's frame has to lie wholly inside it.
    const auto seenWhole = [&](ListItem *item) {
        return QRect(-row->pos(), strip->scrollView()->viewport()->size()).contains(item->frame());
    };
    ASSERT_FALSE(seenWhole(items.last())) << "the fourth item reaches past the strip";

    row->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(strip->focusedItem(), items.first());
    struct Step
    {
        Qt::Key key;
        int focused;
    };
    // The second Right on the last item stays there. Tab is tried only in the middle, since on the
    // last item it would leave the row.
    const Step steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Tab, 2}, {Qt::Key_Right, 3}, {Qt::Key_Right, 3}, {Qt::Key_Left, 2}};
    for (const Step &step : steps) {
        QTest::keyClick(row, step.key);
        ASSERT_EQ(strip->focusedItem(), items.at(step.focused)) << step.key;
        EXPECT_TRUE(seenWhole(items.at(step.focused))) << "scrolled into sight";
    }
    EXPECT_GT(bar->value(), 0);
    // The walk ended on the third item, so one more Right puts Space and Return on the fourth.
    QTest::keyClick(row, Qt::Key_Right);
    QTest::keyClick(row, Qt::Key_Space);
    ASSERT_EQ(delegate.selected, QList<ListItem *>{items.at(3)});
    EXPECT_TRUE(delegate.highlightedDuringCall.first());
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_EQ(delegate.selected.size(), 2);

    // A tap selects without taking the keyboard; a press that moves further than a finger's slop is
    // no tap.
    bar->setValue(0);
    const QPoint inFirst = items.first()->frame().center();
    QTest::mouseClick(row, Qt::LeftButton, {}, inFirst);
    EXPECT_EQ(delegate.selected.size(), 3);
    EXPECT_EQ(delegate.selected.last(), items.first());
    EXPECT_EQ(strip->focusedItem(), items.at(3)) << "the keyboard stays where it was";
    QTest::mousePress(row, Qt::LeftButton, {}, inFirst);
    // Press and release both fall on the first item, 11 points apart, so it is the distance alone
    // that makes this no tap.
    QTest::mouseRelease(row, Qt::LeftButton, {}, inFirst + QPoint(11, 0));
    EXPECT_EQ(delegate.selected.size(), 3) << "moved past the slop";

    // Entered backwards, on the last item, brought into sight.
    bar->setValue(0);
    // Focus is given up first; setting it on a widget that already has it would not count as
    // entering.
    row->clearFocus();
    row->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(strip->focusedItem(), items.last());
    EXPECT_TRUE(TestUtil::waitUntil([&] { return seenWhole(items.last()); }, 1000));

    // A screen reader's press on an item out of sight selects it and shows it.
    bar->setValue(0);
    QAccessibleInterface *rowFace = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(rowFace, nullptr);
    ASSERT_EQ(rowFace->childCount(), 4);
    QAccessibleInterface *last = rowFace->child(3);
    EXPECT_EQ(last->text(QAccessible::Name), "职业库");
    ASSERT_NE(last->actionInterface(), nullptr);
    last->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(delegate.selected.last(), items.at(3));
    EXPECT_EQ(delegate.selected.size(), 4);
    EXPECT_TRUE(seenWhole(items.last()));
}

// Keys that reach a view and are not taken there go on to its parent: the host hears them.
class KeyHost : public QWidget
{
public:
    QList<int> heard;

protected:
    // Tab moves the focus before this handler is reached, so the walk in the test leaves no entry
    // in the list.
    void keyPressEvent(QKeyEvent *event) override { heard.append(event->key()); }
};

// A row that fits lies in a plain view, a scroll view only once it is wider than the strip (made
// then, narrowed after it was shown): either way Tab meets the row's view, then the row's items, in
// the same order, the keys that scroll go no further than the view, and screen readers find the view
// first in the strip, holding the row.
TEST(POHorizontalListTest, TheRowsViewIsMetAsTheScrollViewWasWhetherOrNotItScrolls)
{
    struct Case
    {
        const char *name;
        int builtWidth;
        int shownWidth;
        bool scrolls;
    };
    // Three items need 339 points: they fit in 375 but not in 300. The third case is built wide
    // and narrowed after showing, so the plain view has to give way to a scroll view in a living
    // strip.
    const Case cases[] = {
        {"fits", 375, 375, false},
        {"wider than the strip", 300, 300, true},
        {"narrowed once shown", 375, 300, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeyHost host;
        host.resize(400, 300);
        // Made before the strip, with its partner made after it, because Tab follows the order of
        // creation.
        auto *before = new QPushButton("before", &host);
        QList<ListItem *> items;
        for (const char *caption : {"查找院校", "院校排行", "查分数线"})
            items.append(new ListItem(QRect(), QPixmap(), caption));
        auto *strip = new POHorizontalList(QRect(0, 40, c.builtWidth, 150), "选学校", items, &host);
        auto *after = new QPushButton("after", &host);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        if (c.shownWidth != c.builtWidth)
            strip->resize(c.shownWidth, strip->height());
        QWidget *row = strip->contentView();

        EXPECT_EQ(strip->scrollView() != nullptr, c.scrolls);
        if (c.scrolls)
            EXPECT_EQ(strip->rowView(), strip->scrollView());
        EXPECT_EQ(strip->rowView()->geometry(), QRect(0, 51, c.shownWidth, 150));
        EXPECT_TRUE(row->isVisible());
        EXPECT_TRUE(strip->rowView()->isAncestorOf(row));

        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), strip->rowView());
        for (int i = 0; i < items.size(); ++i) {
            // The focused widget is asked for each time: the first Tab is sent to the row's view,
            // the later ones to the row itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), row) << i;
            EXPECT_EQ(strip->focusedItem(), items.at(i)) << i;
        }
        QTest::keyClick(row, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);

        strip->rowView()->setFocus(Qt::OtherFocusReason);
        // Even where the row fits and nothing can scroll, these keys have to stop at the view.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown})
            QTest::keyClick(strip->rowView(), key);
        QTest::keyClick(strip->rowView(), Qt::Key_A);
        EXPECT_EQ(host.heard, QList<int>{Qt::Key_A}) << "only the key that scrolls nothing goes on";

        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(strip);
        ASSERT_NE(face, nullptr);
        ASSERT_EQ(face->childCount(), 2);
        EXPECT_EQ(face->child(0)->object(), strip->rowView());
        EXPECT_EQ(face->child(0)->role(), QAccessible::Client);
        EXPECT_EQ(face->child(1)->text(QAccessible::Name), "选学校");
    }
}

// A badge caption draws what a rich-text label of it drew, pixel for pixel, and asks for its height.
TEST(ListItemBadgeTest, ABadgeCaptionDrawsAndMeasuresAsALabelOfItDid)
{
    struct Case
    {
        const char *text;
        int size;
        int side; // the badge's
        QRect box;
        QColor color;
    } cases[] = {
        {"性格测评", 14, 14, QRect(0, 90, 80, 17), ListItem::kCaptionColor},
        {"职业库", 14, 14, QRect(3, 5, 90, 30), ListItem::kCaptionColor},
        {"立即体验", 18, 14, QRect(0, 0, 150, 44), QColor(191, 119, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), c.size);
        // The widget reaches past the caption's box, so ink that spills over its right or bottom
        // edge is compared as well.
        QWidget host;
        host.resize(c.box.right() + 10, c.box.bottom() + 10);
        // Fills in what the font leaves open from the widget's font, as the label's own font is,
        // so both sides draw with the same one.
        font = font.resolve(host.font());
        auto *label = new QLabel(&host);
        label->setFont(font);
        PlainLabel::setColor(label, c.color);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::RichText);
        // The reference is a label with the escaped text and the badge as an inline image; the
        // code under test has to match its layout without using a label.
        label->setText(QStringLiteral("%1<img src=\":/images/v.svg\" width=\"%2\" height=\"%2\">")
                           .arg(text.toHtmlEscaped())
                           .arg(c.side));
        EXPECT_EQ(ListItem::badgeCaptionHeight(text, font, c.side), label->sizeHint().height());
        label->setGeometry(c.box);

        // On the ground the label was drawn on (Screenshot::render's).
        QPixmap painted(host.size() * 2);
        painted.setDevicePixelRatio(2);
        painted.fill(Qt::white);
        {
            // The painter has to end before the pixmap is turned into an image, hence the block.
            QPainter painter(&painted);
            ListItem::drawBadgeCaption(painter, c.box, text, font, c.color, c.side);
        }
        QPixmap labelled(host.size() * 2);
        labelled.setDevicePixelRatio(2);
        labelled.fill(Qt::white);
        // Children only: the widget's own background would cover the white that the other side is
        // painted on.
        host.render(&labelled, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(painted.toImage() == labelled.toImage());
    }
}

} // namespace
