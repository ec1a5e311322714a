/*
 * Builds one result page from sort buttons, a table and, for some kinds, a condition button, and
 * answers the table as both its data source and its delegate. The kind and the button count decide
 * in loadSubviews which widgets are made, so they have to be set before it. Data then runs from
 * the list of the page's kind through numberOfRows and cellForRow into reused cells; a changed
 * list appears after reloadData. Taps run the other way: a sort button is marked as chosen and
 * then the delegate is told, while a row tap hands over that row's address. Titles and the
 * condition count are stored as well as shown, so they may arrive before the widgets.
 */
#include "SelectPageView.h"

#include "InfoTableViewCell.h"
#include "SchoolUITableViewCell.h"
#include "SelectPageViewDelegate.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "Model/SchoolMajorInfo.h"
#include "SelectPaintedButton.h"
#include "Util/ToolsUtil.h"
#include "ui/ExactPlacement.h"
#include "View/RuleView.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/TableView.h"

#include <cmath>

namespace {

const QColor kBlue(0, 170, 240);
const QColor kGrey(181, 181, 181);
const QColor kLineGrey(240, 240, 240);
const QColor kConditionLineGrey(223, 223, 223);
constexpr int kSortHeight = 33;
// Height kept free under the table for the condition button: 7.25 above it, 32 for the button and
// 7.25 below it make 46.5. layoutViews uses the first two numbers directly, so the three have to
// change together.
constexpr double kConditionBand = 46.5;

} // namespace

