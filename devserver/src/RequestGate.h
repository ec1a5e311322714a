#pragma once

#include "DeadlineStream.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Between accepting a connection and giving it a worker: one thread gathers the header lines of every
// new connection, however slowly they come, and only a connection whose header lines are all in (within
// the header deadline) takes a worker. Clients that trickle their headers therefore never hold a worker,
// and a worker stays free for a fresh connection: a worker keeps a connection open for its next request
// only while another worker is idle.
class RequestGate
{
public:
    // Serves requests on the stream until it returns; the worker then closes the socket.
    // keepOpen() tells whether the connection may wait for another request.
    using Serve = std::function<void(DeadlineStream &stream, const std::function<bool()> &keepOpen)>;

    struct Limits
    {
        DeadlineStream::Limits stream;
        size_t workers = 32;
        size_t waiting = 512;          // connections gathering headers at once; the oldest goes beyond
        size_t headerBytes = 64 * 1024; // a header block this long is handed on as it is (and refused)
    };

    RequestGate(const Limits &limits, Serve serve);
    ~RequestGate();
    RequestGate(const RequestGate &) = delete;
    RequestGate &operator=(const RequestGate &) = delete;

    // Takes over an accepted socket (closes it in the end).
    void admit(int fd);
    // Closes every waiting connection and ends the threads once their requests are done.
    void shutdown();

private:
    struct Waiting
    {
        int fd;
        std::string received;
        DeadlineStream::Clock::time_point deadline; // for the whole header block
        DeadlineStream::Clock::time_point quietUntil; // a client silent this long is let go
    };
    struct Ready
    {
        int fd;
        std::string received;
    };

    void gather();
    void work();
    void wake();

    Limits m_limits;
    Serve m_serve;
    int m_wakeFd = -1;

    std::mutex m_mutex;
    std::condition_variable m_readyChanged;
    std::vector<int> m_admitted;  // handed over by the accepting thread, not yet gathered
    std::deque<Ready> m_ready;    // header lines in, waiting for a worker
    size_t m_idle = 0;
    bool m_stopping = false;

    std::list<Waiting> m_waiting; // only the gathering thread touches it
    std::thread m_gatherer;
    std::vector<std::thread> m_workers;
};
