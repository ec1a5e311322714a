/*
 * Gives tests of the personality test's intro, question and result screens a ready navigation
 * stack, small resources on disk and a canned reply from the fake server. SetUp() writes the
 * question and description files into a temporary folder and points the screens at them through
 * static path settings, which TearDown() clears again. Tests then enter the flow at the intro, at
 * the first question or directly on a result page, and read back the stored settings and the
 * recorded analytics events.
 */
#pragma once

#include "../Recommend/RecommendFixture.h"

#include "Controller/Test/TestContentViewController.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/Test/TestResultViewController.h"
#include "services/AnalyticsRecorder.h"
#include "ui/NavigationBar.h"

#include <QFile>
#include <QJsonDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

// The test screens in a phone window over a plain root, reading a short question resource and a
// small description resource of the fixture's own, the matching request answered by the fake server.
class TestScreenTest : public RecommendScreenTest
{
protected:
    static inline const QString kMatchPath = QStringLiteral("/api/native_get_cp_result2major");
    // Three questions: E or I, N or S (lower-case letters), J or P.
    static inline const QByteArray kQuestions =
        "你喜欢热闹吗@E喜欢人多热闹@I喜欢安静独处#\\\n"
        "你更相信什么@n灵感和直觉@s经验和事实#\\\n"
        "你做事有计划吗@J总是提前计划@P到时再说";

    void SetUp() override
    {
        // The base goes first because the lines below use its server, and TearDown() undoes things
        // in the reverse order.
        RecommendScreenTest::SetUp();
        writeQuestions(kQuestions);
        // No question above asks for F or T, so that pair ties at 0 to 0 and scores T: the answers
        // I, n, J give INTJ, and E, s, J give ESTJ. ENFJ can't be reached by answering and is
        // there for openResult(). The 200-character text and the two-line role exercise long
        // content.
        const QJsonObject desc{
            {"INTJ", QJsonObject{{"role", "独立的战略思考者\n善于规划"}, {"desc", QString(200, QChar(0x6587))}}},
            {"ESTJ", QJsonObject{{"role", "高效的组织者"}, {"desc", "务实果断、条理清晰。"}}},
            {"ENFJ", QJsonObject{{"role", "有感召力的领导者"}, {"desc", "善解人意。"}}}};
        QFile descFile(dir.filePath("testDesc.js"));
        descFile.open(QIODevice::WriteOnly);
        descFile.write(QJsonDocument(desc).toJson());
        // Closing flushes the buffered text, so the file is complete before its path is handed
        // over.
        descFile.close();
        TestResultViewController::setDescriptionPathForTesting(descFile.fileName());
        server.setReply(kMatchPath, FakeServer::Reply::json(jobsAnswer()));
    }

    void TearDown() override
    {
        // Both paths are static and outlive the fixture. Left set, they would send the next test
        // to a folder that has been deleted.
        TestContentViewController::setResourcePathForTesting({});
        TestResultViewController::setDescriptionPathForTesting({});
        RecommendScreenTest::TearDown();
    }

    // Can be called again within a test to replace the questions. Do so before opening the
    // question screen, so that it finds the new text.
    void writeQuestions(const QByteArray &text)
    {
        QFile file(dir.filePath("testing.rtf"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        file.close();
        TestContentViewController::setResourcePathForTesting(file.fileName());
    }

    // Three jobs with two, one and no majors, so a page can be checked with several rows, a single
    // row and an empty job.
    static QJsonObject jobsAnswer()
    {
        auto major = [](const char *id, const char *name) {
            return QJsonObject{{"major_id", id}, {"major_name", name}, {"diploma", "bk"}};
        };
        return ok({{"job_list",
                    QJsonArray{QJsonObject{{"zhineng_name", "软件开发工程师"},
                                           {"major_list", QJsonArray{major("20001", "计算机科学与技术"), major("20002", "软件工程")}}},
                               QJsonObject{{"zhineng_name", "数据分析师"},
                                           {"major_list", QJsonArray{major("20023", "统计学")}}},
                               QJsonObject{{"zhineng_name", "产品经理"}, {"major_list", QJsonArray{}}}}}});
    }

    // Event ids in the order recorded, for comparing a whole sequence at once.
    static QStringList events()
    {
        QStringList ids;
        for (const AnalyticsRecorder::Event &e : AnalyticsRecorder::recordedEvents())
            ids.append(e.eventId);
        return ids;
    }

    // Empty when no result has been saved, since a missing key reads as an invalid variant.
    static QString storedType() { return ToolsUtil::getUserConfig().value("cp_result").toString(); }
    static QVariantMap storedFilter() { return ToolsUtil::getUserConfig().value(RecommendFilter::kSettingsKey).toMap(); }

    template<typename T>
    T *top() const
    {
        // Null when the screen on top is of another class, so a test can assert which screen it
        // has reached.
        return qobject_cast<T *>(nav->topViewController());
    }

    // Opens the intro over the root, as a tile would.
    TestMainViewController *openIntro()
    {
        auto *intro = new TestMainViewController;
        nav->pushViewController(intro, true);
        settle();
        return intro;
    }

    TestContentViewController *startTest()
    {
        TestMainViewController *intro = openIntro();
        tap(intro->startButton());
        // Null if the tap did not bring up the question screen; check it before use.
        return top<TestContentViewController>();
    }

    // A result page pushed over the given screens (the root stays first).
    TestResultViewController *openResult(const QString &type, const QList<ViewController *> &below = {})
    {
        auto *result = new TestResultViewController;
        // Set before the page joins the stack, so the type is already there when the page loads.
        result->finalResultString = type;
        // Replaces the whole stack: with {intro} below, it becomes root, intro, result, and with
        // nothing below, root and result.
        QList<ViewController *> stack{nav->viewControllers().value(0)};
        stack += below;
        stack.append(result);
        nav->setViewControllers(stack, false);
        settle();
        return result;
    }

    void pressBack()
    {
        tap(nav->navigationBar()->backButton());
        flushDeletes();
    }

    // A new folder for each test, removed with the fixture object, which happens after TearDown()
    // has cleared the paths.
    QTemporaryDir dir;
};
