#pragma once

#include <QList>
#include <QStringList>

class QAccessibleInterface;
class QObject;

// What a screen reader meets on a screen, checked as a whole: every control it can land on has a
// name in words (not empty, not a key such as "volunteer_progress_one" or "analyzeEnroll",
// not a file name) and is large enough to find, nothing at all is named by a key, and every page tab
// states whether it is selected, exactly one per strip. Hidden parts are passed over with everything
// inside them. Nothing reads as blank, and a progress bar is not offered to be set.
namespace AccessibleTreeAudit {

// One line per fault ("<where>: <what>"); empty when the tree reads well.
QStringList faultsUnder(QObject *root);

// A name that reads as a key or a file rather than words.
bool looksLikeKey(const QString &name);

// Every node a screen reader finds showing under root (root included when it shows), in reading
// order: a node reported invisible is passed over with everything inside it.
QList<QAccessibleInterface *> showingUnder(QObject *root);
// Every node of root's tree, shown or not (what a screen reader can walk to).
QList<QAccessibleInterface *> allUnder(QObject *root);

} // namespace AccessibleTreeAudit
