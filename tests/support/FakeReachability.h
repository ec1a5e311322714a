#pragma once

#include "foundation/Reachability.h"

// A reachability the test sets; installed as the current one for its lifetime.
class FakeReachability : public Reachability
{
public:
    explicit FakeReachability(bool online = true, ConnectionType type = ConnectionType::WiFi)
        : m_online(online)
        , m_type(online ? type : ConnectionType::None)
    {
        Reachability::setCurrent(this);
    }
    ~FakeReachability() override { Reachability::setCurrent(nullptr); }

    void setOnline(bool online, ConnectionType type = ConnectionType::WiFi)
    {
        m_online = online;
        m_type = online ? type : ConnectionType::None;
    }
    void setConnectionType(ConnectionType type) { m_type = type; }

    bool isReachable() const override { return m_online; }
    ConnectionType connectionType() const override { return m_type; }

private:
    bool m_online;
    ConnectionType m_type;
};
