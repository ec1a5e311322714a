/*
 * Presents the filter bar to assistive technology as a tool bar with one button per column. Qt
 * asks the factory for an interface, the tool bar makes its column children when a child is first
 * looked up, and each child reads title, geometry and open state live from the menu, so nothing
 * but the set of ids has to be kept in step. That set is rebuilt when the column count changes,
 * and a press goes back to the menu as a tap.
 */
#include "JSDropDownMenuAccessible.h"

#include "JSDropDownMenu.h"

#include <QPointer>
#include <QWindow>

#include <cmath>

namespace {

int roundPt(qreal v)
{
    return int(std::lround(v));
}

// One column of the bar as screen readers see it: a button named by the column's title, expanded
// while its panel is open, whose press taps the column.
class MenuColumnAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The menu is held through a QPointer because this interface lives in Qt's accessibility cache
    // and may still be queried once the widget is gone; the pointer then reads null.
    MenuColumnAccessible(JSDropDownMenu *menu, int column) : m_menu(menu), m_column(column) {}

    // Also fails for a column that has dropped out: with index 3, a menu cut to three columns
    // makes this false until the children are rebuilt.
    bool isValid() const override { return m_menu && m_column < m_menu->numOfMenu(); }
    // A column is only drawn, with no QObject of its own, so Qt can't find this interface by
    // object and it has to be registered by hand for an id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_menu && m_menu->window() ? m_menu->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_menu->columnTitle(m_column);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid() || m_menu->numOfMenu() <= 0)
            return {};
        // Left edge and width are rounded separately, so neighbours can share a pixel: 320 wide
        // with three columns gives column 1 x 107 to 213 and column 2 a start at 213.
        const qreal w = qreal(m_menu->width()) / qreal(m_menu->numOfMenu());
        const QRect local(roundPt(w * m_column), 0, roundPt(w), m_menu->height());
        return QRect(m_menu->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        st.expandable = true;
        st.expanded = m_menu->isShow() && m_menu->currentSelectedMenudIndex() == m_column;
        if (!m_menu->isVisible())
            st.invisible = true;
        return st;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Clients reach the press action through this cast; without it the action methods below
        // would not be found.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid())
            m_menu->tapMenu(m_column);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<JSDropDownMenu> m_menu;
    int m_column;
};

QAccessibleInterface *menuAccessibleFactory(const QString &, QObject *object)
{
    if (auto *menu = qobject_cast<JSDropDownMenu *>(object))
        return new JSDropDownMenuAccessible(menu);
    // Null tells Qt that this factory does not handle the object, so the lookup goes on elsewhere.
    return nullptr;
}

} // namespace

JSDropDownMenuAccessible::JSDropDownMenuAccessible(JSDropDownMenu *menu)
    : QAccessibleWidget(menu, QAccessible::ToolBar)
{
}

JSDropDownMenuAccessible::~JSDropDownMenuAccessible()
{
    // The cache owns the column interfaces, so they must be deleted by id here or they would
    // outlive their tool bar.
    dropColumns();
}

void JSDropDownMenuAccessible::installFactory()
{
    // The static's initialiser runs once, so repeated calls don't add the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(menuAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

int JSDropDownMenuAccessible::childCount() const
{
    return int(menu()->numOfMenu());
}

QAccessibleInterface *JSDropDownMenuAccessible::child(int index) const
{
    syncColumns();
    if (index < 0 || index >= int(m_ids.size()))
        return nullptr;
    return QAccessible::accessibleInterface(m_ids[index]);
}

int JSDropDownMenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Synchronising first matters, since a rebuild replaces the interfaces and an earlier child
    // pointer is no longer valid after it.
    syncColumns();
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (QAccessible::accessibleInterface(m_ids[i]) == child)
            return int(i);
    return -1;
}

QAccessibleInterface *JSDropDownMenuAccessible::childAt(int x, int y) const
{
    // Takes screen coordinates, as the column rectangles do; on a shared edge pixel the lower
    // column wins.
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface *c = child(i); c && c->rect().contains(x, y))
            return c;
    return nullptr;
}

JSDropDownMenu *JSDropDownMenuAccessible::menu() const
{
    return static_cast<JSDropDownMenu *>(widget());
}

void JSDropDownMenuAccessible::syncColumns() const
{
    const int n = int(menu()->numOfMenu());
    // Only the count is compared, which is enough because a child stores just its index: changed
    // titles need no rebuild, while going from 3 to 4 columns deletes three children and registers
    // four.
    if (int(m_ids.size()) == n)
        return;
    const_cast<JSDropDownMenuAccessible *>(this)->dropColumns();
    // Registering hands ownership to Qt's cache, and pushing in column order makes the position in
    // the list equal the column index.
    for (int i = 0; i < n; ++i)
        m_ids.push_back(QAccessible::registerAccessibleInterface(new MenuColumnAccessible(menu(), i)));
}

void JSDropDownMenuAccessible::dropColumns()
{
    for (QAccessible::Id id : m_ids)
        QAccessible::deleteAccessibleInterface(id);
    m_ids.clear();
}
