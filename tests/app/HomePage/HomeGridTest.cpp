#include "HomeFixture.h"

#include "Controller/Form/FormDetailViewController.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/Career/CareerMainViewController.h"
#include "Controller/Ranking/RankingViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/InputViewController.h"
#include "View/HomeItemCell.h"
#include "View/MeasuredLabelText.h"
#include "ui/CollectionView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class HomeGridTest : public HomeTest
{
public:
    void SetUp() override
    {
        HomeTest::SetUp();
        HomeTab::storeProfile("600", "li");
    }
    QString host() const
    {
        QString h = ServerUtil::webHost();
        h.chop(1);
        return h;
    }
    void backHome()
    {
        if (!window->presentedViewControllers().isEmpty())
            window->presentedViewControllers().first()->dismissViewController(false);
        homeNav->popToRootViewController(false);
        flushDeletes();
        settle();
    }
};

// The nine cells fill the area under the header exactly: a third of the width, a third of what the
// header leaves (the view and its header run from the top, under the status bar; the view ends at
// the tab bar).
TEST_F(HomeGridTest, ItemsAreAThirdOfTheAreaBelowTheHeader)
{
    struct Case
    {
        QSizeF phone;
        QSizeF item;
    };
    for (const Case &c : {Case{{375, 667}, {125, 149}}, Case{{320, 568}, {320 / 3.0, 116}}, Case{{414, 736}, {138, 172}}}) {
        // The view: the phone less the tab bar (it runs from the top, under the status bar).
        const QSizeF view(c.phone.width(), c.phone.height() - 49);
        const QSizeF item = WellViewController::gridItemSize(view);
        EXPECT_NEAR(item.width(), c.item.width(), 0.01);
        EXPECT_NEAR(item.height(), c.item.height(), 0.01);
    }

    showHome();
    CollectionView *grid = home->collectionView();
    ASSERT_EQ(grid->numberOfItems(0), 9);
    qreal area = 0;
    for (int i = 0; i < 9; ++i) {
        const QRectF f = grid->frameForItem({0, i});
        EXPECT_EQ(f.size(), QSizeF(125, 149)) << i;
        // Each cell is placed at its frame through the platform's placement (a third of 320 falls
        // between pixels).
        if (CollectionViewCell *cell = grid->cellForItem({0, i})) {
            EXPECT_EQ(ExactPlacement::frame(cell).translated(0, grid->contentOffset()), f) << i;
        }
        area += f.width() * f.height();
    }
    EXPECT_DOUBLE_EQ(area, grid->width() * grid->height());
    EXPECT_EQ(grid->height(), 447);
}

// The hairlines between the cells, at ratio 2: each cell's left one half a point left of its edge
// (the neighbour's last pixel), 15 shorter than the cell and centred; the bottom one on the cell's
// last pixel row.
TEST_F(HomeGridTest, HairlinesLieHalfAPointLeftOfEachCellAndAlongItsBottom)
{
    showHome();
    CollectionView *grid = home->collectionView();
    QImage drawn(grid->size() * 2, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(2);
    drawn.fill(Qt::black);
    grid->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor hairline(231, 231, 231);
    const QColor white(Qt::white);
    struct Case { const char *what; QPoint pixel; QColor colour; };
    const Case cases[] = {
        {"left of the second column, at mid-height", {249, 149}, hairline},
        {"left of the third column", {499, 149}, hairline},
        {"the second column's own first pixel", {250, 149}, white},
        {"the first column's last pixel off the hairline's height", {249, 10}, white},
        {"the hairline's top at 7.5", {249, 15}, hairline},
        {"above it", {249, 14}, white},
        {"the hairline's bottom at 141.5", {249, 282}, hairline},
        {"below it", {249, 283}, white},
        {"the right edge of the grid draws none", {749, 149}, white},
        {"the first row's bottom", {60, 297}, hairline},
        {"just above it", {60, 296}, white},
        {"the second row's first pixel", {60, 298}, white},
    };
    for (const Case &c : cases)
        EXPECT_EQ(drawn.pixelColor(c.pixel), c.colour) << c.what;
}

// Each item draws its icon hanging from the top of its 75-point box and its title standing on the box's
// foot, both centred across the item's exact frame; nothing else of the item is drawn but the hairlines.
// Read at ratio 2: every inked pixel of a cell lies in its icon's or its title's frame (or the half
// point around it, where the window's pixels put it down), and both hold ink.
TEST_F(HomeGridTest, EachItemDrawsItsIconOverItsTitleCentredInItsBox)
{
    showHome();
    CollectionView *grid = home->collectionView();
    QImage drawn(grid->size() * 2, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(2);
    drawn.fill(Qt::white);
    grid->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        auto *cell = qobject_cast<HomeItemCell *>(grid->cellForItem({0, i}));
        ASSERT_NE(cell, nullptr);
        const QRectF frame = ExactPlacement::frame(cell); // in the grid
        const QPointF origin = cell->geometry().topLeft();
        const QRectF icon = cell->iconFrame().translated(origin);
        const QRectF title = cell->titleFrame().translated(origin);
        EXPECT_DOUBLE_EQ(icon.center().x(), frame.center().x());
        EXPECT_DOUBLE_EQ(title.center().x(), frame.center().x());
        EXPECT_DOUBLE_EQ(icon.top(), frame.center().y() - HomeItemCell::kBoxHeight / 2);
        EXPECT_DOUBLE_EQ(title.bottom(), frame.center().y() + HomeItemCell::kBoxHeight / 2);
        EXPECT_LT(icon.bottom(), title.top());
        int iconInk = 0, titleInk = 0, strayInk = 0;
        const QRect pixels(QPointF(frame.topLeft() * 2).toPoint(), QPointF(frame.bottomRight() * 2).toPoint());
        for (int y = pixels.top() + 1; y < pixels.bottom() - 1; ++y)
            for (int x = pixels.left() + 1; x < pixels.right() - 1; ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c == Qt::white || c == HomeItemCell::kHairlineColor)
                    continue;
                const QRectF pixel(x / 2.0, y / 2.0, 0.5, 0.5);
                // Each is put down on the window's pixels: at most half a point off its frame.
                if (icon.adjusted(-0.5, -0.5, 0.5, 0.5).intersects(pixel))
                    ++iconInk;
                else if (title.adjusted(-0.5, -0.5, 0.5, 0.5).intersects(pixel))
                    ++titleInk;
                else
                    ++strayInk;
            }
        EXPECT_GT(iconInk, 0);
        EXPECT_GT(titleInk, 0);
        EXPECT_EQ(strayInk, 0);
    }
}

