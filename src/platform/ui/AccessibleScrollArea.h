#pragma once

#include <QAccessibleWidget>
#include <QWidgetList>

class QAbstractScrollArea;

// The accessible face of every scroll area (the platform's table, grid and node views and the plain
// scroll areas of screens): the viewport, the shown scroll bars and the corner, as Qt gives them, and
// the views a screen lays over its area (a header that stretches over what a pull uncovers); never
// the scroll indicator. Its children change while a screen reader walks them (a scroll bar hides as
// the content shrinks), so every lookup by index or position is checked against the children as
// they are at that moment. It offers the scroll actions (a page up, down, left or right) where the
// content can move that way; a pager comes to rest on the page it turned to.
class AccessibleScrollArea : public QAccessibleWidget
{
public:
    explicit AccessibleScrollArea(QAbstractScrollArea *area);

    // Puts this interface in place of Qt's own for scroll areas; later calls do nothing. Views that are
    // scroll areas and the window call it, so every screen has it before a screen reader asks.
    static void install();
    // Every scrolling view of the platform and the screens: install(), and the area scrolls as the
    // phone does (PointerScroller: dragged by the pointer, flicked, its ends giving), by the wheel
    // (20 points a step) and the keys, with no frame and no scroll bar taking room.
    static void setUpListScrolling(QAbstractScrollArea *area);

    bool isValid() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QAbstractScrollArea *area() const;
    // A view whose scrolling is switched off offers no scroll actions.
    bool personCanScroll() const;
    QWidgetList accessibleChildren() const;
};
