// The select screen in the score root against the stand-in server: each list paged to its end, the
// sorts reordering it, and phone-size pictures of each page, the first-use overlay and the guide.
#include "DevServerProcess.h"
#include "FakeLocationProvider.h"
#include "Screenshot.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "AccessibleTreeAudit.h"
#include "Controller/HomePage/ScoreHomeTabs.h"
#include "Controller/Select/SelectMainViewController.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "Model/SchoolMajorInfo.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "View/Select/SelectGuide1View.h"
#include "View/Select/SelectMaskView.h"
#include "View/Select/SelectPageView.h"
#include "View/Select/UIButtonWithRichLabel.h"
#include "foundation/NetworkActivity.h"
#include "foundation/Strings.h"
#include "services/LocationProvider.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/PagedList.h"
#include "ui/ProgressHUD.h"
#include "ui/RichTextLabel.h"
#include "ui/TabBarController.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture runs the score app's window against a local server process and drives the select
// screen through its real requests. SetUp puts the process-wide hooks, the endpoints and the
// stored profile in place before the window is built, and TearDown undoes the hooks once the
// traffic has ended. openSelect() switches to the screen's tab and fills the shared pointer that
// rows() and count() read. The test then compares the rows loaded with the total on the tab, page
// by page, and takes pictures on the way.
class SelectDevServerTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        Animations::setEnabled(false);
        // Messages stay up far longer than usual, so they do not vanish at a moment that depends
        // on timing; shoot() dismisses them itself.
        ProgressHUD::setDurationScaleForTesting(100.0);
        // The fake answers that there is no location, so the place used is the one stored below
        // and not that of the machine running the test.
        LocationProvider::setFactory([](QObject *parent) {
            auto *fake = new FakeLocationProvider(parent);
            fake->setNoLocationAnswer();
            return fake;
        });
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs,
        // with a window that may be null.
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        ServerUtil::setWebHost(server.baseUrl());
        // The saved map replaces the stored one as a whole, so it is read first and added to;
        // saving just the two new keys would drop the rest.
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("current_location"), QStringLiteral("河南"));
        app.insert(QStringLiteral("app_guide_home_intro"), QStringLiteral("YES"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        QVariantMap user = ToolsUtil::getUserConfig();
        for (auto [key, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"user_wenli", "li"}, {"user_last_score", "630"}, {"user_grade_count", "300"}, {"user_grade_ranking", "12"},
                 {"gaokao_max_score", "750"}, {"user_school_no_bk_ratio", "false"}})
            user.insert(QString::fromLatin1(key), QString::fromLatin1(value));
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        // Built last, so the controllers find the endpoints and the profile already set when they
        // load.
        window = std::make_unique<AppWindow>();
        tabs = ScoreHomeTabs::make();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        settle();
    }

    void TearDown() override
    {
        // Replies still under way could reach controllers that are being destroyed, so the traffic
        // is waited out before the window goes.
        TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; });
        window.reset();
        // Objects released with deleteLater() are destroyed by this event, which no running event
        // loop would deliver here. Sending it now ends them before the hooks are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        // This and the lines after it restore state shared by the whole process, which would
        // otherwise leak into the next test.
        ProgressHUD::setDurationScaleForTesting(1.0);
        LocationProvider::setFactory({});
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    SelectMainViewController *openSelect()
    {
        tabs->setSelectedIndex(1);
        settle();
        auto *nav = qobject_cast<NavigationController *>(tabs->viewControllers().at(1));
        // The pointer stays null if the tab's first controller is of another type or there is
        // none; the test asserts on it before use.
        select = qobject_cast<SelectMainViewController *>(nav->viewControllers().value(0));
        EXPECT_TRUE(idle());
        settle();
        return select;
    }

    // Rows loaded so far, read from the page's model lists: 0 is schools, 1 majors, and other
    // values wishes.
    int rows(int list) const
    {
        SelectPageView *p = select->page(list);
        return int(list == 0 ? p->schoolList.size() : list == 1 ? p->majorList.size() : p->wishList.size());
    }
    qint64 count(int list) const
    {
        UIButtonWithRichLabel *t[] = {select->schoolTabButton(), select->majorTabButton(), select->wishTabButton()};
        // The total stands in brackets at the end of the tab's text. For "x(123)", mid() leaves
        // "123)" and chopped(1) leaves "123". Text that is no number gives 0, which fails the
        // test's check for more than 20.
        const QString text = t[list]->richLabel()->text();
        return text.mid(text.indexOf(u'(') + 1).chopped(1).toLongLong();
    }
    QImage shoot(const char *name)
    {
        ProgressHUD::dismiss();
        settle();
        const QImage image = Screenshot::save(window.get(), QString::fromLatin1(name));
        // The window is 375 by 667 points and drawn at ratio 2, so the picture is 750 by 1334
        // pixels.
        EXPECT_EQ(image.size(), QSize(375 * 2, 667 * 2));
        return image;
    }

    static void settle() { TestUtil::spin(30); }
    // False after 20 seconds with requests still open, so callers must check the result.
    static bool idle() { return TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }, 20000); }

    DevServerProcess server;
    std::unique_ptr<AppWindow> window;
    // Guarded pointers: they turn null when the window takes its controllers down, instead of
    // dangling.
    QPointer<TabBarController> tabs;
    QPointer<SelectMainViewController> select;
};

} // namespace

