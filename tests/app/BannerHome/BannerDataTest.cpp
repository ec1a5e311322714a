// The banner and ranking answers: how they map into models, which answers the home screen keeps as
// its offline copy and what reads back, and the stand-in server's answers with the pages they link.
#include "DevServerProcess.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Model/BannerBaseInfo.h"
#include "Model/BannerInfo.h"
#include "Model/RankBaseInfo.h"
#include "Model/RankInfo.h"
#include "Network/BannerNetworkUtil.h"
#include "Network/ServerUtil.h"
#include "Service/HomeCacheUtil.h"
#include "Util/FileOperateUtil.h"
#include "foundation/ModelMapper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Malformed text records a failure but does not end the test: the caller goes on with an empty
// object. Valid JSON whose root is an array also gives an empty object, without a failure.
QJsonObject json(const char *text)
{
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(QByteArray(text), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return object;
}

} // namespace

// The list holds a full entry, one with nulls and a plain string. The string is skipped rather
// than mapped to an empty banner, so two banners come out of three elements.
TEST(BannerModels, AnEntryMapsItsNineKeysAndNothingElse)
{
    const auto answer = ModelMapper::map<BannerBaseInfo>(QJsonValue(json(R"json({"code":3,"msg":"m","data":[
        {"title":"指南","pic":"http://h/p.svg","h_pic":"http://h/h.svg","action":"web","id":7,"web_url":"http://h/w",
         "data_url":"http://h/d","mask":4294967297,"source":"s","code":5,"msg":"inner"},
        {"title":null,"h_pic":null},
        "not an entry"]})json")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 3);
    const auto banners = answer->banners();
    ASSERT_TRUE(banners.has_value());
    ASSERT_EQ(banners->size(), 2);
    const BannerInfo &full = *banners->at(0);
    EXPECT_EQ(full.title, QStringLiteral("指南"));
    EXPECT_EQ(full.pic, QStringLiteral("http://h/p.svg"));
    EXPECT_EQ(full.hPic, QStringLiteral("http://h/h.svg"));
    EXPECT_EQ(full.action, QStringLiteral("web"));
    // The answer gives the id as a number; the model holds it as text.
    EXPECT_EQ(full.theId, QStringLiteral("7"));
    EXPECT_EQ(full.webUrl, QStringLiteral("http://h/w"));
    EXPECT_EQ(full.dataUrl, QStringLiteral("http://h/d"));
    // 4294967297 is 2^32 + 1, so a mask cut to 32 bits anywhere on the way would read 1 and fail
    // here.
    EXPECT_EQ(full.mask, Q_INT64_C(4294967297));
    EXPECT_EQ(full.source, QStringLiteral("s"));
    // The entry's own table replaces the envelope's.
    EXPECT_EQ(full.code, 0);
    EXPECT_FALSE(full.msg.has_value());

    // A key that is null (title, h_pic) and one that is absent (web_url) both leave the field
    // without a value, while the numeric mask falls back to 0.
    const BannerInfo &bare = *banners->at(1);
    EXPECT_FALSE(bare.title.has_value());
    EXPECT_FALSE(bare.hPic.has_value());
    EXPECT_FALSE(bare.webUrl.has_value());
    EXPECT_EQ(bare.mask, 0);
}

// Sends the same answers through the banner and the ranking model, since both must tell a missing
// list from an empty one. Only the type of "data" counts: an array gives a list, while null, an
// object or no key at all gives none.
TEST(BannerModels, DataDecidesWhetherThereIsAList)
{
    struct Case
    {
        const char *answer;
        // An empty array expects 0 and not -1: it is a list, only without entries.
        int banners; // -1: no list
    } cases[] = {
        {R"json({"code":0,"data":[{"title":"a"},{"title":"b"}]})json", 2},
        {R"json({"code":1004,"data":[{"title":"a"}]})json", 1}, // a list is a list, whatever the code
        {R"json({"code":0,"data":[]})json", 0},
        {R"json({"code":0})json", -1},
        {R"json({"code":0,"data":null})json", -1},
        {R"json({"code":0,"data":{"title":"a"}})json", -1},
    };
    for (const Case &c : cases) {
        const auto banners = ModelMapper::map<BannerBaseInfo>(QJsonValue(json(c.answer)))->banners();
        const auto sections = ModelMapper::map<RankBaseInfo>(QJsonValue(json(c.answer)))->sections();
        EXPECT_EQ(banners ? int(banners->size()) : -1, c.banners) << c.answer;
        EXPECT_EQ(sections ? int(sections->size()) : -1, c.banners) << c.answer;
    }
}

