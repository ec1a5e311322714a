#pragma once

#include "../Network/NetworkTestFixture.h"

#include "Controller/BaseViewController.h"
#include "Controller/Form/FormDetailViewController.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Controller/Form/NewForm/AINewFormViewControllerDelegate.h"
#include "Controller/Form/NewForm/FAnalyzeJobViewController.h"
#include "Controller/Form/NewForm/FAnalyzeScoreViewController.h"
#include "Controller/Form/NewForm/FInputViewController.h"
#include "Controller/Form/NewForm/FSelectTradeViewController.h"
#include "Controller/Form/NewForm/TradeRowsView.h"
#include "Controller/Form/NewForm/FirstAnalyzeViewController.h"
#include "Controller/Form/NewForm/FirstNewFormView.h"
#include "Network/FormNetworkUtil.h"
#include "View/ActionButton.h"
#include "View/ScoreTextField.h"
#include "foundation/BundleInfo.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewAlpha.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

// The screen that presents the wizard, keeping what the wizard told it.
class WizardPresenter : public BaseViewController, public AINewFormViewControllerDelegate
{
public:
    int openHomeCalls = 0;
    QStringList opened; // "formId|remarks"
    QStringList lost;   // messages
    void openHome() override { ++openHomeCalls; }
    void openDetailFormVC(const QString &formId, const QString &remarks) override
    {
        opened.append(formId + QLatin1Char('|') + remarks);
    }
    void newFormLoseJumpBack(const QString &message) override { lost.append(message); }
};

