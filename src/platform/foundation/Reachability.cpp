/*
 * Holds the installed reachability source in one atomic pointer and falls back to a system source
 * built on first need.
 */
#include "Reachability.h"

#include <atomic>

#include "SystemReachability.h"

namespace {
std::atomic<Reachability *> g_current{nullptr};
} // namespace

Reachability::~Reachability()
{
    // Clears the pointer only while it still names this object, so destroying an older instance
    // leaves a newer one installed.
    Reachability *self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

Reachability &Reachability::current()
{
    if (Reachability *r = g_current.load())
        return *r;
    static SystemReachability system;
    return system;
}

void Reachability::setCurrent(Reachability *reachability)
{
    g_current = reachability;
}
