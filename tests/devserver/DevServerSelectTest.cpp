// The stand-in's answers to the select screen: the three lists under their conditions, sorts and
// paging, and the batch list.
#include "ApiClient.h"
#include "DevServerProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests build each request from a set of default fields, change single ones through with() and
// read the rows through list(), so two answers can be compared knowing which field differs. Each
// test starts its own server.
class DevServerSelectTest : public ::testing::Test
{
protected:
    // The base URL is read only after a successful start; a failure here makes gtest skip the test
    // body.
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        api = std::make_unique<ApiClient>(server.baseUrl());
    }

    // The select screen's default school fields for a 河南 science student of 630.
    static ApiClient::Fields schoolDefaults()
    {
        // Ranges travel as "low,high" in one field. The touch_ratio range of 0.5 to 1 already
        // leaves schools out, so tests that need the full list widen it to "0,1" first.
        return {{"loc_name", QByteArray("河南")}, {"wl", "li"}, {"grade_cnt", "300"}, {"grade_rank", "12"},
                {"touch_ratio", "0.5,1"}, {"score", "630"}, {"vip_bk_ratio", "0.2"}, {"bk_ratio", "0.6"},
                {"sortby", "touch_ratio"}, {"graduate_ratio", "0.0,0.75"}, {"abord_ratio", "0.0,0.29"},
                {"girl_ratio", "0.0,100.0"}, {"start", "0"}, {"count", "20"}};
    }
    static ApiClient::Fields majorDefaults()
    {
        // No score or rank is sent for majors. The batch is present but empty, which sets no
        // condition until a test fills it in.
        return {{"loc_name", QByteArray("河南")}, {"wl", "li"}, {"diploma", "bk"}, {"sortby", "salary5"},
                {"salary", "3825,15887"}, {"batch", ""}, {"start", "0"}, {"count", "20"}};
    }
    // Works on its own copy, so the defaults and a caller's list stay unchanged. A key already
    // present is replaced, as "start" is when paging, and one that is not is appended, as
    // "diploma" is for the school fields; a key is therefore never sent twice.
    static ApiClient::Fields with(ApiClient::Fields fields, const QString &key, const QByteArray &value)
    {
        for (auto &f : fields)
            if (f.first == key) {
                f.second = value;
                return fields;
            }
        fields << qMakePair(key, value);
        return fields;
    }
    // Returns one page of rows, found under the key each path uses for its list. total receives
    // the number of all matches, which can exceed the page.
    QJsonArray list(const char *path, const ApiClient::Fields &fields, const char *key, int *total = nullptr)
    {
        const ApiClient::Answer a = api->post(QString::fromLatin1(path), fields);
        EXPECT_TRUE(a.ok()) << path << " " << a.json.value("msg").toString().toStdString();
        if (total)
            *total = a.data().value("count").toInt();
        return a.data().value(QLatin1String(key)).toArray();
    }

    DevServerProcess server;
    std::unique_ptr<ApiClient> api;
};

} // namespace

TEST_F(DevServerSelectTest, EachListPagesByStartAndCountToItsTotal)
{
    struct Case
    {
        const char *path;
        ApiClient::Fields fields;
        const char *key;
    };
    // The school and major conditions merged into one request. Where both sets have a key the
    // major's value wins, so sortby becomes "salary5" instead of "touch_ratio".
    ApiClient::Fields wish = schoolDefaults();
    for (const auto &f : majorDefaults())
        wish = with(wish, f.first, f.second);
    const Case cases[] = {{"api/filter_sch", with(schoolDefaults(), "touch_ratio", "0,1"), "sch_list"},
                          {"api/filter_major", majorDefaults(), "major_list"},
                          {"api/filter_zy", wish, "sch_major_list"}};
    for (const Case &c : cases) {
        int total = 0;
        const QJsonArray first = list(c.path, c.fields, c.key, &total);
        // More than one page is needed, or the loop below would never ask for a second one.
        ASSERT_GT(total, 20) << c.path;
        ASSERT_EQ(first.size(), 20) << c.path;
        QStringList all;
        // start counts rows, not pages. With a total of 45 the requests start at 0, 20 and 40, and
        // the last must bring min(20, 5) = 5 rows.
        for (int start = 0; start < total; start += 20) {
            const QJsonArray page = list(c.path, with(c.fields, "start", QByteArray::number(start)), c.key);
            EXPECT_EQ(page.size(), std::min(20, total - start)) << c.path << " " << start;
            // The whole row as compact JSON serves as its identity, so rows need no common id
            // field across the three lists.
            for (const QJsonValue &v : page)
                all << QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
        }
        EXPECT_EQ(all.size(), total) << c.path;
        // As many different rows as the total means that no page repeats a row of another. This
        // needs the server to keep one order between requests, or rows would shift across page
        // borders.
        EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), total) << c.path << " no row twice";
        // Links must be absolute and lead back to this very server, at the address it was started
        // on.
        for (const QJsonValue &v : first)
            EXPECT_TRUE(v.toObject().value("url").toString().startsWith(server.baseUrl())) << c.path;
    }
}

