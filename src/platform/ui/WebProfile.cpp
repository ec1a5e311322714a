#include "WebProfile.h"

#include "WebCommandScheme.h"
#include "WebCommandSchemeHandler.h"

#include <QCoreApplication>
#include <QList>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace WebProfile {

namespace {
QWebEngineProfile *g_profile = nullptr;
WebCommandSchemeHandler *g_handler = nullptr;

QList<void (*)(QWebEngineProfile *)> &hooks()
{
    static QList<void (*)(QWebEngineProfile *)> list;
    return list;
}
} // namespace

QWebEngineProfile *shared()
{
    if (g_profile)
        return g_profile;
    // Off the record: cookies and caches stay in memory; the app keeps what must outlive it.
    g_profile = new QWebEngineProfile(QCoreApplication::instance());
    g_profile->setHttpUserAgent(QString::fromLatin1(kUserAgent));
    g_profile->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    // No profile of the process hands an address it cannot load to the desktop.
    QWebEngineProfile::defaultProfile()->settings()->setUnknownUrlSchemePolicy(
        QWebEngineSettings::DisallowUnknownUrlSchemes);
    g_handler = new WebCommandSchemeHandler(g_profile);
    if (WebCommandScheme::isRegistered())
        g_profile->installUrlSchemeHandler(QByteArray(WebCommandScheme::kName), g_handler);
    for (auto hook : hooks())
        hook(g_profile);
    return g_profile;
}

bool exists() { return g_profile != nullptr; }

QWebEngineCookieStore *cookieStore() { return shared()->cookieStore(); }

WebCommandSchemeHandler *commandHandler()
{
    shared();
    return g_handler;
}

void whenCreated(void (*hook)(QWebEngineProfile *profile))
{
    if (!hooks().contains(hook))
        hooks().append(hook);
    if (g_profile)
        hook(g_profile);
}

} // namespace WebProfile
