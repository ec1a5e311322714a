// The school-major page: its three requests, header and title from the enrolment answer, the insight
// and info answers reaching the intro tab and the heart in either order, the scores tab, collecting
// the pair and the intro's test link.
#include "DetailHeaderPicture.h"
#include "MajorPageFixture.h"
#include "TabStrip.h"

#include "Controller/Test/TestMainViewController.h"
#include "Controller/School/MajorIntrolViewController.h"
#include "Controller/School/MajorTabViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/School/SchMajScoreViewController.h"
#include "View/DetailHeaderTitles.h"
#include "View/InsightSectionTitleNode.h"
#include "View/ReloadDataView.h"
#include "View/SchMajInsightCellNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/SwitchView.h"
#include "View/TabListCellNode.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/AttributedString.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/NodeTableView.h"
#include "ui/PlainLabel.h"
#include "ui/Screen.h"
#include "foundation/NotificationCenter.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Replies are registered by path in SetUp, then openSchMaj pushes one page for school 10001 and
// major 20001 onto the base fixture's navigation stack and waits for its intro rows. A test that
// needs another answer or another user value sets it before it opens the page, because the
// requests go out once the page is up. The expected texts and counts in the tests are read off the
// four JSON constants below, so a change to one of those changes what several tests must expect.
class SchMajPageTest : public MajorPageTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the five replies registered after it are the last ones
        // set for their paths. A test may still replace any of them before opening its page.
        MajorPageTest::SetUp();
        server.setReply("/api/native_get_schmaj_enroll", FakeServer::Reply::json(json(kEnroll)));
        server.setReply("/api/native_schmaj_zhiyuanka", FakeServer::Reply::json(json(kInsight)));
        server.setReply("/api/native_get_schmaj_info", FakeServer::Reply::json(json(kInfo)));
        server.setReply("/api/native_get_schmaj_score", FakeServer::Reply::json(json(kScores)));
        server.setReply("/api/native_get_schmaj_employment", FakeServer::Reply::json(json(kMajorEmployment)));
    }

    static constexpr const char *kEnroll =
        R"({"code":0,"data":{"sch_name":"北京大学","major":{"major_name":"计算机科学与技术","avg_year":2016,"avg_score":668,"people_cnt":35}}})";
    static constexpr const char *kInsight =
        R"({"code":0,"data":{"difficult_level":"wen","safe_ratio":0.72,"prospect_level":"top","salary_ratio":1.3,
            "intent_match":true,"ceping_match":false,"analyse_level":"recommend"}})";
    // is_collected drives the heart, and the single entry in similar_major_list is why the tests
    // expect exactly one TabListCellNode in the intro.
    static constexpr const char *kInfo =
        R"({"code":0,"data":{"is_collected":true,"major_intro":"北京大学计算机科学与技术专业。",
            "gender_info":{"male_count":30,"female_count":10,"male_ratio":0.75,"female_ratio":0.25},
            "similar_major_list":[{"major_id":"20002","major_name":"软件工程","major_second_cate":"计算机类","diploma_type":"bk"}]}})";
    // The 2015 entry has no toudang_score, which gives the scores test its row with a missing
    // figure.
    static constexpr const char *kScores =
        R"({"code":0,"data":{"sch_major_score_list":[{"year":2016,"avg_score":668,"toudang_score":640,"people_cnt":35},
                                                     {"year":2015,"avg_score":661,"people_cnt":30}]}})";

    // The ids must be set before the push, since the requests carry them. Pass false when the
    // intro is not expected to fill in the normal way, as with a failed info or a delayed answer,
    // and wait for the wanted state in the test itself.
    SchMajViewController *openSchMaj(bool waitForIntro = true)
    {
        ensureWindow();
        auto *page = new SchMajViewController;
        page->schId = QStringLiteral("10001");
        page->majorId = QStringLiteral("20001");
        nav->pushViewController(page, false);
        settle();
        if (waitForIntro) {
            // An EXPECT is used because the ASSERT macros return without a value and so do not
            // compile in a function that returns a pointer. On a timeout the failure is recorded,
            // yet the page is still returned and the test runs on.
            EXPECT_TRUE(TestUtil::waitUntil([&] { return page->introVC() && page->introVC()->tableView()->count() > 0; }, 10000));
        }
        return page;
    }
};

// Walks the rows from top to bottom and keeps those whose node casts to T, so the result is in row
// order and a subclass of T counts too. The pointers are plain ones: the list owns nothing, and it
// must be taken again after the table rebuilds its rows.
template <typename T>
QList<T *> nodesOf(NodeTableView *table)
{
    QList<T *> out;
    for (int i = 0; i < table->count(); ++i)
        if (auto *n = qobject_cast<T *>(table->nodeAt(i)))
            out << n;
    return out;
}

} // namespace

