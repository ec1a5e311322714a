/*
 * Stores the user's scores and education details in one SQLite file, with all work on the
 * connection done on a single serial queue. The public methods hand a lambda to Private::run and
 * wait for its result; inside it, open() makes sure the connection fits the current path before
 * any SQL runs. A file is fully checked and its tables are made the first time it is met, after
 * which a lighter reopening is tried. When SQLite reports damage, the file is renamed and a new
 * one started. An empty score_id marks a score still waiting for the server, and its save_id
 * identifies it across uploads.
 */
#include "DBUtil.h"

#include "SettingText.h"
#include "foundation/AppFolders.h"
#include "foundation/Dispatch.h"
#include "foundation/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <type_traits>
#include <vector>

const QString DBUtil::kFileName = QStringLiteral("userscore.sqlite");
const QStringList DBUtil::kUserScoreColumns{
    QStringLiteral("score_id"), QStringLiteral("score"),     QStringLiteral("school_option_numbers"),
    QStringLiteral("grade_rank"), QStringLiteral("grade_cnt"), QStringLiteral("max_score"),
    QStringLiteral("time")};
// The order matters: insertUserEducationInfoData binds these by position, so it has to match the
// column list in its INSERT statement.
const QStringList DBUtil::kUserEducationInfoColumns{
    QStringLiteral("user_id"),   QStringLiteral("user_token"),           QStringLiteral("user_gaokao_location"),
    QStringLiteral("user_wenli"), QStringLiteral("user_school_vip_bk_ratio"), QStringLiteral("user_school_bk_ratio"),
    QStringLiteral("user_dream_sch_id")};

namespace {

// Table names come only from here. "time" is an integer; every other column keeps text. "save_id" came
// later: a file made before it gets the column added (its rows keep NULL there until their first upload).
const char *tableName(DBUtil::Table table)
{
    switch (table) {
    case DBUtil::Table::UserScore:
        return "user_score";
    case DBUtil::Table::UserEducationInfo:
        return "user_education_info";
    }
    return "user_score";
}

// IF NOT EXISTS leaves an existing table exactly as it is, so a column added here also needs an
// upgrade step such as addSaveIdColumn for files made earlier.
const char *const kCreateUserScore =
    "CREATE TABLE IF NOT EXISTS user_score (score_id TEXT, score TEXT, school_option_numbers TEXT, "
    "grade_rank TEXT, grade_cnt TEXT, max_score TEXT, time INTEGER, save_id TEXT)";
const char *const kCreateUserEducationInfo =
    "CREATE TABLE IF NOT EXISTS user_education_info (user_id TEXT, user_token TEXT, user_gaokao_location TEXT, "
    "user_wenli TEXT, user_school_vip_bk_ratio TEXT, user_school_bk_ratio TEXT, user_dream_sch_id TEXT)";

QString newSaveId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

bool isDamage(int rc)
{
    // Extended SQLite codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A finalised-on-exit statement.
struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    // Finalising a null pointer does nothing, so code that finalises early sets stmt to null to
    // keep this from releasing it twice.
    ~Statement() { sqlite3_finalize(stmt); }
};

// Whole seconds since 1970 of a saved time: a number, a decimal text or a local date text.
std::optional<qint64> secondsOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // Stays NaN for a bool, which no branch below converts, so the finite check turns it away.
    double d = std::numeric_limits<double>::quiet_NaN();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        d = text.toDouble(&ok);
        if (!ok) {
            // Reached only when the text is no number. "2024-06-07" fails the first three formats
            // and matches the last, giving local midnight of that day.
            for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
                const QDateTime when = QDateTime::fromString(text, QString::fromLatin1(format));
                if (when.isValid())
                    return when.toSecsSinceEpoch();
            }
            return std::nullopt;
        }
    } else if (value.typeId() != QMetaType::Bool) {
        bool ok = false;
        d = value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The limit lies below 2^53 (about 9.007e15), so whole seconds are exact in a double and the
    // cast fits a qint64. Texts that parse as infinity or NaN end here too.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    // Rounds down, also before 1970: 10.9 becomes 10 and -1.5 becomes -2.
    return qint64(std::floor(d));
}

