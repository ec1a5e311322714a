/*
 * Runs a row's measuring, layout passes and presses. Asking for a layout marks one pass pending
 * and queues it for the next turn of the event loop; a resize that comes first does the pass
 * itself, so the queued call finds nothing left to do. Heights come from calculateSizeThatFits,
 * through heightForWidth and sizeHint. The keyboard and the accessible press action both end in
 * tap, which signals the owner only while the node is selectable.
 */
#include "CellNode.h"

#include "AccessibleTraits.h"
#include "CellAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// A selectable node reads as a list item that can be pressed, named after the texts it shows (in
// reading order) unless its owner named it. Other nodes read as plain groups of their children.
class CellNodeAccessible : public CellAccessible
{
public:
    explicit CellNodeAccessible(CellNode *node) : CellAccessible(node, QAccessible::Grouping) {}

    CellNode *node() const { return static_cast<CellNode *>(widget()); }

    // Asked afresh on each query, since setSelectable may change the answer after the interface
    // was made.
    QAccessible::Role role() const override
    {
        return node()->isSelectable() ? QAccessible::ListItem : QAccessible::Grouping;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !own.isEmpty() || !node()->isSelectable())
            return own;
        return AccessibleTraits::shownText(node());
    }

    QStringList actionNames() const override
    {
        return node()->isSelectable() ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            node()->tap();
    }
};

QAccessibleInterface *cellNodeAccessibleFactory(const QString &className, QObject *object)
{
    // Qt offers an object's class names from the most derived up to its bases, so a subclass with
    // no interface of its own is matched here too.
    if (className == QLatin1String("CellNode") && object && object->isWidgetType())
        return new CellNodeAccessible(static_cast<CellNode *>(object));
    return nullptr;
}

} // namespace

CellNode::CellNode(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(cellNodeAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSizeF CellNode::calculateSizeThatFits(qreal width) const
{
    return QSizeF(width, m_preferredHeight);
}

void CellNode::setNeedsLayout()
{
    if (!m_layoutPending) {
        m_layoutPending = true;
        // With the node as context the call is dropped if the node dies first.
        QTimer::singleShot(0, this, [this] { layoutIfNeeded(); });
    }
    updateGeometry();
    emit sizeMayHaveChanged(this);
}

void CellNode::layoutIfNeeded()
{
    if (!m_layoutPending)
        return;
    // Cleared before the pass, so a setNeedsLayout made inside layout() queues another pass and is
    // not lost.
    m_layoutPending = false;
    layout();
}

void CellNode::resizeAndLayout(int width, int height)
{
    // On a visible node a new size already runs layout() through resizeEvent, so layout() must
    // bear being run twice.
    resize(width, height);
    m_layoutPending = false;
    layout();
}

int CellNode::heightForWidth(int width) const
{
    // Rounded up so a fractional height is not cut: 44.2 gives 45.
    return int(std::ceil(calculateSizeThatFits(width).height()));
}

QSize CellNode::sizeHint() const
{
    const int w = width() > 0 ? width() : 375;
    return QSize(w, heightForWidth(w));
}

void CellNode::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_layoutPending = false;
    layout();
}

void CellNode::setSelectable(bool selectable)
{
    m_selectable = selectable;
    setFocusPolicy(selectable ? Qt::StrongFocus : Qt::NoFocus);
}

void CellNode::tap()
{
    if (m_selectable)
        emit tapped(this);
}

void CellNode::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_selectable && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}
