#pragma once

#include "NetworkCallbacks.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

// The endpoint roles and the transfers behind every request. Endpoints come from the build and can
// be replaced at run time (the API base by the test-server switch; every role by tests); a request
// reads them when it is made. Operations may be called from any thread; completions run on the main
// thread.
class ServerUtil
{
public:
    ServerUtil() = delete;

    // --- endpoint roles ---
    static QString apiBase();        // web host + "api/" by default
    static void setApiBase(const QString &url);
    static QString webHost();
    static void setWebHost(const QString &url);
    static QString accountSite();    // main site + "account/"
    static void setAccountSite(const QString &url);
    static QString mainSite();       // the account site without its "account/"
    static QString accountApiHost(); // ends in "account/"
    static void setAccountApiHost(const QString &url);
    static QString testHost();       // API base of the test server
    static void resetEndpoints();    // back to the build's values (or the environment's, below)

    // An address given at run time through the environment (BRIGHTPATH_WEB_HOST, BRIGHTPATH_API_BASE,
    // BRIGHTPATH_ACCOUNT_SITE, BRIGHTPATH_ACCOUNT_API_HOST), so a demo or a test can use a stand-in
    // server on any port: used only when it is https or plain http on loopback (else ignored, with a
    // log line); a missing closing "/" is added.
    static std::optional<QString> environmentEndpoint(const char *variable);
    static bool isAllowedEndpoint(const QString &url);

    // --- transfer time-out (30 s; tests shorten it) ---
    static int timeoutMs();
    static void setTimeoutMs(int ms);

    // The four common request fields, in their order.
    static QList<QPair<QString, QString>> commonFields();

    // --- GET: the path (relative to the API base) or URL already holds the whole query ---
    static void getToServer(const QString &path, const QVariantMap &params, RequestCallback callback);
    static void getToServer(const QString &path, const QVariantMap &params, RequestSuccess success, RequestFailure failure);
    static void getToServerForCustomURL(const QString &url, const QVariantMap &params, RequestCallback callback);
    static void getToServerForCustomURL(const QString &url, const QVariantMap &params, RequestSuccess success,
                                        RequestFailure failure);

    // --- POST: multipart form fields; the common fields are added into a caller's non-const
    // dictionary (the caller sees them afterwards), else into a copy ---
    static void postToServer(const QString &path, QVariantMap &params, RequestCallback callback);
    static void postToServer(const QString &path, const QVariantMap &params, RequestCallback callback);
    static void postToServer(const QString &path, QVariantMap &params, RequestSuccess success, RequestFailure failure);
    static void postToServer(const QString &path, const QVariantMap &params, RequestSuccess success,
                             RequestFailure failure);
    static void postToServerForCustomURL(const QString &url, QVariantMap &params, RequestCallback callback);
    static void postToServerForCustomURL(const QString &url, const QVariantMap &params, RequestCallback callback);
    static void postToServerForCustomURL(const QString &url, QVariantMap &params, RequestSuccess success,
                                         RequestFailure failure);
    static void postToServerForCustomURL(const QString &url, const QVariantMap &params, RequestSuccess success,
                                         RequestFailure failure);

    // --- pieces, public for tests ---
    // Escapes what may not stand in a URL (spaces, non-ASCII, ...) as UTF-8 %XX; existing escapes and
    // the URL's delimiters stay.
    static QByteArray escapeURL(const QString &text);
    // The URL with the values of secret query keys (token, check_sum, password, ...) replaced.
    static QString redactedURL(const QUrl &url);
    // A dictionary value as form-field text (a number as its decimal text).
    static QByteArray fieldText(const QVariant &value);
};
