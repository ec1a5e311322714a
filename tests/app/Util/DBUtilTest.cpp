// The local score store: rows in and out as texts, the fixed changes (stamp one row, the newest rows'
// option number, replace all but the pending scores), values that look like SQL, the connection's
// life, damaged files and callers on several threads.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TempHome.h"
#include "Util/DBUtil.h"
#include "foundation/Logger.h"

namespace {

// Pasted between the quotes of an UPDATE that sets score_id, this would read score_id = 'x', score
// = '0' and wipe the score too. Tests that use it therefore check the neighbouring score as well
// as the value itself.
const QString kQuoteId = QStringLiteral("x', score = '0");

// Builds a row as callers hand it in. The QVariant parameters let a case choose text, a double, an
// int or no value for the same column. It leaves out max_score, so the 750 seen in later reads is
// filled in by the store, and save_id, which some tests add.
QVariantMap scoreRow(const QVariant &id, const QVariant &score, const QVariant &time, const QVariant &rank = "12",
                     const QVariant &count = "300")
{
    return {{"score_id", id}, {"score", score}, {"grade_rank", rank}, {"grade_cnt", count}, {"time", time}};
}

// The store is one shared instance, so each test leaves it closed; the next test's home then
// starts with its own file. The capture hook holds this fixture and must not outlive it.
class ScoreStore : public AppHomeTest
{
protected:
    void SetUp() override
    {
        Logger::setCaptureHook([this](Logger::Level, const QString &line) { logLines << line; }, false);
    }
    void TearDown() override
    {
        // Closed while the temporary home still exists and while the hook can still write to
        // logLines; the home is destroyed with the fixture, after TearDown.
        store().closeDB();
        Logger::setCaptureHook({});
    }

    static DBUtil &store() { return DBUtil::sharedInstance(); }

    // Scores in the order the store returns them, which the tests use to check both content and
    // order. A row without a score would show as an empty text.
    QStringList scores()
    {
        QStringList out;
        for (const QVariantMap &row : store().selectUserScoreData())
            out << row.value("score").toString();
        return out;
    }
    // Keeps an empty id apart from a missing one: a device row waiting for its id gives "", a row
    // whose score_id is NULL gives "<null>". The store treats the two differently when it replaces
    // rows.
    QStringList ids()
    {
        QStringList out;
        for (const QVariantMap &row : store().selectUserScoreData())
            out << row.value("score_id", "<null>").toString();
        return out;
    }
    QString documents() const { return home.filePath(QStringLiteral("Documents")); }

