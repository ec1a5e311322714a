/*
 * Keeps a list of attempt times per key and judges a new attempt by how many still lie inside the
 * window. The public methods take the mutex before touching the map, and prune relies on its
 * caller holding it.
 */
#include "AttemptLimiter.h"

void AttemptLimiter::prune(QList<QDateTime> &times) const
{
    const QDateTime since = QDateTime::currentDateTimeUtc().addSecs(-m_windowSecs);
    // Times are appended in order, so the oldest comes first.
    while (!times.isEmpty() && times.first() <= since)
        times.removeFirst();
}

bool AttemptLimiter::allows(const QString &key)
{
    std::lock_guard lock(m_mutex);
    auto it = m_attempts.find(key);
    if (it == m_attempts.end())
        return true;
    prune(*it);
    if (it->isEmpty()) {
        m_attempts.erase(it);
        return true;
    }
    return it->size() < m_max;
}

void AttemptLimiter::record(const QString &key)
{
    std::lock_guard lock(m_mutex);
    QList<QDateTime> &times = m_attempts[key];
    prune(times);
    times.append(QDateTime::currentDateTimeUtc());
}

bool AttemptLimiter::take(const QString &key)
{
    // One lock covers check and append, so two threads can't both take the last place.
    std::lock_guard lock(m_mutex);
    QList<QDateTime> &times = m_attempts[key];
    prune(times);
    if (times.size() >= m_max)
        return false;
    times.append(QDateTime::currentDateTimeUtc());
    return true;
}

void AttemptLimiter::clear(const QString &key)
{
    std::lock_guard lock(m_mutex);
    m_attempts.remove(key);
}
