/*
 * Drives a drop-down list of options that is its own data source and delegate. The table asks it
 * for rows; a tap comes back through didSelectRow, which moves the tick, starts the closing and
 * then tells the picker delegate. One flag per option, reset on entering a new superview, feeds
 * the ticks of new and visible rows alike. Opening and closing animate the frame; the backdrop is
 * faded by a separate call.
 */
#include "SinglePickerTableView.h"

#include "PickerTableViewDelegate.h"

#include "ui/Animations.h"
#include "ui/BackdropView.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/Screen.h"
#include "ui/TableViewCell.h"
#include "ui/ViewHierarchy.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMoveMs = 300;
constexpr int kFadeMs = 200;
} // namespace

SinglePickerTableView::SinglePickerTableView(const QStringList &pickerData, QWidget *parent)
    : TableView(Style::Plain, nullptr), m_pickerData(pickerData)
{
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, QColor(246, 246, 246));
    viewport()->setPalette(pal);
    setRowHeight(kRowHeight);
    setSeparatorStyle(SeparatorStyle::SingleLine);
    // Until it gets a superview, here or later through event(), the list has no tick flags and is
    // not yet its own data source or delegate.
    if (parent) {
        setParent(parent);
        setUpInSuperview();
    }
}

SinglePickerTableView *SinglePickerTableView::initWithPickerDate(const QStringList &pickerData, QWidget *parent)
{
    return new SinglePickerTableView(pickerData, parent);
}

QStringList SinglePickerTableView::pickerData() const
{
    return m_pickerData;
}

qint64 SinglePickerTableView::selectedIndex() const
{
    return m_selectedIndex;
}

bool SinglePickerTableView::isShow() const
{
    return m_isShow;
}

PickerTableViewDelegate *SinglePickerTableView::pickerDelegate() const
{
    return m_pickerDelegate;
}

void SinglePickerTableView::setPickerDelegate(PickerTableViewDelegate *delegate)
{
    m_pickerDelegate = delegate;
}

QList<bool> SinglePickerTableView::confrimImageView() const
{
    return m_confrimImageView;
}

bool SinglePickerTableView::event(QEvent *event)
{
    const bool handled = TableView::event(event);
    // Being added again to the same superview keeps the open state and the ticks. The guarded
    // pointer turns null if that superview is deleted, so a new one at the same address still
    // counts as new.
    if (event->type() == QEvent::ParentChange && parentWidget() && parentWidget() != m_lastSuperview)
        setUpInSuperview();
    return handled;
}

void SinglePickerTableView::setUpInSuperview()
{
    m_lastSuperview = parentWidget();
    setGeometry(0, 0, parentWidget() ? parentWidget()->width() : Screen::width(), 0);
    m_isShow = false;
    // All flags start false; cellForRow sets the chosen option's again when it makes that row,
    // since m_selectedIndex is kept.
    m_confrimImageView = QList<bool>(m_pickerData.size(), false);
    setDataSource(this);
    setDelegate(this);
}

int SinglePickerTableView::openHeight() const
{
    const qreal cap = Screen::scaled(480);
    const qreal rows = qreal(m_pickerData.size()) * kRowHeight;
    // With a cap of 480, 10 options give 440 + 2 = 442, while 11 would need 484 and get 480.
    return int(std::lround(rows > cap ? cap : rows + 2));
}

int SinglePickerTableView::numberOfRows(TableView *, int)
{
    return int(m_pickerData.size());
}

qreal SinglePickerTableView::heightForRow(TableView *, const TableViewIndexPath &)
{
    return kRowHeight;
}

