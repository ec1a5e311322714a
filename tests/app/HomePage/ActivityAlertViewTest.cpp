/*
 * Tests the campaign pop-up over the home tab: its sizes, its drawing to the device pixel and the
 * ways it closes. The fake server's campaign reply must be in place before showPopUp(), which
 * opens a new home tab and waits for the pop-up that the reply brings. The tests then measure,
 * render or tap that pop-up. Closing is judged by closed(), which lets pending events and
 * deletions run before it looks.
 */
#include "HomeFixture.h"

#include "Controller/HTML5/ActivityViewController.h"
#include "View/ActivityAlertView.h"
#include "ui/ExactPlacement.h"

#include "Screenshot.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The pop-up over the home tab, opened by the campaign decision as the program opens it.
class ActivityAlertViewTest : public HomeTest
{
protected:
    void SetUp() override
    {
        // Must come first: the base answers the same path with showType "none", which the reply
        // below replaces.
        HomeTest::SetUp();
        HomeTab::storeProfile();
        server.setReply("/api/query_activity",
                        FakeServer::Reply::json(QJsonObject{
                            {"code", 0},
                            {"data", QJsonObject{{"showType", "all"}, {"id", 5},
                                                 {"imageUrl", QString(server.baseUrl() + "web/5.png")},
                                                 {"url", QString(server.baseUrl() + "web/activity/5")}}}}));
    }
    // Gives null when no pop-up comes in time, so callers assert on the result before using it.
    ActivityAlertView *showPopUp()
    {
        showHome();
        TestUtil::waitUntil([&] { return home->activityAlertView() != nullptr; });
        return home->activityAlertView();
    }
    // The guarded pointer is made from the caller's raw one while the pop-up still lives, and
    // turns null once it is deleted. The pop-up must be both destroyed and forgotten by the home
    // tab to count as closed.
    bool closed(QPointer<ActivityAlertView> alert)
    {
        settle();
        flushDeletes();
        return alert.isNull() && home->activityAlertView() == nullptr;
    }
};

TEST_F(ActivityAlertViewTest, SizesFollowTheScreenWidthUpToTheirCaps)
{
    struct Case
    {
        qreal width;
        QSizeF panel;
        qreal image;
        qreal buttonBelow;
    };
    // Below 375 the sizes shrink in proportion: at 320 the factor is 320 / 375, so 310 becomes
    // 264.53 and 42.5 becomes 36.27. At 414 they equal those at 375, which shows the cap.
    for (const Case &c : {Case{375, {310, 430}, 345, 42.5}, Case{320, {264.53, 366.93}, 294.4, 36.27},
                          Case{414, {310, 430}, 345, 42.5}}) {
        SCOPED_TRACE(c.width);
        EXPECT_NEAR(ActivityAlertView::panelSize(c.width).width(), c.panel.width(), 0.01);
        EXPECT_NEAR(ActivityAlertView::panelSize(c.width).height(), c.panel.height(), 0.01);
        EXPECT_NEAR(ActivityAlertView::imageHeight(c.width), c.image, 0.01);
        EXPECT_NEAR(ActivityAlertView::buttonCentreBelowImage(c.width), c.buttonBelow, 0.01);
    }
}

TEST_F(ActivityAlertViewTest, PanelIsCentredWithTheCloseMarkAboveItsRightCorner)
{
    ActivityAlertView *alert = showPopUp();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->geometry(), home->view()->rect());
    const QRect panel = alert->contentView()->geometry();
    EXPECT_EQ(panel.size(), QSize(310, 430));
    EXPECT_NEAR(QRectF(panel).center().x(), alert->width() / 2.0, 1);
    EXPECT_NEAR(QRectF(panel).center().y(), alert->height() / 2.0, 1);
    // The picture and the button are placed in the panel's coordinates, the close mark in the
    // pop-up's.
    EXPECT_EQ(alert->contentImageView()->geometry(), QRect(0, 0, 310, 345));
    const QRect button = alert->actionButton()->geometry();
    EXPECT_EQ(button.size(), QSize(150, 44));
    // QRect::center() rounds down between the two middle rows of an even height, hence the added
    // half. The tolerance of 1 allows for whole-pixel geometry.
    EXPECT_NEAR(button.center().y() + 0.5, 345 + 42.5, 1);
    const QRect mark = alert->closeImageView()->geometry();
    // QRect's right() and bottom() name the last pixel inside. Equal right values therefore mean
    // flush edges, and bottom() + 1 is the first row below the mark, so no gap is left above the
    // panel.
    EXPECT_EQ(mark.right(), panel.right());
    EXPECT_EQ(mark.bottom() + 1, panel.top());
    EXPECT_DOUBLE_EQ(alert->contentAlpha(), 1.0);
    EXPECT_EQ(alert->actionButton()->text(), "查看详情");

    // Building again adds nothing.
    alert->loadSubviews();
    EXPECT_EQ(alert->findChildren<QPushButton *>().size(), 1);
    EXPECT_EQ(alert->findChildren<QLabel *>().size(), 2);
}

