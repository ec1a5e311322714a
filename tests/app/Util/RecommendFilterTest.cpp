/*
 * Checks how the recommend filter is written as text, counted, defaulted and stored in the user
 * config. The first tests are pure: they turn lists into bracketed strings and back, and count
 * filter keys without touching storage. The later ones use the AppHomeTest fixture: they seed
 * settings through ToolsUtil, call RecommendFilter, then read the raw map back so that leftover or
 * lost keys show up. A counter listening for the home refresh notification checks that a write
 * posts once, and only after the new filter can be read.
 */
#include "TempHome.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

// The user config entry that holds the filter map. Tests seed and read it directly, so they don't
// depend on the RecommendFilter calls they check.
const QString kKey = QStringLiteral("recommend_filter_param_dict");

// Counts "Notification_Home_Refresh_Data" and notes the filter stored when it was posted.
class RefreshCounter : public QObject
{
public:
    RefreshCounter()
    {
        // The callback counts only posts made after construction, so build the counter after
        // seeding the config and before the call under test.
        NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("Notification_Home_Refresh_Data"),
                                                        [this](const QVariant &) {
                                                            // Reading the store inside the callback captures the
                                                            // order of save and post: a post sent before the
                                                            // save would record the old filter here.
                                                            ++count;
                                                            filterAtPost = RecommendFilter::stored();
                                                        });
    }
    int count = 0;
    QVariantMap filterAtPost;
};

class RecommendFilterStore : public AppHomeTest
{
protected:
    // Reads the whole user config, changes one entry and saves the whole map again, so settings
    // made by earlier calls are carried along.
    static void setUser(const QString &key, const QVariant &value)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    // Bypasses RecommendFilter::stored(), which leaves out request keys such as token; a test can
    // therefore see whether a write really removed them. A missing entry gives an empty map.
    static QVariantMap storedRaw() { return ToolsUtil::getUserConfig().value(kKey).toMap(); }
};

// ---- list strings ----

struct ListCase
{
    // Becomes part of the generated test name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char *name;
    QStringList values;
    QString text;
};

class ListStringRoundTrip : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ListStringRoundTrip, WritesThePartFormAndReadsItBack)
{
    // The text is compared exactly, and the reader gets the expected text rather than the writer's
    // output, so a matching mistake in both directions cannot cancel out.
    const ListCase &c = GetParam();
    EXPECT_EQ(RecommendFilter::listString(c.values), c.text);
    EXPECT_EQ(RecommendFilter::readListString(c.text), c.values);
}