TEST_F(SchMajPageTest, ThreeRequestsFillHeaderTitleHeartAndIntro)
{
    SchMajViewController *page = openSchMaj();
    const auto enroll = requestsTo("/api/native_get_schmaj_enroll");
    ASSERT_EQ(enroll.size(), 1);
    // Spelling out std::pair for the first entry fixes the element type of the braced list, which
    // lets the later entries be bare pairs of braces.
    for (const auto &[key, value] : {std::pair{"wl", "li"}, {"major_id", "20001"}, {"sch_id", "10001"}, {"score", "640"}})
        EXPECT_EQ(enroll.first().queryValue(key), value) << key;
    // The insight's fields are read as parts of the request, while those of the enrolment and info
    // requests are read from the query.
    const auto insight = requestsTo("/api/native_schmaj_zhiyuanka");
    ASSERT_EQ(insight.size(), 1);
    // No filter stored: the profile, the session and the pair.
    for (const auto &[key, value] : {std::pair{"loc_name", "北京"}, {"wl", "li"}, {"score", "640"}, {"token", "tok-1"}, {"major_id", "20001"},
                                     {"sch_id", "10001"}})
        EXPECT_EQ(insight.first().partValue(key), QString::fromUtf8(value)) << key;
    const auto info = requestsTo("/api/native_get_schmaj_info");
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info.first().queryValue("token"), "tok-1");
    EXPECT_EQ(info.first().queryValue("sch_id"), "10001");

    EXPECT_EQ(page->title(), QStringLiteral("计算机科学与技术"));
    DetailHeaderTitles *titles = page->headerTitles();
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->title(), QStringLiteral("北京大学"));
    EXPECT_EQ(titles->subtitle(), QStringLiteral("计算机科学与技术"));
    // The three figures are kEnroll's avg_year, avg_score and people_cnt, in that order.
    EXPECT_EQ(titles->summary().string(), Strings::localizedFormat("schmaj_touch_info", {"2016", "668", "35"}));
    // Screen readers read the three lines, the summary last.
    QAccessibleInterface *header = QAccessible::queryAccessibleInterface(titles);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->childCount(), 3);
    EXPECT_EQ(header->child(0)->text(QAccessible::Name), QStringLiteral("北京大学"));
    EXPECT_EQ(header->child(2)->text(QAccessible::Name), titles->summary().string());
    EXPECT_TRUE(page->isCollect);
    EXPECT_EQ(page->collectButton()->accessibleName(), Strings::localized("school_collected"));

    // The intro: insight band with its badge and cell, then intro, ratio and similar majors.
    MajorIntrolViewController *intro = page->introVC();
    ASSERT_NE(intro->insightCell(), nullptr);
    EXPECT_EQ(intro->insightCell()->lines().at(0).icon, "pay_right");
    const auto bands = nodesOf<InsightSectionTitleNode>(intro->tableView());
    ASSERT_EQ(bands.size(), 1);
    EXPECT_EQ(bands.first()->badge()->text(), Strings::localized("schmaj_insight_recommend"));
    // The insight band has its own type and is counted separately above, so three is the count for
    // the other sections.
    EXPECT_EQ(nodesOf<SchoolSectionTitleNode>(intro->tableView()).size(), 3);
    EXPECT_EQ(nodesOf<TabListCellNode>(intro->tableView()).size(), 1);

    // The employment tab asks for the school-major figures, once (and builds them when shown).
    TabStrip::tap(page->switchView(), 1);
    settle();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->employmentVC()->tableView()->count() > 0; }));
    // Type 2 goes with the school-major address. The two counts after it show that the page asked
    // there once and did not ask the address for a major alone.
    EXPECT_EQ(page->employmentVC()->selectInfoType, 2);
    EXPECT_EQ(requestsTo("/api/native_get_major_employment").size(), 0);
    EXPECT_EQ(requestsTo("/api/native_get_schmaj_employment").size(), 1);
}

