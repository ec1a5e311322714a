// Phone-size pictures of each step of the wizard and of the score distribution chart, for people to
// look at; a few pixels are checked.
#include "WizardFixture.h"

#include "Screenshot.h"

#include "ui/SlotBarChartView.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Adds picture taking to the wizard fixture. A test drives the wizard with the fixture's taps and
// advance(), calls shoot() at each step, and hands the returned image to pixel() to check a
// colour.
class WizardScreenshotTest : public WizardTest
{
protected:
    // Dismisses the progress message before settling, so that it does not cover the step in the
    // picture. The image is of the whole window, which is what pixel() expects.
    QImage shoot(const QString &name)
    {
        ProgressHUD::dismiss();
        settle();
        return Screenshot::save(window.get(), name);
    }

    // Samples the middle of a widget, moved by offset in points. The point is mapped to the window
    // and doubled, because the image has two pixels per point: 750 x 1334 for a window of 375 x
    // 667.
    QColor pixel(const QImage &image, QWidget *w, QPoint offset = {}) const
    {
        return image.pixelColor(w->mapTo(window.get(), w->rect().center() + offset) * 2);
    }
};

TEST_F(WizardScreenshotTest, EachStepAtPhoneSize)
{
    openWizard();
    QImage image = shoot("wizard_intro");
    EXPECT_EQ(image.size(), QSize(750, 1334));
    EXPECT_EQ(pixel(image, wizard->firstShowView()->startButton(), {-100, 0}), QColor(0, 175, 240));

    tap(wizard->firstShowView()->startButton());
    flushDeletes();
    image = shoot("wizard_score");
    EXPECT_EQ(pixel(image, wizard->inputVC()->actionButton(), {-100, 0}), QColor(0, 175, 240));

    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
    shoot("wizard_industries");
    FSelectTradeViewController *trade = wizard->selectTradeVC();
    // Picks an industry, which swaps the list for its jobs; the same call further down then picks
    // a job from the same controller.
    tapRow(trade, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return trade->isJobTable; }));
    advance(0);
    advance(0);
    // Read once the first job's row is laid out inside the list's visible part.
    TradeRowsView *jobs = trade->rowsView();
    ASSERT_GT(jobs->rowCount(), 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        QWidget *viewport = trade->tableView()->viewport();
        const QRect firstJob = jobs->rowRect(0);
        return jobs->isVisible() && viewport->rect().contains(QRect(jobs->mapTo(viewport, firstJob.topLeft()), firstJob.size()));
    }));
    EXPECT_EQ(trade->tableView()->verticalScrollBar()->value(), 0) << "the job list starts at its top";
    image = shoot("wizard_jobs");
    const QRect firstJob = jobs->rowRect(0);
    EXPECT_EQ(image.pixelColor(jobs->mapTo(window.get(), firstJob.topLeft() + QPoint(firstJob.width() - 25, 30)) * 2).red() > 200,
              true)
        << "the salary figure is orange";

    tapRow(trade, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadAnalyzeDataSuccess; }));
    // Time moves in parts so that a picture falls in each phase: 1000 ms into the gathering, 500
    // ms later when it has finished, and 500 ms more before the distribution step is expected.
    advance(1000);
    shoot("wizard_gathering");
    advance(500);
    shoot("wizard_gathering_finished");
    advance(500);

    FAnalyzeScoreViewController *distribution = wizard->analyzeScoreVC();
    ASSERT_NE(distribution, nullptr);
    advance(0);
    shoot("wizard_distribution_counter");
    advance(2100);
    image = shoot("wizard_distribution_chart");
    // The student's bar in blue over the grey bars.
    EXPECT_EQ(pixel(image, distribution->myScoreView()), QColor(0, 175, 240));
    const QRectF grey = distribution->scoreChart()->barRect(2);
    // barRect() is in the chart's own coordinates, so the centre is mapped to the window before it
    // is doubled.
    const QPoint greyCentre = distribution->scoreChart()->mapTo(window.get(), grey.center().toPoint());
    EXPECT_EQ(image.pixelColor(greyCentre * 2), QColor(237, 240, 242));
    advance(1200);

    FAnalyzeJobViewController *job = wizard->analyzeJobVC();
    ASSERT_NE(job, nullptr);
    advance(0);
    shoot("wizard_job_schools");
    // The job step's pictures fall at 0, 3000, 3950 and 5500 ms; the priority sheet is expected
    // 3700 ms after the last.
    advance(3000);
    shoot("wizard_job_schools_found");
    advance(950);
    shoot("wizard_job_sample");
    advance(1550);
    advance(0);
    shoot("wizard_job_majors");
    advance(3700);
    ASSERT_NE(AlertController::current(), nullptr);
    shoot("wizard_priority_sheet");
    AlertController::current()->triggerAction(Strings::localized(QStringLiteral("nf_action_school_priority")));
    settle();
    shoot("wizard_building");
    ASSERT_NE(job->loadingLabel(), nullptr);
    EXPECT_FALSE(job->loadingLabel()->isHidden());
}

TEST_F(WizardScreenshotTest, DistributionChartWithFewBucketsAndNoFigures)
{
    window = std::make_unique<AppWindow>();
    window->makeKeyAndVisible();
    auto *host = new NavigationController(new BaseViewController);
    window->setRootViewController(host);
    auto *step = new FAnalyzeScoreViewController;
    QJsonObject data = analysisData();
    QJsonArray few;
    for (int i = 0; i < 6; ++i)
        few.append(QJsonObject{{"score", 560 + 10 * i}, {"people_cnt", 3000 - 400 * i}});
    data["score_list"] = few;
    data["score_rank"] = 0;
    step->analyzeData = data;
    step->loadViewIfNeeded();
    step->view()->setParent(host->topViewController()->view());
    step->view()->setGeometry(0, 0, 375, 603);
    // Giving a widget a new parent hides it, so it has to be shown again before the picture.
    step->view()->show();
    step->showAnalyzeDataView();
    step->showBaseView();
    const QImage image = shoot("wizard_distribution_few_buckets");
    // Six buckets get labels at 0, 4 and 5 only.
    EXPECT_EQ(step->xLabels().size(), 3);
    EXPECT_EQ(pixel(image, step->myScoreView()), QColor(0, 175, 240));
}

} // namespace
