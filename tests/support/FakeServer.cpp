#include "FakeServer.h"

#include "AnswerEncoding.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Enough for every keep-alive connection a test or benchmark keeps open at once.
constexpr size_t kWorkers = 48;

QString decodeComponent(std::string_view raw)
{
    QByteArray bytes(raw.data(), qsizetype(raw.size()));
    bytes.replace('+', ' ');
    return QUrl::fromPercentEncoding(bytes);
}

QList<QPair<QString, QString>> parseQuery(const QByteArray &raw)
{
    QList<QPair<QString, QString>> pairs;
    if (raw.isEmpty())
        return pairs;
    for (const QByteArray &item : raw.split('&')) {
        const qsizetype eq = item.indexOf('=');
        const std::string_view whole(item.constData(), size_t(item.size()));
        if (eq < 0)
            pairs.append({decodeComponent(whole), QString()});
        else
            pairs.append({decodeComponent(whole.substr(0, size_t(eq))), decodeComponent(whole.substr(size_t(eq) + 1))});
    }
    return pairs;
}

} // namespace

struct FakeServer::State
{
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable QMutex mutex;
    QHash<QString, Reply> replies;
    QHash<QString, Responder> responders;
    QHash<QString, QList<Reply>> queued; // answered first, one request each, before responders and replies
    Reply defaultReply;
    Responder fallback;
    QList<Request> requests;
    std::function<void(const Request &)> observer;

    // Wakes handlers that wait (slow answers, held connections) when the server stops.
    std::mutex stopMutex;
    std::condition_variable stopCondition;
    bool stopping = false;

    // Returns true when the server is stopping.
    bool waitFor(std::chrono::milliseconds duration)
    {
        std::unique_lock lock(stopMutex);
        return stopCondition.wait_for(lock, duration, [this] { return stopping; });
    }

    Request record(const httplib::Request &req, const QByteArray &body, const QList<Part> &parts)
    {
        Request r;
        r.method = QString::fromStdString(req.method);
        const QByteArray target = QByteArray::fromStdString(req.target);
        const qsizetype q = target.indexOf('?');
        r.path = QUrl::fromPercentEncoding(q < 0 ? target : target.left(q));
        r.rawQuery = q < 0 ? QByteArray() : target.mid(q + 1);
        r.query = parseQuery(r.rawQuery);
        for (const auto &[name, value] : req.headers)
            r.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        r.body = body;
        r.parts = parts;
        std::function<void(const Request &)> notify;
        {
            QMutexLocker locker(&mutex);
            requests.append(r);
            notify = observer;
        }
        if (notify)
            notify(r);
        return r;
    }

    void answer(const Request &recorded, const httplib::Request &req, httplib::Response &res)
    {
        Reply reply;
        Responder responder;
        {
            QMutexLocker locker(&mutex);
            QList<Reply> &waiting = queued[recorded.path];
            if (!waiting.isEmpty()) {
                reply = waiting.takeFirst();
            } else {
                reply = replies.value(recorded.path, defaultReply);
                responder = responders.value(recorded.path);
                if (!responder && !replies.contains(recorded.path))
                    responder = fallback;
            }
        }
        if (responder)
            reply = responder(recorded);
        res.status = reply.status;
        for (const auto &[name, value] : reply.headers)
            res.set_header(name.toStdString(), value.toStdString());
        const std::string contentType = reply.contentType.toStdString();
        const std::string body = reply.body.toStdString();

        switch (reply.mode) {
        case Reply::Mode::Slow:
            if (waitFor(std::chrono::milliseconds(reply.delayMs)))
                return;
            AnswerEncoding::send(&req, res, body, contentType);
            break;
        case Reply::Mode::Normal:
            AnswerEncoding::send(&req, res, body, contentType);
            break;
        case Reply::Mode::CutShort:
            res.set_content_provider(body.size(), contentType,
                                     [this, body](size_t offset, size_t, httplib::DataSink &sink) {
                                         if (offset == 0) {
                                             const size_t half = body.size() / 2;
                                             sink.write(body.data(), half);
                                             return true;
                                         }
                                         // Hold the connection open without sending the rest.
                                         waitFor(std::chrono::minutes(5));
                                         return false;
                                     });
            break;
        case Reply::Mode::CloseConnection:
            res.set_content_provider(body.size() + 1, contentType,
                                     [](size_t, size_t, httplib::DataSink &) { return false; });
            break;
        }
    }
};

FakeServer::Reply FakeServer::Reply::json(const QJsonObject &object, int status)
{
    Reply r;
    r.status = status;
    r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return r;
}

