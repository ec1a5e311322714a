/*
 * Gathers whole requests from many sockets on one thread and passes them to a pool of workers, so
 * a slow client takes up a list entry rather than a worker. A socket goes from admit() through
 * m_admitted and m_waiting to m_ready; after serving, a worker returns it through readmit(), with
 * any bytes read past the request, or gives it to close(). Refused and finished connections linger
 * in m_closing. m_mutex guards the lists that threads share, while m_waiting and m_closing belong
 * to the gathering thread, which the eventfd wakes from poll().
 */
#include "RequestGate.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr size_t kReadChunk = 16 * 1024;
constexpr std::chrono::milliseconds kLingerQuiet{200};

void closeSocket(int fd)
{
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

const char *reasonPhrase(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    }
    return "Error";
}

// Sends what fits at once; an answer the client cannot take now is not waited for.
void sendNow(int fd, const std::string &bytes)
{
    ssize_t sent = 0;
    do {
        // The gathering thread calls this, so a blocking send would hold up all connections.
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE.
        sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
}

} // namespace

// deadline is fixed for the whole header block, while quietUntil moves on with each read. A client
// sending a byte now and then passes the second but still meets the first.
RequestGate::Waiting::Waiting(Connection c, const Limits &limits, Clock::time_point now)
    : connection(std::move(c)), framing(limits.framing), deadline(now + limits.header), quietUntil(now + limits.idle)
{
}

RequestGate::RequestGate(const Limits &limits, Serve serve, RefusalBody refusalBody)
    : m_limits(limits), m_serve(std::move(serve)), m_refusalBody(std::move(refusalBody)),
      m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    // The threads start in the body, once the callbacks and the wake descriptor they use are set.
    m_gatherer = std::thread([this] { gather(); });
    for (size_t i = 0; i < std::max<size_t>(m_limits.workers, 1); ++i)
        m_workers.emplace_back([this] { work(); });
}

RequestGate::~RequestGate()
{
    // The threads must be joined first, since the gathering thread polls m_wakeFd and workers
    // write to it.
    shutdown();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void RequestGate::wake()
{
    const uint64_t one = 1;
    // The eventfd keeps its count, so a wake sent before poll() begins is not lost. If the count
    // is full the write fails, but the descriptor is already readable.
    [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

void RequestGate::admit(int fd)
{
    readmit(Connection{fd, {}, 0});
}

void RequestGate::readmit(Connection connection)
{
    {
        std::lock_guard lock(m_mutex);
        // The gathering thread may already have emptied its lists for the last time, so a socket
        // queued now would stay open. Testing under the lock settles who closes it.
        if (m_stopping) {
            closeSocket(connection.fd);
            return;
        }
        m_admitted.push_back(std::move(connection));
    }
    wake();
}

void RequestGate::close(int fd)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            closeSocket(fd);
            return;
        }
        m_toClose.push_back(fd);
    }
    wake();
}

// Must not be called from the serve callback, as a worker would then join itself. The gathering
// thread is joined before the workers, so nothing is added to m_ready while they finish what is
// queued there.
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

// Passes the socket on to m_closing, so the caller must drop its own entry without closing the
// descriptor.
void RequestGate::refuse(int fd, int status, const char *reason, Clock::time_point now)
{
    const std::string body = m_refusalBody ? m_refusalBody(status, reason) : std::string();
    sendNow(fd, "HTTP/1.1 " + std::to_string(status) + ' ' + reasonPhrase(status)
                    + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
                    + "\r\nConnection: close\r\n\r\n" + body);
    beginClosing(fd, now);
}

// The answer is out; the client may still be sending (the rest of a refused body, a request behind
// it). Closing on unread bytes would reset the connection, and a client still writing could lose the
// answer with it, so what comes is read and dropped until the client falls quiet or closes, or the
// linger time is up.
void RequestGate::beginClosing(int fd, Clock::time_point now)
{
    m_closing.push_back(Closing{fd, now + kLingerQuiet, now + m_limits.linger});
}

