#include "HomeFixture.h"
#include "Screenshot.h"

#include "View/ActivityAlertView.h"
#include "ui/AttributedLabel.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The home tab at phone size, for people to look at: signed out, signed in with the server's
// counts, and with the campaign pop-up over it.
class HomeScreenshotTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        HomeTab::storeProfile();
    }
    static QColor at(const QImage &shot, QPoint point) { return shot.pixelColor(point * 2); }
    QPoint inWindow(QWidget *w, QPoint p) const { return w->mapTo(window.get(), p); }
};

TEST_F(HomeScreenshotTest, SignedOutAndSignedIn)
{
    showHome();
    const QImage out = Screenshot::save(window.get(), "home_tab_signed_out");
    // The blue header runs on under the status bar; the grid below it is white.
    EXPECT_EQ(at(out, QPoint(4, 30)), QColor(0, 175, 240));
    EXPECT_EQ(at(out, QPoint(4, 10)), QColor(0, 175, 240));
    EXPECT_EQ(at(out, inWindow(home->collectionView(), QPoint(60, 4))), QColor(Qt::white));

    signInStored();
    setAnswer("/api/native_get_collect_count",
              R"({"code":0,"data":{"collect_list":[{"collect_type":"sch","count":12},{"collect_type":"major","count":5},
                 {"collect_type":"zhineng","count":3},{"collect_type":"zyb","count":2}]}})");
    showHome();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->collectCountTexts().value(0) == "12"; }));
    settle();
    const QImage in = Screenshot::save(window.get(), "home_tab_signed_in");
    // The count in the form line is drawn in yellow.
    const QRect line(inWindow(home->formTitleLabel(), QPoint(0, 0)), home->formTitleLabel()->size());
    bool yellow = false;
    for (int x = line.left(); x < line.right() && !yellow; ++x)
        for (int y = line.top(); y < line.bottom() && !yellow; ++y) {
            const QColor c = at(in, QPoint(x, y));
            yellow = c.red() > 200 && c.green() > 190 && c.blue() < 120;
        }
    EXPECT_TRUE(yellow);
}

TEST_F(HomeScreenshotTest, CampaignPopUp)
{
    const QByteArray image = R"(<svg xmlns="http://www.w3.org/2000/svg" width="310" height="345"><rect width="310" height="345" fill="#f5a623"/><text x="155" y="170" font-size="30" text-anchor="middle" fill="#ffffff">暑期公开课</text></svg>)";
    server.setReply("/web/campaign.svg", FakeServer::Reply::text(image, "image/svg+xml"));
    server.setReply("/api/query_activity",
                    FakeServer::Reply::json(QJsonObject{
                        {"code", 0},
                        {"data", QJsonObject{{"showType", "all"}, {"id", 41}, {"imageUrl", QString(server.baseUrl() + "web/campaign.svg")},
                                             {"url", QString(server.baseUrl() + "web/activity")}}}}));
    showHome();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->activityAlertView() != nullptr; }));
    ActivityAlertView *alert = home->activityAlertView();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !alert->contentImageView()->pixmap().isNull(); }));
    settle();
    const QImage shot = Screenshot::save(window.get(), "home_tab_campaign");
    // The header is dimmed, the image fills the panel's top, the panel's strip under it is white.
    const QColor dimmed = at(shot, QPoint(4, 30));
    EXPECT_LT(dimmed.blue(), 200);
    EXPECT_GT(dimmed.blue(), 120);
    const QColor picture = at(shot, inWindow(alert->contentImageView(), QPoint(20, 20)));
    EXPECT_EQ(picture, QColor(0xf5, 0xa6, 0x23));
    EXPECT_EQ(at(shot, inWindow(alert->contentView(), QPoint(8, alert->contentView()->height() - 8))), QColor(Qt::white));
}

} // namespace
