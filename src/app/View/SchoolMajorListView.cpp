/*
 * Shows two lists in a pager, schools on the first page and majors on the second, under two
 * painted tabs. One object serves both tables and tells them apart by comparing with
 * m_schoolTableView: side 0 is the schools, side 1 the majors, and isSelectLeftOrRight is true
 * while the schools are current. New data is asked of the delegate, and reloadData() then shows
 * what schoolList and majorList hold. The majors' table is made late, so m_majorTableView can be
 * null. Edit mode keeps its picks as row numbers for each side, so they are dropped whenever rows
 * are renumbered.
 */
#include "SchoolMajorListView.h"

#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/CommonPromptView.h"
#include "View/SchoolMajorListViewDelegate.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/PagingScrollView.h"
#include "ui/PaintedItemInput.h"
#include "ui/RefreshControl.h"
#include "ui/RichTextLabel.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kTitleColour(51, 51, 51);
const QString kBadgeName = QStringLiteral("salaryBadge");

// The tabs' hairlines: (220, 220, 220) at 0.4.
QColor faintRule()
{
    QColor faint(220, 220, 220);
    faint.setAlphaF(0.4);
    return faint;
}

QLabel *plainLabel(QWidget *parent, qreal size, const QColor &colour)
{
    auto *label = new QLabel(parent);
    // Names come from the data; as plain text, anything in them that looks like markup is shown as
    // it is.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::systemFont(size));
    label->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3); background: transparent;")
                             .arg(colour.red())
                             .arg(colour.green())
                             .arg(colour.blue()));
    return label;
}

} // namespace

SchoolMajorListView::SchoolMajorListView(QWidget *parent)
    : BaseCustomView(parent)
{
    // Comes first because initUI() ends in layoutViews(), which reads isSelectLeftOrRight to place
    // the underline.
    configureData();
    initUI();
}

SchoolMajorListView::~SchoolMajorListView()
{
    // The tables ask their data source while they go: they go first.
    delete m_schoolTableView;
    // Null when the majors' side was not made, which delete allows.
    delete m_majorTableView;
}

// Makes the majors' table with its pull header and prompt once; later calls return at once. The
// accessors, refreshHeader(), the majors' tab and the first scroll towards the second page all go
// through here, so none of them depends on another having run before.
void SchoolMajorListView::makeMajorSide()
{
    if (m_majorTableView)
        return;
    m_majorTableView = new TableView(TableView::Style::Plain, m_majorPage);
    m_majorTableView->setFrameShape(QFrame::NoFrame);
    m_majorTableView->setGeometry(m_majorPage->rect());
    m_majorTableView->setDelegate(this);
    m_majorTableView->setDataSource(this);
    m_rightHeader = new RefreshControl(RefreshControl::Kind::Header, m_majorTableView, [this] { loadData(); });
    m_rightNoDataView = new CommonPromptView(m_majorTableView);
    m_rightNoDataView->promptImage = Images::named(QStringLiteral("icon_empty_girl@2x"));
    m_rightNoDataView->promptText = Strings::localized(QStringLiteral("collect_alert_no_collect"));
    m_rightNoDataView->setGeometry(m_majorPage->rect());
    m_rightNoDataView->hide();
    // As the lists stand: an empty list shown once already shows its prompt.
    if (m_listsShown)
        updateNoDataView(false);
    // A child added to a page that is already on screen stays hidden until it is shown.
    m_majorTableView->show();
}

TableView *SchoolMajorListView::majorTableView()
{
    makeMajorSide();
    return m_majorTableView;
}

CommonPromptView *SchoolMajorListView::rightNoDataView()
{
    makeMajorSide();
    return m_rightNoDataView;
}

bool SchoolMajorListView::eventFilter(QObject *watched, QEvent *event)
{
    // The majors' table fills its page, which the pager sizes.
    if (watched == m_majorPage && event->type() == QEvent::Resize && m_majorTableView) {
        m_majorTableView->setGeometry(m_majorPage->rect());
        m_rightNoDataView->setGeometry(m_majorPage->rect());
        m_rightNoDataView->raise();
    }
    return BaseCustomView::eventFilter(watched, event);
}

