/*
 * Fills a new database from the seed directory and copies the school logos to the data directory.
 * The schema script runs on every call; the rest runs only while the "seeded" mark is absent from
 * the meta table. All seed files are read before the first row is written, and the rows and the
 * mark go in within one transaction, so a failed run can be repeated from the start.
 */
#include "Seeder.h"

#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool readFile(const QString &path, QByteArray *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    *out = file.readAll();
    return true;
}

// A file that cannot be opened and one whose top level is not an array both end here with the
// reason in *error; *out is set only on success.
bool readArray(const QString &path, QJsonArray *out, QString *error)
{
    QByteArray bytes;
    if (!readFile(path, &bytes, error))
        return false;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (!doc.isArray()) {
        *error = QStringLiteral("%1: %2").arg(path, parseError.errorString());
        return false;
    }
    *out = doc.array();
    return true;
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

bool Seeder::run(Database &db, const QString &seedDir, const QString &dataDir, QString *error)
{
    QByteArray schema;
    if (!readFile(seedDir + QStringLiteral("/schema.sql"), &schema, error))
        return false;
    // Run before the look-up below, which needs the meta table to exist. As it also runs on a
    // database already filled, the script must bear being repeated.
    if (!db.execScript(QString::fromUtf8(schema), error))
        return false;
    if (db.scalar("SELECT value FROM meta WHERE key = 'seeded'").isValid())
        return true;

    // The chain stops at the first file that fails, so *error tells of that one and no seed row
    // has been written yet.
    QJsonArray provinces, schools, majors, careers;
    QByteArray placement;
    if (!readArray(seedDir + QStringLiteral("/provinces.json"), &provinces, error)
        || !readArray(seedDir + QStringLiteral("/schools.json"), &schools, error)
        || !readArray(seedDir + QStringLiteral("/majors.json"), &majors, error)
        || !readArray(seedDir + QStringLiteral("/careers.json"), &careers, error)
        || !readFile(seedDir + QStringLiteral("/placement.csv"), &placement, error))
        return false;

    const QString logoDir = dataDir + QStringLiteral("/logos");
    QDir().mkpath(logoDir);
    for (const QJsonValue &v : std::as_const(schools)) {
        const QString logo = v.toObject().value("logo").toString();
        // Only the file name is kept: "img/a.png" is copied to logos/a.png. Logos in different
        // folders therefore need different names.
        const QString target = logoDir + u'/' + QFileInfo(logo).fileName();
        // QFile::copy does not overwrite, so a logo left by an earlier run has to go first.
        QFile::remove(target);
        QFile::copy(seedDir + u'/' + logo, target);
    }

    return db.transaction([&] {
        for (const QJsonValue &v : std::as_const(provinces)) {
            const QJsonObject p = v.toObject();
            db.exec("INSERT INTO provinces (loc_id, name, max_score, candidates, has_data) VALUES (?, ?, ?, ?, ?)",
                    {p["loc_id"].toString(), p["name"].toString(), p["max_score"].toInt(), p["candidates"].toInt(),
                     p["has_data"].toBool() ? 1 : 0});
            // Each batch becomes two rows, one per track, and the track's name is also the key of
            // its score: {"li": 500, "wen": 520} gives a row with 500 and one with 520.
            for (const QJsonValue &b : p["batches"].toArray()) {
                const QJsonObject line = b.toObject();
                for (const char *wl : {"li", "wen"})
                    db.exec("INSERT INTO batch_lines (province, batch, diploma, wl, line) VALUES (?, ?, ?, ?, ?)",
                            {p["name"].toString(), line["batch"].toString(), line["diploma"].toString(),
                             QString::fromLatin1(wl), line[QLatin1String(wl)].toInt()});
            }
        }
        const QList<QByteArray> rows = placement.split('\n');
        // Starts at 1 to pass over the heading line. trimmed() drops a carriage return at the
        // line's end, and an empty last line splits into one cell and is skipped.
        for (int i = 1; i < rows.size(); ++i) {
            const QList<QByteArray> cells = rows.at(i).trimmed().split(',');
            if (cells.size() == 3)
                db.exec("INSERT INTO placement (wl, score, share) VALUES (?, ?, ?)",
                        {QString::fromUtf8(cells[0]), cells[1].toInt(), cells[2].toDouble()});
        }
        // Schools, majors and careers are stored whole as compact JSON beside their id, so a new
        // field in the seed files needs no new column.
        for (const QJsonValue &v : std::as_const(schools))
            db.exec("INSERT INTO schools (sch_id, body) VALUES (?, ?)",
                    {v.toObject()["sch_id"].toString(), compact(v.toObject())});
        for (const QJsonValue &v : std::as_const(majors))
            db.exec("INSERT INTO majors (major_id, body) VALUES (?, ?)",
                    {v.toObject()["major_id"].toString(), compact(v.toObject())});
        for (const QJsonValue &v : std::as_const(careers))
            db.exec("INSERT INTO careers (zhineng_id, body) VALUES (?, ?)",
                    {v.toObject()["zhineng_id"].toString(), compact(v.toObject())});
        // The mark is written with the rows it vouches for; set outside this transaction, it could
        // stand for data that never arrived.
        db.exec("INSERT INTO meta (key, value) VALUES ('seeded', '1')");
        return true;
    });
}
