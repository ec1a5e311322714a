// The list of forms saved while signed out ("addForm.db") as it is read back: any bytes.
#include "Service/PendingFormSaves.h"

#include "FuzzHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    bool gaveIds = false;
    const QList<QJsonObject> entries = PendingFormSaves::fromFileData(FuzzHome::bytes(data, size), &gaveIds);
    // Every entry read has an id; written back and read again, the entries keep theirs.
    QJsonArray written;
    for (const QJsonObject &entry : entries) {
        if (entry.value(PendingFormSaves::kSaveId).toString().isEmpty())
            std::abort();
        written.append(entry);
    }
    bool gaveAgain = false;
    const QList<QJsonObject> again =
        PendingFormSaves::fromFileData(QJsonDocument(written).toJson(QJsonDocument::Compact), &gaveAgain);
    if (gaveAgain || again != entries)
        std::abort();
    return 0;
}
