// The list of forms saved while signed out ("addForm.db") as it is read back: any bytes, then a save
// added to and dropped from it.
#include "Util/FileOperateUtil.h"
#include "Util/PendingFormSaves.h"

#include "FuzzHome.h"

#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    FuzzHome::reset();
    FuzzHome::writeFile(FileOperateUtil::getCacheDirPath() + PendingFormSaves::kFileName, data, size);
    const QList<QJsonObject> entries = PendingFormSaves::entries();
    // Every entry read has an id, the same on a second read.
    const QList<QJsonObject> again = PendingFormSaves::entries();
    if (again.size() != entries.size())
        std::abort();
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).value(PendingFormSaves::kSaveId).toString().isEmpty()
            || entries.at(i).value(PendingFormSaves::kSaveId) != again.at(i).value(PendingFormSaves::kSaveId))
            std::abort();
    const QJsonObject added = PendingFormSaves::add(QJsonObject{{QStringLiteral("zyb_info"), QStringLiteral("{}")}});
    PendingFormSaves::remove(added);
    if (PendingFormSaves::entries().size() != entries.size())
        std::abort();
    return 0;
}
