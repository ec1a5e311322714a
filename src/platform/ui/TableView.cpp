/*
 * Shows the sections and rows of a data source in a scroll area, with cell widgets just for the
 * rows in view. rebuildLayout turns counts and heights into positions, updateScrollRange sizes the
 * scroll bar from them, and layoutVisible brings cells and headers in line with the offset; they
 * must run in that order. Scrolling repeats the last step alone. Cells that leave the view go to a
 * pool by identifier, from which the data source can dequeue them. Taps and keys both end in
 * cellTapped, which selects the row and then tells the delegate.
 */
#include "TableViewPrivate.h"

#include "AccessibleScrollArea.h"
#include "CellBirthplace.h"
#include "KeptTextLabel.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewBackground.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

using TableViewLayout::roundPt;
using TableViewLayout::SectionLayout;

TableView::TableView(Style style, QWidget *parent) : QAbstractScrollArea(parent), d(std::make_unique<Private>())
{
    d->style = style;
    AccessibleScrollArea::setUpListScrolling(this);

    ViewBackground::fill(viewport(), style == Style::Grouped ? QColor(239, 239, 244) : QColor(Qt::white));
}

// Defined here, where Private is a complete type, as the unique_ptr needs to delete it.
TableView::~TableView() = default;

TableView::Style TableView::style() const
{
    return d->style;
}

TableView::SeparatorStyle TableView::separatorStyle() const
{
    return d->separatorStyle;
}

// Separators take no room in the layout, so a repaint of the cells in view is enough.
void TableView::setSeparatorStyle(SeparatorStyle style)
{
    d->separatorStyle = style;
    for (TableViewCell *cell : std::as_const(d->visible))
        cell->update();
}

// Screens set their delegate first: the rows are then made once, at the delegate's heights.
void TableView::setDataSource(TableViewDataSource *dataSource)
{
    d->dataSource = dataSource;
    reloadData();
}

TableViewDataSource *TableView::dataSource() const
{
    return d->dataSource;
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    d->delegate = delegate;
    d->relayout(this);
}

TableViewDelegate *TableView::delegate() const
{
    return d->delegate;
}

qreal TableView::rowHeight() const
{
    return d->rowHeight;
}

void TableView::setRowHeight(qreal height)
{
    // This height serves rows for which there is no delegate or the delegate answers with a
    // negative number.
    d->rowHeight = std::max<qreal>(0, height);
    d->relayout(this);
}

qreal TableView::sectionHeaderHeight() const
{
    return d->headerHeight;
}

void TableView::setSectionHeaderHeight(qreal height)
{
    d->headerHeight = std::max<qreal>(0, height);
    d->relayout(this);
}

// A delegate or height changes where the rows stand, not what they show: the rows in view stay and
// move to their new places, so a screen that sets its data source and then its delegate makes its
// rows once; headers come again from the delegate.
void TableView::Private::relayout(TableView *table)
{
    table->endRowDeletion();
    for (QWidget *header : std::as_const(headers)) {
        header->hide();
        header->deleteLater();
    }
    // Emptied before layoutVisible, which would otherwise find the headers waiting for deletion
    // and place them again.
    headers.clear();
    table->rebuildLayout();
    table->updateScrollRange();
    table->layoutVisible();
}

// Starts over from the data source. Cells go to the pool first so that the new rows can reuse
// them, while old headers are set aside for layoutVisible to offer back to the delegate. Selection
// and keyboard row are dropped, since the same index path may now mean another row. The scroll
// offset is kept as far as the new range allows.
void TableView::reloadData()
{
    endRowDeletion();
    d->keyboardRow.reset();
    for (TableViewCell *cell : std::as_const(d->visible))
        recycle(cell);
    d->visible.clear();
    d->reloadedHeaders = std::exchange(d->headers, {});
    d->selected.reset();

    rebuildLayout();
    const QStringList titles = d->dataSource ? d->dataSource->sectionIndexTitles(this) : QStringList();
    // Made when the data source first gives titles: most tables never have any.
    if (!titles.isEmpty() && !d->indexBar)
        makeIndexBar();
    // Settled before the rows are laid out, because contentWidth takes the strip's width off the
    // rows while it is shown.
    if (d->indexBar) {
        d->indexBar->setTitles(titles);
        d->indexBar->setVisible(!titles.isEmpty());
    }
    placeIndexBar();
    // With no event this skips the base class and just places the strip, sets the range and lays
    // out the rows.
    resizeEvent(nullptr);
    // Headers of sections now out of view, or not current, go.
    for (QWidget *header : std::as_const(d->reloadedHeaders)) {
        header->hide();
        header->deleteLater();
    }
    d->reloadedHeaders.clear();
}


