#pragma once

#include <QUrl>

// Hands an address to the system (the desktop's handler for its scheme), as the phone platform's
// "open URL" does. Tests can keep the address instead of opening it.
namespace SystemURLOpener {

bool openURL(const QUrl &url);

void setRecordingForTesting(bool recording); // while on, addresses are only kept
QUrl lastOpenedURLForTesting();

} // namespace SystemURLOpener
