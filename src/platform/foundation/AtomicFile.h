#pragma once

#include <QByteArray>
#include <QString>

// Whole-file writes that a reader (or a crash) sees either before or after, never half done.
namespace AtomicFile {

// Writes bytes to path through a temporary file beside it ("<name>.tmp-<random>") that is flushed to
// disk and then renamed over the target; false on failure (the old file, or no file, stays). ownerOnly:
// the file gets mode 0600; otherwise a file that exists keeps its mode.
bool write(const QString &path, const QByteArray &bytes, bool ownerOnly = false);

// Removes the temporary files a write of path that was killed half way left beside it (never one that a
// write of this process is busy with); answers how many went.
int removeLeftovers(const QString &path);

// removeLeftovers, but only the first time this process asks for path: what a killed write left is
// older than the process, and looking through the folder on every read is wasted work.
int removeLeftoversOnce(const QString &path);

} // namespace AtomicFile
