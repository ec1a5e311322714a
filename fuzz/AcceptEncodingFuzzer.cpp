// The stand-in server's reading of a request's Accept-Encoding header: any text.
#include "AnswerEncoding.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string header(reinterpret_cast<const char *>(data), size);
    (void)AnswerEncoding::acceptsBrotli(header);
    (void)AnswerEncoding::acceptsBrotli("gzip, " + header);
    return 0;
}
