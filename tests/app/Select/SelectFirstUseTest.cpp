// The select screen's first-use overlay and its two-picture guide, each shown once per installation.
#include "SelectFixture.h"
#include "Screenshot.h"

#include "ui/ExactPlacement.h"
#include "View/Select/SelectGuide1View.h"
#include "View/Select/SelectMaskView.h"
#include "ui/Images.h"
#include "ui/PagingScrollView.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The tests follow the select screen's overlay and guide from first showing to never again, using
// the screen, tabs and window kept by the base fixture. The helpers look the two views up anew on
// each call, so a test can tell a view that was never made, or is gone, from one that is merely
// hidden. What was already shown is read from flags in the stored app settings, and reappear()
// brings the screen back to see that those flags hold. A separate test without the fixture checks
// the card's drawing pixel by pixel.
class SelectFirstUse : public SelectScreenTest
{
protected:
    SelectMaskView *mask() const { return select->view()->findChild<SelectMaskView *>(); }
    SelectGuide1View *guide() const { return select->view()->findChild<SelectGuide1View *>(); }
    bool guideShown() const { return guide() && guide()->isVisible(); }
    // Whole pages scrolled past: an offset of 750 at a width of 375 gives page 2. The lower bound
    // of 1 avoids dividing by zero before the view has a width.
    int shownPage() const { return select->mainScrollView()->contentOffset() / qMax(1, select->mainScrollView()->width()); }
    // A flag that was never stored reads as empty text.
    static QString app(const char *key) { return ToolsUtil::getAppConfig().value(QLatin1String(key)).toString(); }
    // Leaves the tab and returns, so the screen goes through its appearing steps a second time.
    void reappear()
    {
        tabs->setSelectedIndex(0);
        settle();
        tabs->setSelectedIndex(1);
        settle();
    }
};

} // namespace

// Over the phone's 375 x 667 the 220-point card is centred at a half point (223.5 to 443.5), and its
// first button 58.5 into it stands on the whole point 282. At ratio 2 the card's white and the
// button's blue start and end on the device rows of those places.
TEST(SelectMaskCardTest, TheCardIsDrawnCentredOnItsHalfPoint)
{
    QWidget screen;
    screen.resize(375, 667);
    auto *mask = new SelectMaskView(QRect(0, 0, 375, 667), &screen);
    screen.show();
    const QRectF card(20, (667 - 220) / 2.0, 375 - 40, 220);
    ASSERT_EQ(card.top(), 223.5);
    // A widget's own geometry holds whole points and cannot express 223.5, so the exact frame is
    // asked for instead.
    EXPECT_EQ(ExactPlacement::frame(mask->card()), card);
    const QImage drawn = Screenshot::render(mask);
    const QColor white(Qt::white), blue(0, 170, 240);
    const int x = 2 * 25; // in the card, left of the buttons
    const int buttonX = 2 * 45;
    const qreal buttonTop = card.top() + 58.5;
    // At two device rows a point, the card covers rows 447 to 886 and the first button rows 564 to
    // 651. Each edge is probed on both sides, except below the button, so a shift of one row
    // fails.
    const struct
    {
        const char *what;
        QPoint device;
        // False means just "not this colour": the shade of the dimmed background is left open.
        bool expected; // the colour itself there
        QColor colour;
    } cases[] = {
        {"the card's first device row", {x, int(2 * card.top())}, true, white},
        {"the dimmed row above it", {x, int(2 * card.top()) - 1}, false, white},
        {"the card's last device row", {x, int(2 * card.bottom()) - 1}, true, white},
        {"the dimmed row under it", {x, int(2 * card.bottom())}, false, white},
        {"the first button's first device row", {buttonX, int(2 * buttonTop)}, true, blue},
        {"the card's white above it", {buttonX, int(2 * buttonTop) - 1}, true, white},
        {"the first button's last device row", {buttonX, int(2 * (buttonTop + 44)) - 1}, true, blue},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawn.pixelColor(c.device) == c.colour, c.expected)
            << c.what << ": " << drawn.pixelColor(c.device).name().toStdString();
}

TEST_F(SelectFirstUse, TheOverlayShowsOnceWithTwoButtonsThatGoToTheirPage)
{
    struct Case
    {
        int button;
        int page;
        bool guide;
    };
    // The second button leads to the major page without a guide; the first leads to the school
    // page and brings the guide up.
    for (const Case &c : {Case{1, 1, false}, Case{0, 0, true}}) {
        // Emptying the app settings clears the flags left by the previous round, so each round
        // starts as a first use.
        ToolsUtil::saveAppConfigToNSUserDefaults({});
        open();
        ASSERT_NE(mask(), nullptr);
        EXPECT_TRUE(mask()->isVisible());
        // The flag is stored as soon as the overlay is shown, before a button is tapped.
        EXPECT_EQ(app("app_guide_select_mask"), "YES");
        ASSERT_EQ(mask()->buttons().size(), 2);
        EXPECT_EQ(mask()->buttons().at(0)->text(), Strings::localized("select_go_select_school"));
        EXPECT_EQ(mask()->buttons().at(0)->y(), 58) << "the two buttons are centred in the card";
        EXPECT_EQ(mask()->card()->height(), 220);
        if (c.page == 0)
            select->gotoSelectPage(2); // so that going to the school page is seen
        tap(mask()->buttons().at(c.button));
        EXPECT_FALSE(mask()->isVisible()) << "hidden, kept by the screen";
        EXPECT_EQ(select->currentPage, c.page);
        EXPECT_EQ(shownPage(), c.page);
        EXPECT_EQ(guideShown(), c.guide);
        // Without the guide its flag must stay unset, so the guide can still be offered later.
        EXPECT_EQ(app("app_guide_select_intro") == "YES", c.guide);
        reappear();
        EXPECT_FALSE(mask()->isVisible()) << "never again";
        // The old window is destroyed before the next round opens a new one, so the lookups cannot
        // meet the earlier overlay.
        window.reset();
        settle();
    }
}

