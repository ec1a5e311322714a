// The tag chip and the coming-soon employment page.
#include "TempHome.h"
#include "Screenshot.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/School/EmploymentViewController.h"
#include "Util/ToolsUtil.h"
#include "View/SchoolTagLabel.h"
#include "foundation/Strings.h"
#include "ui/AppWindow.h"
#include "ui/BarButtonItem.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/StatusBar.h"
#include "ui/NavigationItem.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Builds the real widgets and reads their geometry, text and pixels back. The tag tests compare a
// chip with ToolsUtil::getTextRect called for the same text, height and font, so the expected
// width follows the font in use instead of a fixed number. The page test presents the employment
// controller first in a plain stack and then in a fading one, with a new window for each, compares
// the window's screenshot with the picture rendered alone, and finally clicks the close item and
// waits for the dismissal.
TEST(SchoolTagLabel, KeepsOriginAndHeightAndIsTwentyWiderThanItsText)
{
    for (const QString &text : {QStringLiteral("985"), QStringLiteral("综合类院校")}) {
        std::unique_ptr<SchoolTagLabel> tag(SchoolTagLabel::initWithFrame(QRect(12, 30, 5, 22), text));
        const QRectF measured = ToolsUtil::getTextRect(text, QSizeF(320, 22), tag->font());
        EXPECT_EQ(tag->geometry(), QRect(12, 30, int(std::ceil(measured.width())) + 20, 22)) << qPrintable(text);
        EXPECT_EQ(tag->text(), text);
    }
}

// The expected width is the measured text width rounded up, plus 20: a text measured at 40.2 would
// give 41 + 20 = 61. The three texts at two heights make six combinations, and all six are asked
// before one is repeated, so a width remembered under the height alone would come back for the
// wrong text.
TEST(SchoolTagLabel, AWidthAskedAgainIsTheTextMeasuredForThatTextAndHeight)
{
    // Asked twice over, so the second round answers from what the first measured.
    for (int round = 0; round < 2; ++round) {
        for (const QString &text : {QStringLiteral("211"), QStringLiteral("理工"), QStringLiteral("师范类院校")}) {
            for (const int height : {15, 22}) {
                const QRectF measured = ToolsUtil::getTextRect(text, QSizeF(320, height), SchoolTagLabel::tagFont());
                EXPECT_EQ(SchoolTagLabel::widthFor(text, height), int(std::ceil(measured.width())) + 20)
                    << qPrintable(text) << " at " << height << " in round " << round;
            }
        }
    }
}

class EmploymentPlaceholderTest : public AppHomeTest
{
};

// The picture runs from the screen's top under a clear bar that shows the close item and nothing
// else, with light status bar content over it; in a plain stack as in a fading one.
TEST_F(EmploymentPlaceholderTest, ShowsOnlyThePictureAndACloseItemThatCloses)
{
    for (const bool fading : {false, true}) {
        SCOPED_TRACE(fading ? "fading stack" : "plain stack");
        auto window = std::make_unique<AppWindow>();
        auto *root = new BaseViewController;
        window->setRootViewController(new NavigationController(root));
        window->makeKeyAndVisible();
        auto *page = new EmploymentViewController;
        NavigationController *stack = fading ? new FadingNavigationController(page) : new NavigationController(page);
        root->presentViewController(stack, false);
        TestUtil::spin(30);
        // value(0) yields a null pointer when the list is empty, so a missing item fails the
        // assertion below instead of reading past the end.
        auto *close = qobject_cast<BarButtonItem *>(page->navigationItem()->rightBarButtonItems().value(0));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), Strings::localized("action_close"));
        EXPECT_TRUE(close->isVisible());
        auto *image = page->view()->findChild<QLabel *>(QStringLiteral("comingSoonImage"));
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->pixmap().isNull());
        // findChildren searches the whole subtree, so a count of one means the picture is the only
        // label at any depth.
        EXPECT_EQ(page->view()->findChildren<QLabel *>().size(), 1);
        EXPECT_EQ(QRect(image->mapTo(window.get(), QPoint(0, 0)), image->size()), QRect(0, 0, 375, 667));

        NavigationBar *bar = stack->navigationBar();
        EXPECT_DOUBLE_EQ(bar->backgroundAlpha(), 0.0) << "no ground of the bar over the picture";
        EXPECT_FALSE(bar->backButton()->isVisible());
        EXPECT_TRUE(bar->title().isEmpty());
        EXPECT_EQ(window->statusBar()->style(), StatusBarStyle::LightContent);
        const QImage shot = Screenshot::save(window.get(), fading ? QStringLiteral("employment_placeholder_fading")
                                                                  : QStringLiteral("employment_placeholder"));
        // The sample points below are device pixels, not points: (600, 1000) lies outside 375 by
        // 667 and exists only in an image with more than one pixel per point.
        const QImage picture = Screenshot::render(image);
        // Under the bars, the picture as it is drawn alone, nothing painted over it but the status
        // bar's content and the close item.
        for (const QPoint at : {QPoint(200, 6), QPoint(200, 60), QPoint(100, 120), QPoint(600, 1000)})
            EXPECT_EQ(shot.pixelColor(at), picture.pixelColor(at)) << at.x() << "," << at.y();

        close->click();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return root->presentedViewController() == nullptr; }));
        EXPECT_EQ(window->statusBar()->style(), StatusBarStyle::Default);
        window.reset();
        // Delivers the pending deleteLater() calls, so that objects left over from this pass are
        // gone before the next one builds its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
