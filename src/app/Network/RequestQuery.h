#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class BaseRequestInfo;

// Builds "path?key=value&key=value" for a GET. Each value is percent-encoded on its own (only the
// RFC 3986 unreserved characters stay), so "&", "=", "#" or "+" inside a value stay inside it. An
// absent value prints as "(null)", as the server expects.
class RequestQuery
{
public:
    // leadingEmptyPair: the query starts "?&" (two paths are sent that way).
    explicit RequestQuery(const QString &path, bool leadingEmptyPair = false);

    RequestQuery &add(const QString &key, const std::optional<QString> &value);
    RequestQuery &addOrEmpty(const QString &key, const std::optional<QString> &value); // absent -> ""
    RequestQuery &addInt(const QString &key, qint64 value);
    // The student's track and score: "wl", "score".
    RequestQuery &addTrackAndScore(const BaseRequestInfo &info);
    // Those and the place in the grade: "wl", "score", "grade_rank", "grade_cnt", in the order the
    // score-based operations send them.
    RequestQuery &addScoreAndRank(const BaseRequestInfo &info);
    // The two undergraduate admission ratios: "vip_bk_ratio", "bk_ratio".
    RequestQuery &addAdmissionRatios(const BaseRequestInfo &info);

    QString toString() const;

    static QString encodeValue(const QString &value);
    // Whether the query of "path?query" has a pair with this key (parsed, not a substring search).
    static bool hasKey(const QString &pathAndQuery, const QString &key);

    static constexpr const char *kAbsentValue = "(null)";

private:
    QString m_text;
    bool m_first = true;
};
