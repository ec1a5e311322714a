#pragma once

#include "DeadlineStream.h"
#include "RequestFraming.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Between accepting a connection and giving it a worker: one thread reads every request whole (its
// header lines and its body, however slowly they come), and only a complete request takes a worker.
// A worker never waits on a client's bytes, so slow clients, however many, hold no worker; the gate's
// own limits let them go: a deadline for the header block, one for the body, and a minimum rate for the
// body (some bytes in every window, or its end), besides caps on the connections and bytes gathered at
// once.
//
// The gate decides where each request ends (RequestFraming) and refuses framing it cannot be sure of
// itself. A refused request, one the server answered with an error, and a connection past its last
// request are closed: what the client still sends is read and dropped until it falls quiet (so the
// answer is not lost to a reset), then the connection is closed. Nothing sent after a refused request
// is read as a request. A connection kept open comes back to the gate to wait for its next request.
class RequestGate
{
public:
    using Clock = DeadlineStream::Clock;

    // Serves the request on the stream; `served` is how many requests the connection carried before.
    // Answers whether the connection may carry another request.
    using Serve = std::function<bool(DeadlineStream &stream, size_t served)>;
    // The body (JSON) of an answer the gate gives itself: the status and why.
    using RefusalBody = std::function<std::string(int status, const char *reason)>;

    struct Limits
    {
        std::chrono::milliseconds header{5000};  // the whole header block, from when the connection (or its
                                                 // previous request's end) came to the gate
        std::chrono::milliseconds body{30000};   // the whole body, from the end of the header block
        std::chrono::milliseconds idle{2000};    // silence allowed before and while header lines come
        size_t minBodyBytes = 1024;              // a body brings this much, or its end, in every window
        std::chrono::milliseconds rateWindow{2000};
        std::chrono::milliseconds linger{2000};  // at most this long reading what a closing connection sends
        RequestFraming::Limits framing;
        DeadlineStream::Limits write;
        size_t workers = 32;
        size_t waiting = 512; // connections gathered at once (and as many closing); the oldest goes beyond
        size_t bufferedBytes = 64 * 1024 * 1024; // bytes held for requests not complete yet; likewise
    };

    RequestGate(const Limits &limits, Serve serve, RefusalBody refusalBody = {});
    ~RequestGate();
    RequestGate(const RequestGate &) = delete;
    RequestGate &operator=(const RequestGate &) = delete;

    // Takes over an accepted socket (closes it in the end).
    void admit(int fd);
    // Closes every connection and ends the threads once their requests are done.
    void shutdown();

private:
    struct Connection
    {
        int fd = -1;
        std::string received; // bytes of the next request already read
        size_t served = 0;
    };
    struct Waiting
    {
        Waiting(Connection c, const Limits &limits, Clock::time_point now);
        Connection connection;
        RequestFraming framing;
        Clock::time_point deadline;   // for the header block, then for the body
        Clock::time_point quietUntil; // a client silent this long before its body is let go
        Clock::time_point windowEnd;  // the body's current rate window
        size_t windowBytes = 0;
        bool continueSent = false;
        bool fresh = true; // bytes brought along are looked at before any wait
    };
    struct Ready
    {
        int fd = -1;
        std::string request;
        std::string leftover;
        size_t served = 0;
        bool continueSent = false;
    };
    struct Closing
    {
        int fd;
        Clock::time_point quietUntil; // closed once the client has sent nothing for a moment
        Clock::time_point until;
    };
    enum class Verdict { Waits, HandedOn, Ended };

    void gather();
    void work();
    void wake();
    // Reads what came (when readable) and sees how far the request got.
    Verdict step(Waiting &w, bool readable, Clock::time_point now);
    void refuse(int fd, int status, const char *reason, Clock::time_point now);
    void beginClosing(int fd, Clock::time_point now);
    void drainClosing(bool readable, std::list<Closing>::iterator &it, Clock::time_point now);
    // From a worker: back to the gate for the next request, or to be closed.
    void readmit(Connection connection);
    void close(int fd);

    Limits m_limits;
    Serve m_serve;
    RefusalBody m_refusalBody;
    int m_wakeFd = -1;

    std::mutex m_mutex;
    std::condition_variable m_readyChanged;
    std::vector<Connection> m_admitted; // handed over (new, or back from a worker), not yet gathered
    std::vector<int> m_toClose;         // from workers, to be closed
    std::deque<Ready> m_ready;          // complete requests waiting for a worker
    bool m_stopping = false;

    // Only the gathering thread touches these.
    std::list<Waiting> m_waiting;
    std::list<Closing> m_closing;
    std::thread m_gatherer;
    std::vector<std::thread> m_workers;
};
