#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// Keyboard use of the app, as a person at a desktop expects it: once Tab moved the focus, the focused
// control shows a ring around it (until the pointer is used again), and Enter presses a focused button
// as Space does. Installed once for the whole application (the window does it).
class KeyboardFocus : public QObject
{
    Q_OBJECT

public:
    static void install();

    // Whether the person is moving with the keyboard (Tab pressed since the last pointer press).
    static bool isKeyboardMode();
    // The ring while it is shown: a child of the focused control, covering it (tests, screenshots).
    static QWidget *ringWidget();
    // The ring's outer colour (an inner white line keeps it visible on any background).
    static QColor ringColor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyboardFocus() = default;
    void showRing(QWidget *on);
    void hideRing();
    bool pressFocusedButton(QWidget *widget);
};
