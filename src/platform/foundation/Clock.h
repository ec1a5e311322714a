#pragma once

#include <QDateTime>

// "Now" for everything that shows or compares dates; tests can set it.
namespace Clock {

QDateTime now();           // local time
qint64 secondsSince1970(); // whole seconds

void setNowForTesting(const QDateTime &now); // an invalid QDateTime goes back to the system clock

// Sets the clock for the lifetime of the object.
class ScopedNow
{
public:
    explicit ScopedNow(const QDateTime &now) { setNowForTesting(now); }
    ~ScopedNow() { setNowForTesting(QDateTime()); }
    ScopedNow(const ScopedNow &) = delete;
    ScopedNow &operator=(const ScopedNow &) = delete;
};

} // namespace Clock