SelectPageView::SelectPageView(QWidget *parent) : BaseCustomView(parent)
{
    // Qt fills a child widget with its palette's Window colour when this is on; without it the
    // white set below would not be painted and the parent would show through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// Left to QWidget's destructor, the table would go only after this class's lists and overrides are
// gone, while it still holds this page as data source and delegate. The QPointer reads null if the
// table was destroyed earlier, and deleting null does nothing.
SelectPageView::~SelectPageView()
{
    // The table asks this page for its rows: it goes first.
    delete m_tableView.data();
}

TableView *SelectPageView::curTableView() const
{
    return m_tableView;
}

void SelectPageView::setLeftButtonTitle(const QString &title)
{
    // Stored first: a title set before loadSubviews is picked up by loadSortButtons, a later one
    // goes straight to the button. The other two setters work alike.
    m_leftTitle = title;
    if (m_leftSortButton)
        m_leftSortButton->setText(title);
}

void SelectPageView::setMiddleButtonTitle(const QString &title)
{
    // On a page with two sort buttons this title is kept but shown nowhere.
    m_middleTitle = title;
    if (m_middleSortButton)
        m_middleSortButton->setText(title);
}

void SelectPageView::setRightButtonTitle(const QString &title)
{
    m_rightTitle = title;
    if (m_rightSortButton)
        m_rightSortButton->setText(title);
}

void SelectPageView::loadSubviews()
{
    // The table doubles as the mark that the page is built, so a second call adds no second set of
    // widgets.
    if (m_tableView)
        return;
    loadSortButtons();
    loadTableView();
    loadSelectButton();
    // Resizes that came before the table existed were ignored by layoutViews, so the first real
    // layout happens here, once all widgets are made.
    layoutViews();
    // A page already on screen (made when it first comes into view) shows what it makes now: a child
    // made under a visible widget stays hidden until shown.
    for (QWidget *made : std::initializer_list<QWidget *>{m_leftSortButton, m_middleSortButton, m_rightSortButton,
                                                         m_tableView, m_conditionLine, m_selectConditionButton})
        if (made)
            made->show();
}

void SelectPageView::loadSortButtons()
{
    auto make = [this](const QString &name, const QString &title, void (SelectPageView::*click)()) {
        auto *button = new SelectPaintedButton(title, this);
        button->setObjectName(name);
        // Checked while chosen; a screen reader's press or toggle taps it, so the list is asked again.
        AccessibleTraits::setChoice(button);
        button->setFont(Fonts::systemFont(12));
        button->setFill(Qt::white);
        button->setBorderColor(kLineGrey);
        // Grey turns to blue while the button is checked. The fill has no checked colour, so it
        // stays white in both states.
        button->setTitleColors(kGrey, kBlue);
        // A tap keeps the look the page gives it (the same button tapped again stays selected).
        connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
        return button;
    };
    m_leftSortButton = make(QStringLiteral("leftSortButton"), m_leftTitle, &SelectPageView::clickLeftSort);
    // Any count other than exactly 3 gives the two-button page; the middle pointer then stays
    // null, and the code that uses it has to test for that.
    if (sortButtonCount == 3)
        m_middleSortButton = make(QStringLiteral("middleSortButton"), m_middleTitle, &SelectPageView::clickMiddleSort);
    m_rightSortButton = make(QStringLiteral("rightSortButton"), m_rightTitle, &SelectPageView::clickRightSort);
    // The left button of three is half the screen wide, so its title stands 20 points in from the
    // left instead of in the middle. The cast holds because make creates this very type.
    if (sortButtonCount == 3)
        static_cast<SelectPaintedButton *>(m_leftSortButton)->setTitleAlignment(Qt::AlignLeft, 20);
    // The page opens with the left sort chosen. Setting the check by code sends no clicked signal,
    // so the delegate is not asked for a list here.
    selectSortButton(m_leftSortButton);
}

// Sets the state of each existing button, so at most one ends up checked. Qt flips a checkable
// button before it sends clicked; the click handlers call this to put a chosen button that was
// tapped again back to checked. A null argument unchecks them all.
void SelectPageView::selectSortButton(QPushButton *selected)
{
    for (QPushButton *b : {m_leftSortButton, m_middleSortButton, m_rightSortButton})
        if (b)
            b->setChecked(b == selected);
}

void SelectPageView::loadTableView()
{
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("curTableView"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    static const char *const names[] = {"select_page_school", "select_page_major", "select_page_wish"};
    // The range test guards the names array: a kind outside 0 to 2 leaves the table without an
    // accessible name instead of reading past the end.
    if (selectInfoType >= 0 && selectInfoType < 3)
        m_tableView->setAccessibleName(Strings::localized(names[selectInfoType]));
}

void SelectPageView::loadSelectButton()
{
    // The wish page has no condition button. Line and button are made together or not at all,
    // which is why layoutViews tests the button alone before it moves both.
    if (selectInfoType == 2)
        return;
    m_conditionLine = new RuleView(QRectF(), kConditionLineGrey, this);
    m_conditionLine->setObjectName(QStringLiteral("conditionLine"));
    AccessibleTraits::setDecorative(m_conditionLine);
    auto *button = new SelectPaintedButton(QString(), this);
    button->setObjectName(QStringLiteral("selectConditionButton"));
    button->setFont(Fonts::systemFont(10));
    button->setFill(kBlue);
    button->setTitleColors(Qt::white);
    button->setCornerRadius(2);
    m_selectConditionButton = button;
    // A count that arrived before the button wins; otherwise schools start at 2, the number
    // SelectSchoolCoverView::conditions starts from, and majors at 0. The member has to be
    // assigned first, or the update would return without setting a text.
    updateSelectConditionButtonTitle(m_conditionCount.value_or(selectInfoType == 0 ? 2 : 0));
    connect(m_selectConditionButton, &QPushButton::clicked, this, [this] { clickSelectCondition(); });
}

void SelectPageView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutViews();
}

void SelectPageView::layoutViews()
{
    if (!m_tableView)
        return;
    // Halves and quarters of an odd width fall between points: each button is drawn where it lies.
    const qreal w = width();
    // The left and middle buttons are measured from the screen's half, the right one from the
    // page's own edge, so the three meet when the page is as wide as the screen. At 375: left 0 to
    // 187.5, middle 187.5 to 281.25, right 281.25 to 375.
    const qreal half = Screen::width() / 2.0;
    const bool three = sortButtonCount == 3;
    ExactPlacement::place(m_leftSortButton, QRectF(0, 0, half, kSortHeight));
    if (m_middleSortButton)
        ExactPlacement::place(m_middleSortButton, QRectF(half, 0, w / 4, kSortHeight));
    const qreal rightWidth = three ? w / 4 : w / 2;
    ExactPlacement::place(m_rightSortButton, QRectF(w - rightWidth, 0, rightWidth, kSortHeight));
    // At a height of 600 the bottom is 553.5. The table takes whole points, 33 to 553, so rounding
    // down keeps it off the line at 553.5; the button runs from 560.75 to 592.75. The qMax keeps
    // the table's height from going negative on a very short page.
    const qreal bottom = selectInfoType == 2 ? height() : height() - kConditionBand;
    m_tableView->setGeometry(0, kSortHeight, int(w), qMax(0, int(std::floor(bottom)) - kSortHeight));
    if (m_selectConditionButton) {
        m_conditionLine->setFrame(QRectF(0, bottom, w, 0.5));
        ExactPlacement::place(m_selectConditionButton, QRectF(30, bottom + 7.25, qMax(0.0, w - 60), 32));
    }
}

// Kept so that reloadData can end their refreshing. The members are QPointers: a control destroyed
// elsewhere reads as null there.
void SelectPageView::setRefreshControls(RefreshControl *header, RefreshControl *footer)
{
    m_header = header;
    m_footer = footer;
}

void SelectPageView::reloadData()
{
    if (m_header && m_header->isRefreshing())
        m_header->endRefreshing();
    if (m_footer && m_footer->isRefreshing())
        m_footer->endRefreshing();
    if (m_tableView)
        m_tableView->reloadData();
}

void SelectPageView::updateSelectConditionButtonTitle(int count)
{
    // The count is stored even without a button, for loadSelectButton to read. Count and total go
    // into the text as a pair, for example 3 and 9 on the school page.
    m_conditionCount = count; // a page whose button is not made yet shows it when it is
    if (!m_selectConditionButton)
        return;
    if (selectInfoType == 0)
        m_selectConditionButton->setText(Strings::localizedFormat(QStringLiteral("select_select_school"), {count, 9}));
    else
        m_selectConditionButton->setText(Strings::localizedFormat(QStringLiteral("select_select_major"), {count, 4}));
}

void SelectPageView::clickLeftSort()
{
    // The look changes first and does not depend on the delegate: with none set, the button is
    // still marked and no list is asked for. The other two sort handlers follow the same order.
    selectSortButton(m_leftSortButton);
    if (delegate)
        delegate->gotoLeftSort();
}

void SelectPageView::clickMiddleSort()
{
    selectSortButton(m_middleSortButton);
    if (delegate)
        delegate->gotoMiddleSort();
}

void SelectPageView::clickRightSort()
{
    selectSortButton(m_rightSortButton);
    if (delegate)
        delegate->gotoRightSort();
}

void SelectPageView::clickSelectCondition()
{
    if (delegate)
        delegate->gotoSelectCondition();
}

// ---------------------------------------------------------------- rows

QString SelectPageView::admissionText(bool hasScore, double safeRatio)
{
    // Zero is a real figure and shows as 0%; a negative ratio stands for a missing one.
    if (!hasScore || safeRatio < 0)
        return QStringLiteral("-");
    // The ratio is a fraction: 0.456 becomes 45.6 and is shown as 46%.
    return Strings::format(QStringLiteral("%.0f%%"), {safeRatio * 100});
}

double SelectPageView::shownRatio(bool hasScore, double safeRatio)
{
    // Makes the same test as admissionText, so the number given to the cell and the text beside it
    // agree; a missing figure counts as 0 here. Change both together.
    return !hasScore || safeRatio < 0 ? 0.0 : safeRatio;
}

QString SelectPageView::salaryText(qint64 salary5)
{
    // As with the ratio, a negative value means no data, while 0 is shown as an amount.
    if (salary5 < 0)
        return Strings::localized("select_data_incompleted");
    return Strings::format(QStringLiteral("￥%ld"), {salary5});
}

void SelectPageView::setRowsHeld(bool held)
{
    if (held == m_rowsHeld)
        return;
    // The flag has to change before the reload, since numberOfRows reads it while the table asks
    // for its rows. A call that changes nothing returns above without a reload.
    m_rowsHeld = held;
    if (m_tableView)
        m_tableView->reloadData();
}

int SelectPageView::numberOfRows(TableView *, int)
{
    if (m_rowsHeld)
        return 0;
    switch (selectInfoType) {
    case 0: return int(schoolList.size());
    case 1: return int(majorList.size());
    case 2: return int(wishList.size());
    default: return 0;
    }
}

qreal SelectPageView::heightForRow(TableView *, const TableViewIndexPath &)
{
    return selectInfoType == 0 ? 85 : 55;
}

TableViewCell *SelectPageView::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    if (selectInfoType == 0)
        return schoolCell(table, indexPath.row);
    return infoCell(table, indexPath.row);
}