FakeServer::Reply FakeServer::Reply::text(const QByteArray &body, const QByteArray &contentType, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

FakeServer::Reply FakeServer::Reply::slow(int delayMs, Reply reply)
{
    reply.mode = Mode::Slow;
    reply.delayMs = delayMs;
    return reply;
}

FakeServer::Reply FakeServer::Reply::cutShort(const QByteArray &body)
{
    Reply r;
    r.body = body;
    r.mode = Mode::CutShort;
    return r;
}

FakeServer::Reply FakeServer::Reply::closeConnection()
{
    Reply r;
    r.body = "{}";
    r.mode = Mode::CloseConnection;
    return r;
}

QString FakeServer::Request::queryValue(const QString &key) const
{
    for (const auto &[k, v] : query)
        if (k == key)
            return v;
    return {};
}

bool FakeServer::Request::hasQueryKey(const QString &key) const
{
    for (const auto &pair : query)
        if (pair.first == key)
            return true;
    return false;
}

QByteArray FakeServer::Request::header(const QByteArray &name) const
{
    for (const auto &[k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QStringList FakeServer::Request::partNames() const
{
    QStringList names;
    for (const Part &p : parts)
        names.append(p.name);
    return names;
}

QString FakeServer::Request::partValue(const QString &name) const
{
    for (const Part &p : parts)
        if (p.name == name)
            return QString::fromUtf8(p.content);
    return {};
}

FakeServer::FakeServer()
    : d(std::make_unique<State>())
{
    d->defaultReply = Reply::json({}, 404);

    auto plain = [this](const httplib::Request &req, httplib::Response &res) {
        d->answer(d->record(req, QByteArray::fromStdString(req.body), {}), req, res);
    };
    auto withBody = [this](const httplib::Request &req, httplib::Response &res,
                           const httplib::ContentReader &reader) {
        QByteArray body;
        QList<Part> parts;
        if (req.is_multipart_form_data()) {
            reader(
                [&](const httplib::MultipartFormData &file) {
                    parts.append({QString::fromStdString(file.name), QString::fromStdString(file.filename),
                                  QString::fromStdString(file.content_type), {}});
                    return true;
                },
                [&](const char *data, size_t length) {
                    parts.last().content.append(data, qsizetype(length));
                    return true;
                });
        } else {
            reader([&](const char *data, size_t length) {
                body.append(data, qsizetype(length));
                return true;
            });
        }
        d->answer(d->record(req, body, parts), req, res);
    };

    const std::string any = "/.*";
    d->server.Get(any, plain);
    d->server.Delete(any, plain);
    d->server.Post(any, withBody);
    d->server.Put(any, withBody);
    d->server.Patch(any, withBody);

    // Small answers go out at once (no Nagle wait), and idle keep-alive connections do not hold up stop().
    d->server.set_tcp_nodelay(true);
    d->server.set_keep_alive_timeout(1);
    // Each idle keep-alive connection holds a worker until it times out: with the library's few
    // workers, the connections of two clients (the program's and a bare one beside it) leave a new
    // request queued for that whole second.
    d->server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };

    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        qFatal("FakeServer: cannot bind a loopback port");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer()
{
    {
        std::lock_guard lock(d->stopMutex);
        d->stopping = true;
    }
    d->stopCondition.notify_all();
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
}

quint16 FakeServer::port() const
{
    return quint16(d->port);
}

QString FakeServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(d->port);
}

QUrl FakeServer::url(const QString &pathAndQuery) const
{
    QString rest = pathAndQuery;
    if (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return QUrl(baseUrl() + rest);
}

void FakeServer::setReply(const QString &path, const Reply &reply)
{
    QMutexLocker locker(&d->mutex);
    d->replies.insert(path, reply);
}

void FakeServer::setFallbackResponder(Responder responder)
{
    QMutexLocker locker(&d->mutex);
    d->fallback = std::move(responder);
}

void FakeServer::setResponder(const QString &path, Responder responder)
{
    QMutexLocker locker(&d->mutex);
    d->responders.insert(path, std::move(responder));
}

void FakeServer::queueReplies(const QString &path, const QList<Reply> &replies)
{
    QMutexLocker locker(&d->mutex);
    d->queued[path].append(replies);
}

void FakeServer::setDefaultReply(const Reply &reply)
{
    QMutexLocker locker(&d->mutex);
    d->defaultReply = reply;
}

void FakeServer::setRequestObserver(std::function<void(const Request &)> observer)
{
    QMutexLocker locker(&d->mutex);
    d->observer = std::move(observer);
}

QList<FakeServer::Request> FakeServer::requests() const
{
    QMutexLocker locker(&d->mutex);
    return d->requests;
}

FakeServer::Request FakeServer::lastRequest() const
{
    QMutexLocker locker(&d->mutex);
    return d->requests.isEmpty() ? Request() : d->requests.last();
}

int FakeServer::requestCount() const
{
    QMutexLocker locker(&d->mutex);
    return int(d->requests.size());
}

void FakeServer::clearRequests()
{
    QMutexLocker locker(&d->mutex);
    d->requests.clear();
}