// Computes positions without touching a widget. Every row's height is asked for here, in view or
// not, so the delegate's height methods should be cheap. If the first row starts at 28 and three
// rows are 44 high, rowTops holds 28, 72, 116 and 160.
void TableView::rebuildLayout()
{
    d->sections.clear();
    qreal y = 0;
    const int sectionCount = d->dataSource ? std::max(0, d->dataSource->numberOfSections(this)) : 0;
    d->sections.reserve(size_t(sectionCount));
    for (int s = 0; s < sectionCount; ++s) {
        SectionLayout sec;
        sec.top = y;
        sec.title = d->dataSource->titleForHeader(this, s);
        // A negative answer means no opinion: a section with a title then gets the default height
        // and one without gets none. An answer of 0 removes the header's room even when there is a
        // title.
        qreal header = d->delegate ? d->delegate->heightForHeader(this, s) : -1;
        if (header < 0)
            header = sec.title.isEmpty() ? 0 : d->headerHeight;
        sec.headerHeight = header;
        const int rows = std::max(0, d->dataSource->numberOfRows(this, s));
        sec.rowTops.reserve(size_t(rows) + 1);
        qreal rowY = sec.rowsTop();
        for (int r = 0; r < rows; ++r) {
            sec.rowTops.push_back(rowY);
            qreal h = d->delegate ? d->delegate->heightForRow(this, {s, r}) : -1;
            rowY += h < 0 ? d->rowHeight : h;
        }
        // One entry more than there are rows, so that a row's height is the next top minus its
        // own, for the last row too.
        sec.rowTops.push_back(rowY);
        const qreal footer = d->delegate ? d->delegate->heightForFooter(this, s) : -1;
        // A footer is empty room between sections; layoutVisible makes no widget for it.
        sec.footerHeight = footer < 0 ? 0 : footer;
        y = sec.bottom();
        d->sections.push_back(std::move(sec));
    }
    d->total = y;
}

int TableView::numberOfSections() const
{
    return int(d->sections.size());
}

int TableView::numberOfRows(int section) const
{
    return section >= 0 && section < numberOfSections() ? d->sections[size_t(section)].rows() : 0;
}

// Takes the cell out of the pool, so it cannot be handed out twice. It is still hidden, and
// layoutVisible moves it into the viewport and shows it. Null tells the data source to make a new
// one.
TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    auto it = d->pool.find(identifier);
    if (it == d->pool.end() || it->isEmpty())
        return nullptr;
    TableViewCell *cell = it->takeLast();
    cell->prepareForReuse();
    return cell;
}

TableViewCell *TableView::cellForRow(const TableViewIndexPath &indexPath) const
{
    return d->visible.value(indexPath, nullptr);
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewIndexPath> paths = indexPathsForVisibleRows();
    QList<TableViewCell *> cells;
    for (const TableViewIndexPath &p : paths)
        cells << d->visible.value(p);
    return cells;
}

