// What the filter panels draw at ratio 2: the head bar's rounded corners, icon, title and hairline
// on their half points; the option grids' and the add button's hairline borders at their places;
// the hot-city rule one device pixel thick; the range rows' end labels on their half points.
#include "Screenshot.h"
#include "TempHome.h"

#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "ui/ExactPlacement.h"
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
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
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
        // Shown, so every section lays itself out when placed, as on the phone.
        screen.show();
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
    EXPECT_EQ(ExactPlacement::frame(school->clearButton()), QRectF(375 - 71.5 - 80, 150, 80, 38));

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
        const QRectF button = ExactPlacement::frame(school->seeAllButton());
        const qreal top = button.bottom() + 21.5;
        EXPECT_EQ(ExactPlacement::frame(header), QRectF(0, top, container->width(), 27));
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

// Shown by a tap, as a student shows it, the province grid takes all its rows and the batch header
// stands on its bottom: below the last row of provinces, not over them; hidden again, the header goes
// back 21.5 under the button.
TEST_F(SelectCoverDrawing, BatchHeaderStandsUnderTheShownProvinceGrid)
{
    SelectMultiView *grid = school->allProvinceView;
    SelectHeaderView *header = school->batchHeaderView;
    QWidget *container = header->parentWidget();
    ASSERT_GE(grid->buttons().size(), 30);
    QTest::mouseClick(school->seeAllButton(), Qt::LeftButton);
    ASSERT_TRUE(grid->isVisible());
    QPushButton *last = grid->buttons().last();
    const QRectF lastFrame = ExactPlacement::frame(last).translated(grid->pos());
    EXPECT_EQ(ExactPlacement::frame(header).top(), grid->geometry().bottom() + 1);
    EXPECT_EQ(ExactPlacement::frame(header).top(), lastFrame.bottom() + 25);
    EXPECT_EQ(ExactPlacement::frame(school->batchView).top(), ExactPlacement::frame(header).bottom());

    const QImage drawn = Screenshot::save(container, QStringLiteral("select_school_provinces_shown"));
    const int headerTop = int(ExactPlacement::frame(header).top() * 2);
    const QColor grey(246, 246, 246);
    EXPECT_EQ(drawn.pixelColor(600, headerTop), grey);
    EXPECT_EQ(drawn.pixelColor(600, headerTop - 1), kWhite);
    // The last row's lower border, white under it down to the header.
    const int lastBottom = int(lastFrame.bottom() * 2) - 1;
    const int lastMiddle = int(lastFrame.center().x() * 2);
    EXPECT_EQ(drawn.pixelColor(lastMiddle, lastBottom), kEdge);
    EXPECT_EQ(drawn.pixelColor(lastMiddle, lastBottom + 1), kWhite);
    EXPECT_EQ(drawn.pixelColor(lastMiddle, headerTop - 1), kWhite);

    QTest::mouseClick(school->seeAllButton(), Qt::LeftButton);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(ExactPlacement::frame(header).top(), ExactPlacement::frame(school->seeAllButton()).bottom() + 21.5);
}