void SchoolMajorListView::configureData()
{
    isSelectLeftOrRight = true;
    // While one of these flags is true, each switch to its side asks the delegate again, even when
    // the list has rows. When it is false, only an empty list is asked for.
    isNeedRefreshLeftData = true;
    isNeedRefreshRightData = true;
}

void SchoolMajorListView::initUI()
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The tabs' titles are painted here, over the white ground: the schools' side is current.
    m_tabTitles[0] = Strings::localized(QStringLiteral("search_button_title_school"));
    m_tabTitles[1] = Strings::localized(QStringLiteral("search_button_title_major"));
    // The tabs are not widgets, so the view itself has to take the focus for the keyboard to reach
    // them.
    setFocusPolicy(Qt::StrongFocus);
    // Entered by other means than Tab, the keyboard lands on the current side's tab.
    m_input = new PaintedItemInput(this, this, [this](int index) { tapTab(index); },
                                   [this] { return isSelectLeftOrRight ? 0 : 1; });

    m_mainScrollView = new PagingScrollView(this);
    // A swipe that has settled runs the same code as a press on the tab. Settling back on the
    // current page still ends edit mode, since both functions call endEdit() before they compare
    // sides.
    connect(m_mainScrollView, &PagingScrollView::didEndDecelerating, this, [this] {
        if (m_mainScrollView->currentPage() == 0)
            clickSearchSchool();
        else
            clickSearchMajor();
    });
    m_schoolTableView = new TableView(TableView::Style::Plain);
    m_schoolTableView->setFrameShape(QFrame::NoFrame);
    // The delegate first: the rows are then made once, at its heights.
    m_schoolTableView->setDelegate(this);
    m_schoolTableView->setDataSource(this);
    m_mainScrollView->addPage(m_schoolTableView);
    m_leftHeader = new RefreshControl(RefreshControl::Kind::Header, m_schoolTableView, [this] { loadData(); });
    m_leftNoDataView = new CommonPromptView(m_schoolTableView);
    m_leftNoDataView->promptImage = Images::named(QStringLiteral("icon_empty_girl@2x"));
    m_leftNoDataView->promptText = Strings::localized(QStringLiteral("collect_alert_no_collect"));
    m_leftNoDataView->hide();
    // The schools show first: the majors' table, header and prompt are made on the page when it is
    // first wanted. Each costs its making, polish and layout, and most opens never show them.
    m_majorPage = new QWidget;
    m_majorPage->installEventFilter(this);
    m_mainScrollView->addPage(m_majorPage);
    connect(m_mainScrollView, &PagingScrollView::scrolled, this, [this](int x) {
        if (x > 0)
            makeMajorSide();
    });
    // Comes last, as it uses m_input, the pager and the schools' prompt without checking that they
    // exist.
    layoutViews();
}

void SchoolMajorListView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutViews();
}

void SchoolMajorListView::layoutViews()
{
    const int w = width();
    m_input->placeKeyboardRing();
    // Hairlines: the divider centred between the tabs, the rule right under the underline.
    m_dividerFrame = QRectF(w / 2.0 - 0.25, 7, 0.5, 30);
    // The underline is 80 wide, centred in its half. At 375 wide it starts at (187.5 - 80) / 2 =
    // 53.75 for the schools and at 53.75 + 187.5 = 241.25 for the majors.
    m_selectedFlagFrame = QRectF((w / 2.0 - 80) / 2 + (isSelectLeftOrRight ? 0 : w / 2.0), 42, 80, 2);
    m_ruleFrame = QRectF(0, 44, w, 0.5);
    // Only the strip above the pager is painted by this view: tabs to 44 and the half-point rule,
    // rounded up to 45.
    update(QRect(0, 0, w, 45));
    // Leaves 45 above for the tabs and 49 free below: a view 667 high gives the pager 573. Below
    // 94 the height would turn negative, so it stops at 0.
    m_mainScrollView->setGeometry(0, 45, w, qMax(0, height() - 45 - 49));
    const QSize page = m_mainScrollView->size();
    m_leftNoDataView->setGeometry(QRect(QPoint(0, 0), page));
    m_leftNoDataView->raise();
    if (m_rightNoDataView) {
        m_rightNoDataView->setGeometry(QRect(QPoint(0, 0), page));
        m_rightNoDataView->raise();
    }
}

