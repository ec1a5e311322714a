// The end of the first run, as a student who never signed in reaches it against the stand-in server:
// the welcome panel's offer, the wizard to its built form, the editor's "done" with the name accepted,
// and the home tab with the form counted, the campaign over it and no alert about a sign-in. A picture
// at phone size for people to look at.
#include "ShellFixture.h"
#include "DevServerProcess.h"
#include "Screenshot.h"
#include "TestUtil.h"

#include "Controller/Form/FormDetailViewController.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Controller/Form/NewForm/FInputViewController.h"
#include "Controller/Form/NewForm/FSelectTradeViewController.h"
#include "Controller/Form/NewForm/TradeRowsView.h"
#include "Controller/Form/NewForm/FirstNewFormView.h"
#include "Controller/HomePage/WellViewController.h"
#include "Service/PendingFormSaves.h"
#include "Util/ToolsUtil.h"
#include "View/ActionButton.h"
#include "View/ActivityAlertView.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/AttributedLabel.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FirstRunEndTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StepClock::setManualForTesting(true);
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        const QString base = devServer.baseUrl();
        ServerUtil::setApiBase(base + "api/");
        ServerUtil::setWebHost(base);
        ServerUtil::setAccountSite(base + "account/");
        ServerUtil::setAccountApiHost(base + "account/");
        // What the wizard's score step was given: 江苏, science, 400; nobody signed in.
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert("current_location", QStringLiteral("江苏"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert("user_wenli", "li");
        user.insert("user_last_score", "400");
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    void TearDown() override
    {
        if (AlertController *alert = AlertController::current())
            alert->deleteLater();
        StepClock::setManualForTesting(false);
        ShellTest::TearDown();
    }

    static void settle()
    {
        TestUtil::spin(30);
        flushDeletes();
        TestUtil::spin(30);
    }
    static void tap(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // A tap at the middle of a row of the industry or job list.
    static void tapRow(FSelectTradeViewController *step, int index)
    {
        ASSERT_LT(index, step->rowsView()->rowCount());
        QTest::mouseClick(step->rowsView(), Qt::LeftButton, {}, step->rowsView()->rowRect(index).center());
        settle();
    }
    static void advance(int ms) { StepClock::advanceForTesting(ms); }

    DevServerProcess devServer;
};

TEST_F(FirstRunEndTest, HomeCountsTheKeptFormUnderTheCampaignWithoutASignInAlert)
{
    AppDelegate *d = launch();
    auto *panel = qobject_cast<FirstNewFormView *>(d->window()->rootViewController()->view());
    ASSERT_NE(panel, nullptr) << "a fresh home is a first run";
    tap(panel->startButton());
    ASSERT_EQ(d->window()->presentedViewControllers().size(), 1);
    auto *wizardNav = qobject_cast<NavigationController *>(d->window()->presentedViewControllers().first());
    ASSERT_NE(wizardNav, nullptr);
    auto *wizard = qobject_cast<AINewFormViewController *>(wizardNav->topViewController());
    ASSERT_NE(wizard, nullptr);

    // The score step, an industry and its first job, the analysis to the priority sheet.
    ASSERT_NE(wizard->inputVC(), nullptr);
    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }, 10000));
    FSelectTradeViewController *trade = wizard->selectTradeVC();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return trade->rowsView()->rowCount() > 0; }, 10000));
    tapRow(trade, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return trade->isJobTable; }, 10000));
    advance(0);
    advance(0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return trade->rowsView()->rowCount() > 0; }, 10000));
    tapRow(trade, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadAnalyzeDataSuccess; }, 10000));
    advance(1500);
    advance(500);
    advance(5000);
    advance(15000);
    ASSERT_NE(AlertController::current(), nullptr) << "the priority sheet";
    AlertController::current()->triggerAction(Strings::localized(QStringLiteral("nf_action_school_priority")));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadFormSuccess; }, 10000));
    advance(2000);
    settle();

    // The built form in the editor: "done", the offered name accepted.
    auto *editor = qobject_cast<FormDetailViewController *>(wizardNav->topViewController());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !editor->schoolViews().isEmpty(); }, 10000));
    tap(editor->backHomeButton());
    ASSERT_NE(AlertController::current(), nullptr) << "the name prompt";
    ASSERT_TRUE(AlertController::current()->triggerAction(Strings::localized(QStringLiteral("action_sure"))));
    settle();

    // Home: the form counted and kept on the device for a later sign-in, the campaign over it.
    auto *tabs = qobject_cast<TabBarController *>(d->window()->rootViewController());
    ASSERT_NE(tabs, nullptr);
    auto *homeNav = qobject_cast<NavigationController *>(tabs->viewControllers().value(0));
    ASSERT_NE(homeNav, nullptr);
    auto *home = qobject_cast<WellViewController *>(homeNav->topViewController());
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(d->window()->presentedViewControllers().isEmpty()) << "the wizard has gone";
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->formTitleLabel()->text() == QStringLiteral("我有1份志愿表"); }, 10000));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return PendingFormSaves::entries().size() == 1; }, 10000));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->activityAlertView() != nullptr; }, 10000));
    ActivityAlertView *campaign = home->activityAlertView();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !campaign->contentImageView()->pixmap().isNull(); }, 10000));
    // The refused signed-out save is answered at once; an alert about it would follow within moments.
    EXPECT_FALSE(TestUtil::waitUntil([] { return AlertController::current() != nullptr; }, 1500));
    settle();
    Screenshot::save(d->window(), QStringLiteral("first_run_end"));
}

} // namespace
