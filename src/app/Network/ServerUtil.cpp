/*
 * Carries requests to the server and turns each response into a decoded object or a failure. The
 * server addresses and the timeout live in one process-wide record behind a mutex, first filled
 * from the environment or the build. A GET is escaped as a whole, a POST gets the common fields
 * and becomes multipart, and both meet in one function that sends the request and checks
 * transport, status, content type and body in that order. The end is reported through either one
 * callback or a success and failure pair, and failures are also logged with a redacted address.
 */
#include "ServerUtil.h"

#include "BuildConfig.h"
#include "foundation/HttpClient.h"
#include "foundation/Logger.h"
#include "foundation/ModelMapper.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "Util/ToolsUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <cmath>
#include <string_view>

namespace {

// The build's address of a role, unless the environment names another one that may be used.
QString initialEndpoint(const char *variable, const char *built)
{
    // An environment value that is unset or refused comes back as nothing, and the built address
    // then stands.
    return ServerUtil::environmentEndpoint(variable).value_or(QString::fromUtf8(built));
}

struct Endpoints
{
    // These initialisers run whenever an Endpoints is constructed, so the environment is read on
    // first use and again by resetEndpoints.
    QString apiBase = initialEndpoint("BRIGHTPATH_API_BASE", BuildConfig::kApiBase);
    QString webHost = initialEndpoint("BRIGHTPATH_WEB_HOST", BuildConfig::kWebHost);
    QString accountSite = initialEndpoint("BRIGHTPATH_ACCOUNT_SITE", BuildConfig::kAccountSite);
    QString accountApiHost = initialEndpoint("BRIGHTPATH_ACCOUNT_API_HOST", BuildConfig::kAccountApiHost);
    int timeoutMs = HttpClient::kDefaultTimeoutMs;
};

QMutex &endpointMutex()
{
    // A function-local static is built on first use, so it is ready even when called during the
    // start-up of other statics.
    static QMutex mutex;
    return mutex;
}

Endpoints &endpoints()
{
    // Callers lock endpointMutex() before using the reference. The first construction may
    // therefore run under that lock, so code reached from the initialisers must not call the
    // accessors below: QMutex is not recursive and would deadlock.
    static Endpoints e;
    return e;
}

QString readEndpoint(QString Endpoints::*member)
{
    QMutexLocker lock(&endpointMutex());
    // Returned by value, so the caller keeps its own text once the lock is released.
    return endpoints().*member;
}

void writeEndpoint(QString Endpoints::*member, const QString &value)
{
    QMutexLocker lock(&endpointMutex());
    endpoints().*member = value;
}

// How a request ends: one callback, or success and failure.
struct Outcome
{
    // Selects which callbacks count. It is kept apart from them because a pair may consist of two
    // empty functions and must still be treated as a pair.
    bool twoCallbacks = false;
    RequestCallback callback;
    RequestSuccess success;
    RequestFailure failure;
};

Outcome oneCallback(RequestCallback callback)
{
    Outcome o;
    o.callback = std::move(callback);
    return o;
}

Outcome twoCallbacks(RequestSuccess success, RequestFailure failure)
{
    Outcome o;
    o.twoCallbacks = true;
    o.success = std::move(success);
    o.failure = std::move(failure);
    return o;
}

const char *const kShowGlobalHud = "Notification_Show_Global_HUD";

void fail(const Outcome &outcome, int code, const QString &description, const QByteArray &method, const QUrl &url)
{
    // The title is stored first, so whatever the callback shows is this failure's title.
    ToolsUtil::setErrorTitleWith(code);
    QString text = description;
    const QString redacted = ServerUtil::redactedURL(url);
    // The description may quote the address in readable or in encoded form, so both spellings are
    // replaced before the text is logged.
    text.replace(url.toString(), redacted);
    text.replace(QString::fromUtf8(url.toEncoded()), redacted);
    // The three texts go in through one arg call, which fills %2 to %4 in a single pass. Chained
    // calls would take a "%2" inside an inserted text, such as the start of "%20" in an address,
    // for a placeholder.
    LOG_ERROR(QStringLiteral("HTTP request error: Code=%1 \"%2\" %3 %4")
                  .arg(code)
                  .arg(text, QString::fromLatin1(method), redacted));
    const QVariant hudText = Strings::localized(QStringLiteral("alert_cannot_connect_server"));
    // With one callback, the message is posted even after the callback has run. With a pair, the
    // failure callback replaces the message, which is posted only if that callback is empty.
    if (!outcome.twoCallbacks) {
        if (outcome.callback)
            outcome.callback(std::nullopt);
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kShowGlobalHud), hudText);
    } else if (outcome.failure) {
        outcome.failure();
    } else {
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kShowGlobalHud), hudText);
    }
}

