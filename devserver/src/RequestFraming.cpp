/*
 * Finds where one HTTP request ends in a growing buffer, keeping offsets rather than a copy of the
 * bytes. advance() is called with the whole buffer after each read: it looks for the blank line,
 * checks the header block once that is in, then goes by the declared length or walks the chunks.
 * Each call resumes from the stored offsets, so the buffer must keep the same start until the
 * request is done. Complete and Refused are final.
 */
#include "RequestFraming.h"

#include <limits>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kMaxChunkLine = 1024;

bool isOws(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isOws(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isOws(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isTokenChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f)
        return false;
    // Visible ASCII less the separators. A space is no token character, so "Host : x" is refused
    // for its name.
    return std::string_view("\"(),/:;<=>?@[\\]{}").find(c) == std::string_view::npos;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The comma-separated elements of a field value, each without its surrounding whitespace; false when
// one of them is empty.
bool elements(std::string_view value, std::vector<std::string_view> &out)
{
    // "5, 6" gives "5" and "6", while "5," and a blank value fail on the empty element.
    for (;;) {
        const size_t comma = value.find(',');
        const std::string_view element = trimmed(value.substr(0, comma));
        if (element.empty())
            return false;
        out.push_back(element);
        if (comma == std::string_view::npos)
            return true;
        value.remove_prefix(comma + 1);
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RequestFraming::State RequestFraming::refuse(int status, const char *reason)
{
    m_state = State::Refused;
    m_refusal = status;
    // Only the pointer is kept, so the reason must outlive this object, as a string literal does.
    m_reason = reason;
    return m_state;
}

RequestFraming::State RequestFraming::advance(const std::string &received)
{
    if (m_state != State::Incomplete)
        return m_state;
    // parseHeaders() answers Incomplete both when the blank line has not come and when the headers
    // were accepted; m_headerEnd, tested next, tells the two apart.
    if (m_headerEnd == 0 && parseHeaders(received) != State::Incomplete)
        return m_state;
    if (m_headerEnd == 0)
        return m_state;
    switch (m_body) {
    case Body::None:
        m_requestEnd = m_headerEnd;
        m_state = State::Complete;
        break;
    case Body::Length:
        // Bytes beyond the declared length are left alone, as they belong to whatever follows this
        // request.
        if (received.size() - m_headerEnd >= m_length) {
            m_requestEnd = m_headerEnd + size_t(m_length);
            m_state = State::Complete;
        }
        break;
    case Body::Chunked:
        advanceChunked(received);
        break;
    }
    return m_state;
}

RequestFraming::State RequestFraming::parseHeaders(const std::string &received)
{
    // The blank line may be split between two reads, so the search steps back three bytes: after
    // 100 scanned bytes it resumes at 97.
    const size_t end = received.find("\r\n\r\n", m_scanned >= 3 ? m_scanned - 3 : 0);
    if (end == std::string::npos) {
        m_scanned = received.size();
        // With no blank line within headerBytes bytes, the finished block could only be longer
        // than the limit, so there is no need to wait for more.
        return received.size() >= m_limits.headerBytes ? refuse(431, "header block too long") : m_state;
    }
    if (end + 4 > m_limits.headerBytes)
        return refuse(431, "header block too long");

    std::string_view block(received.data(), end + 2); // every line with its CRLF
    bool first = true;
    bool hasLength = false;
    uint64_t length = 0;
    std::vector<std::string_view> codings;
    while (!block.empty()) {
        const size_t eol = block.find("\r\n");
        const std::string_view line = block.substr(0, eol);
        block.remove_prefix(eol + 2);
        // Some readers take a bare LF as a line end and would see other headers than this one.
        if (line.find_first_of("\r\n") != std::string_view::npos)
            return refuse(400, "a line not ended by CRLF");
        if (first) {
            first = false;
            if (line.empty())
                return refuse(400, "no request line");
            continue; // the request line is the server's to read
        }
        // The line is not empty here, so front() is valid: an empty line would have ended the
        // block earlier.
        if (isOws(line.front()))
            return refuse(400, "a folded header line");
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return refuse(400, "a header line without a name");
        const std::string_view name = line.substr(0, colon);
        for (char c : name)
            if (!isTokenChar(c))
                return refuse(400, "a header name that is no token");
        const std::string_view value = trimmed(line.substr(colon + 1));
        std::vector<std::string_view> parts;
        if (equalsIgnoringCase(name, "Content-Length")) {
            if (!elements(value, parts))
                return refuse(400, "an empty Content-Length");
            for (std::string_view part : parts) {
                // Eighteen digits fit in 64 bits, so the sum below cannot overflow.
                if (part.size() > 18 || part.find_first_not_of("0123456789") != std::string_view::npos)
                    return refuse(400, "a Content-Length that is no number");
                uint64_t n = 0;
                for (char c : part)
                    n = n * 10 + uint64_t(c - '0');
                // length outlives the header line, so repeats are compared across lines as well as
                // within one: "5, 5" counts as 5, "5, 6" is refused.
                if (hasLength && n != length)
                    return refuse(400, "two different Content-Length values");
                hasLength = true;
                length = n;
            }
        } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
            if (!elements(value, parts))
                return refuse(400, "an empty transfer coding");
            codings.insert(codings.end(), parts.begin(), parts.end());
        } else if (equalsIgnoringCase(name, "Expect")) {
            m_expectsContinue = equalsIgnoringCase(value, "100-continue");
        }
    }

    if (!codings.empty()) {
        if (hasLength)
            return refuse(400, "Transfer-Encoding beside Content-Length");
        // By these tests "gzip" and "chunked, chunked" get 400, "gzip, chunked" gets 501, and a
        // single "chunked" goes through.
        if (!equalsIgnoringCase(codings.back(), "chunked"))
            return refuse(400, "a body whose last transfer coding is not chunked");
        for (size_t i = 0; i + 1 < codings.size(); ++i)
            if (equalsIgnoringCase(codings[i], "chunked"))
                return refuse(400, "chunked applied twice");
        if (codings.size() > 1)
            return refuse(501, "a transfer coding other than chunked");
        m_body = Body::Chunked;
    } else if (hasLength) {
        if (length > m_limits.bodyBytes)
            return refuse(413, "body too large");
        m_body = Body::Length;
        m_length = length;
    }
    // Set last, so headersIn() turns true only after every header check has passed and the kind of
    // body is known.
    m_headerEnd = end + 4;
    m_at = m_headerEnd;
    return m_state;
}

RequestFraming::State RequestFraming::advanceChunked(const std::string &received)
{
    for (;;) {
        // Content alone does not bound the wire size: a one-byte chunk such as "1", CRLF, "x",
        // CRLF takes six bytes. The bytes consumed by chunks are therefore capped as well.
        if (m_at - m_headerEnd > 2 * m_limits.bodyBytes)
            return refuse(413, "chunked body too large");
        switch (m_chunk) {
        case Chunk::SizeLine: {
            const size_t eol = received.find("\r\n", m_at);
            // A missing line end means waiting for more, but only while the unfinished line stays
            // within kMaxChunkLine.
            if (eol == std::string::npos || eol - m_at > kMaxChunkLine) {
                if (received.size() - m_at > kMaxChunkLine)
                    return refuse(400, "chunk size line too long");
                return m_state;
            }
            const std::string_view line(received.data() + m_at, eol - m_at);
            if (line.find('\n') != std::string_view::npos)
                return refuse(400, "a line not ended by CRLF");
            uint64_t size = 0;
            size_t i = 0;
            for (int digit; i < line.size() && (digit = hexValue(line[i])) >= 0; ++i) {
                // Beyond this value, multiplying by 16 would push the top digit out and a huge
                // size would look small.
                if (size > (std::numeric_limits<uint64_t>::max() >> 4))
                    return refuse(413, "chunk too large");
                size = size * 16 + uint64_t(digit);
            }
            if (i == 0)
                return refuse(400, "chunk size not hex");
            while (i < line.size() && isOws(line[i]))
                ++i;
            // Anything after a semicolon is a chunk extension and is skipped: "1a;x=1" is 26
            // bytes, "1a x" is refused.
            if (i < line.size() && line[i] != ';')
                return refuse(400, "chunk size not hex");
            // Every chunk passes here before it is added to m_decoded, so m_decoded never exceeds
            // bodyBytes and the subtraction cannot wrap.
            if (size > m_limits.bodyBytes - m_decoded)
                return refuse(413, "body too large");
            m_at = eol + 2;
            m_chunkLeft = size;
            m_chunk = size == 0 ? Chunk::Trailer : Chunk::Data;
            break;
        }
        case Chunk::Data:
            // m_at stays put until the chunk and its CRLF are both in, so the next call simply
            // repeats this test.
            if (received.size() - m_at < m_chunkLeft + 2)
                return m_state;
            if (received.compare(m_at + size_t(m_chunkLeft), 2, "\r\n") != 0)
                return refuse(400, "chunk data not ended by CRLF");
            m_decoded += m_chunkLeft;
            m_at += size_t(m_chunkLeft) + 2;
            m_chunk = Chunk::SizeLine;
            break;
        case Chunk::Trailer:
            if (received.size() - m_at < 2)
                return m_state;
            // The request reader takes no trailer fields: a body with any is refused here, whole.
            if (received.compare(m_at, 2, "\r\n") != 0)
                return refuse(400, "trailer fields are not accepted");
            m_requestEnd = m_at + 2;
            m_state = State::Complete;
            return m_state;
        }
    }
}