    QStringList logLines;
};

// One row as handed to the insert and the same row as read back, with a name for the failure
// trace.
struct RoundTrip
{
    const char *name;
    QVariantMap in;
    QVariantMap out; // exactly the keys read back
};

TEST_F(ScoreStore, RowsReadBackAsTextsWithTheirNullColumnsLeftOut)
{
    // Read without a zone, this is local time, so the expected seconds follow the time zone of the
    // machine running the test, as the store's own conversion of the same text must.
    const qint64 juneTenth = QDateTime::fromString("2026-06-25 10:00:00", "yyyy-MM-dd HH:mm:ss").toSecsSinceEpoch();
    // The rules shown by the cases: a double without a fraction loses its ".0" (600.0 gives
    // "600"), a fractional score stays "612.5", and a time is cut to whole seconds (1700000000.7
    // gives 1700000000). A null, or a value that is no single text or number such as a list, is
    // left out of the row read back. A missing max_score becomes 750.
    const RoundTrip cases[] = {
        {"a score saved on the device",
         scoreRow("", "600", "1700000000"),
         {{"score_id", ""}, {"score", "600"}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"max_score", "750"},
          {"time", "1700000000"}}},
        {"its own full mark kept",
         [] { auto r = scoreRow("", "420", "5"); r["max_score"] = "480"; return r; }(),
         {{"score_id", ""}, {"score", "420"}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"max_score", "480"},
          {"time", "5"}}},
        {"a server row of JSON numbers",
         scoreRow("17", 600.0, 1700000000.0, 12.0, 300.0),
         {{"score_id", "17"}, {"score", "600"}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"max_score", "750"},
          {"time", "1700000000"}}},
        {"a fractional time and a fractional score",
         scoreRow("18", 612.5, "1700000000.7"),
         {{"score_id", "18"}, {"score", "612.5"}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"max_score", "750"},
          {"time", "1700000000"}}},
        {"a server time written as a date",
         scoreRow("19", "580", "2026-06-25 10:00:00"),
         {{"score_id", "19"}, {"score", "580"}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"max_score", "750"},
          {"time", QString::number(juneTenth)}}},
        {"missing values stay missing",
         QVariantMap{{"score_id", ""}, {"score", "590"}, {"time", QVariant::fromValue(nullptr)}, {"grade_rank", QVariantList{1}}},
         {{"score_id", ""}, {"score", "590"}, {"max_score", "750"}}},
        {"an option number handed in is not stored",
         [] { auto r = scoreRow("", "600", "9"); r["school_option_numbers"] = "8"; return r; }(),
         {{"score_id", ""}, {"score", "600"}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"max_score", "750"}, {"time", "9"}}},
        {"an id holding quotes is kept as it is",
         scoreRow(kQuoteId, "601", "10"),
         {{"score_id", kQuoteId}, {"score", "601"}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"max_score", "750"},
          {"time", "10"}}},
    };
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one store, so it is emptied first; the check for exactly one row depends on
        // it.
        ASSERT_TRUE(store().deleteUserScoreData());
        ASSERT_TRUE(store().insertUserScoreData(c.in).has_value());
        const QList<QVariantMap> rows = store().selectUserScoreData();
        ASSERT_EQ(rows.size(), 1);
        // The whole map is compared, so an extra key fails as surely as a missing one. That is how
        // a stored option number or a leaked save_id would be noticed.
        EXPECT_EQ(rows[0], c.out);
        // Columns come back as QString whatever type went in, the integer time column included.
        for (const QVariant &v : rows[0])
            EXPECT_EQ(v.typeId(), QMetaType::QString);
        EXPECT_EQ(store().selectUserScoreDataCount(), 1);
    }
}

TEST_F(ScoreStore, ReadsKeepTheOrderOfSavingAndTheBatchReadHasScoreAndRankOnly)
{
    // Ids fall from 10 to 6 and times from 100 to 96 while the scores rise from 500 to 504, so a
    // read sorted by id or by time would come out in another order than the saving.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(store().insertUserScoreData(scoreRow(QString::number(10 - i), QString::number(500 + i), 100 - i,
                                                         QString::number(i + 1)))
                        .has_value());
    EXPECT_EQ(scores(), (QStringList{"500", "501", "502", "503", "504"}));
    const QList<QVariantMap> batch = store().selectUserScoreDataForGetBatch();
    ASSERT_EQ(batch.size(), 5);
    // Row i = 3 has score 503 and rank 4. Comparing the full map proves that the id, count, time
    // and full mark are absent from the batch read.
    EXPECT_EQ(batch[3], (QVariantMap{{"score", "503"}, {"grade_rank", "4"}}));
    EXPECT_EQ(store().selectUserScoreDataCount(), 5);
    EXPECT_EQ(store().selectUserEducationInfoDataCount(), 0);
}

