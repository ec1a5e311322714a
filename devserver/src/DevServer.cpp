#include "DevServer.h"

#include "AccountHandlers.h"
#include "BannerHandlers.h"
#include "AnswerEncoding.h"
#include "Accounts.h"
#include "ApiError.h"
#include "CatalogueHandlers.h"
#include "CollectHandlers.h"
#include "DeadlineServer.h"
#include "Envelope.h"
#include "FormHandlers.h"
#include "HomePages.h"
#include "ProfileHandlers.h"
#include "RecommendHandlers.h"
#include "Router.h"
#include "ScoreHandlers.h"
#include "ScoreHomeHandlers.h"
#include "SelectHandlers.h"
#include "WebPages.h"

#include <httplib.h>

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

DevServer::DevServer(Context &context, const QString &dataDir)
    : m_ctx(context), m_dataDir(dataDir), m_server(std::make_unique<DeadlineServer>(limits(), refusalBody))
{
    m_server->set_payload_max_length(kMaxBody);
    m_server->set_tcp_nodelay(true); // answers leave at once instead of waiting on the client's delayed ack
    // What the answers' Keep-Alive header tells: the gate lets an idle connection go after this long.
    m_server->set_keep_alive_timeout(kReadTimeoutSecs);
    m_server->set_error_handler([](const httplib::Request &request, httplib::Response &response) {
        // The connection ends after any refusal; the client is told so.
        response.set_header("Connection", "close");
        if (response.status == 413)
            Router::reply(response, Envelope::error(ApiError::ParameterError, QStringLiteral("request body too large")), 413,
                          &request);
        else if (response.status == 404)
            Router::reply(response, Envelope::error(404, QStringLiteral("not found")), 404, &request);
        else
            Router::reply(response, Envelope::error(ApiError::ParameterError, QStringLiteral("bad request")),
                          response.status, &request);
    });

    Router router(*m_server);
    AccountHandlers(m_ctx).install(router);
    ProfileHandlers(m_ctx).install(router);
    ScoreHandlers(m_ctx).install(router);
    ScoreHomeHandlers(m_ctx).install(router);
    RecommendHandlers(m_ctx).install(router);
    SelectHandlers(m_ctx).install(router);
    CatalogueHandlers(m_ctx).install(router);
    CollectHandlers(m_ctx).install(router);
    FormHandlers(m_ctx).install(router);
    BannerHandlers(m_ctx).install(router);
    WebPages::install(*m_server);
    HomePages::install(*m_server, m_ctx.catalogue);
    installStatic();
}

DevServer::~DevServer() = default;

RequestGate::Limits DevServer::limits()
{
    // Each request gets its whole header and its whole body in a bounded time, and its body must keep
    // coming at a minimum rate, whatever pace the client sends at; a client that stops sending is let go
    // after the idle limit. Requests are read whole before a worker takes them, so slow clients hold no
    // worker however many they are.
    RequestGate::Limits limits;
    limits.header = std::chrono::seconds(kHeaderDeadlineSecs);
    limits.body = std::chrono::seconds(kBodyDeadlineSecs);
    limits.idle = std::chrono::seconds(kReadTimeoutSecs);
    limits.minBodyBytes = kMinBodyBytes;
    limits.rateWindow = std::chrono::seconds(kBodyRateWindowSecs);
    limits.framing.bodyBytes = kMaxBody;
    limits.write.write = std::chrono::seconds(kBodyDeadlineSecs);
    limits.write.idle = std::chrono::seconds(kReadTimeoutSecs);
    limits.workers = kWorkers;
    return limits;
}

std::string DevServer::refusalBody(int status, const char *reason)
{
    const QString msg = status == 413 ? QStringLiteral("request body too large") : QString::fromUtf8(reason);
    return QJsonDocument(Envelope::error(ApiError::ParameterError, msg)).toJson(QJsonDocument::Compact).toStdString();
}

int DevServer::bind(const QString &host, int port)
{
    const int bound = port == 0 ? m_server->bind_to_any_port(host.toStdString())
                                : (m_server->bind_to_port(host.toStdString(), port) ? port : -1);
    if (bound > 0)
        m_server->widenBacklog();
    return bound;
}

bool DevServer::run()
{
    return m_server->listen_after_bind();
}

void DevServer::stop()
{
    m_server->stop();
}

void DevServer::installStatic()
{
    const QString logoDir = m_dataDir + QStringLiteral("/logos/");
    m_server->Get(R"(/static/logo/([0-9]{1,8})\.svg)", [logoDir](const httplib::Request &request, httplib::Response &response) {
        QFile file(logoDir + QString::fromStdString(request.matches[1].str()) + QStringLiteral(".svg"));
        if (!file.open(QIODevice::ReadOnly)) {
            response.status = 404;
            return;
        }
        AnswerEncoding::send(&request, response, file.readAll().toStdString(), "image/svg+xml");
    });
    m_server->Get("/", [](const httplib::Request &request, httplib::Response &response) {
        AnswerEncoding::send(&request, response, "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Brightpath</title></head>"
                             "<body><h1>Brightpath stand-in server</h1><p>The API lives under /api/ and /account/.</p>"
                             "</body></html>",
                             "text/html; charset=utf-8");
    });
    // The web host's session hand-over: signing in only checks the token; signing out ends its session.
    Router router(*m_server);
    Accounts &accounts = m_ctx.accounts;
    router.get(QStringLiteral("/login.do"), [&accounts](const RequestFields &f) {
        accounts.requireUser(f);
        return Envelope::ok();
    });
    router.get(QStringLiteral("/logout.do"), [&accounts](const RequestFields &f) {
        accounts.revokeToken(f);
        return Envelope::ok();
    });
}
