#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <thread>

// A TCP connection to a server on loopback made by hand, for bytes no HTTP client would send: it sends
// what it is given and keeps what comes back, and tells when the server has ended the connection.
class RawHttpConnection
{
public:
    explicit RawHttpConnection(quint16 port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawHttpConnection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawHttpConnection(const RawHttpConnection &) = delete;
    RawHttpConnection &operator=(const RawHttpConnection &) = delete;

    bool isConnected() const { return m_fd >= 0; }

    // False when the bytes could not all be handed to the connection (it ended, say).
    bool send(const QByteArray &bytes)
    {
        qsizetype done = 0;
        while (m_fd >= 0 && done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return m_fd >= 0;
    }

    // Takes in what has come, without waiting; true once the server has ended the connection (its last
    // bytes read, then the end, or a reset).
    bool poll()
    {
        char buffer[4096];
        while (m_fd >= 0 && !m_ended) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                m_received.append(buffer, n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                break;
            m_ended = true;
        }
        return m_ended;
    }

    // Polls until `done` holds or timeoutMs pass; answers whether it held.
    bool waitUntil(const std::function<bool()> &done, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            poll();
            if (done())
                return true;
            if (clock.elapsed() > timeoutMs)
                return false;
            pollfd entry{m_fd, POLLIN, 0};
            ::poll(&entry, 1, 20);
        }
    }
    bool waitForEnd(int timeoutMs) { return waitUntil([this] { return m_ended; }, timeoutMs); }

    const QByteArray &received() const { return m_received; }
    bool ended() const { return m_ended; }
    // How many answers came: their status lines.
    int answers() const { return int(m_received.count("HTTP/1.1 ")) - int(m_received.count("HTTP/1.1 100 ")); }

private:
    int m_fd;
    QByteArray m_received;
    bool m_ended = false;
};
