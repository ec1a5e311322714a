// The stand-in server's framing of requests (where one ends on a connection), fed any bytes: whole, and
// again in pieces as a slow client would send them. Both must come to the same verdict and the same end,
// and a request's end never lies past what was received.
#include "RequestFraming.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Small limits, so the refusals for size are reached too.
    const RequestFraming::Limits limits{512, 256};
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    RequestFraming whole(limits);
    const RequestFraming::State verdict = whole.advance(bytes);

    RequestFraming pieces(limits);
    std::string received;
    RequestFraming::State state = RequestFraming::State::Incomplete;
    const size_t step = size > 0 ? 1 + data[0] % 7 : 1;
    for (size_t at = 0; at < size && state == RequestFraming::State::Incomplete; at += step) {
        received.append(bytes, at, step);
        state = pieces.advance(received);
    }

    if (state != verdict)
        std::abort();
    if (verdict == RequestFraming::State::Complete
        && (whole.requestEnd() > size || pieces.requestEnd() != whole.requestEnd() || !whole.headersIn()))
        std::abort();
    if (verdict == RequestFraming::State::Refused && pieces.refusal() != whole.refusal())
        std::abort();
    return 0;
}
