// A cache file as the cache reads it back: any bytes (not UTF-8, not JSON, half a document).
#include "Util/BaseCacheUtil.h"
#include "Util/FileOperateUtil.h"

#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    FuzzHome::reset();
    FuzzHome::writeFile(FileOperateUtil::getCacheDirPath() + QStringLiteral("addForm.db"), data, size);
    const QVariant value = BaseCacheUtil::sharedInstance().getCachedLocalData(QStringLiteral("addForm.db"));
    (void)value.toMap().size();
    (void)FileOperateUtil::readFile(QStringLiteral("addForm.db"));
    return 0;
}
