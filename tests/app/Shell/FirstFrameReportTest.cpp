#include "ShellFixture.h"
#include "TestUtil.h"

#include "Util/ToolsUtil.h"
#include "ui/AppWindow.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using FirstFrameReportTest = ShellTest;

// The launch benchmark times these two reports: a first run's is the first-run panel's frame, a
// returning launch's the two-tab root's, and each launch reports once.
TEST_F(FirstFrameReportTest, AFirstRunReportsThePanelAndAReturningLaunchTheRoot)
{
    struct Case
    {
        const char *name;
        bool returning;
    };
    for (const Case &c : {Case{"first run", false}, Case{"returning", true}}) {
        SCOPED_TRACE(c.name);
        if (c.returning)
            ToolsUtil::setAppVersion();
        AppDelegate *d = launch();
        QSignalSpy firstRun(d, &AppDelegate::firstRunFirstFramePainted);
        QSignalSpy root(d, &AppDelegate::rootFirstFramePainted);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return firstRun.count() + root.count() > 0; }, 10000));
        d->window()->update();
        TestUtil::spin(50);
        EXPECT_EQ(firstRun.count(), c.returning ? 0 : 1);
        EXPECT_EQ(root.count(), c.returning ? 1 : 0);
    }
}

} // namespace
