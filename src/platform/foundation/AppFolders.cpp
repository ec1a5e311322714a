#include "AppFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString homeOverride()
{
    return qEnvironmentVariable("BRIGHTPATH_HOME");
}

QString joined(const QString &base, const QString &leaf)
{
    return QDir(base).filePath(leaf);
}

} // namespace

namespace AppFolders {

QString home()
{
    const QString over = homeOverride();
    if (!over.isEmpty())
        return over;
    return joined(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), QStringLiteral("brightpath"));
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
    return QDir().mkpath(path);
}

} // namespace AppFolders