// Keeps NULL and the empty text apart. The difference counts for score_id, where '' means waiting
// for the server and NULL does not.
void bindText(sqlite3_stmt *stmt, int at, const std::optional<QString> &text)
{
    if (!text) {
        sqlite3_bind_null(stmt, at);
        return;
    }
    const QByteArray utf8 = text->toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because utf8 is gone when
    // this function returns and the statement runs later.
    sqlite3_bind_text(stmt, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindSeconds(sqlite3_stmt *stmt, int at, const std::optional<qint64> &seconds)
{
    if (seconds)
        sqlite3_bind_int64(stmt, at, *seconds);
    else
        sqlite3_bind_null(stmt, at);
}

QString asideName(const QString &path)
{
    const QString base =
        path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString aside = base;
    // Two files set aside within the same millisecond would get the same name; the second gets
    // "~2", the next "~3", so no earlier copy is in the way.
    for (int n = 2; QFile::exists(aside); ++n)
        aside = base + QStringLiteral("~") + QString::number(n);
    return aside;
}

} // namespace

// The connection and the work on it. Apart from run, its methods expect to be on the queue's
// thread already and call one another directly; the public methods enter through run.
struct DBUtil::Private
{
    Dispatch::SerialQueue queue{QStringLiteral("com.brightpath.userscore")};
    // Touched only on the queue's thread.
    sqlite3 *db = nullptr;
    // The path db was opened for, empty while closed. open() compares it with dbPath(), so a
    // change of documents folder leads to a new connection.
    QString openPath;
    // Paths that passed the full check and setup in this process. An entry outlives close(), but
    // setAside removes it because the next file at that path is a different one.
    QSet<QString> checkedPaths;

    // Runs fn on the queue and waits for it, so lambdas may capture the caller's locals by
    // reference. The optional lets a result type do without a default constructor.
    template<class Fn>
    auto run(Fn fn) -> decltype(fn())
    {
        if constexpr (std::is_void_v<decltype(fn())>) {
            queue.sync(fn);
        } else {
            std::optional<decltype(fn())> result;
            queue.sync([&] { result = fn(); });
            return std::move(*result);
        }
    }

    QString error() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection"); }

    void close()
    {
        // Unlike sqlite3_close, close_v2 accepts a connection with open statements and releases it
        // once the last is finalised. Until then the file stays in use.
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
        openPath.clear();
    }

    int exec(const char *sql)
    {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }

    // One attempt on the file: the connection, a check of the whole file the first time this process
    // meets it, and the tables.
    int tryOpen(const QString &path)
    {
        int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite usually hands back a handle even when opening fails, so it has to be closed here
        // as well.
        if (rc != SQLITE_OK) {
            close();
            return rc;
        }
        // Waits up to two seconds for a lock held by another connection before a statement gives
        // up with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 2000);
        if (!checkedPaths.contains(path)) {
            Statement check;
            rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
            QString verdict;
            if (rc == SQLITE_OK && (rc = sqlite3_step(check.stmt)) == SQLITE_ROW) {
                // A sound file yields the single row "ok"; otherwise the rows describe problems,
                // so the first row is enough to decide. A file that is no database fails earlier,
                // with its own code left in rc.
                verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.stmt, 0)));
                rc = SQLITE_OK;
            }
            if (rc == SQLITE_OK && verdict != QLatin1String("ok"))
                rc = SQLITE_CORRUPT;
            if (rc != SQLITE_OK) {
                // check is still open at this point; close_v2 puts off the release until its
                // destructor runs on return.
                close();
                return rc;
            }
        }
        for (const char *create : {kCreateUserScore, kCreateUserEducationInfo}) {
            rc = exec(create);
            if (rc != SQLITE_OK) {
                LOG_ERROR(QStringLiteral("createTable error: %1").arg(error()));
                close();
                return rc;
            }
        }
        // Comes after the tables are made, since ALTER TABLE needs user_score to exist. In a new
        // file the column is already there and nothing changes.
        rc = addSaveIdColumn();
        if (rc != SQLITE_OK) {
            LOG_ERROR(QStringLiteral("adding save_id failed: %1").arg(error()));
            close();
            return rc;
        }
        // Recorded only after every step succeeded, so a half-prepared file goes through the full
        // check again next time.
        checkedPaths.insert(path);
        openPath = path;
        return SQLITE_OK;
    }

    bool hasColumn(const char *table, const char *name)
    {
        Statement s;
        const QByteArray sql = QByteArray("PRAGMA table_info(") + table + ')';
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
            return false;
        // Column 1 of each table_info row is the column's name.
        while (sqlite3_step(s.stmt) == SQLITE_ROW)
            if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, 1)), name) == 0)
                return true;
        return false;
    }

    // A store of an older version has no save_id column; its rows are kept as they are. Another process
    // may add the column at the same moment: then it is there all the same.
    int addSaveIdColumn()
    {
        if (hasColumn("user_score", "save_id"))
            return SQLITE_OK;
        const int rc = exec("ALTER TABLE user_score ADD COLUMN save_id TEXT");
        return rc == SQLITE_OK || hasColumn("user_score", "save_id") ? SQLITE_OK : rc;
    }

    // Keeps an unreadable file (with its journal) for a person to look at; false when it cannot be moved.
    bool setAside(const QString &path, const QString &why)
    {
        // Closes first so this connection does not hold the file during the rename, and forgets
        // the path so that its replacement is checked and given tables.
        close();
        checkedPaths.remove(path);
        const QString aside = asideName(path);
        const bool moved = QFile::rename(path, aside);
        if (moved) {
            // The side files take the new name too, so they still belong to the file set aside.
            // One left under the old name could be taken for the new store's journal, so it is
            // deleted if it cannot be moved.
            for (const char *suffix : {"-journal", "-wal", "-shm"}) {
                const QString side = path + QLatin1String(suffix);
                if (QFile::exists(side) && !QFile::rename(side, aside + QLatin1String(suffix)))
                    QFile::remove(side);
            }
        }
        LOG_ERROR(QStringLiteral("score store %1 cannot be read (%2); %3")
                      .arg(path, why,
                           moved ? QStringLiteral("kept as %1, starting a new one").arg(aside)
                                 : QStringLiteral("it could not be set aside")));
        return moved;
    }

    // A file this process has already checked and set up opens without the check and the tables
    // being made again, as long as it is still there with both tables as they are now; anything
    // else takes the whole way.
    bool reopenChecked(const QString &path)
    {
        if (!checkedPaths.contains(path))
            return false;
        // Opened without SQLITE_OPEN_CREATE: if the file has been deleted since, this fails and
        // open() goes the full way instead of getting an empty store without tables.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            close();
            return false;
        }
        Statement tables;
        // Only prepared, never stepped. Preparing already fails if either table or the save_id
        // column is gone, and it costs no read of the rows.
        if (sqlite3_prepare_v2(db, "SELECT user_score.save_id, user_education_info.user_id FROM user_score, "
                                   "user_education_info LIMIT 0",
                               -1, &tables.stmt, nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(tables.stmt);
            tables.stmt = nullptr;
            close();
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        openPath = path;
        return true;
    }

    // Can be called before every operation: with a connection for the current path it returns at
    // once. Otherwise it tries the light reopening, then the full one.
    bool open()
    {
        const QString path = dbPath();
        if (db && openPath == path)
            return true;
        close();
        if (reopenChecked(path))
            return true;
        if (!AppFolders::ensure(QFileInfo(path).absolutePath())) {
            LOG_ERROR(QStringLiteral("Open database failed: the folder of %1 cannot be made").arg(path));
            return false;
        }
        // The second attempt is only for a file that was just set aside, and it starts with an
        // empty one. A locked store or other failure ends after the first attempt with the file
        // left where it is.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int rc = tryOpen(path);
            if (rc == SQLITE_OK)
                return true;
            const QString why = QString::fromUtf8(sqlite3_errstr(rc));
            // A path that exists but cannot be opened counts as unreadable; one that does not
            // exist has nothing to set aside.
            const bool unreadable = isDamage(rc) || ((rc & 0xff) == SQLITE_CANTOPEN && QFile::exists(path));
            if (attempt == 0 && unreadable && setAside(path, why))
                continue;
            LOG_ERROR(QStringLiteral("Open database failed: %1 (%2)").arg(path, why));
            return false;
        }
        return false;
    }

    // After a statement failed: a file found damaged in the middle of use is set aside and a new
    // store opened, so the next operation works again.
    void failed(int rc, const QString &what)
    {
        // Logged before anything is closed, because error() reads its text from the live
        // connection.
        LOG_ERROR(QStringLiteral("%1: %2").arg(what, error()));
        if (isDamage(rc) && !openPath.isEmpty()) {
            // A copy is needed: setAside takes the path by reference, and its close() empties
            // openPath.
            const QString path = openPath;
            // After this, db may be a new connection to an empty store, or null if reopening
            // failed. Callers must not go on with statements or a transaction from before.
            if (setAside(path, QString::fromUtf8(sqlite3_errstr(rc))))
                open();
        }
    }

    // Runs a statement to its end; SQLITE_DONE on success.
    template<class Bind>
    int step(const char *sql, Bind bind, const QString &what)
    {
        // Expects an open connection. bind runs only after a successful prepare, and rows the
        // statement may return are passed over.
        Statement s;
        int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) {
            bind(s.stmt);
            while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            }
        }
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(s.stmt); // before the connection may be closed
            s.stmt = nullptr;
            failed(rc, what);
        }
        return rc;
    }

    // Every row as texts, NULL columns left out; with the row id when the first column is "rowid".
    QList<StoredRow> read(const char *sql, bool withRowId, const QString &what)
    {
        // An empty list stands for no rows and for failure alike. A failure halfway drops the rows
        // already read, so callers never get part of a table.
        QList<StoredRow> rows;
        if (!open())
            return rows;
        Statement s;
        int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) {
            const int columns = sqlite3_column_count(s.stmt);
            // The keys once per statement, shared by every row.
            QList<QString> names;
            names.reserve(columns);
            for (int c = 0; c < columns; ++c)
                names.append(QString::fromUtf8(sqlite3_column_name(s.stmt, c)));
            while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
                StoredRow row;
                int first = 0;
                if (withRowId) {
                    // The first column goes into rowId only and does not appear among the values.
                    row.rowId = sqlite3_column_int64(s.stmt, 0);
                    first = 1;
                }
                for (int c = first; c < columns; ++c) {
                    if (sqlite3_column_type(s.stmt, c) == SQLITE_NULL)
                        continue;
                    // sqlite3_column_text turns numbers into text, so "time" arrives as digits. It
                    // has to run before sqlite3_column_bytes, which then gives the length of that
                    // converted text.
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, c));
                    row.values.insert(names.at(c), QString::fromUtf8(text, sqlite3_column_bytes(s.stmt, c)));
                }
                rows.append(std::move(row));
            }
        }
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(s.stmt);
            s.stmt = nullptr;
            failed(rc, what);
            return {};
        }
        return rows;
    }

    // Expects an open connection and may run inside a transaction. school_option_numbers is not
    // written, so it stays NULL in the new row until updateUserScoreSchoolOptionNumbers sets it.
    std::optional<qint64> insertScore(const QVariantMap &row)
    {
        const auto text = [&row](const char *key) { return SettingText::of(row.value(QLatin1String(key))); };
        std::optional<QString> maxScore = text("max_score");
        if (!maxScore)
            maxScore = QStringLiteral("750");
        const std::optional<qint64> seconds = secondsOf(row.value(QStringLiteral("time")));
        // A score the server has not acknowledged gets its save key now, once: every upload of it sends
        // the same key, so the server keeps it once however often it arrives.
        std::optional<QString> saveId = text("save_id");
        // Only an empty score_id marks a waiting score. A row without any score_id gets no key
        // made for it, and a key brought by the caller is kept.
        if ((!saveId || saveId->isEmpty()) && text("score_id") == QStringLiteral(""))
            saveId = newSaveId();
        const int rc = step(
            "INSERT INTO user_score (score_id, score, grade_rank, grade_cnt, max_score, time, save_id) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            [&](sqlite3_stmt *s) {
                bindText(s, 1, text("score_id"));
                bindText(s, 2, text("score"));
                bindText(s, 3, text("grade_rank"));
                bindText(s, 4, text("grade_cnt"));
                bindText(s, 5, maxScore);
                bindSeconds(s, 6, seconds);
                bindText(s, 7, saveId);
            },
            QStringLiteral("insertData error"));
        if (rc != SQLITE_DONE)
            return std::nullopt;
        // The row id belongs to this connection's latest insert; as all inserts run on the queue,
        // no other can come between.
        return sqlite3_last_insert_rowid(db);
    }
};

