#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace httplib {
struct Request;
}

// The fields of one request, whether they came in the query (GET) or as multipart or form fields (POST),
// with checked readers that throw ApiError: 10003 when missing, 10002 when not of the right kind, 10001
// when outside what the field allows. "(null)" is how the client prints an absent text, so it reads as
// absent.
class RequestFields
{
public:
    explicit RequestFields(const httplib::Request &request);
    explicit RequestFields(const QHash<QString, QString> &fields);

    bool has(const QString &name) const;
    QString text(const QString &name, const QString &fallback = {}) const;

    QString required(const QString &name, int maxLength = 256) const;
    QString optional(const QString &name, int maxLength = 256) const;
    qint64 requiredInt(const QString &name, qint64 min, qint64 max) const;
    qint64 optionalInt(const QString &name, qint64 fallback, qint64 min, qint64 max) const;
    QString requiredOneOf(const QString &name, const QStringList &allowed) const;
    QString optionalOneOf(const QString &name, const QStringList &allowed, const QString &fallback) const;

    // "wl": "li" or "wen".
    QString track() const;
    // The values of a list string such as ["985","211",]; throws 10002 for a malformed one.
    QStringList list(const QString &name) const;

    const QHash<QString, QString> &all() const { return m_fields; }

private:
    QHash<QString, QString> m_fields;
};
