#pragma once

#include <QString>

#include <optional>

// Small secrets (the sign-in token, the archived login cookie). Kept in the desktop's secret
// service through QtKeychain when one answers, else in an owner-only file ("secrets.json", 0600)
// beside the settings. Synchronous from the caller's view; safe from any thread. Reads after the
// first are served from memory; every change is written at once.
// With BRIGHTPATH_HOME set (tests, the demo) the file is always used, so nothing leaks between homes.
namespace SecretStore {

enum class Backend { Keychain, File };

std::optional<QString> read(const QString &key);
bool write(const QString &key, const QString &value);
bool remove(const QString &key);

Backend backend();
QString filePath(); // the file used by the File backend

// Tests: forget what is cached in memory (as after a restart).
void resetCacheForTesting();

} // namespace SecretStore
