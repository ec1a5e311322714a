#pragma once

#include "TableViewIndexPath.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class SectionIndexBar;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A vertical list of rows in sections, with optional section headers and an index bar at the right
// edge. Only the rows in view exist as widgets: cells that scroll out go to a reuse pool (by their
// reuse identifier) or are deleted, so lists of thousands of rows cost what is on screen.
//
// The data source and delegate are not owned and must outlive the table (or be cleared first).
// Heights are in points; the layout is worked out once per reloadData().
class TableView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { Top, Middle, Bottom, Nearest };

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const;
    SeparatorStyle separatorStyle() const;
    void setSeparatorStyle(SeparatorStyle style);

    void setDataSource(TableViewDataSource *dataSource);
    TableViewDataSource *dataSource() const;
    void setDelegate(TableViewDelegate *delegate);
    TableViewDelegate *delegate() const;

    // Defaults used when the delegate gives no height: rows 44, titled headers 28.
    qreal rowHeight() const;
    void setRowHeight(qreal height);
    qreal sectionHeaderHeight() const;
    void setSectionHeaderHeight(qreal height);

    // Asks the data source and delegate again for everything; keeps the scroll position when it
    // still fits, drops the selection. A running row deletion ends at once.
    void reloadData();

    // Length of a row animation (a deleted row's fade, a tick's fade in edit mode).
    static constexpr int kRowAnimationMs = 300;
    // The data source has already dropped these rows: the table reloads at once, and pictures of the
    // rows as they were fade out where they stood over kRowAnimationMs while the rows below are drawn
    // sliding up into their new places over the same time and curve, taking no touches. A scroll,
    // resize or reload meanwhile ends it; with animations off there is none.
    void deleteRows(const QList<TableViewIndexPath> &indexPaths);
    bool isDeletingRows() const;
    // The fading pictures, while a deletion runs.
    QList<QWidget *> fadingRows() const;
    // The picture of the rows below them sliding up, while a deletion runs; else null.
    QWidget *slidingRows() const;

    int numberOfSections() const;
    int numberOfRows(int section) const;

    // A cell of that identifier from the reuse pool (prepared for reuse), or null.
    TableViewCell *dequeueReusableCell(const QString &identifier);

    // The cell shown for a row; null when the row is not in view.
    TableViewCell *cellForRow(const TableViewIndexPath &indexPath) const;
    QList<TableViewCell *> visibleCells() const;
    QList<TableViewIndexPath> indexPathsForVisibleRows() const;
    std::optional<TableViewIndexPath> indexPathForCell(const TableViewCell *cell) const;
    // The header view shown for a section; null when it has none or it is not in view.
    QWidget *headerViewForSection(int section) const;

    // Geometry in content coordinates (0 = top of the list).
    QRectF rectForRow(const TableViewIndexPath &indexPath) const;
    QRectF rectForHeader(int section) const;
    QRectF rectForSection(int section) const; // header, rows and footer
    qreal contentHeight() const;

    int contentOffset() const;
    void setContentOffset(int y); // clamped to the scrollable range
    void scrollToRow(const TableViewIndexPath &indexPath, ScrollPosition position = ScrollPosition::Top);
    // Puts the top of the section (its header, else its first row) at the top, as far as the list
    // can scroll.
    void scrollToSection(int section);

    // The row the keyboard is on, if any.
    std::optional<TableViewIndexPath> keyboardRow() const;

    std::optional<TableViewIndexPath> indexPathForSelectedRow() const;
    void selectRow(const TableViewIndexPath &indexPath); // no delegate call, as in code
    void deselectRow(const TableViewIndexPath &indexPath, bool animated = false);

    // The index bar; shown only while the data source gives index titles, and made when it first
    // gives some (nullptr before).
    SectionIndexBar *sectionIndexBar() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Keyboard: Up and Down move a highlighted row (starting at the first row in view), Space or
    // Enter taps it, as a finger would.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    friend class TableViewCell;
    void cellTapped(TableViewCell *cell);
    void indexTitleSelected(int index, const QString &title);

    void rebuildLayout();
    void updateScrollRange();
    void layoutVisible();
    void recycle(TableViewCell *cell);
    void endRowDeletion();
    void slideRowsUp(std::vector<std::pair<qreal, qreal>> gaps);
    int contentWidth() const;
    void makeIndexBar();
    void placeIndexBar();
    void setKeyboardRow(const std::optional<TableViewIndexPath> &path);
    std::optional<TableViewIndexPath> neighbourRow(const TableViewIndexPath &from, int step) const;

    struct Private;
    std::unique_ptr<Private> d;
};