// The 310 x 430 panel centred on the pop-up lies on half points on the phone's 375 x 667 (its left
// edge at 32.5); the open button, centred across the pop-up (112.5), and the close mark, on the panel's
// top right corner, with it. At ratio 2 the panel's white starts and ends on the device pixels of
// those half points, and the button's blue border stands on its own.
TEST_F(ActivityAlertViewTest, PanelButtonAndCloseMarkAreDrawnAtTheirHalfPoints)
{
    ActivityAlertView *alert = showPopUp();
    ASSERT_NE(alert, nullptr);
    // Colours are compared exactly below, so the pop-up must be fully opaque before it is
    // rendered.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return alert->contentAlpha() == 1.0; }));
    const QRectF panel(QPointF((alert->width() - 310) / 2.0, (alert->height() - 430) / 2.0), QSizeF(310, 430));
    ASSERT_EQ(panel.left(), 32.5);
    EXPECT_EQ(ExactPlacement::frame(alert->contentView()), panel);
    // The button's frame is relative to the panel and is moved into the pop-up's coordinates: 32.5
    // + (310 - 150) / 2 gives 112.5. Its top is its centre less 22, half its height.
    const QRectF button = ExactPlacement::frame(alert->actionButton()).translated(panel.topLeft());
    EXPECT_EQ(button, QRectF(112.5, panel.top() + 345 + 42.5 - 22, 150, 44));
    const QRectF mark = ExactPlacement::frame(alert->closeImageView());
    EXPECT_EQ(mark.topRight(), QPointF(panel.right(), panel.top() - mark.height()));

    const QImage drawn = Screenshot::render(alert);
    const QColor white(Qt::white), blue(0, 175, 240);
    const int strip = int(2 * (panel.top() + 345 + 8)); // a device row in the panel under the picture, over the button
    const int middle = int(2 * button.center().y());
    // A point position doubles to a device pixel, and a right or bottom edge is the first pixel
    // outside. The panel spans 32.5 to 342.5, so column 65 is its first, 684 its last and 685
    // already dimmed.
    const struct
    {
        const char *what;
        QPoint device;
        bool panelWhite;
    } edges[] = {
        {"the panel's first device column", {int(2 * panel.left()), strip}, true},
        {"the dimmed column before it", {int(2 * panel.left()) - 1, strip}, false},
        {"the panel's last device column", {int(2 * panel.right()) - 1, strip}, true},
        {"the dimmed column after it", {int(2 * panel.right()), strip}, false},
        {"the panel's last device row", {int(2 * panel.center().x()), int(2 * panel.bottom()) - 1}, true},
        {"the dimmed row under it", {int(2 * panel.center().x()), int(2 * panel.bottom())}, false},
    };
    // The dimmed pixels need only differ from white; their exact shade depends on what lies
    // behind.
    for (const auto &e : edges)
        EXPECT_EQ(drawn.pixelColor(e.device) == white, e.panelWhite) << e.what << ": " << drawn.pixelColor(e.device).name().toStdString();
    // By the same doubling the button spans 112.5 to 262.5: columns 225 and 524 are blue, 224 and
    // 525 white.
    const struct
    {
        const char *what;
        QPoint device;
        QColor expected;
    } border[] = {
        {"the white before the button's left border", {int(2 * button.left()) - 1, middle}, white},
        {"the border's first device column", {int(2 * button.left()), middle}, blue},
        {"the border's last device column", {int(2 * button.right()) - 1, middle}, blue},
        {"the white after the button's right border", {int(2 * button.right()), middle}, white},
        {"the white above its top border", {int(2 * button.center().x()), int(2 * button.top()) - 1}, white},
        {"the top border's first device row", {int(2 * button.center().x()), int(2 * button.top())}, blue},
    };
    for (const auto &b : border)
        EXPECT_EQ(drawn.pixelColor(b.device).name(), b.expected.name()) << b.what;
}

TEST_F(ActivityAlertViewTest, TheCloseMarkAndTheDimmedAreaCloseItThePanelDoesNot)
{
    ActivityAlertView *alert = showPopUp();
    ASSERT_NE(alert, nullptr);
    // This point is left of the button, which starts 80 points into the panel.
    tap(alert->contentView(), QPoint(20, 20));
    EXPECT_FALSE(closed(alert)) << "a tap on the panel outside the button does nothing";

    tap(alert->closeImageView());
    EXPECT_TRUE(closed(alert));
    EXPECT_TRUE(onlyHomeShown());

    // The next one is closed from the dimmed area; its campaign is not shown again.
    ToolsUtil::saveAppConfigToNSUserDefaults({});
    alert = showPopUp();
    ASSERT_NE(alert, nullptr);
    // Ten points in from the bottom left corner is clear of the centred panel.
    tap(alert->bgView(), QPoint(10, alert->bgView()->height() - 10));
    EXPECT_TRUE(closed(alert));
    showHome();
    // An absence cannot be waited for, so the campaign reply gets a fixed time to arrive before
    // the check.
    TestUtil::spin(100);
    EXPECT_EQ(home->activityAlertView(), nullptr);
}

TEST_F(ActivityAlertViewTest, TheButtonOpensTheCampaignPageAndClosesThePopUp)
{
    // Guarded because the tap leads to the pop-up's deletion, and the pointer is read again
    // afterwards.
    QPointer<ActivityAlertView> alert = showPopUp();
    ASSERT_NE(alert, nullptr);
    tap(alert->actionButton());
    auto *page = pushedTop<ActivityViewController>();
    ASSERT_NE(page, nullptr);
    // Only the start is compared, so fields added after the address do not matter.
    EXPECT_TRUE(page->url.startsWith(server.baseUrl() + "web/activity/5")) << page->url.toStdString();
    EXPECT_TRUE(tabs->isTabBarHidden());
    flushDeletes();
    EXPECT_TRUE(alert.isNull());
    homeNav->popViewController(false);
    settle();
    EXPECT_TRUE(onlyHomeShown());
    EXPECT_EQ(home->activityAlertView(), nullptr);
}

} // namespace
