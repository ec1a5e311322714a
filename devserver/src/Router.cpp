/*
 * Ties plain JSON handlers to the HTTP server. On a request the wrapper builds the fields, runs
 * the handler and sends its object, or an error envelope made from what it threw, through one
 * reply function. A failure thus shows as a code in the body while the HTTP status stays 200.
 */
#include "Router.h"

#include "AnswerEncoding.h"
#include "ApiError.h"
#include "Envelope.h"
#include "RequestFields.h"

#include <httplib.h>

#include <QJsonDocument>

#include <exception>
#include <iostream>

namespace {

httplib::Server::Handler wrap(Router::Handler handler)
{
    return [handler = std::move(handler)](const httplib::Request &request, httplib::Response &response) {
        QJsonObject answer;
        try {
            answer = handler(RequestFields(request));
        } catch (const ApiError &e) {
            answer = Envelope::error(e.code, e.msg);
        } catch (const std::exception &e) {
            // The cause goes to the log only; the client gets a fixed text.
            std::cerr << "handler failed on " << request.path << ": " << e.what() << std::endl;
            answer = Envelope::error(ApiError::ServerError, QStringLiteral("server error"));
        }
        Router::reply(response, answer, 200, &request);
    };
}

// httplib matches paths as regular expressions; ours are plain texts.
std::string pattern(QString path)
{
    // Dots are the one character escaped, so "/a.b" turns into "/a\.b"; a path given here must
    // hold no other character special to regular expressions.
    return path.replace(QLatin1String("."), QLatin1String("\\.")).toStdString();
}

} // namespace

Router::Router(httplib::Server &server) : m_server(server) {}

void Router::get(const QString &path, Handler handler)
{
    m_server.Get(pattern(path), wrap(std::move(handler)));
}

void Router::post(const QString &path, Handler handler)
{
    m_server.Post(pattern(path), wrap(std::move(handler)));
}

void Router::reply(httplib::Response &response, const QJsonObject &answer, int status, const httplib::Request *request)
{
    response.status = status;
    AnswerEncoding::send(request, response, QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString(),
                         "application/json");
}
