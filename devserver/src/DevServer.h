#pragma once

#include "Context.h"
#include "RequestGate.h"

#include <QString>

#include <memory>
#include <string>

class DeadlineServer;

// The HTTP side: one port for every endpoint role ("/api/", "/account/" and the web host at the root),
// answers in the envelope, a cap on body size, and the school logos.
class DevServer
{
public:
    DevServer(Context &context, const QString &dataDir);
    ~DevServer();

    // Binds the address; answers the port (a free one for port 0), or -1.
    int bind(const QString &host, int port);
    // Serves until stop() or the process ends.
    bool run();
    void stop();

    static constexpr size_t kMaxBody = 1024 * 1024;
    static constexpr int kReadTimeoutSecs = 2;
    static constexpr int kHeaderDeadlineSecs = 5;
    static constexpr int kBodyDeadlineSecs = 30;
    // A body must bring 1 KB (or its end) in every 2 s after its header lines.
    static constexpr size_t kMinBodyBytes = 1024;
    static constexpr int kBodyRateWindowSecs = 2;
    static constexpr size_t kWorkers = 32;

private:
    static RequestGate::Limits limits();
    static std::string refusalBody(int status, const char *reason);
    void installStatic();

    Context &m_ctx;
    QString m_dataDir;
    std::unique_ptr<DeadlineServer> m_server;
};
