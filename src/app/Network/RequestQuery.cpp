/*
 * Assembles a GET path and query piece by piece in one string, and can look a key up in a finished
 * one. The chained adders all end in add, which alone decides on the "&" and on how a missing
 * value prints, so pairs appear in call order.
 */
#include "RequestQuery.h"

#include "BaseRequestInfo.h"

#include <QUrl>

RequestQuery::RequestQuery(const QString &path, bool leadingEmptyPair) : m_text(path + QLatin1Char('?'))
{
    // The "&" is written here while m_first stays true, so the first pair adds no second one:
    // "path?&key=value".
    if (leadingEmptyPair) {
        m_text += QLatin1Char('&');
        m_first = true;
    }
}

RequestQuery &RequestQuery::add(const QString &key, const std::optional<QString> &value)
{
    if (!m_first)
        m_text += QLatin1Char('&');
    m_first = false;
    m_text += encodeValue(key) + QLatin1Char('=');
    // The absent marker is appended unencoded. A present value spelled "(null)" becomes
    // "%28null%29", so the two stay distinct.
    m_text += value ? encodeValue(*value) : QString::fromLatin1(kAbsentValue);
    return *this;
}

RequestQuery &RequestQuery::addOrEmpty(const QString &key, const std::optional<QString> &value)
{
    // A present but empty text takes add's encoding branch, giving "key=".
    return add(key, value.value_or(QString()));
}

RequestQuery &RequestQuery::addInt(const QString &key, qint64 value)
{
    return add(key, QString::number(value));
}

RequestQuery &RequestQuery::addTrackAndScore(const BaseRequestInfo &info)
{
    return add(QStringLiteral("wl"), info.wenli).add(QStringLiteral("score"), info.score);
}

RequestQuery &RequestQuery::addScoreAndRank(const BaseRequestInfo &info)
{
    return addTrackAndScore(info)
        .add(QStringLiteral("grade_rank"), info.gradeRank)
        .add(QStringLiteral("grade_cnt"), info.gradeCount);
}

RequestQuery &RequestQuery::addAdmissionRatios(const BaseRequestInfo &info)
{
    return add(QStringLiteral("vip_bk_ratio"), info.vipBkRatio).add(QStringLiteral("bk_ratio"), info.bkRatio);
}

QString RequestQuery::toString() const
{
    return m_text;
}

QString RequestQuery::encodeValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

bool RequestQuery::hasKey(const QString &pathAndQuery, const QString &key)
{
    // Asked of every request: read in place, decoding only a key that holds an escape.
    const qsizetype question = pathAndQuery.indexOf(u'?');
    if (question < 0)
        return false;
    QStringView query = QStringView(pathAndQuery).mid(question + 1);
    const qsizetype hash = query.indexOf(u'#');
    if (hash >= 0)
        query.truncate(hash);
    for (const QStringView pair : query.tokenize(u'&')) {
        const qsizetype equals = pair.indexOf(u'=');
        // A pair without "=" counts as a key with no value, so "p?a=1&b" has the key "b".
        const QStringView rawKey = equals >= 0 ? pair.left(equals) : pair;
        if (rawKey.contains(u'%') ? QUrl::fromPercentEncoding(rawKey.toUtf8()) == key : rawKey == key)
            return true;
    }
    return false;
}
