// The stand-in server's request fields: query or form pairs of any bytes (split at NUL bytes into
// name, value, name, value ...), read through every checked reader the handlers use. A refusal is an
// ApiError; nothing else may escape.
#include "ApiError.h"
#include "RequestFields.h"

#include <httplib.h>

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

template <class Fn>
void refusedOrRead(Fn fn)
{
    try {
        fn();
    } catch (const ApiError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    httplib::Request request;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        request.params.emplace(parts[i].toStdString(), parts[i + 1].toStdString());
    if (parts.size() % 2)
        request.files.emplace("file", httplib::MultipartFormData{"file", parts.last().toStdString(), "", ""});

    refusedOrRead([&] {
        const RequestFields fields(request);
        for (const QString &name : fields.all().keys()) {
            refusedOrRead([&] { (void)fields.required(name, 16); });
            refusedOrRead([&] { (void)fields.requiredInt(name, -5, 750); });
            refusedOrRead([&] { (void)fields.optionalInt(name, 0, 0, 1LL << 40); });
            refusedOrRead([&] { (void)fields.requiredOneOf(name, {QStringLiteral("reg"), QStringLiteral("reset")}); });
            refusedOrRead([&] { (void)fields.list(name); });
        }
        refusedOrRead([&] { (void)fields.track(); });
    });
    return 0;
}
