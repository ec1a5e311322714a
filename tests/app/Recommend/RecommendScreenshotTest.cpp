/*
 * Brings the dashboard and the recommended lists into known states, saves a picture of each and
 * compares single pixels with the expected colours. The tests set the user's settings and the
 * server's answers before pushing a page, because the page asks for its data from then on. They
 * then wait for the data or let the page idle, and only after that take the picture. Pictures have
 * two device pixels per point, so positions taken from widgets are doubled before a pixel is read.
 * The last test replaces the canned answers with a separate server process and checks the logos it
 * serves.
 */
#include "RecommendFixture.h"

#include "DevServerProcess.h"
#include "Screenshot.h"

#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/HomeItemButton.h"
#include "View/JSDropDownMenu.h"
#include "ui/CountingLabel.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QFile>
#include <algorithm>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Phone-size pictures of the dashboard and the recommended lists for people to look at; a few pixels
// are checked.
class RecommendScreenshotTest : public RecommendScreenTest
{
protected:
    // Takes down the progress display and settles first, so that neither a spinner nor a
    // half-finished layout gets into the picture. A wrong window size is reported as a failure,
    // but the picture is still saved and returned.
    QImage shoot(const QString &name)
    {
        ProgressHUD::dismiss();
        settle();
        EXPECT_EQ(window->size(), QSize(375, 667));
        return Screenshot::save(window.get(), name);
    }
    QColor pixelAt(const QImage &image, QWidget *widget, QPoint point)
    {
        // The point is mapped to the window in points and then doubled, as QImage::pixelColor
        // counts device pixels: a point at (8, 20) in the window is read at (16, 40).
        return image.pixelColor(widget->mapTo(window.get(), point) * 2);
    }
};

TEST_F(RecommendScreenshotTest, DashboardFilled)
{
    setProfile();
    setUser("cp_result", "INTJ");
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"loc_name", "河南"}, {"wl", "li"}, {"score", "600"},
                                                       {"sch_level", "[\"985\",]"}, {"loc_city", "[\"110000\",]"}});
    reply(totals(128, 356));
    auto *dashboard = new HomeV3ViewController;
    nav->pushViewController(dashboard, false);
    // The label shows the first of the two totals, so "128" means that the answer has reached the
    // page; idle() then lets the rest finish before the picture.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return dashboard->schoolCountLabel()->text() == "128"; }));
    idle();
    const QImage filled = shoot("dashboard_filled");
    EXPECT_EQ(filled.size(), QSize(750, 1334));
    HomeItemButton *score = dashboard->itemButton(10);
    // Eight points in from the left at half height the tile shows its own fill. DashboardEmpty
    // reads the same spot on another tile and expects white there.
    EXPECT_EQ(pixelAt(filled, score, QPoint(8, score->height() / 2)), QColor(0, 175, 240));
    HomeItemButton *careers = dashboard->itemButton(13);
    EXPECT_EQ(pixelAt(filled, careers, QPoint(careers->width() / 2, 4)), QColor(Qt::white));

    // The results panel is white inside a half-point edge, 182.5 points high, on the page's grey. Its
    // foot lies below the screen's bottom: the whole page is drawn.
    QWidget *panel = dashboard->resultView();
    // The parent is rendered instead of the window, so positions on this picture come from
    // panel->pos() and not from pixelAt, which maps to the window.
    const QImage page = Screenshot::render(panel->parentWidget());
    const QPoint corner = panel->pos() * 2; // device pixels
    // The last device column that belongs to the panel: one at x 10 and 355 wide would start at
    // column 20 and end at 20 + 710 - 1 = 729.
    const int right = corner.x() + panel->width() * 2 - 1;
    // 182.5 points are 365 device rows. The number is written out because a widget's height is a
    // whole number of points and cannot hold the half.
    const int bottom = corner.y() + 365 - 1;
    const QColor edge(235, 235, 235), white(Qt::white), grey(246, 246, 246);
    struct Case
    {
        const char *what;
        QPoint outside, onEdge, inside;
    };
    // Row 300 of the 365 is well above the foot, so the left and right probes cross a straight
    // side and not a corner.
    const int midY = corner.y() + 300;
    // Each case reads three neighbouring device pixels across one side. The half-point edge is
    // exactly one device pixel wide, so a shift of a single pixel fails at least one of the three
    // checks.
    for (const Case &c : {Case{"left", {corner.x() - 1, midY}, {corner.x(), midY}, {corner.x() + 1, midY}},
                          Case{"right", {right + 1, midY}, {right, midY}, {right - 1, midY}},
                          Case{"bottom", {corner.x() + 40, bottom + 1}, {corner.x() + 40, bottom}, {corner.x() + 40, bottom - 1}}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(page.pixelColor(c.outside), grey);
        EXPECT_EQ(page.pixelColor(c.onEdge), edge);
        EXPECT_EQ(page.pixelColor(c.inside), white);
    }
}

