/*
 * Lets the HTTP library read a request already held in memory and write its answer to the real
 * socket within time limits. Reads only move an offset through the stored request. Writes note the
 * status of the final answer and any failure, which DeadlineServer::serve checks to decide whether
 * the connection is kept.
 */
#include "DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {

// For another address family ip becomes empty and port keeps its value.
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

// The status of an answer's status line ("HTTP/1.1 200 OK"), or 0.
int statusOf(const char *data, size_t size)
{
    static const char kPrefix[] = "HTTP/1.1 ";
    // Leaves out the terminating zero, giving 9, so the three digits of "HTTP/1.1 200 OK" are read
    // from index 9.
    const size_t prefix = sizeof kPrefix - 1;
    if (size < prefix + 3 || std::memcmp(data, kPrefix, prefix) != 0)
        return 0;
    int status = 0;
    for (size_t i = prefix; i < prefix + 3; ++i) {
        if (data[i] < '0' || data[i] > '9')
            return 0;
        status = status * 10 + (data[i] - '0');
    }
    return status;
}

} // namespace

DeadlineStream::DeadlineStream(int fd, const Limits &limits, std::string request, bool continueSent)
    : m_fd(fd), m_limits(limits), m_request(std::move(request)), m_continueSent(continueSent)
{
}

bool DeadlineStream::is_readable() const
{
    return m_offset < m_request.size();
}

bool DeadlineStream::is_writable() const
{
    const int budget = waitBudget();
    return budget > 0 && pollWritable(budget);
}

ssize_t DeadlineStream::read(char *ptr, size_t size)
{
    // The end of the request reads as the end of the connection.
    const size_t n = std::min(size, m_request.size() - m_offset);
    std::memcpy(ptr, m_request.data() + m_offset, n);
    m_offset += n;
    return ssize_t(n);
}

// How long a wait may last in milliseconds. Before the first write it is the idle limit,
// afterwards the smaller of that and the time left: idle 5000 with 2000 left gives 2000, and a
// passed deadline gives 0.
int DeadlineStream::waitBudget() const
{
    if (!m_writing)
        return int(m_limits.idle.count());
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_writeDeadline - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(0, std::min(left, m_limits.idle).count()));
}

bool DeadlineStream::pollWritable(int timeoutMs) const
{
    pollfd entry{m_fd, POLLOUT, 0};
    int ready = 0;
    // A signal can interrupt poll without the socket having failed, so the wait is taken up again.
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (entry.revents & POLLOUT) && !(entry.revents & (POLLERR | POLLHUP));
}

ssize_t DeadlineStream::write(const char *ptr, size_t size)
{
    // m_atStatusLine stays set through interim answers, so the status kept is that of the final
    // one. Text that is not a status line gives 0, and serve then ends the connection.
    if (m_atStatusLine) {
        const int status = statusOf(ptr, size);
        if (status >= 100 && status < 200) {
            // An interim answer is written whole at once; the final one follows.
            if (status == 100 && m_continueSent)
                return ssize_t(size);
        } else {
            m_atStatusLine = false;
            m_status = status;
        }
    }
    // The deadline is set once and not renewed by later writes, so many small pieces cannot
    // stretch the total time.
    if (!m_writing) {
        m_writing = true;
        m_writeDeadline = Clock::now() + m_limits.write;
    }
    const int budget = waitBudget();
    if (budget <= 0 || !pollWritable(budget)) {
        m_writeFailed = true;
        return -1;
    }
    // Never blocks: a client that takes its answer slowly holds the worker no longer than the limits.
    ssize_t sent = 0;
    do {
        sent = ::send(m_fd, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    // The socket was full after all. Nothing was sent, but this is not marked as a failure.
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    if (sent < 0)
        m_writeFailed = true;
    return sent;
}

void DeadlineStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // If the call fails, ip and port are left as the caller passed them.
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
