// The wizard's steps on their own rules: the student's bucket and the batch lines, the flying names'
// places and flight, the industry and salary texts, the score step's checks and placement, the gathering summary,
// the distribution's figures and bar, the intro's highlight.
#include "WizardFixture.h"

#include "Controller/Form/NewForm/GatheringSummaryView.h"
#include "Controller/Form/NewForm/NewFormStyle.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "ui/ExactPlacement.h"

#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"
#include "ui/SlotBarChartView.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Builds a score list in the form the step reads. The number of people is the same in each bucket,
// because the lookups tested with it go by the score labels.
QJsonArray buckets(std::initializer_list<int> scores)
{
    QJsonArray out;
    for (int s : scores)
        out.append(QJsonObject{{"score", s}, {"people_cnt", 10}});
    return out;
}

// One score with the two buckets expected for it: scoreIndex for the student's bar and batchIndex
// for a batch line. They differ only when the score lies strictly between two labels, as 415 does
// with 1 and 2.
struct IndexCase
{
    const char *name;
    int score;
    int scoreIndex;
    int batchIndex;
};

class BucketIndexTest : public ::testing::TestWithParam<IndexCase>
{
};

// The two lookups round in opposite directions. The bar takes the last label at or below the
// score, the batch line the first label at or above it, so 425 gives bucket 2 (420) for the bar
// and 3 (430) for the line. Both stop at the ends of the list: 380 gives 0 and 600 gives 3.
TEST_P(BucketIndexTest, TheStudentsBarIsTheLastBucketAtOrBelowTheScore)
{
    const QJsonArray list = buckets({400, 410, 420, 430});
    EXPECT_EQ(FAnalyzeScoreViewController::scoreIndexFor(list, GetParam().score), GetParam().scoreIndex);
    EXPECT_EQ(FAnalyzeScoreViewController::findIndexForScore(list, GetParam().score), GetParam().batchIndex);
}

