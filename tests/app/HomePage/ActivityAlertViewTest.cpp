#include "HomeFixture.h"

#include "Controller/HTML5/ActivityViewController.h"
#include "View/ActivityAlertView.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The pop-up over the home tab, opened by the campaign decision as the program opens it.
class ActivityAlertViewTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        HomeTab::storeProfile();
        server.setReply("/api/query_activity",
                        FakeServer::Reply::json(QJsonObject{
                            {"code", 0},
                            {"data", QJsonObject{{"showType", "all"}, {"id", 5},
                                                 {"imageUrl", QString(server.baseUrl() + "web/5.png")},
                                                 {"url", QString(server.baseUrl() + "web/activity/5")}}}}));
    }
    ActivityAlertView *showPopUp()
    {
        showHome();
        TestUtil::waitUntil([&] { return home->activityAlertView() != nullptr; });
        return home->activityAlertView();
    }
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
    EXPECT_NEAR(panel.center().x(), alert->width() / 2.0, 1);
    EXPECT_NEAR(panel.center().y(), alert->height() / 2.0, 1);
    EXPECT_EQ(alert->contentImageView()->geometry(), QRect(0, 0, 310, 345));
    const QRect button = alert->actionButton()->geometry();
    EXPECT_EQ(button.size(), QSize(150, 44));
    EXPECT_NEAR(button.center().y() + 0.5, 345 + 42.5, 1);
    const QRect mark = alert->closeImageView()->geometry();
    EXPECT_EQ(mark.right(), panel.right());
    EXPECT_EQ(mark.bottom() + 1, panel.top());
    EXPECT_DOUBLE_EQ(alert->contentAlpha(), 1.0);
    EXPECT_EQ(alert->actionButton()->text(), "查看详情");

    // Building again adds nothing.
    alert->loadSubviews();
    EXPECT_EQ(alert->findChildren<QPushButton *>().size(), 1);
    EXPECT_EQ(alert->findChildren<QLabel *>().size(), 2);
}

TEST_F(ActivityAlertViewTest, TheCloseMarkAndTheDimmedAreaCloseItThePanelDoesNot)
{
    ActivityAlertView *alert = showPopUp();
    ASSERT_NE(alert, nullptr);
    tap(alert->contentView(), QPoint(20, 20));
    EXPECT_FALSE(closed(alert)) << "a tap on the panel outside the button does nothing";

    tap(alert->closeImageView());
    EXPECT_TRUE(closed(alert));
    EXPECT_TRUE(onlyHomeShown());

    // The next one is closed from the dimmed area; its campaign is not shown again.
    ToolsUtil::saveAppConfigToNSUserDefaults({});
    alert = showPopUp();
    ASSERT_NE(alert, nullptr);
    tap(alert->bgView(), QPoint(10, alert->bgView()->height() - 10));
    EXPECT_TRUE(closed(alert));
    showHome();
    TestUtil::spin(100);
    EXPECT_EQ(home->activityAlertView(), nullptr);
}

TEST_F(ActivityAlertViewTest, TheButtonOpensTheCampaignPageAndClosesThePopUp)
{
    QPointer<ActivityAlertView> alert = showPopUp();
    ASSERT_NE(alert, nullptr);
    tap(alert->actionButton());
    auto *page = pushedTop<ActivityViewController>();
    ASSERT_NE(page, nullptr);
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
