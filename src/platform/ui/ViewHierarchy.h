#pragma once

class QWidget;

// The phone platform's view tree moves, on Qt widgets: a view put into a parent lies above the
// parent's other children (later siblings cover earlier ones), and an overlay can be put straight
// above or below a given sibling. Frames are kept as they are (points in the new parent).
class ViewHierarchy
{
public:
    ViewHierarchy() = delete;

    // Puts view into superview (taking it out of its old parent), above every sibling, and shows it.
    // Adding a view that is already there brings it to the front.
    static void addSubview(QWidget *superview, QWidget *view);
    // Puts view into sibling's parent directly above sibling (below the siblings that covered it).
    static void insertSubviewAbove(QWidget *view, QWidget *sibling);
    // Puts view into sibling's parent directly below sibling.
    static void insertSubviewBelow(QWidget *view, QWidget *sibling);
    // Takes the view out of its parent (hidden, parentless) without destroying it; the caller owns it.
    static void removeFromSuperview(QWidget *view);
    // Whether view is a child of superview (or, with superview null, of any parent).
    static bool isInSuperview(const QWidget *view, const QWidget *superview = nullptr);
};