TEST_F(ScoreStore, StampingGivesTheIdToThatOneRowOnly)
{
    // Insert returns the new row's id, the handle for stamping this row later; the score itself
    // could not serve, since two rows may hold the same one.
    const auto a = store().insertUserScoreData(scoreRow("", "500", 1));
    const auto b = store().insertUserScoreData(scoreRow("", "510", 2));
    const auto c = store().insertUserScoreData(scoreRow("", "520", 3));
    ASSERT_TRUE(a && b && c);

    EXPECT_TRUE(store().updateUserScoreId(*b, "88"));
    EXPECT_EQ(ids(), (QStringList{"", "88", ""}));
    // A row that already has its id keeps it; an unknown row changes nothing.
    EXPECT_FALSE(store().updateUserScoreId(*b, "99"));
    // An id 100 past the last of three rows belongs to none of them, so the call reports false and
    // must not touch a neighbour.
    EXPECT_FALSE(store().updateUserScoreId(*c + 100, "99"));
    EXPECT_EQ(ids(), (QStringList{"", "88", ""}));

    // An id that reads like SQL is a value: stored as it is, nothing else changes.
    EXPECT_TRUE(store().updateUserScoreId(*a, kQuoteId));
    EXPECT_EQ(ids(), (QStringList{kQuoteId, "88", ""}));
    EXPECT_EQ(scores(), (QStringList{"500", "510", "520"}));

    // Only the row whose id is still empty is left waiting. The quoted text on the first row
    // counts as an id like any other, and the rowId returned here is the one insert gave.
    const QList<DBUtil::StoredRow> pending = store().selectUnacknowledgedUserScoreData();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].rowId, *c);
    EXPECT_EQ(pending[0].values.value("score"), "520");
}

// The rows differ in their times alone as far as choosing is concerned. An empty changed list
// means no row may get the number and the update must report false.
struct NewestCase
{
    const char *name;
    QVariantList times;  // of the rows in the order saved
    QList<int> changed;  // indexes of the rows that get the number
};

TEST_F(ScoreStore, TheOptionNumberGoesToTheNewestScoresWhateverWroteTheirTime)
{
    // Times are compared as whole seconds. As texts "999" would beat "1000", yet the row with
    // 1000.0 must win. In the mixed case 300.0 and "300.4" both become 300, so rows 1 and 2 share
    // the newest second and both get the number, while 100 and 299 do not.
    const NewestCase cases[] = {
        {"no score yet", {}, {}},
        {"one score", {QVariant("1700000000")}, {0}},
        {"the newest saved last", {QVariant("100"), QVariant("200")}, {1}},
        // A server row comes with a number, a device row with text: compared as times, not as texts.
        {"a server number newer than device text", {QVariant(1000.0), QVariant("999")}, {0}},
        {"a device text newer than a server number", {QVariant(99.0), QVariant("100")}, {1}},
        {"a server date", {QVariant("2030-01-01 08:00:00"), QVariant("1700000000")}, {0}},
        {"the same newest second: both", {QVariant("300"), QVariant("300")}, {0, 1}},
        {"the same second as text and number", {QVariant("100"), QVariant(300.0), QVariant("300.4"), QVariant("299")},
         {1, 2}},
        {"an older second shared is left alone", {QVariant("50"), QVariant("50"), QVariant("60")}, {2}},
        {"a row without a time is never the newest", {QVariant("5"), QVariant()}, {0}},
    };
    for (const NewestCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store().deleteUserScoreData());
        for (int i = 0; i < c.times.size(); ++i)
            ASSERT_TRUE(store().insertUserScoreData(scoreRow("", QString::number(600 + i), c.times[i])).has_value());
        // The return value tells whether some row was changed, so it is false for an empty store.
        // The quoted text is used as the number to show that it is bound as a value here too.
        EXPECT_EQ(store().updateUserScoreSchoolOptionNumbers(kQuoteId), !c.changed.isEmpty());
        const QList<QVariantMap> rows = store().selectUserScoreData();
        ASSERT_EQ(rows.size(), c.times.size());
        for (int i = 0; i < rows.size(); ++i) {
            // Rows that were not chosen keep a NULL option number, and NULL columns are left out
            // of the map, so the mere presence of the key tells which rows were updated.
            const bool newest = c.changed.contains(i);
            EXPECT_EQ(rows[i].contains("school_option_numbers"), newest) << "row " << i;
            if (newest) {
                EXPECT_EQ(rows[i].value("school_option_numbers"), kQuoteId) << "row " << i;
            }
            // Had the quoted text been read as SQL, the score of the newest row would now be 0
            // instead of 600 + i.
            EXPECT_EQ(rows[i].value("score"), QString::number(600 + i));
        }
    }
}

