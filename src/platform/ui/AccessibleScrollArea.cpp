#include "AccessibleScrollArea.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QScroller>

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
    return children;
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
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleScrollArea::indexOfChild(const QAccessibleInterface *child) const
{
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
        const QRect rect(child->mapToGlobal(QPoint(0, 0)), child->size());
        if (rect.contains(x, y))
            return QAccessible::queryAccessibleInterface(child);
    }
    return nullptr;
}

void AccessibleScrollArea::setUpListScrolling(QAbstractScrollArea *area)
{
    install();
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->verticalScrollBar()->setSingleStep(20);
    QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
}
