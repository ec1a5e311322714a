#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <mutex>

struct sqlite3;

// The server's SQLite file. One connection, shared by the HTTP worker threads under a lock; every
// statement binds its values.
class Database
{
public:
    using Row = QVariantList;

    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool open(const QString &path, QString *error);
    bool execScript(const QString &sql, QString *error);

    // Runs one statement; answers the rows it yields (empty for writes).
    QList<Row> query(const char *sql, const QVariantList &binds = {});
    // Runs one write; answers the number of changed rows.
    int exec(const char *sql, const QVariantList &binds = {});
    // Runs one insert; answers the new row's id.
    qint64 insert(const char *sql, const QVariantList &binds = {});
    QVariant scalar(const char *sql, const QVariantList &binds = {});

    // Runs fn inside one transaction; rolls back when fn returns false or throws.
    bool transaction(const std::function<bool()> &fn);

private:
    sqlite3 *m_db = nullptr;
    std::recursive_mutex m_mutex;
};