void succeed(const Outcome &outcome, const QJsonObject &answer)
{
    if (!outcome.twoCallbacks) {
        if (outcome.callback)
            outcome.callback(answer);
    } else if (outcome.success) {
        outcome.success(answer);
    }
}

void run(HttpClient::Request request, const QList<QByteArray> &acceptedTypes, Outcome outcome)
{
    request.timeoutMs = ServerUtil::timeoutMs();
    const QByteArray method = request.method;
    // The lambda owns copies of the accepted types, callbacks and method, so it needs nothing from
    // this function's stack when the response arrives.
    HttpClient::shared().send(request, [acceptedTypes, outcome = std::move(outcome), method](
                                           const HttpClient::Response &response) {
        if (response.errorCode != HttpClient::NoError)
            return fail(outcome, response.errorCode, response.errorDescription, method, response.url);
        // Just 200 to 299 pass. A 404 with a readable JSON body is still a failure, and its body
        // does not reach the caller.
        if (response.statusCode < 200 || response.statusCode > 299)
            return fail(outcome, HttpClient::BadServerResponse,
                        QStringLiteral("Request failed: unacceptable status (%1)").arg(response.statusCode), method,
                        response.url);
        // The type has to equal a listed one exactly; a missing type fails as well.
        if (!acceptedTypes.contains(response.contentType))
            return fail(outcome, HttpClient::CannotDecodeContentData,
                        QStringLiteral("Request failed: unacceptable content-type: %1")
                            .arg(QString::fromLatin1(response.contentType)),
                        method, response.url);
        const std::optional<QJsonObject> answer = ModelMapper::parseObject(response.body);
        if (!answer)
            return fail(outcome, 3840, QStringLiteral("The answer is not a JSON object."), method, response.url);
        succeed(outcome, *answer);
    });
}

void runGet(const QString &url, Outcome outcome)
{
    HttpClient::Request request;
    request.method = "GET";
    request.url = QUrl::fromEncoded(ServerUtil::escapeURL(url), QUrl::StrictMode);
    // The list differs from the one for POST, which accepts "text/html" and neither "text/json"
    // nor "text/javascript". Whatever the type, the body must still parse as a JSON object.
    run(request, {"application/json", "text/json", "text/javascript"}, std::move(outcome));
}

void addCommonFields(QVariantMap &params)
{
    // insert replaces an existing value, so a caller cannot override a common field by setting the
    // same key.
    for (const auto &[key, value] : ServerUtil::commonFields())
        params.insert(key, value);
}

void runPost(const QString &url, const QVariantMap &params, Outcome outcome)
{
    HttpClient::Request request;
    request.method = "POST";
    // Unlike a GET address, this one is not passed through escapeURL, so it must already be a
    // valid URL.
    request.url = QUrl(url, QUrl::StrictMode);
    request.multipart = true;
    // QVariantMap keeps its keys sorted, which is the order the parts go out in.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        request.formFields.append({it.key(), ServerUtil::fieldText(it.value())});
    run(request, {"text/html", "application/json"}, std::move(outcome));
}

} // namespace

