// The collections in the running program against the stand-in server: things collected on their pages
// show on the me tab's counters and in the four tabs, and a removal from each tab goes to the server.
#include "CollectFixture.h"

#include "DevServerProcess.h"
#include "Screenshot.h"

#include "Controller/School/DetailPageViewController.h"
#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Network/CollectNetworkUtil.h"
#include "Network/SelectNetworkUtil.h"
#include "Network/UserNetworkUtil.h"
#include "View/UserCollectCell.h"
#include "ui/BarButtonItem.h"
#include "ui/FadingNavigationController.h"

#include <gtest/gtest.h>

namespace {

const QString kMobile = QStringLiteral("13912340030");

class CollectRoadTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        pointAt(devServer.baseUrl());
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert("current_location", "北京");
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        setUser("user_wenli", "li");
    }

    QString registerAccount()
    {
        bool sent = false;
        UserNetworkUtil().userGetAuthCode({{"mobile", kMobile}, {"authtype", "reg"}},
                                          [&](const std::optional<QJsonObject> &) { sent = true; });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return sent; }));
        const QString code = devServer.smsCodeFor(kMobile);
        QString token;
        bool done = false;
        UserNetworkUtil().userRegister({{"account", kMobile}, {"password", "secret123"}, {"authCode", code}},
                                       [&](const std::optional<QJsonObject> &answer) {
                                           done = true;
                                           if (answer)
                                               token = answer->value("data").toObject().value("token").toString();
                                       });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        return token;
    }

    // Sends a request through its operation and waits for the answer's code.
    static qint64 waitCode(const std::function<void(RequestCallback)> &send)
    {
        std::optional<qint64> code;
        send([&](const std::optional<QJsonObject> &answer) { code = answer ? answer->value("code").toInteger(-2) : -1; });
        TestUtil::waitUntil([&] { return code.has_value(); });
        return code.value_or(-1);
    }

    QStringList counterTexts() const
    {
        QStringList out;
        for (int i = 0; me->collectCell() && i < me->collectCell()->columnCount(); ++i)
            out.append(me->collectCell()->column(i)->countText());
        return out;
    }

    // The collected item's page: pushed over the me tab, its heart pressed, popped again.
    void collectOnPage(DetailPageViewController *page, const QString &countKey)
    {
        rootNav->pushViewController(page, false);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return page->collectButton() && page->collectButton()->isVisible(); }, 20000));
        settle();
        tap(page->collectButton());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return user(countKey) == "1"; }, 10000)) << qPrintable(countKey);
        ProgressHUD::dismiss();
        rootNav->popViewController(false);
        settle();
        flushDeletes();
    }

    DevServerProcess devServer;
    QPointer<UserMainViewController> me;
};

} // namespace

TEST_F(CollectRoadTest, CollectedOnTheirPagesCountedOnTheMeTabListedAndRemovedOneOfEach)
{
    const QString token = registerAccount();
    ASSERT_FALSE(token.isEmpty());
    // The school-major and career pages are not part of this program yet: those two are collected
    // through their requests, as their pages send them.
    EXPECT_EQ(waitCode([&](RequestCallback done) {
                  CollectNetworkUtil().operateCollect({{"token", token}, {"target", "sch_major"}, {"operate", "add"},
                                                       {"ids", "10001:20001"}},
                                                      done);
              }),
              0);
    EXPECT_EQ(waitCode([&](RequestCallback done) {
                  BaseRequestInfo info;
                  info.wenli = QStringLiteral("li");
                  info.token = token;
                  info.reserveField1 = QStringLiteral("30001");
                  SelectNetworkUtil().addCollectZhineng(info, done);
              }),
              0);

    // Sign in from the me tab.
    me = new UserMainViewController;
    rootNav = new FadingNavigationController(me);
    window->setRootViewController(rootNav);
    settle();
    tap(me->loginButton());
    const QList<ViewController *> presented = window->presentedViewControllers();
    ASSERT_FALSE(presented.isEmpty());
    auto *login = qobject_cast<LoginViewController *>(qobject_cast<NavigationController *>(presented.last())->topViewController());
    ASSERT_NE(login, nullptr);
    type(login->phoneTextField(), kMobile);
    type(login->passwordTextField(), "secret123");
    tap(login->loginButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return window->presentedViewControllers().isEmpty(); }, 10000));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return user("user_collect_job_count") == "1"; }, 10000));
    ProgressHUD::dismiss();

    // A school and a major collected with the hearts of their pages.
    auto *school = new SchoolViewController;
    school->schId = QStringLiteral("10001");
    collectOnPage(school, "user_collect_sch_count");
    auto *major = new MajorViewController;
    major->majorId = QStringLiteral("20001");
    major->diplomaType = QStringLiteral("bk");
    collectOnPage(major, "user_collect_major_count");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return counterTexts() == QStringList({"1", "1", "1", "1"}); }));
    Screenshot::save(window.get(), "collect_road_me_tab_counters");

    // The schools counter opens the collections on the schools tab.
    QTest::mouseClick(me->collectCell(), Qt::LeftButton, {}, me->collectCell()->column(0)->frame().center().toPoint());
    settle();
    auto *screen = qobject_cast<CollectionListViewController *>(rootNav->topViewController());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !screen->refreshHeader()->isRefreshing(); }, 10000));
    settle();
    const char *names[] = {"北京大学", "计算机科学与技术", "北京大学 - 计算机科学与技术", "软件开发工程师"};
    for (int tab = 1; tab <= 4; ++tab) {
        SCOPED_TRACE(tab);
        tap(screen->conditionButtons()[tab - 1]);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return !screen->refreshHeader()->isRefreshing(); }, 10000));
        settle();
        ASSERT_EQ(screen->tableView()->numberOfRows(0), 1);
        auto *row = qobject_cast<CollectionListCell *>(screen->tableView()->cellForRow({0, 0}));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->titleLabel()->text(), QString::fromUtf8(names[tab - 1]));
        Screenshot::save(window.get(), QStringLiteral("collect_road_tab_%1").arg(tab));
        row->setShowingDelete(true);
        tap(row->deleteButton());
        EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
        EXPECT_EQ(screen->counts()[tab - 1], "0");
    }
    // Removed on the server too: the me tab's next count request finds nothing.
    rootNav->popViewController(false);
    settle();
    // The me tab shares its counts with the collections: they went down there in place.
    EXPECT_EQ(me->collectionCount, QStringList({"0", "0", "0", "0"}));
    for (const char *key : {"user_collect_sch_count", "user_collect_major_count", "user_collect_job_count"})
        setUser(key, "9");
    me->getCollectionData();
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        return user("user_collect_sch_count") == "0" && user("user_collect_major_count") == "0"
               && user("user_collect_scjmaj_count") == "0" && user("user_collect_job_count") == "0";
    }, 10000));
}
