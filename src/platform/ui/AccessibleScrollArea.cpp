/*
 * Answers Qt's accessibility queries for scroll areas through a factory that wraps each in an
 * AccessibleScrollArea. One private list of child widgets, built afresh on each call, feeds the
 * count and the lookups by index, object and position, so they agree as long as the area does not
 * change in between. Scroll actions are read from and sent to the area's own scroll bars, and are
 * withheld while its PointerScroller has scrolling switched off.
 */
#include "AccessibleScrollArea.h"

#include "PointerScroller.h"
#include "ScrollIndicator.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {

QAccessibleInterface *scrollAreaFactory(const QString &className, QObject *object)
{
    // Asked level by level from the most derived class up: item views, text edits and others with
    // an interface of their own are answered before their scroll-area level is reached.
    if (className != QLatin1String("QScrollArea") && className != QLatin1String("QAbstractScrollArea"))
        return nullptr;
    auto *area = qobject_cast<QAbstractScrollArea *>(object);
    return area ? new AccessibleScrollArea(area) : nullptr;
}

} // namespace

AccessibleScrollArea::AccessibleScrollArea(QAbstractScrollArea *area)
    : QAccessibleWidget(area, QAccessible::Client)
{
}

void AccessibleScrollArea::install()
{
    // The static's initialiser runs on the first call alone, so repeated set-up calls install the
    // factory once.
    static const bool installed = [] {
        QAccessible::installFactory(scrollAreaFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAbstractScrollArea *AccessibleScrollArea::area() const
{
    return qobject_cast<QAbstractScrollArea *>(object());
}

// The order matters, since child() resolves an index from indexOfChild() against it: viewport,
// holders of shown bars, corner, then overlaid views.
QWidgetList AccessibleScrollArea::accessibleChildren() const
{
    QWidgetList children;
    QAbstractScrollArea *scrollArea = area();
    if (!scrollArea)
        return children;
    if (QWidget *viewport = scrollArea->viewport())
        children.append(viewport);
    // A scroll bar lives in a container of its own; it counts only while shown.
    for (QScrollBar *bar : {scrollArea->horizontalScrollBar(), scrollArea->verticalScrollBar()})
        if (bar && bar->isVisible() && bar->parentWidget())
            children.append(bar->parentWidget());
    if (QWidget *corner = scrollArea->cornerWidget(); corner && corner->isVisible())
        children.append(corner);
    // Views the screen lays over the area itself, in the order they were added.
    for (QObject *object : scrollArea->children()) {
        auto *view = qobject_cast<QWidget *>(object);
        // isHidden() looks at the view's own flag, so an overlay still counts while the area
        // itself is off screen, unlike the bars, which are tested with isVisible(). The contains()
        // test keeps a widget from being listed twice.
        if (!view || view->isWindow() || view->isHidden() || children.contains(view) || qobject_cast<ScrollIndicator *>(view))
            continue;
        // A bar that is not shown was left out above; without this test its holder could come back
        // in as an overlaid view.
        bool barHolder = false;
        for (QScrollBar *bar : {scrollArea->horizontalScrollBar(), scrollArea->verticalScrollBar()})
            barHolder = barHolder || (bar && (bar == view || bar->parentWidget() == view));
        if (!barHolder)
            children.append(view);
    }
    return children;
}

// An area with no PointerScroller attached counts as scrollable.
bool AccessibleScrollArea::personCanScroll() const
{
    const PointerScroller *scroller = PointerScroller::of(area());
    return !scroller || scroller->isScrollEnabled();
}

bool AccessibleScrollArea::isValid() const
{
    return QAccessibleWidget::isValid() && area() && area()->viewport();
}

int AccessibleScrollArea::childCount() const
{
    return int(accessibleChildren().size());
}

QAccessibleInterface *AccessibleScrollArea::child(int index) const
{
    const QWidgetList children = accessibleChildren();
    // An index kept from an earlier, longer list gives null here rather than running past the end.
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleScrollArea::indexOfChild(const QAccessibleInterface *child) const
{
    // The widget check is what makes the static_cast below valid; a widget that is no child gives
    // -1 too, from indexOf().
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    return int(accessibleChildren().indexOf(static_cast<QWidget *>(child->object())));
}

QAccessibleInterface *AccessibleScrollArea::childAt(int x, int y) const
{
    QAbstractScrollArea *scrollArea = area();
    if (!scrollArea || !scrollArea->isVisible())
        return nullptr;
    for (QWidget *child : accessibleChildren()) {
        // x and y are screen coordinates, so the child's rectangle is taken there: one of 300 by
        // 50 at (10, 100) covers x 10 to 309 and y 100 to 149.
        const QRect rect(child->mapToGlobal(QPoint(0, 0)), child->size());
        if (rect.contains(x, y))
            return QAccessible::queryAccessibleInterface(child);
    }
    return nullptr;
}

QStringList AccessibleScrollArea::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    const QAbstractScrollArea *scrollArea = area();
    if (!scrollArea || !personCanScroll())
        return names;
    const QScrollBar *v = scrollArea->verticalScrollBar();
    const QScrollBar *h = scrollArea->horizontalScrollBar();
    // A bar at 0 in a range of 0 to 500 offers only the downward action, at 200 both, and content
    // that fits (minimum equal to maximum) neither.
    if (v->value() > v->minimum())
        names << QAccessibleActionInterface::scrollUpAction();
    if (v->value() < v->maximum())
        names << QAccessibleActionInterface::scrollDownAction();
    if (h->value() > h->minimum())
        names << QAccessibleActionInterface::scrollLeftAction();
    if (h->value() < h->maximum())
        names << QAccessibleActionInterface::scrollRightAction();
    return names;
}

void AccessibleScrollArea::doAction(const QString &actionName)
{
    QAbstractScrollArea *scrollArea = area();
    if (!scrollArea || !personCanScroll()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // A page at a time, as a screen reader's three-finger swipe moves the phone's lists.
    if (actionName == QAccessibleActionInterface::scrollUpAction())
        scrollArea->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    else if (actionName == QAccessibleActionInterface::scrollDownAction())
        scrollArea->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    else if (actionName == QAccessibleActionInterface::scrollLeftAction())
        scrollArea->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    else if (actionName == QAccessibleActionInterface::scrollRightAction())
        scrollArea->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    else
        QAccessibleWidget::doAction(actionName);
}

// area must not be null. With their policy off the bars still keep a range and value, which
// actionNames() and doAction() work from.
void AccessibleScrollArea::setUpListScrolling(QAbstractScrollArea *area)
{
    install();
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->verticalScrollBar()->setSingleStep(20);
    area->horizontalScrollBar()->setSingleStep(20);
    PointerScroller::attach(area);
}
