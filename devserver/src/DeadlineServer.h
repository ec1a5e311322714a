#pragma once

#include "RequestGate.h"

#include <httplib.h>

#include <memory>

// The HTTP server with whole-request deadlines: accepted connections go through a RequestGate (header
// lines gathered without a worker, a worker kept free for a fresh connection), and each request is read
// through a DeadlineStream.
class DeadlineServer : public httplib::Server
{
public:
    explicit DeadlineServer(const RequestGate::Limits &limits);
    ~DeadlineServer() override;

private:
    bool process_and_close_socket(int sock) override;
    void serve(DeadlineStream &stream, const std::function<bool()> &keepOpen);

    RequestGate::Limits m_limits;
    std::shared_ptr<RequestGate> m_gate;
};