TEST_F(RecommendScreenshotTest, DashboardEmpty)
{
    setUser("user_last_score", "600");
    setUser("user_wenli", "li");
    reply(totals(0, 0));
    // The server drops the connection on this path, so no count from it can be waited for and the
    // test only idles before the picture.
    server.setReply(kRecommendPath, FakeServer::Reply::closeConnection());
    auto *dashboard = new HomeV3ViewController;
    nav->pushViewController(dashboard, false);
    idle();
    // Only the score tile is filled; the others wait for their content.
    const QImage image = shoot("dashboard_empty");
    HomeItemButton *intent = dashboard->itemButton(11);
    EXPECT_EQ(pixelAt(image, intent, QPoint(8, intent->height() / 2)), QColor(Qt::white));
}

TEST_F(RecommendScreenshotTest, SchoolListMajorListAndTheSortMenu)
{
    setProfile();
    reply(schoolPage(20));
    auto *lists = new RecommendSchMajorViewController;
    nav->pushViewController(lists, false);
    // The list pointer is tested before its size because the wait starts polling before the answer
    // has created the list.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return lists->leftDataList && lists->leftDataList->size() == 20; }));
    idle();
    const QImage schools = shoot("recommend_school_list");
    TableView *table = lists->leftTableView();
    QWidget *row = table->cellForRow({0, 0});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(pixelAt(schools, row, QPoint(row->width() / 2, 5)), QColor(Qt::white));

    lists->dropDownMenu()->tapMenu(0);
    settle();
    ASSERT_TRUE(lists->dropDownMenu()->isShow());
    shoot("recommend_sort_menu");
    // The menu is closed again so that it does not lie over the major list in the last picture.
    lists->hideDropDownMenu();
    settle();

    // The answer is swapped before selectRight(), which brings up the list of majors; the six rows
    // awaited below are this page's.
    reply(majorPage(6));
    lists->selectRight();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return lists->rightDataList && lists->rightDataList->size() == 6; }));
    idle();
    shoot("recommend_major_list");
}

// The stand-in server gives each school a logo address; the list, opened against the server itself,
// draws each visible row's logo in its round 44-point place.
TEST_F(RecommendScreenshotTest, SchoolListAgainstTheStandInServerDrawsEachLogo)
{
    DevServerProcess devServer;
    ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
    // The address must be set before the page is pushed, or its first request would go elsewhere.
    ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
    setProfile();
    auto *lists = new RecommendSchMajorViewController;
    nav->pushViewController(lists, false);
    // Three schools are enough, as only the first three rows are examined below. The time limit is
    // longer than usual because a real process answers.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return lists->leftDataList && lists->leftDataList->size() >= 3; }, 20000));
    TableView *table = lists->leftTableView();
    const int rows = 3; // those on screen
    QList<QLabel *> logos;
    for (int r = 0; r < rows; ++r) {
        QWidget *row = table->cellForRow({0, r});
        ASSERT_NE(row, nullptr);
        auto *logo = row->findChild<QLabel *>(QStringLiteral("schoolLogo"));
        ASSERT_NE(logo, nullptr);
        logos.append(logo);
    }
    // The rows exist before their logos have been fetched, so the picture has to wait until every
    // one of the three labels holds a pixmap.
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        return std::all_of(logos.begin(), logos.end(), [](QLabel *l) { return !l->pixmap().isNull(); });
    }, 20000));
    const QImage shot = shoot("recommend_school_list_stand_in");
    // match() finds the first six-digit fill in the SVG text, and that colour is taken as the
    // disc's; a short form such as #fff is passed over.
    static const QRegularExpression fill(QStringLiteral("fill=\"(#[0-9a-fA-F]{6})\""));
    for (int r = 0; r < rows; ++r) {
        const QString id = lists->leftDataList->at(r)->schId.value_or(QString());
        SCOPED_TRACE(qPrintable(id));
        QFile file(DevServerProcess::seedDir() + QStringLiteral("/logos/") + id + QStringLiteral(".svg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
        const QRegularExpressionMatch disc = fill.match(QString::fromUtf8(file.readAll()));
        ASSERT_TRUE(disc.hasMatch());
        // The logo's disc (outside its white ring, inside its rim) in the school's colour, 18.25 points
        // above the centre of the 44-point square; the white card at the square's corners, cut round.
        const QPoint centre = logos[r]->mapTo(window.get(), QPoint(22, 22)) * 2;
        // The centre is at device pixel 44 of the square's 88, so 37 up is row 7. The middle of
        // that row is 7.5, which is 36.5 device pixels or 18.25 points above the centre.
        const QColor drawn = shot.pixelColor(centre + QPoint(0, -37));
        const QColor expected(disc.captured(1));
        // The three channel differences are added up, leaving a little room for rounding in the
        // drawing: 2 + 2 + 2 passes, 3 + 2 + 2 does not.
        EXPECT_LE(std::abs(drawn.red() - expected.red()) + std::abs(drawn.green() - expected.green())
                      + std::abs(drawn.blue() - expected.blue()), 6)
            << qPrintable(drawn.name()) << " vs " << qPrintable(expected.name());
        const QPoint corner = logos[r]->mapTo(window.get(), QPoint(0, 0)) * 2;
        // Pixel (2, 2) is about 59 device pixels from the centre at (44, 44), beyond the circle's
        // radius of 44, so the card must show there.
        EXPECT_EQ(shot.pixelColor(corner + QPoint(2, 2)), QColor(Qt::white));
    }
}

} // namespace
