/*
 * Keeps a row of counter columns, places them from the row's width and paints them with their
 * separators. Input from m_input and a screen reader's press action both reach pressColumn, which
 * emits columnPressed. Painting, partial updates and the rectangles given to screen readers all
 * read the frames that resizeEvent sets, so a change of layout belongs there.
 */
#include "UserCollectCell.h"

#include "ui/PaintedItemInput.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

const QColor UserCollectCell::kSeparatorColor(220, 220, 220);

UserCollectCell::UserCollectCell(const QList<CollectCountColumn> &columns, QWidget *parent)
    : TableViewCell(QString(), parent)
    , m_columns(columns)
{
    setSelectionStyle(SelectionStyle::None);
    // The row takes the keyboard for its columns, as each column's button took it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The columns are not widgets and inherit no font, so the row hands them its own here and
    // again on every font change.
    for (CollectCountColumn &column : m_columns)
        column.setFont(font());
    m_input = new PaintedItemInput(this, this, [this](int index) { pressColumn(index); });
}

int UserCollectCell::keyboardColumn() const
{
    return m_input->focusItem();
}

const CollectCountColumn *UserCollectCell::column(int index) const
{
    // The pointer leads into the row's own list, so it must not be kept beyond the row's life.
    return index >= 0 && index < m_columns.size() ? &m_columns.at(index) : nullptr;
}

void UserCollectCell::setCount(int index, const QString &count)
{
    // The range is checked before the list is indexed, and a repaint follows only when the
    // column's setCount returns true.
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
    // Frames may fall between pixels; rounding outward takes in the partly covered pixels at the
    // edges.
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
        // With a width of 375 and four columns, step is 93: column 0 starts at 0 and is 90.75
        // wide, separator 0 stands at 93 and column 1 starts at 94.
        const qreal step = (v - 3) / n;
        m_columns[i].place(QRectF(i + i * step, 0, v / n - 3, 95));
        m_separatorFrames.append(QRectF(i + (i + 1) * step, 17.5, 0.5, 60));
    }
    // Comes after the loop, since paintedItemRect answers from the frames just placed.
    m_input->placeKeyboardRing();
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
        // Columns outside the dirty area are skipped, and the keyboard's column is marked only
        // while the row has the focus.
        if (dirty.intersects(column.frame().toAlignedRect()))
            column.paint(p, hasFocus() && i == keyboardColumn());
    }
}