// Waiting rows are those with an empty id, not those without one: 500 and 520 stay, while 515,
// whose id is NULL, goes together with the old 41.
TEST_F(ScoreStore, ReplacingKeepsThePendingScoresAndTakesTheServerRows)
{
    ASSERT_TRUE(store().insertUserScoreData(scoreRow("", "500", 1)));
    ASSERT_TRUE(store().insertUserScoreData(scoreRow("41", "510", 2)));
    ASSERT_TRUE(store().insertUserScoreData(QVariantMap{{"score", "515"}, {"time", 3}})); // no id at all
    ASSERT_TRUE(store().insertUserScoreData(scoreRow("", "520", 4)));

    ASSERT_TRUE(store().replaceAcknowledgedUserScoreData(
        {scoreRow("41", 510.0, 2.0), scoreRow("42", 530.0, 5.0), scoreRow(kQuoteId, 540.0, 6.0)}));
    // Kept rows come first in their old order and the server rows follow in list order. The score
    // 510 was deleted and inserted anew, so it now stands behind 520 and appears once.
    EXPECT_EQ(scores(), (QStringList{"500", "520", "510", "530", "540"}));
    EXPECT_EQ(ids(), (QStringList{"", "", "41", "42", kQuoteId}));

    // An empty server list leaves just the pending scores.
    ASSERT_TRUE(store().replaceAcknowledgedUserScoreData({}));
    EXPECT_EQ(scores(), (QStringList{"500", "520"}));

    // Unlike replacing with an empty list, this removes the waiting scores too.
    EXPECT_TRUE(store().deleteUserScoreData());
    EXPECT_EQ(store().selectUserScoreDataCount(), 0);
}

// Each score saved on the device carries a save key from the start, kept with its row: the key every
// upload of it sends. A server row carries the key the server lists it with, if any.
TEST_F(ScoreStore, AScoreSavedOnTheDeviceKeepsOneSaveKey)
{
    // Three ways a row can arrive: from the device without a key, from the device with a key of
    // its own, and from the server with an id but no key.
    const auto saved = store().insertUserScoreData(scoreRow("", "600", 1));
    const auto brought = store().insertUserScoreData([] { auto r = scoreRow("", "610", 2); r["save_id"] = kQuoteId; return r; }());
    const auto listed = store().insertUserScoreData(scoreRow("77", "620", 3));
    ASSERT_TRUE(saved && brought && listed);

    const QList<DBUtil::StoredRow> pending = store().selectUnacknowledgedUserScoreData();
    ASSERT_EQ(pending.size(), 2);
    // The store made this key itself when the row was inserted; the caller passed none. The second
    // row shows that a key already present is kept and not replaced.
    EXPECT_EQ(pending[0].saveId.size(), 36) << pending[0].saveId.toStdString();
    EXPECT_EQ(pending[1].saveId, kQuoteId);
    // The key travels in saveId, beside the values, so code that forwards the values does not send
    // or show it by accident.
    EXPECT_FALSE(pending[0].values.contains("save_id"));
    // Asked twice on purpose: the answer must be the stored key, not a fresh one per call, or two
    // uploads of one score would carry different keys.
    EXPECT_EQ(store().userScoreSaveId(*saved), pending[0].saveId);
    EXPECT_EQ(store().userScoreSaveId(*saved), pending[0].saveId);
    EXPECT_EQ(store().userScoreSaveId(*brought), kQuoteId);
    // The key is the store's own: rows read back look as they always did.
    EXPECT_FALSE(store().selectUserScoreData().at(0).contains("save_id"));
    // A row that does not exist gives no key at all, so a caller can tell it from a row whose key
    // is empty.
    EXPECT_EQ(store().userScoreSaveId(*listed + 100), std::nullopt);

    // Two scores never share a key.
    const auto another = store().insertUserScoreData(scoreRow("", "600", 1));
    ASSERT_TRUE(another);
    // Same score, same time, empty id, and still another key: the key does not depend on the row's
    // content.
    EXPECT_NE(store().userScoreSaveId(*another), pending[0].saveId);
}