// Each item's title is shaped once and drawn from that shape at every paint after.
TEST_F(HomeGridTest, EachItemsTitleIsShapedOnceHoweverOftenItPaints)
{
    showHome();
    CollectionView *grid = home->collectionView();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        auto *cell = qobject_cast<HomeItemCell *>(grid->cellForItem({0, i}));
        ASSERT_NE(cell, nullptr);
        const QImage first = Screenshot::render(cell);
        cell->repaint();
        EXPECT_EQ(Screenshot::render(cell), first);
        EXPECT_EQ(cell->titleShapings(), cell->title().isEmpty() ? 0 : 1);
    }
}

// The items' titles are measured once for the program: the tab opened again places them at the same
// measured frames without measuring any again.
TEST_F(HomeGridTest, ItemTitlesAreMeasuredOnceForTheProgram)
{
    auto titleFrames = [this] {
        QList<QRectF> frames;
        CollectionView *grid = home->collectionView();
        for (int i = 0; i < 9; ++i) {
            auto *cell = qobject_cast<HomeItemCell *>(grid->cellForItem({0, i}));
            EXPECT_NE(cell, nullptr);
            if (!cell)
                continue;
            frames << cell->titleFrame();
            // As high and wide as a label of it measures itself.
            const QSize label = QFontMetrics(Fonts::systemFont(Screen::scaled(13))).boundingRect(0, 0, 2000, 2000, 0, cell->title()).size();
            EXPECT_EQ(cell->titleFrame().size(), QSizeF(label)) << cell->title().toStdString();
        }
        return frames;
    };
    showHome();
    const QList<QRectF> first = titleFrames();
    ASSERT_EQ(first.size(), 9);
    const int measured = MeasuredLabelText::measurementsForTesting();
    showHome();
    EXPECT_EQ(titleFrames(), first);
    EXPECT_EQ(MeasuredLabelText::measurementsForTesting(), measured) << "nothing measured again";
}

