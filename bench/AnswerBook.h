#pragma once

// The stand-in server's answers, asked once and kept, served by a loopback test server: a request the
// book does not hold yet is sent on to the stand-in server while the book is learning, and its answer
// kept for the same request (method, path, query and body) and, failing that, for its path. It can
// also hand its answers out one at a time, a fixed time apart, so that what a screen draws after each
// answer can be taken before the next one comes.
#include "FakeServer.h"

#include <httplib.h>

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

class AnswerBook
{
public:
    using Clock = std::chrono::steady_clock;

    AnswerBook(FakeServer &server, const QString &standInBase) : m_server(server)
    {
        const QUrl base(standInBase);
        m_host = base.host().toStdString();
        m_port = base.port();
        server.setFallbackResponder([this](const FakeServer::Request &r) { return respond(r); });
    }
    ~AnswerBook() { m_server.setFallbackResponder(nullptr); }
    AnswerBook(const AnswerBook &) = delete;
    AnswerBook &operator=(const AnswerBook &) = delete;

    // While learning, what the book does not hold is asked of the stand-in server.
    void setLearning(bool learning)
    {
        std::lock_guard lock(m_mutex);
        m_learning = learning;
    }
    // Answers go out at least this far apart (0: each as soon as it is asked for).
    void setPace(int ms)
    {
        std::lock_guard lock(m_mutex);
        m_paceMs = ms;
        m_lastRelease = Clock::now();
        m_releases.clear();
        m_arrivals.clear();
    }
    // How many paced answers have gone out by now.
    int released() const
    {
        std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        return int(std::count_if(m_releases.cbegin(), m_releases.cend(), [now](Clock::time_point t) { return t <= now; }));
    }
    // For each request since setPace, in the order they came: how many answers had gone out before it.
    std::vector<int> arrivals() const
    {
        std::lock_guard lock(m_mutex);
        return m_arrivals;
    }
    int size() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_exact.size());
    }

private:
    static QByteArray keyOf(const FakeServer::Request &r)
    {
        QByteArray key = r.method.toLatin1() + ' ' + r.path.toUtf8() + '?' + r.rawQuery + '\n' + r.body;
        for (const FakeServer::Part &p : r.parts)
            key += '\n' + p.name.toUtf8() + '=' + (p.filename.isEmpty() ? p.content : p.filename.toUtf8());
        return key;
    }

    FakeServer::Reply ask(const FakeServer::Request &r) const
    {
        httplib::Client client(m_host, m_port);
        client.set_read_timeout(20, 0);
        httplib::Request request;
        request.method = r.method.toStdString();
        request.path = QUrl::toPercentEncoding(r.path, "/").toStdString() + (r.rawQuery.isEmpty() ? "" : "?" + r.rawQuery.toStdString());
        for (const auto &[name, value] : r.headers) {
            const QByteArray lower = name.toLower();
            if (lower == "host" || lower == "content-length" || lower == "accept-encoding" || lower == "connection")
                continue;
            request.set_header(name.toStdString(), value.toStdString());
        }
        httplib::Response response;
        if (!r.parts.isEmpty()) {
            // A form of parts goes out as one again, with a boundary of the client's own.
            httplib::Headers headers;
            for (const auto &[name, value] : request.headers)
                if (QByteArray::fromStdString(name).toLower() != "content-type")
                    headers.emplace(name, value);
            httplib::MultipartFormDataItems items;
            for (const FakeServer::Part &p : r.parts)
                items.push_back({p.name.toStdString(), p.content.toStdString(), p.filename.toStdString(), p.contentType.toStdString()});
            const httplib::Result result = client.Post(request.path, headers, items);
            if (!result)
                return FakeServer::Reply::json({}, 502);
            response = result.value();
        } else {
            request.body = r.body.toStdString();
            httplib::Error error = httplib::Error::Success;
            if (!client.send(request, response, error))
                return FakeServer::Reply::json({}, 502);
        }
        FakeServer::Reply reply = FakeServer::Reply::text(QByteArray::fromStdString(response.body),
                                                          QByteArray::fromStdString(response.get_header_value("Content-Type")),
                                                          response.status);
        return reply;
    }

    FakeServer::Reply respond(const FakeServer::Request &r)
    {
        const QByteArray key = keyOf(r);
        FakeServer::Reply reply = FakeServer::Reply::json({}, 404);
        bool known = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_exact.contains(key)) {
                reply = m_exact.value(key);
                known = true;
            } else if (!m_learning && m_byPath.contains(r.path)) {
                reply = m_byPath.value(r.path);
                known = true;
            }
        }
        if (!known && m_learning) {
            reply = ask(r);
            std::lock_guard lock(m_mutex);
            m_exact.insert(key, reply);
            m_byPath.insert(r.path, reply);
        }
        std::lock_guard lock(m_mutex);
        if (m_paceMs > 0) {
            const Clock::time_point now = Clock::now();
            m_arrivals.push_back(int(std::count_if(m_releases.cbegin(), m_releases.cend(), [now](Clock::time_point t) { return t <= now; })));
            const Clock::time_point at = std::max(now, m_lastRelease + std::chrono::milliseconds(m_paceMs));
            m_lastRelease = at;
            m_releases.push_back(at);
            const int wait = int(std::chrono::duration_cast<std::chrono::milliseconds>(at - now).count());
            if (wait > 0)
                reply = FakeServer::Reply::slow(wait, reply);
        }
        return reply;
    }

    FakeServer &m_server;
    std::string m_host;
    int m_port = 0;
    mutable std::mutex m_mutex;
    bool m_learning = true;
    QHash<QByteArray, FakeServer::Reply> m_exact;
    QHash<QString, FakeServer::Reply> m_byPath;
    int m_paceMs = 0;
    Clock::time_point m_lastRelease;
    std::vector<Clock::time_point> m_releases;
    std::vector<int> m_arrivals;
};
