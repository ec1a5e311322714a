/*
 * Builds the app's folder paths as plain strings; only ensure creates anything on disk. Documents
 * and temporary files hang off home(), while the caches share that root only when the override is
 * set and otherwise go to the user's cache location.
 */
#include "AppFolders.h"

#include <QDir>
#include <QStandardPaths>

#include <mutex>

namespace {

QString homeOverride()
{
    return qEnvironmentVariable("BRIGHTPATH_HOME");
}

QString joined(const QString &base, const QString &leaf)
{
    // An absolute leaf replaces the base, so inHome returns an absolute name unchanged.
    if (base.isEmpty() || leaf.startsWith(u'/'))
        return leaf;
    if (base.endsWith(u'/'))
        return base + leaf;
    return base + u'/' + leaf;
}

} // namespace

namespace AppFolders {

QString home()
{
    // Settings and secrets ask for the home on every read; it is worked out again only when a variable
    // it comes from has changed (tests move it).
    static std::mutex mutex;
    static QByteArray lastKey;
    static QString lastHome;
    const QByteArray over = qgetenv("BRIGHTPATH_HOME");
    const bool overridden = !over.isEmpty();
    // An environment value cannot hold a NUL, so the leading one keeps this key apart from any
    // override, and the middle one keeps "ab" with "c" apart from "a" with "bc".
    const QByteArray key = overridden ? over : '\0' + qgetenv("HOME") + '\0' + qgetenv("XDG_DATA_HOME");
    std::lock_guard lock(mutex);
    if (key != lastKey || lastHome.isEmpty()) {
        lastHome = overridden ? QString::fromLocal8Bit(over)
                              : joined(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                       QStringLiteral("brightpath"));
        lastKey = key;
    }
    return lastHome;
}

QString inHome(const QString &name)
{
    return joined(home(), name);
}

QString cachesDirectory()
{
    const QString over = homeOverride();
    if (!over.isEmpty())
        return joined(over, QStringLiteral("Caches"));
    return joined(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), QStringLiteral("brightpath"));
}

QString documentsDirectory()
{
    return joined(home(), QStringLiteral("Documents"));
}

QString temporaryDirectory()
{
    return joined(home(), QStringLiteral("tmp"));
}

bool ensure(const QString &path)
{
    // mkpath makes missing parents too and succeeds when the folder already exists.
    return QDir().mkpath(path);
}

} // namespace AppFolders
