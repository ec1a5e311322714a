// What the filter panels draw at ratio 2: the head bar's rounded corners, icon, title and hairline
// on their half points; the option grids' and the add button's hairline borders at their places;
// the hot-city rule one device pixel thick; the range rows' end labels on their half points.
#include "Screenshot.h"
#include "TempHome.h"

#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "View/ExactFrame.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "View/Select/SelectBatchView.h"
#include "View/Select/SelectHeaderView.h"
#include "View/Select/SelectMajorCoverView.h"
#include "View/Select/SelectRadioButton.h"
#include "View/Select/SelectMultiView.h"
#include "View/Select/SelectPaintedButton.h"
#include "View/Select/SelectSchoolCoverView.h"
#include "View/Select/SelectScopleView.h"
#include "View/Select/SelectScoreView.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor kDim(120, 120, 120);
const QColor kEdge(240, 240, 240);
const QColor kWhite(Qt::white);

// A school panel over a grey stand-in of the list, with one saved score.
class SelectCoverDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToolsUtil::saveAppConfigToNSUserDefaults({{"current_location", "湖北"}});
        ToolsUtil::saveUserConfigToNSUserDefaults({{"user_last_score", 580}, {"user_school_no_bk_ratio", 0.2}});
        ASSERT_TRUE(DBUtil::sharedInstance().openDB());
        DBUtil::sharedInstance().insertUserScoreData({{"score", "600"}, {"grade_rank", "1500"}, {"grade_cnt", "40000"}});
        screen.resize(375, 667);
        screen.setAutoFillBackground(true);
        QPalette pal = screen.palette();
        pal.setColor(QPalette::Window, kDim);
        screen.setPalette(pal);
        school = std::make_unique<SelectSchoolCoverView>(QRect(0, 0, 375, 667), &screen);
        school->loadSubviews();
    }
    void TearDown() override
    {
        school.reset();
        DBUtil::sharedInstance().closeDB();
    }

    TempHome home;
    QWidget screen;
    std::unique_ptr<SelectSchoolCoverView> school;
};

} // namespace

TEST_F(SelectCoverDrawing, HeadBarRoundedWithItsIconTitleAndHairlineOnTheirPoints)
{
    auto *icon = school->headBar()->findChild<ExactImageView *>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->frame(), QRectF(8.5, 9, 20, 20));
    auto *title = qobject_cast<PlacedLabel *>(school->titleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->frame(), QRectF(30.5, 9, 50, 20));
    EXPECT_EQ(title->runs().colorAt(0), QColor(30, 30, 30));
    EXPECT_EQ(ExactFrame::frame(school->clearButton()), QRectF(375 - 71.5 - 80, 150, 80, 38));

    const QImage drawn = Screenshot::render(&screen);
    // The head bar's top corners are cut round over the list; its top edge is white away from them.
    EXPECT_EQ(drawn.pixelColor(0, 300), kDim);
    EXPECT_EQ(drawn.pixelColor(749, 300), kDim);
    EXPECT_EQ(drawn.pixelColor(20, 300), kWhite);
    EXPECT_EQ(drawn.pixelColor(0, 310), kWhite);
    // The rule 2.5 above the head bar's bottom (185.5): one device pixel.
    EXPECT_EQ(drawn.pixelColor(600, 371), QColor(223, 223, 223));
    EXPECT_EQ(drawn.pixelColor(600, 370), kWhite);
    EXPECT_EQ(drawn.pixelColor(600, 372), QColor(246, 246, 246)) << "the first section's header under it";
}

// The batch header stands 21.5 under the see-all button (a half point) and 27 high: its grey and its
// blue marker (2 x 12, centred) begin and end on the device pixels that place gives, before and
// after the province grid was shown and hidden again.
TEST_F(SelectCoverDrawing, BatchHeaderStandsAtItsHalfPoint)
{
    SelectHeaderView *header = school->batchHeaderView;
    QWidget *container = header->parentWidget();
    struct Case
    {
        bool allProvincesToggled;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.allProvincesToggled);
        if (c.allProvincesToggled) {
            school->clickShowAllProvince();
            school->clickShowAllProvince();
        }
        const QRectF button = ExactFrame::frame(school->seeAllButton());
        const qreal top = button.bottom() + 21.5;
        EXPECT_EQ(ExactFrame::frame(header), QRectF(0, top, container->width(), 27));
        const QImage drawn = Screenshot::render(container);
        const int first = int(top * 2);
        const int last = int((top + 27) * 2) - 1;
        const QColor grey(246, 246, 246);
        // Away from the marker and the title: the grey band.
        EXPECT_EQ(drawn.pixelColor(600, first), grey);
        EXPECT_EQ(drawn.pixelColor(600, last), grey);
        EXPECT_NE(drawn.pixelColor(600, first - 1), grey);
        // The marker, 12 high in the band's middle.
        const int markerTop = int((top + 7.5) * 2);
        EXPECT_EQ(drawn.pixelColor(41, markerTop), QColor(0, 170, 240));
        EXPECT_EQ(drawn.pixelColor(41, markerTop - 1), grey);
        EXPECT_EQ(drawn.pixelColor(41, markerTop + 23), QColor(0, 170, 240));
        EXPECT_EQ(drawn.pixelColor(41, markerTop + 24), grey);
    }
}