void SchoolMajorListView::paintEvent(QPaintEvent *)
{
    // Over the white ground, beside the tabs' titles; the tabs paint no face of their own.
    QPainter p(this);
    const QColor faint = faintRule();
    p.fillRect(m_dividerFrame, faint);
    p.fillRect(m_ruleFrame, faint);
    p.fillRect(m_selectedFlagFrame, kBlue);
    // The titles centred on their tabs, as the tabs' buttons drew them; a dotted frame marks the tab
    // the keyboard is on once it moved the focus.
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Fonts::boldSystemFont(14));
    p.setPen(kTitleColour);
    for (int i = 0; i < 2; ++i)
        m_tabTitleLines[i].draw(p, tabFrame(i), int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine), m_tabTitles[i]);
    const int keyboard = keyboardTab();
    if (hasFocus() && keyboard >= 0 && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        p.setPen(QPen(QColor(0, 170, 240), 1, Qt::DotLine));
        p.drawRect(tabFrame(keyboard).adjusted(1, 1, -1, -1));
    }
}

// Each tab takes half the width, down to the rule at 44; at 375 wide tab 1 starts at 187.5. An
// index other than 0 or 1 gives an empty rectangle.
QRectF SchoolMajorListView::tabFrame(int index) const
{
    if (index < 0 || index > 1)
        return {};
    const qreal half = width() / 2.0;
    return QRectF(index * half, 0, half, 44);
}

// Keyboard input through m_input and a screen reader's press both end here, so they switch sides
// just as a swipe does. Other indices do nothing.
void SchoolMajorListView::tapTab(int index)
{
    if (index == 0)
        clickSearchSchool();
    else if (index == 1)
        clickSearchMajor();
}

QAccessible::State SchoolMajorListView::paintedItemState(int index) const
{
    QAccessible::State st;
    st.selectable = true;
    // Tab 0 is selected when the flag is true; for tab 1 the comparison is false, which equals the
    // flag when the majors are current.
    st.selected = (index == 0) == isSelectLeftOrRight;
    return st;
}

QStringList SchoolMajorListView::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void SchoolMajorListView::doPaintedItemAction(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::pressAction())
        tapTab(index);
}

void SchoolMajorListView::selectedTabChanged()
{
    // Screen readers hear both tabs' selection change.
    QAccessible::State changed;
    // In a state change event a set flag says that this state changed, not what it is now. The new
    // value comes from paintedItemState(), so callers switch isSelectLeftOrRight before they call
    // this function.
    changed.selected = true;
    for (int i = 0; i < 2; ++i)
        paintedItemStateChanged(this, i, changed);
}

int SchoolMajorListView::keyboardTab() const
{
    // -1 means that no tab has the keyboard; paintEvent() then draws no frame.
    return m_input ? m_input->focusItem() : -1;
}

TableView *SchoolMajorListView::currentTableView() const
{
    // The majors' side is made before it becomes current.
    return isSelectLeftOrRight ? m_schoolTableView : m_majorTableView;
}

RefreshControl *SchoolMajorListView::refreshHeader(TableView *table)
{
    if (table == m_schoolTableView)
        return m_leftHeader;
    makeMajorSide();
    return m_rightHeader;
}

int SchoolMajorListView::listSize(TableView *table) const
{
    return table == m_schoolTableView ? int(schoolList.size()) : int(majorList.size());
}

