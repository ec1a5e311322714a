/*
 * Judges the answer's code first and looks for the list only on code 0.
 */
#include "BannerPageLinks.h"

#include "foundation/Strings.h"

#include <QJsonValue>

BaseNetworkUtil::ErrorCode BannerPageLinks::checkAnswer(const std::optional<QJsonObject> &answer)
{
    BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    // The dereference counts on getErrorCode giving an absent answer a non-zero code.
    if (error.code == 0 && !answer->value(QStringLiteral("data")).isArray())
        error = {BaseNetworkUtil::kMalformedAnswerCode, Strings::localized(QStringLiteral("answer_missing_data"))};
    return error;
}
