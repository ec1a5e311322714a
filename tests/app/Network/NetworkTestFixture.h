#pragma once

#include "FakeServer.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/HttpClient.h"
#include "foundation/Reachability.h"

#include <QJsonObject>

// A reachability that says what the test wants.
class FakeReachability : public Reachability
{
public:
    bool reachable = true;
    bool isReachable() const override { return reachable; }
    ConnectionType connectionType() const override { return reachable ? ConnectionType::WiFi : ConnectionType::None; }
};

// Points every endpoint role at a fake server, each role under its own folder so a test can tell
// them apart, with a fresh app home and the province "北京" chosen.
class NetworkTest : public AppHomeTest
{
protected:
    FakeServer server;
    FakeReachability reachability;

    void SetUp() override
    {
        Reachability::setCurrent(&reachability);
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        ServerUtil::setAccountSite(server.baseUrl() + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(server.baseUrl() + QStringLiteral("acct/"));
        ServerUtil::setWebHost(server.baseUrl() + QStringLiteral("web/"));
        server.setDefaultReply(FakeServer::Reply::json(QJsonObject{{QStringLiteral("code"), 0}}));
        setProvince(QStringLiteral("北京"));
    }

    void TearDown() override
    {
        HttpClient::shared().clearConnections();
        ServerUtil::resetEndpoints();
        Reachability::setCurrent(nullptr);
    }

    static void setProvince(const std::optional<QString> &province)
    {
        QVariantMap config = ToolsUtil::getAppConfig();
        if (province)
            config.insert(QStringLiteral("current_location"), *province);
        else
            config.remove(QStringLiteral("current_location"));
        ToolsUtil::saveAppConfigToNSUserDefaults(config);
    }

    static QString errorTitle()
    {
        return ToolsUtil::getAppConfig().value(QStringLiteral("error_title")).toString();
    }
};
