#include "AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include "AppFolders.h"

namespace AtomicFile {

bool write(const QString &path, const QByteArray &bytes, bool ownerOnly)
{
    if (!AppFolders::ensure(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (ownerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // commit() flushes, fsyncs and renames over the target.
    return file.commit();
}

} // namespace AtomicFile
