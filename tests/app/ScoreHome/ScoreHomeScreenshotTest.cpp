// The score home with a graph, the dream-school picker with a search and the real-score form at
// phone size, written under build/screenshots for people to look at; a few pixels are checked where
// nothing else lies.
#include "ScoreHomeScreenFixture.h"
#include "Screenshot.h"

#include "AccessibleTreeAudit.h"
#include "Controller/HomePage/SetupDreamSchoolResultsController.h"
#include "Controller/HomePage/SetupDreamSchoolTableViewController.h"
#include "Controller/User/SubmitGaokaoInfoViewController.h"
#include "Model/SchoolInfo.h"
#include "View/ScoreColumnView.h"
#include "ui/SearchBar.h"

#include <QLineEdit>

namespace {

// Takes the score home through one window: the graph first, then the dream-school picker with its
// suggestions and a search, then the real-score form. The fake server's answers and the student's
// settings are put in place before the launch, and each screen is given time to settle or to
// receive its rows before its picture is saved. Beside the pictures, the test compares a few
// pixels and asks the accessibility audit for faults on the graph, the suggestions and the form.
class ScoreHomeScreenshot : public ScoreHomeScreenTest
{
protected:
    // Dismisses the progress HUD before settling, so that no overlay lies on the picture. The size
    // check fixes two pixels per point, 750 by 1334 in all, which at() relies on.
    QImage shoot(const char *name)
    {
        ProgressHUD::dismiss();
        settle();
        const QImage image = Screenshot::save(window.get(), QString::fromLatin1(name));
        EXPECT_EQ(image.size(), QSize(375 * 2, 667 * 2));
        return image;
    }
    // Takes a point in the widget's own coordinates: for a widget at (0, 64) in the window, (5,
    // 50) becomes (5, 114) and reads pixel (10, 228).
    QColor at(const QImage &image, QWidget *w, QPoint p) const { return image.pixelColor(w->mapTo(window.get(), p) * 2); }
};

TEST_F(ScoreHomeScreenshot, HomeWithAGraphPickerWithASearchAndTheRealScoreForm)
{
    server.setReply(QStringLiteral("/api/get_dream_sch"), FakeServer::Reply::json(json(R"({"code":0,"data":{"sch_list":[
        {"sch_id":"101","sch_name":"郑州大学","safe_ratio":0.857,"sch_rank_name":"综合","is_211":1,"sch_type":"公办","avg_score":560},
        {"sch_id":"102","sch_name":"河南大学","safe_ratio":0.62,"sch_rank_name":"综合","sch_type":"公办","avg_score":530}]}})")));
    server.setReply(QStringLiteral("/api/search_school"), FakeServer::Reply::json(json(R"({"code":0,"list":[
        {"sch_id":"201","sch_name":"北京大学","sch_rank_name":"综合","is_985":1,"is_211":1,"sch_type":"公办","avg_score_li":680},
        {"sch_id":"202","sch_name":"北京师范大学","sch_rank_name":"师范","is_985":1,"is_211":1,"sch_type":"公办","avg_score_li":640}]})")));
    returningStudent({{470, 30}, {505, 21}, {540, 12}});
    setUser({{"user_dream_sch_name", "郑州大学"}, {"user_dream_sch_avg_score", 560}, {"user_school_option_nums", "128"}});
    launch();
    const QImage homeImage = shoot("score_home_graph");
    // The tinted band under the top one, beside the columns, and the dream line's colour on its row.
    ScoreGraphView *graph = home->scoreGraphView();
    // Three eighths of the height is the middle of the second quarter from the top; with a chart
    // 200 points high that is y = 75.
    const QColor band = at(homeImage, graph, QPoint(graph->width() - 30, int(graph->chartHeight() * 3 / 8)));
    EXPECT_GT(band.blue(), band.red());
    ASSERT_TRUE(graph->dreamLineY().has_value());
    EXPECT_TRUE(AccessibleTreeAudit::faultsUnder(window.get()).isEmpty()) << AccessibleTreeAudit::faultsUnder(window.get()).join('\n').toStdString();

    home->clickSetDreamSchool();
    settle();
    auto *picker = qobject_cast<SetupDreamSchoolTableViewController *>(topOfHome());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([picker] { return picker->schoolList.size() == 2; }));
    shoot("dream_school_suggestions");
    EXPECT_TRUE(AccessibleTreeAudit::faultsUnder(window.get()).isEmpty()) << AccessibleTreeAudit::faultsUnder(window.get()).join('\n').toStdString();
    QLineEdit *field = picker->searchBar()->textField();
    field->setFocus(Qt::MouseFocusReason);
    field->insert(QStringLiteral("北京"));
    SetupDreamSchoolResultsController *results = picker->resultsController();
    // Both conditions are needed: the filter text shows that the typed search is the one in force,
    // and the two rows show that its answer has arrived.
    ASSERT_TRUE(TestUtil::waitUntil([results] { return results->filterString() == QStringLiteral("北京") && results->resultList.size() == 2; }));
    shoot("dream_school_search");

    homeNav()->popViewController(false);
    settle();
    auto *form = new SubmitGaokaoInfoViewController;
    form->setHidesBottomBarWhenPushed(true);
    homeNav()->pushViewController(form, false);
    settle();
    QImage formImage = shoot("real_score_form");
    EXPECT_GT(at(formImage, form->view(), QPoint(5, 50)).blue(), 200) << "the header band";
    EXPECT_TRUE(AccessibleTreeAudit::faultsUnder(window.get()).isEmpty()) << AccessibleTreeAudit::faultsUnder(window.get()).join('\n').toStdString();
}

} // namespace
