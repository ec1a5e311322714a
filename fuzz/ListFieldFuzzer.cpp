// The stand-in server's list fields (["985","211",]) of any text.
#include "ApiError.h"
#include "RequestFields.h"

#include <QByteArray>
#include <QHash>

#include <cstddef>
#include <cstdint>

// Puts the input, decoded as UTF-8, under one field name and walks the items list() gives for it;
// an ApiError is an accepted refusal, while any other exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const RequestFields fields(QHash<QString, QString>{{QStringLiteral("sch_type"), text}});
    try {
        for (const QString &item : fields.list(QStringLiteral("sch_type")))
            (void)item.size();
    } catch (const ApiError &) {
    }
    return 0;
}