QString SchoolMajorListView::badgeText(qint64 salary)
{
    // A salary below 1 counts as not known: 0 gives "-", 8500 gives "8500".
    return salary < 1 ? QStringLiteral("-") : QString::number(salary);
}

// Edit mode -------------------------------------------------------------------------------------------

bool SchoolMajorListView::isEditing(TableView *table) const
{
    return m_editing[table == m_schoolTableView ? 0 : 1];
}

void SchoolMajorListView::setEditing(TableView *table, bool editing)
{
    // Null is allowed and means the majors' side before it is made: it differs from
    // m_schoolTableView, so it gives side 1. endEdit() relies on this.
    const int side = table == m_schoolTableView ? 0 : 1;
    m_editing[side] = editing;
    // Picks are dropped on entering edit mode as well as on leaving it. m_badgePicked is not
    // touched here; endEdit() clears it for the current side through deselectAllCell().
    m_picked[side].clear();
    // A side not made yet makes its rows in the state just set.
    if (table)
        table->reloadData();
}

QList<int> SchoolMajorListView::selectedRows(TableView *table) const
{
    QList<int> rows = m_picked[table == m_schoolTableView ? 0 : 1].values();
    // The set gives its rows in no fixed order. clickDelete() needs them ascending, to remove from
    // the end and to list the ids in row order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SchoolMajorListView::toggleRow(TableView *table, int row)
{
    const int side = table == m_schoolTableView ? 0 : 1;
    // Outside edit mode, or for a row the list does not have, nothing changes.
    if (!m_editing[side] || row < 0 || row >= listSize(table))
        return;
    // Two sets are kept in step here: m_picked decides the checkmark and what clickDelete()
    // removes, m_badgePicked only how a major's badge looks. clickSelectAll() changes the first
    // alone.
    const bool pick = !m_picked[side].contains(row);
    if (pick) {
        m_picked[side].insert(row);
        m_badgePicked[side].insert(row);
    } else {
        m_picked[side].remove(row);
        m_badgePicked[side].remove(row);
    }
    // A row without a cell at the moment needs nothing more: cellForRow() reads the same sets when
    // it makes one.
    if (TableViewCell *cell = table->cellForRow({0, row})) {
        cell->setAccessoryType(pick ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
        styleBadge(cell, pick);
    }
}

void SchoolMajorListView::deselectAllCell()
{
    // Resets only the look of the badges on the current side. The picks and checkmarks stay until
    // setEditing() clears them and reloads the table.
    TableView *table = currentTableView();
    m_badgePicked[table == m_schoolTableView ? 0 : 1].clear();
    for (TableViewCell *cell : table->visibleCells())
        styleBadge(cell, false);
}

void SchoolMajorListView::clickSelectAll(bool flag)
{
    TableView *table = currentTableView();
    const int side = table == m_schoolTableView ? 0 : 1;
    const int count = listSize(table);
    if (count == 0)
        return;
    // Cleared in both cases, so false leaves nothing picked and true fills the set with rows 0 to
    // count - 1. Badges keep the look they had.
    m_picked[side].clear();
    if (flag)
        for (int row = 0; row < count; ++row)
            m_picked[side].insert(row);
    // Only the cells on screen are changed here; in edit mode the other rows get their mark from
    // m_picked when cellForRow() makes them.
    for (TableViewCell *cell : table->visibleCells())
        if (const auto path = table->indexPathForCell(cell))
            cell->setAccessoryType(m_picked[side].contains(path->row) ? TableViewCell::AccessoryType::Checkmark
                                                                       : TableViewCell::AccessoryType::None,
                                   true);
}

void SchoolMajorListView::clickDelete(const std::function<void(const QString &)> &completion)
{
    TableView *table = currentTableView();
    const int side = table == m_schoolTableView ? 0 : 1;
    const QList<int> rows = selectedRows(table);
    // With nothing picked the completion is not called either.
    if (rows.isEmpty())
        return;
    // Gathered before anything is removed, while the row numbers still fit the lists. Each entry
    // adds a comma, its type, a colon and its id: types 1 and 1 with ids 20 and 35 give
    // ",1:20,1:35". A missing value leaves its part empty.
    QString ids;
    for (int row : rows) {
        if (side == 0) {
            const SchoolInfo &s = *schoolList.at(row);
            ids += Strings::format(QStringLiteral(",%@:%@"), {s.diplomaType.value_or(QString()), s.schId.value_or(QString())});
        } else {
            const MajorInfo &m = *majorList.at(row);
            ids += Strings::format(QStringLiteral(",%@:%@"), {m.diplomaType.value_or(QString()), m.majorId.value_or(QString())});
        }
    }
    // From the last row to the first, so that a removal does not shift rows still to go. With rows
    // 1 and 3 picked, removing 1 first would move row 3 to 2, and the wrong entry would be taken
    // next.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (side == 0)
            schoolList.removeAt(*it);
        else
            majorList.removeAt(*it);
    }
    // The rows left have new numbers, so old picks would point at other entries.
    m_picked[side].clear();
    m_badgePicked[side].clear();
    QList<TableViewIndexPath> paths;
    for (int row : rows)
        paths.append({0, row});
    // The paths carry the row numbers from before the removal, while the list is already shorter,
    // so numberOfRows() gives the count that holds after the deletion.
    table->deleteRows(paths);
    // The leading comma is cut off, so the completion gets "1:20,1:35". Edit mode stays on.
    if (completion)
        completion(ids.mid(1));
}

void SchoolMajorListView::endEdit()
{
    // Works on the current table, so a change of side has to call endEdit() before it switches
    // isSelectLeftOrRight; otherwise the badges of the side being left would keep their picked
    // state.
    deselectAllCell();
    setEditing(m_schoolTableView, false);
    setEditing(m_majorTableView, false);
    // Told last, when both sides are already out of edit mode.
    if (delegate)
        delegate->updateEditState();
}

// Sides -------------------------------------------------------------------------------------------------

void SchoolMajorListView::clickSearchSchool()
{
    // Stands before the check below, so pressing the tab that is already current still ends edit
    // mode.
    endEdit();
    if (isSelectLeftOrRight)
        return;
    isSelectLeftOrRight = true;
    selectedTabChanged();
    if ((isNeedRefreshLeftData || schoolList.isEmpty()) && delegate)
        delegate->searchSchoolData();
    layoutViews();
    m_mainScrollView->setContentOffset(0, true);
}

void SchoolMajorListView::clickSearchMajor()
{
    endEdit();
    if (!isSelectLeftOrRight)
        return;
    // Made while the schools are still current. Once the flag changes, currentTableView() returns
    // this table, and callers such as deselectAllCell() use it without a null check.
    makeMajorSide();
    isSelectLeftOrRight = false;
    selectedTabChanged();
    if ((isNeedRefreshRightData || majorList.isEmpty()) && delegate)
        delegate->searchMajorData();
    layoutViews();
    // One pager width along is the start of the second page.
    m_mainScrollView->setContentOffset(m_mainScrollView->width(), true);
}

// Both pull headers call this, and the current side decides which list is asked for. The pull ends
// in reloadData().
void SchoolMajorListView::loadData()
{
    if (!delegate)
        return;
    if (isSelectLeftOrRight)
        delegate->searchSchoolData();
    else
        delegate->searchMajorData();
}

void SchoolMajorListView::reloadData()
{
    // Each table from its own list; the current side's pull ends. A side not made yet is made from
    // its list when it is.
    m_listsShown = true;
    for (bool left : {true, false}) {
        TableView *table = left ? m_schoolTableView : m_majorTableView;
        const int side = left ? 0 : 1;
        // The picks are row numbers in the old list, so they go even for a side without a table.
        // m_editing stays, so a reload during edit mode shows the rows again with no marks.
        m_picked[side].clear();
        m_badgePicked[side].clear();
        if (!table)
            continue;
        updateNoDataView(left);
        table->reloadData();
    }
    refreshHeader(currentTableView())->endRefreshing();
}

void SchoolMajorListView::updateNoDataView(bool left)
{
    // For the majors the prompt must already exist: reloadData() skips that side until its table
    // is made, and makeMajorSide() calls this only after creating the prompt.
    CommonPromptView *empty = left ? m_leftNoDataView : m_rightNoDataView;
    const bool none = left ? schoolList.isEmpty() : majorList.isEmpty();
    empty->setVisible(none);
    // The prompt is a child of the table, as the rows' viewport is, so it has to be brought above
    // it to be seen.
    if (none)
        empty->raise();
}

// Table ---------------------------------------------------------------------------------------------

int SchoolMajorListView::numberOfRows(TableView *table, int)
{
    return listSize(table);
}

qreal SchoolMajorListView::heightForRow(TableView *, const TableViewIndexPath &)
{
    // Both cells are placed by hand for this height: a school's three lines of 20 fill 10 to 70
    // and its logo 10 to 60, while a major's texts end at 60. Changing it means moving them as
    // well.
    return 70;
}

TableViewCell *SchoolMajorListView::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    const int side = table == m_schoolTableView ? 0 : 1;
    TableViewCell *cell = side == 0 ? schoolCell(indexPath.row) : majorCell(indexPath.row, m_badgePicked[1].contains(indexPath.row));
    // The mark comes from m_picked, the badge from m_badgePicked. After clickSelectAll(true) a
    // major can therefore show a checkmark while its badge keeps the filled look.
    if (m_editing[side]) {
        cell->setAccessibleCheckable(true);
        cell->setAccessoryType(m_picked[side].contains(indexPath.row) ? TableViewCell::AccessoryType::Checkmark
                                                                      : TableViewCell::AccessoryType::None);
    }
    return cell;
}

