// The string table file and the printf-style formats of its texts, with arguments of every kind
// (and too few or too many of them).
#include "foundation/Strings.h"

#include "FuzzHome.h"

namespace {

const QVariantList &arguments()
{
    static const QVariantList args{QVariant(), 42, -7.25, QStringLiteral("北京"), true, qint64(9007199254740993LL),
                                   QVariantMap{{QStringLiteral("k"), 1}}, QByteArray("\xff")};
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzHome::bytes(data, size);
    const QVariantList &args = arguments();
    // The input as one format, with each number of arguments from none to all.
    const QString format = QString::fromUtf8(bytes);
    for (qsizetype n = 0; n <= args.size(); n += 3)
        (void)Strings::format(format, args.mid(0, n));
    // The input as a table file: each of its texts used as a format.
    if (const auto table = Strings::parseTable(bytes)) {
        int used = 0;
        for (auto it = table->cbegin(); it != table->cend() && used < 16; ++it, ++used)
            (void)Strings::format(it.value().toString(), args);
    }
    return 0;
}