// The last argument names each test after its case. GoogleTest takes only letters, digits and
// underscores there, and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Scores, BucketIndexTest,
                         ::testing::Values(IndexCase{"below_the_first_label", 380, 0, 0},
                                           IndexCase{"equal_to_the_first_label", 400, 0, 0},
                                           IndexCase{"between_two_labels", 415, 1, 2},
                                           IndexCase{"equal_to_a_label", 420, 2, 2},
                                           IndexCase{"a_batch_line_inside_a_bucket", 425, 2, 3},
                                           IndexCase{"equal_to_the_last_label", 430, 3, 3},
                                           IndexCase{"above_the_last_label", 600, 3, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// The two lookups answer an empty list differently. A batch line gets -1, which can be told apart
// from a real bucket, but the bar gets 0, which is no valid index into an empty list, so code that
// reads the bucket must check for that itself.
TEST(BucketIndex, AnEmptyListHasNoBatchBucketAndTheBarInTheFirstSlot)
{
    EXPECT_EQ(FAnalyzeScoreViewController::findIndexForScore({}, 500), -1);
    EXPECT_EQ(FAnalyzeScoreViewController::scoreIndexFor({}, 500), 0);
}

// Labels go to buckets 0, 4, 9, 14 and 19 and no further, even with 25 buckets. When the next
// place would lie past the end, the last bucket takes it: with six buckets, 9 becomes 5. A single
// bucket is labelled once, not twice.
TEST(XLabels, NeverReadPastTheList)
{
    EXPECT_EQ(FAnalyzeScoreViewController::xLabelBuckets(20), (QList<int>{0, 4, 9, 14, 19}));
    EXPECT_EQ(FAnalyzeScoreViewController::xLabelBuckets(25), (QList<int>{0, 4, 9, 14, 19}));
    EXPECT_EQ(FAnalyzeScoreViewController::xLabelBuckets(6), (QList<int>{0, 4, 5}));
    EXPECT_EQ(FAnalyzeScoreViewController::xLabelBuckets(1), (QList<int>{0}));
    EXPECT_TRUE(FAnalyzeScoreViewController::xLabelBuckets(0).isEmpty());
}

TEST(FlyingNames, LandInTheSquareBandButNeverInTheCentralSquare)
{
    const qreal w = 375, h = 603;
    // For 375 x 603, e is (603 - 64 - 375) / 2 = 82 and d is 86.25 cut to 86. The band therefore
    // runs from y 82 to 457, and the central square covers x from 86 to 288.5 and y from 168 to
    // 370.5.
    const qreal e = std::trunc((h - 64 - w) / 2), d = std::trunc((w - 202.5) / 2);
    // The fixed seed gives the same 2000 places on each run, so a failure can be repeated.
    QRandomGenerator rng(7);
    auto random = [&rng] { return rng.generate(); };
    for (int i = 0; i < 2000; ++i) {
        const QPointF p = FAnalyzeJobViewController::flyingNamePlace(w, h, random);
        ASSERT_GE(p.x(), 0);
        ASSERT_LT(p.x(), w);
        ASSERT_GE(p.y(), e);
        ASSERT_LT(p.y(), e + w);
        // Only names inside the square's column are limited in height. To the left or right of it,
        // the whole band is allowed. The edges count as outside, hence the strict comparisons here
        // and the inclusive ones below.
        const bool inColumn = d < p.x() && p.x() < d + 202.5;
        if (inColumn) {
            ASSERT_TRUE(p.y() <= d + e || p.y() >= d + e + 202.5) << p.x() << "," << p.y();
        }
    }
}

TEST(FlyingNames, ANarrowViewEndsItsDrawsOnTheSquaresTopEdge)
{
    // 150 points wide: every x lies in the central column and no y in the band lies outside the square.
    int draws = 0;
    // The source returns the same number each time, so a rejected place is drawn again unchanged.
    // Only the limit on draws can end the search; without it this test would hang.
    auto random = [&draws] {
        ++draws;
        return quint32(70);
    };
    const QPointF p = FAnalyzeJobViewController::flyingNamePlace(150, 603, random);
    // Here e is 194.5 cut to 194 and d is -26.25 cut towards zero to -26. The square spans y from
    // 168 to 370.5 and swallows the band from 194 to 344, so the result falls back to the square's
    // top edge, d + e = 168. That lies above the band, which is accepted in this case.
    const qreal e = std::trunc((603 - 64 - 150) / 2.0), d = std::trunc((150 - 202.5) / 2);
    EXPECT_EQ(p.y(), d + e);
    EXPECT_LE(draws, FAnalyzeJobViewController::kMaxPlaceDraws + 1);
}

// The height of the ink a widget draws, in points, read from a rendering at ratio 2.
qreal inkHeight(QWidget *widget)
{
    QPixmap pix(widget->size() * 2);
    // Set before rendering, so that the widget draws in points while each point covers two pixels.
    // This lets the ink be measured in half points.
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::white);
    widget->render(&pix);
    const QImage image = pix.toImage();
    // These start values mean that no ink was found: if no pixel is darker than 200, bottom stays
    // below top and the height is 0. The limit leaves out the faintest smoothed edges of the
    // glyphs.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    // Both rows belong to the ink, hence the + 1. Ink from row 10 to row 33 is 24 rows, or 12
    // points.
    return bottom < top ? 0 : (bottom - top + 1) / 2.0;
}

// A name flies 1.3 s: it fades in where it appeared at its own 16 pixels, then shrinks to a tenth on
// its way to 64 above the middle of the step and fades out. Read from the label as drawn.
TEST(FlyingNames, ShrinkFromSixteenPixelsToATenthOnTheirWayAboveTheMiddleAndNeverGrow)
{
    const QPointF start(40, 120);
    const QPointF target = FAnalyzeJobViewController::flyingNameTarget(375, 603);
    // The middle of the width is 375 / 2 = 187.5, and 64 above the middle of the height is 301.5 -
    // 64 = 237.5.
    EXPECT_EQ(target, QPointF(187.5, 237.5));
    // The first tenth of the flight only fades the name in, to 0.3, at full size and in place. The
    // remaining nine tenths move, shrink and fade it evenly. At t = 0.55 that part is (0.55 - 0.1)
    // / 0.9 = half done, so the scale is 1 - 0.9 / 2 = 0.55 and the alpha 0.3 / 2 = 0.15.
    const struct
    {
        qreal t;
        qreal scale;
        qreal alpha;
        qreal along; // of the way from start to target
    } cases[] = {{0, 1, 0, 0}, {0.05, 1, 0.15, 0}, {0.1, 1, 0.3, 0}, {0.55, 0.55, 0.15, 0.5}, {1, 0.1, 0, 1}};
    QWidget ring; // the ring scene's container, where names fly
    ring.resize(375, 667);
    PlacedLabel *name = NewFormStyle::placedLabel(QStringLiteral("清华大学"), 16, NewFormStyle::kDark, &ring);
    // Measured before any frame is shown, because showFlyingNameFrame() changes the label. The
    // later frames are compared with this full size.
    const qreal fullInk = inkHeight(name);
    EXPECT_GT(fullInk, 12);
    EXPECT_LE(fullInk, 16.5) << "16 pixels, not 16 points";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.t);
        const auto frame = FAnalyzeJobViewController::flyingNameFrame(c.t, start, target);
        EXPECT_NEAR(frame.scale, c.scale, 1e-9);
        EXPECT_NEAR(frame.alpha, c.alpha, 1e-9);
        const QPointF centre = start + (target - start) * c.along;
        EXPECT_NEAR(frame.centre.x(), centre.x(), 1e-9);
        EXPECT_NEAR(frame.centre.y(), centre.y(), 1e-9);
        FAnalyzeJobViewController::showFlyingNameFrame(name, frame);
        // The font has whole pixel sizes: 16 * 0.55 = 8.8 becomes 9, and 16 * 0.1 = 1.6 becomes 2.
        // The lower limit of 1 is there because a font cannot have a pixel size of 0.
        EXPECT_EQ(QFontInfo(name->font()).pixelSize(), qMax(1, qRound(16 * c.scale)));
        // Only an upper bound, since a faded name may leave pixels too light for inkHeight() to
        // count. The extra point leaves room for the rounded font size.
        EXPECT_LE(inkHeight(name), fullInk * c.scale + 1);
        // Centred on its point exactly, also where that lies between pixels (the target's 187.5).
        EXPECT_NEAR(name->frame().center().x(), centre.x(), 1e-9);
        EXPECT_NEAR(name->frame().center().y(), centre.y(), 1e-9);
        EXPECT_EQ(name->frame().size(), QSizeF(name->sizeHint())) << "sized to its text";
    }
    // Never larger than at the start, at any point of the flight.
    for (int i = 0; i <= 100; ++i) {
        // The cases above look at five moments; this goes through the flight in steps of one
        // percent, so that a bump in size between them would also show.
        FAnalyzeJobViewController::showFlyingNameFrame(
            name, FAnalyzeJobViewController::flyingNameFrame(i / 100.0, start, target));
        ASSERT_LE(QFontInfo(name->font()).pixelSize(), 16) << "at " << i << "%";
    }
}

