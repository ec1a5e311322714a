/*
 * Stores and fetches cache files on disk by plain name, keeping no content in memory between
 * calls. Both writers end in writeBytes, which checks the name, makes the folder when it is
 * missing and hands the bytes to AtomicFile. The text reader takes its bytes from readData and
 * then decodes them strictly, so damaged text comes back as nothing.
 */
#include "FileOperateUtil.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include "foundation/AppFolders.h"
#include "foundation/AtomicFile.h"
#include "foundation/Logger.h"

namespace {

// Does not check the name: QDir::filePath hands an absolute path back unchanged, so callers test
// isPlainName first.
QString pathOf(const QString &fileName)
{
    return QDir(FileOperateUtil::getCacheDirPath()).filePath(fileName);
}

// Cache files are addressed by a plain name of their own folder.
bool isPlainName(const QString &fileName)
{
    return !fileName.isEmpty() && !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))
           && fileName != QLatin1String(".") && fileName != QLatin1String("..");
}

bool writeBytes(const QByteArray &data, const QString &fileName)
{
    if (!isPlainName(fileName)) {
        LOG_ERROR(QStringLiteral("Write file fail: bad name"));
        return false;
    }
    const QString dir = FileOperateUtil::getCacheDirPath();
    if (!QDir(dir).exists()) {
        if (AppFolders::ensure(dir)) {
            LOG_INFO(QStringLiteral("Create dir success"));
        } else {
            LOG_ERROR(QStringLiteral("Create dir fail"));
            return false;
        }
    }
    const QString path = pathOf(fileName);
    AtomicFile::removeLeftoversOnce(path);
    // A new file comes into being whole with its first write (never empty first, then filled).
    const bool isNew = !QFile::exists(path);
    // isNew had to be read before this call, since the path exists once the write has succeeded.
    if (AtomicFile::write(path, data)) {
        if (isNew)
            LOG_INFO(QStringLiteral("Create file success: %1").arg(path));
        LOG_INFO(QStringLiteral("Write file success"));
        return true;
    }
    if (isNew)
        LOG_ERROR(QStringLiteral("Create file fail"));
    LOG_ERROR(QStringLiteral("Write file fail"));
    return false;
}

} // namespace

QString FileOperateUtil::getCacheDirPath()
{
    // Only names the folder; writeBytes creates it, so a read before the first write simply finds
    // no file.
    return QStringLiteral("%1/%2/").arg(AppFolders::cachesDirectory(), QStringLiteral("BrightpathCache"));
}

bool FileOperateUtil::writeFile(const QString &text, const QString &fileName)
{
    return writeBytes(text.toUtf8(), fileName);
}

bool FileOperateUtil::writeDataToFile(const QByteArray &data, const QString &fileName)
{
    return writeBytes(data, fileName);
}

std::optional<QByteArray> FileOperateUtil::readData(const QString &fileName)
{
    if (!isPlainName(fileName))
        return std::nullopt;
    AtomicFile::removeLeftoversOnce(pathOf(fileName));
    QFile file(pathOf(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QString> FileOperateUtil::readFile(const QString &fileName)
{
    const auto bytes = readData(fileName);
    if (!bytes)
        return std::nullopt;
    // Stateless: a sequence cut off at the end counts as invalid instead of waiting for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // decode() returns a lazy object, and the conversion runs when it becomes a QString. With auto
    // here, hasError below would be asked before anything was decoded.
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool FileOperateUtil::deleteFile(const QString &fileName)
{
    // A bad name or a missing file ends here without a log line; the error below means an existing
    // file could not be removed.
    if (!checkFileExists(fileName))
        return false;
    const QString path = pathOf(fileName);
    if (QFile::remove(path)) {
        LOG_INFO(QStringLiteral("Remove file success: %1").arg(path));
        return true;
    }
    LOG_ERROR(QStringLiteral("Remove file fail"));
    return false;
}

bool FileOperateUtil::checkFileExists(const QString &fileName)
{
    return isPlainName(fileName) && QFile::exists(pathOf(fileName));
}