DBUtil &DBUtil::sharedInstance()
{
    static std::once_flag once;
    // Never destroyed: its thread may still be in use while static objects go away at exit.
    static DBUtil *instance = nullptr;
    std::call_once(once, [] { instance = new DBUtil(); });
    return *instance;
}

DBUtil::DBUtil()
    : d(std::make_unique<Private>())
{
}

DBUtil::~DBUtil()
{
    // Closes the connection on the queue's thread while the queue still exists; the members go
    // only after this body.
    d->run([this] { d->close(); });
}

QString DBUtil::dbPath()
{
    return QDir(AppFolders::documentsDirectory()).filePath(kFileName);
}

bool DBUtil::openDB()
{
    return d->run([this] { return d->open(); });
}

void DBUtil::closeDB()
{
    d->run([this] { d->close(); });
}

bool DBUtil::isOpen() const
{
    // Also false when a connection is open but the documents folder has changed since, because it
    // then belongs to another file.
    return d->run([this] { return d->db != nullptr && d->openPath == dbPath(); });
}

bool DBUtil::createUserScoreTable()
{
    // open() has normally made the table already; the statement then changes nothing and still
    // reports success.
    return d->run([this] { return d->open() && d->exec(kCreateUserScore) == SQLITE_OK; });
}

bool DBUtil::createUserEducationInfoTable()
{
    return d->run([this] { return d->open() && d->exec(kCreateUserEducationInfo) == SQLITE_OK; });
}

