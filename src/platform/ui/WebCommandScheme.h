#pragma once

#include <QByteArray>

// The address scheme through which pages send commands to the app ("sendtoios:..."). The web engine
// hands a navigation of a sub frame to the app only when the scheme is registered before the
// application object is made, so the program and the tests call registerBeforeApplication() first.
// Registration makes no web engine object: the engine still starts with the first web page.
namespace WebCommandScheme {

inline constexpr const char *kName = "sendtoios";

void registerBeforeApplication();
bool isRegistered();
// The address begins with the command scheme (what the pages and the containers test).
bool isCommandAddress(const QString &address);

} // namespace WebCommandScheme
