// JSON resource texts as the resource reader and the app's JSON helpers read them.
#include "Util/ToolsUtil.h"
#include "foundation/ResourceReader.h"

#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzHome::bytes(data, size);
    const QVariant value = ResourceReader::parseJsonText(bytes);
    if (value.isValid())
        (void)ToolsUtil::JSONString(value);
    (void)ToolsUtil::JSONValue(QString::fromUtf8(bytes));
    return 0;
}