// Middle dots between the parts of an industry become bars in what is sent, and a name without
// dots passes unchanged. For salaries, a null, the number 0 and the text "0" all show a dash.
// Whole numbers appear without decimals, 8500.5 keeps its fraction, and a range given as text
// stays as it is.
TEST(IndustryTexts, SentWithBarsAndSalariesShownOrDashed)
{
    EXPECT_EQ(FSelectTradeViewController::jobCateOf(QStringLiteral("IT·互联网·通信")), QStringLiteral("IT|互联网|通信"));
    EXPECT_EQ(FSelectTradeViewController::jobCateOf(QStringLiteral("服务业")), QStringLiteral("服务业"));
    EXPECT_EQ(FSelectTradeViewController::jobCateOf(QStringLiteral("金融")), QStringLiteral("金融"));
    const QList<QPair<QJsonValue, QString>> salaries{{QJsonValue(), "-"},
                                                     {QJsonValue(0), "-"},
                                                     {QJsonValue("0"), "-"},
                                                     {QJsonValue(12000), "12000"},
                                                     {QJsonValue("8000-12000"), "8000-12000"},
                                                     {QJsonValue(8500.5), "8500.5"}};
    // The value is wrapped in an array for the failure message because a JSON document can only
    // hold an array or an object.
    for (const auto &[value, shown] : salaries)
        EXPECT_EQ(FSelectTradeViewController::salaryText(value), shown) << QJsonDocument(QJsonArray{value}).toJson().constData();
}

// ---- the score step, inside the wizard ----

using ScoreStepTest = WizardTest;

// One typed score and whether the step takes it. The score is kept as text because "0", "000" and
// "080" must reach the field exactly as typed.
struct ScoreRule
{
    const char *name;
    const char *province;
    const char *score;
    bool accepted;
};

// WithParamInterface adds the parameter to a fixture that is already a test. TestWithParam would
// bring in a second copy of the test base class.
class ScoreStepRuleTest : public WizardTest, public ::testing::WithParamInterface<ScoreRule>
{
};

TEST_P(ScoreStepRuleTest, ChecksTheScoreAgainstTheProvincesMaximumAsScoreEntryDoes)
{
    const ScoreRule &c = GetParam();
    setProvince(QString::fromUtf8(c.province));
    setUser("gaokao_max_score", FInputViewController::maxScoreForProvince(QString::fromUtf8(c.province)));
    // With no score stored beforehand, any value found at the end must come from the step itself.
    // The refused cases rely on this to show that nothing was written.
    removeUser("user_last_score");
    openWizard();
    tap(wizard->firstShowView()->startButton());
    FInputViewController *step = wizard->inputVC();
    ASSERT_NE(step, nullptr);
    step->scoreTextField()->setFocus();
    // Typed as key events rather than set as text, so the score passes through the field's own
    // input handling. The button must enable even for a score that will be refused, since the
    // check comes with the tap.
    QTest::keyClicks(step->scoreTextField(), QString::fromUtf8(c.score));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->actionButton()->isEnabled(); })) << "a typed score enables done";
    tap(step->actionButton());
    settle();
    if (c.accepted) {
        ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
        EXPECT_EQ(user("user_last_score").toString(), QString::fromUtf8(c.score));
    } else {
        // A refused score ends on the device: the error message is shown, no placement request
        // goes out, and the wizard stays on this step.
        EXPECT_EQ(requestsTo(QStringLiteral("/api/native_get_score_location")), 0);
        EXPECT_EQ(ProgressHUD::status(), Strings::localized(QStringLiteral("score_alert_score_error")));
        EXPECT_FALSE(user("user_last_score").isValid()) << "nothing stored";
        EXPECT_EQ(wizard->selectTradeVC(), nullptr);
    }
}

