// The whole road through the app's own request classes against the stand-in server: an account made with
// the SMS code from the server's console, sign-in, a placed score, recommendation counts and a page of
// schools, and a restart that keeps the account.
#include "DevServerProcess.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Network/BaseNetworkUtil.h"
#include "Network/BaseRequestInfo.h"
#include "Network/SelectNetworkUtil.h"
#include "Network/ServerUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// Runs one server process for each test and points the app's own request classes at it.
class DevServerAppRequestTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        // Comes first because pointAtServer reads the URL of the running server. If it fails, the
        // test body is not run.
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        pointAtServer();
        // The whole configuration is read, given one more key and saved whole, so its other keys
        // stay as they were.
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("current_location"), QStringLiteral("河南"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    }
    // The endpoints are static and outlast the fixture; without the reset a later test in this
    // process would call a server that is gone.
    void TearDown() override { ServerUtil::resetEndpoints(); }

    // Has to be called again after a restart, as it copies the URL of that moment. baseUrl() is
    // expected to end in a slash, since the paths are joined straight on.
    void pointAtServer()
    {
        ServerUtil::setWebHost(server.baseUrl());
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        ServerUtil::setAccountSite(server.baseUrl() + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(server.baseUrl() + QStringLiteral("account/"));
    }

    // Runs one request and waits for its completion.
    template <typename Start>
    std::optional<QJsonObject> await(Start start)
    {
        // Kept apart from the answer, because a request can also finish with no answer at all.
        bool done = false;
        std::optional<QJsonObject> answer;
        start([&](const std::optional<QJsonObject> &a) {
            answer = a;
            done = true;
        });
        // EXPECT and not ASSERT, since ASSERT returns nothing and cannot stand in a function with
        // a result. After 20 seconds the wait is a failure and the answer stays empty.
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }, 20000));
        return answer;
    }

    // No answer counts as -1, which matches no code expected here, so a check fails instead of
    // reading an empty optional.
    static int codeOf(const std::optional<QJsonObject> &answer)
    {
        return answer ? int(BaseNetworkUtil::getErrorCode(*answer).code) : -1;
    }

    DevServerProcess server;
};

// Each step feeds the next: the SMS code makes the account, the sign-in gives the token, and the
// placed score gives the batch to filter by. ASSERT stands where going on would be pointless,
// EXPECT where the later steps can still run.
TEST_F(DevServerAppRequestTest, RegistersSignsInPlacesAScoreAndGetsRecommendations)
{
    const QString mobile = QStringLiteral("13700001234");
    UserNetworkUtil user;
    const auto sent = await([&](auto cb) {
        user.userGetAuthCode({{"mobile", mobile}, {"authtype", "reg"}}, cb);
    });
    ASSERT_EQ(codeOf(sent), 0);
    const QString code = server.smsCodeFor(mobile);
    ASSERT_EQ(code.size(), 6);

    const auto made = await([&](auto cb) {
        user.userRegister({{"account", mobile}, {"password", "secret123"}, {"authCode", code}}, cb);
    });
    ASSERT_EQ(codeOf(made), 0);

    const auto signedIn = await([&](auto cb) {
        user.userLogin({{"account", mobile}, {"password", "secret123"}}, cb);
    });
    ASSERT_EQ(codeOf(signedIn), 0);
    const QString token = signedIn->value("data").toObject().value("token").toString();
    ASSERT_FALSE(token.isEmpty());

    BaseRequestInfo placement;
    placement.wenli = QStringLiteral("li");
    placement.score = QStringLiteral("600");
    const auto placed = await([&](auto cb) { user.getScoreLocation(placement, cb); });
    ASSERT_EQ(codeOf(placed), 0);
    const QString batch = placed->value("data").toObject().value("batch").toString();
    EXPECT_EQ(batch, "bk1");

    QVariantMap filter{{"loc_name", "河南"}, {"wl", "li"}, {"score", "600"}, {"batch", batch},
                       {"filter_type", "num"}, {"token", token}};
    SelectNetworkUtil select;
    const auto counts = await([&](auto cb) { select.getRecommend(filter, cb); });
    ASSERT_EQ(codeOf(counts), 0);
    const int schTotal = counts->value("data").toObject().value("sch_total").toInt();
    // More than 20 schools in all, so the page of 20 asked for below can be full.
    EXPECT_GT(schTotal, 20);

    // Replaces "num" under the same key; score, batch and token stay, so the page is drawn from
    // the same selection as the counts.
    filter.insert("filter_type", "sch");
    filter.insert("start", 0);
    filter.insert("count", 20);
    bool done = false;
    QJsonArray page;
    // This overload reports success and failure through separate callbacks. Both set done, so a
    // failure ends the wait at once and shows up as an empty page in the size check.
    select.getRecommend(filter, [&](const QJsonObject &answer) {
        page = answer.value("data").toObject().value("sch_list").toArray();
        done = true;
    }, [&] { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }, 20000));
    EXPECT_EQ(page.size(), 20);

    BaseRequestInfo mine;
    mine.token = token;
    mine.wenli = QStringLiteral("li");
    const auto collected = await([&](auto cb) { user.getCollectionCount(mine, cb); });
    EXPECT_EQ(codeOf(collected), 0);

    // A restart keeps the account and its session.
    ASSERT_TRUE(server.restart()) << qPrintable(server.output());
    pointAtServer();
    const auto again = await([&](auto cb) {
        user.userLogin({{"account", mobile}, {"password", "secret123"}}, cb);
    });
    EXPECT_EQ(codeOf(again), 0);
    // mine still carries the token from before the restart and not the one from the second
    // sign-in, so this shows that the old session was kept too.
    EXPECT_EQ(codeOf(await([&](auto cb) { user.getCollectionCount(mine, cb); })), 0);

    BaseRequestInfo stranger;
    stranger.token = QStringLiteral("not-a-token");
    stranger.wenli = QStringLiteral("li");
    // A token the server never gave out is answered with 11004, so the 0 for mine really depends
    // on its token.
    EXPECT_EQ(codeOf(await([&](auto cb) { user.getCollectionCount(stranger, cb); })), 11004);
}

} // namespace