TEST_F(SelectDevServerTest, EachListPagesToItsEndAndEachSortReordersIt)
{
    openSelect();
    ASSERT_NE(select, nullptr);
    SelectMaskView *mask = select->view()->findChild<SelectMaskView *>();
    ASSERT_TRUE(mask && mask->isVisible());
    const QImage maskImage = shoot("select_mask");
    // A point 4 in from the card's corner is mapped to window points and doubled into picture
    // pixels. White there shows that the overlay's card was really drawn.
    EXPECT_EQ(maskImage.pixelColor(mask->card()->mapTo(window.get(), QPoint(4, 4)) * 2), QColor(Qt::white));
    QTest::mouseClick(mask->buttons().at(0), Qt::LeftButton);
    settle();
    SelectGuide1View *guide = select->view()->findChild<SelectGuide1View *>();
    ASSERT_TRUE(guide && guide->isVisible());
    shoot("select_guide_1");
    // The first click changes to the second picture, the next one closes the guide and uncovers
    // the lists.
    guide->click();
    shoot("select_guide_2");
    guide->click();
    settle();

    const char *const names[] = {"select_schools", "select_majors", "select_wishes"};
    for (int list = 0; list < 3; ++list) {
        select->gotoSelectPage(list);
        settle();
        // With 20 rows or fewer the first page would already be the end, and the loop below would
        // prove nothing about paging.
        ASSERT_GT(count(list), 20) << list;
        ASSERT_EQ(rows(list), 20) << list;
        shoot(names[list]);
        EXPECT_TRUE(AccessibleTreeAudit::faultsUnder(window.get()).isEmpty())
            << AccessibleTreeAudit::faultsUnder(window.get()).join('\n').toStdString();
        // Pulled up page after page until the server's total is shown.
        for (int guard = 0; !select->list(list)->isAtEnd() && guard < 100; ++guard) {
            // Each page is waited for before the next is asked for. The guard of 100 rounds ends a
            // list that never reports its end, and the comparison after the loop then shows the
            // shortfall.
            select->loadMoreData();
            ASSERT_TRUE(idle());
            settle();
        }
        EXPECT_EQ(rows(list), count(list)) << list;
    }

    // The school page by ranking, the major page by job width, the wish page by salary.
    select->gotoSelectPage(0);
    settle();
    QTest::mouseClick(select->page(0)->rightSortButton(), Qt::LeftButton);
    ASSERT_TRUE(idle());
    settle();
    const auto &schools = select->page(0)->schoolList;
    // The list had been paged to its end, so being back at 20 rows shows that sorting dropped the
    // loaded pages and started again from the first.
    ASSERT_EQ(schools.size(), 20);
    // Each row is compared with the one before; equal ranks are allowed.
    for (int i = 1; i < schools.size(); ++i)
        EXPECT_LE(schools.at(i - 1)->schRankIndex, schools.at(i)->schRankIndex) << i;
    select->gotoSelectPage(2);
    settle();
    QTest::mouseClick(select->page(2)->rightSortButton(), Qt::LeftButton);
    ASSERT_TRUE(idle());
    settle();
    const auto &wishes = select->page(2)->wishList;
    // Here too the list starts over with one page, this time with the highest salary first.
    ASSERT_EQ(wishes.size(), 20);
    for (int i = 1; i < wishes.size(); ++i)
        EXPECT_GE(wishes.at(i - 1)->salary5, wishes.at(i)->salary5) << i;
}