TEST_F(SchMajPageTest, TheSimilarMajorsBandAndTitlesAreRowsBuiltInViewAsTheBandsTheyReplace)
{
    SchMajViewController *page = openSchMaj();
    MajorIntrolViewController *intro = page->introVC();
    NodeTableView *table = intro->tableView();
    // Counting back from the first similar major, one row up is the column titles and two rows up
    // is the band. The check that follows stops a negative row from reaching nodeAt.
    const int bandRow = intro->firstSimilarRow() - 2;
    ASSERT_GE(bandRow, 0);
    const QString title = Strings::localized("major_recommend_major");
    auto *band = qobject_cast<SchoolSectionTitleNode *>(table->nodeAt(bandRow));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->title(), title);
    EXPECT_EQ(table->rectForRow(bandRow).height(), 50);
    EXPECT_NE(qobject_cast<SubTitleBarCellNode *>(table->nodeAt(bandRow + 1)), nullptr);
    // Drawn as the band built at once draws: the same look, marker and border.
    std::unique_ptr<SchoolSectionTitleNode> eager(MajorTabViewController::sectionBand(title, 0, true));
    // A band built outside a table has had no row size given to it. Without the listed band's
    // size, neither the marker nor the two images could be compared.
    eager->resize(band->size());
    EXPECT_EQ(eager->markerRect(), band->markerRect());
    const auto drawnOnWhite = [](QWidget *w) {
        QImage image(w->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        // With DrawChildren alone the window background is left out, so a pixel the band does not
        // paint keeps the white fill. Both bands go through the same steps, which makes a
        // whole-image comparison fair.
        w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    EXPECT_EQ(drawnOnWhite(eager.get()), drawnOnWhite(band));
}

TEST_F(SchMajPageTest, TheInsightCarriesTheStoredFilterWithTheLiveSession)
{
    // Each entry can be told from its rival: wl is wen here but li in the profile, and the stored
    // token is stale while the session's is tok-1. The request must take wl from the filter and
    // the token from the session.
    setUser("recommend_filter_param_dict", QVariantMap{{"loc_name", QStringLiteral("北京")}, {"wl", "wen"}, {"major_type", QStringLiteral("工学")},
                                                        {"token", "stale"}});
    openSchMaj();
    const FakeServer::Request insight = requestsTo("/api/native_schmaj_zhiyuanka").first();
    EXPECT_EQ(insight.partValue("major_type"), QStringLiteral("工学"));
    EXPECT_EQ(insight.partValue("wl"), "wen");
    EXPECT_EQ(insight.partValue("token"), "tok-1");
    EXPECT_FALSE(insight.partNames().contains("score")); // the filter's entries, not the profile's
}

TEST_F(SchMajPageTest, ALateEnrolmentOrInsightStillReachesTheIntroAndTheHeart)
{
    struct Case { const char *path; };
    // Each round holds back one of the two answers and leaves the other replies immediate. The
    // delayed body is the fixture's own, so timing is the one thing that differs from the ordinary
    // case.
    for (const Case &c : {Case{"/api/native_get_schmaj_enroll"}, Case{"/api/native_schmaj_zhiyuanka"}}) {
        SCOPED_TRACE(c.path);
        server.setReply(QString::fromLatin1(c.path), FakeServer::Reply::slow(700, FakeServer::Reply::json(
                                                              json(QString::fromLatin1(c.path).contains("enroll") ? kEnroll : kInsight))));
        SchMajViewController *page = openSchMaj(false);
        // Waiting for rows would not be enough, because the intro may already have some before the
        // late answer is in. The first line's icon is the sign that the insight was built with its
        // data.
        ASSERT_TRUE(TestUtil::waitUntil([&] {
            return page->introVC() && page->introVC()->insightCell() && page->introVC()->insightCell()->lines().at(0).icon == "pay_right";
        }, 10000));
        EXPECT_TRUE(page->isCollect);
        EXPECT_EQ(page->collectButton()->accessibleName(), Strings::localized("school_collected"));
        EXPECT_EQ(nodesOf<TabListCellNode>(page->introVC()->tableView()).size(), 1); // the info's similar majors
        EXPECT_GT(page->introVC()->reportedHeight(), 0);
        // Puts the immediate reply back, so the next round delays its own path alone.
        server.setReply(QString::fromLatin1(c.path), FakeServer::Reply::json(json(QString::fromLatin1(c.path).contains("enroll") ? kEnroll : kInsight)));
    }
}

TEST_F(SchMajPageTest, AFailedInfoShowsWhyInTheIntroAndItsReloadAsksAgain)
{
    server.setReply("/api/native_get_schmaj_info", FakeServer::Reply::closeConnection());
    // The ordinary wait is for rows, and with the info failing there are none. It would run to its
    // timeout and record a failure.
    SchMajViewController *page = openSchMaj(false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->introVC() && page->introVC()->reloadDataView(); }, 10000));
    EXPECT_FALSE(page->isCollect);
    EXPECT_EQ(page->introVC()->tableView()->count(), 0); // nothing drawn as if it were data

    // The working reply has to be in place before the click, as the reload sends its request from
    // there.
    server.setReply("/api/native_get_schmaj_info", FakeServer::Reply::json(json(kInfo)));
    QTest::mouseClick(page->introVC()->reloadDataView()->reloadButton(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->introVC()->tableView()->count() > 0; }, 10000));
    EXPECT_TRUE(page->isCollect);
    // One request failed and one came from the reload, so a single click must not ask twice.
    EXPECT_EQ(requestsTo("/api/native_get_schmaj_info").size(), 2);
}