std::optional<qint64> DBUtil::insertUserScoreData(const QVariantMap &row)
{
    return d->run([&]() -> std::optional<qint64> {
        if (!d->open()) {
            LOG_ERROR(QStringLiteral("insertData error: the store is not open"));
            return std::nullopt;
        }
        return d->insertScore(row);
    });
}

std::optional<qint64> DBUtil::insertUserEducationInfoData(const QVariantMap &row)
{
    return d->run([&]() -> std::optional<qint64> {
        if (!d->open()) {
            LOG_ERROR(QStringLiteral("insertData error: the store is not open"));
            return std::nullopt;
        }
        const int rc = d->step("INSERT INTO user_education_info (user_id, user_token, user_gaokao_location, user_wenli, "
                               "user_school_vip_bk_ratio, user_school_bk_ratio, user_dream_sch_id) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                               [&](sqlite3_stmt *s) {
                                   // SQLite parameters count from 1, so the column at index 0 goes
                                   // to ?1. A value without text is stored as NULL.
                                   for (int i = 0; i < kUserEducationInfoColumns.size(); ++i)
                                       bindText(s, i + 1, SettingText::of(row.value(kUserEducationInfoColumns[i])));
                               },
                               QStringLiteral("insertData error"));
        if (rc != SQLITE_DONE)
            return std::nullopt;
        return sqlite3_last_insert_rowid(d->db);
    });
}

