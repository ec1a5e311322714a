#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>

// Talks to the stand-in server the way the app's request frame does: GET with the common fields and
// "loc_name" in the query, POST as multipart/form-data with the common fields, parts sorted by name.
class ApiClient
{
public:
    using Fields = QList<QPair<QString, QByteArray>>;

    struct Answer
    {
        int status = 0;
        QByteArray contentType;
        QJsonObject json;
        bool ok() const { return status == 200 && json.value("code").toInt(-1) == 0; }
        int code() const { return json.value("code").toInt(-1); }
        QJsonObject data() const { return json.value("data").toObject(); }
    };

    explicit ApiClient(const QString &baseUrl) : m_base(baseUrl) {}

    // path relative to the server root, e.g. "api/native_get_score_location"; locName empty sends "(null)".
    Answer get(const QString &path, const Fields &query, const QString &locName = {});
    Answer post(const QString &path, Fields fields);
    // A POST with a body of the caller's making.
    Answer postRaw(const QString &path, const QByteArray &body, const QByteArray &contentType);

private:
    Answer run(QNetworkReply *reply);

    QString m_base;
    QNetworkAccessManager m_nam;
};
