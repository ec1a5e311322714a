#pragma once

#include <QByteArray>
#include <QString>

// Whole-file writes that a reader (or a crash) sees either before or after, never half done.
namespace AtomicFile {

// Writes bytes to path through a temporary file that then replaces it; false on failure (the old
// file stays). ownerOnly: the file gets mode 0600.
bool write(const QString &path, const QByteArray &bytes, bool ownerOnly = false);

} // namespace AtomicFile
