#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <mutex>

// Counts attempts per key (a mobile number) inside a sliding window: once `max` attempts fall inside
// the last `windowSecs`, further ones are refused until the oldest leaves the window. Thread-safe.
class AttemptLimiter
{
public:
    AttemptLimiter(int max, qint64 windowSecs) : m_max(max), m_windowSecs(windowSecs) {}

    // True while the key has room for one more attempt.
    bool allows(const QString &key);
    // Counts one attempt.
    void record(const QString &key);
    // Atomically: true and counted when there is room, false (and nothing counted) when there is none.
    bool take(const QString &key);
    // Forgets the key's attempts (a right password).
    void clear(const QString &key);

private:
    void prune(QList<QDateTime> &times) const;

    const int m_max;
    const qint64 m_windowSecs;
    std::mutex m_mutex;
    QHash<QString, QList<QDateTime>> m_attempts;
};