// The maximum itself is accepted and one point more is refused: 480 and 481 for Jiangsu, 750 and
// 751 for Henan. Zero is refused however many digits it has, while "080" counts as 80 and is
// stored as typed.
INSTANTIATE_TEST_SUITE_P(Rules, ScoreStepRuleTest,
                         ::testing::Values(ScoreRule{"jiangsu_480", "江苏", "480", true},
                                           ScoreRule{"jiangsu_481", "江苏", "481", false},
                                           ScoreRule{"hainan_900", "海南", "900", true},
                                           ScoreRule{"henan_750", "河南", "750", true},
                                           ScoreRule{"henan_751", "河南", "751", false},
                                           ScoreRule{"zero", "河南", "0", false},
                                           ScoreRule{"three_zeros", "河南", "000", false},
                                           ScoreRule{"leading_zero", "河南", "080", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The server answers, but with an error code. The first such answer only raises requestTime(), and
// the second also creates the return link. The new score is not stored in either case, because the
// stored batch belongs to the old score and the pair must stay matched.
TEST_F(ScoreStepTest, AFailedPlacementKeepsTheStoredScoreAndTheSecondOffersTheWayBack)
{
    setUser("user_last_score", "500");
    setUser("batch", "bk2");
    server.setReply(QStringLiteral("/api/native_get_score_location"), FakeServer::Reply::json({{"code", 10004}}));
    openWizard();
    tap(wizard->firstShowView()->startButton());
    FInputViewController *step = wizard->inputVC();
    // Cleared so that the typed digits do not join a score already shown in the field.
    step->scoreTextField()->clear();
    step->scoreTextField()->setFocus();
    QTest::keyClicks(step->scoreTextField(), QStringLiteral("600"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->actionButton()->isEnabled(); }));
    tap(step->actionButton());
    // Waits for the first answer to be counted before tapping again; otherwise the checks on the
    // untouched values could run before the answer arrives.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->requestTime() == 1; }));
    EXPECT_EQ(user("user_last_score").toString(), "500") << "the old score stays with its batch";
    EXPECT_EQ(user("batch").toString(), "bk2");
    EXPECT_EQ(step->returnLabel(), nullptr) << "one refusal: try again; the way back is made when first offered";
    tap(step->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->requestTime() == 2; }));
    ASSERT_NE(step->returnLabel(), nullptr);
    EXPECT_FALSE(step->returnLabel()->isHidden());
    EXPECT_EQ(wizard->selectTradeVC(), nullptr);
    // 80 x 44, centred across the step with its foot on the step's: from 147.5 on a 375-point step,
    // its drawing there while its taps take the whole points beside it.
    const QSizeF page = step->view()->size();
    const QRectF link((page.width() - 80) / 2, page.height() - 44, 80, 44);
    EXPECT_EQ(link.left(), 147.5);
    EXPECT_EQ(ExactPlacement::frame(step->returnLabel()), link);
    // shownRect() is relative to the label, so it is moved by the label's whole-pixel position
    // before it is compared with the link's place in the step.
    EXPECT_EQ(ExactPlacement::shownRect(step->returnLabel()).translated(QPointF(step->returnLabel()->pos())), link);

    tap(step->returnLabel());
    flushDeletes();
    EXPECT_FALSE(wizardShown()) << "the link leaves the wizard";
    EXPECT_EQ(presenter->openHomeCalls, 0) << "outside the first run the presenter is not told";
}

// A closed connection offers the link after one failure, where an error code from the server needs
// two. The stored score, 588, stays.
TEST_F(ScoreStepTest, APlacementThatCannotReachTheServerOffersTheWayBackAtOnce)
{
    server.setReply(QStringLiteral("/api/native_get_score_location"), FakeServer::Reply::closeConnection());
    makeFirstRun();
    openWizard();
    // On the first run the score step is used straight after opening, with no tap on the intro.
    FInputViewController *step = wizard->inputVC();
    tap(step->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->requestTime() == 1; }));
    ASSERT_NE(step->returnLabel(), nullptr);
    EXPECT_FALSE(step->returnLabel()->isHidden());
    EXPECT_EQ(user("user_last_score").toString(), "588");
    tap(step->returnLabel());
    flushDeletes();
    // Leaving calls the presenter exactly once here. Outside the first run, the same link closes
    // the wizard without this call.
    EXPECT_EQ(presenter->openHomeCalls, 1) << "on the first run leaving means going to the app";
    EXPECT_FALSE(wizardShown());
}

