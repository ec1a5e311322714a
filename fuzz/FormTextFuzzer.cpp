// The stand-in server's "zyb_info" form text of any bytes.
#include "ApiError.h"
#include "FormText.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Decodes the input as UTF-8, parses it as a form and reads its title, batches and id; an ApiError
// is an accepted refusal, any other exception ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const FormText form = FormText::parse(QString::fromUtf8(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
        (void)(form.title.size() + form.batches.size() + form.formId.toLongLong());
    } catch (const ApiError &) {
    }
    return 0;
}