// The three sections cover a complete one, one with a header but no "ranks", and one with an empty
// "ranks" but no header.
TEST(BannerModels, ASectionKeepsItsHeaderAndItsEntriesInOrder)
{
    const auto answer = ModelMapper::map<RankBaseInfo>(QJsonValue(json(R"json({"code":0,"data":[
        {"section":{"title":"院校排行","web_url":"http://h/s","extra":1},
         "ranks":[{"title":"一","web_url":"http://h/1"},{"title":"二"},{"title":"三"}]},
        {"section":{"title":"专业排行"}},
        {"ranks":[]}]})json")));
    const auto sections = answer->sections();
    ASSERT_TRUE(sections.has_value());
    ASSERT_EQ(sections->size(), 3);
    const RankInfo &first = *sections->at(0);
    EXPECT_EQ(first.sectionTitle(), QStringLiteral("院校排行"));
    EXPECT_EQ(first.sectionWebUrl(), QStringLiteral("http://h/s"));
    // The header is kept whole, so a key without an accessor of its own can still be read from it.
    EXPECT_EQ(first.section->value(QStringLiteral("extra")).toInt(), 1);
    QStringList titles;
    for (const auto &entry : first.rankList())
        titles << entry->title.value_or(QString());
    EXPECT_EQ(titles, QStringList({"一", "二", "三"}));
    EXPECT_EQ(first.rankList().first()->webUrl, QStringLiteral("http://h/1"));

    EXPECT_EQ(sections->at(1)->sectionTitle(), QStringLiteral("专业排行"));
    EXPECT_TRUE(sections->at(1)->sectionWebUrl().isEmpty());
    // Missing ranks leave the field without a value, and the empty array in the next section gives
    // it one. rankList() returns an empty list for both, so a caller can loop over it without
    // checking first.
    EXPECT_FALSE(sections->at(1)->ranks.has_value());
    EXPECT_TRUE(sections->at(1)->rankList().isEmpty());
    EXPECT_FALSE(sections->at(2)->section.has_value());
    EXPECT_TRUE(sections->at(2)->ranks.has_value());
    EXPECT_TRUE(sections->at(2)->rankList().isEmpty());
}

// ---------------------------------------------------------------------------------------- offline copies

class HomeCacheTest : public AppHomeTest
{
protected:
    static QString kept(const char *file)
    {
        return FileOperateUtil::readFile(QString::fromLatin1(file)).value_or(QStringLiteral("<none>"));
    }
};

// Runs each answer against both cache files, starting from a known good copy. An answer is kept
// when its code is 0, 200 or absent and its data is a list with entries; a refused one must leave
// the earlier copy as it was.
TEST_F(HomeCacheTest, OnlyASuccessWithEntriesReplacesTheOfflineCopy)
{
    const char *good = R"json({"code":0,"msg":"","data":[{"title":"旧","pic":"http://h/p"}]})json";
    struct Case
    {
        const char *name;
        const char *answer;
        // Both the result expected from storeAnswer() and the choice of which answer must read
        // back afterwards.
        bool kept;
    } cases[] = {
        {"success", R"json({"code":0,"msg":"ok","data":[{"title":"新"}]})json", true},
        {"success as 200", R"json({"code":200,"data":[{"title":"新"}]})json", true},
        {"a null inside", R"json({"code":0,"msg":null,"data":[{"title":"新","h_pic":null}]})json", true},
        {"error code with a list", R"json({"code":1004,"msg":"busy","data":[{"title":"新"}]})json", false},
        {"missing data", R"json({"code":0,"msg":"ok"})json", false},
        {"null data", R"json({"code":0,"data":null})json", false},
        {"empty list", R"json({"code":0,"data":[]})json", false},
        {"data not a list", R"json({"code":0,"data":{"title":"新"}})json", false},
        {"no code counts as success", R"json({"data":[{"title":"新"}]})json", true},
    };
    for (const char *file : {HomeCacheUtil::kBannerListCache, HomeCacheUtil::kRankingListCache}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.name);
            HomeCacheUtil &cache = HomeCacheUtil::sharedInstance();
            // Puts the good copy back before each case, so no case depends on the one before.
            // After a refused answer the file already holds this copy, and storeAnswer() still
            // returns true then, as the next test shows.
            ASSERT_TRUE(cache.storeAnswer(json(good), QString::fromLatin1(file)));
            const QString before = kept(file);

            EXPECT_EQ(cache.storeAnswer(json(c.answer), QString::fromLatin1(file)), c.kept);
            const std::optional<QJsonObject> back = cache.cachedAnswer(QString::fromLatin1(file));
            ASSERT_TRUE(back.has_value());
            // What reads back is the whole answer last kept, "code" and "msg" included.
            EXPECT_EQ(*back, c.kept ? json(c.answer) : json(good));
            if (!c.kept) {
                // Compares the text as well as the parsed answer: a rewrite with the same content
                // but another layout would pass the check above and fail here.
                EXPECT_EQ(kept(file), before);
            }
        }
    }
}

