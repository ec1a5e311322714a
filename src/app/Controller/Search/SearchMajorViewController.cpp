/*
 * Shows a catalogue of majors in two pages, undergraduate and vocational, as categories that open
 * to second categories, which open in turn to their majors. Both catalogues are requested when the
 * screen is built; an answer passes through its PagedList to applyCatalogue, which fills the list
 * or holds the vocational answer until that page comes into view. Both tables ask this object for
 * their content, and isLeft decides which side's data, rows and open sections a call works on.
 * Taps change that stored state first and then reload the table, so what is drawn follows from the
 * state. configureData has to run before initUI, whose requests use the network object it makes.
 */
#include "SearchMajorViewController.h"

#include "Controller/Search/SearchPageLinks.h"
#include "Controller/Search/SearchTabPager.h"
#include "Controller/Search/SearchViewController.h"
#include "Network/SelectNetworkUtil.h"
#include "View/AttachedCell.h"
#include "View/HairlineBorder.h"
#include "View/MajorCatalogueHeaderView.h"
#include "View/MainCell.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/PagingScrollView.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {

// Height of a second-category row, and the unit an attached row is measured in: one announcing 4
// majors is 204 high.
constexpr qreal kRowHeight = 51;
constexpr qreal kHeaderHeight = MajorCatalogueHeaderView::kHeight;

bool isOpenRow(const QVariantMap &row)
{
    return row.value(QStringLiteral("state")).toString() == QLatin1String("YES");
}

// An attached row holds the majors of the second category directly above it and has no name, count
// or index of its own.
bool isAttachedRow(const QVariantMap &row)
{
    return row.value(QStringLiteral("cell")).toString() == QLatin1String("AttachedCell");
}

} // namespace

// The two catalogues only receive their callbacks here. The callbacks use members such as
// m_networkUtil when they run, so nothing may be reloaded before configureData.
SearchMajorViewController::SearchMajorViewController(QObject *parent)
    : BaseViewController(parent)
    , m_leftCatalogue(makeCatalogue(true))
    , m_rightCatalogue(makeCatalogue(false))
{
    setTitle(Strings::localized("search_major_title"));
}

SearchMajorViewController::~SearchMajorViewController()
{
    // The lists ask this screen for their rows: they go before it does.
    delete m_pager.data();
}

void SearchMajorViewController::configureData()
{
    // True stands for the undergraduate tab. selectLeft and selectRight return early when the flag
    // already names their tab, so it must match the page shown at the start.
    isSelectLeftOrRight = true;
    leftDic.clear();
    rightDic.clear();
    leftSelectedArr.clear();
    rightSelectedArr.clear();
    m_networkUtil = std::make_unique<SelectNetworkUtil>();
}

void SearchMajorViewController::initUI()
{
    QWidget *root = view();
    auto *search = new BarButtonItem(QStringLiteral("icon_search"), Strings::localized("search_placeholder"));
    search->setObjectName(QStringLiteral("searchButton"));
    connect(search, &QPushButton::clicked, this, [this] { gotoSearch(); });
    navigationItem()->setRightBarButtonItem(search);
    m_searchButton = search;

    SearchTabPager::Style style;
    style.rowHeight = 38;
    style.markerHeight = 3;
    style.gapBelowRow = 8;
    style.titleFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15);
    m_pager =
        new SearchTabPager(Strings::localized("search_major_bk"), Strings::localized("search_major_zk"), style, root);
    connect(m_pager, &SearchTabPager::leftTapped, this, [this] { selectLeft(); });
    connect(m_pager, &SearchTabPager::rightTapped, this, [this] { selectRight(); });
    // The vocational page coming into view, by a drag or a tap, shows its rows.
    connect(m_pager->mainScrollView(), &PagingScrollView::scrolled, this, [this](int x) {
        // The first pixel of movement is enough, so the list already stands there while its page
        // slides in.
        if (x > 0)
            showRightRows();
    });
    // After a tap the flag has already changed, so the pager coming to rest on that page finds
    // nothing left to do; after a drag this is where the tab changes and the event is counted.
    connect(m_pager, &SearchTabPager::restedOnPage, this, [this](int page) {
        if (page == 0)
            selectLeft();
        else
            selectRight();
    });
    // The vocational list is made when its page first comes into view (showRightRows).
    m_leftTableView = makeList(true);
    auto *layout = new QGridLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pager, 0, 0);

    // Sent last: an undergraduate answer reloads m_leftTableView without checking it, so the table
    // must exist by then.
    searchLeftData();
    searchRightData();
}

