#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QProgressBar;
class QWidget;

// What a view says to screen readers beyond its own widget kind, as the phone platform's
// accessibility traits do: a picture that only decorates is passed over, a tab of a tab strip reads
// as a page tab that is selected while its page shows, a progress bar is read, never set.
namespace AccessibleTraits {

// Puts the traits' interfaces before Qt's own, so that every checkable button's Toggle taps it (its
// owner acts on the tap, as on the phone). The application window does this.
void install();

// Hidden from accessibility with everything inside it (it reads as invisible and has no children).
void setDecorative(QWidget *view);
bool isDecorative(const QWidget *view);

// A picture that says something (an avatar): it reads as a picture under its accessible name, as
// a label showing an image does.
void setPicture(QWidget *view);

// A page tab, selectable, selected while its page shows; pressing it taps it. Call again whenever
// the shown page changes (screen readers are told).
void setPageTab(QAbstractButton *button, bool selected);
bool isSelectedPageTab(const QAbstractButton *button);

// The strip that holds page tabs.
void setPageTabList(QWidget *strip);

// One of a row of checkable buttons of which one is chosen (a sort): it reads as a radio button,
// checked while chosen. Pressing or toggling it through accessibility taps it, so its owner chooses
// and acts as for a click; a bare toggle would check it while nothing happens.
void setChoice(QAbstractButton *button);

// Turns on the field's clear button and names it ("清除文本" from the string table).
void enableClearButton(QLineEdit *field);
// The same, done when the field first holds text (at once when it already does): the button shows
// only over text, so a field nobody types in never makes, names and hides one.
void enableClearButtonWithText(QLineEdit *field);

// The texts the view shows, in reading order (lines from the top, each from the left), joined by
// spaces: what a row that nobody named reads as.
QString shownText(const QWidget *view);

// A progress bar that states its name and "value of maximum" and offers nothing to change it.
void setReadOnlyProgress(QProgressBar *bar, const QString &name);

// For an interface factory that looks at the object alone: Qt asks every factory once per class of
// the object's, from its own class up, and such a factory answers every level alike, so it need
// answer only the first, where className is the object's own class.
inline bool isOwnClassLevel(const QString &className, const QObject *object)
{
    return object && className == QLatin1StringView(object->metaObject()->className());
}

} // namespace AccessibleTraits
