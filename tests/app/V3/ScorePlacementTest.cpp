#include "ScoreEntryFixture.h"

#include "DevServerProcess.h"
#include "FakeServer.h"

#include "foundation/Strings.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString kPlacementPath = QStringLiteral("/api/native_get_score_location");
const QString kRefresh = QStringLiteral("Notification_Home_Refresh_Data");

// Counts "Notification_Home_Refresh_Data" and notes the placement stored when it was posted.
class RefreshObserver : public QObject
{
public:
    RefreshObserver()
    {
        NotificationCenter::defaultCenter().addObserver(this, kRefresh, [this](const QVariant &) {
            ++count;
            batchAtPost = ToolsUtil::getUserConfig().value("batch").toString();
        });
    }
    int count = 0;
    QString batchAtPost;
};

class ScorePlacementTest : public ScoreEntryTest
{
protected:
    void pointAt(const QString &baseUrl) { ServerUtil::setApiBase(baseUrl + QStringLiteral("api/")); }

    // A person enters 河南, arts and 600 and confirms.
    void enterProfileAndConfirm()
    {
        chooseProvince("河南");
        tap(input->selectWenButton());
        typeScore("600");
        pressConfirm();
    }

    static QVariantMap storedFilter() { return ToolsUtil::getUserConfig().value("recommend_filter_param_dict").toMap(); }
};

} // namespace

TEST_F(ScorePlacementTest, AnswerWithoutBatchOrDiplomaStoresBk1DropsDiplomaAndKeepsOtherFilterKeys)
{
    FakeServer server;
    server.setReply(kPlacementPath, FakeServer::Reply::json({{"code", 0}, {"data", QJsonObject{{"rank", 100}}}}));
    pointAt(server.baseUrl());
    setUser("user_diploma", "bk");
    setUser("batch", "zk1");
    setUser("recommend_filter_param_dict",
            QVariantMap{{"sch_type", "[\"985\",]"}, {"cp_result", "INTJ"}, {"score", "300"}, {"batch", "zk1"}});
    RefreshObserver refresh;

    openPushed();
    enterProfileAndConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scoreEntryClosed(); }));

    EXPECT_EQ(user("batch").toString(), "bk1");
    EXPECT_FALSE(user("user_diploma").isValid());
    EXPECT_EQ(user("user_last_score").toString(), "600");
    EXPECT_EQ(user("user_wenli").toString(), "wen");
    const QVariantMap expected{{"sch_type", "[\"985\",]"}, {"cp_result", "INTJ"}, {"score", "600"},
                               {"batch", "bk1"},           {"loc_name", "河南"},   {"wl", "wen"}};
    EXPECT_EQ(storedFilter(), expected);
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(refresh.batchAtPost, "bk1"); // stored before the post

    const FakeServer::Request sent = server.lastRequest();
    EXPECT_EQ(sent.queryValue("score"), "600");
    EXPECT_EQ(sent.queryValue("wl"), "wen");
    EXPECT_EQ(sent.queryValue("loc_name"), "河南");
}

TEST_F(ScorePlacementTest, ModalScoreEntryIsDismissedAfterAPlacement)
{
    FakeServer server;
    server.setReply(kPlacementPath, FakeServer::Reply::json(
                                        {{"code", 0}, {"data", QJsonObject{{"batch", "bk2"}, {"diploma", "bk"}}}}));
    pointAt(server.baseUrl());
    RefreshObserver refresh;

    openPresented();
    enterProfileAndConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scoreEntryClosed(); }));
    EXPECT_EQ(user("batch").toString(), "bk2");
    EXPECT_EQ(user("user_diploma").toString(), "bk");
    EXPECT_EQ(storedFilter().value("batch").toString(), "bk2");
    EXPECT_EQ(refresh.count, 1);
}

TEST_F(ScorePlacementTest, RefusedPlacementShowsTheErrorTextKeepsScoreAndTrackAndStaysOpen)
{
    FakeServer server;
    server.setReply(kPlacementPath, FakeServer::Reply::json({{"code", 11003}, {"msg", "not supported"}}));
    pointAt(server.baseUrl());
    setUser("batch", "zk1");
    RefreshObserver refresh;

    openPushed();
    enterProfileAndConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    ASSERT_TRUE(TestUtil::waitUntil(
        [&] { return ProgressHUD::status() == Strings::localized("http_response_province_not_support"); }));

    EXPECT_FALSE(scoreEntryClosed());
    EXPECT_EQ(user("user_last_score").toString(), "600");
    EXPECT_EQ(user("user_wenli").toString(), "wen");
    EXPECT_EQ(user("batch").toString(), "zk1");
    EXPECT_TRUE(storedFilter().isEmpty());
    EXPECT_EQ(refresh.count, 0);
}

TEST_F(ScorePlacementTest, EndToEndAgainstTheStandInServer)
{
    DevServerProcess server;
    ASSERT_TRUE(server.start()) << qPrintable(server.output());
    pointAt(server.baseUrl());
    setUser("recommend_filter_param_dict", QVariantMap{{"major_type", "[\"08\",]"}});
    RefreshObserver refresh;

    openPushed();
    enterProfileAndConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scoreEntryClosed(); }, 20000));

    const QString batch = user("batch").toString();
    EXPECT_TRUE(batch.startsWith("bk") || batch.startsWith("zk")) << batch.toStdString();
    EXPECT_EQ(user("user_diploma").toString(), batch.left(2));
    EXPECT_EQ(user("user_last_score").toString(), "600");
    EXPECT_EQ(user("gaokao_max_score").toString(), "750");
    EXPECT_EQ(app("current_location").toString(), "河南");
    const QVariantMap expected{{"major_type", "[\"08\",]"}, {"score", "600"}, {"batch", batch},
                               {"loc_name", "河南"},         {"wl", "wen"}};
    EXPECT_EQ(storedFilter(), expected);
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(nav->topViewController(), nav->viewControllers().value(0));
}
