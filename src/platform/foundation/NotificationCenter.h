#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;

// Process-wide notifications by name. Handlers run synchronously on the posting thread, in the order
// they were added. An observer is dropped by itself when its QObject is destroyed; a handler may post,
// add or remove observers (itself included) while a post is running.
class NotificationCenter
{
public:
    using Handler = std::function<void(const QVariant &object)>;

    static NotificationCenter &defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    void addObserver(QObject *observer, const QString &name, Handler handler);
    void removeObserver(QObject *observer);
    void removeObserver(QObject *observer, const QString &name);
    void post(const QString &name, const QVariant &object = {});

    // How many live registrations there are for a name (or for an observer); for tests and checks.
    int observerCount(const QString &name) const;
    int registrationCount(const QObject *observer) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
