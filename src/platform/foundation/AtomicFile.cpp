#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <mutex>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppFolders.h"

namespace {

const QString kTempMark = QStringLiteral(".tmp-");

// Temporary files this process is writing now: a cleanup must leave them alone.
std::mutex g_mutex;
QSet<QString> g_inFlight;
// Files whose leftovers this process has already cleared.
QSet<QString> g_cleared;

QString key(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString tempPathFor(const QString &path)
{
    const quint64 random = QRandomGenerator::global()->generate64();
    return path + kTempMark + QString::number(random, 16).rightJustified(16, QLatin1Char('0'));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// close(2) by its system call: a plain close() could bind to a library that exports one of its own
// (the web engine does), which would keep that library in the program.
int closeFd(int fd)
{
    return int(::syscall(SYS_close, fd));
}

// Makes the rename itself durable.
void syncFolder(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        closeFd(fd);
    }
}

} // namespace

namespace AtomicFile {

bool write(const QString &path, const QByteArray &bytes, bool ownerOnly)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!AppFolders::ensure(dir))
        return false;
    const QByteArray target = QFile::encodeName(path);
    mode_t mode = 0666; // narrowed by the umask
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (ownerOnly)
        mode = 0600;
    else if (exists)
        mode = existing.st_mode & 07777;

    const QString temp = tempPathFor(path);
    const QByteArray tempName = QFile::encodeName(temp);
    {
        std::lock_guard lock(g_mutex);
        g_inFlight.insert(key(temp));
    }
    bool ok = false;
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
        // An existing file's mode is kept exactly (the umask does not narrow it again).
        ok = (ownerOnly || !exists || ::fchmod(fd, mode) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
        ok = closeFd(fd) == 0 && ok;
        ok = ok && ::rename(tempName.constData(), target.constData()) == 0;
        if (!ok)
            ::unlink(tempName.constData());
        else
            syncFolder(dir);
    }
    std::lock_guard lock(g_mutex);
    g_inFlight.remove(key(temp));
    return ok;
}

int removeLeftovers(const QString &path)
{
    const QFileInfo info(path);
    const QDir dir = info.absoluteDir();
    if (!dir.exists())
        return 0;
    const QString prefix = info.fileName() + kTempMark;
    int removed = 0;
    std::lock_guard lock(g_mutex);
    // Matched by hand as the name filter "prefix*" would (without regard to case): a name filter is
    // compiled into a regular expression, whose engine a launch need not load for this.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString leftover = dir.filePath(name);
        if (g_inFlight.contains(key(leftover)))
            continue;
        if (QFile::remove(leftover))
            ++removed;
    }
    return removed;
}

int removeLeftoversOnce(const QString &path)
{
    {
        std::lock_guard lock(g_mutex);
        if (g_cleared.contains(key(path)))
            return 0;
        g_cleared.insert(key(path));
    }
    return removeLeftovers(path);
}

} // namespace AtomicFile
