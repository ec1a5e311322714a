#pragma once

#include "NetworkCallbacks.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// The base of the request classes. A request object is made for one request and holds nothing: the
// frame keeps the callbacks until the transfer ends, so the caller may drop the object at once.
class BaseNetworkUtil
{
public:
    struct ErrorCode
    {
        qint64 code = 0;
        QString message;
    };

    virtual ~BaseNetworkUtil();

    // GET relative to the API base / to a whole address; the text already holds its query after "?".
    // The frame adds the common fields and, unless the query has its own, "loc_name". params is never
    // sent (the query travels in the text).
    void getToServer(const QString &path, const QVariantMap &params, RequestCallback callback);
    void getToServer(const QString &path, const QVariantMap &params, RequestSuccess success, RequestFailure failure);
    void getToServerForCustomURL(const QString &url, const QVariantMap &params, RequestCallback callback);
    void getToServerForCustomURL(const QString &url, const QVariantMap &params, RequestSuccess success,
                                 RequestFailure failure);

    // POST relative to the account site / to a whole address; passed on unchanged (see ServerUtil).
    void postToServer(const QString &path, QVariantMap &params, RequestCallback callback);
    void postToServer(const QString &path, const QVariantMap &params, RequestCallback callback);
    void postToServer(const QString &path, QVariantMap &params, RequestSuccess success, RequestFailure failure);
    void postToServer(const QString &path, const QVariantMap &params, RequestSuccess success, RequestFailure failure);
    void postToServerForCustomURL(const QString &url, QVariantMap &params, RequestCallback callback);
    void postToServerForCustomURL(const QString &url, const QVariantMap &params, RequestCallback callback);
    void postToServerForCustomURL(const QString &url, QVariantMap &params, RequestSuccess success,
                                  RequestFailure failure);
    void postToServerForCustomURL(const QString &url, const QVariantMap &params, RequestSuccess success,
                                  RequestFailure failure);

    // The code of an answer whose "code" is not a whole number that fits (a word, a flag, a fraction,
    // 1e30): the answer cannot be understood, so it is a failure, as a bad HTTP answer is.
    static constexpr qint64 kMalformedAnswerCode = -1011;

    // (code, message) of an answer: no answer -> -1 and the cannot-connect text; "code" 200, 0, absent or
    // null -> 0 and ""; a "code" that is no whole number -> kMalformedAnswerCode and the server-down text;
    // a code of the error table -> its text; any other -> the answer's "msg", or when it has none the text
    // of "http_response_unknown_error" naming the code.
    static ErrorCode getErrorCode(const std::optional<QJsonObject> &answer);
    // The same through the envelope model (200 -> 0, message = "msg" or ""); a malformed "code" as above.
    static ErrorCode getErrorCode1(const std::optional<QJsonObject> &answer);
    // The localisation key of a code of the server's error table, or an empty text.
    static QString errorKeyForCode(qint64 code);

    // The GET frame: the text with the common fields and the "loc_name" pair appended.
    static QString completeGetQuery(const QString &pathAndQuery);
};
