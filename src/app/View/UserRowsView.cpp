/*
 * Three lists run in parallel, the rows, their vertical spans and their title lines: setRows
 * replaces them together, and painting, hit testing, keys and accessibility find a row by its
 * index in them. Mouse release, the activating keys and a queued accessibility press all end in
 * tapRow, which emits rowPressed. The pressed row and the keyboard row are separate indexes, -1
 * for none, and isRowHighlighted joins them only at paint time, so a change to either needs an
 * update() of the rows it touches.
 */
#include "UserRowsView.h"

#include "View/UserItemCell.h"
#include "ui/KeptTextLine.h"
#include "ui/TableRowPainting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

UserRowsView::UserRowsView(QWidget *parent) : QWidget(parent)
{
    // The ground is the palette's base, as a table's viewport fills it.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

UserRowsView::~UserRowsView() = default;

void UserRowsView::setRows(const QList<Row> &rows, int top)
{
    // With top 10 the first spans are 10 to 54 and 54 to 98: each bottom is the next top, so no
    // ground shows between rows.
    QList<std::pair<int, int>> spans;
    for (int i = 0; i < rows.size(); ++i)
        spans.append({top + i * kRowHeight, top + (i + 1) * kRowHeight});
    setRows(rows, spans);
}

void UserRowsView::setRows(const QList<Row> &rows, const QList<std::pair<int, int>> &spans)
{
    // rowRect reads a span for every valid row index, so a shorter span list breaks painting and
    // hit testing.
    Q_ASSERT(spans.size() == rows.size());
    m_rows = rows;
    m_spans = spans;
    m_titleLines.clear();
    for (int i = 0; i < rows.size(); ++i)
        m_titleLines.push_back(std::make_unique<KeptTextLine>());
    // The old indexes could name another row, or none, in the new list. A press held across this
    // call is dropped: its release finds -1.
    m_pressed = -1;
    m_keyboardRow = -1;
    paintedItemsChanged(this);
    update();
}

QRect UserRowsView::rowRect(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    const auto &[top, bottom] = m_spans.at(index);
    // The bottom is exclusive: a span of 10 to 54 covers y 10 to 53, so a point at 54 belongs to
    // the row that starts there.
    return QRect(0, top, width(), bottom - top);
}

bool UserRowsView::isRowHighlighted(int index) const
{
    if (!m_rows.value(index).leadsOn)
        return false;
    // The keyboard row counts only while the view has focus, which is why both focus events
    // repaint it.
    return index == m_pressed || (index == m_keyboardRow && hasFocus());
}

// leadsOn is not consulted: a row without an arrow shows no highlight but still emits rowPressed.
void UserRowsView::tapRow(int index)
{
    if (index >= 0 && index < rowCount())
        emit rowPressed(index);
}

// Answers -1 in a gap between spans; where spans overlap, the first row wins.
int UserRowsView::rowAt(const QPoint &point) const
{
    for (int i = 0; i < rowCount(); ++i)
        if (rowRect(i).contains(point))
            return i;
    return -1;
}

void UserRowsView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (int i = 0; i < rowCount(); ++i)
        if (event->rect().intersects(rowRect(i)))
            paintRow(painter, i);
}

void UserRowsView::paintRow(QPainter &painter, int index)
{
    const QRect frame = rowRect(index);
    const QSize size = frame.size();
    const Row &row = m_rows.at(index);
    // Each row in its own state and clip, as a widget of its own would be painted.
    painter.save();
    painter.translate(frame.topLeft());
    painter.setClipRect(QRect(QPoint(), size));
    // The table's row inset: the hairline starts under the title.
    TableRowPainting::paintGround(painter, size, isRowHighlighted(index), palette().color(QPalette::Base), 15);
    if (row.leadsOn) {
        painter.setRenderHint(QPainter::Antialiasing);
        TableRowPainting::paintDisclosure(painter, size);
    }
    // Drops the antialiasing set for the arrow, so the icon and texts start from the same painter
    // state whether or not the row leads on.
    painter.restore();
    painter.save();
    painter.translate(frame.topLeft());
    painter.setClipRect(QRect(QPoint(), size));
    UserItemCell::paintContent(painter, size, row.title, row.detail, row.icon, *m_titleLines[size_t(index)], style());
    painter.restore();
}

void UserRowsView::mousePressEvent(QMouseEvent *event)
{
    // Another button, or a press in a gap, gives -1 and goes to the base class, which lets the
    // event pass on to the parent.
    const int at = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    if (at < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = at;
    update(rowRect(at));
    event->accept();
}

void UserRowsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before tapRow, since a rowPressed handler may replace the rows. A release outside
    // the row only takes the highlight away.
    const int pressed = std::exchange(m_pressed, -1);
    update(rowRect(pressed));
    event->accept();
    if (rowRect(pressed).contains(event->position().toPoint()))
        tapRow(pressed);
}

void UserRowsView::setKeyboardRow(int index)
{
    // The row being left is repainted too, or its highlight would stay on screen.
    if (m_keyboardRow >= 0)
        update(rowRect(m_keyboardRow));
    m_keyboardRow = index;
    if (index < 0)
        return;
    update(rowRect(index));
    // Screen readers follow the row the keyboard is on.
    paintedItemFocusChanged(this, index);
}

void UserRowsView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool move = key == Qt::Key_Up || key == Qt::Key_Down;
    if (!move && key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (rowCount() == 0)
        return;
    // The keyboard starts at the first row.
    if (m_keyboardRow < 0) {
        setKeyboardRow(0);
        // The first Up or Down only lands on row 0; Space or Enter carries on and presses it at
        // once.
        if (move)
            return;
    }
    if (move) {
        const int next = m_keyboardRow + (key == Qt::Key_Down ? 1 : -1);
        // No wrapping: with three rows, Down on row 2 gives 3 and the keyboard stays where it is.
        if (next >= 0 && next < rowCount())
            setKeyboardRow(next);
        return;
    }
    tapRow(m_keyboardRow);
}

void UserRowsView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_keyboardRow >= 0)
        update(rowRect(m_keyboardRow));
}

void UserRowsView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (m_keyboardRow >= 0)
        update(rowRect(m_keyboardRow));
}

QString UserRowsView::paintedItemName(int index) const
{
    // value() gives an empty row for an index out of range, so the name is then empty.
    const Row row = m_rows.value(index);
    return row.detail.isEmpty() ? row.title : row.title + QLatin1Char(' ') + row.detail;
}

QStringList UserRowsView::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void UserRowsView::doPaintedItemAction(int index, const QString &action)
{
    if (action != QAccessibleActionInterface::pressAction() || index < 0 || index >= rowCount())
        return;
    // Answered at once and pressed right after, as a row of a table is: a press may build a whole
    // page, and a screen reader's call that waited for it would time out. Pressed only if the rows
    // are still the ones that were pressed.
    QPointer<UserRowsView> self(this);
    const quint64 generation = paintedItemsGeneration();
    QMetaObject::invokeMethod(
        this,
        [self, index, generation] {
            if (self && self->paintedItemsGeneration() == generation)
                self->tapRow(index);
        },
        Qt::QueuedConnection);
}
