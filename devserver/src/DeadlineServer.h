#pragma once

#include "RequestGate.h"

#include <httplib.h>

#include <memory>

// The HTTP server whose connections go through a RequestGate: each request is read whole (with its
// deadlines and minimum rate) before a worker serves it from memory, a connection is closed after a
// refused request, and between requests a kept connection waits in the gate, not in a worker.
class DeadlineServer : public httplib::Server
{
public:
    explicit DeadlineServer(const RequestGate::Limits &limits, RequestGate::RefusalBody refusalBody = {});
    ~DeadlineServer() override;

    // After binding: lets the system queue as many new connections as it allows. The library's own
    // queue of five drops the connections of a burst, which then wait a second or more to be retried.
    void widenBacklog();

private:
    bool process_and_close_socket(int sock) override;
    bool serve(DeadlineStream &stream, size_t served);

    RequestGate::Limits m_limits;
    RequestGate::RefusalBody m_refusalBody;
    std::shared_ptr<RequestGate> m_gate;
};