TableViewCell *SchoolMajorListView::schoolCell(int row)
{
    auto *cell = new TableViewCell(QStringLiteral("Cell"));
    // A row the list does not have gives an empty cell instead of reading past its end.
    if (row < 0 || row >= schoolList.size())
        return cell;
    const SchoolInfo &s = *schoolList.at(row);
    // The viewport's width leaves out the table's frame and any scroll bar that takes up room. At
    // 375 the texts, which start at 70, are 305 wide.
    const int w = m_schoolTableView->viewport()->width();
    auto *logo = new QLabel(cell);
    logo->setScaledContents(true);
    logo->setGeometry(10, 10, 50, 50);
    // Without a logo address the square stays blank and the texts keep their place.
    if (s.schLogo)
        ImageLoader::setImageWithURL(logo, *s.schLogo, QPixmap());
    const int left = 70;
    auto *name = plainLabel(cell, 13, QColor(51, 51, 51));
    name->setText(s.schName.value_or(QString()));
    name->setGeometry(left, 10, qMax(0, w - left), 20);
    auto *score = new RichTextLabel(cell);
    score->setBaseFont(Fonts::systemFont(12));
    score->setBaseTextColor(QColor(130, 130, 130));
    // Only numbers are put into this markup, so unlike the texts in majorCell() nothing here needs
    // escaping.
    score->setMarkup(Strings::format(QStringLiteral("<font color=#4981f2>理%ld</font> - <font color=red>文%ld</font>（%ld年平均分）"),
                                     {s.avgScoreLi, s.avgScoreWen, s.scoreYearLi}));
    score->setGeometry(left, 30, qMax(0, w - left), 20);
    auto *rank = plainLabel(cell, 12, QColor(130, 130, 130));
    rank->setText(Strings::format(QStringLiteral("%@  %@"), {s.schRankName.value_or(QString()), s.schType.value_or(QString())}));
    rank->setGeometry(left, 50, qMax(0, w - left), 20);
    // Joined from the labels' own texts, so it has to come after all three are set.
    cell->setAccessibleName(QStringList{name->text(), score->text(), rank->text()}.join(QLatin1Char(' ')));
    return cell;
}

