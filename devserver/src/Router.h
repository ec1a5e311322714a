#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

class RequestFields;

// Binds request paths to handlers. A handler answers the whole envelope; an ApiError it throws becomes
// an answer with that code, any other failure code 10004, so no input can take the server down.
class Router
{
public:
    using Handler = std::function<QJsonObject(const RequestFields &)>;

    explicit Router(httplib::Server &server);

    void get(const QString &path, Handler handler);
    void post(const QString &path, Handler handler);

    // request, when known, lets a large answer go compressed (see AnswerEncoding).
    static void reply(httplib::Response &response, const QJsonObject &answer, int status = 200,
                      const httplib::Request *request = nullptr);

private:
    httplib::Server &m_server;
};
