#pragma once

#include <QString>

// Whether an address of another app's scheme ("weixin://", "weibo://") can be opened, that is whether
// that app is installed. None of the social clients exists on this desktop; tests can install one.
namespace ClientProbe {

bool canOpenURL(const QString &address);
void setInstalledForTesting(const QString &scheme, bool installed);
void resetForTesting();

} // namespace ClientProbe