QList<TableViewIndexPath> TableView::indexPathsForVisibleRows() const
{
    QList<TableViewIndexPath> paths = d->visible.keys();
    // The hash gives its keys in no useful order; sorting puts the rows from top to bottom.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Searches just the cells in view, so a cell resting in the pool has no index path.
std::optional<TableViewIndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    for (auto it = d->visible.cbegin(); it != d->visible.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

QWidget *TableView::headerViewForSection(int section) const
{
    return d->headers.value(section, nullptr);
}

// In content coordinates, not shifted by the scroll offset. An index path out of range gives a
// null rectangle, which callers use as their validity test; a row of height 0 still passes it as
// long as the table has a width.
QRectF TableView::rectForRow(const TableViewIndexPath &indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= numberOfSections())
        return {};
    const SectionLayout &sec = d->sections[size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= sec.rows())
        return {};
    const qreal top = sec.rowTops[size_t(indexPath.row)];
    return QRectF(0, top, contentWidth(), sec.rowTops[size_t(indexPath.row) + 1] - top);
}

QRectF TableView::rectForHeader(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const SectionLayout &sec = d->sections[size_t(section)];
    return QRectF(0, sec.top, contentWidth(), sec.headerHeight);
}

QRectF TableView::rectForSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const SectionLayout &sec = d->sections[size_t(section)];
    return QRectF(0, sec.top, contentWidth(), sec.bottom() - sec.top);
}

qreal TableView::contentHeight() const
{
    return d->total;
}

int TableView::contentOffset() const
{
    return verticalScrollBar()->value();
}

void TableView::setContentOffset(int y)
{
    verticalScrollBar()->setValue(y); // the scroll bar clamps; scrollContentsBy lays out
    // Needed when the value did not change, as scrollContentsBy is not called then.
    layoutVisible();
}

// For a row from 600 to 644 in a viewport of 400, Top gives 600, Middle 422 and Bottom 244.
// Nearest does nothing if the row is wholly in view; otherwise it moves to the row's top when that
// lies above the view, else to its bottom. Offsets beyond the ends are clamped by the scroll bar.
void TableView::scrollToRow(const TableViewIndexPath &indexPath, ScrollPosition position)
{
    const QRectF r = rectForRow(indexPath);
    if (r.isNull())
        return;
    const int h = viewport()->height();
    qreal y = r.top();
    switch (position) {
    case ScrollPosition::Top:
        break;
    case ScrollPosition::Middle:
        y = r.top() - (h - r.height()) / 2;
        break;
    case ScrollPosition::Bottom:
        y = r.bottom() - h;
        break;
    case ScrollPosition::Nearest:
        if (r.top() >= contentOffset() && r.bottom() <= contentOffset() + h)
            return;
        y = r.top() < contentOffset() ? r.top() : r.bottom() - h;
        break;
    }
    setContentOffset(roundPt(y));
}

void TableView::scrollToSection(int section)
{
    if (section < 0 || section >= numberOfSections())
        return;
    setContentOffset(roundPt(d->sections[size_t(section)].top));
}

std::optional<TableViewIndexPath> TableView::indexPathForSelectedRow() const
{
    return d->selected;
}

// One row is selected at a time. A row out of view is merely recorded, and layoutVisible marks its
// cell when it comes in. The delegate is not told; cellTapped does that.
void TableView::selectRow(const TableViewIndexPath &indexPath)
{
    if (rectForRow(indexPath).isNull())
        return;
    if (d->selected)
        deselectRow(*d->selected);
    d->selected = indexPath;
    if (TableViewCell *cell = cellForRow(indexPath))
        cell->setSelected(true);
}

void TableView::deselectRow(const TableViewIndexPath &indexPath, bool)
{
    if (TableViewCell *cell = cellForRow(indexPath))
        cell->setSelected(false);
    // selectRow passes in the very value held by d->selected, so it must not be reset before the
    // last use of indexPath.
    if (d->selected == indexPath)
        d->selected.reset();
}

SectionIndexBar *TableView::sectionIndexBar() const
{
    return d->indexBar;
}

void TableView::cellTapped(TableViewCell *cell)
{
    const std::optional<TableViewIndexPath> path = indexPathForCell(cell);
    if (!path)
        return;
    selectRow(*path);
    // Called last and with a local copy of the path, since the delegate may reload the table,
    // which clears the selection and recycles the cell.
    if (d->delegate)
        d->delegate->didSelectRow(this, *path);
}

void TableView::indexTitleSelected(int index, const QString &title)
{
    if (!d->dataSource)
        return;
    scrollToSection(d->dataSource->sectionForSectionIndexTitle(this, title, index));
}

