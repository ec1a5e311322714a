#include "LaunchPicture.h"
#include "LifecycleRecorder.h"
#include "Screenshot.h"
#include "TestUtil.h"

#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/LaunchImage.h"
#include "ui/StatusBar.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the window system shows of the window.
QImage shown(AppWindow &window)
{
    return window.screen()->grabWindow(window.winId(), 0, 0, window.width(), window.height()).toImage();
}

// A screen whose view is one colour and counts its paints.
class PaintedScreen : public LifecycleRecorder
{
public:
    using LifecycleRecorder::LifecycleRecorder;
    int paints = 0;

protected:
    void viewDidLoad() override
    {
        LifecycleRecorder::viewDidLoad();
        view()->setAutoFillBackground(true);
        QPalette pal = view()->palette();
        pal.setColor(QPalette::Window, QColor(200, 40, 40));
        view()->setPalette(pal);
        view()->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == view() && event->type() == QEvent::Paint)
            ++paints;
        return LifecycleRecorder::eventFilter(watched, event);
    }
};

class LaunchImageTest : public ::testing::Test
{
protected:
    void SetUp() override { Animations::setEnabled(false); }
    void TearDown() override { Animations::setEnabled(true); }
};

// The window wears the image from its first frame; a root built behind it is laid out and drawn off
// screen, but neither shown nor appeared, and every frame until makeKeyAndVisible is the image. Then
// the root appears once and the window shows it, with the image gone.
TEST_F(LaunchImageTest, TheImageStandsWhileTheRootIsBuiltBehindItAndGivesWayToIt)
{
    AppWindow window;
    QPointer<LaunchImage> image = window.showLaunchImage();
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return image->hasBeenDrawn(); }));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isShowingLaunchImage());
    EXPECT_EQ(window.showLaunchImage(), image.data()) << "shown once";
    EXPECT_LE(LaunchPicture::differingShare(shown(window)), 0.0005);
    Screenshot::save(&window, QStringLiteral("launch_image"));

    QStringList journal;
    auto *root = new PaintedScreen(QStringLiteral("root"), &journal);
    window.setRootViewController(root);
    window.prepareFirstFrame();
    EXPECT_GT(root->paints, 0) << "drawn off screen behind the image, so its first frame finds its glyphs ready";
    EXPECT_EQ(journal, QStringList{QStringLiteral("root:load")}) << "built, not appeared";
    EXPECT_FALSE(root->isViewInWindow());
    EXPECT_FALSE(window.statusBar()->isVisible());
    root->view()->update();
    TestUtil::spin(30);
    EXPECT_LE(LaunchPicture::differingShare(shown(window)), 0.0005) << "nothing behind the image reaches the screen";

    window.makeKeyAndVisible();
    EXPECT_FALSE(window.isShowingLaunchImage());
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(journal, (QStringList{QStringLiteral("root:load"), QStringLiteral("root:willAppear"),
                                    QStringLiteral("root:didAppear")}));
    EXPECT_TRUE(root->isViewInWindow());
    EXPECT_TRUE(window.statusBar()->isVisible());
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        const QImage now = shown(window);
        return !now.isNull() && QColor(now.pixel(now.width() / 2, now.height() / 2)) == QColor(200, 40, 40);
    })) << "the root's view is on screen";
    EXPECT_GT(LaunchPicture::differingShare(shown(window)), 0.5);
}

// A window that was shown already, or a launch that makes its window without the image, goes on as
// before: makeKeyAndVisible shows it and its root appears then.
TEST_F(LaunchImageTest, AWindowShownWithoutTheImageNeverWearsIt)
{
    AppWindow window;
    QStringList journal;
    window.setRootViewController(new LifecycleRecorder(QStringLiteral("root"), &journal));
    window.makeKeyAndVisible();
    EXPECT_EQ(window.showLaunchImage(), nullptr);
    EXPECT_FALSE(window.isShowingLaunchImage());
    EXPECT_EQ(journal, (QStringList{QStringLiteral("root:load"), QStringLiteral("root:willAppear"),
                                    QStringLiteral("root:didAppear")}));
}

} // namespace
