/*
 * Fills the tables and the grid of the menu's open column and turns taps into menu choices.
 * Nothing is cached here: counts, texts and marks are read from the menu's open column, left row
 * and recorded filter values at each request, so a change to those shows only after a reload. The
 * last column is the compound filter, whose values are kept per category in m_selectedIndexes;
 * right rows of other columns, and grid items, count as chosen when their text equals the column's
 * title. A row tap tells the delegate before it refreshes the tables.
 */
#include "JSDropDownMenuPanels.h"

#include "Form/PlacedLabel.h"
#include "JSCollectionViewCell.h"
#include "JSDropDownMenu.h"
#include "JSDropDownMenuDataSource.h"
#include "JSDropDownMenuDelegate.h"
#include "Select/SelectPaintedButton.h"
#include "StringSize.h"

#include "foundation/Strings.h"

#include "ui/CollectionView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char *const kRowLabelName = "1"; // the row label's tag
const char *const kTickName = "confirm_icon";
const QColor kRowSeparator(220, 220, 220);

// Narrows a 64-bit count or row without wrapping: -1 becomes 0 and 5000000000 becomes 2147483647,
// so a table never gets a negative count.
int toInt(qint64 v)
{
    return int(std::clamp<qint64>(v, 0, std::numeric_limits<int>::max()));
}

// Nearest whole point, halves away from zero: 40.5 gives 41.
int roundPt(qreal v)
{
    return int(std::lround(v));
}

} // namespace

// The button is created without a parent and hidden, so the caller has to parent, place and show
// it.
QPushButton *JSDropDownMenuPanels::makeActionButton(const QString &key, const QColor &background)
{
    auto *button = new SelectPaintedButton(Strings::localized(key));
    button->setFont(Fonts::systemFont(15));
    button->setFill(background);
    button->setTitleColors(Qt::white);
    button->setCornerRadius(4);
    button->hide();
    return button;
}

QFont JSDropDownMenuPanels::titleFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14);
}

