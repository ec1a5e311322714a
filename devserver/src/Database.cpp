/*
 * Runs SQL on the one connection and turns results into Qt values. query does the real work: it
 * prepares, binds, steps to the end and copies the rows out, and exec, insert, scalar and
 * transaction build on it. Its failures arrive as exceptions, while open and execScript return
 * false and fill an optional error string. open has to succeed before the others are used.
 */
#include "Database.h"

#include <sqlite3.h>

#include <QByteArray>
#include <stdexcept>

Database::~Database()
{
    if (m_db)
        sqlite3_close(m_db);
}

bool Database::open(const QString &path, QString *error)
{
    // The mutex is recursive, so execScript below can lock it again on the same thread.
    std::lock_guard lock(m_mutex);
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        // A failed open usually still leaves a handle, which has to be closed after its message is
        // read. Clearing m_db keeps the destructor from closing it twice.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // SQLite keeps this setting per connection, so it is made at each open.
    return execScript(QStringLiteral("PRAGMA foreign_keys = ON;"), error);
}

bool Database::execScript(const QString &sql, QString *error)
{
    std::lock_guard lock(m_mutex);
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied before being freed. It can be null, and
        // sqlite3_free accepts that.
        if (error)
            *error = QString::fromUtf8(message ? message : "unknown error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

namespace {

void bindAll(sqlite3_stmt *stmt, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        // SQLite numbers parameters from 1, the list from 0.
        const int at = i + 1;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            sqlite3_bind_null(stmt, at);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(stmt, at, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, at, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes; the local array is gone before the
            // statement is stepped.
            sqlite3_bind_blob(stmt, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        // Strings, and types without a case of their own, are bound as UTF-8 text.
        default: {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(stmt, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
}

QVariant column(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    // NULL becomes an invalid QVariant, which bindAll turns back into NULL.
    default:
        return QVariant();
    }
}

} // namespace

QList<Database::Row> Database::query(const char *sql, const QVariantList &binds)
{
    std::lock_guard lock(m_mutex);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("prepare failed: ") + sqlite3_errmsg(m_db));
    bindAll(stmt, binds);
    QList<Row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        const int n = sqlite3_column_count(stmt);
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(column(stmt, i));
        rows.append(row);
    }
    // Finalized before the result is checked, so the statement is released on the error path too.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("step failed: ") + sqlite3_errmsg(m_db));
    return rows;
}

int Database::exec(const char *sql, const QVariantList &binds)
{
    // Held across both calls, so no other thread's write can change the count in between. insert
    // does the same for its row id.
    std::lock_guard lock(m_mutex);
    query(sql, binds);
    return sqlite3_changes(m_db);
}

qint64 Database::insert(const char *sql, const QVariantList &binds)
{
    std::lock_guard lock(m_mutex);
    query(sql, binds);
    return sqlite3_last_insert_rowid(m_db);
}

QVariant Database::scalar(const char *sql, const QVariantList &binds)
{
    const QList<Row> rows = query(sql, binds);
    // No row gives an invalid QVariant, whose toInt() is 0.
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

// The lock is held until the end, so other threads' statements stay out of the transaction. fn may
// call query, exec or insert on this thread, but not transaction, as SQLite refuses a BEGIN inside
// another.
bool Database::transaction(const std::function<bool()> &fn)
{
    std::lock_guard lock(m_mutex);
    // IMMEDIATE takes the write lock at the start, not at the first write.
    query("BEGIN IMMEDIATE");
    bool ok = false;
    try {
        ok = fn();
    } catch (...) {
        query("ROLLBACK");
        throw;
    }
    query(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}
