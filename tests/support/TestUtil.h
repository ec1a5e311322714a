#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

#include <functional>

namespace TestUtil {

// Runs the Qt event loop until the condition holds or the time is up; returns the condition's last value.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Runs the event loop for a while (lets queued calls and timers fire).
void spin(int ms = 0);

// A PNG of one colour, as the server sends a picture (a logo, a banner).
QByteArray pngOf(const QColor &colour, const QSize &size = QSize(40, 40));

} // namespace TestUtil