int TableView::contentWidth() const
{
    // isVisibleTo also answers yes before the table itself is on screen, so the first layout
    // already leaves room for the strip.
    const int barWidth = d->indexBar && d->indexBar->isVisibleTo(this) ? d->indexBar->sizeHint().width() : 0;
    return std::max(0, viewport()->width() - barWidth);
}

void TableView::resizeEvent(QResizeEvent *event)
{
    if (event)
        QAbstractScrollArea::resizeEvent(event);
    placeIndexBar();
    updateScrollRange();
    layoutVisible();
}

void TableView::makeIndexBar()
{
    // Inside the viewport (over its right edge): screen readers see a scroll area's viewport and
    // bars only, so a strip beside them could not be reached.
    d->indexBar = new SectionIndexBar(viewport());
    d->indexBar->hide();
    connect(d->indexBar, &SectionIndexBar::indexSelected, this, &TableView::indexTitleSelected);
    // Tab reaches it right after the table, where it stood when every table made it with itself.
    QWidget::setTabOrder(this, d->indexBar);
}

void TableView::placeIndexBar()
{
    if (!d->indexBar)
        return;
    const QRect vp = viewport()->rect();
    const int barWidth = d->indexBar->sizeHint().width();
    // QRect::right() is one less than the real edge: in a viewport 320 wide it is 319, so a strip
    // 15 wide starts at 305.
    d->indexBar->setGeometry(vp.right() + 1 - barWidth, 0, barWidth, vp.height());
    d->indexBar->raise();
}

// The viewport can change size while the table keeps its own, as when a scroll bar takes room
// beside it.
bool TableView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        placeIndexBar();
        updateScrollRange();
        layoutVisible();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TableView::scrollContentsBy(int, int)
{
    // The distances are not needed: the scroll bar already holds the new value, and each cell is
    // placed from it afresh.
    layoutVisible();
}

void TableView::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    const int h = viewport()->height();
    bar->setPageStep(h);
    // Rounded up so that the last fraction can be reached: a total of 1000.5 in a viewport of 400
    // scrolls to 601. Content shorter than the viewport gives 0. A smaller range can move the
    // value and so run layoutVisible at once, which is why the positions must be rebuilt before
    // this.
    bar->setRange(0, std::max(0, int(std::ceil(d->total)) - h));
}

// Strips the cell of the state of its old row and gives it to a holder that is never shown. The
// caller must drop it from d->visible, which is not done here. Cells without an identifier cannot
// be found again, so they are deleted.
void TableView::recycle(TableViewCell *cell)
{
    cell->hide();
    cell->setTableView(nullptr);
    cell->setSelected(false);
    cell->setHighlighted(false);
    if (!d->poolHolder)
        d->poolHolder = std::make_unique<QWidget>();
    cell->setParent(d->poolHolder.get());
    const QString id = cell->reuseIdentifier();
    // Keep a screenful per identifier; a data source that always makes new cells does not grow it.
    if (!id.isEmpty() && d->pool[id].size() < 24)
        d->pool[id] << cell;
    else
        cell->deleteLater();
}