namespace {

QList<QVariantMap> valuesOf(const QList<DBUtil::StoredRow> &rows)
{
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const DBUtil::StoredRow &row : rows)
        out.append(row.values);
    return out;
}

} // namespace

QList<QVariantMap> DBUtil::selectUserScoreData()
{
    return d->run([this] {
        return valuesOf(d->read("SELECT score_id, school_option_numbers, score, grade_rank, grade_cnt, max_score, time "
                                "FROM user_score ORDER BY rowid",
                                false, QStringLiteral("selectUserScoreData error")));
    });
}

namespace {

// The rows of the chart read as bytes on the store's thread; the texts are made on the caller's
// thread, so that a thousand small allocations come from the caller's memory (which the next read
// reuses) rather than from the store thread's, which the system takes back between reads.
struct ScorePointBytes
{
    // The UTF-8 texts of all rows one after another, without separators; the offsets and lengths
    // in each Row cut them apart again.
    QByteArray text;
    // Per row: where each of the three texts starts and how long it is (-1: NULL), and the time.
    struct Row
    {
        int at[3];
        int length[3];
        double time;
    };
    std::vector<Row> rows;
    // False when reading failed, so that the caller returns no points instead of those read before
    // the failure.
    bool ok = true;
};

} // namespace

QList<DBUtil::ScorePoint> DBUtil::selectUserScorePoints()
{
    const ScorePointBytes bytes = d->run([this] {
        ScorePointBytes out;
        if (!d->open())
            return out;
        Statement s;
        int rc = sqlite3_prepare_v2(d->db, "SELECT score, grade_rank, school_option_numbers, time FROM user_score ORDER BY rowid",
                                    -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
                ScorePointBytes::Row row{};
                for (int c = 0; c < 3; ++c) {
                    // For score "600", a NULL grade_rank and option numbers "3" in the first row,
                    // at becomes 0, 3, 3 and length 3, -1, 1: a NULL adds no bytes.
                    row.at[c] = int(out.text.size());
                    row.length[c] = -1;
                    if (sqlite3_column_type(s.stmt, c) == SQLITE_NULL)
                        continue;
                    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, c));
                    row.length[c] = sqlite3_column_bytes(s.stmt, c);
                    out.text.append(utf8, row.length[c]);
                }
                // SQLite gives 0.0 for a NULL time, so a score without a time cannot be told from
                // one at second 0 here.
                row.time = sqlite3_column_double(s.stmt, 3);
                out.rows.push_back(row);
            }
        }
        if (rc != SQLITE_DONE) {
            // Has to come before failed(), which may close the connection and rename the file.
            sqlite3_finalize(s.stmt);
            s.stmt = nullptr;
            d->failed(rc, QStringLiteral("selectUserScoreData error"));
            out.ok = false;
        }
        return out;
    });
    QList<ScorePoint> points;
    if (!bytes.ok)
        return points;
    points.reserve(qsizetype(bytes.rows.size()));
    // Stays valid for the loop below because bytes is const and lives until the function returns.
    const char *text = bytes.text.constData();
    const auto textAt = [text](const ScorePointBytes::Row &row, int c) -> std::optional<QString> {
        // A negative length means NULL and gives no value; length 0 is a stored empty text and
        // gives an empty string.
        if (row.length[c] < 0)
            return std::nullopt;
        return QString::fromUtf8(text + row.at[c], row.length[c]);
    };
    for (const ScorePointBytes::Row &row : bytes.rows)
        points.append({textAt(row, 0), textAt(row, 1), textAt(row, 2), row.time});
    return points;
}

