/*
 * Runs HTTP requests on one network access manager that lives on the main thread. send() hands out
 * an id and posts start(), which builds the request, records a Transfer under that id and connects
 * the reply's signals; finish() turns the ended reply into a Response and calls the completion.
 * The transfer table and the other plain members have no lock and rely on being used from the main
 * thread; only the id counter is atomic. A cancel or a time-out sets a flag and aborts the reply,
 * so these endings pass through finish() too.
 */
#include "HttpClient.h"

#include "CookieStore.h"
#include "DeviceInfo.h"
#include "BundleInfo.h"
#include "Dispatch.h"
#include "NetworkActivity.h"
#include "Reachability.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

// One request under way. m_transfers holds it from start() until finish() takes it out and deletes
// it; the timer is a child of the reply and goes with it. The two flags record why the reply was
// aborted, which Qt's error alone does not tell.
struct HttpClient::Transfer
{
    QNetworkReply *reply = nullptr;
    QTimer *timer = nullptr;
    Completion completion;
    bool timedOut = false;
    bool cancelled = false;
};

namespace {

QByteArray asciiOnly(const QString &text)
{
    // Decompose first so accented letters keep their base letter.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QByteArray out;
    for (QChar c : decomposed) {
        const ushort u = c.unicode();
        // Keeps printable ASCII only. "Café" decomposes to "Cafe" plus a combining accent, which
        // is dropped here; control characters go too, so no line break can get into a header
        // value.
        if (u >= 0x20 && u < 0x7f)
            out += char(u);
    }
    return out;
}

QByteArray mediaType(const QVariant &header)
{
    QByteArray value = header.toByteArray();
    // "Text/HTML; charset=utf-8" becomes "text/html".
    const int semicolon = value.indexOf(';');
    if (semicolon >= 0)
        value.truncate(semicolon);
    return value.trimmed().toLower();
}

// Whether the body is all that the answer's Content-Length announced. Qt reads an answer whose length it
// cannot parse (negative, beyond 64 bits, two lengths) up to the close and calls it whole; such an
// answer is broken, and so is one whose (uncompressed) body is not the announced length.
bool framedAsAnnounced(QNetworkReply *reply, const QByteArray &body)
{
    if (!reply->hasRawHeader("Content-Length"))
        return true;
    const QByteArray raw = reply->rawHeader("Content-Length").trimmed();
    // Eighteen digits always fit into a qint64, so the conversion below cannot overflow.
    if (raw.isEmpty() || raw.size() > 18)
        return false;
    for (const char c : raw) {
        // Signs and joined values such as "5, 5" fail here.
        if (c < '0' || c > '9')
            return false;
    }
    const qint64 announced = raw.toLongLong();
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return true; // the length counts the compressed bytes, which Qt has already unpacked
    // With 120 announced and 100 bytes read, the answer counts as broken.
    return announced == body.size();
}

bool isHttpAnswer(QNetworkReply *reply)
{
    // Qt turns statuses like 404 or 500 into errors; they are still whole HTTP answers. Errors below
    // 200 are network-level (refused, closed, cancelled) even when headers already arrived.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 arrives as error 203 with a status and passes; a connection closed after the headers
    // has status 200 but error 2 and does not.
    return status.isValid() && status.toInt() > 0
           && (reply->error() == QNetworkReply::NoError || int(reply->error()) >= 200);
}

} // namespace

HttpClient &HttpClient::shared()
{
    // Lives for the whole process; created on (or moved to) the main thread.
    static HttpClient *instance = [] {
        auto *client = new HttpClient;
        if (QCoreApplication::instance() && client->thread() != QCoreApplication::instance()->thread())
            client->moveToThread(QCoreApplication::instance()->thread());
        return client;
    }();
    return *instance;
}

HttpClient::HttpClient() = default;

quint64 HttpClient::send(const Request &request, Completion completion)
{
    const quint64 id = m_nextId.fetch_add(1);
    // Counted from the moment of the call, before the transfer starts; the matching end() is in
    // start()'s fail or in finish().
    NetworkActivity::shared().begin();
    Dispatch::mainAsync([this, id, request, completion = std::move(completion)]() mutable {
        start(id, request, std::move(completion));
    });
    return id;
}

void HttpClient::cancel(quint64 id)
{
    Dispatch::mainAsync([this, id] {
        Transfer *transfer = m_transfers.value(id);
        if (!transfer) {
            m_cancelledEarly.append(id);
            return;
        }
        // Set before abort(), which can emit finished() at once: finish() then reads the flag and
        // deletes the transfer, so nothing may use the pointer after the abort.
        transfer->cancelled = true;
        transfer->reply->abort();
    });
}