// Here the link exists before any request, because the step refuses the stored province on
// opening. The chosen place is left empty, and a tap on the button then sends nothing to the
// server.
TEST_F(ScoreStepTest, AStoredProvinceWithoutDataIsSaidAndOffersTheWayBackOnTheFirstRun)
{
    setProvince(QStringLiteral("浙江"));
    makeFirstRun();
    openWizard();
    FInputViewController *step = wizard->inputVC();
    ASSERT_NE(step, nullptr);
    ASSERT_NE(step->returnLabel(), nullptr);
    EXPECT_FALSE(step->returnLabel()->isHidden());
    EXPECT_TRUE(step->selectLocaiton.isEmpty());
    // The message may come up after the step does, so the test waits for it before reading its
    // text.
    ASSERT_TRUE(TestUtil::waitUntil([] { return ProgressHUD::isVisible(); }));
    EXPECT_EQ(ProgressHUD::status(), Strings::localizedFormat(QStringLiteral("home_alert_province_no_data"), {QStringLiteral("浙江")}));
    tap(step->actionButton());
    EXPECT_EQ(requestsTo(QStringLiteral("/api/native_get_score_location")), 0);
}

// ---- the other steps ----

using StepViewsTest = WizardTest;

TEST_F(StepViewsTest, TheGatheringSummaryShowsTheTrackAndMovesALongIndustryToItsOwnLine)
{
    setUser("user_wenli", "wen");
    window = std::make_unique<AppWindow>();
    window->makeKeyAndVisible();
    auto *step = new FirstAnalyzeViewController;
    // Both texts are far too long to share one line, which forces the trade under the job. They
    // are set before loadViewIfNeeded(), since the summary is read straight after it.
    step->zhineng = QStringLiteral("人力资源管理与组织发展咨询顾问");
    step->trade = QStringLiteral("咨询·法律·教育·翻译·咨询·法律·教育·翻译");
    step->loadViewIfNeeded();
    const GatheringSummaryView *summary = step->firstView();
    EXPECT_EQ(summary->text(GatheringSummaryView::Place), QStringLiteral("河南 - ") + Strings::localized(QStringLiteral("wenke")));
    const QRectF job = summary->textFrame(GatheringSummaryView::Job);
    const QRectF trade = summary->textFrame(GatheringSummaryView::Trade);
    EXPECT_EQ(trade.left(), job.left()) << "too long to stand beside the job";
    EXPECT_GE(trade.top(), job.bottom()) << "on a line of its own under the job";
    EXPECT_LE(trade.right(), step->view()->width() + 200);
    // The step was never handed to a parent or a navigation controller, so the test still owns it.
    delete step;
}

// The summary paints its texts: each is still read as a text, with its words, where it is drawn; the
// log's lines follow them.
TEST_F(StepViewsTest, TheGatheringSummaryTextsAreReadAsTextsWhereTheyAreDrawn)
{
    openWizard();
    reachGathering();
    FirstAnalyzeViewController *step = wizard->firstAnalyzeVC();
    ASSERT_NE(step, nullptr);
    GatheringSummaryView *summary = step->firstView();
    ASSERT_TRUE(summary->isVisible());
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(summary);
    ASSERT_NE(view, nullptr);
    const QString job = step->zhineng;
    ASSERT_FALSE(job.isEmpty());
    struct Case
    {
        GatheringSummaryView::Text which;
        QString name;
    };
    // The enum values double as child numbers: each text is fetched with int(c.which), and the
    // log's first line comes at index 6, right after the six texts. Adding or reordering texts in
    // the enum therefore also changes the order in which they are read out.
    const std::vector<Case> cases{
        {GatheringSummaryView::ScoreCaption, Strings::localized(QStringLiteral("nf_now_score"))},
        {GatheringSummaryView::Score, QStringLiteral("588分")},
        {GatheringSummaryView::Place, QStringLiteral("河南 - ") + Strings::localized(QStringLiteral("like"))},
        {GatheringSummaryView::JobCaption, Strings::localized(QStringLiteral("nf_to_do_future"))},
        {GatheringSummaryView::Job, job},
        {GatheringSummaryView::Trade, step->trade},
    };
    ASSERT_GE(view->childCount(), int(cases.size()) + 1) << "the texts, then the log's first line";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface *text = view->child(int(c.which));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->role(), QAccessible::StaticText);
        EXPECT_EQ(text->text(QAccessible::Name), c.name);
        // The painted frame can have fractions, while accessibility reports whole pixels on the
        // screen. The frame is widened to whole pixels first and then moved to global coordinates.
        const QRect at = summary->textFrame(c.which).toAlignedRect();
        EXPECT_FALSE(at.isEmpty());
        EXPECT_EQ(text->rect(), QRect(summary->mapToGlobal(at.topLeft()), at.size()));
        EXPECT_FALSE(text->state().invisible);
    }
    QAccessibleInterface *log = view->child(int(cases.size()));
    ASSERT_NE(log, nullptr);
    // The log's line is a label of its own, so its accessible child leads back to that widget,
    // unlike the texts the summary paints.
    EXPECT_EQ(log->object(), step->firstAnimationLabel3()) << "the log's first line after the texts";
}

