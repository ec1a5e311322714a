#include "NetworkActivity.h"

NetworkActivity &NetworkActivity::shared()
{
    // Lives for the whole process; never destroyed so late users at exit stay safe.
    static NetworkActivity *instance = new NetworkActivity;
    return *instance;
}

void NetworkActivity::begin()
{
    if (m_count.fetch_add(1) == 0)
        emit activeChanged(true);
}

void NetworkActivity::end()
{
    int current = m_count.load();
    while (current > 0) {
        if (m_count.compare_exchange_weak(current, current - 1)) {
            if (current == 1)
                emit activeChanged(false);
            return;
        }
    }
}

int NetworkActivity::count() const
{
    return m_count.load();
}

bool NetworkActivity::isActive() const
{
    return m_count.load() > 0;
}
