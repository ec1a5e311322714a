#pragma once

#include "FakeServer.h"
#include "ShellFixture.h"
#include "TestUtil.h"

#include "Launch/LaunchChoice.h"
#include "foundation/HttpClient.h"
#include "foundation/StepClock.h"

#include <QJsonObject>

// A launch that asks for a root (and maybe a screen over it) as `--root` / `--open` would, on the
// moved step clock, against a fake server that answers every request, so that no answer of these
// screens arrives as a failure in a later test.
class LaunchRootFixture : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        server.setDefaultReply(FakeServer::Reply::json(QJsonObject{{QStringLiteral("code"), 0}}));
        ServerUtil::setWebHost(server.baseUrl());
        ServerUtil::setAccountSite(server.baseUrl() + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(server.baseUrl() + QStringLiteral("account/"));
    }
    void TearDown() override
    {
        delegate.reset();
        flushDeletes();
        HttpClient::shared().clearConnections();
        TestUtil::spin(20);
        ShellTest::TearDown();
        LaunchChoice::setCurrent({});
    }

    AppDelegate *launchWith(const QStringList &arguments, const QString &environmentRoot = {})
    {
        const LaunchChoice::Request request = LaunchChoice::parse(arguments, environmentRoot);
        EXPECT_TRUE(request.error.isEmpty()) << request.error.toStdString();
        LaunchChoice::setCurrent(request);
        AppDelegate *d = launch();
        flushDeletes();
        return d;
    }

    FakeServer server;
    StepClock::ScopedManual clock;
};
