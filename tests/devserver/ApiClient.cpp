/*
 * Sends requests to a server and blocks until each answer is in. get, post and postRaw each build
 * their own kind of request on one shared network manager and pass the reply to run, which waits,
 * reads status and JSON, and frees the reply.
 */
#include "ApiClient.h"

#include "TestUtil.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QUrl>

#include <algorithm>

namespace {

const ApiClient::Fields kCommon{{"_vcode", "21"}, {"_platform", "iOS"}, {"_appid", "gaokao"}, {"interface_v", "3"}};

} // namespace

ApiClient::Answer ApiClient::get(const QString &path, const Fields &query, const QString &locName)
{
    Fields all = query + kCommon;
    all.append({"loc_name", locName.isEmpty() ? QByteArray("(null)") : locName.toUtf8()});
    QByteArray text = path.toUtf8() + '?';
    for (const auto &[key, value] : all)
        text += '&' + QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(QString::fromUtf8(value));
    // The text is percent-encoded by now, so it is read as encoded; StrictMode rejects a malformed
    // URL instead of mending it.
    return run(m_nam.get(QNetworkRequest(QUrl::fromEncoded(m_base.toUtf8() + text, QUrl::StrictMode))));
}

ApiClient::Answer ApiClient::post(const QString &path, Fields fields)
{
    fields += kCommon;
    // Stable, so fields of the same name keep the caller's order.
    std::stable_sort(fields.begin(), fields.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : std::as_const(fields)) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + name.toUtf8() + '"');
        part.setBody(value);
        multi->append(part);
    }
    QNetworkReply *reply = m_nam.post(QNetworkRequest(QUrl(m_base + path)), multi);
    // The body must live as long as the reply reads from it; as its child, it goes with the reply
    // that run deletes.
    multi->setParent(reply);
    return run(reply);
}

ApiClient::Answer ApiClient::postRaw(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    QNetworkRequest request(QUrl(m_base + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return run(m_nam.post(request, body));
}

ApiClient::Answer ApiClient::run(QNetworkReply *reply)
{
    TestUtil::waitUntil([reply] { return reply->isFinished(); }, 20000);
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // A body that is not JSON gives an empty object, so code() is -1 and ok() is false.
    answer.json = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}