// Builds one side's table inside its pager page and makes this object both delegate and data
// source. The caller stores the result, and isLeft tells the tables apart by that stored pointer.
TableView *SearchMajorViewController::makeList(bool left)
{
    QWidget *page = left ? m_pager->leftPage() : m_pager->rightPage();
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *table = new TableView(TableView::Style::Plain, page);
    table->setObjectName(left ? QStringLiteral("bkCatalogue") : QStringLiteral("zkCatalogue"));
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    table->setDelegate(this);
    table->setDataSource(this);
    grid->addWidget(table, 0, 0);
    return table;
}

// ---------------------------------------------------------------- requests

void SearchMajorViewController::searchLeftData()
{
    removeNoDataView();
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    sendCatalogue(true);
}

void SearchMajorViewController::searchRightData()
{
    // Loads without a progress display of its own, since the undergraduate page is the one in view
    // at first.
    sendCatalogue(false);
}

void SearchMajorViewController::sendCatalogue(bool left)
{
    (left ? m_leftCatalogue : m_rightCatalogue)->reload();
}

// Ties one side's request, answer and failure together. The side is captured by value, so an
// answer reaches its own list whichever tab is selected when it arrives.
PagedList *SearchMajorViewController::makeCatalogue(bool left)
{
    auto *list = new PagedList(0, this);
    list->setRequest([this, left](qint64, int, const PagedList::Done &done) {
        // Both sides share requestInfo, so the diploma is written just before each send and not
        // once at setup.
        requestInfo.diploma = left ? QStringLiteral("bk") : QStringLiteral("zk");
        // An empty optional is how a failed request is told to the list, which keeps it apart from
        // an answer without categories.
        m_networkUtil->filterMajor(requestInfo, [done](const QJsonObject &answer) { done(answer); },
                                   [done] { done(std::nullopt); });
    });
    list->setMap([this, left](const QJsonObject &answer, bool) {
        applyCatalogue(left, answer);
        return PagedList::Page::taken(int((left ? leftDataList : rightDataList).size()));
    });
    // Only the undergraduate tab covers the page with the reload view; the vocational one stays as it was.
    list->didFail = [this, left](const PagedList::Failure &) {
        if (left)
            showReloadDataView();
    };
    return list;
}

void SearchMajorViewController::applyCatalogue(bool left, const QJsonObject &answer)
{
    // A missing or wrongly typed key gives an empty array at each step, so such an answer shows as
    // a catalogue without categories.
    const QJsonArray categories =
        answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("major_cate_list")).toArray();
    // The vocational answer is kept as it came until its page first comes into view: converting it,
    // its rows and its list would cost the page's first frame for a tab most students never open.
    if (left)
        takeCategories(true, categories);
    else if (m_rightTableView)
        takeCategories(false, categories);
    else
        rightPendingList = categories;
    dismissProgressHud();
}

// Replaces one side's categories. The rows built from the old ones are cleared before the reload,
// so sectionRows makes them again from the new list. That side's table must exist already.
void SearchMajorViewController::takeCategories(bool left, const QJsonArray &categories)
{
    (left ? leftDataList : rightDataList) = categories;
    // Open categories stay open; every second category closes, its table made again when needed.
    (left ? leftDic : rightDic).clear();
    (left ? m_leftTableView : m_rightTableView)->reloadData();
}

// Makes the vocational list once; later calls return at the first check. It is reached from
// scrolling and from selectRight, whichever comes first.
void SearchMajorViewController::showRightRows()
{
    if (m_rightTableView || !m_pager)
        return;
    // Stored before any categories are taken, because takeCategories reloads through this pointer.
    // From here on applyCatalogue fills the list directly and keeps nothing back.
    m_rightTableView = makeList(false);
    // Made after the pages were shown: shown now, not at the layout's next turn.
    m_rightTableView->show();
    // Without a kept answer the list stays empty until the request answers.
    if (rightPendingList) {
        // Moves the kept answer out and leaves the optional empty, so the raw copy is not held
        // beside the list's own data.
        const QJsonArray categories = *std::exchange(rightPendingList, std::nullopt);
        takeCategories(false, categories);
    }
}

// Makes one closed row for each second category. itemIndex records its place in the answer, which
// the row number no longer gives once attached rows are inserted between them.
QVariantList SearchMajorViewController::initialRows(const QJsonObject &category)
{
    QVariantList section;
    const QJsonArray seconds = category.value(QStringLiteral("major_second_cate_list")).toArray();
    for (int i = 0; i < seconds.size(); ++i) {
        const QJsonObject second = seconds[i].toObject();
        // Read through their variants: a name sent as a number reads as its digits, a count sent as
        // text as its number.
        section.append(QVariantMap{{"cell", QStringLiteral("MainCell")},
                                   {"name", second.value(QStringLiteral("major_second_cate")).toVariant().toString()},
                                   {"state", QStringLiteral("NO")},
                                   {"itemCount", second.value(QStringLiteral("major_count")).toVariant().toLongLong()},
                                   {"itemIndex", QString::number(i)}});
    }
    return section;
}