QString ServerUtil::apiBase() { return readEndpoint(&Endpoints::apiBase); }
// The setters store the text as given. Paths are joined straight onto it, so it should end in "/";
// only environmentEndpoint adds a missing one.
void ServerUtil::setApiBase(const QString &url) { writeEndpoint(&Endpoints::apiBase, url); }
QString ServerUtil::webHost() { return readEndpoint(&Endpoints::webHost); }
void ServerUtil::setWebHost(const QString &url) { writeEndpoint(&Endpoints::webHost, url); }
QString ServerUtil::accountSite() { return readEndpoint(&Endpoints::accountSite); }
void ServerUtil::setAccountSite(const QString &url) { writeEndpoint(&Endpoints::accountSite, url); }
QString ServerUtil::accountApiHost() { return readEndpoint(&Endpoints::accountApiHost); }
void ServerUtil::setAccountApiHost(const QString &url) { writeEndpoint(&Endpoints::accountApiHost, url); }
QString ServerUtil::testHost() { return QString::fromUtf8(BuildConfig::kTestHost); }

QString ServerUtil::mainSite()
{
    QString site = accountSite();
    // An account site ending in "/account/" loses its last eight characters and keeps the slash
    // before them. A site without that ending is returned unchanged.
    if (site.endsWith(QLatin1String("account/")))
        site.chop(int(qstrlen("account/")));
    return site;
}

bool ServerUtil::isAllowedEndpoint(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    // A base must be a bare address: paths are appended to its end, and after a query or fragment
    // they would land inside that part.
    if (!u.isValid() || u.host().isEmpty() || !u.userInfo().isEmpty() || u.hasQuery() || u.hasFragment())
        return false;
    if (u.scheme() == QLatin1String("https"))
        return true;
    static const QStringList loopback{QStringLiteral("127.0.0.1"), QStringLiteral("localhost"), QStringLiteral("::1")};
    // Plain http passes only for these exact hosts, so http on "localhost" is accepted with any
    // port. QUrl::host() gives an IPv6 address without brackets, hence "::1".
    return u.scheme() == QLatin1String("http") && loopback.contains(u.host());
}

