/*
 * Gives a self-painting view an accessible tree in which painted items and real child widgets
 * share one run of indexes. A factory, installed with the first source constructed, builds the
 * view's interface when Qt asks for one. That interface makes item interfaces on demand and keeps
 * their ids until the source's generation number moves on. An item interface holds just an index
 * and the generation it was made in, and puts its questions to the source. The notification
 * functions at the end look up the same interfaces to tell screen readers of changes.
 */
#include "PaintedItems.h"

#include "PaintedItemInput.h"

#include "AccessibleTraits.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

class PaintedItemAccessible;

// The view's own interface: its painted items first, then its child widgets.
class PaintedViewAccessible : public QAccessibleWidget
{
public:
    PaintedViewAccessible(QWidget *view, PaintedItemSource *source)
        : QAccessibleWidget(view, source->paintedViewRole()), m_source(source)
    {}
    // The item interfaces were registered by hand, so they have to be deleted along with the ids
    // kept here.
    ~PaintedViewAccessible() override { dropItems(); }

    int childCount() const override { return itemCount() + QAccessibleWidget::childCount(); }
    // Item i sits after paintedItemWidgetsBefore(i) child widgets; the widgets fill the other places in order.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        // Starts as the full index and loses one for each item placed before it, which leaves the
        // widget's own index. With two items that have 0 and 1 widgets before them and widgets A
        // and B, the order is item 0, A, item 1, B: child(3) passes both items and asks for widget
        // 1, B.
        int widget = index;
        for (int i = 0, n = itemCount(); i < n; ++i) {
            const int place = i + m_source->paintedItemWidgetsBefore(i);
            if (place == index)
                return item(i);
            // Stopping here relies on the widget counts never falling from one item to the next,
            // so later items lie further on still.
            if (place > index)
                break;
            --widget;
        }
        return QAccessibleWidget::child(widget);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Ids of replaced items must go first, or an old interface could be matched to a current
        // index. Slots still at 0 are skipped, as no interface was made for them.
        syncItems();
        for (size_t i = 0; i < m_ids.size(); ++i)
            if (m_ids[i] && QAccessible::accessibleInterface(m_ids[i]) == child)
                return int(i) + m_source->paintedItemWidgetsBefore(int(i));
        const int own = QAccessibleWidget::indexOfChild(child);
        if (own < 0)
            return -1;
        // The reverse of child(): in the order item 0, A, item 1, B, widget B has own index 1,
        // both items come before it, and the result is 3.
        int itemsBefore = 0;
        for (int i = 0, n = itemCount(); i < n && m_source->paintedItemWidgetsBefore(i) <= own; ++i)
            ++itemsBefore;
        return own + itemsBefore;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Screen coordinates come in, while item rectangles are in the view's. Items are tried
        // before child widgets, so an item wins where the two overlap, and the lowest index wins
        // among items.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < itemCount(); ++i)
            if (m_source->paintedItemRect(i).contains(local))
                return item(i);
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface *focusChild() const override
    {
        // An item has the focus just while the view itself does; with the focus in a child widget
        // the base class answers.
        const int focused = m_source->paintedItemFocus();
        if (widget()->hasFocus() && focused >= 0 && focused < itemCount())
            return item(focused);
        return QAccessibleWidget::focusChild();
    }

    // Asked each time: a view may change what it is (a row made pressable after it was built).
    QAccessible::Role role() const override { return m_source->paintedViewRole(); }
    QStringList actionNames() const override
    {
        const QStringList own = m_source->paintedViewActions();
        return own.isEmpty() ? QAccessibleWidget::actionNames() : own;
    }
    void doAction(const QString &name) override
    {
        if (m_source->paintedViewActions().contains(name))
            m_source->doPaintedViewAction(name);
        else
            QAccessibleWidget::doAction(name);
    }

    // Zero once the widget is gone, so loops over the items end without asking the source.
    int itemCount() const { return widget() ? m_source->paintedItemCount() : 0; }
    QAccessibleInterface *item(int index) const;
    PaintedItemSource *source() const { return m_source; }
    QWidget *view() const { return widget(); }

private:
    void syncItems() const
    {
        // Replaced items are dropped at the next question rather than at the moment of change. The
        // cast is needed because the questions arrive through const methods.
        if (m_generation != m_source->paintedItemsGeneration()) {
            const_cast<PaintedViewAccessible *>(this)->dropItems();
            m_generation = m_source->paintedItemsGeneration();
        }
    }
    void dropItems()
    {
        for (QAccessible::Id id : m_ids)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        m_ids.clear();
    }

    PaintedItemSource *m_source;
    // Slot i holds the registered id of item i, 0 while nobody has asked for it.
    mutable std::vector<QAccessible::Id> m_ids;
    mutable quint64 m_generation = 0;
};

class PaintedItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PaintedItemAccessible(QWidget *view, PaintedItemSource *source, int index, quint64 generation)
        : m_view(view), m_source(source), m_index(index), m_generation(generation)
    {}

    bool isValid() const override
    {
        // The view is tested first: the source is part of the same object, so m_source must not be
        // followed once the guarded pointer is null. The generation test retires an item even when
        // its index is still in range.
        return m_view && m_source->paintedItemsGeneration() == m_generation && m_index < m_source->paintedItemCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view && m_view->window() ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return m_source->paintedItemName(m_index);
        return t == QAccessible::Description ? m_source->paintedItemDescription(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_source->paintedItemRect(m_index);
        return QRect(m_view->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return isValid() ? m_source->paintedItemRole(m_index) : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        // The source's state comes first because this assignment replaces the whole value. The
        // flags for visibility and focusability are then added, while focused is overwritten
        // whatever the source said.
        st = m_source->paintedItemState(m_index);
        if (!m_view->isVisible())
            st.invisible = true;
        // Items scrolled out of the view's visible part are there but not showing.
        if (!m_view->visibleRegion().intersects(m_source->paintedItemRect(m_index)))
            st.offscreen = true;
        if (m_view->focusPolicy() != Qt::NoFocus)
            st.focusable = true;
        st.focused = m_view->hasFocus() && m_source->paintedItemFocus() == m_index;
        return st;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return isValid() ? m_source->paintedItemActions(m_index) : QStringList(); }
    void doAction(const QString &name) override
    {
        // A name the item does not offer at this moment is ignored, as a reader may hold an older
        // list.
        if (isValid() && m_source->paintedItemActions(m_index).contains(name))
            m_source->doPaintedItemAction(m_index, name);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QWidget> m_view;
    PaintedItemSource *m_source;
    int m_index;
    quint64 m_generation;
};

QAccessibleInterface *PaintedViewAccessible::item(int index) const
{
    // Must come before the ids are read, so that a new item never answers through an interface
    // made for an old one.
    syncItems();
    if (index < 0 || index >= itemCount())
        return nullptr;
    if (m_ids.size() < size_t(itemCount()))
        m_ids.resize(size_t(itemCount()), 0);
    // Made on the first request and then owned by Qt's registry. Later calls return the same
    // pointer until the generation changes, which indexOfChild needs for its comparison.
    if (!m_ids[size_t(index)])
        m_ids[size_t(index)] = QAccessible::registerAccessibleInterface(
            new PaintedItemAccessible(widget(), m_source, index, m_generation));
    return QAccessible::accessibleInterface(m_ids[size_t(index)]);
}

// Whether objects of this exact type paint items, known after the first of them: asked for every
// widget that shows, and a failing cross-cast searches the type's whole ancestry.
bool mayPaintItems(const QObject *object)
{
    static QHash<std::type_index, bool> known;
    // The type at run time is the key. An object still under construction counts as the class
    // built so far, so it cannot leave a wrong answer for its final class.
    const std::type_index type(typeid(*object));
    if (const auto it = known.constFind(type); it != known.cend())
        return *it;
    const bool paints = dynamic_cast<const PaintedItemSource *>(object) != nullptr;
    known.insert(type, paints);
    return paints;
}

QAccessibleInterface *paintedViewFactory(const QString &className, QObject *object)
{
    // The widget test makes the static_cast below valid. A null result lets Qt go on to other
    // factories and base classes.
    if (object && object->isWidgetType() && AccessibleTraits::isOwnClassLevel(className, object) && mayPaintItems(object))
        if (auto *source = dynamic_cast<PaintedItemSource *>(object))
            return new PaintedViewAccessible(static_cast<QWidget *>(object), source);
    return nullptr;
}

PaintedViewAccessible *viewAccessible(QWidget *view)
{
    if (!view || !QAccessible::isActive())
        return nullptr;
    // Another factory may have supplied the view's interface; the cast then gives null and the
    // callers send nothing.
    return dynamic_cast<PaintedViewAccessible *>(QAccessible::queryAccessibleInterface(view));
}

} // namespace

PaintedItemSource::PaintedItemSource()
{
    static const bool installed = [] {
        QAccessible::installFactory(paintedViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

PaintedItemSource::~PaintedItemSource()
{
    // The input's destructor clears the pointer the other way, so whichever goes first leaves no
    // dangling pointer in the other.
    if (m_input)
        m_input->m_items = nullptr;
}

QAccessible::State PaintedItemSource::paintedItemState(int) const
{
    return {};
}

QStringList PaintedItemSource::paintedItemActions(int) const
{
    return {};
}

void PaintedItemSource::doPaintedItemAction(int, const QString &) {}

QStringList PaintedItemSource::paintedViewActions() const
{
    return {};
}

void PaintedItemSource::doPaintedViewAction(const QString &) {}

int PaintedItemSource::paintedItemWidgetsBefore(int) const
{
    return 0;
}

void PaintedItemSource::paintedItemsChanged(QWidget *view)
{
    // Counted before the early return, so interfaces made earlier become invalid even if no reader
    // is active now.
    ++m_generation;
    if (!view || !QAccessible::isActive())
        return;
    QAccessibleEvent event(view, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void PaintedItemSource::paintedItemStateChanged(QWidget *view, int index, const QAccessible::State &changes)
{
    PaintedViewAccessible *owner = viewAccessible(view);
    if (!owner)
        return;
    if (QAccessibleInterface *item = owner->item(index)) {
        QAccessibleStateChangeEvent event(item, changes);
        QAccessible::updateAccessibility(&event);
    }
}

void PaintedItemSource::paintedItemFocusChanged(QWidget *view, int index)
{
    PaintedViewAccessible *owner = viewAccessible(view);
    // PaintedItemInput also moves its item while the view is out of focus; that stays silent here,
    // and its focusIn reports the item once the focus arrives.
    if (!owner || !view->hasFocus())
        return;
    if (QAccessibleInterface *item = owner->item(index)) {
        QAccessibleEvent event(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}