// Under the batch header, which stands on a half point, every section follows on a half point: each
// header's grey band, each grid's first hairline, each radio button and each range row's header and
// bar begin on the device pixel their place gives, with white above them.
TEST_F(SelectCoverDrawing, SectionsUnderTheBatchHeaderStandOnHalfPoints)
{
    QWidget *container = school->batchHeaderView->parentWidget();
    auto top = [](QWidget *view) { return ExactPlacement::frame(view).top(); };
    auto bottom = [](QWidget *view) { return ExactPlacement::frame(view).bottom(); };
    enum Kind { Band, Radios, Grid, Range };
    struct Section
    {
        QWidget *view;
        qreal top; // as the sections stack: each on the one above, 25 under a grid before a header or a row
        Kind kind;
    };
    const qreal headerTop = ExactPlacement::frame(school->seeAllButton()).bottom() + 21.5;
    const Section sections[] = {
        {school->batchHeaderView, headerTop, Band},
        {school->batchView, headerTop + 27, Radios},
        {school->schoolLevelHeaderView, bottom(school->batchView), Band},
        {school->schoolLevelView, bottom(school->schoolLevelHeaderView), Grid},
        {school->schoolTypeHeaderView, bottom(school->schoolLevelView) + 25, Band},
        {school->schoolTypeView, bottom(school->schoolTypeHeaderView), Grid},
        {school->femaleRatioScopeView, bottom(school->schoolTypeView) + 25, Range},
        {school->postgraduateRatioScopeView, bottom(school->femaleRatioScopeView), Range},
        {school->abroadRatioScopeView, bottom(school->postgraduateRatioScopeView), Range},
    };
    const QImage drawn = Screenshot::save(container, QStringLiteral("select_school_half_points"));
    const QColor grey(246, 246, 246);
    // The first device pixel of a painted edge at `y` points, and white on the one above it.
    auto expectEdge = [&](int x, qreal y, const QColor &colour) {
        const int row = int(y * 2);
        EXPECT_EQ(drawn.pixelColor(x, row), colour) << "at " << y;
        EXPECT_EQ(drawn.pixelColor(x, row - 1), kWhite) << "above " << y;
    };
    for (const Section &s : sections) {
        SCOPED_TRACE(s.view->metaObject()->className());
        EXPECT_EQ(top(s.view), s.top);
        EXPECT_EQ(s.top - std::floor(s.top), 0.5);
        switch (s.kind) {
        case Band:
            EXPECT_EQ(ExactPlacement::frame(s.view).height(), 27);
            expectEdge(600, s.top, grey);
            break;
        case Radios: {
            // The first radio button 17 into the list, its picture inked from the first pixel row.
            SelectRadioButton *radio = school->batchView->radioButtons().first();
            const QRectF frame = ExactPlacement::frame(radio).translated(s.view->pos());
            EXPECT_EQ(frame.top(), s.top + 17);
            int firstInked = -1;
            for (int y = int(frame.top() * 2) - 2; y < int(frame.bottom() * 2) && firstInked < 0; ++y)
                for (int x = int(frame.left() * 2); x < int((frame.left() + 16) * 2); ++x)
                    if (drawn.pixelColor(x, y) != kWhite) {
                        firstInked = y;
                        break;
                    }
            EXPECT_GE(firstInked, int(frame.top() * 2));
            break;
        }
        case Grid: {
            auto *grid = qobject_cast<SelectMultiView *>(s.view);
            const QRectF first = ExactPlacement::frame(grid->buttons().first()).translated(grid->pos());
            EXPECT_EQ(first.top(), s.top + 32);
            expectEdge(int(first.center().x() * 2), first.top(), kEdge);
            break;
        }
        case Range: {
            auto *row = qobject_cast<SelectScopleView *>(s.view);
            EXPECT_EQ(ExactPlacement::frame(row->headerView()).translated(row->pos()).top(), s.top);
            expectEdge(600, s.top, grey);
            // The bar 62 under the row's top, between its two handles.
            const QRectF bar = row->slider()->frame().translated(row->pos());
            EXPECT_EQ(bar.top(), s.top + 62);
            expectEdge(int(bar.center().x() * 2), bar.top(), row->slider()->bgColor());
            EXPECT_EQ(qobject_cast<PlacedLabel *>(row->minEndLabel())->frame().top() + row->y(), s.top + 56.5);
            break;
        }
        }
    }
    EXPECT_EQ(container->height(), int(std::ceil(bottom(school->abroadRatioScopeView) + 81)));
}

TEST_F(SelectCoverDrawing, GridButtonsSitOnHalfPointsInsideHairlines)
{
    SelectMultiView *grid = school->schoolTypeView;
    const QList<QPushButton *> buttons = grid->buttons();
    ASSERT_GE(buttons.size(), 5);
    // The grid lies on a half point, half a point into the whole points it covers.
    const qreal offset = ExactPlacement::drawnRect(grid).top();
    EXPECT_EQ(offset, 0.5);
    const qreal lefts[] = {20, 91.5, 163, 234.5};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ExactPlacement::frame(buttons.at(i)), QRectF(lefts[i % 4], offset + 32 + 42 * (i / 4), 65.5, 32));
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
    const QPoint edge(183, int(2 * (offset + 32 + 16)));
    EXPECT_EQ(drawn.pixelColor(edge - QPoint(1, 0)), kWhite);
    EXPECT_EQ(drawn.pixelColor(edge), kEdge);
    EXPECT_EQ(drawn.pixelColor(edge + QPoint(1, 0)), QColor(0, 170, 240)) << "the chosen one filled blue";
    // The first button's top edge 32 into the grid: one pixel of border, then white.
    const QPoint top(100, int(2 * (offset + 32)));
    EXPECT_EQ(drawn.pixelColor(top - QPoint(0, 1)), kWhite);
    EXPECT_EQ(drawn.pixelColor(top), kEdge);
    EXPECT_EQ(drawn.pixelColor(top + QPoint(0, 1)), kWhite);
}

TEST_F(SelectCoverDrawing, AddScoreButtonAndHotCityRuleAreHairlines)
{
    QPushButton *add = school->selectScoreView->addButton();
    const QRectF frame = ExactPlacement::frame(add);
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
    // 56.5 under the row's top, which lies on a half point: in the row's whole points, 57.
    const qreal top = ExactPlacement::frame(row).top() - row->y() + 56.5;
    EXPECT_EQ(top, 57);
    EXPECT_EQ(lower->frame(), QRectF(0, top, 35.5, 21));
    EXPECT_EQ(upper->frame(), QRectF(375 - 40, top, 40, 21));
    EXPECT_EQ(lower->runs().colorAt(0), QColor(0, 170, 240));
    EXPECT_EQ(lower->runs().fontAt(0).pixelSize(), 10);
}

TEST_F(SelectCoverDrawing, BatchTitlesStartWhereTheirRadioPictureEnds)
{
    const auto radios = school->batchView->radioButtons();
    ASSERT_GE(radios.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRectF frame = ExactPlacement::frame(radios.at(i));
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