TEST_F(SelectFirstUse, ATouchBesideTheButtonsHidesTheOverlayAndOffersTheGuideOnce)
{
    open();
    ASSERT_TRUE(mask() && mask()->isVisible());
    // The card starts 20 points in and over 220 down, so (10, 10) falls on the dimmed area.
    QTest::mouseClick(mask(), Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_FALSE(mask()->isVisible());
    ASSERT_TRUE(guideShown());
    SelectGuide1View *g = guide();
    EXPECT_TRUE(g->firstPicture()->isVisible());
    EXPECT_FALSE(g->secondPicture()->isVisible());
    // 375 points wide: the first picture is 150 high, its bottom 49 above the guide's bottom.
    EXPECT_EQ(g->firstPicture()->height(), 150);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the added 1.
    EXPECT_EQ(g->firstPicture()->geometry().bottom() + 1, g->height() - 49);
    tap(g);
    EXPECT_FALSE(g->firstPicture()->isVisible());
    EXPECT_TRUE(g->secondPicture()->isVisible());
    // The second picture, 299 by 157.5 under the bars, drawn in that frame (not stretched to the 158
    // points its view covers): its lowest drawn row is the picture's own at that size.
    EXPECT_EQ(ExactPlacement::frame(g->secondPicture()), QRectF(0, 20 + 44, 299, 157.5));
    const QImage shown = g->secondPicture()->pixmap().toImage();
    // The view covers 158 whole points, 316 pixels at ratio 2, while the picture's 157.5 points
    // fill 315 of them.
    ASSERT_EQ(shown.size(), QSize(598, 316));
    QImage own(598, 315, QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    {
        // The braces end the painter before the image is read.
        QPainter p(&own);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPixmap picture = Images::named(QStringLiteral("挑选页引导2@2x"));
        p.drawPixmap(QRectF(own.rect()), picture, QRectF(picture.rect()));
    }
    // Searches upwards from the bottom and returns the first row with a pixel that is not fully
    // transparent, or -1 for an image with nothing drawn.
    const auto lowestDrawn = [](const QImage &image) {
        for (int y = image.height() - 1; y >= 0; --y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 0)
                    return y;
        return -1;
    };
    // If the picture failed to load, both searches could give -1 and agree; this rules that out.
    EXPECT_GT(lowestDrawn(own), 0);
    EXPECT_EQ(lowestDrawn(shown), lowestDrawn(own));
    // The guide is deleted later, not during the tap, so a guarded pointer is watched while the
    // pending deletion is delivered.
    QPointer<SelectGuide1View> gone = g;
    tap(g);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()) << "the second tap removes the guide";
    // Offered again: shown only once in all.
    select->gotoShowGuide();
    settle();
    EXPECT_FALSE(guideShown());
}

TEST_F(SelectFirstUse, WithTheGuideFlagTheOverlayNeverShowsAndTheGuideOnlyOnce)
{
    window = std::make_unique<AppWindow>();
    tabs = new TabBarController;
    select = new SelectMainViewController;
    // Set before the tab is first selected, since the screen chooses between overlay and guide
    // when it appears.
    select->shouldLoadGuide = true;
    // A plain controller fills the first tab, so the select screen stays unseen until its tab is
    // chosen below.
    tabs->setViewControllers({namedTab(new NavigationController(new BaseViewController), "tabbar_score_home"),
                              namedTab(new NavigationController(select), "tabbar_select")});
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    tabs->setSelectedIndex(1);
    settle();
    ASSERT_TRUE(idle());
    // Null, not hidden: with the flag set the overlay is not even created, and its stored flag
    // stays empty.
    EXPECT_EQ(mask(), nullptr);
    ASSERT_TRUE(guideShown());
    EXPECT_EQ(app("app_guide_select_intro"), "YES");
    EXPECT_TRUE(app("app_guide_select_mask").isEmpty());
    guide()->click();
    guide()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reappear();
    EXPECT_FALSE(guideShown());
    EXPECT_EQ(mask(), nullptr);
    // As the flag is still set on the second appearance, it is the stored "app_guide_select_intro"
    // that keeps the guide from returning.
    EXPECT_TRUE(select->shouldLoadGuide) << "the flag stays";
}