TableViewCell *SelectPageView::schoolCell(TableView *table, int row)
{
    // A row that left the view is filled anew rather than a new one made with its views.
    auto *cell = qobject_cast<SchoolUITableViewCell *>(table->dequeueReusableCell(QStringLiteral("Cell")));
    // The cast is also null when nothing waits for reuse, and then a new cell is made.
    if (!cell)
        cell = new SchoolUITableViewCell(QStringLiteral("Cell"));
    // The table gets a cell even for a row outside the list, just not a filled one.
    if (row < 0 || row >= schoolList.size())
        return cell;
    const std::shared_ptr<SchoolInfo> &school = schoolList.at(row);
    cell->schoolInfo = school;
    cell->loadSubviews();
    // Asked anew for each row, so a score stored or removed meanwhile shows when the row is next
    // filled. Only the key's presence counts, not its value.
    const bool hasScore = ToolsUtil::getUserConfig().contains(QStringLiteral("user_last_score"));
    const QString admission = admissionText(hasScore, school->safeRatio);
    cell->setAdmission(shownRatio(hasScore, school->safeRatio), admission);
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    cell->setAccessibleName(school->schName.value_or(QString()) + QStringLiteral("，")
                            + Strings::localizedFormat(QStringLiteral("select_pie"), {admission}));
    return cell;
}

