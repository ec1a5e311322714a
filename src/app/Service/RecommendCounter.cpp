/*
 * Sends a filter to the server and turns the answer into either a pair of counts or a reason for
 * failure. count stamps each request with a rising generation number, and its callback hands the
 * answer to take only while that number is still the newest.
 */
#include "RecommendCounter.h"

#include "Network/BaseNetworkUtil.h"
#include "Network/SelectNetworkUtil.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"

#include <QPointer>

RecommendCounter::RecommendCounter(QObject *parent)
    : QObject(parent)
{}

RecommendCounter::~RecommendCounter() = default;

void RecommendCounter::count(const QVariantMap &body)
{
    const int generation = ++m_generation;
    ++m_requests;
    // The answer may come after this object is destroyed; the QPointer is null then, and the
    // answer is dropped.
    QPointer<RecommendCounter> self(this);
    SelectNetworkUtil().getRecommend(body, [self, generation](const std::optional<QJsonObject> &answer) {
        // An answer to an ask that a later one has overtaken says nothing about the current filter.
        if (self && generation == self->m_generation)
            self->take(answer);
    });
}

void RecommendCounter::take(const std::optional<QJsonObject> &answer)
{
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    const QJsonObject data = answer ? answer->value(QStringLiteral("data")).toObject() : QJsonObject();
    const std::optional<qint64> schools = ModelReader::toInteger(data.value(QStringLiteral("sch_total")));
    const std::optional<qint64> majors = ModelReader::toInteger(data.value(QStringLiteral("major_total")));
    // A success code without both integers still fails, with the localized text since the server
    // reported no error.
    if (error.code != 0 || !schools || !majors) {
        emit failed(error.code != 0 ? error.message : Strings::localized(QStringLiteral("alert_server_died")));
        return;
    }
    emit counted(*schools, *majors);
}
