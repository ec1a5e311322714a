/*
 * Hashes the tables of an SQLite file with SHA-256, feeding in each table's name and then its
 * rows, column by column.
 */
#include "DatabaseDigest.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QStringList>

namespace DatabaseDigest {

QByteArray of(const QString &path)
{
    sqlite3 *db = nullptr;
    // Opened read-only, so a missing file is not created. A failed open gives an empty result, so
    // a caller comparing two digests should check that they are not empty.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    for (const QString &table : std::as_const(tables)) {
        hash.addData(table.toUtf8());
        // Table names come from the file itself, quoted as identifiers.
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8().replace('"', "\"\"") + "\" ORDER BY 1";
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                hash.addData(QByteArrayView(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
                // Marks where a value ends, so that "ab", "c" and "a", "bc" do not hash alike.
                hash.addData("|");
            }
            hash.addData("\n");
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return hash.result();
}

} // namespace DatabaseDigest