// The log fills upward, a line every half second, each line 20 under the one above it as a line of one
// space first placed it, whatever text it shows later; each centred across the step.
TEST_F(StepViewsTest, TheGatheringLogsLinesKeepThePlacesTheirBlankLinesTook)
{
    openWizard();
    reachGathering();
    FirstAnalyzeViewController *step = wizard->firstAnalyzeVC();
    ASSERT_NE(step, nullptr);
    // Taken before time moves on, as the place the first line must still have after the others
    // have appeared.
    const QRectF first = step->firstAnimationLabel3()->frame();
    // The heights come from a blank line in the log's 13 size. If the step measured the real text
    // instead, a line could shift when its text is filled in.
    PlacedLabel *blank = NewFormStyle::placedLabel(QStringLiteral(" "), 13, NewFormStyle::kPale, nullptr);
    const qreal blankHeight = NewFormStyle::placedSize(blank).height();
    delete blank;
    // Each half second brings one more line. The labels are numbered against the order of
    // appearance: 3 comes first, then 2, then 1.
    advance(500);
    advance(500);
    settle();
    const qreal secondTop = first.bottom() + NewFormStyle::w375(20);
    struct Case
    {
        const char *what;
        PlacedLabel *line;
        QWidget *parent;
        qreal top;
        QString text;
    };
    // The first two lines sit in the summary, the third in the step's own view. Their tops are
    // compared without mapping, which relies on the summary starting at the top of the step's
    // view.
    const Case cases[] = {
        {"first", step->firstAnimationLabel3(), step->firstView(), first.top(),
         Strings::localized(QStringLiteral("nf_enroll_data"))},
        {"second", step->firstAnimationLabel2(), step->firstView(), secondTop,
         Strings::localized(QStringLiteral("nf_employ_data"))},
        {"third", step->firstAnimationLabel1(), step->view(), secondTop + blankHeight + NewFormStyle::w375(20),
         Strings::localized(QStringLiteral("nf_ready_data_ing"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.line, nullptr);
        EXPECT_TRUE(c.line->isVisible());
        EXPECT_EQ(c.line->parentWidget(), c.parent);
        EXPECT_EQ(c.line->text(), c.text);
        EXPECT_DOUBLE_EQ(c.line->frame().top(), c.top);
        EXPECT_DOUBLE_EQ(c.line->frame().center().x(), step->view()->width() / 2.0);
    }
}

TEST_F(StepViewsTest, TheDistributionFiguresSayNoDataAndTheStudentsBarCoversItsBucket)
{
    window = std::make_unique<AppWindow>();
    window->makeKeyAndVisible();
    auto *step = new FAnalyzeScoreViewController;
    QJsonObject data = analysisData();
    // A missing rank and a count of zero are two different gaps in the data, and both must show
    // the same "no data" text instead of a number.
    data.remove("score_rank");
    data["score_count"] = 0;
    step->analyzeData = data;
    step->loadViewIfNeeded();
    EXPECT_EQ(step->bottomNumber,
              (QStringList{QStringLiteral("588 分"), Strings::localized("nf_no_data"), Strings::localized("nf_no_data")}));
    EXPECT_EQ(step->scoreIndex, 13); // 450 + 13 * 10 = 580 <= 588 < 590
    EXPECT_EQ(step->peopleCountList.first(), "3000");
    // The chart view is built first, because the student's bar takes its place from the chart's
    // bars.
    step->showAnalyzeDataView();
    step->showMyData();
    // barRect() is relative to the chart, while the student's bar is placed beside the chart in
    // the same parent, so the chart's position is added.
    const QRectF bar = step->scoreChart()->barRect(step->scoreIndex).translated(step->scoreChart()->pos());
    // The painted bar, not the whole pixels its view covers.
    const QRectF mine = step->myScoreView()->frame();
    EXPECT_NEAR(mine.left(), bar.left(), 0.01);
    EXPECT_NEAR(mine.width(), bar.width(), 0.01);
    EXPECT_NEAR(mine.bottom(), bar.bottom(), 0.01);
    EXPECT_NEAR(mine.height(), bar.height(), 0.01);
    // The list has 20 buckets in steps of 10, so the labels at 0, 4, 9, 14 and 19 begin with 450
    // and end with 450 + 19 * 10 = 640.
    EXPECT_EQ(step->xLabels().size(), 5);
    EXPECT_EQ(step->xLabels().first()->text(), "450");
    EXPECT_EQ(step->xLabels().last()->text(), "640");
    ASSERT_TRUE(step->firstlabel() && step->secondlabel());
    // right() is the last pixel inside the label, so + 1 gives its outer edge. Then comes a gap of
    // 3, less 1 for rounding: if the first name ends at pixel 139, the second must start at 142 or
    // later.
    EXPECT_GE(step->secondlabel()->x(), step->firstlabel()->geometry().right() + 1 + 3 - 1)
        << "batch names never overlap";
    delete step;
}

TEST_F(StepViewsTest, TheIntroHighlightsExactlyTheFigureFromTheFifthCharacter)
{
    window = std::make_unique<AppWindow>();
    window->makeKeyAndVisible();
    FirstNewFormView panel(QRect(0, 0, 375, 603));
    panel.loadSubviews();
    const AttributedString &line = panel.textRuns(FirstNewFormView::SecondLine);
    // The length is taken from the localized figure itself, so the test follows a change of that
    // text. With a figure of three characters, 4 to 6 must be orange, and the neighbours at 3 and
    // 7 must not be.
    const int figure = int(Strings::localized(QStringLiteral("nf_subtitle_data_count")).size());
    const QColor orange(254, 118, 22);
    EXPECT_NE(line.colorAt(3), orange);
    for (int i = 4; i < 4 + figure; ++i)
        EXPECT_EQ(line.colorAt(i), orange) << i;
    EXPECT_NE(line.colorAt(4 + figure), orange);

    // Takes the owner's place and counts the calls. The panel neither disables its button nor
    // ignores a second click, so an owner that must start only once has to see to that itself.
    struct Starter : QObject, FirstNewFormViewDelegate
    {
        int starts = 0;
        void gotoNewForm() override { ++starts; }
    } starter;
    panel.setDelegate(&starter);
    panel.show();
    QTest::mouseClick(panel.startButton(), Qt::LeftButton);
    QTest::mouseClick(panel.startButton(), Qt::LeftButton);
    EXPECT_EQ(starter.starts, 2);
    EXPECT_TRUE(panel.startButton()->isEnabled()) << "the panel leaves what follows to its owner";
}

TEST_F(StepViewsTest, TheIndustryListTakesOneTapAndShowsAnEmptyJobListUnderItsHeading)
{
    // The answer is held back for 200 ms, so the second tap arrives while the first request is
    // still open. The list inside it is empty but valid, which must lead to the job table and not
    // to an error.
    server.setReply(QStringLiteral("/api/get_zhineng_list_by_jobcate"),
                    FakeServer::Reply::slow(200, FakeServer::Reply::json({{"code", 0}, {"data", QJsonObject{{"zhineng_list", QJsonArray{}}}}})));
    openWizard();
    tap(wizard->firstShowView()->startButton());
    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
    FSelectTradeViewController *step = wizard->selectTradeVC();
    // Row 5 is the industry that must stay selected; the tap on row 6 right after it may neither
    // replace it nor send a second request.
    tapRow(step, 5);
    tapRow(step, 6);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->isJobTable; }));
    advance(0);
    advance(0);
    EXPECT_EQ(requestsTo(QStringLiteral("/api/get_zhineng_list_by_jobcate")), 1) << "the second tap did nothing";
    EXPECT_EQ(step->selectedTrade, QStringLiteral("服务业"));
    ASSERT_NE(step->jobTitleLabel(), nullptr);
    EXPECT_FALSE(step->jobTitleLabel()->isHidden());
    EXPECT_EQ(step->rowsView()->rowCount(), 0);
    EXPECT_TRUE(presenter->lost.isEmpty());
    EXPECT_EQ(step->selectedTradeLabel()->y(), qRound(18.0 * 375 / 375));
}