// A store made before save keys existed opens with every row as it was; a waiting score gets its key on
// first asking, and keeps it across a restart.
TEST_F(ScoreStore, AStoreOfTheEarlierShapeGainsTheKeyColumnAndKeepsItsRows)
{
    const QString path = DBUtil::dbPath();
    // SQLite creates a missing file but not a missing folder, and the store has not been opened
    // yet to make it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3 *old = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &old), SQLITE_OK);
    // The table is written by hand without a save_id column, with one waiting row and one that
    // already has its id and option number.
    ASSERT_EQ(sqlite3_exec(old,
                           "CREATE TABLE user_score (score_id TEXT, score TEXT, school_option_numbers TEXT, grade_rank TEXT, "
                           "grade_cnt TEXT, max_score TEXT, time INTEGER);"
                           "INSERT INTO user_score VALUES ('', '580', NULL, '20', '300', '750', 100);"
                           "INSERT INTO user_score VALUES ('31', '590', '7', '15', '300', '750', 200);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(old);

    // This first read is what opens the file through the store, so the column is added on the way
    // and the old rows must come through unchanged.
    EXPECT_EQ(scores(), (QStringList{"580", "590"}));
    EXPECT_EQ(ids(), (QStringList{"", "31"}));
    EXPECT_EQ(store().selectUserScoreData().at(1).value("school_option_numbers"), "7");
    QList<DBUtil::StoredRow> pending = store().selectUnacknowledgedUserScoreData();
    ASSERT_EQ(pending.size(), 1);
    // Opening gives old rows no key, and listing them does not either; a key not yet made reads as
    // an empty text. The call below makes it and stores it.
    EXPECT_EQ(pending[0].saveId, "");
    const std::optional<QString> key = store().userScoreSaveId(pending[0].rowId);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->size(), 36);

    // Closing and opening stands in for a restart: the key seen afterwards can only come from the
    // file, and it is read from the listing before userScoreSaveId is asked again.
    store().closeDB();
    EXPECT_TRUE(store().openDB());
    pending = store().selectUnacknowledgedUserScoreData();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].saveId, *key);
    EXPECT_EQ(store().userScoreSaveId(pending[0].rowId), key);
    // New rows must still fit a table that was widened rather than created in the current shape.
    EXPECT_TRUE(store().insertUserScoreData(scoreRow("", "600", 300)));
    EXPECT_EQ(scores(), (QStringList{"580", "590", "600"}));
    EXPECT_TRUE(logLines.filter("error", Qt::CaseInsensitive).isEmpty()) << logLines.join('\n').toStdString();
}

