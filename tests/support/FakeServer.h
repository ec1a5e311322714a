#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// An HTTP server on a free loopback port, running on its own threads, for tests. It records every
// request and answers from replies the test scripts per path; it can also answer slowly, cut a body
// short, send a wrong content type, or close the connection.
class FakeServer
{
public:
    struct Reply
    {
        enum class Mode {
            Normal,
            Slow,            // waits delayMs before answering
            CutShort,        // announces the whole body, sends half, then holds the connection open
            CloseConnection, // sends the status line and headers, then closes before the body
        };

        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        Mode mode = Mode::Normal;
        int delayMs = 0;
        QList<QPair<QByteArray, QByteArray>> headers;

        static Reply json(const QJsonObject &object, int status = 200);
        static Reply text(const QByteArray &body, const QByteArray &contentType, int status = 200);
        static Reply slow(int delayMs, Reply reply);
        static Reply cutShort(const QByteArray &body);
        static Reply closeConnection();
    };

    struct Part
    {
        QString name;
        QString filename;
        QString contentType;
        QByteArray content;
    };

    struct Request
    {
        QString method;
        QString path;                             // decoded path, without the query
        QByteArray rawQuery;                      // as it arrived
        QList<QPair<QString, QString>> query;     // decoded, in the order sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;                          // empty for multipart requests: see parts
        QList<Part> parts;                        // multipart fields in the order sent

        QString queryValue(const QString &key) const;
        bool hasQueryKey(const QString &key) const;
        QByteArray header(const QByteArray &name) const; // case-insensitive
        QStringList partNames() const;
        QString partValue(const QString &name) const;
    };

    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>/"
    QUrl url(const QString &pathAndQuery) const;

    // Scripts the answer for a path (exact match, without the query), for every method.
    void setReply(const QString &path, const Reply &reply);
    // Scripts the answer for a path from each request (its query, say); runs on the server's thread.
    using Responder = std::function<Reply(const Request &request)>;
    void setResponder(const QString &path, Responder responder);
    // Answers the next requests of a path one each, in order, before its responder or scripted reply.
    void queueReplies(const QString &path, const QList<Reply> &replies);
    // Answer for paths without a scripted reply; by default 404 with an empty JSON object.
    void setDefaultReply(const Reply &reply);
    // Answers the requests of every path without a scripted reply, responder or queued reply, in place
    // of the default reply (null: none); runs on the server's threads, several at once.
    void setFallbackResponder(Responder responder);

    // Called on a server thread with each request as it arrives, before it is answered (null: none).
    void setRequestObserver(std::function<void(const Request &)> observer);

    QList<Request> requests() const;
    Request lastRequest() const; // an empty Request when nothing arrived
    int requestCount() const;
    void clearRequests();

private:
    struct State;
    std::unique_ptr<State> d;
};
