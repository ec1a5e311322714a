#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class CookieStore;

// The app's HTTP client on Qt's network access manager. It may be called from any thread: the
// transfer is always started on the main thread and the completion always runs there. Every transfer
// carries the default headers (User-Agent, Accept-Language), shares the cookie store, counts in the
// network activity indicator, and fails with its own time-out when no data moves for timeoutMs.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    // Transfer error codes, as the platform's URL loading names them.
    enum ErrorCode {
        NoError = 0,
        Unknown = -1,
        Cancelled = -999,
        BadURL = -1000,
        TimedOut = -1001,
        CannotFindHost = -1003,
        CannotConnectToHost = -1004,
        NetworkConnectionLost = -1005,
        NotConnectedToInternet = -1009,
        BadServerResponse = -1011,
        CannotDecodeContentData = -1016,
        SecureConnectionFailed = -1200,
    };

    struct FormField
    {
        QString name;
        QByteArray value;
    };

    struct Request
    {
        QByteArray method = "GET";
        QUrl url;
        QList<QPair<QByteArray, QByteArray>> headers; // added to (or replacing) the default headers
        bool multipart = false;                       // send formFields as multipart/form-data
        QList<FormField> formFields;                  // in the order given
        QByteArray body;                              // for a non-multipart body
        int timeoutMs = kDefaultTimeoutMs;
    };

    struct Response
    {
        int errorCode = NoError;   // a transfer error; 0 when an HTTP answer arrived whole
        QString errorDescription;  // Qt's text of a transfer error
        int statusCode = 0;        // HTTP status of the answer
        QByteArray contentType;    // media type only, lower case, without parameters
        QByteArray body;
        QUrl url;
    };

    using Completion = std::function<void(const Response &response)>;

    static HttpClient &shared();

    // Starts a transfer; returns its id. The completion runs once on the main thread.
    quint64 send(const Request &request, Completion completion);
    // Stops a transfer: it completes with Cancelled. Any thread.
    void cancel(quint64 id);
    // Closes idle kept-alive connections (a server going away need not wait for them); with transfers
    // under way, as soon as the last of them ends, since closing the connections drops what they carry.
    // Main thread.
    void clearConnections();

    static QByteArray defaultUserAgent();
    static QByteArray defaultAcceptLanguage();

    // The code of a failed transfer: our own time-out first (Qt reports it as a cancel), then a
    // connection problem while the machine has no network, then Qt's error.
    static int errorCodeFor(int qtNetworkError, bool timedOut, bool cancelled, bool networkReachable);

private:
    HttpClient();
    struct Transfer;
    void start(quint64 id, const Request &request, Completion completion);
    void finish(quint64 id);

    QByteArray m_userAgent;
    QByteArray m_acceptLanguage;
    QNetworkAccessManager *m_manager = nullptr;
    QHash<quint64, Transfer *> m_transfers;
    QList<quint64> m_cancelledEarly; // cancelled before the start reached the main thread
    bool m_clearWhenIdle = false;
    std::atomic<quint64> m_nextId{1};
};
