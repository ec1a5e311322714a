#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// The local score store: "userscore.sqlite" in the documents folder, one row per saved exam score
// (table user_score) and one per submitted first wizard step (table user_education_info).
//
// One object for the process. Its SQLite connection lives on a thread of its own and every operation
// runs there, one after another, so any thread may call any operation and none ever sees the
// connection half replaced. openDB is idempotent and makes the tables when they are missing;
// closeDB is idempotent; an operation on a closed store opens it first.
//
// The interface is a fixed set of operations: no condition or table name text ever reaches SQL, and
// every value is bound. A row read back is a dictionary of texts keyed by column name, with the
// columns that hold NULL left out (a new score has no "school_option_numbers" until the update).
//
// A database file SQLite cannot read (damaged, not a database, unreadable) is moved aside under its
// name followed by ".damaged-<date-time>" and a new store is made, with an error line in the log.
class DBUtil
{
public:
    enum class Table { UserScore, UserEducationInfo };

    // A row together with its SQLite row id, by which a single row is changed later, and its save key
    // (empty for a row saved before keys existed, until its first upload gives it one).
    struct StoredRow
    {
        qint64 rowId = 0;
        QVariantMap values;
        QString saveId;
    };

    // What a chart of the saved scores draws of a row: the texts of "score", "grade_rank" and
    // "school_option_numbers" (nothing where the column holds NULL) and "time" in seconds since 1970
    // (0 when NULL).
    struct ScorePoint
    {
        std::optional<QString> score;
        std::optional<QString> gradeRank;
        std::optional<QString> schoolOptionNumbers;
        double time = 0;
    };

    static const QString kFileName; // "userscore.sqlite"
    // The columns of a saved-score row as it is read back, in their table order (the save key, kept
    // after them, is the store's own), and those of user_education_info.
    static const QStringList kUserScoreColumns; // score_id, score, school_option_numbers, grade_rank, grade_cnt, max_score, time
    static const QStringList kUserEducationInfoColumns;

    static DBUtil &sharedInstance();

    ~DBUtil();
    DBUtil(const DBUtil &) = delete;
    DBUtil &operator=(const DBUtil &) = delete;

    // --- connection ---
    // Opens the store of the current app home (a store of another home is closed first) and makes the
    // tables when missing; true when the store is open. "Open database failed" in the log otherwise.
    bool openDB();
    void closeDB();
    bool isOpen() const;
    // The file of the current app home.
    static QString dbPath();

    // --- creation (openDB already makes both tables; these stay for callers that ask) ---
    bool createUserScoreTable();
    bool createUserEducationInfoTable();

    // --- insertion; the new row id, or nothing on failure ("insertData error" in the log) ---
    // Takes "score_id", "score", "grade_rank", "grade_cnt", "max_score" ("750" when absent), "time" and
    // "save_id" from the row; a missing value is stored as NULL. A score not yet acknowledged (score_id
    // "") without a "save_id" gets a new one: the key its uploads send, made once. Numbers are kept as their text; "time" is
    // stored as whole seconds since 1970 whether it comes as a number, a decimal text or a
    // "yyyy-MM-dd[ HH:mm:ss]" text, so the newest row is the newest whatever wrote it.
    std::optional<qint64> insertUserScoreData(const QVariantMap &row);
    // The seven columns of user_education_info from the row; a missing value is stored as NULL.
    std::optional<qint64> insertUserEducationInfoData(const QVariantMap &row);

    // --- reading (in the order the rows were saved) ---
    QList<QVariantMap> selectUserScoreData();
    // The rows of selectUserScoreData as a chart draws them, without a dictionary per row: a history
    // of a thousand scores is read in the time SQLite takes.
    QList<ScorePoint> selectUserScorePoints();
    // The scores the server has not acknowledged yet (score_id is the empty text).
    QList<StoredRow> selectUnacknowledgedUserScoreData();
    // Each row reduced to "score" and "grade_rank".
    QList<QVariantMap> selectUserScoreDataForGetBatch();
    QList<QVariantMap> selectUserEducationInfoData();
    qint64 selectDataCount(Table table);
    qint64 selectUserScoreDataCount();
    qint64 selectUserEducationInfoDataCount();

    // --- changing ---
    // The save key of the row, made and stored now when it has none (a row kept before keys existed);
    // nothing when there is no such row or the key cannot be stored.
    std::optional<QString> userScoreSaveId(qint64 rowId);
    // Gives the server's id to the one unacknowledged row of that row id; false when no such row.
    bool updateUserScoreId(qint64 rowId, const QString &scoreId);
    // Gives the option number to the newest scores: every row of the greatest time (scores saved in
    // the same second all get it); false when there is no score.
    bool updateUserScoreSchoolOptionNumbers(const QString &value);
    // Replaces every score but the unacknowledged ones by the given rows (server rows, in their
    // order), in one transaction: a score saved on this device and not yet on the server is kept. An
    // unacknowledged score whose save key a given row carries ("save_id") is on the server already: the
    // given row replaces it too.
    bool replaceAcknowledgedUserScoreData(const QList<QVariantMap> &rows);

    // --- deleting: every row of the table ---
    bool deleteData(Table table);
    bool deleteUserScoreData();
    bool deleteUserEducationInfoData();

    // The text, or "" for nothing.
    static QString checkIsNull(const std::optional<QString> &text);

private:
    DBUtil();
    struct Private;
    std::unique_ptr<Private> d;
};