// The rows are placed one under another from the list's top, each as wide as the list; the list
// scrolls down to its last row, and fills its height when the rows are fewer.
TEST_F(StepViewsTest, TheRowsStackAcrossTheListWhichScrollsToItsLastRow)
{
    openWizard();
    tap(wizard->firstShowView()->startButton());
    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
    FSelectTradeViewController *step = wizard->selectTradeVC();
    settle();
    QScrollArea *table = step->tableView();
    // Used for both lists, so it fetches the rows view anew on each call. An ASSERT inside leaves
    // only this lambda, not the test, so the steps after it still run.
    const auto expectStacked = [&](const char *list) {
        SCOPED_TRACE(list);
        TradeRowsView *rows = step->rowsView();
        ASSERT_GT(rows->rowCount(), 0);
        EXPECT_TRUE(rows->isVisible());
        const QSize room = table->viewport()->size();
        EXPECT_EQ(rows->width(), room.width());
        for (int i = 0; i < rows->rowCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows->rowRect(i).x(), 0);
            EXPECT_EQ(rows->rowRect(i).width(), room.width());
            EXPECT_GT(rows->rowRect(i).height(), 0);
            // bottom() is the last pixel inside a row, so the next row starts at bottom() + 1,
            // with neither a gap nor an overlap.
            if (i > 0)
                EXPECT_EQ(rows->rowRect(i).y(), rows->rowRect(i - 1).bottom() + 1);
        }
        const int rowsBottom = rows->rowRect(rows->rowCount() - 1).bottom() + 1;
        // Rows 800 high in a room of 600 give a content height of 800 and a scroll range of 200.
        // Rows 300 high give 600 and 0, so a short list fills the view and does not scroll.
        EXPECT_EQ(table->widget()->height(), qMax(rowsBottom, room.height()));
        EXPECT_EQ(table->verticalScrollBar()->maximum(), qMax(0, rowsBottom - room.height()));
    };
    expectStacked("industries");
    EXPECT_GT(table->verticalScrollBar()->maximum(), 0) << "twelve industries are more than the list shows";

    tapRow(step, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->isJobTable; }));
    advance(0);
    advance(0);
    settle();
    expectStacked("jobs");
}

} // namespace

