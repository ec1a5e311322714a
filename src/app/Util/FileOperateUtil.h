#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files of the app's cache folder ("<caches>/BrightpathCache/"), addressed by file name alone.
// Writes are atomic: a reader sees the whole old file or the whole new one.
class FileOperateUtil
{
public:
    FileOperateUtil() = delete;

    static QString getCacheDirPath(); // ends with "/"
    static bool writeFile(const QString &text, const QString &fileName);
    static bool writeDataToFile(const QByteArray &data, const QString &fileName);
    // The content as UTF-8 text; nothing when missing or not UTF-8.
    static std::optional<QString> readFile(const QString &fileName);
    static std::optional<QByteArray> readData(const QString &fileName);
    static bool deleteFile(const QString &fileName); // a missing file: false, quietly
    static bool checkFileExists(const QString &fileName);
};
