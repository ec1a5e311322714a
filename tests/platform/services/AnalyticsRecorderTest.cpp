/*
 * Records events through the one shared AnalyticsRecorder and checks them two ways: read back
 * through recordedEvents() and as raw JSON lines in the file. Both tests use the same recorder
 * object, so their counts rely on each one starting in a home that holds no events yet.
 */
#include "TempHome.h"

#include "services/AnalyticsRecorder.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using AnalyticsRecorderTest = AppHomeTest;

TEST_F(AnalyticsRecorderTest, AppendsOneJsonLinePerEventInTheAppHome)
{
    AnalyticsRecorder &rec = AnalyticsRecorder::shared();
    rec.setAppVersion(QStringLiteral("3.2.0.320"));
    rec.startWithAppKey(QStringLiteral("5fe84ccdc29490af01065551"), 1, QString(""));
    EXPECT_TRUE(rec.isStarted());
    EXPECT_EQ(rec.reportPolicy(), 1);
    EXPECT_TRUE(AnalyticsRecorder::filePath().startsWith(home.path()));

    rec.event(QStringLiteral("score_done"));
    rec.event(QStringLiteral("share"), {{"to", "微信"}, {"__ct__", "3"}});
    rec.event(QString()); // an event needs an id

    const QList<AnalyticsRecorder::Event> events = AnalyticsRecorder::recordedEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].eventId, QStringLiteral("score_done"));
    EXPECT_TRUE(events[0].attributes.isEmpty());
    EXPECT_EQ(events[1].attributes.value("to").toString(), QStringLiteral("微信"));

    QFile f(AnalyticsRecorder::filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // split() yields one piece more than there are newlines: two events, each ended by '\n', give
    // two lines and an empty tail, so 3. A line for the event without an id would make it 4.
    ASSERT_EQ(lines.size(), 3) << "two lines and the final newline";
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first.value("version").toString(), QStringLiteral("3.2.0.320"));
    EXPECT_EQ(first.value("channel").toString(), QString(""));
    EXPECT_FALSE(lines[0].contains("5fe84ccdc29490af01065551")) << "the key is not written out";
    EXPECT_FALSE(first.value("time").toString().isEmpty());
}

TEST_F(AnalyticsRecorderTest, EventsFollowTheCurrentAppHome)
{
    AnalyticsRecorder::shared().event(QStringLiteral("first_home"));
    {
        // The file path has to be worked out anew on each call: while this inner home exists,
        // reads and writes go there, so the event above is out of sight.
        TempHome other;
        EXPECT_TRUE(AnalyticsRecorder::recordedEvents().isEmpty());
        AnalyticsRecorder::shared().event(QStringLiteral("second_home"));
        EXPECT_EQ(AnalyticsRecorder::recordedEvents().size(), 1);
    }
    // The inner home is gone here and reads are back on the outer one, where second_home was not
    // written.
    ASSERT_EQ(AnalyticsRecorder::recordedEvents().size(), 1);
    EXPECT_EQ(AnalyticsRecorder::recordedEvents().first().eventId, QStringLiteral("first_home"));
}

} // namespace
