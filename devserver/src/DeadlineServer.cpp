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

DeadlineServer::DeadlineServer(const RequestGate::Limits &limits, RequestGate::RefusalBody refusalBody)
    : m_limits(limits), m_refusalBody(std::move(refusalBody))
{
    new_task_queue = [this] {
        m_gate = std::make_shared<RequestGate>(
            m_limits, [this](DeadlineStream &stream, size_t served) { return serve(stream, served); }, m_refusalBody);
        return new GateQueue(m_gate);
    };
}

DeadlineServer::~DeadlineServer()
{
    if (m_gate)
        m_gate->shutdown();
}

void DeadlineServer::widenBacklog()
{
    const int sock = svr_sock_;
    if (sock >= 0)
        ::listen(sock, SOMAXCONN);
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

bool DeadlineServer::serve(DeadlineStream &stream, size_t served)
{
    const bool last = served + 1 >= keep_alive_max_count_ || !is_running();
    bool closedByClient = false;
    const bool written = process_request(stream, last, closedByClient, {});
    // After an answer the request was refused with, the connection ends: whatever the client sent next
    // is not read as a request of its own.
    const int status = stream.answerStatus();
    return written && !last && !closedByClient && !stream.writeFailed() && status >= 200 && status < 400 && is_running();
}
