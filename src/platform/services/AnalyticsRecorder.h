#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <mutex>

// The usage-analytics service: started at launch with the app's key, version, report policy and
// channel; records named events, with optional attributes, as JSON lines appended to
// "<app home>/analytics/events.jsonl" ({"time", "event", "attributes", "version", "channel"}).
class AnalyticsRecorder
{
public:
    static AnalyticsRecorder &shared();

    void setAppVersion(const QString &version);
    void startWithAppKey(const QString &appKey, int reportPolicy, const QString &channel);
    bool isStarted() const;
    QString appVersion() const;
    QString channel() const;
    int reportPolicy() const;

    void event(const QString &eventId);
    void event(const QString &eventId, const QVariantMap &attributes);

    // Where the lines go (follows the current app home).
    static QString filePath();
    struct Event
    {
        QString eventId;
        QVariantMap attributes;
    };
    // The events recorded so far in the current app home, oldest first.
    static QList<Event> recordedEvents();

private:
    AnalyticsRecorder() = default;
    mutable std::mutex m_mutex;
    QString m_appKey;
    QString m_version;
    QString m_channel;
    int m_policy = 0;
};