// The server's list holds a score under the key a waiting row carries (the upload's answer was lost):
// the listed row takes its place, so the score is shown once.
TEST_F(ScoreStore, AWaitingScoreTheListHoldsUnderItsKeyIsReplacedByIt)
{
    ASSERT_TRUE(store().insertUserScoreData([] { auto r = scoreRow("", "500", 1); r["save_id"] = "k-lost"; return r; }()));
    ASSERT_TRUE(store().insertUserScoreData([] { auto r = scoreRow("", "505", 2); r["save_id"] = "k-waiting"; return r; }()));
    ASSERT_TRUE(store().insertUserScoreData([] { auto r = scoreRow("", "507", 3); r["save_id"] = kQuoteId; return r; }()));
    // The first listed row shares k-lost with the waiting 500 and takes its place, now with id 51.
    // k-elsewhere matches no waiting row and the third has no key, so both are simply added, and a
    // missing key must not match anything.
    ASSERT_TRUE(store().replaceAcknowledgedUserScoreData(
        {[] { auto r = scoreRow("51", 500.0, 1.0); r["save_id"] = "k-lost"; return r; }(),
         [] { auto r = scoreRow("52", 530.0, 4.0); r["save_id"] = "k-elsewhere"; return r; }(), scoreRow("53", 540.0, 5.0)}));
    EXPECT_EQ(scores(), (QStringList{"505", "507", "500", "530", "540"}));
    EXPECT_EQ(ids(), (QStringList{"", "", "51", "52", "53"}));
    // The rows under k-waiting and under the quoted key are not in the list, so they go on
    // waiting, and the quoted key has to be compared as a plain value to survive.
    ASSERT_EQ(store().selectUnacknowledgedUserScoreData().size(), 2);
    EXPECT_EQ(store().selectUnacknowledgedUserScoreData().at(1).saveId, kQuoteId);
}

// An empty text and a missing value stay distinct here as well: the first row reads back with its
// empty columns present, the second with the one column it was given.
TEST_F(ScoreStore, EducationRowsKeepTheirSevenColumns)
{
    QVariantMap row;
    for (const QString &column : DBUtil::kUserEducationInfoColumns)
        row.insert(column, "");
    row["user_gaokao_location"] = "湖北";
    row["user_wenli"] = kQuoteId;
    ASSERT_TRUE(store().insertUserEducationInfoData(row));
    ASSERT_TRUE(store().insertUserEducationInfoData({{"user_wenli", "wen"}}));
    const QList<QVariantMap> rows = store().selectUserEducationInfoData();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], row);
    EXPECT_EQ(rows[1], (QVariantMap{{"user_wenli", "wen"}}));
    EXPECT_EQ(store().selectUserEducationInfoDataCount(), 2);
    EXPECT_TRUE(store().deleteUserEducationInfoData());
    EXPECT_EQ(store().selectUserEducationInfoDataCount(), 0);
}

TEST_F(ScoreStore, OpenAndCloseMayBeRepeatedAndTheRowsSurvive)
{
    EXPECT_FALSE(QFile::exists(DBUtil::dbPath()));
    EXPECT_TRUE(store().openDB());
    // Opening an open store and creating tables that already exist both succeed, so callers need
    // not ask first.
    EXPECT_TRUE(store().openDB());
    EXPECT_TRUE(store().createUserScoreTable());
    EXPECT_TRUE(store().createUserEducationInfoTable());
    ASSERT_TRUE(store().insertUserScoreData(scoreRow("", "600", 1)));
    store().closeDB();
    store().closeDB();
    EXPECT_FALSE(store().isOpen());
    // A closed store opens again for whoever asks.
    EXPECT_EQ(store().selectUserScoreDataCount(), 1);
    EXPECT_TRUE(store().isOpen());
    EXPECT_TRUE(store().openDB());
    EXPECT_EQ(scores(), QStringList{"600"});
    EXPECT_EQ(DBUtil::dbPath(), QDir(documents()).filePath("userscore.sqlite"));
    EXPECT_TRUE(QFile::exists(DBUtil::dbPath()));
    EXPECT_TRUE(logLines.filter("error", Qt::CaseInsensitive).isEmpty()) << logLines.join('\n').toStdString();

    // Another home has a store of its own.
    {
        // The home changes while the store is still open on the old file. The next call must
        // follow the new path instead of writing to the connection it holds, and once this object
        // is gone the first home and its 600 are back.
        TempHome other;
        EXPECT_EQ(store().selectUserScoreDataCount(), 0);
        ASSERT_TRUE(store().insertUserScoreData(scoreRow("", "700", 1)));
        EXPECT_EQ(scores(), QStringList{"700"});
    }
    EXPECT_EQ(scores(), QStringList{"600"});
}