void HttpClient::clearConnections()
{
    if (!m_manager)
        return;
    // The manager's cache takes its transfer thread with it: a transfer under way would neither end
    // nor fail, and would be left waiting for its time-out.
    if (!m_transfers.isEmpty()) {
        // finish() looks at this flag when the last transfer has ended and calls back here.
        m_clearWhenIdle = true;
        return;
    }
    m_clearWhenIdle = false;
    m_manager->clearConnectionCache();
}

void HttpClient::start(quint64 id, const Request &request, Completion completion)
{
    // Created on first use, so that the manager belongs to the main thread, where start() runs.
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        CookieStore *cookies = &CookieStore::shared();
        // Makes the manager the jar's parent when both live in the same thread, which the next
        // line undoes.
        m_manager->setCookieJar(cookies);
        cookies->setParent(nullptr); // shared with the web pages; not the manager's to delete
    }

    // Ends a request that never got a reply. It uses the completion by reference, so it may be
    // called only before the completion is moved into the transfer.
    auto fail = [&](int code, const QString &text) {
        Response response;
        response.errorCode = code;
        response.errorDescription = text;
        response.url = request.url;
        if (completion)
            completion(response);
        NetworkActivity::shared().end();
    };

    if (m_cancelledEarly.removeAll(id) > 0)
        return fail(Cancelled, QStringLiteral("cancelled"));
    if (!request.url.isValid() || request.url.scheme().isEmpty())
        return fail(BadURL, QStringLiteral("unsupported URL"));

    // Both stay the same for the life of the process; worked out once, not per request.
    if (m_userAgent.isEmpty()) {
        m_userAgent = defaultUserAgent();
        m_acceptLanguage = defaultAcceptLanguage();
    }
    QNetworkRequest qrequest(request.url);
    qrequest.setRawHeader("User-Agent", m_userAgent);
    qrequest.setRawHeader("Accept-Language", m_acceptLanguage);
    // setRawHeader() replaces a header of the same name, so the request's headers win over the
    // defaults, and the last of several equal names wins.
    for (const auto &[name, value] : request.headers)
        qrequest.setRawHeader(name, value);

    QNetworkReply *reply = nullptr;
    if (request.multipart) {
        // The body is built whole so it leaves in one write (a streamed multipart device is sent in
        // pieces and waits on delayed acknowledgements).
        const QByteArray boundary = "Boundary+" + QByteArray::number(QRandomGenerator::global()->generate64(), 16).toUpper();
        // Each field becomes a delimiter line, a Content-Disposition line, an empty line and the
        // value's bytes; the delimiter with two more dashes closes the body. Without fields only
        // that closing line is sent.
        QByteArray body;
        for (const FormField &field : request.formFields) {
            QString name = field.name;
            // A line break would end the header line and a quote would end the name, so a"b is
            // sent as a%22b.
            name.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).replace(QLatin1Char('"'), QLatin1String("%22"));
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() + "\"\r\n\r\n";
            body += field.value;
            body += "\r\n";
        }
        body += "--" + boundary + "--\r\n";
        // Set after the request's own headers, because the boundary named here must be the one
        // used in the body.
        qrequest.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
        reply = m_manager->sendCustomRequest(qrequest, request.method, body);
    } else if (request.method == "GET") {
        // request.body is not sent with a GET.
        reply = m_manager->get(qrequest);
    } else {
        reply = m_manager->sendCustomRequest(qrequest, request.method, request.body);
    }

    auto *transfer = new Transfer;
    transfer->reply = reply;
    transfer->completion = std::move(completion);
    transfer->timer = new QTimer(reply);
    transfer->timer->setSingleShot(true);
    // Zero or a negative time-out becomes 1 ms.
    transfer->timer->setInterval(qMax(1, request.timeoutMs));
    m_transfers.insert(id, transfer);

    // The time-out counts from the last moment data moved, like the platform's request time-out.
    connect(transfer->timer, &QTimer::timeout, this, [this, id] {
        // The callbacks look the transfer up by id instead of holding its pointer, since finish()
        // may have deleted it by the time they run.
        if (Transfer *t = m_transfers.value(id)) {
            t->timedOut = true;
            t->reply->abort();
        }
    });
    // Starting a running timer sets it back to the full interval, so a long transfer survives as
    // long as progress keeps arriving.
    auto restart = [this, id] {
        if (Transfer *t = m_transfers.value(id))
            t->timer->start();
    };
    connect(reply, &QNetworkReply::downloadProgress, this, restart);
    connect(reply, &QNetworkReply::uploadProgress, this, restart);
    connect(reply, &QNetworkReply::finished, this, [this, id] { finish(id); });
    // Started here as well, so that a server that never answers also runs into the time-out.
    transfer->timer->start();
}

