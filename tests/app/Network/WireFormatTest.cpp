// What the frame puts on the wire: the GET query and the POST multipart body.
#include "NetworkTestFixture.h"

#include "BuildConfig.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/RequestQuery.h"
#include "Network/SearchNetworkUtil.h"
#include "Network/UserNetworkUtil.h"

#include <gtest/gtest.h>

namespace {

// Sends one GET through the base class and waits for its end. The answer stays empty both when the
// request fails and when the wait runs out, so callers assert that it has a value before they look
// at the server's last request.
std::optional<QJsonObject> sendGet(const QString &pathAndQuery)
{
    std::optional<QJsonObject> answer;
    bool done = false;
    BaseNetworkUtil().getToServer(pathAndQuery, {}, [&](const std::optional<QJsonObject> &a) {
        answer = a;
        done = true;
    });
    TestUtil::waitUntil([&] { return done; });
    return answer;
}

} // namespace

class GetWireFormatTest : public NetworkTest
{
};

// The frame adds the stored province only if the query has no loc_name key of its own. With
// nothing stored it still adds the pair, with the text "(null)" as value.
TEST_F(GetWireFormatTest, ProvinceComesFromTheSettingsOrPrintsNullOrIsLeftToTheQuery)
{
    struct Case
    {
        const char *name;
        // No value means that the setting is removed, which differs from storing an empty text.
        std::optional<QString> stored;
        QString pathAndQuery;
        QStringList expectedProvinces; // every loc_name value the server sees, in order
    };
    // The encoded value in the fifth row reads x%26loc_name%3Dy on the wire, so the server sees
    // one keyword pair and the stored province must still be added. An own loc_name with an empty
    // value counts as present and suppresses the stored one.
    const QList<Case> cases = {
        {"stored province", QStringLiteral("广东"), QStringLiteral("p?wl=li"), {QStringLiteral("广东")}},
        {"nothing stored", std::nullopt, QStringLiteral("p?wl=li"), {QStringLiteral("(null)")}},
        {"own pair kept alone", QStringLiteral("广东"), QStringLiteral("p?loc_name=%E4%B8%8A%E6%B5%B7"), {QStringLiteral("上海")}},
        {"own empty pair kept alone", QStringLiteral("广东"), QStringLiteral("p?loc_name="), {QString()}},
        // A value that merely contains the text does not count as the key.
        {"text inside a value", QStringLiteral("广东"), QStringLiteral("p?keyword=") + RequestQuery::encodeValue(QStringLiteral("x&loc_name=y")),
         {QStringLiteral("广东")}},
        {"similar key", QStringLiteral("广东"), QStringLiteral("p?my_loc_name=z"), {QStringLiteral("广东")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setProvince(c.stored);
        ASSERT_TRUE(sendGet(c.pathAndQuery).has_value());
        // Collects every loc_name rather than the first, so a province added beside the query's
        // own would show up as a second entry.
        QStringList provinces;
        for (const auto &[key, value] : server.lastRequest().query) {
            if (key == QLatin1String("loc_name"))
                provinces.append(value);
        }
        EXPECT_EQ(provinces, c.expectedProvinces);
    }
}

// Compares the complete query byte for byte, which makes this the place where the names, values
// and order of the common fields are fixed. Changing one of them means changing this text and the
// other tests that quote _vcode or count the fields.
TEST_F(GetWireFormatTest, CommonFieldsFollowTheOperationsPairs)
{
    ASSERT_TRUE(sendGet(QStringLiteral("p?a=1")).has_value());
    EXPECT_EQ(server.lastRequest().rawQuery, QByteArray("a=1&_vcode=21&_platform=iOS&_appid=gaokao&interface_v=3&loc_name=")
                                                 + QUrl::toPercentEncoding(QStringLiteral("北京")));
}

TEST_F(GetWireFormatTest, AKeywordWithDelimitersArrivesAsOneDecodedValue)
{
    // Each keyword would break a query if sent as it is: & and = would split it, # would end it, +
    // may be read as a space and a lone % looks like the start of an escape. "(null)" checks that
    // a real keyword equal to the absent marker still arrives as text.
    const QStringList keywords = {QStringLiteral("a&b"), QStringLiteral("x=y"), QStringLiteral("c#d"),
                                  QStringLiteral("1+1"), QStringLiteral("north east"), QStringLiteral("北京大学"),
                                  QStringLiteral("x&loc_name=evil&token=t"), QStringLiteral("100%"),
                                  QStringLiteral("(null)")};
    for (const QString &keyword : keywords) {
        SCOPED_TRACE(keyword.toStdString());
        BaseRequestInfo info;
        info.keyword = keyword;
        info.pageCount = 20;
        info.pageStart = 0;
        bool done = false;
        SearchNetworkUtil().searchSchool(info, [&](const std::optional<QJsonObject> &) { done = true; });
        ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
        const FakeServer::Request request = server.lastRequest();
        // The query must hold eight pairs: keyword, count and start, the four common fields and
        // the province. Unescaped, "x&loc_name=evil&token=t" would add two more pairs, and the
        // checks on loc_name and token would catch them.
        EXPECT_EQ(request.queryValue(QStringLiteral("keyword")), keyword);
        // Nothing of the keyword leaks into other pairs: the common fields and province are all there.
        EXPECT_EQ(request.query.size(), 3 + 4 + 1);
        EXPECT_EQ(request.queryValue(QStringLiteral("loc_name")), QStringLiteral("北京"));
        EXPECT_FALSE(request.hasQueryKey(QStringLiteral("token")));
    }
}

// Looks at the raw query because decoding could hide how a space was written: it must be %20, not
// a plus sign. The page fields are left unset and print as 0.
TEST_F(GetWireFormatTest, ChineseAndSpacesAreUtf8PercentEscapes)
{
    BaseRequestInfo info;
    info.keyword = QStringLiteral("北京 大学");
    bool done = false;
    SearchNetworkUtil().searchMajor(info, [&](const std::optional<QJsonObject> &) { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
    EXPECT_TRUE(server.lastRequest().rawQuery.startsWith("keyword=%E5%8C%97%E4%BA%AC%20%E5%A4%A7%E5%AD%A6&count=0&start=0"))
        << server.lastRequest().rawQuery.toStdString();
}

// The text is cut at the question mark, the hash and each & first, and only then are keys decoded.
// So loc%5Fname matches, while %26loc_name%3D inside a value does not. A key without an equals
// sign counts, and a text without a question mark has no query at all.
TEST(RequestQuery, FindsKeysByParsingNotBySubstring)
{
    struct Case
    {
        const char *text;
        bool has;
    };
    const Case cases[] = {
        {"p?loc_name=x", true},      {"p?a=1&loc_name=", true},     {"p?a=1&loc_name", true},
        {"p?&loc_name=x", true},     {"p?loc%5Fname=x", true},      {"p?aloc_name=x", false},
        {"p?a=loc_name=x", false},   {"p?a=1#&loc_name=x", false},  {"loc_name=x", false},
        {"p?a=x%26loc_name%3Dy", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RequestQuery::hasKey(QString::fromLatin1(c.text), QStringLiteral("loc_name")), c.has) << c.text;
}

TEST(RequestQuery, FormatsPairsInOrderWithTheAbsentMarker)
{
    // With true as second argument the query begins with a separator, giving "p?&a=" instead of
    // "p?a=".
    RequestQuery query(QStringLiteral("p"), true);
    // An absent value prints as (null) through add and as nothing through addOrEmpty. The
    // characters - . _ ~ need no escape and stay as they are.
    query.add(QStringLiteral("a"), QStringLiteral("x y"))
        .add(QStringLiteral("b"), std::nullopt)
        .addOrEmpty(QStringLiteral("c"), std::nullopt)
        .addInt(QStringLiteral("d"), -7)
        .add(QStringLiteral("e"), QStringLiteral("-._~"));
    EXPECT_EQ(query.toString(), QStringLiteral("p?&a=x%20y&b=(null)&c=&d=-7&e=-._~"));
}

class PostFrameTest : public NetworkTest
{
};

TEST_F(PostFrameTest, PartsGoInNameOrderWithCommonFieldsAndNoProvince)
{
    // Written out of order on purpose; a QVariantMap keeps its keys sorted, and the parts are
    // expected in that order. The mix of text, whole number and fraction shows how each kind
    // becomes text.
    QVariantMap params{{QStringLiteral("zeta"), QStringLiteral("last")},
                       {QStringLiteral("account"), QStringLiteral("13800000000")},
                       {QStringLiteral("Content-Type"), QStringLiteral("application/json")},
                       {QStringLiteral("count"), 20},
                       {QStringLiteral("ratio"), 0.25},
                       {QStringLiteral("text"), QStringLiteral("中文 & = #")}};
    bool done = false;
    UserNetworkUtil().sendFeedback(params, [&](const std::optional<QJsonObject> &) { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));

    const FakeServer::Request request = server.lastRequest();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    // Six fields from the caller and four common ones, ten in all. Capitals sort before the
    // underscore, and the underscore before small letters.
    EXPECT_EQ(request.partNames(),
              QStringList({"Content-Type", "_appid", "_platform", "_vcode", "account", "count", "interface_v", "ratio",
                           "text", "zeta"}));
    EXPECT_EQ(request.partValue(QStringLiteral("count")), QStringLiteral("20"));
    EXPECT_EQ(request.partValue(QStringLiteral("ratio")), QStringLiteral("0.25"));
    EXPECT_EQ(request.partValue(QStringLiteral("text")), QStringLiteral("中文 & = #"));
    EXPECT_EQ(request.partValue(QStringLiteral("_platform")), QStringLiteral("iOS"));
    EXPECT_FALSE(request.partNames().contains(QStringLiteral("loc_name")));
    // The caller's Content-Type went out as a form part and must not replace the header of the
    // request.
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    for (const FakeServer::Part &part : request.parts) {
        EXPECT_TRUE(part.filename.isEmpty());
        EXPECT_TRUE(part.contentType.isEmpty()) << part.name.toStdString();
    }
}

// A changeable dictionary receives the common fields, so its owner sees them afterwards; a const
// one stays as it was.
TEST_F(PostFrameTest, CommonFieldsLandInTheCallersDictionaryOnlyWhenItCanBeChanged)
{
    QVariantMap mutableParams{{QStringLiteral("a"), QStringLiteral("1")}};
    bool done = false;
    BaseNetworkUtil().postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("x"), mutableParams,
                                               [&](const std::optional<QJsonObject> &) { done = true; });
    // Checked before the wait: the fields are already in the dictionary when the call returns. One
    // own field and four common ones make five.
    EXPECT_EQ(mutableParams.value(QStringLiteral("_vcode")), QStringLiteral("21"));
    EXPECT_EQ(mutableParams.value(QStringLiteral("interface_v")), QStringLiteral("3"));
    EXPECT_EQ(mutableParams.size(), 5);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));

    const QVariantMap constParams{{QStringLiteral("a"), QStringLiteral("1")}};
    done = false;
    BaseNetworkUtil().postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("x"), constParams,
                                               [&](const std::optional<QJsonObject> &) { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
    // The server received five parts although the caller's dictionary still has one, so the fields
    // were added to a copy.
    EXPECT_EQ(constParams.size(), 1);
    EXPECT_EQ(server.lastRequest().partNames().size(), 5);
}

// A relative path given to postToServer is resolved against the account site, not against the API
// base.
TEST_F(PostFrameTest, RelativePostGoesToTheAccountSite)
{
    bool done = false;
    BaseNetworkUtil().postToServer(QStringLiteral("loginMobile.do"), QVariantMap(),
                                   [&](const std::optional<QJsonObject> &) { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
    EXPECT_EQ(server.lastRequest().path, QStringLiteral("/account/loginMobile.do"));
}

TEST_F(PostFrameTest, TheApiBaseCanBeSwitchedAtRunTime)
{
    FakeServer other;
    other.setDefaultReply(FakeServer::Reply::json(QJsonObject{{QStringLiteral("code"), 0}}));
    // Replaces the address set by the fixture, which still points at the first server. The count
    // of zero below proves that the new base is read when the request is made.
    ServerUtil::setApiBase(other.baseUrl() + QStringLiteral("test-api/"));
    bool done = false;
    BaseRequestInfo info;
    UserNetworkUtil().getUserConfig(info, [&](const std::optional<QJsonObject> &) { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
    EXPECT_EQ(server.requestCount(), 0);
    ASSERT_EQ(other.requestCount(), 1);
    EXPECT_EQ(other.lastRequest().path, QStringLiteral("/test-api/get_user_cfg"));
    HttpClient::shared().clearConnections(); // lets the second server stop at once

    // Back to the built-in addresses. Only texts are compared from here on, and no request is
    // sent.
    ServerUtil::resetEndpoints();
    EXPECT_EQ(ServerUtil::apiBase(), QString::fromUtf8(BuildConfig::kApiBase));
    EXPECT_EQ(ServerUtil::mainSite() + QStringLiteral("account/"), ServerUtil::accountSite());
}

// Whole doubles lose their fraction, so 600.0 prints as 600. The long integer is one more than 2
// to the power of 53, which a double cannot hold; had it passed through one, the last digit would
// be wrong.
TEST(FieldText, NumbersPrintWholeOrShortestAndNeverOverflow)
{
    const QList<QPair<QVariant, QByteArray>> cases = {
        {600.0, "600"},
        {-3.0, "-3"},
        {0.5, "0.5"},
        {9007199254740993LL, "9007199254740993"},
        // Beyond the 64-bit range a double prints as itself, not through an integer it cannot fit.
        {1e30, "1e+30"},
        {-1e300, "-1e+300"},
        {true, "1"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(ServerUtil::fieldText(value), text) << value.toString().toStdString();
}