TableViewCell *SinglePickerTableView::cellForRow(TableView *, const TableViewIndexPath &indexPath)
{
    auto *cell = new TableViewCell(QStringLiteral("CellId"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    QPalette pal = cell->palette();
    pal.setColor(QPalette::Base, Qt::white);
    cell->setPalette(pal);
    const int row = indexPath.row;
    const QString text = row >= 0 && row < m_pickerData.size() ? m_pickerData.at(row) : QString();
    auto *label = new QLabel(text, cell);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 16));
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, QColor(57, 57, 74));
    label->setPalette(lp);
    label->setStyleSheet(QStringLiteral("color: rgb(57, 57, 74);")); // kept when the row takes the table's palette
    label->move(50, 13);
    label->adjustSize();
    cell->setAccessibleName(text);
    if (row >= 0 && row < m_confrimImageView.size()) {
        // The chosen row shows its tick; the others keep theirs as they were.
        if (row == m_selectedIndex)
            m_confrimImageView[row] = true;
        // Hidden ticks are made too, so showTicksInRows can find one by its object name and just
        // switch it.
        auto *tick = new ImageView(Images::named(QStringLiteral("confirm_icon")), cell);
        tick->setObjectName(QStringLiteral("confirm_icon"));
        tick->setGeometry(16, 13, 22, 22);
        tick->setVisible(m_confrimImageView.at(row));
        cell->setSelected(m_confrimImageView.at(row));
    }
    return cell;
}

void SinglePickerTableView::didSelectRow(TableView *, const TableViewIndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row >= m_pickerData.size())
        return;
    // The index, the flags and the closed state are set before the delegate is told, so it reads
    // the new choice from the list. Tapping the option already chosen tells it again.
    m_selectedIndex = row;
    std::fill(m_confrimImageView.begin(), m_confrimImageView.end(), false);
    if (row < m_confrimImageView.size())
        m_confrimImageView[row] = true;
    showTicksInRows();
    hidePickerView();
    if (m_pickerDelegate)
        m_pickerDelegate->didSelectIndex(row);
}

void SinglePickerTableView::showTicksInRows()
{
    // Only the rows in view are switched here; a row made later takes its tick from the flags in
    // cellForRow.
    for (TableViewCell *cell : visibleCells()) {
        const std::optional<TableViewIndexPath> path = indexPathForCell(cell);
        const bool shown = path && path->row < m_confrimImageView.size() && m_confrimImageView.at(path->row);
        if (auto *tick = cell->findChild<ImageView *>(QStringLiteral("confirm_icon")))
            tick->setVisible(shown);
        cell->setSelected(shown);
    }
}

int SinglePickerTableView::topInSuperview() const
{
    QWidget *superview = parentWidget();
    if (!superview)
        return kTop;
    // With the superview's top at window y 20, this gives 64 - 20 = 44.
    return superview->mapFrom(superview->window(), QPoint(0, kTop)).y();
}

void SinglePickerTableView::showPickerView()
{
    // The flag turns when the move starts, not when it ends.
    m_isShow = true;
    Animations::animateFrame(this, QRect(0, topInSuperview(), Screen::width(), openHeight()), kMoveMs);
}

void SinglePickerTableView::hidePickerView()
{
    m_isShow = false;
    Animations::animateFrame(this, QRect(0, topInSuperview(), Screen::width(), 0), kMoveMs);
}

void SinglePickerTableView::animateBackGroundView(QWidget *view, bool show, const std::function<void()> &completion)
{
    if (view) {
        auto *dim = qobject_cast<BackdropView *>(view);
        QPointer<QWidget> target(view);
        if (show) {
            if (QWidget *superview = parentWidget()) {
                // The backdrop goes in first and the list after it, so the list ends up on top.
                // Its superview stays the same, so event() does not close it.
                ViewHierarchy::addSubview(superview, view);
                ViewHierarchy::addSubview(superview, this);
            }
            if (dim)
                Animations::animateValue(dim, dim->dimAlpha(), 0.6, kFadeMs, [dim](qreal a) { dim->setDimAlpha(a); });
        } else if (dim) {
            // Fades from the present alpha, so hiding halfway through the fade-in does not jump.
            // If the view is deleted meanwhile, target is null rather than dangling.
            Animations::animateValue(dim, dim->dimAlpha(), 0, kFadeMs, [dim](qreal a) { dim->setDimAlpha(a); },
                                     [target] { ViewHierarchy::removeFromSuperview(target); });
        } else {
            ViewHierarchy::removeFromSuperview(view);
        }
    }
    // Runs within this call, without waiting for the fade.
    if (completion)
        completion();
}
