#include "UserCollectCell.h"

#include "ui/KeyboardFocus.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

const QColor UserCollectCell::kSeparatorColor(220, 220, 220);

UserCollectCell::UserCollectCell(const QList<CollectCountColumn> &columns, QWidget *parent)
    : TableViewCell(QString(), parent)
    , m_columns(columns)
{
    setSelectionStyle(SelectionStyle::None);
    // The row takes the keyboard for its columns, as each column's button took it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    for (CollectCountColumn &column : m_columns)
        column.setFont(font());
}

const CollectCountColumn *UserCollectCell::column(int index) const
{
    return index >= 0 && index < m_columns.size() ? &m_columns.at(index) : nullptr;
}

void UserCollectCell::setCount(int index, const QString &count)
{
    if (index >= 0 && index < m_columns.size() && m_columns[index].setCount(count))
        updateColumn(index);
}

void UserCollectCell::setCountsHidden(bool hidden)
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].setCountHidden(hidden))
            updateColumn(i);
}

void UserCollectCell::updateColumn(int index)
{
    update(m_columns.at(index).frame().toAlignedRect());
}

void UserCollectCell::pressColumn(int index)
{
    if (index >= 0 && index < m_columns.size())
        emit columnPressed(index);
}

QRect UserCollectCell::paintedItemRect(int index) const
{
    // The whole points the column's button covered.
    return m_columns.at(index).frame().toAlignedRect();
}

QString UserCollectCell::paintedItemName(int index) const
{
    return m_columns.at(index).accessibleName();
}

QStringList UserCollectCell::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void UserCollectCell::doPaintedItemAction(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::pressAction())
        pressColumn(index);
}

void UserCollectCell::changeEvent(QEvent *event)
{
    TableViewCell::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        for (CollectCountColumn &column : m_columns)
            column.setFont(font());
        update();
    }
}

void UserCollectCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const int n = int(m_columns.size());
    const qreal v = width();
    m_separatorFrames.clear();
    for (int i = 0; i < n; ++i) {
        const qreal step = (v - 3) / n;
        m_columns[i].place(QRectF(i + i * step, 0, v / n - 3, 95));
        m_separatorFrames.append(QRectF(i + (i + 1) * step, 17.5, 0.5, 60));
    }
    placeKeyboardRing();
    update();
}

void UserCollectCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter p(this);
    for (const QRectF &frame : std::as_const(m_separatorFrames))
        p.fillRect(frame, kSeparatorColor);
    const QRect dirty = event->rect();
    for (int i = 0; i < m_columns.size(); ++i) {
        const CollectCountColumn &column = m_columns.at(i);
        if (dirty.intersects(column.frame().toAlignedRect()))
            column.paint(p, hasFocus() && i == m_focus);
    }
}

int UserCollectCell::columnAt(const QPointF &point) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (paintedItemRect(i).contains(point.toPoint()))
            return i;
    return -1;
}

void UserCollectCell::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? columnAt(event->position()) : -1;
    if (m_pressed < 0) {
        TableViewCell::mousePressEvent(event);
        return;
    }
    // A pressed column takes the keyboard, as a pressed button takes the focus.
    moveFocus(m_pressed);
    event->accept();
}

void UserCollectCell::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    // As a button: a release over the column that was pressed.
    if (event->button() == Qt::LeftButton && pressed >= 0 && columnAt(event->position()) == pressed) {
        event->accept();
        pressColumn(pressed);
        return;
    }
    TableViewCell::mouseReleaseEvent(event);
}

void UserCollectCell::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveFocus(std::max(0, m_focus - 1));
        break;
    case Qt::Key_Right:
        moveFocus(std::min(columnCount() - 1, m_focus + 1));
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (!event->isAutoRepeat() && m_focus >= 0)
            pressColumn(m_focus);
        break;
    default:
        TableViewCell::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool UserCollectCell::focusNextPrevChild(bool next)
{
    // Tab and Backtab walk through the columns before they leave the row.
    if (hasFocus()) {
        const int to = m_focus + (next ? 1 : -1);
        if (to >= 0 && to < columnCount()) {
            moveFocus(to);
            return true;
        }
    }
    return TableViewCell::focusNextPrevChild(next);
}

void UserCollectCell::focusInEvent(QFocusEvent *event)
{
    TableViewCell::focusInEvent(event);
    // Entered forwards on the first column, backwards on the last, as the buttons were in the chain.
    if (event->reason() == Qt::TabFocusReason)
        m_focus = columnCount() > 0 ? 0 : -1;
    else if (event->reason() == Qt::BacktabFocusReason)
        m_focus = columnCount() - 1;
    else if (m_focus < 0 || m_focus >= columnCount())
        m_focus = columnCount() > 0 ? 0 : -1;
    placeKeyboardRing();
    if (m_focus >= 0) {
        updateColumn(m_focus);
        paintedItemFocusChanged(this, m_focus);
    }
}

void UserCollectCell::focusOutEvent(QFocusEvent *event)
{
    TableViewCell::focusOutEvent(event);
    if (m_focus >= 0)
        updateColumn(m_focus);
}

void UserCollectCell::moveFocus(int index)
{
    if (index < 0 || index >= columnCount() || index == m_focus)
        return;
    if (hasFocus()) {
        if (m_focus >= 0)
            updateColumn(m_focus);
        updateColumn(index);
    }
    m_focus = index;
    placeKeyboardRing();
    paintedItemFocusChanged(this, m_focus);
}

void UserCollectCell::placeKeyboardRing()
{
    // The keyboard's ring is laid over the focused view; here it belongs over the column the keyboard
    // is on, as it lay over that column's button.
    QWidget *ring = KeyboardFocus::ringWidget();
    if (ring && ring->parentWidget() == this && hasFocus() && m_focus >= 0 && m_focus < columnCount())
        ring->setGeometry(paintedItemRect(m_focus));
}