// Can be called at any time after rebuildLayout; with nothing changed it puts the same cells back
// in the same places. The rows in view are worked out first, then leftovers are recycled, then
// headers and finally cells are placed.
void TableView::layoutVisible()
{
    // The pictures of deleted rows stand where the rows stood: once the rows move, they go.
    if (isDeletingRows())
        endRowDeletion();
    const int offset = contentOffset();
    const qreal top = offset;
    const qreal bottom = offset + viewport()->height();
    const int width = contentWidth();

    // What is in view: headers by section, rows by index path.
    std::vector<int> headerSections;
    std::vector<TableViewIndexPath> paths;
    // Finds the first section that ends below the top of the view. The binary search holds because
    // heights are not negative, so the bottoms never go back up.
    auto first = std::lower_bound(d->sections.begin(), d->sections.end(), top,
                                  [](const SectionLayout &s, qreal y) { return s.bottom() <= y; });
    for (auto it = first; it != d->sections.end() && it->top < bottom; ++it) {
        const int s = int(it - d->sections.begin());
        // A header scrolls away with its section: it is left out once its lower edge has passed
        // the top of the view.
        if (it->headerHeight > 0 && it->rowsTop() > top)
            headerSections.push_back(s);
        if (it->rows() == 0)
            continue;
        const auto &tops = it->rowTops;
        // Finds the last row starting at or above the top. With tops 28, 72, 116, 160 and the view
        // at 80, the search stops at index 2 and one less gives row 1, from 72 to 116. The closing
        // entry is left out of the search so that it is not taken for a row, and the maximum
        // covers a view that starts above the first row.
        int r = std::max(0, int(std::upper_bound(tops.begin(), tops.end() - 1, top) - tops.begin()) - 1);
        for (; r < it->rows() && tops[size_t(r)] < bottom; ++r) {
            if (tops[size_t(r) + 1] > top)
                paths.push_back({s, r});
        }
    }

    // Rows that left the view go back to the pool first, so the rows coming in can reuse them.
    QHash<TableViewIndexPath, TableViewCell *> keep;
    for (const TableViewIndexPath &p : paths) {
        // Taken out of the hash, so that what remains in it afterwards is exactly the rows that
        // left the view.
        if (TableViewCell *cell = d->visible.take(p))
            keep.insert(p, cell);
    }
    for (TableViewCell *cell : std::as_const(d->visible))
        recycle(cell);
    d->visible.clear();

    QHash<int, QWidget *> keepHeaders;
    for (int s : headerSections) {
        const SectionLayout &sec = d->sections[size_t(s)];
        QWidget *header = d->headers.take(s);
        // A header comes from the first source that has one: the one already shown, the one from
        // before a reload if the delegate calls it current, a new one from the delegate, and last
        // a plain label with the title.
        if (!header) {
            QWidget *before = d->reloadedHeaders.take(s);
            if (before && d->delegate && d->delegate->headerIsCurrent(this, s, before)) {
                header = before;
            } else if (before) {
                before->hide();
                before->deleteLater();
            }
        }
        if (!header && d->delegate)
            header = d->delegate->viewForHeader(this, s);
        if (!header && !sec.title.isEmpty()) {
            // Made in the viewport, where it is shown. Its colours are its palette's, its roles named:
            // inside the viewport it would take the list's base and text roles, and a style sheet
            // would send it through the style-sheet machinery at each polish and paint.
            auto *label = new KeptTextLabel(viewport());
            label->setText(sec.title);
            label->setTextFormat(Qt::PlainText);
            label->setContentsMargins(15, 0, 15, 0);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, QColor(247, 247, 247));
            palette.setColor(QPalette::WindowText, QColor(109, 109, 114));
            label->setPalette(palette);
            label->setBackgroundRole(QPalette::Window);
            label->setForegroundRole(QPalette::WindowText);
            label->setAutoFillBackground(d->style == Style::Plain);
            header = label;
        }
        // The header's room in the layout stays empty then.
        if (!header)
            continue;
        if (header->parentWidget() != viewport())
            header->setParent(viewport());
        header->setGeometry(0, roundPt(sec.top) - offset, width, roundPt(sec.headerHeight));
        header->show();
        keepHeaders.insert(s, header);
    }
    // What was not taken above belongs to sections whose header is out of view. Headers are not
    // pooled, so they are asked for again on return.
    for (QWidget *header : std::as_const(d->headers)) {
        header->hide();
        header->deleteLater();
    }
    d->headers = std::move(keepHeaders);

    for (const TableViewIndexPath &p : paths) {
        TableViewCell *cell = keep.value(p, nullptr);
        if (!cell && d->dataSource) {
            {
                // The inner braces end this object as soon as the data source has answered.
                const CellBirthplace inView(viewport());
                cell = d->dataSource->cellForRow(this, p);
            }
            // The row stays blank and the data source is asked again at the next layout.
            if (!cell)
                continue;
            if (cell->parentWidget() != viewport())
                cell->setParent(viewport());
            cell->setTableView(this);
            // recycle cleared this mark, so a selected row gets it back when it scrolls into view
            // again.
            cell->setSelected(d->selected == p);
            keep.insert(p, cell);
        }
        if (!cell)
            continue;
        const auto &tops = d->sections[size_t(p.section)].rowTops;
        const int y = roundPt(tops[size_t(p.row)]);
        // Both edges are rounded before the height is taken, so fractional rows meet without a gap
        // or an overlap.
        cell->setGeometry(0, y - offset, width, roundPt(tops[size_t(p.row) + 1]) - y);
        if (d->keyboardRow == p && hasFocus())
            cell->setHighlighted(true);
        // A row of no height shows nothing of its cell, so screen readers do not find it either.
        cell->setVisible(cell->height() > 0);
    }
    // Until here d->visible is empty, so cellForRow finds nothing if the data source calls it
    // while making a cell.
    d->visible = std::move(keep);
    if (d->indexBar)
        d->indexBar->raise();
}

