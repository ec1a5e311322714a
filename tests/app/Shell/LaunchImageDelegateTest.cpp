#include "HomeTab.h"
#include "LaunchRootFixture.h"

#include "Controller/HomePage/WellViewController.h"
#include "Util/ToolsUtil.h"
#include "ui/AppWindow.h"
#include "ui/LaunchImage.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

using LaunchImageDelegateTest = LaunchRootFixture;

WellViewController *homeTab(AppWindow *window)
{
    auto *tabs = qobject_cast<TabBarController *>(window->rootViewController());
    auto *nav = tabs ? qobject_cast<NavigationController *>(tabs->selectedViewController()) : nullptr;
    return nav ? qobject_cast<WellViewController *>(nav->topViewController()) : nullptr;
}

// The launch takes the window the process showed its launch image in. Through the pause that window
// wears the image, drawn, with the live root built behind it and not appeared; when the second is up
// the image goes and the home tab appears in the same window. The earlier roots, built after the
// pause, come up in it the same way.
TEST_F(LaunchImageDelegateTest, TheLaunchBuildsTheRootBehindTheImageInItsWindowAndShowsItWhenThePauseEnds)
{
    ToolsUtil::setAppVersion();
    HomeTab::storeProfile();
    for (const char *root : {"live", "banner"}) {
        SCOPED_TRACE(root);
        LaunchChoice::setCurrent(LaunchChoice::parse({QStringLiteral("--root"), QString::fromLatin1(root)}, {}));
        delegate.reset();
        flushDeletes();

        LaunchImage::showAtProcessStart();
        std::unique_ptr<AppWindow> shownAtStart = LaunchImage::takeWindow();
        ASSERT_NE(shownAtStart, nullptr);
        QPointer<AppWindow> window = shownAtStart.get();
        QPointer<LaunchImage> image = window->findChild<LaunchImage *>();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image->hasBeenDrawn()) << "on screen before the launch goes on";
        EXPECT_GT(LaunchImage::firstFrameDrawnAt().time_since_epoch().count(), 0);
        EXPECT_EQ(LaunchImage::takeWindow(), nullptr) << "taken once";
        shownAtStart.reset();

        LaunchImage::showAtProcessStart();
        window = nullptr;
        delegate = std::make_unique<AppDelegate>();
        delegate->setLaunchPauseMsForTesting(1000);
        AppDelegate *d = delegate.get();
        bool sawImage = false, rootBuilt = false, rootShown = true;
        delegate->setLaunchSleepForTesting([&](int) {
            window = d->window();
            sawImage = window->isVisible() && window->isShowingLaunchImage();
            WellViewController *home = homeTab(window);
            rootBuilt = home && home->isViewLoaded();
            rootShown = home && (home->hasAppeared() || home->isViewInWindow());
        });
        delegate->didFinishLaunching();
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(d->window(), window.data()) << "the window shown at the start is the application's";
        EXPECT_TRUE(sawImage);
        EXPECT_EQ(rootBuilt, QLatin1String(root) == QLatin1String("live")) << "the live root is built behind the image";
        EXPECT_FALSE(rootShown);
        EXPECT_FALSE(window->isShowingLaunchImage());
        EXPECT_EQ(window->findChild<LaunchImage *>(), nullptr);
        ASSERT_NE(window->topViewController(), nullptr);
        EXPECT_TRUE(window->topViewController()->isViewInWindow());
        if (WellViewController *home = homeTab(window)) {
            EXPECT_TRUE(TestUtil::waitUntil([&] { return home->hasAppeared(); }));
        }
        flushDeletes();
    }
}

} // namespace
