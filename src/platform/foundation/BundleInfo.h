#pragma once

#include <QString>

// The program's version texts (from the build), overridable so tests can simulate an update.
namespace BundleInfo {

QString shortVersion(); // e.g. "3.2.0"
QString buildVersion(); // e.g. "320"
QString displayName();  // "Brightpath"

// Tests: {} / null keeps the built-in value.
void setVersionsForTesting(const QString &shortVersion, const QString &buildVersion);
void resetForTesting();

} // namespace BundleInfo