// Two reads of the same rows are held against each other, so a change to the dictionary read that
// the chart read does not follow shows up here.
TEST_F(ScoreStore, TheChartReadGivesWhatTheDictionariesHoldInTheirOrder)
{
    ASSERT_TRUE(store().insertUserScoreData(scoreRow("17", 600.0, 1700000000.0, 12.0)).has_value());
    ASSERT_TRUE(store().insertUserScoreData(QVariantMap{{"score_id", ""}, {"score", "590"}, {"time", QVariant::fromValue(nullptr)}})
                    .has_value());
    ASSERT_TRUE(store().insertUserScoreData(scoreRow("", "612.5", "1700000100", "3")).has_value());
    ASSERT_TRUE(store().updateUserScoreSchoolOptionNumbers("8"));
    const QList<QVariantMap> rows = store().selectUserScoreData();
    const QList<DBUtil::ScorePoint> points = store().selectUserScorePoints();
    ASSERT_EQ(points.size(), rows.size());
    ASSERT_EQ(points.size(), 3);
    // A column left out of the dictionary becomes an empty optional, matching a ScorePoint;
    // falling back to an empty text would hide the difference between NULL and "".
    const auto text = [](const QVariantMap &row, const char *key) -> std::optional<QString> {
        if (!row.contains(QLatin1String(key)))
            return std::nullopt;
        return row.value(QLatin1String(key)).toString();
    };
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].score, text(rows[i], "score"));
        EXPECT_EQ(points[i].gradeRank, text(rows[i], "grade_rank"));
        EXPECT_EQ(points[i].schoolOptionNumbers, text(rows[i], "school_option_numbers"));
        EXPECT_EQ(points[i].time, rows[i].value("time").toDouble());
    }
    EXPECT_EQ(points[0].score, QStringLiteral("600"));
    EXPECT_FALSE(points[1].gradeRank.has_value());
    EXPECT_EQ(points[1].time, 0);
    // The third row has the latest time, 1700000100 against 1700000000, and so is the one that
    // received the 8.
    EXPECT_EQ(points[2].schoolOptionNumbers, QStringLiteral("8"));
    EXPECT_FALSE(points[0].schoolOptionNumbers.has_value());
}

