#include "DeadlineServer.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The library hands each accepted socket to its task queue; this one passes it straight on (on the
// accepting thread) to the gate, which has threads of its own.
class GateQueue : public httplib::TaskQueue
{
public:
    explicit GateQueue(std::shared_ptr<RequestGate> gate) : m_gate(std::move(gate)) {}
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override { m_gate->shutdown(); }

private:
    std::shared_ptr<RequestGate> m_gate;
};

} // namespace

DeadlineServer::DeadlineServer(const RequestGate::Limits &limits)
    : m_limits(limits)
{
    new_task_queue = [this] {
        m_gate = std::make_shared<RequestGate>(m_limits, [this](DeadlineStream &stream, const std::function<bool()> &keepOpen) {
            serve(stream, keepOpen);
        });
        return new GateQueue(m_gate);
    };
}

DeadlineServer::~DeadlineServer()
{
    if (m_gate)
        m_gate->shutdown();
}

bool DeadlineServer::process_and_close_socket(int sock)
{
    if (!m_gate) {
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return false;
    }
    m_gate->admit(sock);
    return true;
}

void DeadlineServer::serve(DeadlineStream &stream, const std::function<bool()> &keepOpen)
{
    for (size_t left = keep_alive_max_count_; left > 0; --left) {
        const bool lastOne = left == 1 || !is_running() || !keepOpen();
        bool closedByClient = false;
        if (!process_request(stream, lastOne, closedByClient, {}) || lastOne || closedByClient)
            return;
        if (!stream.waitForRequest(std::chrono::seconds(keep_alive_timeout_sec_)))
            return;
        stream.beginRequest(false);
    }
}
