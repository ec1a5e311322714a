// The select screen's default request fields built from the stored settings, and the batch list's body.
#include "Controller/Select/SelectConditions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace SelectConditions;

// The tests feed small maps of stored settings to the free functions of SelectConditions and
// compare the request fields that come back. The defaults are checked field by field against
// tables. Further down come the merging of three field maps, the level read from a batch code, and
// the text of the score list with the parameters that carry it. No screen, server or stored file
// takes part, so each result depends on the arguments alone.
TEST(SelectConditions, DefaultsComeFromTheSettingsAndAMissingOneIsSentEmpty)
{
    struct Case
    {
        const char *name;
        QVariantMap app;
        QVariantMap user;
        QVariantMap school; // the fields that differ from the empty text
        QVariantMap major;
    };
    // Looked up before a case's own map, so these values are expected in each case, whatever the
    // settings hold.
    const QVariantMap fixedSchool{{"touch_ratio", "0.5,1"}, {"sortby", "touch_ratio"}, {"graduate_ratio", "0.0,0.75"},
                                  {"abord_ratio", "0.0,0.29"}, {"girl_ratio", "0.0,100.0"}};
    const QVariantMap fixedMajor{{"sortby", "salary5"}, {"salary", "3825,15887"}};
    // Settings may be stored as text or as numbers, yet text is expected back: the ranking 12
    // becomes "12", the ratio 0.2 becomes "0.2", and the double 560.0 becomes "560" without a
    // decimal part. A stored null counts as missing.
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, {}},
        {"a whole profile, ratios stored as numbers",
         {{"current_location", "河南"}},
         {{"user_wenli", "li"}, {"user_grade_count", "300"}, {"user_grade_ranking", 12}, {"user_last_score", "560"},
          {"user_school_vip_bk_ratio", 0.2}, {"user_school_bk_ratio", 0.6}, {"user_diploma", "bk"}, {"batch", "bk2"}},
         {{"loc_name", "河南"}, {"wl", "li"}, {"grade_cnt", "300"}, {"grade_rank", "12"}, {"score", "560"},
          {"vip_bk_ratio", "0.2"}, {"bk_ratio", "0.6"}},
         {{"loc_name", "河南"}, {"wl", "li"}, {"diploma", "bk"}, {"batch", "bk2"}}},
        {"a null and a whole-number double", {{"current_location", QVariant()}}, {{"user_last_score", 560.0}},
         {{"score", "560"}}, {}},
    };
    for (const Case &c : cases) {
        const QVariantMap school = defaultSchoolConditions(c.app, c.user);
        // The loop below walks the returned keys, so it would not notice one that is absent; the
        // size does. Twelve is the five fixed fields plus the seven the whole profile fills.
        ASSERT_EQ(school.size(), 12) << c.name;
        for (auto it = school.begin(); it != school.end(); ++it) {
            const QVariant expected = fixedSchool.value(it.key(), c.school.value(it.key(), QString(QLatin1String(""))));
            EXPECT_EQ(it.value().toString(), expected.toString()) << c.name << " school " << qPrintable(it.key());
            // An invalid variant also reads as empty text through toString(), so the type check is
            // what proves that a missing setting is a real, empty string.
            EXPECT_EQ(it.value().typeId(), QMetaType::QString) << c.name << " " << qPrintable(it.key());
        }
        const QVariantMap major = defaultMajorConditions(c.app, c.user);
        // Two fixed fields plus location, wl, diploma and batch.
        ASSERT_EQ(major.size(), 6) << c.name;
        for (auto it = major.begin(); it != major.end(); ++it) {
            const QVariant expected = fixedMajor.value(it.key(), c.major.value(it.key(), QString(QLatin1String(""))));
            EXPECT_EQ(it.value().toString(), expected.toString()) << c.name << " major " << qPrintable(it.key());
        }
    }
}

TEST(SelectConditions, TheWishMergesSchoolThenMajorSoTheMajorWins)
{
    // The arguments run from weakest to strongest. "sortby" is in all three and goes from
    // avg_score over touch_ratio to salary5, while "own" and "wl" each have one source and
    // survive.
    const QVariantMap wish = merged({{"sortby", "avg_score"}, {"own", "x"}}, {{"sortby", "touch_ratio"}, {"wl", "li"}, {"batch", "bk1"}},
                                    {{"sortby", "salary5"}, {"batch", "bk2"}});
    EXPECT_EQ(wish.value("sortby"), "salary5");
    EXPECT_EQ(wish.value("batch"), "bk2");
    EXPECT_EQ(wish.value("wl"), "li");
    EXPECT_EQ(wish.value("own"), "x");
}

TEST(SelectConditions, ABatchCodeNamesItsLevel)
{
    EXPECT_EQ(diplomaOfBatch("bk1"), "bk");
    // What follows the leading letters makes no difference: "bk2a" gives the same level as "bk1".
    EXPECT_EQ(diplomaOfBatch("bk2a"), "bk");
    EXPECT_EQ(diplomaOfBatch("zk2"), "zk");
    EXPECT_TRUE(diplomaOfBatch("").isEmpty());
    EXPECT_TRUE(diplomaOfBatch("xx").isEmpty());
}

TEST(SelectConditions, TheScoreListIsAJsonArrayWhateverTheStoredValues)
{
    // No rows give empty text, not "[]".
    EXPECT_EQ(batchScoreList({}), QString(""));
    const QString two = batchScoreList({{{"score", "600"}, {"grade_rank", "1200"}}, {{"score", "580"}, {"grade_rank", "2300"}}});
    // The whole text is compared, so spacing and key order count. Numeric text turns into JSON
    // numbers, and the rows keep their order.
    EXPECT_EQ(two, QStringLiteral(R"([{"grade_rank":1200,"score":600},{"grade_rank":2300,"score":580}])"));
    // A stored value that is no number cannot break out of its place in the text.
    const QString odd = batchScoreList({{{"score", R"(1}, {"score": 9)"}, {"grade_rank", ""}}});
    const QJsonDocument doc = QJsonDocument::fromJson(odd.toUtf8());
    ASSERT_TRUE(doc.isArray()) << qPrintable(odd);
    // Pasted in unquoted, the odd score would close its object after 1 and open a second one. A
    // single element shows that it stayed inside its string.
    ASSERT_EQ(doc.array().size(), 1);
    EXPECT_EQ(doc.array().at(0).toObject().value("score").toString(), R"(1}, {"score": 9)");

    const QVariantMap params = batchListParams({{"current_location", "河南"}}, {{"user_wenli", "wen"}, {"user_grade_count", 300}}, two);
    EXPECT_EQ(params.value("loc_name"), "河南");
    EXPECT_EQ(params.value("wl"), "wen");
    EXPECT_EQ(params.value("grade_cnt"), "300");
    EXPECT_EQ(params.value("vip_bk_ratio"), "");
    EXPECT_EQ(params.value("score_list"), two);
}
