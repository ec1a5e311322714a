/*
 * Keeps registrations of observer, name and handler behind one lock and delivers a posted value to
 * those whose name matches. post() copies the matching entries under the lock and calls them after
 * releasing it; the shared pointers keep an entry valid even when it is removed meanwhile.
 * Removal, whether requested or caused by the observer's destroyed() signal, marks the entry and
 * erases it from the list. The watched table holds one destroyed() connection per observer for as
 * long as that observer has registrations.
 */
#include "NotificationCenter.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <atomic>
#include <mutex>

namespace {

struct Registration
{
    QObject *observer = nullptr;
    QString name;
    NotificationCenter::Handler handler;
    // Atomic because post() reads it without the lock while another thread may be removing the
    // entry.
    std::atomic<bool> removed{false};
};

} // namespace

struct NotificationCenter::Private
{
    mutable std::recursive_mutex mutex;
    QList<std::shared_ptr<Registration>> registrations;
    QHash<QObject *, QMetaObject::Connection> watched; // destroyed() connections, one per observer

    void dropWhere(const std::function<bool(const Registration &)> &match)
    {
        for (auto it = registrations.begin(); it != registrations.end();) {
            if (match(**it)) {
                (*it)->removed = true;
                // erase() already returns the following entry, so only the other branch steps
                // forward.
                it = registrations.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Called with the mutex held. An observer that still has a handler under another name keeps
    // its connection.
    void unwatchIfUnused(QObject *observer)
    {
        for (const auto &r : registrations)
            if (r->observer == observer)
                return;
        // For an observer that was never watched, take() gives an empty connection that tests
        // false, so removing a stranger does nothing.
        const auto conn = watched.take(observer);
        if (conn)
            QObject::disconnect(conn);
    }
};

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter()
    : d(std::make_unique<Private>())
{
}

NotificationCenter::~NotificationCenter()
{
    // The destroyed() lambdas hold a raw pointer to the Private, so they are disconnected before
    // it is freed.
    std::lock_guard lock(d->mutex);
    for (const auto &conn : std::as_const(d->watched))
        QObject::disconnect(conn);
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler)
{
    if (!observer || !handler)
        return;
    auto reg = std::make_shared<Registration>();
    reg->observer = observer;
    reg->name = name;
    reg->handler = std::move(handler);

    std::lock_guard lock(d->mutex);
    d->registrations.append(reg);
    // The same observer and name may be added twice: both entries stay and both are called, yet
    // one connection serves them.
    if (!d->watched.contains(observer)) {
        Private *priv = d.get();
        // Direct connection without a context: runs in the destroying thread, before the memory is reused.
        d->watched.insert(observer, QObject::connect(observer, &QObject::destroyed, [priv, observer]() {
                              std::lock_guard lock(priv->mutex);
                              priv->dropWhere([observer](const Registration &r) { return r.observer == observer; });
                              // No disconnect is needed here, as the connection ends with its
                              // sender.
                              priv->watched.remove(observer);
                          }));
    }
}

void NotificationCenter::removeObserver(QObject *observer)
{
    std::lock_guard lock(d->mutex);
    d->dropWhere([observer](const Registration &r) { return r.observer == observer; });
    d->unwatchIfUnused(observer);
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    std::lock_guard lock(d->mutex);
    d->dropWhere([observer, &name](const Registration &r) { return r.observer == observer && r.name == name; });
    d->unwatchIfUnused(observer);
}

void NotificationCenter::post(const QString &name, const QVariant &object)
{
    QList<std::shared_ptr<Registration>> targets;
    {
        std::lock_guard lock(d->mutex);
        for (const auto &r : std::as_const(d->registrations))
            if (r->name == name)
                targets.append(r);
    }
    // Handlers run outside the lock so they may post, add and remove; one removed meanwhile is skipped.
    for (const auto &r : std::as_const(targets)) {
        // Read just before each call, so a handler can still stop a later one of the same post. A
        // handler added during the post is not in the copy and first hears the next one.
        if (r->removed)
            continue;
        r->handler(object);
    }
}

int NotificationCenter::observerCount(const QString &name) const
{
    std::lock_guard lock(d->mutex);
    int n = 0;
    for (const auto &r : d->registrations)
        n += r->name == name ? 1 : 0;
    return n;
}

int NotificationCenter::registrationCount(const QObject *observer) const
{
    std::lock_guard lock(d->mutex);
    int n = 0;
    for (const auto &r : d->registrations)
        n += r->observer == observer ? 1 : 0;
    return n;
}
