/*
 * Answers the current time from one mutex-guarded override, or from the system clock while that
 * override is invalid.
 */
#include "Clock.h"

#include <mutex>

namespace {
std::mutex g_clockMutex;
QDateTime g_fixed;
} // namespace

namespace Clock {

QDateTime now()
{
    std::lock_guard lock(g_clockMutex);
    return g_fixed.isValid() ? g_fixed.toLocalTime() : QDateTime::currentDateTime();
}

qint64 secondsSince1970()
{
    // Goes through now(), so a time set by a test applies here too.
    return now().toSecsSinceEpoch();
}

void setNowForTesting(const QDateTime &value)
{
    std::lock_guard lock(g_clockMutex);
    g_fixed = value;
}

} // namespace Clock
