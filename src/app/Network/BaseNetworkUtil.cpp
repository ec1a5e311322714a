/*
 * Sits between the request classes and ServerUtil and also interprets answers. GET texts pass
 * through completeGetQuery before they are handed on, while POST calls are forwarded as they are.
 * Once an answer arrives, getErrorCode or getErrorCode1 reduces it to a code and a message, where
 * code 0 means success. Both first run answerCode, so they agree on which answers are malformed.
 */
#include "BaseNetworkUtil.h"

#include "Model/BaseInfo.h"
#include "foundation/ModelMapper.h"
#include "RequestQuery.h"
#include "ServerUtil.h"
#include "foundation/Strings.h"
#include "Util/ToolsUtil.h"

#include <cmath>

BaseNetworkUtil::~BaseNetworkUtil() = default;

// Appends pairs to the caller's text: "data?id=banner" becomes "data?id=banner&key=value" for each
// common field, then "&loc_name=" and the current location unless the caller gave one.
QString BaseNetworkUtil::completeGetQuery(const QString &pathAndQuery)
{
    QString text = pathAndQuery;
    // The request classes always write "?"; a bare path still gets a well-formed query.
    bool needsQuestionMark = !text.contains(QLatin1Char('?'));
    for (const auto &[key, value] : ServerUtil::commonFields()) {
        // On a bare path the first pair takes "?" and clears the flag, so later pairs take "&".
        text += needsQuestionMark ? QLatin1Char('?') : QLatin1Char('&');
        needsQuestionMark = false;
        // Only the value is encoded; the key is written as it stands.
        text += key + QLatin1Char('=') + RequestQuery::encodeValue(value);
    }
    // The test looks at the caller's text, not at the common fields just appended, so a request
    // can override the configured location by naming its own.
    if (!RequestQuery::hasKey(pathAndQuery, QStringLiteral("loc_name"))) {
        const QVariant location = ToolsUtil::getAppConfig().value(QStringLiteral("current_location"));
        text += QLatin1String("&loc_name=");
        // An unset or null location still sends the pair, with the absent marker as its value,
        // instead of leaving "loc_name" out.
        if (location.isValid() && !location.isNull())
            text += RequestQuery::encodeValue(location.toString());
        else
            text += QLatin1String(RequestQuery::kAbsentValue);
    }
    return text;
}

void BaseNetworkUtil::getToServer(const QString &path, const QVariantMap &params, RequestCallback callback)
{
    ServerUtil::getToServer(completeGetQuery(path), params, std::move(callback));
}

void BaseNetworkUtil::getToServer(const QString &path, const QVariantMap &params, RequestSuccess success,
                                  RequestFailure failure)
{
    ServerUtil::getToServer(completeGetQuery(path), params, std::move(success), std::move(failure));
}

void BaseNetworkUtil::getToServerForCustomURL(const QString &url, const QVariantMap &params, RequestCallback callback)
{
    ServerUtil::getToServerForCustomURL(completeGetQuery(url), params, std::move(callback));
}

void BaseNetworkUtil::getToServerForCustomURL(const QString &url, const QVariantMap &params, RequestSuccess success,
                                              RequestFailure failure)
{
    ServerUtil::getToServerForCustomURL(completeGetQuery(url), params, std::move(success), std::move(failure));
}

void BaseNetworkUtil::postToServer(const QString &path, QVariantMap &params, RequestCallback callback)
{
    // Unlike the GET calls, nothing is added to the path here, and the caller's own map is passed
    // on by reference, not a copy.
    ServerUtil::postToServer(path, params, std::move(callback));
}

void BaseNetworkUtil::postToServer(const QString &path, const QVariantMap &params, RequestCallback callback)
{
    ServerUtil::postToServer(path, params, std::move(callback));
}

void BaseNetworkUtil::postToServer(const QString &path, QVariantMap &params, RequestSuccess success,
                                   RequestFailure failure)
{
    ServerUtil::postToServer(path, params, std::move(success), std::move(failure));
}

void BaseNetworkUtil::postToServer(const QString &path, const QVariantMap &params, RequestSuccess success,
                                   RequestFailure failure)
{
    ServerUtil::postToServer(path, params, std::move(success), std::move(failure));
}

void BaseNetworkUtil::postToServerForCustomURL(const QString &url, QVariantMap &params, RequestCallback callback)
{
    ServerUtil::postToServerForCustomURL(url, params, std::move(callback));
}

void BaseNetworkUtil::postToServerForCustomURL(const QString &url, const QVariantMap &params, RequestCallback callback)
{
    ServerUtil::postToServerForCustomURL(url, params, std::move(callback));
}

void BaseNetworkUtil::postToServerForCustomURL(const QString &url, QVariantMap &params, RequestSuccess success,
                                               RequestFailure failure)
{
    ServerUtil::postToServerForCustomURL(url, params, std::move(success), std::move(failure));
}

