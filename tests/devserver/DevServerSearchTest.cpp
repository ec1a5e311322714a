// The stand-in's answers to the search pages: the finder's conditions over the sample schools, the
// catalogue tree, keyword search and suggestions.
#include "ApiClient.h"
#include "DevServerProcess.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test has its own server process. No account is registered here, and none of the requests
// carries a token: the search pages answer without signing in.
class DevServerSearchTest : public ::testing::Test
{
protected:
    // gtest skips the test body when this ASSERT fails, so no test runs without a client.
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        api = std::make_unique<ApiClient>(server.baseUrl());
    }

    // The names of the schools on the finder's first page for the fields, and how many match in all.
    QStringList finder(ApiClient::Fields fields, int *total = nullptr)
    {
        // fields is the function's own copy, so the caller's conditions stay as they were. Each
        // search is made for the same 江苏 science student with 400 points, which leaves the
        // conditions as the only difference between two totals.
        fields << qMakePair(QStringLiteral("loc_name"), QByteArray("江苏")) << qMakePair(QStringLiteral("wl"), QByteArray("li"))
               << qMakePair(QStringLiteral("score"), QByteArray("400")) << qMakePair(QStringLiteral("count"), QByteArray("50"))
               << qMakePair(QStringLiteral("start"), QByteArray("0"));
        const ApiClient::Answer a = api->post("api/native_get_filter_sch", fields);
        EXPECT_TRUE(a.ok()) << a.json.value("msg").toString().toStdString();
        // The total is not limited by the page, while the names stop at 50.
        if (total)
            *total = a.data().value("count").toInt();
        QStringList names;
        for (const QJsonValue &v : a.data().value("sch_list").toArray())
            names << v.toObject().value("sch_name").toString();
        // Sorted so that tests compare which schools came, not the order the server ranked them
        // in.
        names.sort();
        return names;
    }

    DevServerProcess server;
    std::unique_ptr<ApiClient> api;
};

} // namespace

TEST_F(DevServerSearchTest, TheFinderHonoursEveryCondition)
{
    int all = 0;
    finder({}, &all);
    // The baseline for the comparisons below; without a fair number of schools "fewer than all"
    // would say little, so the test stops here.
    ASSERT_GT(all, 20);
    // Two conditions at once must both hold, leaving exactly these two. The expected names are in
    // QString's sort order, to match the sorted result.
    EXPECT_EQ(finder({{"region", QByteArray("江苏")}, {"sch_level", "985"}}),
              (QStringList{QStringLiteral("东南大学"), QStringLiteral("南京大学")}));
    struct Case
    {
        const char *key;
        const char *value;
    };
    // Each condition narrows the list and keeps some schools.
    for (const Case &c : {Case{"major", "工学"}, Case{"major", "计算机类"}, Case{"sch_type", "师范"}, Case{"sch_level", "normal"},
                          Case{"touch_level", "bao"}, Case{"gender_level", "female_gt"}, Case{"master_level", "gt50"},
                          Case{"abroad_level", "lt5"}, Case{"batch", "zk1"}}) {
        // The two bounds catch opposite mistakes: a value the server fails to recognise would
        // match nothing, and a condition it ignores would leave the total at all.
        int some = 0;
        finder({{c.key, QByteArray(c.value)}}, &some);
        EXPECT_GT(some, 0) << c.key << "=" << c.value;
        EXPECT_LT(some, all) << c.key << "=" << c.value;
    }
    int anyValues = 0;
    finder({{"batch", "all"}, {"touch_level", "all"}}, &anyValues);
    EXPECT_EQ(anyValues, all) << "the any values narrow nothing";
    // The same region as above with the other level: a vocational college belongs here, a 211
    // school does not, although it is no 985 school either.
    const QStringList ordinary = finder({{"region", QByteArray("江苏")}, {"sch_level", "normal"}});
    EXPECT_TRUE(ordinary.contains(QStringLiteral("无锡职业技术学院")));
    EXPECT_FALSE(ordinary.contains(QStringLiteral("苏州大学"))) << "a 211 school is not ordinary";
}