// Returns the stored rows of a section, building them on first use. The reference points into the
// hash, so callers can change rows in place, but it must not be held across a call that may add
// another section or clear the hash.
QVariantList &SearchMajorViewController::sectionRows(const TableView *table, int section)
{
    QHash<QString, QVariantList> &rows = rowsOf(table);
    const QString key = QString::number(section);
    auto it = rows.find(key);
    if (it == rows.end())
        it = rows.insert(key, initialRows(dataListOf(table).at(section).toObject()));
    return *it;
}

// Asks for both catalogues again, whichever one failed. Rows already shown stay until their new
// answer arrives.
void SearchMajorViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    searchLeftData();
    searchRightData();
}

// ---------------------------------------------------------------- tabs and links

void SearchMajorViewController::selectLeft()
{
    if (isSelectLeftOrRight)
        return;
    // Set before the pager moves, so a report from the pager about the same tab returns at the
    // check above.
    isSelectLeftOrRight = true;
    addAnalyticsEvent(QStringLiteral("maj_find_bk"));
    m_pager->showTab(true, true);
}

void SearchMajorViewController::selectRight()
{
    if (!isSelectLeftOrRight)
        return;
    isSelectLeftOrRight = false;
    // Needed here as well as on scrolling: the list is there before the pager starts to move to
    // it.
    showRightRows();
    addAnalyticsEvent(QStringLiteral("maj_find_zk"));
    m_pager->showTab(false, true);
}

void SearchMajorViewController::gotoSearch()
{
    auto *search = new SearchViewController;
    search->isOpenMajor = true;
    // The page passes to the navigation controller when pushed; with no controller to take it, it
    // is deleted here.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(search, true);
    else
        delete search;
}

// Called from an attached cell, whose delegate this is, when one of its majors is chosen.
void SearchMajorViewController::didSelectItem(const QVariant &majorId, const QVariant &diplomaType)
{
    SearchPageLinks::openMajor(navigationController(), majorId.toString(), diplomaType.toString());
}

// ---------------------------------------------------------------- lists

bool SearchMajorViewController::isLeft(const TableView *table) const
{
    // Any table other than the stored undergraduate one counts as vocational, and the three
    // lookups below rely on that.
    return table == m_leftTableView;
}

QJsonArray &SearchMajorViewController::dataListOf(const TableView *table)
{
    return isLeft(table) ? leftDataList : rightDataList;
}

QHash<QString, QVariantList> &SearchMajorViewController::rowsOf(const TableView *table)
{
    return isLeft(table) ? leftDic : rightDic;
}

// Holds the open sections as text, so "2" means the third category is open. It is separate from
// the rows, which is why clearing those leaves the categories open.
QStringList &SearchMajorViewController::openOf(const TableView *table)
{
    return isLeft(table) ? leftSelectedArr : rightSelectedArr;
}

int SearchMajorViewController::numberOfSections(TableView *table)
{
    return int(dataListOf(table).size());
}

int SearchMajorViewController::numberOfRows(TableView *table, int section)
{
    // A closed section answers before sectionRows is called, so its rows are not built until it is
    // first opened.
    if (!openOf(table).contains(QString::number(section)))
        return 0;
    return int(sectionRows(table, section).size());
}

// A plain row is 51 high. An attached row takes its height from the row above: with an itemCount
// of 3 it is 153, and with 0 it takes no height.
qreal SearchMajorViewController::heightForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    const QVariantList &rows = sectionRows(table, indexPath.section);
    const QVariantMap row = rows.value(indexPath.row).toMap();
    if (!isAttachedRow(row) || indexPath.row == 0)
        return kRowHeight;
    // As high as the count of majors the row above announces, whatever its list holds.
    return kRowHeight * rows.value(indexPath.row - 1).toMap().value(QStringLiteral("itemCount")).toLongLong();
}

qreal SearchMajorViewController::heightForHeader(TableView *, int)
{
    return kHeaderHeight;
}

qreal SearchMajorViewController::heightForFooter(TableView *, int)
{
    return 0.1;
}

// The open state is read at build time, so a header changes its look and its spoken description
// when doButton reloads the table.
QWidget *SearchMajorViewController::viewForHeader(TableView *table, int section)
{
    const QString title = dataListOf(table).at(section).toObject().value(QStringLiteral("major_cate")).toVariant().toString();
    const bool open = openOf(table).contains(QString::number(section));
    auto *header = new MajorCatalogueHeaderView(title, open, table->viewport()->width());
    QPushButton *button = header->button();
    button->setAccessibleName(title);
    button->setAccessibleDescription(open ? Strings::localized("search_major_category_open")
                                          : Strings::localized("search_major_category_closed"));
    // The click handler holds the table weakly, so a click arriving after the table is gone does
    // nothing.
    QPointer<TableView> list(table);
    connect(button, &QPushButton::clicked, this, [this, list, section] {
        if (list)
            doButton(list, section);
    });
    return header;
}

