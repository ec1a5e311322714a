#pragma once

#include <QByteArray>

// The address scheme through which pages send commands to the app ("sendtoios:..."). The web engine
// module registers it when it is loaded, before it starts the engine: the engine hands a navigation
// of a sub frame to the app only for a registered scheme.
namespace WebCommandScheme {

inline constexpr const char *kName = "sendtoios";

// The address begins with the command scheme (what the pages and the containers test).
bool isCommandAddress(const QString &address);

} // namespace WebCommandScheme