// The answer already kept is not written again; once the file is changed, damaged or gone, it is.
TEST_F(HomeCacheTest, TheSameAnswerIsWrittenAgainOnlyWhenTheFileNoLongerHoldsIt)
{
    HomeCacheUtil &cache = HomeCacheUtil::sharedInstance();
    const QString file = QString::fromLatin1(HomeCacheUtil::kRankingListCache);
    const QJsonObject answer = json(R"json({"code":0,"msg":"ok","data":[{"title":"新"}]})json");
    // Differs from the first answer only in the title, so a comparison by code, message or number
    // of entries would take the two for the same.
    const QJsonObject other = json(R"json({"code":0,"msg":"ok","data":[{"title":"另"}]})json");
    struct Step
    {
        const char *name;
        // Prepares the file behind the cache's back, writing or deleting it directly, so the cache
        // gets no word of the change.
        std::function<void()> before;
        QJsonObject answer;
        // Whether the step must cost a write. storeAnswer() returns true either way, so only the
        // write counter tells the two apart.
        bool written;
    };
    // The order matters: each step starts from the file the previous one left. "The same again"
    // expects no write because the first step has just made one. The three steps that change the
    // file would fail if the cache compared a new answer only with its memory of the last one.
    const Step steps[] = {
        {"the first answer", [] {}, answer, true},
        {"the same again", [] {}, answer, false},
        {"the same after the file was damaged", [&] { FileOperateUtil::writeFile(QStringLiteral("{\"code\":0,\"data\":["), file); }, answer, true},
        {"the same after the file was replaced", [&] { FileOperateUtil::writeFile(QString::fromUtf8(QJsonDocument(other).toJson()), file); }, answer, true},
        {"the same after the file was deleted", [&] { FileOperateUtil::deleteFile(file); }, answer, true},
        {"another answer", [] {}, other, true},
        {"that one again", [] {}, other, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        // Read after the preparation, so the difference counts only what storeAnswer() itself
        // writes.
        const int writes = cache.writesForTesting();
        ASSERT_TRUE(cache.storeAnswer(step.answer, file));
        EXPECT_EQ(cache.writesForTesting() - writes, step.written ? 1 : 0);
        EXPECT_EQ(cache.cachedAnswer(file), std::optional<QJsonObject>(step.answer)) << "the file holds the answer";
    }
}

// A JSON null must survive the trip through the file as null. The title here is the text "null",
// which has to stay a text, while the null picture beside it has to come back without a value.
TEST_F(HomeCacheTest, AKeptAnswerHoldingNullsMapsBackLikeALiveOne)
{
    const QJsonObject answer = json(R"json({"code":0,"msg":null,"data":[
        {"section":{"title":"院校排行","web_url":null},"ranks":[{"title":"null","pic":null,"h_pic":null,"mask":null}]}]})json");
    ASSERT_TRUE(HomeCacheUtil::sharedInstance().storeAnswer(answer, QString::fromLatin1(HomeCacheUtil::kRankingListCache)));
    const auto back = HomeCacheUtil::sharedInstance().cachedAnswer(QString::fromLatin1(HomeCacheUtil::kRankingListCache));
    ASSERT_TRUE(back.has_value());
    const auto sections = ModelMapper::map<RankBaseInfo>(QJsonValue(*back))->sections();
    ASSERT_TRUE(sections.has_value());
    ASSERT_EQ(sections->size(), 1);
    EXPECT_EQ(sections->first()->sectionTitle(), QStringLiteral("院校排行"));
    ASSERT_EQ(sections->first()->rankList().size(), 1);
    EXPECT_EQ(sections->first()->rankList().first()->title, QStringLiteral("null"));
    EXPECT_FALSE(sections->first()->rankList().first()->pic.has_value());
}

