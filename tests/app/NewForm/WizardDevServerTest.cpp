// The wizard against the stand-in server, on the first run and signed out: a job of an industry, the
// analysis, major first; the server builds a whole form, the editor opens it with the server's content
// and the form count grows by one. The built form reads back only with the check it was built with.
#include "WizardFixture.h"

#include "AccessibleTreeAudit.h"
#include "DevServerProcess.h"

#include "Service/FormRecord.h"
#include "View/Form/FormSchoolView.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Runs the whole new-form path over HTTP in one test and then questions the server directly. The
// fixture starts a server process and points the API base at it; the test drives the wizard from
// score to editor, with waits wherever an answer must arrive before the next step can read it. The
// accessibility audit runs between steps, while each screen is up. The form id the wizard ends
// with is then used to read the form again outside the UI, with different checks.
class WizardDevServerTest : public WizardTest
{
protected:
    // The base URL is read only once the server has started. A fatal failure here makes googletest
    // skip the test body, so the wizard never runs without its server.
    void SetUp() override
    {
        WizardTest::SetUp();
        ASSERT_FALSE(DevServerProcess::program().isEmpty()) << "BRIGHTPATH_DEVSERVER is not set";
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
        removeUser("user_token");
        makeFirstRun();
    }

    // Turns the callback request into a blocking call. A null check leaves check_sum out of the
    // request altogether rather than sending it empty.
    std::optional<QJsonObject> readForm(const QString &id, const std::optional<QString> &check)
    {
        QVariantMap params{{"zyb_id", id}, {"wl", "li"}, {"loc_name", QStringLiteral("河南")}};
        if (check)
            params.insert("check_sum", *check);
        std::optional<QJsonObject> out;
        // Kept apart from the result, since the answer itself may be empty and would look like no
        // answer yet.
        bool done = false;
        FormNetworkUtil().getFormInfo(params, [&](const std::optional<QJsonObject> &answer) {
            out = answer;
            done = true;
        });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        return out;
    }

    // Each step as a screen reader reads it: every control named in words, pictures hidden.
    void audit(const char *step)
    {
        TestUtil::spin(30);
        const QStringList faults = AccessibleTreeAudit::faultsUnder(window.get());
        EXPECT_TRUE(faults.isEmpty()) << step << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }

    DevServerProcess devServer;
};

TEST_F(WizardDevServerTest, MajorFirstBuildsAWholeFormThatOpensInTheEditor)
{
    openWizard();
    audit("score step");
    reachJobList();
    audit("job list");
    FSelectTradeViewController *trade = wizard->selectTradeVC();
    // Fatal, because row 0 is tapped next.
    ASSERT_GT(trade->rowsView()->rowCount(), 0) << "the server knows jobs of the industry";
    tapRow(trade, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadAnalyzeDataSuccess; }));
    EXPECT_FALSE(wizard->analyzeData.value("score_list").toArray().isEmpty());
    EXPECT_GT(wizard->analyzeData.value("sch_count").toInt(), 0);
    audit("analysis");
    // The advances add up: 1500 leads to the enrolment scene, 500 and 5000 more to the jobs, 15000
    // more to the priority sheet. Each audit must stay between them to read its own scene.
    advance(1500);
    audit("analysis, enrolment");
    advance(500);
    advance(5000);
    audit("analysis, jobs");
    advance(15000);
    ASSERT_NE(AlertController::current(), nullptr);
    AlertController::current()->triggerAction(Strings::localized(QStringLiteral("nf_action_major_priority")));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadFormSuccess; }));
    advance(2000);
    settle();

    auto *editor = qobject_cast<FormDetailViewController *>(wizardNav->topViewController());
    ASSERT_NE(editor, nullptr);
    // The editor is on the stack before its content has arrived, so the record is polled before
    // being read.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !editor->record()->formDataDict.isEmpty(); }))
        << "the editor read the form back with the first run's check";
    EXPECT_EQ(editor->record()->formDataDict.value("title").toString(), QStringLiteral("智能志愿表"));
    const QJsonArray batches = editor->record()->formDataDict.value("batch_list").toArray();
    // Must stop the test here: first() may not be called on an empty array.
    ASSERT_FALSE(batches.isEmpty());
    const QJsonArray entries = batches.first().toObject().value("group_list").toArray().first().toObject().value("zy_list").toArray();
    ASSERT_FALSE(entries.isEmpty()) << "a whole form: schools in its entries";
    EXPECT_FALSE(entries.first().toObject().value("sch_name").toString().isEmpty());
    EXPECT_EQ(user("user_form_list_count").toString(), "1");
    // Each slot shows its school's filing line, as the school reads elsewhere.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !editor->schoolViews().isEmpty(); }));
    // toInt() gives 0 for a missing or non-numeric value, so this also proves that both keys are
    // present.
    for (const QJsonValue &entry : entries) {
        EXPECT_GT(entry.toObject().value("toudang_year").toInt(), 0);
        EXPECT_GT(entry.toObject().value("toudang_score").toInt(), 0);
    }
    const QString line = editor->schoolViews().first()->schoolLineText(FormSchoolView::FilingLine);
    // Anchored at both ends: "2023年投档线 588" matches, while a missing number or any extra text does
    // not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+年投档线 \\d+$")).match(line).hasMatch()) << line.toStdString();
    audit("editor of the built form");

    // The form reads back with its check only.
    const QString id = wizard->formId;
    const std::optional<QJsonObject> without = readForm(id, std::nullopt);
    ASSERT_TRUE(without.has_value());
    EXPECT_NE(BaseNetworkUtil::getErrorCode(without).code, 0) << "no check and no token: refused";
    // Differs from the accepted check below only in its second argument, 600 against 588.
    const std::optional<QJsonObject> wrong = readForm(id, FormNetworkUtil::checkSum("li", "600"));
    EXPECT_NE(BaseNetworkUtil::getErrorCode(wrong).code, 0) << "another check: refused";
    const std::optional<QJsonObject> right = readForm(id, FormNetworkUtil::checkSum("li", "588"));
    EXPECT_EQ(BaseNetworkUtil::getErrorCode(right).code, 0);

    wizard->clickDoneToReturnHome();
    flushDeletes();
    EXPECT_EQ(presenter->openHomeCalls, 1);
}

} // namespace