// Attached and plain rows use separate reuse identifiers. A reused cell still carries its last
// content, so everything that depends on the row is set again on each call.
TableViewCell *SearchMajorViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    const QVariantMap row = sectionRows(table, indexPath.section).value(indexPath.row).toMap();
    if (isAttachedRow(row)) {
        auto *cell = qobject_cast<AttachedCell *>(table->dequeueReusableCell(QString::fromLatin1(AttachedCell::kReuseIdentifier)));
        if (!cell) {
            cell = AttachedCell::initWithStyle(0, QString::fromLatin1(AttachedCell::kReuseIdentifier));
            // Set only on a new cell; a reused one keeps its delegate.
            cell->setDelegate(this);
        }
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->resize(table->viewport()->width(), int(heightForRow(table, indexPath)));
        cell->setItemArr(majorsForAttachedRow(table, indexPath.section, indexPath.row));
        return cell;
    }
    auto *cell = qobject_cast<MainCell *>(table->dequeueReusableCell(QString::fromLatin1(MainCell::kReuseIdentifier)));
    if (!cell) {
        cell = MainCell::initWithStyle(0, QString::fromLatin1(MainCell::kReuseIdentifier));
        // Added only when the cell is made, or each reuse would lay one more border over the last.
        AccessibleTraits::setDecorative(new HairlineBorder(cell, QColor(238, 238, 238)));
    }
    const QString name = row.value(QStringLiteral("name")).toString();
    cell->nameLabel()->setText(name);
    cell->setAccessibleName(name);
    // A row built again shows its arrow as its attached row stands.
    cell->leftImageView()->setRotation(isOpenRow(row) ? 90 : 0);
    return cell;
}

// Finds the majors through the row above. With the first second category open, its attached row is
// row 1 and the next category moves to row 2, yet keeps itemIndex 1; opened too, its attached row
// 3 therefore reads entry 1 of the answer and not entry 2.
QVariantList SearchMajorViewController::majorsForAttachedRow(const TableView *table, int section, int row)
{
    if (row < 1)
        return {};
    const QVariantMap above = sectionRows(table, section).value(row - 1).toMap();
    const int index = above.value(QStringLiteral("itemIndex")).toString().toInt();
    const QJsonArray seconds =
        dataListOf(table).at(section).toObject().value(QStringLiteral("major_second_cate_list")).toArray();
    return seconds.at(index).toObject().value(QStringLiteral("major_list")).toArray().toVariantList();
}

// Opens or closes a category. Its stored rows are left alone, so second categories that were open
// show open again when the category is reopened.
void SearchMajorViewController::doButton(TableView *table, int section)
{
    const QString key = QString::number(section);
    QStringList &open = openOf(table);
    if (open.contains(key))
        open.removeAll(key);
    else
        open.append(key);
    table->reloadData();
}

// Opens or closes a second category by inserting or removing the attached row right below it.
// Attached rows ignore the tap, as their majors answer through didSelectItem.
void SearchMajorViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    QVariantList &rows = sectionRows(table, indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= rows.size())
        return;
    // A copy, so the changed map has to be written back into the list for the reload to see it.
    QVariantMap row = rows[indexPath.row].toMap();
    if (isAttachedRow(row))
        return;
    const bool opening = !isOpenRow(row);
    row.insert(QStringLiteral("state"), opening ? QStringLiteral("YES") : QStringLiteral("NO"));
    rows[indexPath.row] = row;
    // Must go directly below its category, because the height and the majors are both looked up in
    // the row above.
    if (opening)
        rows.insert(indexPath.row + 1, QVariantMap{{"cell", QStringLiteral("AttachedCell")}, {"state", QStringLiteral("YES")}});
    else if (indexPath.row + 1 < rows.size() && isAttachedRow(rows[indexPath.row + 1].toMap()))
        rows.removeAt(indexPath.row + 1);
    table->reloadData();
    // The arrow turns from where it was.
    if (auto *cell = qobject_cast<MainCell *>(table->cellForRow(indexPath))) {
        // The reload has just drawn the arrow at its new angle. It is put back to the old one, 0
        // when opening and 90 when closing, so that the change of state starts from there.
        cell->leftImageView()->setRotation(opening ? 0 : 90);
        cell->setCellSelectedState(opening);
    }
}

SearchTabPager *SearchMajorViewController::tabPager() const { return m_pager; }
TableView *SearchMajorViewController::leftTableView() const { return m_leftTableView; }
// Null until the vocational page first comes into view.
TableView *SearchMajorViewController::rightTableView() const { return m_rightTableView; }
QPushButton *SearchMajorViewController::searchButton() const { return m_searchButton; }
