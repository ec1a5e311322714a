#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

// One connection as the HTTP library reads and writes it, with deadlines for the whole of each request
// rather than for each read: the header lines must all be in within the header deadline and the body
// within the body deadline, however the client spreads its bytes. A read or write that would pass its
// deadline, or that waits longer than the idle limit, fails, and the library closes the connection.
class DeadlineStream : public httplib::Stream
{
public:
    using Clock = std::chrono::steady_clock;

    struct Limits
    {
        std::chrono::milliseconds header{5000};
        std::chrono::milliseconds body{30000};
        std::chrono::milliseconds write{30000};
        std::chrono::milliseconds idle{2000}; // longest wait for any one read or write
    };

    // `received` holds bytes already read from the socket (the first request's header lines).
    DeadlineStream(int fd, const Limits &limits, std::string received = {});

    // A new request begins: its header lines are still to come (or, with headersIn, already read in
    // full, so the body deadline runs from now).
    void beginRequest(bool headersIn);
    // Waits up to `wait` for the next request's first byte; false when none comes.
    bool waitForRequest(std::chrono::milliseconds wait);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    int socket() const override { return m_fd; }

private:
    enum class Phase { Header, Body };

    // Milliseconds a wait may last now: the idle limit, cut to what is left before the deadline.
    int waitBudget(Clock::time_point deadline) const;
    bool poll(short events, int timeoutMs) const;
    void noteConsumed(const char *data, size_t size);

    int m_fd;
    Limits m_limits;
    std::string m_buffer;
    size_t m_offset = 0;
    Phase m_phase = Phase::Header;
    Clock::time_point m_readDeadline;
    Clock::time_point m_writeDeadline;
    bool m_writing = false;
    int m_terminatorMatched = 0; // how much of "\r\n\r\n" the consumed bytes end with
};
