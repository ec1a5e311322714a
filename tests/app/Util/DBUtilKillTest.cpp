// The score store killed in the middle of saving, again and again: the file always opens as it is
// (nothing set aside) and holds every score whose acknowledgement had been stored.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "KillWhileSaving.h"
#include "TempHome.h"
#include "Util/DBUtil.h"
#include "foundation/Logger.h"

namespace {

// Written beside the store after each acknowledgement was stored: the scores that must survive.
QString ackLogPath()
{
    return QDir(QString::fromLocal8Bit(qgetenv("BRIGHTPATH_HOME"))).filePath(QStringLiteral("acknowledged.log"));
}

// What a saving screen does: a score saved, then acknowledged on its own row, now and then the
// acknowledged scores replaced as a sign-in does, each step with the store opened and closed.
// Each child's scores are its own ("<pid>-<i>"), so every round adds new ones.
void saveOnce(int i)
{
    const QString key = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(i);
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    const auto rowId = db.insertUserScoreData({{"score_id", ""}, {"score", key}, {"grade_rank", "1"},
                                               {"grade_cnt", "300"}, {"time", i}});
    db.closeDB();
    if (rowId && db.updateUserScoreId(*rowId, QStringLiteral("id-") + key)) {
        QFile log(ackLogPath());
        log.open(QIODevice::Append);
        log.write(key.toUtf8() + '\n');
    }
    if (i % 5 == 4) {
        QList<QVariantMap> acknowledged;
        for (const QVariantMap &row : db.selectUserScoreData())
            if (!row.value("score_id").toString().isEmpty())
                acknowledged << row;
        db.replaceAcknowledgedUserScoreData(acknowledged);
    }
    db.closeDB();
}

TEST(ScoreStoreChild, SaveLoop)
{
    if (!KillWhileSaving::isChild("scores"))
        GTEST_SKIP() << "runs only as the child of ScoreStoreKill tests";
    Logger::setLevel(Logger::Level::Error);
    KillWhileSaving::childLoop(saveOnce);
}

class ScoreStoreKill : public AppHomeTest
{
protected:
    void SetUp() override
    {
        Logger::setCaptureHook([this](Logger::Level, const QString &line) { logLines << line; }, false);
    }
    void TearDown() override
    {
        DBUtil::sharedInstance().closeDB();
        Logger::setCaptureHook({});
    }

    // The file as SQLite finds it, checked whole.
    static QString integrity()
    {
        sqlite3 *db = nullptr;
        QString verdict = QStringLiteral("cannot open");
        if (sqlite3_open_v2(DBUtil::dbPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK
                && sqlite3_step(stmt) == SQLITE_ROW)
                verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return verdict;
    }

    // Every acknowledged score the child recorded is in the store, with its own id, exactly once.
    void expectEveryAcknowledgedScore()
    {
        QFile log(ackLogPath());
        QStringList acknowledged;
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray &line : log.readAll().split('\n'))
                if (!line.isEmpty())
                    acknowledged << QString::fromUtf8(line);
        QHash<QString, int> seen;
        for (const QVariantMap &row : DBUtil::sharedInstance().selectUserScoreData())
            ++seen[row.value("score").toString() + u'/' + row.value("score_id").toString()];
        for (const QString &key : acknowledged)
            EXPECT_EQ(seen.value(QStringLiteral("%1/id-%1").arg(key)), 1) << "score " << key.toStdString();
        acknowledgedSoFar = acknowledged.size();
    }

    QStringList logLines;
    qsizetype acknowledgedSoFar = 0;
};

TEST_F(ScoreStoreKill, KilledWhileSavingTheStoreOpensAndKeepsEveryAcknowledgedScore)
{
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        DBUtil::sharedInstance().closeDB(); // the child has the file to itself
        ASSERT_TRUE(KillWhileSaving::runAndKill(QStringLiteral("ScoreStoreChild.SaveLoop"), "scores", home.path(),
                                                2 + round * 13));
        EXPECT_EQ(integrity(), "ok");
        EXPECT_TRUE(DBUtil::sharedInstance().openDB());
        expectEveryAcknowledgedScore();
    }
    EXPECT_GT(acknowledgedSoFar, 0); // the rounds did save
    EXPECT_TRUE(QDir(home.filePath("Documents")).entryList({"userscore.sqlite.damaged-*"}).isEmpty());
    EXPECT_TRUE(logLines.filter("cannot be read").isEmpty()) << logLines.join('\n').toStdString();
}

TEST_F(ScoreStoreKill, KilledWhileMakingTheStoreItStillOpens)
{
    using KillWhileSaving::Moment;
    struct Strike
    {
        Moment moment;
        int settleMs;
    };
    const Strike strikes[] = {{Moment::StartUp, 0},   {Moment::StartUp, 80}, {Moment::FirstSave, 0},
                              {Moment::FirstSave, 1}, {Moment::FirstSave, 3}};
    for (const Strike &strike : strikes) {
        SCOPED_TRACE(testing::Message() << "moment " << int(strike.moment) << ", " << strike.settleMs << " ms");
        TempHome fresh;
        ASSERT_TRUE(KillWhileSaving::runAndKill(QStringLiteral("ScoreStoreChild.SaveLoop"), "scores", fresh.path(),
                                                strike.settleMs, strike.moment));
        EXPECT_TRUE(DBUtil::sharedInstance().openDB());
        expectEveryAcknowledgedScore();
        ASSERT_TRUE(DBUtil::sharedInstance().insertUserScoreData({{"score_id", ""}, {"score", "1"}, {"time", 1}}));
        EXPECT_TRUE(QDir(fresh.filePath("Documents")).entryList({"userscore.sqlite.damaged-*"}).isEmpty());
        DBUtil::sharedInstance().closeDB();
    }
    EXPECT_TRUE(logLines.filter("cannot be read").isEmpty()) << logLines.join('\n').toStdString();
}

} // namespace
