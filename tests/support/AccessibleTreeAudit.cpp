/*
 * Walks the accessible tree under a QObject depth first, either gathering its nodes or writing a
 * line of text per fault. faultsUnder() starts walk(), which judges a node by role, name, state
 * and size, then descends, and afterwards checks the node's own page tabs. isControl() picks the
 * roles held to the stricter checks and where() labels the lines. showingUnder() and allUnder()
 * share one collector and differ only in whether an invisible node cuts off its subtree.
 */
#include "AccessibleTreeAudit.h"

#include <QAccessible>
#include <QRegularExpression>

namespace AccessibleTreeAudit {

namespace {

// Roles that must have a name and a findable size; a role left out still gets the other checks in
// walk().
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::ListItem:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ProgressBar:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button: return QStringLiteral("button");
    case QAccessible::CheckBox: return QStringLiteral("check box");
    case QAccessible::RadioButton: return QStringLiteral("radio button");
    case QAccessible::PageTab: return QStringLiteral("page tab");
    case QAccessible::EditableText: return QStringLiteral("text field");
    case QAccessible::ComboBox: return QStringLiteral("combo box");
    case QAccessible::ListItem: return QStringLiteral("list item");
    case QAccessible::ProgressBar: return QStringLiteral("progress bar");
    case QAccessible::Graphic: return QStringLiteral("picture");
    case QAccessible::StaticText: return QStringLiteral("text");
    // Roles without a word above, Slider among them, print their enum number.
    default: return QStringLiteral("role %1").arg(int(role));
    }
}

// A QPushButton with the object name "ok" gives "QPushButton#ok (button)"; a node without a
// QObject gives only the role part.
QString where(QAccessibleInterface *node)
{
    QString path;
    if (QObject *o = node->object()) {
        path = QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty())
            path += QLatin1Char('#') + o->objectName();
    }
    return path + QStringLiteral(" (") + roleName(node->role()) + QLatin1Char(')');
}

void walk(QAccessibleInterface *node, QStringList &faults, int depth)
{
    // Returning here skips the whole subtree. The root is depth 0, and the cap stops endless
    // descent if a tree leads back into itself.
    if (!node || !node->isValid() || node->state().invisible || depth > 64)
        return;
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name);
    if (isControl(role) && name.trimmed().isEmpty())
        faults << where(node) + QStringLiteral(": no name");
    // An empty name passes this test; a control named "  " gets both this line and the one above.
    if (!name.isEmpty() && name.trimmed().isEmpty())
        faults << where(node) + QStringLiteral(": reads as blank");
    // The value interface includes setCurrentValue(), so its mere presence counts as a fault.
    if (role == QAccessible::ProgressBar && node->valueInterface())
        faults << where(node) + QStringLiteral(": a progress bar that offers to be set");
    if (!name.trimmed().isEmpty() && looksLikeKey(name.trimmed()))
        faults << where(node) + QStringLiteral(": named by a key \"") + name + u'"';
    if (role == QAccessible::PageTab && !node->state().selectable)
        faults << where(node) + QStringLiteral(" \"") + name + QStringLiteral("\": no selected state");
    if (isControl(role)) {
        const QRect r = node->rect();
        // A rect with no width or height is invalid and passed over; 8 x 8 passes, 7 x 20 is
        // reported.
        if (r.isValid() && (r.width() < 8 || r.height() < 8))
            faults << where(node) + QStringLiteral(" \"") + name
                          + QStringLiteral("\": %1 x %2 points, too small to find").arg(r.width()).arg(r.height());
    }

    int tabs = 0;
    int selectedTabs = 0;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        // Repeats the test that opens walk() so that hidden tabs stay out of the counts below.
        if (!child || !child->isValid() || child->state().invisible)
            continue;
        if (child->role() == QAccessible::PageTab) {
            ++tabs;
            if (child->state().selected)
                ++selectedTabs;
        }
        walk(child, faults, depth + 1);
    }
    // Only direct children count: three showing tabs with none selected read "0 of its 3 page tabs
    // selected".
    if (tabs > 0 && selectedTabs != 1)
        faults << where(node) + QStringLiteral(": %1 of its %2 page tabs selected").arg(selectedTabs).arg(tabs);
}

} // namespace

bool looksLikeKey(const QString &name)
{
    // Needs an underscore between two runs of letters or digits: "save_button" matches, "save" and
    // "save_" do not.
    static const QRegularExpression snake(QStringLiteral("^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+$"));
    // Needs a lowercase start and a later capital: "saveAll" matches, "Save" and "save all" do
    // not.
    static const QRegularExpression camel(QStringLiteral("^[a-z]+([A-Z][a-z0-9]*)+$"));
    // Anchored only at the end, so "my photo.PNG" and "icon@2x" both match.
    static const QRegularExpression file(QStringLiteral("(@[23]x|\\.(png|svg|gif|jpe?g))$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return snake.match(name).hasMatch() || camel.match(name).hasMatch() || file.match(name).hasMatch();
}

namespace {

// Appends a node before its children, which gives the reading order. The interfaces remain Qt's,
// so callers must not delete them.
void collectAccessibleNodes(QAccessibleInterface *node, QList<QAccessibleInterface *> &out, bool showingOnly, int depth)
{
    if (!node || !node->isValid() || depth > 64 || (showingOnly && node->state().invisible))
        return;
    out.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessibleNodes(node->child(i), out, showingOnly, depth + 1);
}

} // namespace

QList<QAccessibleInterface *> showingUnder(QObject *root)
{
    QList<QAccessibleInterface *> out;
    collectAccessibleNodes(QAccessible::queryAccessibleInterface(root), out, true, 0);
    return out;
}

QList<QAccessibleInterface *> allUnder(QObject *root)
{
    QList<QAccessibleInterface *> out;
    collectAccessibleNodes(QAccessible::queryAccessibleInterface(root), out, false, 0);
    return out;
}

QStringList faultsUnder(QObject *root)
{
    QStringList faults;
    // A root without an accessible interface gives null, on which walk() returns at once, leaving
    // the list empty.
    walk(QAccessible::queryAccessibleInterface(root), faults, 0);
    return faults;
}

} // namespace AccessibleTreeAudit