TableViewCell *SchoolMajorListView::majorCell(int row, bool picked)
{
    auto *cell = new TableViewCell(QStringLiteral("Cell"));
    if (row < 0 || row >= majorList.size())
        return cell;
    const MajorInfo &m = *majorList.at(row);
    const int w = m_majorTableView->viewport()->width();
    auto *name = plainLabel(cell, 13, QColor(51, 51, 51));
    name->setText(m.majorName.value_or(QString()));
    name->setGeometry(10, 10, qMax(0, w - 10), 30);
    auto *detail = new RichTextLabel(cell);
    detail->setBaseFont(Fonts::systemFont(12));
    detail->setBaseTextColor(QColor(130, 130, 130));
    // Our own markup around escaped server text; the number is covered by the badge.
    detail->setMarkup(Strings::format(
        QStringLiteral("%@　<font style='background-color:#ffffff' color=#ffffff>%ld</font>　元　%@<font size=13 color=#4981f2>%@</font>"),
        {RichTextLabel::escape(Strings::localized(QStringLiteral("major_salary"))), m.salary,
         RichTextLabel::escape(Strings::localized(QStringLiteral("major_wide"))), RichTextLabel::escape(m.jobWide.value_or(QString()))}));
    detail->setGeometry(10, 40, qMax(0, w - 10), 20);
    auto *badge = new QLabel(badgeText(m.salary), cell);
    // styleBadge() finds the badge again by this name when a pick changes.
    badge->setObjectName(kBadgeName);
    badge->setProperty("tag", 1001);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFont(Fonts::systemFont(12));
    // The text's width, cut to whole points, plus 10 for the rounded ends: 30.6 gives 40.
    const int badgeWidth = int(ToolsUtil::getTextRect(badge->text(), QSizeF(200, 20), Fonts::systemFont(12)).width()) + 10;
    // Starts at 10 + 63 = 73 to lie over the number in the line below it. The 63 is fixed and not
    // measured, so a change to the caption or its font needs it checked.
    badge->setGeometry(detail->x() + 63, detail->y(), badgeWidth, detail->height());
    styleBadge(cell, picked);
    // Uses the badge's text, so a salary of 0 is read as the "-" on show and not as the 0 it
    // covers.
    cell->setAccessibleName(QStringList{name->text(), Strings::localized(QStringLiteral("major_salary")) + badge->text() + QStringLiteral("元"),
                                        Strings::localized(QStringLiteral("major_wide")) + m.jobWide.value_or(QString())}
                                .join(QLatin1Char(' ')));
    return cell;
}