void RequestGate::drainClosing(bool readable, std::list<Closing>::iterator &it, Clock::time_point now)
{
    bool done = false;
    if (readable) {
        char chunk[kReadChunk];
        const ssize_t got = ::recv(it->fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got > 0)
            it->quietUntil = now + kLingerQuiet;
        done = got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR);
    }
    // Each read moves quietUntil on by 200 ms, but until stays fixed, so a client that never stops
    // sending is still cut off.
    if (done || now >= it->quietUntil || now >= it->until) {
        closeSocket(it->fd);
        it = m_closing.erase(it);
    } else {
        ++it;
    }
}

// After Ended or HandedOn the socket is closed or has another owner, so the entry must be erased
// and its descriptor left alone.
RequestGate::Verdict RequestGate::step(Waiting &w, bool readable, Clock::time_point now)
{
    Connection &c = w.connection;
    // Bytes brought over from the previous request are already out of the socket and poll() will
    // not report them, so a new entry is parsed once without a read.
    bool grew = w.fresh && !c.received.empty();
    w.fresh = false;
    if (readable) {
        char chunk[kReadChunk];
        const ssize_t got = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got > 0) {
            c.received.append(chunk, size_t(got));
            w.quietUntil = now + m_limits.idle;
            if (w.framing.headersIn())
                w.windowBytes += size_t(got);
            grew = true;
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            closeSocket(c.fd); // the client went away
            return Verdict::Ended;
        }
    }

    if (grew) {
        const bool headersBefore = w.framing.headersIn();
        switch (w.framing.advance(c.received)) {
        case RequestFraming::State::Refused:
            refuse(c.fd, w.framing.refusal(), w.framing.reason(), now);
            return Verdict::Ended;
        case RequestFraming::State::Complete: {
            const size_t end = w.framing.requestEnd();
            // If one read brought request A and the start of B, request holds exactly A and
            // leftover the start of B. Once this is queued, a worker may be using the socket.
            Ready ready{c.fd, c.received.substr(0, end), c.received.substr(end), c.served, w.continueSent};
            {
                std::lock_guard lock(m_mutex);
                m_ready.push_back(std::move(ready));
            }
            m_readyChanged.notify_one();
            return Verdict::HandedOn;
        }
        case RequestFraming::State::Incomplete:
            break;
        }
        // Reached only while the body is still unfinished, so a client whose body came along with
        // its headers is not sent a "100 Continue".
        if (!headersBefore && w.framing.headersIn()) {
            // The body has a deadline of its own and must keep coming from here.
            w.deadline = now + m_limits.body;
            w.windowEnd = now + m_limits.rateWindow;
            w.windowBytes = 0;
            if (w.framing.expectsContinue() && !w.continueSent) {
                sendNow(c.fd, "HTTP/1.1 100 Continue\r\n\r\n");
                w.continueSent = true;
            }
        }
    }

    // Every rateWindow the body must have brought at least minBodyBytes. This runs without new
    // bytes too, so a silent client is caught when its window ends.
    if (w.framing.headersIn() && now >= w.windowEnd) {
        if (w.windowBytes < m_limits.minBodyBytes) {
            refuse(c.fd, 408, "body too slow", now);
            return Verdict::Ended;
        }
        w.windowEnd = now + m_limits.rateWindow;
        w.windowBytes = 0;
    }
    // The idle limit counts only before the headers are in; after that the rate window takes its
    // place.
    if (now >= w.deadline || (!w.framing.headersIn() && now >= w.quietUntil)) {
        // A connection that never began a request is an idle one a client opened ahead (HTTP clients
        // keep spares, and keep connections between requests): it is closed without a word, which the
        // client takes as "open a new one". An unasked 408 would be read as the answer to the next
        // request it sends.
        if (c.received.empty())
            closeSocket(c.fd);
        else
            refuse(c.fd, 408, "request too slow", now);
        return Verdict::Ended;
    }
    return Verdict::Waits;
}