// touchInfoText is static and works from the map alone, so this needs no page, window or server.
TEST(SchMajTouchInfo, TheAdmissionLineAndItsLargeParts)
{
    struct Case { const char *name; std::optional<QVariantMap> major; QString text; QStringList large; };
    // An absent major gives an empty text, while a major without figures gives the no-data
    // sentence. In the third case an average of 0 counts as missing, so the people count alone
    // stands large. In the last case the year 2016 stays small and 668 and 35 are large.
    const Case cases[] = {
        {"no major", std::nullopt, QString(), {}},
        {"no data", QVariantMap{{"avg_year", -1}, {"people_cnt", -1}}, Strings::localized("school_open_major_no_touch_enroll_data"), {}},
        {"no average", QVariantMap{{"avg_year", -1}, {"avg_score", 0}, {"people_cnt", 35}},
         Strings::localizedFormat("schmaj_touch_info_without_touch_data", {"35"}), {"35"}},
        {"all", QVariantMap{{"avg_year", 2016}, {"avg_score", 668}, {"people_cnt", 35}},
         Strings::localizedFormat("schmaj_touch_info", {"2016", "668", "35"}), {"668", "35"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SchMajViewController::TouchInfo info = SchMajViewController::touchInfoText(c.major);
        EXPECT_EQ(info.text, c.text);
        // Each range is a start and a length in the finished text. Cutting them out again lets the
        // test compare readable figures, whatever their positions in the localized sentence.
        QStringList large;
        for (const auto &[start, length] : info.largeRanges)
            large << info.text.mid(start, length);
        EXPECT_EQ(large, c.large);
    }
}

TEST_F(SchMajPageTest, EachDetailPagesHeaderShowsTheHeaderPicture)
{
    // Holding a function instead of a page delays the opening, so each page is built and checked
    // in its own turn under its own trace.
    struct Page { const char *name; std::function<DetailPageViewController *()> open; };
    const Page pages[] = {
        {"school", [this] { return openSchool(); }},
        {"major", [this] { return openMajor(); }},
        {"school-major", [this] { return openSchMaj(); }},
    };
    for (const Page &p : pages) {
        SCOPED_TRACE(p.name);
        expectHeaderShowsItsPicture(p.open());
    }
}

TEST_F(SchMajPageTest, TheHeaderRuleIsCentredToTheHalfPointAndTheSummaryStands20UnderTheMajor)
{
    // The major page and the school-major page draw the same rule.
    for (DetailPageViewController *page : {static_cast<DetailPageViewController *>(openMajor()), static_cast<DetailPageViewController *>(openSchMaj())}) {
        SCOPED_TRACE(page->metaObject()->className());
        const QList<DetailHeaderTitles *> lines = page->headerView()->findChildren<DetailHeaderTitles *>();
        ASSERT_EQ(lines.size(), 1);
        DetailHeaderTitles *titles = lines.first();
        // The rule is 200 wide in a header of 375, so it starts at (375 − 200) / 2 = 87.5. A
        // whole-number rectangle would put it half a point to one side.
        EXPECT_EQ(titles->ruleRect(), QRectF(87.5, 103, 200, 1));
        EXPECT_EQ(titles->ruleColor(), QColor(220, 220, 220));
        // At ratio 2 its half point is a whole pixel: 200 points from pixel 175 on, the rows 206 and 207.
        QImage drawn(QSize(375, 210) * 2, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(2);
        drawn.fill(Qt::black);
        // The rectangles the titles report are in their parent's coordinates, so drawing at pos()
        // makes image pixels match them: the rule's y of 103 lands on row 206. The empty flags
        // leave out the background, and the black fill stays wherever the titles paint nothing.
        titles->render(&drawn, titles->pos(), QRegion(), QWidget::RenderFlags());
        for (const int y : {206, 207}) {
            EXPECT_EQ(drawn.pixelColor(174, y), QColor(Qt::black)) << y;
            EXPECT_EQ(drawn.pixelColor(175, y), QColor(220, 220, 220)) << y;
            EXPECT_EQ(drawn.pixelColor(574, y), QColor(220, 220, 220)) << y;
            EXPECT_EQ(drawn.pixelColor(575, y), QColor(Qt::black)) << y;
        }
        // The rows just above and below must be untouched, which limits the rule to two pixels, or
        // one point.
        EXPECT_EQ(drawn.pixelColor(300, 205), QColor(Qt::black));
        EXPECT_EQ(drawn.pixelColor(300, 208), QColor(Qt::black));
    }

    // The braced list opened both pages before the loop's first pass, the major page first. The
    // school-major page is therefore the one on top of the stack.
    SchMajViewController *page = qobject_cast<SchMajViewController *>(nav->topViewController());
    ASSERT_NE(page, nullptr);
    DetailHeaderTitles *titles = page->headerTitles();
    // The subtitle ends at 126 + 15 = 141, and the summary begins 20 below that, at 161.
    EXPECT_EQ(titles->subtitleRect(), QRect(0, 126, 375, 15));
    EXPECT_EQ(titles->summaryRect(), QRect(0, 141 + 20, 375, 20));
    // In pixels: the summary's 12 and the figures' 16, both the medium face, white.
    const AttributedString &text = titles->summary();
    const QString line = text.string();
    const int score = int(line.indexOf(QStringLiteral("668")));
    // Searching from the end finds the people count, which is the last of the three figures given
    // to the format.
    const int people = int(line.lastIndexOf(QStringLiteral("35")));
    ASSERT_GE(score, 0);
    ASSERT_GE(people, 0);
    for (int i = 0; i < line.size(); ++i) {
        // The large runs are the three characters of 668 and the two of 35. All else, the year
        // included, must be in the small size.
        const bool large = (i >= score && i < score + 3) || (i >= people && i < people + 2);
        const QFont font = text.fontAt(i);
        EXPECT_EQ(font, Fonts::fontWithName("STHeitiSC-Medium", large ? 16 : 12)) << i;
        // pixelSize() is −1 for a font set in points, so this also shows that the size was given
        // in pixels.
        EXPECT_EQ(font.pixelSize(), large ? 16 : 12) << i;
        EXPECT_EQ(text.colorAt(i), QColor(Qt::white)) << i;
    }
    // Drawn within its 20 points: the figures' ink neither cut at its edges nor taller than 16.
    QImage drawn(titles->summaryRect().size() * 2, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(2);
    drawn.fill(Qt::black);
    // The summary's rectangle alone, at the image's top left.
    titles->render(&drawn, QPoint(), QRegion(titles->summaryRect().translated(-titles->pos())), QWidget::RenderFlags());
    // These become the first and last rows holding a bright pixel, and −1 means none was found.
    // The scan leaves a row at its first bright pixel but goes on to the next row, so bottom ends
    // on the lowest inked one.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y).lightness() > 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    ASSERT_GE(top, 0);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, drawn.height() - 1);
    // The ink may take 22 to 32 of the 40 rows. The upper bound is the large size at ratio 2, and
    // the lower one fails if the figures fall back to the small size.
    EXPECT_LE(bottom - top + 1, 16 * 2);
    EXPECT_GE(bottom - top + 1, 11 * 2) << "the figures stand taller than the text's 12";
}

TEST_F(SchMajPageTest, ScoresListEachYearUnderTheProvinceAndTrack)
{
    // Set before the page opens, because both the request's wl and the track named in the band's
    // title come from it.
    setUser("user_wenli", "wen");
    SchMajViewController *page = openSchMaj();
    SchMajScoreViewController *scores = page->scoreVC();
    TabStrip::tap(page->switchView(), 2); // its rows are built when it is shown
    settle();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scores->tableView()->count() > 0; }));
    const auto request = requestsTo("/api/native_get_schmaj_score");
    ASSERT_EQ(request.size(), 1);
    EXPECT_EQ(request.first().queryValue("major_id"), "20001");
    EXPECT_EQ(request.first().queryValue("sch_id"), "10001");
    EXPECT_EQ(request.first().queryValue("wl"), "wen");

    const auto band = nodesOf<SchoolSectionTitleNode>(scores->tableView());
    ASSERT_EQ(band.size(), 1);
    EXPECT_EQ(band.first()->title(), QStringLiteral("北京 - 文科"));
    ASSERT_EQ(nodesOf<SubTitleBarCellNode>(scores->tableView()).size(), 1);
    const auto rows = nodesOf<TabListCellNode>(scores->tableView());
    ASSERT_EQ(rows.size(), 2);
    const QString s = Strings::localized("score"), p = Strings::localized("people");
    EXPECT_EQ(rows.at(0)->titleArr, (QStringList{"2016", "668" + s, "640" + s, "35" + p}));
    EXPECT_EQ(rows.at(1)->titleArr, (QStringList{"2015", "661" + s, "0" + s, "30" + p})); // no control line: 0
    EXPECT_TRUE(rows.at(0)->isShouldNotShowArrow);

    // This looks at the newest event, so showing the scores tab must record its event and nothing
    // may be recorded after it.
    EXPECT_EQ(AnalyticsRecorder::recordedEvents().last().eventId, "sch_maj_score");
    // The scrolled content has to follow the height of the tab on show, worked out from what the
    // scores list reports and the screen's height.
    EXPECT_EQ(page->mainScrollView()->widget()->height(), SchMajViewController::contentHeightFor(scores->reportedHeight(), Screen::height()));
}

TEST_F(SchMajPageTest, AnEmptyScoreListShowsNoRows)
{
    server.setReply("/api/native_get_schmaj_score", FakeServer::Reply::json(json(R"({"code":0,"data":{"sch_major_score_list":[]}})")));
    SchMajViewController *page = openSchMaj();
    TabStrip::tap(page->switchView(), 2);
    settle();
    // An empty list has no rows to wait for, so the wait is on the reported height instead.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->scoreVC()->reportedHeight() >= 0; }));
    EXPECT_EQ(page->scoreVC()->tableView()->count(), 0);
    EXPECT_EQ(page->scoreVC()->reportedHeight(), 0);
}

TEST_F(SchMajPageTest, CollectingThePairSendsBothIdsAndCountsIt)
{
    // This info holds nothing but the flag, yet openSchMaj still waits for rows. The intro must
    // therefore show some without an intro text, a ratio or similar majors.
    server.setReply("/api/native_get_schmaj_info", FakeServer::Reply::json(json(R"({"code":0,"data":{"is_collected":false}})")));
    setUser("user_didLogin", true);
    setUser("user_collect_scjmaj_count", "0");
    server.setReply("/api/collect_operate", FakeServer::Reply::json(json(R"({"code":0})")));
    SchMajViewController *page = openSchMaj();
    // The second click comes before the test has waited for the first one's answer. It must
    // neither send another request nor undo the collecting.
    page->collectButton()->click();
    page->collectButton()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->isCollect; }, 5000));
    // Gives a surplus request time to reach the server before the count is taken.
    settle();
    ASSERT_EQ(requestsTo("/api/collect_operate").size(), 1);
    const FakeServer::Request add = requestsTo("/api/collect_operate").first();
    EXPECT_EQ(add.partValue("target"), "sch_major");
    // The pair goes as one id, with the school first and the major after the colon.
    EXPECT_EQ(add.partValue("ids"), "10001:20001");
    EXPECT_EQ(add.partValue("operate"), "add");
    EXPECT_EQ(user("user_collect_scjmaj_count").toString(), "1");
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("collect_alert_add_schmaj_success"));
}

