/*
 * Answers version texts from the build constants unless an override is set; one mutex guards both
 * overrides.
 */
#include "BundleInfo.h"

#include <mutex>

#include "BuildConfig.h"

namespace {
std::mutex g_bundleInfoMutex;
QString g_short;
QString g_build;
} // namespace

namespace BundleInfo {

QString shortVersion()
{
    std::lock_guard lock(g_bundleInfoMutex);
    // Each text falls back by itself, so a test can override one and keep the other built in.
    return g_short.isEmpty() ? QString::fromLatin1(BuildConfig::kShortVersion) : g_short;
}

QString buildVersion()
{
    std::lock_guard lock(g_bundleInfoMutex);
    return g_build.isEmpty() ? QString::fromLatin1(BuildConfig::kBuildVersion) : g_build;
}

QString displayName()
{
    return QStringLiteral("Brightpath");
}

void setVersionsForTesting(const QString &shortVer, const QString &buildVer)
{
    std::lock_guard lock(g_bundleInfoMutex);
    g_short = shortVer;
    g_build = buildVer;
}

void resetForTesting()
{
    // Takes no lock here: the setter locks the same non-recursive mutex.
    setVersionsForTesting(QString(), QString());
}

} // namespace BundleInfo
