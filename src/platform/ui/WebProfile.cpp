/*
 * Finds the web engine module on disk, loads it at the first request and keeps the engine it
 * returns for the rest of the process. The first shared() call settles the outcome: on success it
 * joins the engine's commands to the relay and then runs the registered hooks, on failure it is
 * remembered and not tried again. Cookie calls reach the engine only once it exists.
 */
#include "WebProfile.h"

#include "WebCommandScheme.h"
#include "WebEngineApi.h"
#include "WebEngineModulePath.h"
#include "foundation/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QList>
#include <QStringList>

namespace WebProfile {

namespace {
WebEngineApi::Engine *g_engine = nullptr;
// Set after a failed load, so later shared() calls return null at once instead of searching and
// logging again.
bool g_failed = false;

QList<void (*)()> &hooks()
{
    static QList<void (*)()> list;
    return list;
}

// Beside the program first; the build's own module for tests and benchmarks, which live elsewhere.
QStringList modulePaths()
{
    QStringList paths;
    // applicationDirPath() needs an application object; without one only the build path is tried.
    if (QCoreApplication::instance())
        paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(BRIGHTPATH_WEB_ENGINE_MODULE_NAME));
    paths << QStringLiteral(BRIGHTPATH_WEB_ENGINE_MODULE_BUILD_PATH);
    return paths;
}

WebEngineApi::Engine *load()
{
    for (const QString &path : modulePaths()) {
        if (!QFile::exists(path))
            continue;
        QLibrary library(path);
        const auto entry = reinterpret_cast<WebEngineApi::EntryPoint>(library.resolve(WebEngineApi::kEntryPoint));
        if (!entry) {
            LOG_ERROR(QStringLiteral("the web engine module %1 cannot be loaded: %2").arg(path, library.errorString()));
            continue;
        }
        WebEngineApi::Engine *engine = entry(kUserAgent, WebCommandScheme::kName);
        if (engine && engine->version() == WebEngineApi::kVersion)
            return engine; // the library stays loaded for the rest of the process
        LOG_ERROR(QStringLiteral("the web engine module %1 does not match this program").arg(path));
    }
    LOG_ERROR(QStringLiteral("no web engine module was found; web pages cannot be shown"));
    return nullptr;
}
} // namespace

WebEngineApi::Engine *shared()
{
    if (g_engine || g_failed)
        return g_engine;
    // Stored before the hooks run: a hook that sets a cookie or calls shared() again finds the
    // engine instead of starting a second load.
    g_engine = load();
    g_failed = !g_engine;
    if (!g_engine)
        return nullptr;
    g_engine->setCommandHandler([](const QUrl &url, const QString &initiatorOrigin) {
        emit commandRelay()->commandRequested(url, initiatorOrigin);
    });
    for (auto hook : hooks())
        hook();
    return g_engine;
}

bool exists() { return g_engine != nullptr; }

void setCookie(const QNetworkCookie &cookie, const QUrl &origin)
{
    if (g_engine)
        g_engine->setCookie(cookie, origin);
}

void deleteCookie(const QNetworkCookie &cookie, const QUrl &origin)
{
    if (g_engine)
        g_engine->deleteCookie(cookie, origin);
}

WebCommandRelay *commandRelay()
{
    static auto *relay = new WebCommandRelay;
    return relay;
}

void whenCreated(void (*hook)())
{
    // A hook registered twice before the engine exists still runs once when it is made.
    if (!hooks().contains(hook))
        hooks().append(hook);
    if (g_engine)
        hook();
}

} // namespace WebProfile