// The first check relies on the fixture giving a home with no banner copy in it yet.
TEST_F(HomeCacheTest, NothingReadsBackFromAMissingOrDamagedFile)
{
    const QString file = QString::fromLatin1(HomeCacheUtil::kBannerListCache);
    EXPECT_FALSE(HomeCacheUtil::sharedInstance().cachedAnswer(file).has_value());
    // The texts fail in different ways: nothing at all, JSON cut off in the middle, and two valid
    // JSON values that are not objects. An answer has to be an object, so an array is refused as
    // well.
    for (const char *text : {"", "{\"code\":0,\"data\":[", "[1,2]", "null"}) {
        ASSERT_TRUE(FileOperateUtil::writeFile(QString::fromLatin1(text), file));
        EXPECT_FALSE(HomeCacheUtil::sharedInstance().cachedAnswer(file).has_value()) << text;
    }
}

// ---------------------------------------------------------------------------------------- stand-in server

class BannerDevServerTest : public AppHomeTest
{
protected:
    // The server must be running before its address is read for the endpoints. If it does not
    // start, the fatal assertion skips the test body and its output shows why.
    void SetUp() override
    {
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        ServerUtil::setWebHost(devServer.baseUrl());
        ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
    }
    // The endpoints are set for the whole process, so they are put back for the tests that follow.
    // This also runs when SetUp() failed.
    void TearDown() override { ServerUtil::resetEndpoints(); }

    // Turns a call that answers through a callback into one that returns the answer: start
    // receives the callback, and the wait ends once it has run. If it does not run in time, a
    // failure is recorded and the result is empty.
    template <typename Start>
    std::optional<QJsonObject> await(Start start)
    {
        // Kept apart from the answer, because a request may finish with no answer at all; waiting
        // for a value would then run into the time limit.
        bool done = false;
        std::optional<QJsonObject> answer;
        start([&](const std::optional<QJsonObject> &a) {
            answer = a;
            done = true;
        });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        return answer;
    }

    // The status and content type of a page or picture the answer links to.
    std::pair<int, QByteArray> fetch(const QString &address, QByteArray *body = nullptr)
    {
        QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(address)));
        EXPECT_TRUE(TestUtil::waitUntil([&] { return reply->isFinished(); }));
        // Without an HTTP response the attribute is missing and the status reads 0, so a
        // comparison with 200 fails.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        if (body)
            *body = reply->readAll();
        reply->deleteLater();
        return {status, type};
    }

    bool onServer(const std::optional<QString> &address) const
    {
        // An absent address counts as not on the server, so a true result also means the optional
        // can be dereferenced.
        return address && address->startsWith(devServer.baseUrl());
    }

    // Declared before the network manager and therefore destroyed after it, so the manager goes
    // while the server object still exists.
    DevServerProcess devServer;
    QNetworkAccessManager nam;
};