QList<DBUtil::StoredRow> DBUtil::selectUnacknowledgedUserScoreData()
{
    return d->run([this] {
        // In SQL a NULL score_id does not equal '', so such rows are left out and only waiting
        // scores come back, oldest row first.
        QList<StoredRow> rows =
            d->read("SELECT rowid, score_id, school_option_numbers, score, grade_rank, grade_cnt, max_score, time, save_id "
                    "FROM user_score WHERE score_id = '' ORDER BY rowid",
                    true, QStringLiteral("selectUserScoreData error"));
        for (StoredRow &row : rows)
            row.saveId = row.values.take(QStringLiteral("save_id")).toString();
        return rows;
    });
}

QList<QVariantMap> DBUtil::selectUserScoreDataForGetBatch()
{
    return d->run([this] {
        return valuesOf(d->read("SELECT score, grade_rank FROM user_score ORDER BY rowid", false,
                                QStringLiteral("selectUserScoreDataForGetBatch error")));
    });
}

QList<QVariantMap> DBUtil::selectUserEducationInfoData()
{
    return d->run([this] {
        return valuesOf(d->read("SELECT user_id, user_token, user_gaokao_location, user_wenli, user_school_vip_bk_ratio, "
                                "user_school_bk_ratio, user_dream_sch_id FROM user_education_info ORDER BY rowid",
                                false, QStringLiteral("selectUserEducationInfoData error")));
    });
}

