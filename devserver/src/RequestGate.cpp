#include "RequestGate.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

void closeSocket(int fd)
{
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

// A client whose header lines did not come in time is told so before the connection closes.
void refuseLate(int fd)
{
    static const char kAnswer[] = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    ::send(fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    closeSocket(fd);
}

} // namespace

RequestGate::RequestGate(const Limits &limits, Serve serve)
    : m_limits(limits), m_serve(std::move(serve)), m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    m_gatherer = std::thread([this] { gather(); });
    for (size_t i = 0; i < std::max<size_t>(m_limits.workers, 2); ++i)
        m_workers.emplace_back([this] { work(); });
}

RequestGate::~RequestGate()
{
    shutdown();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void RequestGate::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

void RequestGate::admit(int fd)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            closeSocket(fd);
            return;
        }
        m_admitted.push_back(fd);
    }
    wake();
}

void RequestGate::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping && !m_gatherer.joinable())
            return;
        m_stopping = true;
    }
    wake();
    m_readyChanged.notify_all();
    if (m_gatherer.joinable())
        m_gatherer.join();
    for (std::thread &worker : m_workers)
        if (worker.joinable())
            worker.join();
    m_workers.clear();
    std::lock_guard lock(m_mutex);
    for (const Ready &ready : m_ready)
        closeSocket(ready.fd);
    m_ready.clear();
}

void RequestGate::gather()
{
    using Clock = DeadlineStream::Clock;
    std::vector<pollfd> polled;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            const Clock::time_point now = Clock::now();
            for (int fd : m_admitted)
                m_waiting.push_back(Waiting{fd, {}, now + m_limits.stream.header, now + m_limits.stream.idle});
            m_admitted.clear();
        }
        while (m_waiting.size() > m_limits.waiting) {
            refuseLate(m_waiting.front().fd);
            m_waiting.pop_front();
        }

        // Wait for bytes, a new connection, or the nearest deadline.
        Clock::time_point nearest = Clock::now() + std::chrono::seconds(1);
        polled.assign(1, pollfd{m_wakeFd, POLLIN, 0});
        for (const Waiting &w : m_waiting) {
            polled.push_back(pollfd{w.fd, POLLIN, 0});
            nearest = std::min({nearest, w.deadline, w.quietUntil});
        }
        const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - Clock::now()).count();
        const int ready = ::poll(polled.data(), polled.size(), int(std::max<long long>(0, waitMs)));
        if (ready < 0 && errno != EINTR)
            break;
        if (polled[0].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &count, sizeof count);
        }

        const Clock::time_point now = Clock::now();
        size_t index = 1;
        for (auto it = m_waiting.begin(); it != m_waiting.end(); ++index) {
            const short events = index < polled.size() ? polled[index].revents : 0;
            bool handOn = false;
            bool drop = false;
            if (events & (POLLIN | POLLHUP | POLLERR)) {
                char chunk[4096];
                const ssize_t got = ::recv(it->fd, chunk, sizeof chunk, MSG_DONTWAIT);
                if (got > 0) {
                    it->received.append(chunk, size_t(got));
                    it->quietUntil = now + m_limits.stream.idle;
                    handOn = it->received.find("\r\n\r\n") != std::string::npos
                             || it->received.size() >= m_limits.headerBytes;
                } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                    drop = true;
                }
            }
            if (handOn) {
                {
                    std::lock_guard lock(m_mutex);
                    m_ready.push_back(Ready{it->fd, std::move(it->received)});
                }
                m_readyChanged.notify_one();
                it = m_waiting.erase(it);
            } else if (drop) {
                closeSocket(it->fd);
                it = m_waiting.erase(it);
            } else if (now >= it->deadline || now >= it->quietUntil) {
                // A connection that never began a request is an idle one a client opened ahead (HTTP
                // clients keep spares): it is closed without a word, which the client takes as "open a
                // new one". An unasked 408 would be read as the answer to the next request it sends.
                if (it->received.empty())
                    closeSocket(it->fd);
                else
                    refuseLate(it->fd);
                it = m_waiting.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const Waiting &w : m_waiting)
        closeSocket(w.fd);
    m_waiting.clear();
    std::lock_guard lock(m_mutex);
    for (int fd : m_admitted)
        closeSocket(fd);
    m_admitted.clear();
}

void RequestGate::work()
{
    for (;;) {
        Ready next;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            m_readyChanged.wait(lock, [this] { return m_stopping || !m_ready.empty(); });
            --m_idle;
            if (m_ready.empty())
                return; // stopping
            next = std::move(m_ready.front());
            m_ready.pop_front();
        }
        DeadlineStream stream(next.fd, m_limits.stream, std::move(next.received));
        stream.beginRequest(true);
        m_serve(stream, [this] {
            // Waiting for a next request would leave no worker for a fresh connection.
            std::lock_guard lock(m_mutex);
            return !m_stopping && m_idle > 0;
        });
        closeSocket(next.fd);
    }
}