// Every item records its event and opens its screen, signed in or not; only the hand-made form asks
// for a sign-in first. Pushed screens hide the tab bar.
TEST_F(HomeGridTest, EveryItemOpensItsScreen)
{
    struct Case
    {
        int item;
        const char *title;
        const char *event;
        std::function<bool(HomeGridTest *)> opened;
    };
    const Case cases[] = {
        {0, "查院校", "well_home_school", [](HomeGridTest *t) { return t->pushedTop<SearchSchoolViewController>() != nullptr; }},
        {1, "院校排行", "well_home_sch_ranking",
         [](HomeGridTest *t) {
             auto *r = t->pushedTop<RankingViewController>();
             return r && r->url.startsWith(t->host() + "/tools/school_ranking_list") && r->title() == "院校排行";
         }},
        {2, "同分去向", "well_home_same_score",
         [](HomeGridTest *t) {
             auto *w = t->pushedTop<WebContentViewController>();
             return w && w->url.startsWith(t->host() + "/tools/analyze/analysis_report_v2?score=600&") && w->title() == "同分去向";
         }},
        {3, "查专业", "well_home_major", [](HomeGridTest *t) { return t->pushedTop<SearchMajorViewController>() != nullptr; }},
        {4, "专业排行", "well_home_maj_ranking",
         [](HomeGridTest *t) {
             auto *r = t->pushedTop<RankingViewController>();
             return r && r->url.startsWith(t->host() + "/tools/major_ranking_list") && r->title() == "专业排行";
         }},
        {5, "查职业", "well_home_job", [](HomeGridTest *t) { return t->pushedTop<CareerMainViewController>() != nullptr; }},
        {6, "智能填报", "well_home_new_form_ai",
         [](HomeGridTest *t) {
             auto *w = t->presentedTop<AINewFormViewController>();
             return w && w->delegate() == static_cast<AINewFormViewControllerDelegate *>(t->home.data());
         }},
        {7, "手动填报", "well_home_new_form_manul",
         [](HomeGridTest *t) {
             auto *d = t->pushedTop<FormDetailViewController>();
             return d && d->isManually;
         }},
        {8, "院校专业推荐", "well_home_sch_maj_ai", [](HomeGridTest *t) { return t->pushedTop<HomeV3ViewController>() != nullptr; }},
    };
    for (const bool signedIn : {true, false}) {
        setUser("user_didLogin", signedIn);
        if (signedIn)
            setUser("user_token", "tok-1");
        showHome();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.title) + (signedIn ? " signed in" : " signed out"));
            HomeItemCell *cell = HomeTab::item(home, c.item);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->title(), c.title);
            EXPECT_FALSE(cell->icon().isNull());
            const int before = int(events().size());
            cell->tap();
            settle();
            EXPECT_EQ(events().value(before), c.event) << "the item's event comes before what its screen records";
            if (c.item == HomeTab::ManualForm && !signedIn) {
                EXPECT_NE(presentedTop<LoginViewController>(), nullptr);
                EXPECT_EQ(home->selectedIndex, WellViewController::TargetNewManualForm);
            } else {
                EXPECT_TRUE(c.opened(this));
                if (!window->presentedViewControllers().isEmpty() || homeNav->topViewController() != home) {
                    EXPECT_TRUE(c.item == HomeTab::FormWizard || tabs->isTabBarHidden());
                }
            }
            backHome();
            ASSERT_TRUE(onlyHomeShown());
        }
    }
}

TEST_F(HomeGridTest, SignedOutManualFormOpensAfterSignInAndNothingAfterGivingUp)
{
    showHome();
    ASSERT_TRUE(HomeTab::tapItem(home, HomeTab::ManualForm));
    settle();
    ASSERT_NE(presentedTop<LoginViewController>(), nullptr);
    giveUpSignIn();
    EXPECT_TRUE(onlyHomeShown());

    ASSERT_TRUE(HomeTab::tapItem(home, HomeTab::ManualForm));
    settle();
    ASSERT_NE(presentedTop<LoginViewController>(), nullptr);
    completeSignIn();
    auto *detail = pushedTop<FormDetailViewController>();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isManually);
    EXPECT_TRUE(tabs->isTabBarHidden());
}

// The same-score page is asked for the score stored when the item is tapped; with none stored, score
// entry comes first.
TEST_F(HomeGridTest, SameScoreFollowsTheStoredScore)
{
    showHome();
    for (const char *score : {"600", "612"}) {
        setUser("user_last_score", score);
        ASSERT_TRUE(HomeTab::tapItem(home, HomeTab::SameScore));
        settle();
        auto *page = pushedTop<WebContentViewController>();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->url.contains(QStringLiteral("?score=%1&").arg(score))) << page->url.toStdString();
        backHome();
    }
    QVariantMap u = ToolsUtil::getUserConfig();
    u.remove("user_last_score");
    ToolsUtil::saveUserConfigToNSUserDefaults(u);
    ASSERT_TRUE(HomeTab::tapItem(home, HomeTab::SameScore));
    settle();
    EXPECT_NE(presentedTop<InputViewController>(), nullptr);
    EXPECT_EQ(pushedTop<WebContentViewController>(), nullptr);
}

TEST_F(HomeGridTest, TheWizardHandsItsFormOrItsFailureBackToHome)
{
    signInStored();
    showHome();
    home->openDetailFormVC("z-12", "冲稳保各占三分之一");
    settle();
    auto *detail = pushedTop<FormDetailViewController>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->formId(), "z-12");
    EXPECT_EQ(detail->remarksAI, "冲稳保各占三分之一");
    EXPECT_TRUE(tabs->isTabBarHidden());
    backHome();

    home->newFormLoseJumpBack("网络不给力，请稍后再试");
    EXPECT_TRUE(ProgressHUD::isVisible());
    EXPECT_EQ(ProgressHUD::status(), "网络不给力，请稍后再试");
}

// Screen readers hear each item by its title as a list item and press it open.
TEST_F(HomeGridTest, ItemsArePressableThroughAccessibility)
{
    showHome();
    HomeItemCell *cell = HomeTab::item(home, HomeTab::Dashboard);
    ASSERT_NE(cell, nullptr);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ListItem);
    EXPECT_EQ(a->text(QAccessible::Name), "院校专业推荐");
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_NE(pushedTop<HomeV3ViewController>(), nullptr);
}

} // namespace