// The wizard in a phone window against a fake server, presented by a screen of its own, with
// animations off and the manual step clock: timed steps run only when the test moves time on.
// Signed in ("tok-1") in 河南, science track, 588 points; not the first run unless asked.
class WizardTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Animations::setEnabled(false);
        StepClock::setManualForTesting(true);
        ProgressHUD::setDurationScaleForTesting(100.0);
        setProvince(QStringLiteral("河南"));
        setUser("user_wenli", "li");
        setUser("user_last_score", "588");
        setUser("user_token", "tok-1");
        ToolsUtil::setAppVersion(); // not the first run
        scriptServer();
    }

    void TearDown() override
    {
        window.reset();
        flushDeletes();
        AlertController *sheet = AlertController::current();
        if (sheet)
            sheet->deleteLater();
        flushDeletes();
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        StepClock::setManualForTesting(false);
        Animations::setEnabled(true);
        NetworkTest::TearDown();
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void settle() { TestUtil::spin(20); }
    static void advance(int ms) { StepClock::advanceForTesting(ms); }

    static void setUser(const QString &key, const QVariant &value)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static void removeUser(const QString &key)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        user.remove(key);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }
    static void makeFirstRun()
    {
        QVariantMap app = ToolsUtil::getAppConfig();
        app.remove(QStringLiteral("app_last_version"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    }

    static QJsonObject analysisData()
    {
        QJsonArray buckets;
        for (int i = 0; i < 20; ++i)
            buckets.append(QJsonObject{{"score", 450 + 10 * i}, {"people_cnt", 1000 + 100 * i}});
        return QJsonObject{{"score_list", buckets},
                           {"score_rank", 1234},
                           {"score_count", 56},
                           {"register_count", 123456},
                           {"register_year", 2025},
                           {"batch_list", QJsonArray{QJsonObject{{"batch", "bk2"}, {"score", 465}},
                                                     QJsonObject{{"batch", "bk1"}, {"score", 525}}}},
                           {"sch_list", QJsonArray{"郑州大学", "河南大学", "武汉大学"}},
                           {"major_list", QJsonArray{"计算机科学与技术", "软件工程"}},
                           {"sch_count", 37},
                           {"major_count", 12},
                           {"sample_count", 12345}};
    }

    void scriptServer()
    {
        server.setReply(QStringLiteral("/api/native_get_score_location"),
                        FakeServer::Reply::json({{"code", 0}, {"data", QJsonObject{{"batch", "bk1"}, {"diploma", "bk"}}}}));
        server.setReply(QStringLiteral("/api/get_zhineng_list_by_jobcate"),
                        FakeServer::Reply::json(
                            {{"code", 0},
                             {"data", QJsonObject{{"zhineng_list",
                                                   QJsonArray{QJsonObject{{"zhineng_id", "软件开发工程师"}, {"salary5", 28800}},
                                                              QJsonObject{{"zhineng_id", "网络工程师"}, {"salary5", "0"}}}}}}}));
        server.setReply(QStringLiteral("/api/get_score_general_analyze"),
                        FakeServer::Reply::json({{"code", 0}, {"data", analysisData()}}));
        server.setReply(QStringLiteral("/api/zyb_intelligence_zy"),
                        FakeServer::Reply::json({{"code", 0}, {"data", QJsonObject{{"zyb_id", "77"}}}}));
    }

    // The wizard presented by its own screen, as the form list presents it.
    AINewFormViewController *openWizard()
    {
        window = std::make_unique<AppWindow>();
        presenter = new WizardPresenter;
        window->setRootViewController(new NavigationController(presenter));
        window->makeKeyAndVisible();
        settle();
        wizard = new AINewFormViewController;
        wizard->setDelegate(presenter);
        wizardNav = new NavigationController(wizard);
        presenter->presentViewController(wizardNav, false);
        settle();
        return wizard;
    }

    bool wizardShown() const { return window && !window->presentedViewControllers().isEmpty(); }

    static void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    // A tap on a row of the industry or job list, at its middle; a missing row fails the test.
    static void tapRow(FSelectTradeViewController *step, int index)
    {
        TradeRowsView *list = step ? step->rowsView() : nullptr;
        if (!list || index < 0 || index >= list->rowCount()) {
            ADD_FAILURE() << "no row " << index << " to tap";
            return;
        }
        QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(index).center());
        settle();
    }

    int requestsTo(const QString &path) const
    {
        int n = 0;
        for (const FakeServer::Request &r : server.requests())
            n += r.path == path ? 1 : 0;
        return n;
    }
    FakeServer::Request lastRequestTo(const QString &path) const
    {
        FakeServer::Request last;
        for (const FakeServer::Request &r : server.requests())
            if (r.path == path)
                last = r;
        return last;
    }

    // From the score step (or the intro) to the job list of the first industry.
    void reachJobList()
    {
        if (wizard->firstShowView())
            tap(wizard->firstShowView()->startButton());
        ASSERT_NE(wizard->inputVC(), nullptr);
        tap(wizard->inputVC()->actionButton());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
        FSelectTradeViewController *step = wizard->selectTradeVC();
        tapRow(step, 0);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return step->isJobTable; }));
        advance(0); // the name moves up
        advance(0); // the job list slides in
        ASSERT_NE(step->jobTitleLabel(), nullptr);
    }

    // From the score step (or the intro) to the gathering step of the first job, slid in.
    void reachGathering()
    {
        reachJobList();
        tapRow(wizard->selectTradeVC(), 0);
        ASSERT_NE(wizard->firstAnalyzeVC(), nullptr);
        advance(200); // the step has slid in
        settle();
    }

    // From the job list through the analysis to the priority sheet.
    void reachPrioritySheet()
    {
        reachJobList();
        tapRow(wizard->selectTradeVC(), 0);
        ASSERT_NE(wizard->firstAnalyzeVC(), nullptr);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadAnalyzeDataSuccess; }));
        advance(1500); // the gathering lines, then the finished line
        advance(500);  // the score distribution
        ASSERT_NE(wizard->analyzeScoreVC(), nullptr);
        advance(5000); // its three scenes
        ASSERT_NE(wizard->analyzeJobVC(), nullptr);
        advance(15000); // the job analysis up to the sheet
        ASSERT_NE(AlertController::current(), nullptr);
    }

    static QStringList events()
    {
        QStringList ids;
        for (const auto &e : AnalyticsRecorder::recordedEvents())
            ids.append(e.eventId);
        return ids;
    }

    std::unique_ptr<AppWindow> window;
    QPointer<WizardPresenter> presenter;
    QPointer<AINewFormViewController> wizard;
    QPointer<NavigationController> wizardNav;
};
