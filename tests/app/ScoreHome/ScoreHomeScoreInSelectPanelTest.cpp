// A score saved on the score home, then the select tab's school panel in the same process: the panel's
// score list holds the score the home drew, chosen, and the panel's OK asks for the schools with it.
#include "ScoreHomeScreenFixture.h"

#include "Controller/Select/SelectMainViewController.h"
#include "View/ScoreColumnView.h"
#include "View/Select/SelectPageView.h"
#include "View/Select/SelectRadioButton.h"
#include "View/Select/SelectSchoolCoverView.h"
#include "View/Select/SelectScoreView.h"

#include <QLineEdit>

namespace {

class ScoreHomeScoreInSelectPanel : public ScoreHomeScreenTest
{
protected:
    void type(int tag, const QString &text)
    {
        auto *field = qobject_cast<QLineEdit *>(home->maskView()->viewWithTag(tag));
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::MouseFocusReason);
        settle();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        settle();
    }

    QVariantMap lastSchoolRequest() const
    {
        QVariantMap out;
        for (const auto &r : server.requests())
            if (r.path == QStringLiteral("/api/filter_sch")) {
                out.clear();
                for (const QString &name : r.partNames())
                    out.insert(name, r.partValue(name));
            }
        return out;
    }
};

} // namespace

TEST_F(ScoreHomeScoreInSelectPanel, TheScoreSavedOnTheHomeIsChosenInTheSchoolPanel)
{
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("app_guide_home_intro"), QStringLiteral("YES"));
    app.insert(QStringLiteral("app_guide_select_mask"), QStringLiteral("YES"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    returningStudent();
    launch();
    ASSERT_NE(home, nullptr);

    // The add-score button opens the wizard at the score; 400 at rank 20 is saved and drawn.
    tap(home->setScoreButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->maskView() && home->maskView()->visibleStep() == 3; }));
    StepClock::advanceForTesting(HomeMaskView::kPrepareInputMs);
    settle();
    type(HomeMaskView::TagScoreField, QStringLiteral("400"));
    type(HomeMaskView::TagRankField, QStringLiteral("20"));
    ASSERT_TRUE(home->maskView()->actionButton()->isEnabled());
    tap(home->maskView()->actionButton());
    StepClock::advanceForTesting(HomeMaskView::kActionDelayMs);
    settle();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->scoreGraphView()->columns().size() == 1; }));
    EXPECT_TRUE(home->scoreGraphView()->columns().first()->accessibleName().contains(
        QStringLiteral("第20名，400分")));

    // The select tab, its school page's filter button, the panel's score list.
    tabs->setSelectedIndex(1);
    settle();
    auto *nav = qobject_cast<NavigationController *>(tabs->viewControllers().at(1));
    auto *select = qobject_cast<SelectMainViewController *>(nav->visibleViewController());
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !lastSchoolRequest().isEmpty(); }));
    tap(select->page(0)->selectConditionButton());
    auto *panel = qobject_cast<SelectSchoolCoverView *>(select->coverView(0));
    ASSERT_NE(panel, nullptr);
    const QList<SelectRadioButton *> scores = panel->selectScoreView->radioButtons();
    ASSERT_EQ(scores.size(), 1) << "the score list holds the saved score";
    EXPECT_TRUE(scores.first()->isChecked());
    EXPECT_EQ(scores.first()->accessibleName(), Strings::localizedFormat(QStringLiteral("select_score_row"), {"400", "20"}));

    // OK with nothing changed asks for the schools with that score.
    const int before = int(server.requests().size());
    tap(panel->okButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        for (qsizetype i = before; i < server.requests().size(); ++i)
            if (server.requests().at(i).path == QStringLiteral("/api/filter_sch"))
                return true;
        return false;
    }));
    const QVariantMap sent = lastSchoolRequest();
    EXPECT_EQ(sent.value("score"), "400");
    EXPECT_EQ(sent.value("grade_rank"), "20");
    EXPECT_EQ(sent.value("grade_cnt"), "300");
}
