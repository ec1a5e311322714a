/*
 * Moves widgets between parents and orders them among siblings. Both inserts first go through
 * addSubview(), since stackUnder() works only between widgets of one parent.
 */
#include "ViewHierarchy.h"

#include <QWidget>

void ViewHierarchy::addSubview(QWidget *superview, QWidget *view)
{
    if (!superview || !view || view == superview)
        return;
    if (view->parentWidget() != superview) {
        // setParent() moves the widget to (0, 0) and hides it, hence the saved frame and the
        // show() below.
        const QRect frame = view->geometry();
        view->setParent(superview);
        view->setGeometry(frame);
    }
    view->raise();
    view->show();
}

void ViewHierarchy::insertSubviewAbove(QWidget *view, QWidget *sibling)
{
    if (!view || !sibling || !sibling->parentWidget() || view == sibling)
        return;
    addSubview(sibling->parentWidget(), view);
    // Now on top: move it down under everything that lay above the sibling.
    const QObjectList &children = sibling->parentWidget()->children();
    // Children are listed bottom to top: with A, sibling, B, C, view the loop stops at B, and view
    // lands between sibling and B.
    const qsizetype at = children.indexOf(sibling);
    QWidget *lowestAbove = nullptr;
    for (qsizetype i = at + 1; i < children.size(); ++i) {
        auto *w = qobject_cast<QWidget *>(children.at(i));
        // Layouts, other non-widgets and separate windows take no part in the stacking.
        if (w && w != view && !w->isWindow()) {
            lowestAbove = w;
            break;
        }
    }
    if (lowestAbove)
        view->stackUnder(lowestAbove);
}

void ViewHierarchy::insertSubviewBelow(QWidget *view, QWidget *sibling)
{
    if (!view || !sibling || !sibling->parentWidget() || view == sibling)
        return;
    addSubview(sibling->parentWidget(), view);
    view->stackUnder(sibling);
}

void ViewHierarchy::removeFromSuperview(QWidget *view)
{
    if (!view || !view->parentWidget())
        return;
    view->hide();
    // Without a parent the view is a top-level widget; showing it now would open a window.
    view->setParent(nullptr);
}

bool ViewHierarchy::isInSuperview(const QWidget *view, const QWidget *superview)
{
    if (!view || !view->parentWidget())
        return false;
    return !superview || view->parentWidget() == superview;
}
