/*
 * Appends events to a local file, one JSON object per line, and reads them back from it. The
 * version and channel held in memory are stamped on an event when it is recorded, so they must be
 * set beforehand to appear in it. The app key only marks the recorder as started: events are
 * written without it too. One mutex guards these fields and the appends.
 */
#include "AnalyticsRecorder.h"

#include "foundation/AppFolders.h"
#include "foundation/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

AnalyticsRecorder &AnalyticsRecorder::shared()
{
    static AnalyticsRecorder recorder;
    return recorder;
}

void AnalyticsRecorder::setAppVersion(const QString &version)
{
    std::lock_guard lock(m_mutex);
    m_version = version;
}

void AnalyticsRecorder::startWithAppKey(const QString &appKey, int reportPolicy, const QString &channel)
{
    std::lock_guard lock(m_mutex);
    m_appKey = appKey;
    m_policy = reportPolicy;
    m_channel = channel;
}

bool AnalyticsRecorder::isStarted() const
{
    std::lock_guard lock(m_mutex);
    return !m_appKey.isEmpty();
}

QString AnalyticsRecorder::appVersion() const
{
    std::lock_guard lock(m_mutex);
    return m_version;
}

QString AnalyticsRecorder::channel() const
{
    std::lock_guard lock(m_mutex);
    return m_channel;
}

int AnalyticsRecorder::reportPolicy() const
{
    std::lock_guard lock(m_mutex);
    return m_policy;
}

QString AnalyticsRecorder::filePath()
{
    return QDir(AppFolders::home()).filePath(QStringLiteral("analytics/events.jsonl"));
}

void AnalyticsRecorder::event(const QString &eventId)
{
    event(eventId, {});
}

void AnalyticsRecorder::event(const QString &eventId, const QVariantMap &attributes)
{
    if (eventId.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    QJsonObject line;
    // UTC keeps the times comparable when the device changes its time zone.
    line.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    line.insert(QStringLiteral("event"), eventId);
    line.insert(QStringLiteral("attributes"), QJsonObject::fromVariantMap(attributes));
    line.insert(QStringLiteral("version"), m_version);
    line.insert(QStringLiteral("channel"), m_channel);
    const QString path = filePath();
    // Opening a file for appending creates the file but not its folder.
    AppFolders::ensure(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        LOG_ERROR(QStringLiteral("analytics: cannot write %1").arg(path));
        return;
    }
    // Compact JSON holds no line breaks, as those inside texts are escaped, so an event stays on
    // one line and recordedEvents() can read line by line.
    f.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

QList<AnalyticsRecorder::Event> AnalyticsRecorder::recordedEvents()
{
    QList<Event> out;
    QFile f(filePath());
    // Before the first event there is no file, which gives an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    while (!f.atEnd()) {
        // A line that does not parse gives an empty object and is skipped, so the readable lines
        // around it still come back.
        const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
        if (o.isEmpty())
            continue;
        out.append({o.value(QStringLiteral("event")).toString(), o.value(QStringLiteral("attributes")).toObject().toVariantMap()});
    }
    return out;
}
