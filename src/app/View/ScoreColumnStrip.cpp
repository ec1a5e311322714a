/*
 * Keeps the score columns in one widget and does their painting, hit testing, keyboard control and
 * screen-reader answers. Taps, keys and accessible actions all end in selectButton(), which posts
 * the notification first and marks the column after. m_pressed and m_focus are indexes into
 * m_columns, with -1 for none, and clearColumns() resets them with it. Painting and hit testing
 * search by halves, so the graph has to place the columns left to right in index order and then
 * call columnsMoved().
 */
#include "ScoreColumnStrip.h"

#include "foundation/NotificationCenter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <type_traits>

namespace {
const QString kScoreStripSelectScore = QStringLiteral("Notification_Select_Score");
} // namespace

ScoreColumnStrip::ScoreColumnStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scoreGraphContent"));
    // An empty strip is no Tab stop; addColumn() switches the focus on and clearColumns() switches
    // it off again.
    setFocusPolicy(Qt::NoFocus);
}

ScoreColumnView *ScoreColumnStrip::column(int index) const
{
    return index >= 0 && index < count() ? m_columns[size_t(index)].get() : nullptr;
}

ScoreColumnView &ScoreColumnStrip::addColumn()
{
    auto column = std::make_unique<ScoreColumnView>();
    // Taken before the push, so it equals the column's place in m_columns. It stays right because
    // columns are added only at the end and removed only all together.
    column->scoreColumnIndex = count();
    m_columns.push_back(std::move(column));
    // Every column's box took the keyboard as a button does; the strip takes it once and the arrow
    // keys move between the columns.
    setFocusPolicy(Qt::StrongFocus);
    return *m_columns.back();
}

// The returned pointer stays good while more columns are added, since growth moves only the
// unique_ptrs; clearColumns() ends its life. No repaint is asked for, as the column has an empty
// frame until the graph places it.
ScoreColumnView *ScoreColumnStrip::appendColumn(const QVariantMap &row)
{
    addColumn().setRow(row);
    paintedItemsChanged(this);
    return m_columns.back().get();
}

template<class Rows>
void ScoreColumnStrip::appendAll(const Rows &rows)
{
    if (rows.isEmpty())
        return;
    m_columns.reserve(m_columns.size() + size_t(rows.size()));
    for (const auto &row : rows) {
        ScoreColumnView &column = addColumn();
        // Chosen at compile time: with a plain if, both calls would have to compile for either row
        // type.
        if constexpr (std::is_same_v<std::decay_t<decltype(row)>, DBUtil::ScorePoint>)
            column.setPoint(row);
        else
            column.setRow(row);
    }
    paintedItemsChanged(this);
    update();
}

void ScoreColumnStrip::appendColumns(const QList<QVariantMap> &rows)
{
    appendAll(rows);
}

void ScoreColumnStrip::appendColumns(const QList<DBUtil::ScorePoint> &points)
{
    appendAll(points);
}

void ScoreColumnStrip::clearColumns()
{
    m_columns.clear();
    // Both indexes are reset before the change is announced, so a reader that asks back at once
    // meets no focus on a column that is gone.
    m_pressed = -1;
    m_focus = -1;
    setFocusPolicy(Qt::NoFocus);
    paintedItemsChanged(this);
    update();
}

void ScoreColumnStrip::columnsMoved()
{
    update();
}

// Posting comes before marking because the observers deselect every column, which would undo a
// mark made earlier. A column that is already selected is announced again.
void ScoreColumnStrip::selectButton(int index)
{
    ScoreColumnView *target = column(index);
    if (!target)
        return;
    // Both are noted before the post so that they can be checked after it. Once observers have
    // run, target may point to a deleted column, so only the index is used from there on.
    const quint64 generation = paintedItemsGeneration();
    QPointer<ScoreColumnStrip> self(this);
    NotificationCenter::defaultCenter().post(kScoreStripSelectScore, QVariantList{target->rankingText, target->scoreText,
                                                                               target->schoolNumbers, target->scoreColumnIndex});
    // An observer may have replaced the columns (or the graph) meanwhile.
    if (!self || paintedItemsGeneration() != generation)
        return;
    setSelected(index, true);
}

void ScoreColumnStrip::deselectAll()
{
    for (int i = 0; i < count(); ++i)
        if (m_columns[size_t(i)]->isSelected())
            setSelected(i, false);
}