TEST_F(DevServerSelectTest, EachSortOrdersItsList)
{
    struct Case
    {
        const char *path;
        ApiClient::Fields fields;
        const char *key;
        const char *sortby;
        // The field that shows the order, which need not share the sort's name: sorting by
        // touch_ratio is seen in safe_ratio, sorting by sch_rank in sch_rank_index.
        const char *field;
        // Only the school rank runs upwards, the smallest index first; the other sorts put the
        // largest value first.
        bool ascending;
    };
    const ApiClient::Fields all = with(schoolDefaults(), "touch_ratio", "0,1");
    const Case cases[] = {
        {"api/filter_sch", all, "sch_list", "touch_ratio", "safe_ratio", false},
        {"api/filter_sch", all, "sch_list", "sch_rank", "sch_rank_index", true},
        {"api/filter_major", majorDefaults(), "major_list", "salary5", "salary5", false},
        {"api/filter_major", majorDefaults(), "major_list", "job_wide_ratio", "job_wide_ratio", false},
        {"api/filter_zy", with(all, "diploma", "bk"), "sch_major_list", "avg_score", "avg_score", false},
        {"api/filter_zy", with(all, "diploma", "bk"), "sch_major_list", "salary5", "salary5", false},
    };
    for (const Case &c : cases) {
        const QJsonArray rows = list(c.path, with(c.fields, "sortby", c.sortby), c.key);
        // With fewer rows there would be next to nothing to compare.
        ASSERT_GT(rows.size(), 2) << c.path << " " << c.sortby;
        for (int i = 1; i < rows.size(); ++i) {
            // Comparing neighbours is enough to prove the order of the whole page. Equal values
            // pass in both directions, so ties may stand in either order.
            const double a = rows.at(i - 1).toObject().value(QLatin1String(c.field)).toDouble();
            const double b = rows.at(i).toObject().value(QLatin1String(c.field)).toDouble();
            EXPECT_TRUE(c.ascending ? a <= b : a >= b) << c.path << " " << c.sortby << " row " << i;
        }
    }
    // An unknown sort is refused, not replaced by a default order.
    const ApiClient::Answer bad = api->post("api/filter_sch", with(all, "sortby", "name"));
    EXPECT_EQ(bad.json.value("code").toInt(), 10001);
}

