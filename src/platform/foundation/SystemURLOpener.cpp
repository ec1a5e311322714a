/*
 * Passes a URL to the desktop's handler, or while recording only keeps it and reports success; the
 * last URL is remembered in both cases.
 */
#include "SystemURLOpener.h"

#include "Logger.h"

#include <QDesktopServices>

namespace {
bool g_recording = false;
QUrl g_last;
} // namespace

namespace SystemURLOpener {

bool openURL(const QUrl &url)
{
    g_last = url;
    if (g_recording)
        return true;
    const bool opened = QDesktopServices::openUrl(url);
    // Only the scheme is logged, which keeps the rest of the address out of the log.
    if (!opened)
        LOG_INFO(QStringLiteral("No handler opened %1").arg(url.scheme()));
    return opened;
}

void setRecordingForTesting(bool recording)
{
    g_recording = recording;
    if (recording)
        g_last.clear();
}

QUrl lastOpenedURLForTesting()
{
    return g_last;
}

} // namespace SystemURLOpener