TEST_F(DevServerSearchTest, TheCatalogueIsATreeOfCategoriesSecondCategoriesAndMajors)
{
    // Both levels go through the same walk. An ASSERT that fails inside the loop ends the whole
    // test, so a broken "bk" tree leaves "zk" unchecked.
    for (const char *diploma : {"bk", "zk"}) {
        const ApiClient::Answer a = api->get("api/major_category_list", {{"diploma", diploma}});
        ASSERT_TRUE(a.ok());
        const QJsonArray cates = a.data().value("major_cate_list").toArray();
        // Guards the loop below, which would pass without a single check on an empty list; the
        // second level is guarded the same way.
        ASSERT_FALSE(cates.isEmpty()) << diploma;
        for (const QJsonValue &c : cates) {
            EXPECT_FALSE(c.toObject().value("major_cate").toString().isEmpty());
            const QJsonArray seconds = c.toObject().value("major_second_cate_list").toArray();
            ASSERT_FALSE(seconds.isEmpty());
            for (const QJsonValue &s : seconds) {
                const QJsonArray majors = s.toObject().value("major_list").toArray();
                // The count is sent beside the list it describes, so the two must agree in each
                // second category.
                EXPECT_EQ(s.toObject().value("major_count").toInt(), majors.size());
                for (const QJsonValue &m : majors) {
                    // Each major repeats the level that was asked for, so one from the other
                    // level's tree is noticed.
                    EXPECT_EQ(m.toObject().value("diploma_type").toString(), QString::fromLatin1(diploma));
                    EXPECT_FALSE(m.toObject().value("major_id").toString().isEmpty());
                }
            }
        }
    }
}

TEST_F(DevServerSearchTest, KeywordsFindSchoolsByNameOrCityAndSuggestTexts)
{
    const ApiClient::Answer found = api->get("api/search_school", {{"keyword", QByteArray("南京")}, {"count", "20"}, {"start", "0"}});
    ASSERT_TRUE(found.ok());
    QStringList names;
    // Here the rows lie at the top of the answer, not inside its data object as the finder's do;
    // the total is still under data, as read further down.
    for (const QJsonValue &v : found.json.value("list").toArray())
        names << v.toObject().value("sch_name").toString();
    EXPECT_TRUE(names.contains(QStringLiteral("东南大学"))) << "found by its city";
    EXPECT_TRUE(names.contains(QStringLiteral("南京大学")));
    // Neither its name nor its city matches, so the keyword does filter.
    EXPECT_FALSE(names.contains(QStringLiteral("苏州大学")));

    // A search just opened sends no keyword yet: it gets the first page of every school.
    const ApiClient::Answer opened = api->get("api/search_school", {{"keyword", QByteArray()}, {"count", "20"}, {"start", "0"}});
    ASSERT_TRUE(opened.ok());
    // A full page, with a total beyond it: the empty keyword is no condition, and paging still
    // applies.
    EXPECT_EQ(opened.json.value("list").toArray().size(), 20);
    EXPECT_GT(opened.json.value("data").toObject().value("count").toInt(), 20);

    const ApiClient::Answer advice = api->get("api/search_advise", {{"id", "relevant_search"}, {"keyword", QByteArray("南京")}});
    ASSERT_TRUE(advice.ok());
    const QJsonArray list = advice.json.value("list").toArray();
    // Without this an empty list would pass the loop below.
    ASSERT_FALSE(list.isEmpty());
    for (const QJsonValue &v : list)
        EXPECT_TRUE(v.isString());
    // contains() compares whole elements, so the school's full name must be a suggestion of its
    // own, not part of a longer text.
    EXPECT_TRUE(list.contains(QStringLiteral("南京大学")));
}
