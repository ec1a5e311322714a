/*
 * Chooses how a response body is sent: as it is, or Brotli-compressed when it is large enough and
 * the request's Accept-Encoding allows it. Sending first asks the header parser, then the encoder,
 * and falls back to the plain body if the encoder yields nothing. Whatever bytes result are handed
 * to the HTTP library through a provider of known length. No state is kept between calls.
 */
#include "AnswerEncoding.h"

#include <httplib.h>

#include <brotli/encode.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

std::string trimmedLower(std::string text)
{
    // The unsigned char parameter matters: std::isspace and std::tolower are undefined for
    // negative values, which a plain char above 127 can be.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space character, so only the
    // trailing blanks go.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The weight of one Accept-Encoding item ("br;q=0.5"): 1 without a q parameter.
double weightOf(const std::string &parameters)
{
    std::size_t start = 0;
    while (start < parameters.size()) {
        // With no further ';' find gives npos, and min turns that into the end of the text, so the
        // last parameter is handled like the others.
        const std::size_t end = std::min(parameters.find(';', start), parameters.size());
        const std::string parameter = trimmedLower(parameters.substr(start, end - start));
        if (parameter.rfind("q=", 0) == 0) {
            try {
                return std::stod(parameter.substr(2));
            } catch (const std::exception &) {
                // A weight that is not a number or is out of range counts as 0, which the caller
                // reads as a refusal.
                return 0;
            }
        }
        start = end + 1;
    }
    return 1;
}

} // namespace

bool AnswerEncoding::acceptsBrotli(const std::string &acceptEncoding)
{
    // Walks the comma-separated items; the first "br" item decides. For "gzip, br;q=0.5" the
    // second item trims to "br", its weight is 0.5, and the answer is true. A "*" item is not
    // taken as Brotli.
    std::size_t start = 0;
    while (start < acceptEncoding.size()) {
        const std::size_t end = std::min(acceptEncoding.find(',', start), acceptEncoding.size());
        const std::string item = acceptEncoding.substr(start, end - start);
        const std::size_t semicolon = item.find(';');
        const std::string coding = trimmedLower(item.substr(0, semicolon));
        if (coding == "br")
            return semicolon == std::string::npos || weightOf(item.substr(semicolon + 1)) > 0;
        start = end + 1;
    }
    return false;
}

std::string AnswerEncoding::brotli(const std::string &body)
{
    std::string out(BrotliEncoderMaxCompressedSize(body.size()), '\0');
    // Goes in as the room available and comes back as the bytes written, hence the resize
    // afterwards.
    std::size_t size = out.size();
    if (out.empty() ||
        !BrotliEncoderCompress(kBrotliQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, body.size(),
                               reinterpret_cast<const uint8_t *>(body.data()), &size,
                               reinterpret_cast<uint8_t *>(out.data())))
        return {};
    out.resize(size);
    return out;
}

void AnswerEncoding::send(const httplib::Request *request, httplib::Response &response, std::string body,
                          const std::string &contentType)
{
    if (request && body.size() >= kCompressFrom && acceptsBrotli(request->get_header_value("Accept-Encoding"))) {
        std::string packed = brotli(body);
        if (!packed.empty()) {
            // Body and headers change together, and only after the encoder succeeded, so a plain
            // body is never labelled "br".
            body = std::move(packed);
            response.set_header("Content-Encoding", "br");
            response.set_header("Vary", "Accept-Encoding");
        }
    }
    if (body.empty()) {
        response.set_content(std::string(), contentType);
        return;
    }
    // The library compresses only bodies given whole; one given through a provider of known length
    // goes as it is.
    auto shared = std::make_shared<const std::string>(std::move(body));
    // The library calls the provider after this function has returned, so the lambda shares
    // ownership of the string and keeps it alive until the response is done.
    response.set_content_provider(shared->size(), contentType,
                                  [shared](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                                      if (offset >= shared->size())
                                          return false;
                                      // The length is cut to what is left after the offset, so the
                                      // write stays inside the string.
                                      sink.write(shared->data() + offset, std::min(length, shared->size() - offset));
                                      return true;
                                  });
}
