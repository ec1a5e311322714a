/*
 * Looks an address's scheme up in a process-wide set that starts empty and that only the testing
 * functions fill, so until then no address can be opened.
 */
#include "ClientProbe.h"

#include <QSet>
#include <QUrl>

namespace ClientProbe {

namespace {
QSet<QString> &installed()
{
    static QSet<QString> schemes;
    return schemes;
}
} // namespace

bool canOpenURL(const QString &address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return !scheme.isEmpty() && installed().contains(scheme);
}

void setInstalledForTesting(const QString &scheme, bool installed_)
{
    if (installed_)
        installed().insert(scheme.toLower());
    else
        installed().remove(scheme.toLower());
}

void resetForTesting() { installed().clear(); }

} // namespace ClientProbe
