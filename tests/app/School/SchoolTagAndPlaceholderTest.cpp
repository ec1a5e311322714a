// The tag chip and the coming-soon employment page.
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/School/EmploymentViewController.h"
#include "Util/ToolsUtil.h"
#include "View/SchoolTagLabel.h"
#include "foundation/Strings.h"
#include "ui/AppWindow.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(SchoolTagLabel, KeepsOriginAndHeightAndIsTwentyWiderThanItsText)
{
    for (const QString &text : {QStringLiteral("985"), QStringLiteral("综合类院校")}) {
        std::unique_ptr<SchoolTagLabel> tag(SchoolTagLabel::initWithFrame(QRect(12, 30, 5, 22), text));
        const QRectF measured = ToolsUtil::getTextRect(text, QSizeF(320, 22), tag->font());
        EXPECT_EQ(tag->geometry(), QRect(12, 30, int(std::ceil(measured.width())) + 20, 22)) << qPrintable(text);
        EXPECT_EQ(tag->text(), text);
    }
}

class EmploymentPlaceholderTest : public AppHomeTest
{
};

TEST_F(EmploymentPlaceholderTest, ShowsOnlyThePictureAndACloseItemThatCloses)
{
    auto window = std::make_unique<AppWindow>();
    auto *root = new BaseViewController;
    window->setRootViewController(new NavigationController(root));
    window->makeKeyAndVisible();
    auto *page = new EmploymentViewController;
    root->presentViewController(new NavigationController(page), false);
    TestUtil::spin(30);
    auto *close = qobject_cast<BarButtonItem *>(page->navigationItem()->rightBarButtonItems().value(0));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), Strings::localized("action_close"));
    auto *image = page->view()->findChild<QLabel *>(QStringLiteral("comingSoonImage"));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(page->view()->findChildren<QLabel *>().size(), 1);
    close->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return root->presentedViewController() == nullptr; }));
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