TEST_F(SchMajPageTest, TheTestLinkOpensOneTestFromThePageWhoseCellWasTapped)
{
    setUser("cp_result", QString());
    // Two pages for the same pair are on the stack, so a tap that both of them answered would push
    // two tests. The lower page is there just to be a possible second answerer.
    SchMajViewController *lower = openSchMaj();
    SchMajViewController *upper = openSchMaj();
    ASSERT_NE(upper->introVC()->insightCell(), nullptr);
    QPushButton *link = upper->introVC()->insightCell()->testButton();
    ASSERT_NE(link, nullptr);
    // Taken after both pages are pushed, so the upper page sits at index depth − 1 and the test
    // page must be the single one added at index depth.
    const int depth = nav->viewControllers().size();
    QTest::mouseClick(link, Qt::LeftButton);
    settle();
    ASSERT_EQ(nav->viewControllers().size(), depth + 1);
    EXPECT_NE(qobject_cast<TestMainViewController *>(nav->topViewController()), nullptr);
    EXPECT_EQ(nav->viewControllers().at(depth - 1), upper);
    EXPECT_EQ(AnalyticsRecorder::recordedEvents().last().eventId, "sch_maj_test");
    Q_UNUSED(lower)
}

TEST_F(SchMajPageTest, AStoredTypeRebuildsTheInsightOnTheRefreshNotice)
{
    setUser("cp_result", QString());
    SchMajViewController *page = openSchMaj();
    EXPECT_TRUE(page->introVC()->insightCell()->lines().at(3).isTestLink);
    setUser("cp_result", QStringLiteral("ESFP"));
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Home_Refresh_Data"));
    settle();
    // The cell is fetched from the intro again, since the notice may have replaced the one looked
    // at before.
    const auto line = page->introVC()->insightCell()->lines().at(3);
    EXPECT_FALSE(line.isTestLink);
    EXPECT_TRUE(line.text.contains(QStringLiteral("ESFP")));
}