// Follows the links in both answers instead of only reading them: each page and picture must lie
// on the server under test and answer 200. The answers must also pass the cache's own check, or
// the home screen could not keep them.
TEST_F(BannerDevServerTest, BannersAndRankingsComeWithPagesAndPicturesTheWebHostServes)
{
    const auto bannerAnswer = await([](auto done) { BannerNetworkUtil().getBanner(nullptr, done); });
    ASSERT_TRUE(bannerAnswer.has_value());
    EXPECT_TRUE(HomeCacheUtil::isCacheableAnswer(*bannerAnswer));
    const auto banners = ModelMapper::map<BannerBaseInfo>(QJsonValue(*bannerAnswer))->banners();
    ASSERT_TRUE(banners.has_value());
    ASSERT_GE(banners->size(), 3);
    for (const auto &banner : *banners) {
        SCOPED_TRACE(banner->title.value_or(QString()).toStdString());
        // These assertions are fatal because the lines below dereference both addresses.
        ASSERT_TRUE(onServer(banner->webUrl));
        ASSERT_TRUE(onServer(banner->pic));
        EXPECT_EQ(fetch(*banner->webUrl).first, 200);
        const auto picture = fetch(*banner->pic);
        EXPECT_EQ(picture.first, 200);
        // Only the kind of content is checked, so the picture format may change.
        EXPECT_TRUE(picture.second.startsWith("image/"));
    }

    const auto rankAnswer = await([](auto done) { BannerNetworkUtil().getRanks(nullptr, done); });
    ASSERT_TRUE(rankAnswer.has_value());
    EXPECT_TRUE(HomeCacheUtil::isCacheableAnswer(*rankAnswer));
    const auto sections = ModelMapper::map<RankBaseInfo>(QJsonValue(*rankAnswer))->sections();
    ASSERT_TRUE(sections.has_value());
    ASSERT_GE(sections->size(), 2);
    for (const auto &section : *sections) {
        SCOPED_TRACE(section->sectionTitle().toStdString());
        EXPECT_FALSE(section->sectionTitle().isEmpty());
        // The accessor returns a plain string; a section without an address gives an empty one,
        // which does not start with the server's address and fails here.
        ASSERT_TRUE(onServer(section->sectionWebUrl()));
        EXPECT_EQ(fetch(section->sectionWebUrl()).first, 200);
        ASSERT_FALSE(section->rankList().isEmpty());
        for (const auto &entry : section->rankList()) {
            ASSERT_TRUE(onServer(entry->webUrl));
            ASSERT_TRUE(onServer(entry->pic));
            EXPECT_EQ(fetch(*entry->webUrl).first, 200);
            EXPECT_EQ(fetch(*entry->pic).first, 200);
        }
    }
}

// Covers an id the server does not know and a request with no id.
TEST_F(BannerDevServerTest, AnUnknownDataKindIsRefused)
{
    for (const char *query : {"api/data?id=weather", "api/data"}) {
        QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(devServer.baseUrl() + QString::fromLatin1(query))));
        ASSERT_TRUE(TestUtil::waitUntil([&] { return reply->isFinished(); }));
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        // A missing code reads as 0, and a reply that is not JSON becomes an empty object, so
        // either fails here instead of passing as a refusal.
        EXPECT_NE(answer.value(QStringLiteral("code")).toInt(0), 0) << query;
        EXPECT_FALSE(answer.value(QStringLiteral("data")).isArray()) << query;
    }
}

// The page must name the province and track only when both parameters are known: pid 42 with wenli
// "w" gives one heading, pid 11 with "l" another. An unknown or empty pid, the literal text
// "(null)" as track, and a pid that decodes to "4<b>" must all end in the not-found text.
TEST_F(BannerDevServerTest, TheScoreLinePageNamesTheProvinceAndTrackOfItsQuery)
{
    struct Case
    {
        const char *query;
        const char *says;
    } cases[] = {
        {"pid=42&wenli=w", "湖北文科分数线"},
        {"pid=11&wenli=l", "北京理科分数线"},
        {"pid=99&wenli=l", "未找到"},
        {"pid=&wenli=l", "未找到"},
        {"pid=42&wenli=(null)", "未找到"},
        {"pid=4%3Cb%3E&wenli=w", "未找到"},
    };
    for (const Case &c : cases) {
        QByteArray body;
        // The not-found page is also expected with status 200, so only the text in the body tells
        // the cases apart.
        EXPECT_EQ(fetch(devServer.baseUrl() + "tools/score_line?" + c.query, &body).first, 200) << c.query;
        EXPECT_TRUE(QString::fromUtf8(body).contains(QString::fromUtf8(c.says))) << c.query << "\n" << body.toStdString();
    }
}
