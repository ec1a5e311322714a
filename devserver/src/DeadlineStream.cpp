#include "DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kReadChunk = 4096;

void addressOf(const sockaddr_storage &address, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

} // namespace

DeadlineStream::DeadlineStream(int fd, const Limits &limits, std::string received)
    : m_fd(fd), m_limits(limits), m_buffer(std::move(received))
{
    beginRequest(false);
}

void DeadlineStream::beginRequest(bool headersIn)
{
    const Clock::time_point now = Clock::now();
    m_phase = headersIn ? Phase::Body : Phase::Header;
    m_readDeadline = now + (headersIn ? m_limits.body : m_limits.header);
    m_writing = false;
    m_terminatorMatched = 0;
}

bool DeadlineStream::waitForRequest(std::chrono::milliseconds wait)
{
    if (m_offset < m_buffer.size())
        return true;
    return poll(POLLIN, int(wait.count()));
}

int DeadlineStream::waitBudget(Clock::time_point deadline) const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(0, std::min(left, m_limits.idle).count()));
}

bool DeadlineStream::poll(short events, int timeoutMs) const
{
    pollfd entry{m_fd, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR));
}

bool DeadlineStream::is_readable() const
{
    if (m_offset < m_buffer.size())
        return true;
    const int budget = waitBudget(m_readDeadline);
    return budget > 0 && poll(POLLIN, budget);
}

bool DeadlineStream::is_writable() const
{
    const int budget = m_writing ? waitBudget(m_writeDeadline) : int(m_limits.idle.count());
    return budget > 0 && poll(POLLOUT, budget);
}

void DeadlineStream::noteConsumed(const char *data, size_t size)
{
    if (m_phase != Phase::Header)
        return;
    static const char kTerminator[] = "\r\n\r\n";
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == kTerminator[m_terminatorMatched])
            ++m_terminatorMatched;
        else
            m_terminatorMatched = data[i] == '\r' ? 1 : 0;
        if (m_terminatorMatched == 4) {
            // The header lines are in: the body gets its own deadline from here.
            m_phase = Phase::Body;
            m_readDeadline = Clock::now() + m_limits.body;
            return;
        }
    }
}

ssize_t DeadlineStream::read(char *ptr, size_t size)
{
    if (m_offset >= m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
        const int budget = waitBudget(m_readDeadline);
        if (budget <= 0 || !poll(POLLIN, budget))
            return -1;
        char chunk[kReadChunk];
        ssize_t got = 0;
        do {
            got = ::recv(m_fd, chunk, sizeof chunk, 0);
        } while (got < 0 && errno == EINTR);
        if (got <= 0)
            return got;
        m_buffer.assign(chunk, size_t(got));
    }
    const size_t n = std::min(size, m_buffer.size() - m_offset);
    std::memcpy(ptr, m_buffer.data() + m_offset, n);
    noteConsumed(ptr, n);
    m_offset += n;
    return ssize_t(n);
}

ssize_t DeadlineStream::write(const char *ptr, size_t size)
{
    if (!m_writing) {
        m_writing = true;
        m_writeDeadline = Clock::now() + m_limits.write;
    }
    const int budget = waitBudget(m_writeDeadline);
    if (budget <= 0 || !poll(POLLOUT, budget))
        return -1;
    ssize_t sent = 0;
    do {
        sent = ::send(m_fd, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void DeadlineStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        addressOf(address, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        addressOf(address, ip, port);
}