namespace {

// A node as the page paints it at ratio 2, on black so that what it leaves unpainted shows.
QImage drawnAtRatio2(QWidget *node)
{
    QImage drawn(node->size() * 2, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(2);
    drawn.fill(Qt::black);
    node->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    return drawn;
}

// An exact match, so an edge pixel blended with its surroundings does not count as marker. Callers
// sample rows that the marker covers fully or not at all.
bool isMarkerBlue(const QColor &c)
{
    return c == QColor(0, 175, 240);
}

} // namespace

TEST_F(SchMajPageTest, TheTabsBandsAre50HighWithTheirMarkerAThirdDownAndTheScoresBandPlain)
{
    // All three tabs have to be shown once before their bands can be measured, because the
    // employment and scores rows are built on showing.
    SchMajViewController *page = openSchMaj();
    TabStrip::tap(page->switchView(), 1);
    settle();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->employmentVC()->tableView()->count() > 0; }));
    TabStrip::tap(page->switchView(), 2);
    settle();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->scoreVC()->tableView()->count() > 0; }));

    struct Tab { const char *name; NodeTableView *table; int bands; };
    const Tab tabs[] = {
        {"intro", page->introVC()->tableView(), 3},
        {"employment", page->employmentVC()->tableView(), 4},
    };
    for (const Tab &tab : tabs) {
        const auto bands = nodesOf<SchoolSectionTitleNode>(tab.table);
        ASSERT_EQ(bands.size(), tab.bands) << tab.name;
        for (SchoolSectionTitleNode *band : bands) {
            SCOPED_TRACE(std::string(tab.name) + " " + band->title().toStdString());
            EXPECT_EQ(band->height(), 50);
            // 4 wide from the left edge, 50/3 high, its top at 50/3 + 2.5: the pixels 38.3 to 71.7.
            const QImage drawn = drawnAtRatio2(band);
            // Rows 39 to 70 are fully covered, while rows 38 and 71 are covered in part and are
            // left out. Four points are the pixel columns 0 to 7, so column 8 is the first that
            // must be clear.
            for (const int x : {0, 7})
                for (const int y : {39, 55, 70})
                    EXPECT_TRUE(isMarkerBlue(drawn.pixelColor(x, y))) << x << "," << y;
            EXPECT_FALSE(isMarkerBlue(drawn.pixelColor(3, 37)));
            EXPECT_FALSE(isMarkerBlue(drawn.pixelColor(3, 72)));
            EXPECT_FALSE(isMarkerBlue(drawn.pixelColor(8, 55)));
            EXPECT_EQ(drawn.pixelColor(600, 50), QColor(Qt::white));
        }
    }

    // The scores band: a bordered white panel 45 high, the list's white below it, no marker.
    const auto scoreBands = nodesOf<SchoolSectionTitleNode>(page->scoreVC()->tableView());
    ASSERT_EQ(scoreBands.size(), 1);
    SchoolSectionTitleNode *band = scoreBands.first();
    EXPECT_EQ(band->height(), 50);
    const QImage drawn = drawnAtRatio2(band);
    for (const int y : {30, 55, 70})
        EXPECT_EQ(drawn.pixelColor(3, y), QColor(Qt::white)) << y;
    // At ratio 2 the line from 44.5 to 45 is the single row 89. Row 88 is still the panel, and
    // from row 90 on the black fill of the test image shows through.
    EXPECT_EQ(drawn.pixelColor(300, 89), QColor(220, 220, 220)) << "the panel's hairline at 44.5 to 45";
    EXPECT_EQ(drawn.pixelColor(300, 88), QColor(Qt::white));
    // Below the panel the band paints nothing (no grey): the list's white shows there.
    for (const int y : {90, 95, 99})
        EXPECT_EQ(drawn.pixelColor(300, y), QColor(Qt::black)) << y;
}

