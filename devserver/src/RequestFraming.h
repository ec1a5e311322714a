#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Where one HTTP/1.1 request ends in the bytes a connection has sent (RFC 9112, section 6), decided
// before the request is handed to a worker: the header block, then a body of the declared length or a
// chunked body. Framing that two readers could take two ways is refused rather than guessed at: two
// different Content-Length values, a Content-Length beside Transfer-Encoding, a length or chunk size
// that is not plain digits, a header line that is not "name: value" ended by CRLF, trailer fields.
//
// Fed the bytes received so far (from the request's first byte; the buffer only grows), it tells
// whether the request is complete, still coming, or refused with a status.
class RequestFraming
{
public:
    struct Limits
    {
        size_t headerBytes = 64 * 1024; // the whole header block, request line included
        size_t bodyBytes = 1024 * 1024; // the body's content (a chunked body's wire form may take twice that)
    };

    enum class State { Incomplete, Complete, Refused };

    explicit RequestFraming(const Limits &limits) : m_limits(limits) {}

    State advance(const std::string &received);

    State state() const { return m_state; }
    bool headersIn() const { return m_headerEnd > 0; }
    // The length of the whole request (header block and body) once complete.
    size_t requestEnd() const { return m_requestEnd; }
    // The status to answer with once refused (400, 413, 431 or 501), and why.
    int refusal() const { return m_refusal; }
    const char *reason() const { return m_reason; }
    // The client waits for "100 Continue" before it sends the body.
    bool expectsContinue() const { return m_expectsContinue; }

private:
    enum class Body { None, Length, Chunked };
    enum class Chunk { SizeLine, Data, Trailer };

    State refuse(int status, const char *reason);
    State parseHeaders(const std::string &received);
    State advanceChunked(const std::string &received);

    Limits m_limits;
    State m_state = State::Incomplete;
    int m_refusal = 0;
    const char *m_reason = "";
    size_t m_scanned = 0;   // how far the search for the end of the header block got
    size_t m_headerEnd = 0; // just after the blank line ending the header block
    size_t m_requestEnd = 0;
    bool m_expectsContinue = false;

    Body m_body = Body::None;
    uint64_t m_length = 0;
    Chunk m_chunk = Chunk::SizeLine;
    size_t m_at = 0;        // where chunk parsing goes on
    uint64_t m_chunkLeft = 0;
    uint64_t m_decoded = 0;
};
