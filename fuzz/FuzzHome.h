#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// What the file readers' fuzz targets share: an application object (some readers post to the main
// loop), a private app home (BRIGHTPATH_HOME) for the whole run, and a way to put the input in a file.
namespace FuzzHome {

inline QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "fuzzer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *instance = new QCoreApplication(argc, argv);
    return *instance;
}

inline QString path()
{
    // In memory where the machine offers it: a run writes the input to a file a million times. The
    // folder goes when the run ends.
    static QTemporaryDir dir([] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/brightpath-fuzz-XXXXXX")
                                               : QDir::tempPath() + QStringLiteral("/brightpath-fuzz-XXXXXX");
    }());
    static const bool exported = qputenv("BRIGHTPATH_HOME", QFile::encodeName(dir.path()));
    (void)exported;
    return dir.path();
}

// Empties the home (what an input left there must not steer the next one).
inline void reset()
{
    QDir home(path());
    for (const QString &name : home.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFileInfo info(home.filePath(name));
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
}

inline void writeFile(const QString &file, const uint8_t *data, size_t size)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(reinterpret_cast<const char *>(data), qint64(size));
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace FuzzHome
