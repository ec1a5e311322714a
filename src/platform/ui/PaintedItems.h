#pragma once

#include <QAccessible>
#include <QRect>
#include <QStringList>

class QWidget;

// A view that paints several items itself (columns, rows, labels) instead of holding a widget for
// each, and still lets screen readers reach every item, as Qt's item views do: each item answers
// through an accessible interface of its own with the name, role, state, place and actions given
// here. A widget that inherits this is given that interface by itself; its real child widgets, if
// any, follow its painted items among its accessible children, unless the items say where they go
// among them.
class PaintedItemInput;

class PaintedItemSource
{
public:
    virtual ~PaintedItemSource();

    virtual int paintedItemCount() const = 0;
    // In the view's own coordinates.
    virtual QRect paintedItemRect(int index) const = 0;
    virtual QString paintedItemName(int index) const = 0;
    virtual QAccessible::Role paintedItemRole(int index) const = 0;
    // What a screen reader says of the item besides its name; nothing by default.
    virtual QString paintedItemDescription(int) const { return QString(); }
    // Invisible and offscreen are filled in from the view and the item's place; focused from the
    // view's focus and paintedItemFocus.
    virtual QAccessible::State paintedItemState(int index) const;
    // The item the keyboard is on, -1 for none.
    virtual int paintedItemFocus() const { return -1; }
    // QAccessibleActionInterface's names (pressAction, toggleAction, ...); none by default.
    virtual QStringList paintedItemActions(int index) const;
    virtual void doPaintedItemAction(int index, const QString &action);
    // How many of the view's child widgets come before the item among its accessible children (never
    // fewer than for the item before it): by default none, so the painted items come first.
    virtual int paintedItemWidgetsBefore(int index) const;

    // The role of the view itself (a plain client area by default).
    virtual QAccessible::Role paintedViewRole() const { return QAccessible::Client; }
    // The view's own actions, for a view pressed as a whole (a row): offered in place of a widget's
    // usual ones when there are any.
    virtual QStringList paintedViewActions() const;
    virtual void doPaintedViewAction(const QString &action);

    // Bumped whenever the items are replaced, so that screen readers drop what they held.
    quint64 paintedItemsGeneration() const { return m_generation; }

protected:
    PaintedItemSource();
    // Call when items were added, removed or replaced: screen readers see the children anew.
    void paintedItemsChanged(QWidget *view);
    // Call when an item's state changed (checked, selected, ...).
    static void paintedItemStateChanged(QWidget *view, int index, const QAccessible::State &changes);
    // Call when the keyboard moved to another item.
    static void paintedItemFocusChanged(QWidget *view, int index);

private:
    friend class PaintedItemInput;

    quint64 m_generation = 0;
    // The input installed on the view, told when the items go: the view's own end (QWidget's) still
    // sends it a focus-out, after the items' class is gone.
    PaintedItemInput *m_input = nullptr;
};
