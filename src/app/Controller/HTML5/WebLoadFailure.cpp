/*
 * Logs a failed load with its code and description before judging it, so a failure that stays
 * hidden leaves a trace too.
 */
#include "WebLoadFailure.h"

#include "foundation/Logger.h"
#include "ui/WebCommandScheme.h"
#include "ui/WebLoadError.h"

bool WebLoadFailure::isShown(const WebLoadError &error)
{
    LOG_ERROR(QStringLiteral("error>>>>>>>>%1 (%2)").arg(error.code).arg(error.description));
    return !WebCommandScheme::isCommandAddress(error.failingUrl.toString()) && error.code != WebLoadError::kCancelled;
}
