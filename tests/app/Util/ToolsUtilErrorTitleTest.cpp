/*
 * Checks which error title ToolsUtil stores for a failure code, and how network state is turned
 * into answers and texts. FakeReachability is never handed to ToolsUtil, so creating it is what
 * puts it in force, and each test keeps one alive while it asks. Titles travel through the app
 * settings: setErrorTitleWith writes error_title, and getReloadDataErrorTitle or a plain
 * getAppConfig reads it back.
 */
#include <gtest/gtest.h>

#include "FakeReachability.h"
#include "TempHome.h"
#include "Util/ToolsUtil.h"

namespace {

using ToolsUtilErrorTitle = AppHomeTest;

const QString kCannotConnect = QStringLiteral("无法连接服务器，请检查网络后重试");
const QString kServerDied = QStringLiteral("服务器开小差了，请稍后再试");
const QString kNoNetwork = QStringLiteral("网络不给力，请检查网络设置");

TEST_F(ToolsUtilErrorTitle, TitleByCodeAndReachability)
{
    struct Case
    {
        qint64 code;
        bool online;
        QString title;
    };
    // The codes -1001 and -1009 give the cannot-connect title whether online or not. Code 500
    // depends on the network: online it blames the server, offline it becomes cannot-connect.
    const Case cases[] = {
        {-1001, true, kCannotConnect}, {-1009, true, kCannotConnect}, {500, true, kServerDied}, {-1, true, kServerDied},
        {-1001, false, kCannotConnect}, {-1009, false, kCannotConnect}, {500, false, kCannotConnect},
    };
    FakeReachability reachability;
    for (const Case &c : cases) {
        reachability.setOnline(c.online);
        ToolsUtil::setErrorTitleWith(c.code);
        EXPECT_EQ(ToolsUtil::getAppConfig().value(QStringLiteral("error_title")).toString(), c.title)
            << c.code << (c.online ? " online" : " offline");
    }
}

TEST_F(ToolsUtilErrorTitle, LocalNetworkAloneCountsAsReachable)
{
    FakeReachability reachability(true, Reachability::ConnectionType::WiFi);
    EXPECT_TRUE(ToolsUtil::IsEnableInternet());
    // The connection type is left at WiFi, so the online flag alone turns the answer.
    reachability.setOnline(false);
    EXPECT_FALSE(ToolsUtil::IsEnableInternet());
}

TEST_F(ToolsUtilErrorTitle, ReloadViewTitleReplacesTheCannotConnectText)
{
    FakeReachability reachability;
    // With no title stored yet the answer is an empty optional, not an empty text.
    EXPECT_FALSE(ToolsUtil::getReloadDataErrorTitle().has_value());

    ToolsUtil::setErrorTitleWith(-1001);
    EXPECT_EQ(ToolsUtil::getReloadDataErrorTitle().value_or(QString()), kNoNetwork);
    // The global overlay reads the stored title unchanged.
    EXPECT_EQ(ToolsUtil::getAppConfig().value(QStringLiteral("error_title")).toString(), kCannotConnect);

    ToolsUtil::setErrorTitleWith(500);
    EXPECT_EQ(ToolsUtil::getReloadDataErrorTitle().value_or(QString()), kServerDied);
}

TEST_F(ToolsUtilErrorTitle, SettingTheTitleKeepsTheOtherAppSettings)
{
    FakeReachability reachability;
    // The save takes a whole dictionary, so the location is added to a copy of what is already
    // stored.
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("current_location"), QStringLiteral("四川"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    ToolsUtil::setErrorTitleWith(500);
    EXPECT_EQ(ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString(), QStringLiteral("四川"));
}

TEST(ToolsUtilConnection, ConnectionTypeTexts)
{
    using T = Reachability::ConnectionType;
    const std::pair<T, const char *> cases[] = {{T::None, "notReachable"}, {T::Cellular2G, "2G"}, {T::Cellular3G, "3G"},
                                                {T::Cellular4G, "4G"}, {T::LTE, "LTE"}, {T::WiFi, "wifi"}, {T::Ethernet, "wifi"}};
    FakeReachability reachability;
    for (const auto &[type, text] : cases) {
        reachability.setConnectionType(type);
        EXPECT_EQ(ToolsUtil::networkingStatesFromStatebar(), QString::fromLatin1(text));
    }
    // An unknown type reads as wifi while online and as notReachable while offline.
    reachability.setConnectionType(T::Unknown);
    EXPECT_EQ(ToolsUtil::networkingStatesFromStatebar(), QStringLiteral("wifi"));
    reachability.setOnline(false);
    reachability.setConnectionType(T::Unknown);
    EXPECT_EQ(ToolsUtil::networkingStatesFromStatebar(), QStringLiteral("notReachable"));
}

} // namespace
