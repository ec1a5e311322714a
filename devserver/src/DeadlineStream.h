#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

// One request as the HTTP library reads it and its answer as the library writes it. The request's bytes
// were all read before a worker took it (RequestGate), so reading never waits on the client and never
// goes past the request: what follows on the connection is the next request's, not this one's. Writing
// has a deadline for the whole answer and a limit for any one wait; past either the write fails.
class DeadlineStream : public httplib::Stream
{
public:
    using Clock = std::chrono::steady_clock;

    struct Limits
    {
        std::chrono::milliseconds write{30000}; // the whole answer
        std::chrono::milliseconds idle{2000};   // longest wait for the client to take more of it
    };

    // continueSent: the gate has told the client "100 Continue" already; the library's own is dropped.
    DeadlineStream(int fd, const Limits &limits, std::string request, bool continueSent = false);

    // The status of the final answer written (0 while none is).
    int answerStatus() const { return m_status; }
    bool writeFailed() const { return m_writeFailed; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    int socket() const override { return m_fd; }

private:
    int waitBudget() const;
    bool pollWritable(int timeoutMs) const;

    int m_fd;
    Limits m_limits;
    std::string m_request;
    size_t m_offset = 0;
    bool m_continueSent;
    bool m_writing = false;
    bool m_atStatusLine = true; // the next write begins an answer
    bool m_writeFailed = false;
    int m_status = 0;
    Clock::time_point m_writeDeadline;
};
