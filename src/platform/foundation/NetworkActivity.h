#pragma once

#include <QObject>

#include <atomic>

// The network activity indicator as a counter: on while any transfer runs. begin() and end() may be
// called from any thread; activeChanged is emitted on the thread that made the change.
class NetworkActivity : public QObject
{
    Q_OBJECT
public:
    static NetworkActivity &shared();

    void begin();
    void end(); // never goes below zero
    int count() const;
    bool isActive() const;

signals:
    void activeChanged(bool active);

private:
    NetworkActivity() = default;
    std::atomic<int> m_count{0};
};