void BaseNetworkUtil::postToServerForCustomURL(const QString &url, const QVariantMap &params, RequestSuccess success,
                                               RequestFailure failure)
{
    ServerUtil::postToServerForCustomURL(url, params, std::move(success), std::move(failure));
}

// An empty result means the code is not in the table; getErrorCode relies on that to fall back to
// the answer's own message.
QString BaseNetworkUtil::errorKeyForCode(qint64 code)
{
    switch (code) {
    case 10001: return QStringLiteral("http_response_parameter_error");
    case 10002: return QStringLiteral("http_response_parameter_type_error");
    case 10003: return QStringLiteral("http_response_parameter_missing");
    case 10004: return QStringLiteral("http_response_server_error");
    case 11001: return QStringLiteral("http_response_uid_error");
    case 11002: return QStringLiteral("http_response_province_error");
    case 11003: return QStringLiteral("http_response_province_not_support");
    case 11004: return QStringLiteral("http_response_token_error");
    case 11005: return QStringLiteral("http_response_parameter_format_error");
    case 11200: return QStringLiteral("http_response_error_code_account_forbid_reset");
    case 11201: return QStringLiteral("http_response_error_code_account_no_exist");
    case 11202: return QStringLiteral("http_response_error_code_account_auth_code_wrong");
    case 11203: return QStringLiteral("http_response_error_code_account_psw_wrong");
    case 11204: return QStringLiteral("http_response_error_code_account_service_wrong");
    default: return QString();
    }
}

namespace {

// The answer's "code" as a whole number: absent or null reads as 0; a number must be whole and fit in
// 64 bits, a text must spell a whole number. Anything else (a word, a flag, a fraction, a number out of
// range) is no code at all.
std::optional<qint64> answerCode(const QJsonObject &answer)
{
    const QJsonValue value = answer.value(QStringLiteral("code"));
    if (value.isUndefined() || value.isNull())
        return 0;
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The bounds lie just inside the 64-bit limit of about 9.22e18, so a whole number that
        // passes always fits. 200.0 passes; 1.5 and 1e30 do not.
        if (!std::isfinite(d) || d != std::trunc(d) || d >= 9.2e18 || d <= -9.2e18)
            return std::nullopt;
        // Taken from the JSON value again rather than cast from d, because a double cannot hold
        // every whole number above 2^53 exactly.
        return value.toInteger();
    }
    if (value.isString()) {
        bool ok = false;
        // Spaces around the digits are tolerated: " 200 " gives 200. An empty text, "12a" or a
        // number too large for 64 bits leaves ok false and ends as no code.
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

// Shared by both readers below, so a malformed "code" gives the same code and text from either.
BaseNetworkUtil::ErrorCode malformedAnswer()
{
    return {BaseNetworkUtil::kMalformedAnswerCode, Strings::localized(QStringLiteral("alert_server_died"))};
}

} // namespace

// Tries the message sources in a fixed order: the error table, then the server's "msg", then a
// generic text. A failure with a known code therefore shows the localised text even when the
// server sent its own.
BaseNetworkUtil::ErrorCode BaseNetworkUtil::getErrorCode(const std::optional<QJsonObject> &answer)
{
    if (!answer)
        return {-1, Strings::localized(QStringLiteral("alert_cannot_connect_server"))};
    const std::optional<qint64> parsed = answerCode(*answer);
    if (!parsed)
        return malformedAnswer();
    const qint64 code = *parsed;
    // Both success codes become 0, so callers need to test one value only; a "msg" sent along with
    // success is dropped.
    if (code == 200 || code == 0)
        return {0, QString()};
    const QString key = errorKeyForCode(code);
    if (!key.isEmpty())
        return {code, Strings::localized(key)};
    const QString msg = ModelReader::toText(answer->value(QStringLiteral("msg"))).value_or(QString());
    // A "msg" of spaces alone counts as missing, but one with content is returned untrimmed.
    if (!msg.trimmed().isEmpty())
        return {code, msg};
    // A code we have no text for, and no message: still say that it failed, and with which code.
    return {code, Strings::localizedFormat(QStringLiteral("http_response_unknown_error"), {code})};
}

// Differs from getErrorCode in its message: the error table is not used, so 10001 without a "msg"
// gives (10001, ""), and a "msg" sent with success is kept. Callers must judge success by the
// code, not by an empty message.
BaseNetworkUtil::ErrorCode BaseNetworkUtil::getErrorCode1(const std::optional<QJsonObject> &answer)
{
    if (!answer)
        return {-1, Strings::localized(QStringLiteral("alert_cannot_connect_server"))};
    // Only the form of the "code" is checked here, before mapping, so that a malformed one is
    // reported as a failure; the value itself is then taken from the model.
    if (!answerCode(*answer))
        return malformedAnswer();
    const auto info = ModelMapper::map<BaseInfo>(answer);
    const qint64 code = info->code == 200 ? 0 : info->code;
    return {code, info->msg.value_or(QString())};
}