void RequestGate::gather()
{
    std::vector<pollfd> polled;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            const Clock::time_point now = Clock::now();
            for (Connection &c : m_admitted)
                m_waiting.emplace_back(std::move(c), m_limits, now);
            m_admitted.clear();
            for (int fd : m_toClose)
                beginClosing(fd, now);
            m_toClose.clear();
        }
        const Clock::time_point now = Clock::now();
        size_t buffered = 0;
        for (const Waiting &w : m_waiting)
            buffered += w.connection.received.size();
        // New entries join at the back, so the longest-waiting go first: with room for 100 and 103
        // waiting, the first three are dropped. The byte total can force out more.
        while (!m_waiting.empty() && (m_waiting.size() > m_limits.waiting || buffered > m_limits.bufferedBytes)) {
            Waiting &oldest = m_waiting.front();
            buffered -= oldest.connection.received.size();
            if (oldest.connection.received.empty())
                closeSocket(oldest.connection.fd);
            else
                refuse(oldest.connection.fd, 503, "too many requests at once", now);
            m_waiting.pop_front();
        }
        while (m_closing.size() > m_limits.waiting) {
            closeSocket(m_closing.front().fd);
            m_closing.pop_front();
        }

        // Wait for bytes, a new connection, or the nearest deadline; bytes brought along need no wait.
        bool freshBytes = false;
        Clock::time_point nearest = now + std::chrono::seconds(1);
        // The order matters: the wake descriptor, then m_waiting, then m_closing. The loops after
        // poll() find each result by counting along the same lists.
        polled.assign(1, pollfd{m_wakeFd, POLLIN, 0});
        for (const Waiting &w : m_waiting) {
            polled.push_back(pollfd{w.connection.fd, POLLIN, 0});
            nearest = std::min(nearest, w.deadline);
            nearest = std::min(nearest, w.framing.headersIn() ? w.windowEnd : w.quietUntil);
            freshBytes = freshBytes || (w.fresh && !w.connection.received.empty());
        }
        for (const Closing &c : m_closing) {
            polled.push_back(pollfd{c.fd, POLLIN, 0});
            nearest = std::min({nearest, c.quietUntil, c.until});
        }
        const auto waitMs = freshBytes ? 0 : std::chrono::duration_cast<std::chrono::milliseconds>(nearest - now).count();
        // A deadline already past gives a negative wait, which poll() would take as no time limit
        // at all, hence the floor of zero.
        const int ready = ::poll(polled.data(), polled.size(), int(std::max<long long>(0, waitMs)));
        if (ready < 0 && errno != EINTR)
            break;
        if (polled[0].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &count, sizeof count);
        }

        const Clock::time_point after = Clock::now();
        size_t index = 1;
        // index moves on even when an entry is erased, which keeps it in line with polled.
        for (auto it = m_waiting.begin(); it != m_waiting.end(); ++index) {
            // A hang-up or error counts as readable so that recv() reports it and the socket gets
            // closed.
            const bool readable = ready > 0 && (polled[index].revents & (POLLIN | POLLHUP | POLLERR));
            if (step(*it, readable, after) == Verdict::Waits)
                ++it;
            else
                it = m_waiting.erase(it);
        }
        for (auto it = m_closing.begin(); it != m_closing.end(); ++index)
            drainClosing(ready > 0 && index < polled.size() && (polled[index].revents & (POLLIN | POLLHUP | POLLERR)), it,
                         after);
    }
    for (const Waiting &w : m_waiting)
        closeSocket(w.connection.fd);
    m_waiting.clear();
    for (const Closing &c : m_closing)
        closeSocket(c.fd);
    m_closing.clear();
    // Sockets may have been queued after the loop last emptied these lists; they are closed here.
    // Later arrivals during a shutdown see m_stopping and are closed on the spot.
    std::lock_guard lock(m_mutex);
    for (const Connection &c : m_admitted)
        closeSocket(c.fd);
    m_admitted.clear();
    for (int fd : m_toClose)
        closeSocket(fd);
    m_toClose.clear();
}

void RequestGate::work()
{
    for (;;) {
        Ready next;
        {
            std::unique_lock lock(m_mutex);
            m_readyChanged.wait(lock, [this] { return m_stopping || !m_ready.empty(); });
            // An empty queue after the wait can only mean stopping. While requests remain they are
            // still served, even during a shutdown.
            if (m_ready.empty())
                return; // stopping
            next = std::move(m_ready.front());
            m_ready.pop_front();
        }
        DeadlineStream stream(next.fd, m_limits.write, std::move(next.request), next.continueSent);
        // True keeps the connection: it waits again as a new entry, with fresh deadlines, its
        // leftover bytes and a count one higher.
        if (m_serve(stream, next.served))
            readmit(Connection{next.fd, std::move(next.leftover), next.served + 1});
        else
            close(next.fd);
    }
}