// The band paints its title with the mark after it from a document kept for the program; what it
// draws is what a rich-text label of the same markup over the title's box drew, pixel for pixel, and
// screen readers reach the title as text before the badge.
TEST_F(SchMajPageTest, TheInsightBandDrawsItsTitleAsARichTextLabelDid)
{
    for (int round = 0; round < 2; ++round) { // the second band draws from the kept document
        SCOPED_TRACE(round);
        InsightSectionTitleNode band(QStringLiteral("recommend"));
        band.resize(375, 50);
        const QRect box = band.titleRect();
        EXPECT_EQ(box, QRect(21, 5, 375 - 21, 45));
        const QImage drawn = drawnAtRatio2(&band);

        // The label draws the title box alone, so its image starts at the box's corner. A band
        // pixel (x, y) is matched with (x − 42, y − 10) there: the first one compared, (42, 12),
        // with (0, 2).
        QLabel label;
        label.setTextFormat(Qt::RichText);
        label.setFont(InsightSectionTitleNode::titleFont());
        PlainLabel::setColor(&label, InsightSectionTitleNode::titleColor());
        label.setText(InsightSectionTitleNode::titleMarkup());
        label.resize(box.size());
        QImage expected(box.size() * 2, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(2);
        expected.fill(Qt::white);
        label.render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);

        // Inside the panel's white, left of the badge.
        int differing = 0, inked = 0;
        // Starting at row 12 and column 42 skips the panel's edge. Stopping before column 540
        // keeps clear of the badge, whose left edge at 281 points is column 562.
        for (int y = 12; y < 98; ++y) {
            for (int x = 42; x < 540; ++x) {
                const QColor c = drawn.pixelColor(x, y);
                differing += c != expected.pixelColor(x - 2 * box.x(), y - 2 * box.y());
                inked += c != QColor(Qt::white);
            }
        }
        EXPECT_EQ(differing, 0);
        // Two blank images would also agree everywhere, so the comparison counts only if something
        // was drawn.
        EXPECT_GT(inked, 200) << "the title and its mark are drawn";
    }

    // The title is painted and has no widget of its own, so the band must offer it as a text
    // child. The badge is a real widget, and the second child must be that very object.
    InsightSectionTitleNode band(QStringLiteral("careful"));
    band.resize(375, 50);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&band);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(node->child(0)->role(), QAccessible::StaticText);
    EXPECT_EQ(node->child(0)->text(QAccessible::Name), Strings::localized("schmaj_insight"));
    EXPECT_EQ(node->child(1)->object(), band.badge());
}