// Each value is quoted and followed by a comma, the last one included: 985 and 211 become
// ["985","211",]. An empty list is just the brackets.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListStringRoundTrip,
    ::testing::Values(ListCase{"Empty", {}, QStringLiteral("[]")},
                      ListCase{"OneValue", {"lt5"}, QStringLiteral("[\"lt5\",]")},
                      ListCase{"TwoValues", {"985", "211"}, QStringLiteral("[\"985\",\"211\",]")},
                      ListCase{"LocationIds", {"110000", "310000", "440100"},
                               QStringLiteral("[\"110000\",\"310000\",\"440100\",]")},
                      ListCase{"ChineseValues", {QStringLiteral("工科"), QStringLiteral("师范")},
                               QStringLiteral("[\"工科\",\"师范\",]")},
                      ListCase{"ChinesePunctuation", {QStringLiteral("易出国，好就业")},
                               QStringLiteral("[\"易出国，好就业\",]")}),
    [](const ::testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

TEST(ListStringReader, ToleratesSpacesMissingCommasAndBareValues)
{
    const QStringList both{"985", "211"};
    // A doubled comma adds no empty value, and a bare 985 without brackets or quotes reads as a
    // list of one. The hyphen in in20-50 does not split it.
    const struct
    {
        QString text;
        QStringList values;
    } cases[] = {
        {QStringLiteral("[\"985\",\"211\",]"), both},
        {QStringLiteral("[\"985\",\"211\"]"), both},
        {QStringLiteral("  [ \"985\" , \"211\" , ] "), both},
        {QStringLiteral("[\"985\",,\"211\",]"), both},
        {QStringLiteral("[]"), {}},
        {QStringLiteral(" [ ] "), {}},
        {QString(), {}},
        {QStringLiteral("985"), {"985"}},
        {QStringLiteral("[\"in20-50\",]"), {"in20-50"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecommendFilter::readListString(c.text), c.values) << qPrintable(c.text);
    // An invalid QVariant is what QVariantMap::value() returns for a missing key, so a lookup can
    // be passed to the reader without checking for the key first.
    EXPECT_TRUE(RecommendFilter::readListString(QVariant()).isEmpty());
}

// ---- intent count ----

TEST(IntentCount, CountsTheEightSingleKeysAndTheRegionOnce)
{
    const QString one = QStringLiteral("[\"985\",]");
    QVariantMap allTen;
    for (const QString &key : RecommendFilter::intentKeys())
        allTen.insert(key, one);
    // The added keys are not intent keys, so the count must stay the same as for allTen.
    QVariantMap withProfile = allTen;
    withProfile.insert("loc_name", QStringLiteral("河南"));
    withProfile.insert("cp_result", QStringLiteral("INTJ"));
    withProfile.insert("filter_type", QStringLiteral("num"));

    // Keys are counted, not values: one sch_type and two cities give 1 + 1 = 2. loc_city and
    // loc_province share one count, so all ten keys give 8 + 1 = 9.
    const struct
    {
        const char *what;
        QVariantMap filter;
        int count;
    } cases[] = {
        {"no filter", {}, 0},
        {"profile and personality only",
         {{"loc_name", "河南"}, {"wl", "li"}, {"score", "600"}, {"batch", "bk1"}, {"cp_result", "ENFP"}},
         0},
        {"a type with one value and two cities", {{"sch_type", "[\"综合\",]"}, {"loc_city", "[\"110000\",\"310000\",]"}}, 2},
        {"cities and provinces together are one region", {{"loc_city", one}, {"loc_province", one}}, 1},
        {"provinces alone", {{"loc_province", one}}, 1},
        {"a present key counts whatever its value", {{"sch_level", "[]"}, {"major_type", ""}}, 2},
        {"every key", allTen, 9},
        {"every key among other keys", withProfile, 9},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecommendFilter::intentCount(c.filter), c.count) << c.what;
}

// ---- defaults ----

TEST_F(RecommendFilterStore, DefaultsComeFromTheProfileSettings)
{
    // With no settings saved, loc_name is still present but empty and wl falls back to "li", while
    // score and batch are absent even though batch was asked for.
    QVariantMap bare = RecommendFilter::defaults(true);
    EXPECT_EQ(bare, (QVariantMap{{"loc_name", QString()}, {"wl", "li"}}));

    // The location is read from the app config, whereas the subject, score and batch come from the
    // user config, so both have to be seeded.
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", QStringLiteral("湖北"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    setUser("user_wenli", "wen");
    setUser("user_last_score", "588");
    setUser("batch", "bk2");
    // The argument decides whether batch is included: with false it is left out although "bk2" is
    // saved.
    EXPECT_EQ(RecommendFilter::defaults(false),
              (QVariantMap{{"loc_name", QStringLiteral("湖北")}, {"wl", "wen"}, {"score", "588"}}));
    EXPECT_EQ(RecommendFilter::defaults(true).value("batch").toString(), "bk2");
    // Computing defaults must not store them; otherwise isStored() would turn true and
    // storedOrDefaults() would stop following the profile settings.
    EXPECT_FALSE(RecommendFilter::isStored());
    EXPECT_EQ(RecommendFilter::storedOrDefaults(false), RecommendFilter::defaults(false));
}

// ---- writes ----

TEST_F(RecommendFilterStore, MergeKeepsOtherWritersKeysSavesUserSettingsOnceAndPostsOnce)
{
    setUser(kKey, QVariantMap{{"sch_level", "[\"985\",]"},
                              {"cp_result", "INTJ"},
                              {"score", "500"},
                              {"token", "stale-token"},
                              {"start", 40},
                              {"count", 20},
                              {"filter_type", "sch"},
                              {"sch_sortby", "total_rank"}});
    setUser("user_diploma", "old");
    RefreshCounter refresh;

    // The arguments are the filter values to set, the filter keys to remove, the user settings to
    // save and the user settings to remove. Batch is passed twice because the filter and the user
    // config each hold their own copy.
    RecommendFilter::merge({{"score", "612"}, {"batch", "bk1"}, {"loc_name", QStringLiteral("河南")}, {"wl", "wen"}},
                           {}, {{"batch", "bk1"}}, {"user_diploma"});

    // token, start, count and filter_type disappear although the call never names them, while the
    // unmentioned sch_level, cp_result and sch_sortby survive. The score changes from 500 to 612.
    const QVariantMap filter = storedRaw();
    EXPECT_EQ(filter, (QVariantMap{{"sch_level", "[\"985\",]"},
                                   {"cp_result", "INTJ"},
                                   {"score", "612"},
                                   {"batch", "bk1"},
                                   {"loc_name", QStringLiteral("河南")},
                                   {"wl", "wen"},
                                   {"sch_sortby", "total_rank"}}));
    const QVariantMap user = ToolsUtil::getUserConfig();
    EXPECT_EQ(user.value("batch").toString(), "bk1");
    EXPECT_FALSE(user.contains("user_diploma"));
    // One post covers the whole merge, even though it changes the filter, saves one user setting
    // and removes another.
    ASSERT_EQ(refresh.count, 1);
    EXPECT_EQ(refresh.filterAtPost.value("score").toString(), "612"); // stored before the post

    // A retest removes the personality type and keeps the intent keys.
    RecommendFilter::merge({}, {"cp_result"}, {{"cp_result", QString()}});
    EXPECT_FALSE(storedRaw().contains("cp_result"));
    EXPECT_TRUE(storedRaw().contains("sch_level"));
    EXPECT_EQ(ToolsUtil::getUserConfig().value("cp_result").toString(), QString());
    // The same counter is still listening, so the second merge brings the total from 1 to 2.
    EXPECT_EQ(refresh.count, 2);
}

TEST_F(RecommendFilterStore, StoringIntentKeysTakesOnlyTheTenIntentKeysOfTheWorkingFilter)
{
    // The screen was opened with an old copy; meanwhile the test result stored a personality type.
    const QVariantMap working{{"loc_name", QStringLiteral("河南")},
                              {"score", "600"},
                              {"batch", "bk1"},
                              {"filter_type", "num"},
                              {"token", "abc"},
                              {"start", 40},
                              {"count", 20},
                              {"sch_level", "[\"985\",\"211\"]"}, // read tolerantly, written in the Part's form
                              {"major_type", "[]"},                // no value: no key
                              {"loc_city", "[\"110000\",]"}};
    // Differs from the working copy on purpose: a score of 620 against 600, a personality type the
    // copy lacks, and two intent keys that the write has to clear.
    setUser(kKey, QVariantMap{{"loc_name", QStringLiteral("河南")},
                              {"score", "620"},
                              {"batch", "bk1"},
                              {"cp_result", "ESTJ"},
                              {"major_type", "[\"工学\",]"},
                              {"loc_province", "[\"410000\",]"}});
    RefreshCounter refresh;

    RecommendFilter::storeIntentKeys(working);

    // Score stays 620 and cp_result stays, since neither is an intent key. major_type goes because
    // its working list is empty, and loc_province because the working copy has no such key.
    // sch_level gains the trailing comma.
    EXPECT_EQ(storedRaw(), (QVariantMap{{"loc_name", QStringLiteral("河南")},
                                        {"score", "620"},
                                        {"batch", "bk1"},
                                        {"cp_result", "ESTJ"},
                                        {"sch_level", "[\"985\",\"211\",]"},
                                        {"loc_city", "[\"110000\",]"}}));
    EXPECT_EQ(refresh.count, 1);
}

TEST_F(RecommendFilterStore, StoredNeverHandsOutRequestKeys)
{
    // Seeds request keys straight into the config, as a map saved without merge() could contain
    // them, so the filtering has to happen on reading.
    setUser(kKey, QVariantMap{{"token", "t"}, {"start", 20}, {"count", 20}, {"filter_type", "num"}, {"wl", "li"}});
    EXPECT_EQ(RecommendFilter::stored(), (QVariantMap{{"wl", "li"}}));
    EXPECT_TRUE(RecommendFilter::isStored());
}

} // namespace