TableViewCell *SelectPageView::infoCell(TableView *table, int row)
{
    // Both cell classes use the same reuse name; a waiting cell of the other class fails the cast
    // and is replaced by a new one.
    auto *cell = qobject_cast<InfoTableViewCell *>(table->dequeueReusableCell(QStringLiteral("Cell")));
    if (!cell)
        cell = new InfoTableViewCell(QStringLiteral("Cell"));
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    // Either branch sets all three texts and the alignment, because a reused cell may still carry
    // those of another row.
    if (selectInfoType == 1 && row >= 0 && row < majorList.size()) {
        const MajorInfo &major = *majorList.at(row);
        cell->setNameText(major.majorName.value_or(QString()));
        cell->setCenterText(salaryText(major.salary5));
        cell->setRightAlignment(Qt::AlignHCenter);
        cell->setRightText(major.jobWide.value_or(QString()));
    } else if (selectInfoType == 2 && row >= 0 && row < wishList.size()) {
        const SchoolMajorInfo &wish = *wishList.at(row);
        cell->setNameText(Strings::format(QStringLiteral("%@ - %@"), {wish.schName.value_or(QString()), wish.majorName.value_or(QString())}));
        cell->setCenterText(Strings::format(QStringLiteral("%ld%@"), {wish.avgScore, Strings::localized("score")}));
        cell->setRightAlignment(Qt::AlignLeft);
        cell->setRightText(salaryText(wish.salary5));
    }
    return cell;
}

void SelectPageView::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    // Done before the row is checked, so the highlight goes away even when no address is opened. A
    // row without an address still reaches the delegate, with an empty one; a row outside its list
    // does not.
    table->deselectRow(indexPath, true);
    const int row = indexPath.row;
    QString address;
    if (selectInfoType == 0 && row >= 0 && row < schoolList.size())
        address = schoolList.at(row)->url.value_or(QString());
    else if (selectInfoType == 1 && row >= 0 && row < majorList.size())
        address = majorList.at(row)->url.value_or(QString());
    else if (selectInfoType == 2 && row >= 0 && row < wishList.size())
        address = wishList.at(row)->url.value_or(QString());
    else
        return;
    if (delegate)
        delegate->openURL(address);
}