qint64 DBUtil::selectDataCount(Table table)
{
    return d->run([&]() -> qint64 {
        const QByteArray sql = QByteArray("SELECT count(*) FROM ") + tableName(table);
        // The count comes back in the row-id slot of the one row.
        const QList<StoredRow> rows = d->read(sql.constData(), true, QStringLiteral("selectDataCount error"));
        // A failed read also gives 0, so 0 does not prove that the table is empty.
        return rows.isEmpty() ? 0 : rows.last().rowId;
    });
}

qint64 DBUtil::selectUserScoreDataCount()
{
    return selectDataCount(Table::UserScore);
}

qint64 DBUtil::selectUserEducationInfoDataCount()
{
    return selectDataCount(Table::UserEducationInfo);
}

bool DBUtil::updateUserScoreId(qint64 rowId, const QString &scoreId)
{
    return d->run([&] {
        if (!d->open())
            return false;
        // The score_id = '' condition lets a waiting row take an id only once. If the row is gone
        // or already has an id, no row changes and the result is false.
        const int rc = d->step("UPDATE user_score SET score_id = ?1 WHERE rowid = ?2 AND score_id = ''",
                               [&](sqlite3_stmt *s) {
                                   bindText(s, 1, scoreId);
                                   sqlite3_bind_int64(s, 2, rowId);
                               },
                               QStringLiteral("updateUserScoreId error"));
        // The code is compared first: after a failure the connection may be closed, and
        // sqlite3_changes must not be given a null one.
        return rc == SQLITE_DONE && sqlite3_changes(d->db) > 0;
    });
}

std::optional<QString> DBUtil::userScoreSaveId(qint64 rowId)
{
    return d->run([&]() -> std::optional<QString> {
        if (!d->open())
            return std::nullopt;
        // Fills in a key only where there is none, then reads back whatever the row holds.
        // Repeated calls therefore give the same key, and the one generated here is discarded if
        // the row had its own.
        const int rc = d->step("UPDATE user_score SET save_id = ?1 WHERE rowid = ?2 AND (save_id IS NULL OR save_id = '')",
                               [&](sqlite3_stmt *s) {
                                   bindText(s, 1, newSaveId());
                                   sqlite3_bind_int64(s, 2, rowId);
                               },
                               QStringLiteral("userScoreSaveId error"));
        if (rc != SQLITE_DONE)
            return std::nullopt;
        Statement s;
        if (sqlite3_prepare_v2(d->db, "SELECT save_id FROM user_score WHERE rowid = ?1", -1, &s.stmt, nullptr) != SQLITE_OK)
            return std::nullopt;
        sqlite3_bind_int64(s.stmt, 1, rowId);
        // No row with this id means nothing to return; the UPDATE above succeeds in that case too,
        // having changed nothing.
        if (sqlite3_step(s.stmt) != SQLITE_ROW || sqlite3_column_type(s.stmt, 0) == SQLITE_NULL)
            return std::nullopt;
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, 0)),
                                 sqlite3_column_bytes(s.stmt, 0));
    });
}