// A PlacedLabel is also told through its own setter, while any label gets palette and style sheet.
// The name used in the style sheet is #rrggbb, so an alpha value does not reach it.
void JSDropDownMenuPanels::setLabelColor(QLabel *label, const QColor &color)
{
    if (auto *placed = qobject_cast<PlacedLabel *>(label))
        placed->setTextColor(color);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // Rows take their table's palette when they are placed; a style sheet colour stays.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

// Width and height start at 0; the caller gives the table its size when it opens. This object
// answers for the table, so it must outlive it.
TableView *JSDropDownMenuPanels::makeTable(int x, int top, qreal rowHeight)
{
    auto *table = new TableView(TableView::Style::Grouped);
    table->setRowHeight(rowHeight);
    table->setGeometry(x, top, 0, 0);
    table->setDataSource(this);
    table->setDelegate(this);
    return table;
}

CollectionView *JSDropDownMenuPanels::makeGrid(const QRectF &bar)
{
    CollectionViewFlowLayout layout;
    layout.minimumInteritemSpacing = 0;
    // The grid's grey background shows through the half-point gaps and insets as separator lines,
    // since the cells themselves are white.
    layout.minimumLineSpacing = 0.5;
    layout.sectionInset = QMarginsF(0, 0, 0.5, 1);
    // One point is held back so that two items and the right inset fit on a line: a bar of 375
    // gives items of 187, and 187 + 187 + 0.5 stays within 375.
    layout.itemSize = QSizeF((bar.width() - 1) / 2, kGridRowHeight);
    auto *grid = new CollectionView(layout);
    grid->setBackgroundColor(kRowSeparator);
    grid->registerCell(QStringLiteral("CollectionCell"),
                       [] { return new JSCollectionViewCell(QStringLiteral("CollectionCell")); });
    grid->setGeometry(roundPt(bar.x()), roundPt(bar.bottom()), roundPt(bar.width()), 0);
    grid->setDataSource(this);
    grid->setDelegate(this);
    return grid;
}

// ---- table panels ----

int JSDropDownMenuPanels::numberOfRows(TableView *table, int)
{
    JSDropDownMenu &m = *m_menu;
    if (!m.m_dataSource || !m.validColumn(m.m_currentSelectedMenudIndex))
        return 0;
    // The panel number goes with the left row in force, so the right table's count is that of the
    // values under the chosen category.
    const qint64 lr = table == m.m_rightTableView ? 1 : 0;
    return toInt(m.m_dataSource->menuNumberOfRowsInColumn(&m, m.m_currentSelectedMenudIndex, lr, m.m_leftSelectedRow));
}

void JSDropDownMenuPanels::addTick(TableViewCell *cell, const QLabel *label) const
{
    auto *image = new ImageView(Images::named(QLatin1String(kTickName)), cell);
    image->setObjectName(QLatin1String(kTickName));
    // 10 after the text's exact end.
    ExactPlacement::placeDrawingAt(image, QRectF(ExactPlacement::frame(label).right() + 10, (m_menu->height() - 12) / 2.0, 22, 22));
    image->show();
}

// Builds a new cell for each request instead of reusing one, so no colour or tick of an earlier
// row can linger.
TableViewCell *JSDropDownMenuPanels::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    JSDropDownMenu &m = *m_menu;
    const qint64 c = m.m_currentSelectedMenudIndex;
    const bool right = table == m.m_rightTableView;
    const qint64 row = indexPath.row;
    auto *cell = new TableViewCell(QStringLiteral("DropDownMenuCell"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    QPalette pal = cell->palette();
    pal.setColor(QPalette::Base, Qt::white);
    cell->setPalette(pal);
    cell->setSeparatorInset(0);
    cell->setSeparatorColor(kRowSeparator);
    // With no data source or no open column the table still gets a cell, only a blank one.
    if (!m.m_dataSource || !m.validColumn(c))
        return cell;

    const QString text = m.titleForRowAtIndexPath(JSIndexPath(c, right ? 1 : 0, m.m_leftSelectedRow, row));
    auto *label = new PlacedLabel(cell);
    label->setObjectName(QLatin1String(kRowLabelName));
    label->setFont(titleFont());
    label->setPlainText(text);
    setLabelColor(label, m.textColor);
    // The measured width serves both the centring and the label's frame, and through the frame the
    // tick's place.
    const qreal textWidth = StringSize::textSizeWithFont(text, titleFont(), QSizeF(0, 0)).width();
    qreal x = 20;
    // Centres within the left table's share of the menu: share 0.3 of width 375 is 112.5, so a
    // text 56 wide starts at 28.25. Right rows stay at 20.
    if (!right && m.isElementAlignCenter)
        x = (m.m_dataSource->widthRatioOfLeftColumn(c) * m.width() - textWidth) / 2;
    // Centred texts start where the halves say (a quarter point, say): the text is drawn there.
    label->setFrame(QRectF(x, 0, textWidth, m.rowHeight()));
    cell->setAccessibleName(text);

    bool chosen = false;
    if (right) {
        // In the compound filter the left row is the category, and its entry holds the chosen
        // value: with left row 2 and entries 0, 3, 1, right row 1 is marked. A category without an
        // entry marks nothing.
        if (c == m.numOfMenu() - 1) {
            const qint64 k = m.m_leftSelectedRow;
            chosen = k >= 0 && k < m.m_selectedIndexes.size() && m.m_selectedIndexes[k] == row;
        } else {
            // Compared by text, not by row number, so rows with equal texts are marked together.
            chosen = text == m.m_columns[size_t(c)].text;
        }
    } else {
        chosen = row == m.m_leftSelectedRow;
    }
    if (chosen) {
        setLabelColor(label, JSDropDownMenu::kBlue);
        // A left row that opens a right table gets the colour but no tick, because the choice
        // proper is made on the right.
        if (right || !m.m_dataSource->haveRightTableViewInColumn(c))
            addTick(cell, label);
        cell->setSelected(true);
    }
    return cell;
}

// A tenth of a point, as for the footer, leaves practically no gap around the grouped table's
// rows.
qreal JSDropDownMenuPanels::heightForHeader(TableView *, int)
{
    return 0.1;
}

qreal JSDropDownMenuPanels::heightForFooter(TableView *, int)
{
    return 0.1;
}

// Works on the existing cell and does nothing if the table has none for that row. It only adds the
// mark; the previous row loses its own through the reload that callers do first.
void JSDropDownMenuPanels::decorateChosenRow(TableView *table, qint64 row)
{
    TableViewCell *cell = table->cellForRow(TableViewIndexPath{0, toInt(row)});
    if (!cell)
        return;
    auto *label = cell->findChild<QLabel *>(QLatin1String(kRowLabelName));
    if (label)
        setLabelColor(label, JSDropDownMenu::kBlue);
    // The search by name prevents a second tick when cellForRow has already added one during the
    // reload.
    if (table == m_menu->m_rightTableView && label && !cell->findChild<ImageView *>(QLatin1String(kTickName)))
        addTick(cell, label);
}

// Handles both tables. The left row is stored before the delegate check, so it is remembered even
// when the host takes no row taps; everything after that check needs a responding delegate.
void JSDropDownMenuPanels::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    JSDropDownMenu &m = *m_menu;
    const qint64 c = m.m_currentSelectedMenudIndex;
    if (!m.m_dataSource || !m.validColumn(c))
        return;
    const bool left = table == m.m_leftTableView;
    const qint64 r = indexPath.row;
    const qint64 lr = left ? 0 : 1;
    if (left)
        m.m_leftSelectedRow = r;
    if (!m.m_delegate || !m.m_delegate->respondsToDidSelectRowAtIndexPath())
        return;
    // A left tap in a two-level column only picks a category, so the menu is not confirmed yet; a
    // right tap or a one-level left tap confirms at once.
    const bool twoLevelLeft = left && m.m_dataSource->haveRightTableViewInColumn(c);
    if (!twoLevelLeft)
        m.confiMenuWithSelectRow(r, lr);
    // The delegate may destroy the menu during its call. The guarded pointer then turns null, and
    // nothing of the menu may be touched after that.
    QPointer<JSDropDownMenu> self(&m);
    // Left row 2 of column 1 is reported as (1, 0, 2, 2), and right row 3 after it as (1, 1, 2,
    // 3). The column was read before the confirmation, so it is still the one tapped.
    m.m_delegate->menuDidSelectRowAtIndexPath(&m, JSIndexPath(c, lr, m.m_leftSelectedRow, r));
    if (!self)
        return;
    // The left reload drops the old category's mark before the new one is selected. The right
    // table is reloaded last and lists the values of the row stored above.
    if (twoLevelLeft) {
        m.m_leftTableView->reloadData();
        m.m_leftTableView->selectRow(TableViewIndexPath{0, toInt(m.m_leftSelectedRow)});
        decorateChosenRow(m.m_leftTableView, r);
        m.changeTitleMenuWithSelectRow(r);
        m.m_rightTableView->reloadData();
    }
    // The compound filter's entry is written here after the delegate's call, and before the
    // reload, because cellForRow marks the row from it.
    if (!left && c == m.numOfMenu() - 1) {
        // A left row past the categories counted when the bar was built has no entry: nothing to record.
        const qint64 k = m.m_leftSelectedRow;
        const bool recorded = k >= 0 && k < m.m_selectedIndexes.size();
        if (recorded)
            m.m_selectedIndexes[k] = r;
        m.m_rightTableView->reloadData();
        if (recorded)
            decorateChosenRow(m.m_rightTableView, r);
    }
}

// ---- grid panel ----

int JSDropDownMenuPanels::numberOfItems(CollectionView *, int)
{
    JSDropDownMenu &m = *m_menu;
    if (!m.m_dataSource || !m.validColumn(m.m_currentSelectedMenudIndex))
        return 0;
    // Panel -1 and left row -1 tell the data source that a grid is asking.
    return toInt(m.m_dataSource->menuNumberOfRowsInColumn(&m, m.m_currentSelectedMenudIndex, -1, -1));
}

CollectionViewCell *JSDropDownMenuPanels::cellForItem(CollectionView *grid, const TableViewIndexPath &indexPath)
{
    JSDropDownMenu &m = *m_menu;
    auto *cell = qobject_cast<JSCollectionViewCell *>(grid->dequeueReusableCell(QStringLiteral("CollectionCell")));
    if (!cell)
        cell = new JSCollectionViewCell(QStringLiteral("CollectionCell"));
    const qint64 c = m.m_currentSelectedMenudIndex;
    const QString text = m.validColumn(c) ? m.titleForRowAtIndexPath(JSIndexPath(c, -1, -1, indexPath.row)) : QString();
    cell->setText(text);
    cell->setBackgroundColor(Qt::white);
    cell->textLabel()->setFont(titleFont());
    setLabelColor(cell->textLabel(), m.textColor);
    // Cells are recycled, so an unchosen item must have its accessory removed, or it would show
    // the tick of the item the cell held before.
    if (m.validColumn(c) && text == m.m_columns[size_t(c)].text)
        cell->setAccessoryView(new ImageView(Images::named(QLatin1String(kTickName))));
    else
        cell->removeAccessoryView();
    return cell;
}

// The column is read before the menu is confirmed, so the delegate hears of the column that was
// tapped.
void JSDropDownMenuPanels::didSelectItem(CollectionView *, const TableViewIndexPath &indexPath)
{
    JSDropDownMenu &m = *m_menu;
    const qint64 c = m.m_currentSelectedMenudIndex;
    if (!m.validColumn(c) || !m.m_delegate || !m.m_delegate->respondsToDidSelectRowAtIndexPath())
        return;
    m.confiMenuWithSelectRow(qint64(indexPath.row));
    m.m_delegate->menuDidSelectRowAtIndexPath(&m, JSIndexPath(c, -1, -1, indexPath.row));
}
