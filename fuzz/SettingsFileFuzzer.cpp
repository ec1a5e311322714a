// The settings file as the settings store opens it after a restart: whatever bytes are on disk, with
// every key then read the ways the app reads them.
#include "foundation/UserDefaults.h"

#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::reset();
    const QString file = QDir(FuzzHome::path()).filePath(QStringLiteral("settings.json"));
    FuzzHome::writeFile(file, data, size);
    UserDefaults store(file);
    for (const QString &key : store.keys()) {
        (void)store.value(key).toString();
        (void)store.dictionary(key).size();
    }
    (void)store.dictionary(QStringLiteral("userConfig"));
    return 0;
}
