#include "WebCommandScheme.h"

#include <QString>
#include <QWebEngineUrlScheme>

namespace WebCommandScheme {

namespace {
bool g_registered = false;
}

void registerBeforeApplication()
{
    if (g_registered)
        return;
    QWebEngineUrlScheme scheme(kName);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
    g_registered = true;
}

bool isRegistered() { return g_registered; }

bool isCommandAddress(const QString &address)
{
    return address.startsWith(QLatin1String(kName));
}

} // namespace WebCommandScheme
