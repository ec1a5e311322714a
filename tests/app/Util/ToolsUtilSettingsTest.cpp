/*
 * Checks how ToolsUtil keeps the user and app settings: what survives a restart, what reaches the
 * file, and how the version, first-open and campaign marks use the same storage. Callers read a
 * whole dictionary, change their copy and save it back, and each save must leave the other
 * dictionary alone. The user token takes another path: saving moves it to SecretStore and reading
 * puts it back into the dictionary. restart() reloads UserDefaults so that checks see what was
 * really stored, and settingsFileBytes() looks at the file behind the readers' backs.
 */
#include <QFile>

#include <limits>

#include <gtest/gtest.h>

#include "TempHome.h"
#include "Util/ToolsUtil.h"
#include "foundation/BundleInfo.h"
#include "foundation/SecretStore.h"
#include "foundation/UserDefaults.h"

namespace {

// Each test works in the home directory provided by AppHomeTest, where settings.json is looked
// for.
class ToolsUtilSettings : public AppHomeTest
{
protected:
    // Versions set for a test live outside the fixture object and would otherwise carry over into
    // the next test.
    void TearDown() override { BundleInfo::resetForTesting(); }

    // Stands in for a relaunch as far as the settings go. The SecretStore cache is not touched, so
    // a test about the token has to reset that as well.
    static void restart() { UserDefaults::standard().reload(); }