std::optional<TableViewIndexPath> TableView::keyboardRow() const
{
    return d->keyboardRow;
}

// The old highlight goes before the scroll. The scroll must come before the new cell is looked up,
// because a row out of view has no cell until layoutVisible makes one. An empty path just clears
// the mark.
void TableView::setKeyboardRow(const std::optional<TableViewIndexPath> &path)
{
    if (d->keyboardRow)
        if (TableViewCell *old = cellForRow(*d->keyboardRow))
            old->setHighlighted(false);
    d->keyboardRow = path;
    if (!path)
        return;
    scrollToRow(*path, ScrollPosition::Nearest);
    if (TableViewCell *cell = cellForRow(*path)) {
        // Without focus the row is remembered but not marked; focusInEvent marks it later.
        cell->setHighlighted(hasFocus());
        // Screen readers follow the row the keyboard is on.
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

// step is 1 or -1. Empty sections are passed over: with 3, 0 and 2 rows, going down from the last
// row of section 0 leads to row 0 of section 2, and going up from there leads back. Past either
// end there is no neighbour.
std::optional<TableViewIndexPath> TableView::neighbourRow(const TableViewIndexPath &from, int step) const
{
    int section = from.section;
    int row = from.row + step;
    while (section >= 0 && section < numberOfSections()) {
        if (row >= 0 && row < numberOfRows(section))
            return TableViewIndexPath{section, row};
        section += step;
        if (section < 0 || section >= numberOfSections())
            break;
        row = step > 0 ? 0 : numberOfRows(section) - 1;
    }
    return std::nullopt;
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Space && key != Qt::Key_Return &&
        key != Qt::Key_Enter) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    // The keyboard starts at the first row wholly in view (after a jump through the index, that is
    // the section jumped to).
    const bool inView = d->keyboardRow && cellForRow(*d->keyboardRow);
    // Also taken when the keyboard row was scrolled out of view, so the keys go on from what the
    // user sees instead of jumping back.
    if (!inView) {
        std::optional<TableViewIndexPath> first;
        for (const TableViewIndexPath &p : indexPathsForVisibleRows()) {
            const QRectF r = rectForRow(p);
            if (r.top() >= contentOffset() && (!first || p < *first))
                first = p;
        }
        // The first arrow press just lands on that row without stepping past it. Space and Return
        // go on below and tap it at once.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            setKeyboardRow(first);
            return;
        }
        setKeyboardRow(first);
    }
    // Still empty when no row in view has its top there, as in an empty table.
    if (!d->keyboardRow)
        return;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // At the first or last row there is no neighbour and the mark stays where it is.
        if (const auto next = neighbourRow(*d->keyboardRow, key == Qt::Key_Down ? 1 : -1))
            setKeyboardRow(next);
        return;
    }
    // The same path as a tap on the cell, so selection and delegate behave alike for both.
    if (TableViewCell *cell = cellForRow(*d->keyboardRow))
        cellTapped(cell);
}

void TableView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (d->keyboardRow)
        if (TableViewCell *cell = cellForRow(*d->keyboardRow))
            cell->setHighlighted(true);
}

// Takes away the highlight alone; the keyboard row is kept, so focus coming back finds the same
// place.
void TableView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (d->keyboardRow)
        if (TableViewCell *cell = cellForRow(*d->keyboardRow))
            cell->setHighlighted(false);
}