bool DBUtil::updateUserScoreSchoolOptionNumbers(const QString &value)
{
    return d->run([&] {
        if (!d->open())
            return false;
        // Every score of the newest second: times are whole seconds, so scores saved together are
        // equally the newest.
        const int rc = d->step("UPDATE user_score SET school_option_numbers = ?1 WHERE CAST(time AS INTEGER) = "
                               "(SELECT MAX(CAST(time AS INTEGER)) FROM user_score)",
                               [&](sqlite3_stmt *s) { bindText(s, 1, value); },
                               QStringLiteral("updateUserScoreSchoolOptionNumbers error"));
        return rc == SQLITE_DONE && sqlite3_changes(d->db) > 0;
    });
}

// Swaps the acknowledged scores for the given list in one transaction, so either the whole list is
// in place or the old rows remain. Waiting scores stay unless the list contains their save key.
bool DBUtil::replaceAcknowledgedUserScoreData(const QList<QVariantMap> &rows)
{
    return d->run([&] {
        if (!d->open())
            return false;
        // IMMEDIATE takes the write lock at the start, so a store busy elsewhere is noticed here,
        // before any row has been deleted.
        if (d->exec("BEGIN IMMEDIATE") != SQLITE_OK) {
            d->failed(sqlite3_errcode(d->db), QStringLiteral("replace scores error"));
            return false;
        }
        // A row with a NULL score_id goes too, as it is not waiting for an upload; the explicit IS
        // NULL is needed because NULL <> '' is not true in SQL.
        bool ok = d->step("DELETE FROM user_score WHERE score_id IS NULL OR score_id <> ''", [](sqlite3_stmt *) {},
                          QStringLiteral("replace scores error"))
                  == SQLITE_DONE;
        // A waiting score that the list holds under its save key reached the server, though its answer
        // did not come back: the listed row takes its place.
        for (int i = 0; ok && i < rows.size(); ++i) {
            const std::optional<QString> key = SettingText::of(rows[i].value(QStringLiteral("save_id")));
            // A waiting row with key K goes when a listed row also has K, and the loop below
            // inserts the listed one. Rows without a key are skipped, so they cannot remove a
            // waiting score.
            if (key && !key->isEmpty())
                ok = d->step("DELETE FROM user_score WHERE score_id = '' AND save_id = ?1",
                             [&](sqlite3_stmt *s) { bindText(s, 1, key); }, QStringLiteral("replace scores error"))
                     == SQLITE_DONE;
        }
        // Runs after all the deletes, so no freshly inserted row can be caught by them. The first
        // failed insert stops the loop and leads to the rollback.
        for (int i = 0; ok && i < rows.size(); ++i)
            ok = d->insertScore(rows[i]).has_value();
        if (!d->db)
            return false; // the file was set aside in the middle
        if (ok && d->exec("COMMIT") == SQLITE_OK)
            return true;
        // Also needed after a failed COMMIT, which can leave the transaction open. If a step
        // replaced the store, the new connection has no transaction and the error from ROLLBACK is
        // ignored.
        d->exec("ROLLBACK");
        return false;
    });
}

bool DBUtil::deleteData(Table table)
{
    return d->run([&] {
        if (!d->open()) {
            LOG_ERROR(QStringLiteral("error when delete message db table"));
            return false;
        }
        // Empties the whole table, waiting scores included, but keeps the table itself. Joining
        // the name into the SQL is possible because tableName returns only fixed texts.
        const QByteArray sql = QByteArray("DELETE FROM ") + tableName(table);
        const bool ok = d->step(sql.constData(), [](sqlite3_stmt *) {}, QStringLiteral("error when delete message db table"))
                        == SQLITE_DONE;
        if (ok)
            LOG_INFO(QStringLiteral("success to delete message db table"));
        return ok;
    });
}

bool DBUtil::deleteUserScoreData()
{
    return deleteData(Table::UserScore);
}

bool DBUtil::deleteUserEducationInfoData()
{
    return deleteData(Table::UserEducationInfo);
}

// Despite the bool-like name, this returns text: the given one, or an empty string when there is
// none.
QString DBUtil::checkIsNull(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral(""));
}