    // Reads the raw file, because getUserConfig merges the token in and so cannot show whether it
    // was written to disk.
    QByteArray settingsFileBytes() const
    {
        QFile file(home.filePath(QStringLiteral("settings.json")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

TEST_F(ToolsUtilSettings, FirstLaunchGivesEmptyDictionaries)
{
    EXPECT_TRUE(ToolsUtil::getUserConfig().isEmpty());
    EXPECT_TRUE(ToolsUtil::getAppConfig().isEmpty());
    // A key that was never stored gives an invalid variant, which readers can tell apart from an
    // empty text.
    EXPECT_FALSE(ToolsUtil::getUserConfig().value(QStringLiteral("user_last_score")).isValid());
}

TEST_F(ToolsUtilSettings, RoundTripAcrossARestartKeepsTypesAndTheOtherDictionary)
{
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("current_location"), QStringLiteral("湖北"));
    app.insert(QStringLiteral("former_activity_id"), 7);
    // The app settings are saved before the user settings, so a user save that overwrote them
    // would be caught after the restart.
    ToolsUtil::saveAppConfigToNSUserDefaults(app);

    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_last_score"), QStringLiteral("598"));
    user.insert(QStringLiteral("user_didLogin"), true);
    user.insert(QStringLiteral("user_collect_sch_count"), QStringLiteral("3"));
    user.insert(QStringLiteral("recommend_filter_param_dict"),
                QVariantMap{{QStringLiteral("loc_name"), QStringLiteral("湖北")}, {QStringLiteral("count"), 20}});
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    restart();

    const QVariantMap readUser = ToolsUtil::getUserConfig();
    EXPECT_EQ(readUser.value(QStringLiteral("user_last_score")), QVariant(QStringLiteral("598")));
    // The flag has to return as a boolean, not as the text "true".
    EXPECT_EQ(readUser.value(QStringLiteral("user_didLogin")).typeId(), QMetaType::Bool);
    EXPECT_EQ(readUser.value(QStringLiteral("recommend_filter_param_dict")).toMap().value(QStringLiteral("count")).toInt(), 20);
    const QVariantMap readApp = ToolsUtil::getAppConfig();
    EXPECT_EQ(readApp.value(QStringLiteral("current_location")).toString(), QStringLiteral("湖北"));
    // The exact numeric type is left open; what matters is that the id did not turn into text.
    EXPECT_NE(readApp.value(QStringLiteral("former_activity_id")).typeId(), QMetaType::QString);

    // Changing one key of the user settings keeps every other key and the app settings.
    QVariantMap changed = readUser;
    changed.insert(QStringLiteral("user_last_score"), QStringLiteral("601"));
    // Saving replaces the user dictionary instead of merging into it, so a key removed from the
    // copy has to be gone after the restart.
    changed.remove(QStringLiteral("user_collect_sch_count"));
    ToolsUtil::saveUserConfigToNSUserDefaults(changed);
    restart();
    const QVariantMap after = ToolsUtil::getUserConfig();
    EXPECT_EQ(after.value(QStringLiteral("user_last_score")).toString(), QStringLiteral("601"));
    EXPECT_FALSE(after.contains(QStringLiteral("user_collect_sch_count")));
    EXPECT_TRUE(after.value(QStringLiteral("user_didLogin")).toBool());
    EXPECT_EQ(ToolsUtil::getAppConfig(), readApp);
}

TEST_F(ToolsUtilSettings, TokenStaysOutOfTheSettingsFileButReadersGetIt)
{
    const QString token = QStringLiteral("tok-5f1c9a-SECRET-77");
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_token"), token);
    user.insert(QStringLiteral("user_nickName"), QStringLiteral("小明"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);

    EXPECT_FALSE(settingsFileBytes().contains(token.toUtf8()));
    EXPECT_FALSE(settingsFileBytes().contains("user_token"));
    // This also shows that the file was read: if it could not be opened the bytes would be empty,
    // and the two checks above would pass without meaning anything.
    EXPECT_TRUE(settingsFileBytes().contains("user_nickName"));
    EXPECT_EQ(ToolsUtil::getUserConfig().value(QStringLiteral("user_token")).toString(), token);

    restart();
    // Without this the token could be answered from memory, and the test would not show that it
    // was stored for good.
    SecretStore::resetCacheForTesting();
    EXPECT_EQ(ToolsUtil::getUserConfig().value(QStringLiteral("user_token")).toString(), token);
    // Reading the dictionary by its storage name has to merge the token in as well.
    EXPECT_EQ(ToolsUtil::getUserDefaults(QStringLiteral("userConfig")).value(QStringLiteral("user_token")).toString(), token);
    EXPECT_FALSE(ToolsUtil::getAppConfig().contains(QStringLiteral("user_token")));

    // Signing out: the copy saved without the token removes it.
    QVariantMap signedOut = ToolsUtil::getUserConfig();
    // A saved user dictionary without the token deletes it from SecretStore. A caller that wants
    // to change one setting must therefore start from getUserConfig(), or the save signs the user
    // out.
    signedOut.remove(QStringLiteral("user_token"));
    ToolsUtil::saveUserConfigToNSUserDefaults(signedOut);
    EXPECT_FALSE(ToolsUtil::getUserConfig().contains(QStringLiteral("user_token")));
    EXPECT_FALSE(SecretStore::read(QStringLiteral("user_token")).has_value());
    EXPECT_EQ(ToolsUtil::getUserConfig().value(QStringLiteral("user_nickName")).toString(), QStringLiteral("小明"));
}

// Reads come in quick succession and may share what they return: each still shows the latest settings
// and token, and what one reader changes in its copy never reaches the next.
TEST_F(ToolsUtilSettings, EveryReadShowsTheLatestSettingsAndTokenWhateverEarlierReadersDid)
{
    const QString first = QStringLiteral("tok-first-1");
    const QString second = QStringLiteral("tok-second-2");
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_token"), first);
    user.insert(QStringLiteral("user_last_score"), QStringLiteral("600"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);

    QVariantMap read = ToolsUtil::getUserConfig();
    EXPECT_EQ(read.value(QStringLiteral("user_token")).toString(), first);
    // Qt maps share their data until one is changed. The insert has to detach this copy, so the
    // stored dictionary and later readers keep the real token.
    read.insert(QStringLiteral("scribbled"), true);
    read.insert(QStringLiteral("user_token"), QStringLiteral("scribbled"));
    const QVariantMap again = ToolsUtil::getUserConfig();
    EXPECT_FALSE(again.contains(QStringLiteral("scribbled")));
    EXPECT_EQ(again.value(QStringLiteral("user_token")).toString(), first);

    // The token changed in the secret store alone, the settings untouched.
    ASSERT_TRUE(SecretStore::write(QStringLiteral("user_token"), second));
    // A merged dictionary cached on the settings alone would still answer with the first token
    // here, so a change in SecretStore has to be noticed too.
    EXPECT_EQ(ToolsUtil::getUserConfig().value(QStringLiteral("user_token")).toString(), second);

    // The settings changed, the token untouched.
    QVariantMap changed = ToolsUtil::getUserConfig();
    changed.insert(QStringLiteral("user_last_score"), QStringLiteral("601"));
    ToolsUtil::saveUserConfigToNSUserDefaults(changed);
    // The reverse case: the new score has to appear, together with the token that is still the
    // second one.
    const QVariantMap after = ToolsUtil::getUserConfig();
    EXPECT_EQ(after.value(QStringLiteral("user_last_score")).toString(), QStringLiteral("601"));
    EXPECT_EQ(after.value(QStringLiteral("user_token")).toString(), second);

    // Removal behind the settings' back counts as a change as well: the key disappears while the
    // score stays.
    ASSERT_TRUE(SecretStore::remove(QStringLiteral("user_token")));
    EXPECT_FALSE(ToolsUtil::getUserConfig().contains(QStringLiteral("user_token")));
    EXPECT_EQ(ToolsUtil::getUserConfig().value(QStringLiteral("user_last_score")).toString(), QStringLiteral("601"));
}

TEST_F(ToolsUtilSettings, VersionMarksFollowTheShortVersionOnly)
{
    BundleInfo::setVersionsForTesting(QStringLiteral("3.2.0"), QStringLiteral("15"));
    // The full version is the short version and the build number joined by a dot.
    EXPECT_EQ(ToolsUtil::getAppFullVerion(), QStringLiteral("3.2.0.15"));
    // With no version stored yet the app counts as updated, and it goes on doing so until
    // setAppVersion() stores the current one.
    EXPECT_TRUE(ToolsUtil::isAppUpdated());
    ToolsUtil::setAppVersion();
    EXPECT_FALSE(ToolsUtil::isAppUpdated());
    EXPECT_EQ(ToolsUtil::getAppConfig().value(QStringLiteral("app_last_version")).toString(), QStringLiteral("3.2.0"));

    // Going from build 15 to 16 under the same short version is not an update, because the stored
    // mark holds 3.2.0 without the build.
    BundleInfo::setVersionsForTesting(QStringLiteral("3.2.0"), QStringLiteral("16"));
    restart();
    EXPECT_FALSE(ToolsUtil::isAppUpdated());

    BundleInfo::setVersionsForTesting(QStringLiteral("3.3.0"), QStringLiteral("16"));
    EXPECT_TRUE(ToolsUtil::isAppUpdated());
    ToolsUtil::setAppVersion();
    EXPECT_FALSE(ToolsUtil::isAppUpdated());
}

TEST_F(ToolsUtilSettings, FirstOpenFlagIsANumber)
{
    EXPECT_FALSE(ToolsUtil::isNotFirstOpenApp());
    ToolsUtil::setIsNotFirstOpenApp(true);
    EXPECT_TRUE(ToolsUtil::isNotFirstOpenApp());
    EXPECT_NE(ToolsUtil::getAppConfig().value(QStringLiteral("is_not_first_open_app")).typeId(), QMetaType::QString);
    ToolsUtil::setIsNotFirstOpenApp(false);
    EXPECT_FALSE(ToolsUtil::isNotFirstOpenApp());
}

TEST_F(ToolsUtilSettings, CampaignShownOncePerNewId)
{
    // Just the last id is remembered. After 7 and then 8, campaign 7 counts as new again, and the
    // fifth step finds it already shown.
    const std::pair<qint64, bool> steps[] = {{7, false}, {7, true}, {8, false}, {7, false}, {7, true}};
    for (const auto &[id, expected] : steps) {
        // The call both answers and records the id, so it is made exactly once per step; a second
        // call would return true.
        EXPECT_EQ(ToolsUtil::isHadFirstShowActivityWithID(id), expected) << id;
        // Forces the next step to find the id in the stored settings.
        restart();
    }
}

} // namespace

TEST_F(ToolsUtilSettings, CampaignIdsBeyondDoublePrecisionStayApart)
{
    // 2^53 + 1 and 2^53 are one double; as 64-bit integers they are two campaigns.
    constexpr qint64 kFirst = 9007199254740993LL;
    constexpr qint64 kSecond = 9007199254740992LL;
    EXPECT_FALSE(ToolsUtil::isHadFirstShowActivityWithID(kFirst));
    restart();
    EXPECT_EQ(ToolsUtil::getAppConfig().value(QStringLiteral("former_activity_id")).toLongLong(), kFirst);
    // The digits are checked on disk too: written as a double, this id would end in 992.
    EXPECT_TRUE(settingsFileBytes().contains("9007199254740993"));
    EXPECT_TRUE(ToolsUtil::isHadFirstShowActivityWithID(kFirst));
    // A comparison made in doubles would take the second id for the first and return true.
    EXPECT_FALSE(ToolsUtil::isHadFirstShowActivityWithID(kSecond));
    restart();
    EXPECT_EQ(ToolsUtil::getAppConfig().value(QStringLiteral("former_activity_id")).toLongLong(), kSecond);
    // The second id has replaced the first, so the first one is new again.
    EXPECT_FALSE(ToolsUtil::isHadFirstShowActivityWithID(kFirst));

    // Whole numbers of every size keep their exact value in the store across a restart.
    for (const qint64 n : {qint64(0), qint64(-1), kFirst, -kFirst, std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min()}) {
        UserDefaults::standard().setValue(QStringLiteral("n"), n);
        restart();
        const QVariant back = UserDefaults::standard().value(QStringLiteral("n"));
        EXPECT_EQ(back.toLongLong(), n);
        // The value check alone is not enough, since 0 and -1 survive a trip through a double
        // unharmed. The largest qint64, 9223372036854775807, would become 9223372036854775808.
        EXPECT_NE(back.typeId(), QMetaType::Double) << n;
    }
}