void HttpClient::finish(quint64 id)
{
    // Taking the entry out makes the ending happen once: a second call for the id finds nothing
    // and returns.
    Transfer *transfer = m_transfers.take(id);
    if (!transfer)
        return;
    QNetworkReply *reply = transfer->reply;
    transfer->timer->stop();

    Response response;
    response.url = reply->url();
    // The flags come first, because an aborted reply may already carry a status and part of a
    // body.
    if (!transfer->timedOut && !transfer->cancelled && isHttpAnswer(reply)) {
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.contentType = mediaType(reply->header(QNetworkRequest::ContentTypeHeader));
        response.body = reply->readAll();
        if (!framedAsAnnounced(reply, response.body)) {
            // Starts over with an empty response, so the status, type and partial body of a broken
            // answer do not reach the caller.
            response = Response();
            response.url = reply->url();
            response.errorCode = BadServerResponse;
            response.errorDescription = QStringLiteral("The answer's body does not match its Content-Length.");
        }
    } else {
        response.errorCode = errorCodeFor(int(reply->error()), transfer->timedOut, transfer->cancelled,
                                          Reachability::current().isReachable());
        response.errorDescription = transfer->timedOut ? QStringLiteral("The request timed out.") : reply->errorString();
    }
    // This runs inside the reply's finished() signal, so the reply must outlive the call.
    reply->deleteLater();

    // The completion is moved out and the transfer deleted before it is called, so it can use the
    // client again and finds this transfer already gone.
    Completion completion = std::move(transfer->completion);
    delete transfer;
    if (m_clearWhenIdle && m_transfers.isEmpty()) {
        // Not from inside the reply's own signal.
        QMetaObject::invokeMethod(this, [this] {
            // Checked again because another transfer may have started before this queued call
            // runs; the flag then stays set for the next finish().
            if (m_clearWhenIdle && m_transfers.isEmpty())
                clearConnections();
        }, Qt::QueuedConnection);
    }
    if (completion)
        completion(response);
    // Comes after the completion, so a follow-up request sent from there is counted before this
    // one is taken off.
    NetworkActivity::shared().end();
}

int HttpClient::errorCodeFor(int qtNetworkError, bool timedOut, bool cancelled, bool networkReachable)
{
    if (timedOut)
        return TimedOut;
    if (cancelled)
        return Cancelled;
    const auto error = QNetworkReply::NetworkError(qtNetworkError);
    // Qt numbers its connection errors from 1 to 99. Host not found is 3: without a network it
    // becomes NotConnectedToInternet, with one CannotFindHost. An error not listed below becomes
    // CannotConnectToHost inside this range and Unknown outside it.
    const bool connectionLevel = qtNetworkError > 0 && qtNetworkError < 100;
    if (connectionLevel && !networkReachable)
        return NotConnectedToInternet;
    switch (error) {
    case QNetworkReply::NoError:
        return NoError;
    case QNetworkReply::TimeoutError:
        return TimedOut;
    case QNetworkReply::OperationCanceledError:
        return Cancelled;
    case QNetworkReply::HostNotFoundError:
        return CannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
        return CannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
        return NetworkConnectionLost;
    case QNetworkReply::SslHandshakeFailedError:
        return SecureConnectionFailed;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return NotConnectedToInternet;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return BadURL;
    default:
        return connectionLevel ? CannotConnectToHost : Unknown;
    }
}

QByteArray HttpClient::defaultUserAgent()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = BundleInfo::displayName();
    QString version = BundleInfo::shortVersion();
    if (version.isEmpty())
        version = BundleInfo::buildVersion();
    // Gives for example "App/1.2 (x86_64; iOS 12; Scale/1.00)". The values go in with one arg()
    // call, so a "%1" inside a name is not taken for a placeholder.
    const QString text = QStringLiteral("%1/%2 (%3; iOS %4; Scale/%5)")
                             .arg(name, version, DeviceInfo::machine(), DeviceInfo::systemVersion(),
                                  QString::number(DeviceInfo::screenScale(), 'f', 2));
    return asciiOnly(text);
}

QByteArray HttpClient::defaultAcceptLanguage()
{
    QStringList languages;
    for (const QString &language : QLocale::system().uiLanguages()) {
        // Skips the "C" locale, which is no language, and repeats; the order of preference is
        // kept.
        if (language != QLatin1String("C") && !languages.contains(language))
            languages.append(language);
        if (languages.size() == 6)
            break;
    }
    if (languages.isEmpty())
        languages.append(QStringLiteral("en"));
    QStringList parts;
    for (int i = 0; i < languages.size(); ++i) {
        // The weight falls by 0.1 per place, giving "en-US;q=1, de;q=0.9"; with at most six
        // languages it does not go below 0.5.
        const double q = 1.0 - 0.1 * i;
        parts.append(languages.at(i) + QLatin1String(";q=") + QString::asprintf("%0.1g", q));
    }
    return asciiOnly(parts.join(QLatin1String(", ")));
}