std::optional<QString> ServerUtil::environmentEndpoint(const char *variable)
{
    if (!qEnvironmentVariableIsSet(variable))
        return std::nullopt;
    QString url = qEnvironmentVariable(variable).trimmed();
    if (!isAllowedEndpoint(url)) {
        LOG_ERROR(QStringLiteral("%1 is ignored: an address must be https or plain http on loopback")
                      .arg(QString::fromLatin1(variable)));
        return std::nullopt;
    }
    // The slash is added after the check so that a base and a path such as "get_zyb_list" join
    // correctly.
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

void ServerUtil::resetEndpoints()
{
    QMutexLocker lock(&endpointMutex());
    // Builds a new record, which drops values given to the setters, the timeout included, and
    // reads the environment again.
    endpoints() = Endpoints();
}

int ServerUtil::timeoutMs()
{
    QMutexLocker lock(&endpointMutex());
    return endpoints().timeoutMs;
}

void ServerUtil::setTimeoutMs(int ms)
{
    QMutexLocker lock(&endpointMutex());
    // Zero or a negative number restores the default and does not mean "no timeout".
    endpoints().timeoutMs = ms > 0 ? ms : HttpClient::kDefaultTimeoutMs;
}

QList<QPair<QString, QString>> ServerUtil::commonFields()
{
    return {{QStringLiteral("_vcode"), QStringLiteral("21")},
            {QStringLiteral("_platform"), QStringLiteral("iOS")},
            {QStringLiteral("_appid"), QStringLiteral("gaokao")},
            {QStringLiteral("interface_v"), QStringLiteral("3")}};
}

void ServerUtil::getToServer(const QString &path, const QVariantMap &params, RequestCallback callback)
{
    getToServerForCustomURL(apiBase() + path, params, std::move(callback));
}

void ServerUtil::getToServer(const QString &path, const QVariantMap &params, RequestSuccess success,
                             RequestFailure failure)
{
    getToServerForCustomURL(apiBase() + path, params, std::move(success), std::move(failure));
}

// The parameter map is unnamed because a GET ignores it; fields have to be in the address already,
// as RequestQuery puts them.
void ServerUtil::getToServerForCustomURL(const QString &url, const QVariantMap &, RequestCallback callback)
{
    runGet(url, oneCallback(std::move(callback)));
}

void ServerUtil::getToServerForCustomURL(const QString &url, const QVariantMap &, RequestSuccess success,
                                         RequestFailure failure)
{
    runGet(url, twoCallbacks(std::move(success), std::move(failure)));
}

void ServerUtil::postToServer(const QString &path, QVariantMap &params, RequestCallback callback)
{
    // A POST path is joined to the account site, whereas getToServer joins the API base.
    postToServerForCustomURL(accountSite() + path, params, std::move(callback));
}

void ServerUtil::postToServer(const QString &path, const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(accountSite() + path, params, std::move(callback));
}

void ServerUtil::postToServer(const QString &path, QVariantMap &params, RequestSuccess success, RequestFailure failure)
{
    postToServerForCustomURL(accountSite() + path, params, std::move(success), std::move(failure));
}

void ServerUtil::postToServer(const QString &path, const QVariantMap &params, RequestSuccess success,
                              RequestFailure failure)
{
    postToServerForCustomURL(accountSite() + path, params, std::move(success), std::move(failure));
}

void ServerUtil::postToServerForCustomURL(const QString &url, QVariantMap &params, RequestCallback callback)
{
    // Writes into the caller's own map, which therefore holds the common fields after the call.
    addCommonFields(params);
    runPost(url, params, oneCallback(std::move(callback)));
}

void ServerUtil::postToServerForCustomURL(const QString &url, const QVariantMap &params, RequestCallback callback)
{
    QVariantMap copy = params;
    // The non-const copy selects the overload above and leaves the caller's map untouched. Passing
    // params itself would call this same function without end.
    postToServerForCustomURL(url, copy, std::move(callback));
}

void ServerUtil::postToServerForCustomURL(const QString &url, QVariantMap &params, RequestSuccess success,
                                          RequestFailure failure)
{
    addCommonFields(params);
    runPost(url, params, twoCallbacks(std::move(success), std::move(failure)));
}

void ServerUtil::postToServerForCustomURL(const QString &url, const QVariantMap &params, RequestSuccess success,
                                          RequestFailure failure)
{
    QVariantMap copy = params;
    postToServerForCustomURL(url, copy, std::move(success), std::move(failure));
}

QByteArray ServerUtil::escapeURL(const QString &text)
{
    static const std::array<bool, 256> kept = [] {
        std::array<bool, 256> table{};
        // "%" is kept so that values already encoded by RequestQuery are not encoded twice: "%26"
        // stays "%26" and does not become "%2526".
        for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/?#%"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    const QByteArray utf8 = text.toUtf8();
    // The scheme and host part is left alone (it may hold "[" and "]" of an address).
    int start = 0;
    const int scheme = utf8.indexOf("://");
    if (scheme >= 0) {
        const int slash = utf8.indexOf('/', scheme + 3);
        // With no slash after the host, the whole text is left as it is. Without "://", start
        // remains 0 and escaping covers everything.
        start = slash >= 0 ? slash : int(utf8.size());
    }
    QByteArray out = utf8.left(start);
    out.reserve(utf8.size() + 64);
    static const char hex[] = "0123456789ABCDEF";
    for (int i = start; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (kept[static_cast<unsigned char>(c)]) {
            out += c;
        } else {
            const auto u = static_cast<unsigned char>(c);
            out += '%';
            // The high four bits come first: a space, 0x20, gives "%20". A non-ASCII character is
            // escaped once for each of its UTF-8 bytes.
            out += hex[u >> 4];
            out += hex[u & 0x0f];
        }
    }
    return out;
}

QString ServerUtil::redactedURL(const QUrl &url)
{
    // The logger's rule is the one list of what counts as a secret.
    return Logger::redact(url.toString());
}

QByteArray ServerUtil::fieldText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? "1" : "0";
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers in the 64-bit range print without a fraction; the range is checked first,
        // since converting a double beyond it to an integer is undefined.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return QByteArray::number(qint64(d));
        // Reached by fractions, by values of 9.2e18 and beyond, and by infinity or NaN. 2.5 gives
        // "2.5", while 3.0 was already sent as "3" above.
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray: {
        // Nested maps and lists travel as compact JSON inside a single form field.
        const QJsonValue json = QJsonValue::fromVariant(value);
        if (json.isArray())
            return QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
        return QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    }
    default:
        if (value.isNull())
            return QByteArray();
        return value.toString().toUtf8();
    }
}