void SchoolMajorListView::styleBadge(TableViewCell *cell, bool picked)
{
    // School cells have no badge, so callers can pass cells of either table.
    auto *badge = cell->findChild<QLabel *>(kBadgeName);
    if (!badge)
        return;
    // Picked in edit mode: blue text; otherwise white text on the blue fill.
    badge->setStyleSheet(picked ? QStringLiteral("color: rgb(0,175,240); background: transparent; border: 1px solid rgb(0,175,240); border-radius: 10px;")
                                : QStringLiteral("color: white; background: rgb(0,175,240); border-radius: 10px;"));
}

void SchoolMajorListView::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    const int side = table == m_schoolTableView ? 0 : 1;
    // In edit mode a tap picks or unpicks the row and opens nothing.
    if (m_editing[side]) {
        table->deselectRow(indexPath, false);
        toggleRow(table, indexPath.row);
        return;
    }
    table->deselectRow(indexPath, true);
    // Checked before the lists are read, since at() needs a valid row.
    if (indexPath.row < 0 || indexPath.row >= listSize(table) || !delegate)
        return;
    const std::optional<QString> url = side == 0 ? schoolList.at(indexPath.row)->url : majorList.at(indexPath.row)->url;
    // An entry without an address still reaches the delegate, as an empty string.
    delegate->openURL(url.value_or(QString()));
}
