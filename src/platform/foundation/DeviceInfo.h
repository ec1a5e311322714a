#pragma once

#include <QString>

// Facts about the machine, as the request headers and the feedback form send them.
namespace DeviceInfo {

QString machine();        // the "machine" field of uname, e.g. "x86_64"
QString systemName();     // e.g. "Debian GNU/Linux"
QString systemVersion();  // e.g. "12"
QString brand();          // maker's name for the feedback form
double screenScale();     // device pixel ratio of the primary screen (1.0 without one)

// Tests: pretend to be another machine ({} to stop).
void setMachineForTesting(const QString &machine);

} // namespace DeviceInfo
