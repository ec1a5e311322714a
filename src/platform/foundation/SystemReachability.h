#pragma once

#include "Reachability.h"

// Reachability from the system's network information (NetworkManager where it runs). With no
// backend the state is unknown and counted as reachable: the answer is only a hint either way.
class SystemReachability : public Reachability
{
public:
    bool isReachable() const override;
    ConnectionType connectionType() const override;
};