TEST_F(SchMajPageTest, TheInsightBandIsARoundedPanelWithItsBadgeInsideAndTheLinesOnTheirIcons)
{
    SchMajViewController *page = openSchMaj();
    NodeTableView *table = page->introVC()->tableView();
    const auto titles = nodesOf<InsightSectionTitleNode>(table);
    ASSERT_EQ(titles.size(), 1);
    InsightSectionTitleNode *title = titles.first();
    EXPECT_EQ(title->height(), 50);
    auto *badge = title->findChild<QPushButton *>(QStringLiteral("insightBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    // At x = width − 99 in the panel, which starts 5 in; y 10 in the panel, which starts 5 down.
    EXPECT_EQ(badge->geometry(), QRect(5 + 375 - 99, 15, 84, 25));

    const QImage drawn = drawnAtRatio2(title);
    // The points at x 4 and 745 lie beside the panel. The other four lie within its outline but so
    // close to its corners that square corners would paint them white.
    const QColor grey(246, 246, 246);
    // Grey around the panel, the panel's four corners rounded away.
    for (const QPoint &p : {QPoint(4, 50), QPoint(745, 50), QPoint(11, 11), QPoint(738, 11), QPoint(11, 98), QPoint(738, 98)})
        EXPECT_EQ(drawn.pixelColor(p), grey) << p.x() << "," << p.y();
    EXPECT_EQ(drawn.pixelColor(40, 94), QColor(Qt::white)) << "the panel reaches down to the band's bottom";
    // Its bottom border on the band's last pixel row, where the panel ends.
    EXPECT_LT(drawn.pixelColor(40, 99).red(), 235);
    EXPECT_EQ(drawn.pixelColor(40, 99).red(), drawn.pixelColor(40, 99).blue());

    const auto cells = nodesOf<SchMajInsightCellNode>(table);
    ASSERT_EQ(cells.size(), 1);
    SchMajInsightCellNode *cell = cells.first();
    // The icons and lines are painted, each icon read as its verdict just before its line's text.
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(row, nullptr);
    QList<QAccessibleInterface *> icons;
    QList<QAccessibleInterface *> lines;
    QStringList order;
    // Children are sorted by role, while order keeps every name in reading order. The test link
    // has neither of the two roles, so it adds to order without disturbing the four icons and four
    // lines.
    for (int i = 0; i < row->childCount(); ++i) {
        QAccessibleInterface *child = row->child(i);
        ASSERT_NE(child, nullptr);
        if (child->role() == QAccessible::Graphic)
            icons << child;
        if (child->role() == QAccessible::StaticText)
            lines << child;
        order << child->text(QAccessible::Name);
    }
    ASSERT_EQ(icons.size(), 4);
    ASSERT_EQ(lines.size(), 4);
    QStringList expected;
    for (const SchMajInsightCellNode::Line &line : cell->lines()) {
        // A plain line gives two names, its icon's verdict and its text. A test-link line gives
        // three, because the button over it repeats the text.
        expected << SchMajInsightCellNode::iconName(line) << line.text;
        if (line.isTestLink)
            expected << line.text; // the link over it
    }
    EXPECT_EQ(order, expected) << "each icon right before its line";
    const QImage cellDrawn = drawnAtRatio2(cell);
    for (int i = 0; i < 4; ++i) {
        // The lines stand 30 apart from 20 down, so the icons are at 20, 50, 80 and 110.
        const int y = 20 + 30 * i;
        const QRect place(15, y, 12, 12);
        // Accessible rectangles are in screen coordinates, so the icon's place in the cell has to
        // be mapped before comparing.
        EXPECT_EQ(icons.at(i)->rect(), QRect(cell->mapToGlobal(place.topLeft()), place.size())) << i;
        EXPECT_EQ(icons.at(i)->text(QAccessible::Name), SchMajInsightCellNode::iconName(cell->lines().at(i))) << i;
        // The icon's picture is drawn there (not the panel's white), and nothing of it left of its place.
        int inked = 0;
        for (int py = 2 * y; py < 2 * (y + 12); ++py)
            for (int px = 30; px < 54; ++px)
                inked += cellDrawn.pixelColor(px, py) != QColor(Qt::white);
        EXPECT_GT(inked, 24) << i;
        // Column 28 is one point left of the icon's edge at 15, and the row is the icon's middle.
        EXPECT_EQ(cellDrawn.pixelColor(28, 2 * y + 12), QColor(Qt::white)) << i;
        // A 15-high line at y, given two points more so that no face is cut: the same middle.
        const QRect line = lines.at(i)->rect().translated(-cell->mapToGlobal(QPoint(0, 0)));
        // The rectangle is 17 high from y − 1, so its middle is y − 1 + 8.5 = y + 7.5. QRectF is
        // needed because the centre of a QRect is rounded to whole numbers.
        EXPECT_EQ(QRectF(line).center().y(), y + 7.5) << i;
        EXPECT_EQ(line.x(), 37) << i;
        EXPECT_EQ(lines.at(i)->text(QAccessible::Name), cell->lines().at(i).text) << i;
    }
}
