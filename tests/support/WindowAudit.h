#pragma once

#include <QList>
#include <QStringList>

class QObject;
class QWidget;

// What a screen reader announces in a window against what a person sees and gets there, rule by rule.
// Each fault is one line: "<rule>: <element> at <rectangle>: <what>".
//  1. seen as announced: every element found showing is drawn at its rectangle, inside the window, not
//     clipped away by a view that holds it and not covered by another view. Decided from the pixels:
//     the element's view is drawn alone over black and over white (the pixels that stay are its own)
//     and those are looked for at its place in the window drawn at ratio 2.
//  2. acts as announced: a control a person can tap offers an action, and a checkable button's Toggle
//     taps it (what its owner hears from a tap, it hears from the screen reader).
//  3. one place: where a view draws, where it takes touches and where it is announced agree to one
//     device pixel at ratio 2, views placed between pixels included, top-level or not.
//  4. named and sized (AccessibleTreeAudit).
//  5. no desktop scroll bar: every scrolling view shows the phone's thin indicator, never a scroll bar.
namespace WindowAudit {

QStringList seenAsAnnounced(QWidget *window);
// Whether one element shows to a screen reader, draws something of its own and is found drawn at
// the place it is announced (covers on purpose not excepted); why not, when it is not.
bool isSeen(QWidget *window, QObject *element, QString *why = nullptr);
QStringList actsAsAnnounced(QWidget *window);
QStringList onePlace(QWidget *window);
QStringList desktopScrollBars(QWidget *window);
// All five rules; running animations of the window are ended first.
QStringList faultsIn(QWidget *window);

// What a screen leaves unseen on purpose, each with the reason, and nothing else: an element under a
// showing view of one of these kinds or object names (and not inside it), or held by one beyond its
// edges (scrolledOut), is not reported by rule 1.
struct Cover
{
    const char *className;
    const char *reason;
    bool scrolledOut;
};
const QList<Cover> &coversAllowed();

// Audits every application window a test leaves, as it is destroyed (all five rules), and each one
// over which a backdrop, veil, alert, sheet, overlay, panel or picker opens, once it has settled (the
// first of each kind in a test; rules 1, 3, 4 and 5, and 2 without trying Toggle). A fault fails the test
// that ran. Called once by the test main.
void auditEveryTest();
// While held, windows are not audited automatically (a test of the audit itself builds faults).
class Pause
{
public:
    Pause();
    ~Pause();
    Pause(const Pause &) = delete;
    Pause &operator=(const Pause &) = delete;
};

} // namespace WindowAudit