TEST_F(DevServerSelectTest, TheConditionsNarrowTheLists)
{
    int all = 0;
    // Starts from the full range, so that narrowing touch_ratio to "0.5,1" can be tested like the
    // other conditions.
    const ApiClient::Fields wide = with(schoolDefaults(), "touch_ratio", "0,1");
    list("api/filter_sch", wide, "sch_list", &all);
    struct Case
    {
        const char *key;
        const char *value;
    };
    // Each case changes one field of the wide request: the ratio ranges replace a default, while
    // type, level, batch and area are added.
    for (const Case &c : {Case{"touch_ratio", "0.5,1"}, Case{"sch_type", "师范"}, Case{"sch_level", "985,211"},
                          Case{"girl_ratio", "0.55,1"}, Case{"graduate_ratio", "0.3,0.75"}, Case{"abord_ratio", "0,0.05"},
                          Case{"batch", "zk1"}, Case{"area", "province"}}) {
        int some = 0;
        const QJsonArray rows = list("api/filter_sch", with(wide, c.key, c.value), "sch_list", &some);
        // Above 0 shows that the value was understood, below all that it was applied.
        EXPECT_GT(some, 0) << c.key << "=" << c.value;
        EXPECT_LT(some, all) << c.key << "=" << c.value;
        // The one condition here whose effect is checked row by row: no school under the lower end
        // of the range may come through.
        if (QLatin1String(c.key) == QLatin1String("touch_ratio"))
            for (const QJsonValue &v : rows)
                EXPECT_GE(v.toObject().value("safe_ratio").toDouble(), 0.5);
    }
    int majors = 0, engineering = 0, zk = 0;
    list("api/filter_major", majorDefaults(), "major_list", &majors);
    list("api/filter_major", with(majorDefaults(), "maj_type", QByteArray("工学")), "major_list", &engineering);
    // The request still says diploma "bk" from the defaults, so the two fields contradict each
    // other on purpose.
    const QJsonArray vocational = list("api/filter_major", with(majorDefaults(), "batch", "zk1"), "major_list", &zk);
    EXPECT_GT(engineering, 0);
    EXPECT_LT(engineering, majors);
    EXPECT_GT(zk, 0);
    for (const QJsonValue &v : vocational)
        EXPECT_EQ(v.toObject().value("diploma").toString(), "zk") << "the batch's level wins over the diploma sent";

    // A malformed range is refused, not read as no condition.
    EXPECT_EQ(api->post("api/filter_sch", with(wide, "girl_ratio", "abc")).json.value("code").toInt(), 10002);
    // Both ends are proper numbers, but the low one is above the high one; that is refused with
    // the same code as text that is no range.
    EXPECT_EQ(api->post("api/filter_major", with(majorDefaults(), "salary", "9000,100")).json.value("code").toInt(), 10002);
}

TEST_F(DevServerSelectTest, WithoutAProvinceOrScoreTheSchoolsComeWithoutChances)
{
    ApiClient::Fields bare = schoolDefaults();
    // The fields are blanked, not removed, so the server receives them empty.
    for (const char *key : {"loc_name", "score", "grade_cnt", "grade_rank", "vip_bk_ratio", "bk_ratio", "wl"})
        bare = with(bare, key, "");
    int total = 0;
    const QJsonArray rows = list("api/filter_sch", bare, "sch_list", &total);
    // The touch_ratio range of 0.5 to 1 is still in the request, yet more than a page of schools
    // comes: without chances that range leaves them in.
    EXPECT_GT(total, 20);
    // A negative value marks a chance that could not be worked out. It must be sent, since a
    // missing field would read as 0 and fail.
    for (const QJsonValue &v : rows)
        EXPECT_LT(v.toObject().value("safe_ratio").toDouble(), 0);
}

TEST_F(DevServerSelectTest, TheBatchListChecksTheSavedScores)
{
    const ApiClient::Fields base{{"loc_name", QByteArray("河南")}, {"wl", "li"}, {"grade_cnt", "300"},
                                 {"vip_bk_ratio", "0.2"}, {"bk_ratio", "0.6"}};
    // No saved scores at all is as valid as a list of them. The rank of 1200 lies beyond the
    // grade_cnt of 300 and is still accepted here.
    for (const QByteArray &scores : {QByteArray(""), QByteArray(R"([{"grade_rank":1200,"score":600}])")}) {
        const ApiClient::Answer a = api->post("api/get_batch_list", with(base, "score_list", scores));
        EXPECT_TRUE(a.ok()) << scores.constData();
        EXPECT_FALSE(a.data().value("batch_list").toArray().isEmpty());
    }
    // The comma before the closing brace makes this invalid JSON, which must be refused and not be
    // taken for an empty list.
    EXPECT_EQ(api->post("api/get_batch_list", with(base, "score_list", "[{ \"score\" : 600, }")).json.value("code").toInt(), 10002);
}
