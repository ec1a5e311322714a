// Property lists as the resource reader gets them from a file: any bytes, any nesting.
#include "foundation/ResourceReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QVariant value = ResourceReader::parsePropertyList(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    (void)value.isValid();
    return 0;
}