// The steps place their texts in the box a label's size hint gives, measured with the layout the text
// is drawn with: for every text and size they show, the two agree, and where they would part (no
// text, spaces at an end, more than one line, runs in another font) the hint's box is kept.
TEST(PlacedSizeTest, APlacedTextTakesTheBoxItsLabelHintGives)
{
    // The first group is what the steps show. The last four are the edge cases: a single space, an
    // empty text, a space at the end and two lines.
    const QStringList texts{Strings::localized(QStringLiteral("nf_finish_get_data")),
                            Strings::localized(QStringLiteral("nf_now_score")),
                            Strings::localized(QStringLiteral("nf_ready_data_ing")),
                            Strings::localized(QStringLiteral("nf_analyze_school")),
                            Strings::localized(QStringLiteral("nf_main_title")),
                            Strings::localized(QStringLiteral("nf_subtitle_1")),
                            Strings::localized(QStringLiteral("nf_progress_analyze")),
                            QStringLiteral("河南 - 理科"),
                            QStringLiteral("人力资源管理与组织发展咨询顾问"),
                            QStringLiteral("咨询·法律·教育·翻译"),
                            QStringLiteral("588"),
                            QStringLiteral("1,234,567"),
                            QStringLiteral("0"),
                            QStringLiteral(" "),
                            QString(),
                            QStringLiteral("理科 "),
                            QStringLiteral("两行\n文字")};
    // The last size is 15 scaled from a width of 375 to 414, which gives 16.56, so sizes that are
    // not whole are covered too.
    for (const qreal size : {12.0, 13.0, 14.0, 15.0, 16.0, 20.0, 25.0, 60.0, 15.0 * 414 / 375}) {
        for (const QString &text : texts) {
            PlacedLabel *label = NewFormStyle::placedLabel(text, size, QColor(57, 57, 74), nullptr);
            EXPECT_EQ(NewFormStyle::placedSize(label), QSizeF(label->sizeHint())) << text.toStdString() << " at " << size;
            delete label;
            // An industry row's name is measured the same way for the box a label of it takes.
            const QString name = text.trimmed();
            // Blank names and names of several lines are left out, since the two ways of measuring
            // are only required to agree on a single line of visible text.
            if (name.isEmpty() || name.contains(u'\n'))
                continue;
            const QFont font = Fonts::systemFont(size);
            // The 2000 x 2000 box is large enough that none of these names has to wrap or is cut
            // short.
            EXPECT_EQ(AttributedString(name, font).sizeForWidth(0, 1),
                      QSizeF(QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, name).size()))
                << name.toStdString() << " at " << size;
        }
    }
    // Runs in a larger font: the hint's box, in the label's own font.
    PlacedLabel *label = NewFormStyle::placedLabel(QString(), 15, QColor(57, 57, 74), nullptr);
    AttributedString runs(QStringLiteral("找到588所院校"), Fonts::systemFont(15), QColor(57, 57, 74));
    // Enlarges the three characters from index 2, the "588", to twice the label's size, so
    // measuring the runs themselves would give a larger box than the hint.
    runs.setFont(Fonts::systemFont(30), 2, 3);
    label->setRuns(runs);
    EXPECT_EQ(NewFormStyle::placedSize(label), QSizeF(label->sizeHint()));
    delete label;
}
