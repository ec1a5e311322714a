#pragma once

#include <QObject>
#include <QPointF>

#include <functional>

class PaintedItemSource;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// The pointer and the keyboard of a row of painted items, as they were for a row of buttons: a
// left press on an item marks it pressed and moves the keyboard there, a release over the same item
// presses it; the view takes the keyboard once, Tab and Backtab walk through its items before they
// leave it (entered forwards on the first, backwards on the last; from a press, on what it pressed),
// Left and Right move (Up and Down too where asked), passing over items that are not pressed, Space,
// Enter, Return and Select press the item the keyboard is on. Installed on the view as an event
// filter, so the view writes none of it; what the filter leaves (a press beside the items, other
// keys) reaches the view as before.
class PaintedItemInput : public QObject
{
    friend class PaintedItemSource;

public:
    // `press` is what a tap does to item i. `entry` names the item the keyboard lands on when the view
    // gets it by other means than Tab or Backtab and has none yet (the first item when empty).
    PaintedItemInput(QWidget *view, PaintedItemSource *items, std::function<void(int)> press,
                     std::function<int()> entry = {});
    ~PaintedItemInput() override;

    // The item the keyboard is on, -1 for none.
    int focusItem() const { return m_focus; }
    // The item a left press began on and not yet released, -1 for none.
    int pressedItem() const { return m_pressed; }
    // The item under the point, in the view's coordinates (whole points, as a child widget is hit),
    // -1 for none.
    int itemAt(const QPointF &point) const;
    // Moves the keyboard to the item: repainted when the view paints its focus, screen readers hear.
    void moveFocus(int index);
    // After the items were replaced: the keyboard on `focus`, nothing pressed, nobody told.
    void reset(int focus);
    // Whether the view paints where the keyboard is: the items it leaves and enters are repainted.
    void setPaintsFocus(bool paints) { m_paintsFocus = paints; }
    // Called after the keyboard moved to another item (a view in a scroll area brings it into sight).
    void setFocusMoved(std::function<void(int)> moved) { m_focusMoved = std::move(moved); }
    // Items the pointer and the keyboard pass over (a text among pressable items); none by default.
    void setPassedOver(std::function<bool(int)> passedOver) { m_passedOver = std::move(passedOver); }
    // Up and Down move as Left and Right do, for items stacked as well as side by side.
    void setMovesUpAndDown(bool moves) { m_movesUpAndDown = moves; }
    // Whether a press moves the keyboard to what it pressed (as on a button; the default) or leaves it
    // where it was (as on a view that only Tab reaches).
    void setTakesFocusOnPress(bool takes) { m_takesFocusOnPress = takes; }
    // The keyboard's ring belongs over the item the keyboard is on, not the whole view; call after the
    // items moved.
    void placeKeyboardRing() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int count() const;
    bool pressable(int index) const;
    // The next pressable item from `from` in the direction, -1 past the ends.
    int nextPressable(int from, int step) const;
    void repaintItem(int index) const;
    bool mousePress(QMouseEvent *event);
    bool mouseRelease(QMouseEvent *event);
    bool keyPress(QKeyEvent *event);
    bool walk(bool next);
    void focusIn(Qt::FocusReason reason);

    QWidget *m_view;
    PaintedItemSource *m_items;
    std::function<void(int)> m_press;
    std::function<int()> m_entry;
    std::function<void(int)> m_focusMoved;
    std::function<bool(int)> m_passedOver;
    bool m_movesUpAndDown = false;
    bool m_takesFocusOnPress = true;
    int m_focus = -1;
    int m_pressed = -1;
    bool m_paintsFocus = true;
};