TEST_F(SelectCoverDrawing, GridButtonsSitOnHalfPointsInsideHairlines)
{
    SelectMultiView *grid = school->schoolTypeView;
    const QList<QPushButton *> buttons = grid->buttons();
    ASSERT_GE(buttons.size(), 5);
    const qreal lefts[] = {20, 91.5, 163, 234.5};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ExactFrame::frame(buttons.at(i)), QRectF(lefts[i % 4], 32 + 42 * (i / 4), 65.5, 32));
        auto *button = qobject_cast<SelectPaintedButton *>(buttons.at(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->borderColor(), kEdge);
        EXPECT_EQ(button->titleColor(), QColor(30, 30, 30));
    }
    buttons.at(1)->click();
    auto *chosen = qobject_cast<SelectPaintedButton *>(buttons.at(1));
    EXPECT_EQ(chosen->fillColor(), QColor(0, 170, 240));
    EXPECT_EQ(chosen->titleColor(), kWhite);

    const QImage drawn = Screenshot::render(grid);
    // The second button's left edge at 91.5: its one pixel of border, white outside and inside.
    const QPoint edge(183, 2 * (32 + 16));
    EXPECT_EQ(drawn.pixelColor(edge - QPoint(1, 0)), kWhite);
    EXPECT_EQ(drawn.pixelColor(edge), kEdge);
    EXPECT_EQ(drawn.pixelColor(edge + QPoint(1, 0)), QColor(0, 170, 240)) << "the chosen one filled blue";
    // The first button's top edge at 32: one pixel of border, then white.
    const QPoint top(100, 64);
    EXPECT_EQ(drawn.pixelColor(top - QPoint(0, 1)), kWhite);
    EXPECT_EQ(drawn.pixelColor(top), kEdge);
    EXPECT_EQ(drawn.pixelColor(top + QPoint(0, 1)), kWhite);
}

TEST_F(SelectCoverDrawing, AddScoreButtonAndHotCityRuleAreHairlines)
{
    QPushButton *add = school->selectScoreView->addButton();
    const QRectF frame = ExactFrame::frame(add);
    EXPECT_EQ(frame.left(), 20);
    EXPECT_EQ(frame.size(), QSizeF(70, 32));
    auto *painted = qobject_cast<SelectPaintedButton *>(add);
    ASSERT_NE(painted, nullptr);
    EXPECT_LT(painted->imageRect().right(), painted->titleRect().left() + 0.01) << "the image before the title";

    const QImage drawn = Screenshot::render(school->selectScoreView);
    const QPoint left(40, int(frame.center().y() * 2));
    EXPECT_EQ(drawn.pixelColor(left - QPoint(1, 0)), kWhite);
    EXPECT_EQ(drawn.pixelColor(left), kEdge);
    EXPECT_EQ(drawn.pixelColor(left + QPoint(1, 0)), kWhite);

    auto *rule = school->container->findChild<RuleView *>();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->frame().height(), 0.5);
    EXPECT_EQ(rule->frame().left(), 80);
    EXPECT_EQ(rule->frame().right(), 375 - 20);
}

TEST_F(SelectCoverDrawing, RangeRowEndLabelsStandOnTheirHalfPoints)
{
    SelectScopleView *row = school->femaleRatioScopeView;
    auto *lower = qobject_cast<PlacedLabel *>(row->minEndLabel());
    auto *upper = qobject_cast<PlacedLabel *>(row->maxEndLabel());
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(lower->frame(), QRectF(0, 56.5, 35.5, 21));
    EXPECT_EQ(upper->frame(), QRectF(375 - 40, 56.5, 40, 21));
    EXPECT_EQ(lower->runs().colorAt(0), QColor(0, 170, 240));
    EXPECT_EQ(lower->runs().fontAt(0).pixelSize(), 10);
}

TEST_F(SelectCoverDrawing, BatchTitlesStartWhereTheirRadioPictureEnds)
{
    const auto radios = school->batchView->radioButtons();
    ASSERT_GE(radios.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRectF frame = ExactFrame::frame(radios.at(i));
        EXPECT_EQ(frame.left(), i == 0 ? 20 : 375 / 2.0 + 20);
        const QImage drawn = Screenshot::render(school->batchView);
        // The picture is 16 wide: the title's strokes begin within 4 points after it.
        const int from = int((frame.left() + 16) * 2), to = int((frame.left() + 20) * 2);
        int darkest = 255;
        for (int x = from; x < to; ++x)
            for (int y = int(frame.top() * 2); y < int(frame.bottom() * 2); ++y)
                darkest = std::min(darkest, drawn.pixelColor(x, y).red());
        EXPECT_LT(darkest, 100);
    }
}

TEST_F(SelectCoverDrawing, ScoreRowsTextStandsOnItsHalfPointInItsRuns)
{
    SelectScoreView view;
    view.resize(375, 10);
    view.scoreArr = {{{"score", "560"}, {"grade_rank", "3200"}, {"grade_cnt", "40000"}},
                     {{"score", "572"}, {"grade_rank", "2900"}, {"grade_cnt", "40000"}}};
    view.loadSubviews();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        SelectRadioButton *radio = view.radioButtons().at(i);
        auto *label = radio->findChild<PlacedLabel *>();
        ASSERT_NE(label, nullptr);
        // 30.5 right of the button's left edge (20, or 20 right of the centre at 187.5).
        EXPECT_EQ(label->frame().left() + radio->x(), (i == 0 ? 20 : 207.5) + 30.5);
        const AttributedString runs = label->runs();
        const int split = int(runs.string().indexOf(u'('));
        ASSERT_GT(split, 0);
        EXPECT_EQ(runs.fontAt(0).pixelSize(), 14);
        EXPECT_EQ(runs.colorAt(0), QColor(0x1e, 0x1e, 0x1e));
        EXPECT_EQ(runs.fontAt(split).pixelSize(), 10);
        EXPECT_EQ(runs.colorAt(split), QColor(0x8c, 0x8c, 0x8c));
    }
}