// The one way by which the strip changes a selection, so that repaint and screen-reader notice go
// with it. An index out of range or a state already held does nothing.
void ScoreColumnStrip::setSelected(int index, bool selected)
{
    ScoreColumnView *target = column(index);
    if (!target || target->isSelected() == selected)
        return;
    target->setSelected(selected);
    // The box is enough: the stem and the date look the same in both states.
    update(target->boxRect());
    QAccessible::State changed;
    // This names the flag that changed, not its new value, so it is true for a deselection as
    // well; the value is read through paintedItemState().
    changed.checked = true;
    paintedItemStateChanged(this, index, changed);
}

// ---------------------------------------------------------------- painting

void ScoreColumnStrip::paintEvent(QPaintEvent *event)
{
    if (m_columns.empty())
        return;
    const QRect area = event->rect();
    // Columns stand left to right: start at the first one whose right edge reaches the area.
    auto first = std::partition_point(m_columns.begin(), m_columns.end(),
                                      [&area](const auto &c) { return c->geometry().right() < area.left(); });
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (auto it = first; it != m_columns.end() && (*it)->geometry().left() <= area.right(); ++it)
        if ((*it)->geometry().intersects(area))
            (*it)->paint(painter);
}

// ---------------------------------------------------------------- input

int ScoreColumnStrip::boxAt(const QPointF &point) const
{
    // Only the first column that reaches the point is tested, by its exact frame. A point on the
    // edge shared by two columns goes to the left one; a point on a stem or date gives -1.
    auto it = std::partition_point(m_columns.begin(), m_columns.end(),
                                   [&point](const auto &c) { return c->frame().right() < point.x(); });
    if (it != m_columns.end() && (*it)->boxFrame().contains(point))
        return int(it - m_columns.begin());
    return -1;
}

void ScoreColumnStrip::mousePressEvent(QMouseEvent *event)
{
    // A miss or another button clears the press, so the release that follows selects nothing, and
    // the base class lets the event go on to the parent.
    m_pressed = event->button() == Qt::LeftButton ? boxAt(event->position()) : -1;
    if (m_pressed < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    moveFocus(m_pressed);
    event->accept();
}

void ScoreColumnStrip::mouseReleaseEvent(QMouseEvent *event)
{
    // Taken and cleared before selectButton(), whose observers may delete the strip; no member is
    // touched after that call.
    const int pressed = m_pressed;
    m_pressed = -1;
    // As a button: a release over the box that was pressed.
    if (event->button() == Qt::LeftButton && pressed >= 0 && boxAt(event->position()) == pressed) {
        event->accept();
        selectButton(pressed);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ScoreColumnStrip::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    ensureFocusIndex();
    if (m_focus >= 0)
        paintedItemFocusChanged(this, m_focus);
}

// Keeps a focus that is still in range. If several columns are selected, the last one wins.
void ScoreColumnStrip::ensureFocusIndex()
{
    if (m_focus >= 0 && m_focus < count())
        return;
    // The keyboard starts on the selected column, else the first.
    m_focus = count() > 0 ? 0 : -1;
    for (int i = 0; i < count(); ++i)
        if (m_columns[size_t(i)]->isSelected())
            m_focus = i;
}

void ScoreColumnStrip::moveFocus(int index)
{
    if (index < 0 || index >= count() || index == m_focus)
        return;
    m_focus = index;
    paintedItemFocusChanged(this, m_focus);
}

void ScoreColumnStrip::keyPressEvent(QKeyEvent *event)
{
    // In an empty strip m_focus stays -1: Left then asks for 0 and Right for -1, and moveFocus()
    // turns both down.
    ensureFocusIndex();
    switch (event->key()) {
    case Qt::Key_Left:
        moveFocus(std::max(0, m_focus - 1));
        break;
    case Qt::Key_Right:
        moveFocus(std::min(count() - 1, m_focus + 1));
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (m_focus >= 0)
            selectButton(m_focus);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// ---------------------------------------------------------------- screen readers

QRect ScoreColumnStrip::paintedItemRect(int index) const
{
    const ScoreColumnView *c = column(index);
    return c ? c->boxRect() : QRect();
}

QString ScoreColumnStrip::paintedItemName(int index) const
{
    const ScoreColumnView *c = column(index);
    return c ? c->accessibleName() : QString();
}

QAccessible::Role ScoreColumnStrip::paintedItemRole(int) const
{
    return QAccessible::Button;
}

QAccessible::State ScoreColumnStrip::paintedItemState(int index) const
{
    QAccessible::State st;
    st.checkable = true;
    if (const ScoreColumnView *c = column(index))
        st.checked = c->isSelected();
    return st;
}

QStringList ScoreColumnStrip::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()};
}

// The action's name is not looked at: press and toggle both select the column.
void ScoreColumnStrip::doPaintedItemAction(int index, const QString &)
{
    selectButton(index);
}
