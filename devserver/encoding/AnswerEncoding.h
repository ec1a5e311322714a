#pragma once

#include <cstddef>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// How the local servers put a body on the wire. A small body goes as it is; a large one goes
// Brotli-compressed at a fast setting when the request accepts "br". (The HTTP library's own
// compression runs Brotli at its slowest setting on every body, which costs each local round trip
// about 13 ms.)
class AnswerEncoding
{
public:
    static constexpr std::size_t kCompressFrom = 4096; // bytes
    static constexpr int kBrotliQuality = 1;           // 0 (fastest) .. 11 (smallest)

    // request may be null (no Accept-Encoding known): the body then goes as it is.
    static void send(const httplib::Request *request, httplib::Response &response, std::string body,
                     const std::string &contentType);

    // Whether an Accept-Encoding value accepts Brotli ("br", not refused with q=0).
    static bool acceptsBrotli(const std::string &acceptEncoding);

    // The body compressed, or an empty string when the encoder fails.
    static std::string brotli(const std::string &body);
};