TEST_F(ScoreStore, AStoreWhoseFileWentAwayWhileClosedIsMadeAgainOnTheNextUse)
{
    ASSERT_TRUE(store().insertUserScoreData(scoreRow("", "600", 1)).has_value());
    // The file is removed only after closing, since an open connection could go on using the
    // removed file.
    store().closeDB();
    ASSERT_TRUE(QFile::remove(DBUtil::dbPath()));
    EXPECT_TRUE(store().selectUserScorePoints().isEmpty());
    ASSERT_TRUE(store().insertUserScoreData(scoreRow("", "610", 2)).has_value());
    EXPECT_EQ(scores(), QStringList{"610"});
    store().closeDB();
    // A file that another hand replaced by an empty database gets its tables again.
    ASSERT_TRUE(QFile::remove(DBUtil::dbPath()));
    sqlite3 *empty = nullptr;
    ASSERT_EQ(sqlite3_open(DBUtil::dbPath().toUtf8().constData(), &empty), SQLITE_OK);
    // SQLite writes nothing until the first change, so an unrelated table is created to get a real
    // database file that lacks the store's tables.
    sqlite3_exec(empty, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
    sqlite3_close(empty);
    ASSERT_TRUE(store().insertUserScoreData(scoreRow("", "620", 3)).has_value());
    EXPECT_EQ(store().selectUserScorePoints().size(), 1);
    EXPECT_TRUE(logLines.filter("error", Qt::CaseInsensitive).isEmpty()) << logLines.join('\n').toStdString();
}

// make receives the store's path once its folder exists and before the store is opened, and leaves
// something unusable there.
struct Damage
{
    const char *name;
    std::function<void(const QString &path)> make;
};

TEST_F(ScoreStore, AnUnreadableFileIsKeptAsideAndANewStoreMade)
{
    const Damage cases[] = {
        {"not a database",
         [](const QString &path) {
             QFile f(path);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray("these are not the scores you are looking for\n").repeated(200));
         }},
        {"a database with its pages overwritten",
         [](const QString &path) {
             // A genuine store is built first and then overwritten from byte 4096 on. With
             // SQLite's default page size that spares the first page with its header and schema,
             // so the file still looks like a database and the damage lies in the pages behind.
             sqlite3 *db = nullptr;
             sqlite3_open(path.toUtf8().constData(), &db);
             sqlite3_exec(db, "CREATE TABLE user_score (score_id, score, school_option_numbers, grade_rank, grade_cnt, "
                              "max_score, time)", nullptr, nullptr, nullptr);
             for (int i = 0; i < 200; ++i)
                 sqlite3_exec(db, "INSERT INTO user_score VALUES ('', '600', NULL, '1', '2', '750', 1)", nullptr,
                              nullptr, nullptr);
             sqlite3_close(db);
             QFile f(path);
             f.open(QIODevice::ReadWrite);
             f.seek(4096);
             f.write(QByteArray(8192, '\xA5'));
         }},
        {"a folder in its place", [](const QString &path) { QDir().mkpath(path + "/inside"); }},
    };
    for (const Damage &c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each case, so the count of files set aside belongs to this case alone.
        TempHome fresh;
        logLines.clear();
        const QString path = DBUtil::dbPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        c.make(path);
        // Taken before the store touches the file. A folder has no bytes to read, so it gives an
        // empty array and the content comparison below is left out for it.
        const QByteArray before = QFileInfo(path).isFile() ? [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }() : QByteArray();

        EXPECT_TRUE(store().openDB());
        ASSERT_TRUE(store().insertUserScoreData(scoreRow("", "640", 1)));
        EXPECT_EQ(store().selectUserScoreDataCount(), 1);

        // Folders are listed as well as files, because the third case has a folder moved aside.
        const QStringList aside = QDir(QFileInfo(path).absolutePath())
                                      .entryList({QStringLiteral("userscore.sqlite.damaged-*")}, QDir::Files | QDir::Dirs);
        ASSERT_EQ(aside.size(), 1);
        if (!before.isEmpty()) {
            QFile kept(QFileInfo(path).absolutePath() + "/" + aside[0]);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            // The damaged file must be moved, not repaired or rewritten, so its bytes have to
            // equal those taken before opening.
            EXPECT_EQ(kept.readAll(), before);
        }
        EXPECT_EQ(logLines.filter("kept as").size(), 1) << logLines.join('\n').toStdString();
        store().closeDB();
    }
}

// Each thread opens, writes, reads and closes the one shared store, so a close often falls between
// another thread's open and its insert. That works because a closed store opens again for the next
// call.
TEST_F(ScoreStore, CallersOnSeveralThreadsShareTheStoreSafely)
{
    constexpr int kThreads = 4;
    constexpr int kRows = 40;
    std::vector<std::thread> threads;
    // Atomic because four threads add to it; it is read after all of them are joined.
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kRows; ++i) {
                if (!DBUtil::sharedInstance().openDB())
                    ++failures;
                if (!DBUtil::sharedInstance().insertUserScoreData(scoreRow("", QString::number(t * 100 + i), i)))
                    ++failures;
                if (DBUtil::sharedInstance().selectUserScoreData().isEmpty())
                    ++failures;
                DBUtil::sharedInstance().closeDB();
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    // 4 threads with 40 rows each make 160. A lost insert gives fewer and a repeated one gives
    // more, even when every call reported success.
    EXPECT_EQ(store().selectUserScoreDataCount(), kThreads * kRows);
}

} // namespace
