/*
 * Keeps paramDict as the one description of the current search: configureData seeds it from the
 * stored settings, the menu callbacks set or remove filter keys, and m_schools sends it with the
 * start of the page it wants. Answers come back through takeSchools into schoolList, which the
 * table methods turn into cards. The menu has its own path: getMajorData fetches two major
 * catalogues, applyCatalogue stores them, and the menu is made when the undergraduate one arrives.
 * Since initUI already sends requests, configureData has to run before it.
 */
#include "SearchSchoolViewController.h"

#include "Controller/Search/SearchPageLinks.h"
#include "Controller/Search/SearchViewController.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/BaseRequestInfo.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/JSDropDownMenu.h"
#include "View/RecommendCellText.h"
#include "View/SchoolCardView.h"
#include "foundation/ModelMapper.h"
#include "foundation/NotificationCenter.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/RichTextLabel.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

namespace {

constexpr int kMenuHeight = 38;
const QColor kBackground(246, 246, 246);

// The six categories of the compound filter: their title, the key set on confirm and the options
// after the any option (name shown, value sent).
struct FilterOption
{
    const char *name;
    const char *value;
};
struct FilterCategory
{
    const char *title;
    const char *key;
    std::vector<FilterOption> options;
};
// The order matters: a category's position here is its row in filterList and its index in the
// menu's confirmed choices, and menuDidSelectRowAtIndexPath takes row 1 to be the batch. Moving
// batch means changing that test as well. Its options are empty here because they depend on the
// province; configureData adds them.
const std::vector<FilterCategory> &filterCategories()
{
    static const std::vector<FilterCategory> categories{
        {"录取概率", "touch_level",
         {{"可冲击（录取概率50%~80%）", "chong"}, {"较稳妥（录取概率80%~98%）", "wen"}, {"可保底（录取概率98%以上）", "bao"},
          {"难录取（录取概率50%以下）", "nan"}}},
        {"批次", "batch", {}},
        {"学校级别", "sch_level", {{"985", "985"}, {"211", "211"}, {"普通院校", "normal"}}},
        {"男女比例", "gender_level", {{"女生多", "female_gt"}, {"男生多", "male_gt"}, {"男女均衡", "balanced"}}},
        {"读研比例", "master_level",
         {{"小于20%", "lt20"}, {"20%-30%之间", "in20-30"}, {"30%-40%之间", "in30-40"}, {"40%-50%之间", "in40-50"}, {"大于50%", "gt50"}}},
        {"出国比例", "abroad_level", {{"小于5%", "lt5"}, {">5%", "gt5"}, {">10%", "gt10"}, {">20%", "gt20"}}},
    };
    return categories;
}

// These texts are both shown and sent as sch_type. With the any entry put first in typeList, row 3
// of the column is the third text here, 综合.
const char *const kTypes[] = {"工科", "语言", "综合", "医药", "体育", "财经", "艺术", "民族",
                              "师范", "林业", "农业", "政法", "军事", "党政"};

QString settingText(const QVariantMap &settings, const char *key)
{
    const QVariant v = settings.value(QString::fromLatin1(key));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QVariantMap option(const QString &name, const QString &value)
{
    return QVariantMap{{"name", name}, {"value", value}};
}

// The provinces the area column lists (the built-in list without Hong Kong, Macao and Taiwan) and
// the batches of every province: built-in files that never change, read once rather than at every open.
const QStringList &areaNames()
{
    static const QStringList names = [] {
        QStringList list;
        const QVariant provinces =
            ResourceReader::readPropertyList(ResourceReader::pathForResource(QStringLiteral("province"), QStringLiteral("plist")));
        for (const QVariant &entry : provinces.toMap().value(QStringLiteral("province")).toList()) {
            const QString name = entry.toMap().value(QStringLiteral("name")).toString();
            if (name.startsWith(QStringLiteral("香港")) || name.startsWith(QStringLiteral("澳门")) || name.startsWith(QStringLiteral("台湾")))
                continue;
            list.append(name);
        }
        return list;
    }();
    return names;
}

// Maps a province's name to its list of batches. configureData looks it up with current_location,
// and a name that is not in the file yields no batches.
const QVariantMap &batchesByProvince()
{
    static const QVariantMap batches =
        ResourceReader::readJsonText(ResourceReader::pathForResource(QStringLiteral("batch"), QStringLiteral("txt"))).toMap();
    return batches;
}

} // namespace

SearchSchoolViewController::SearchSchoolViewController(QObject *parent)
    : BaseViewController(parent)
    , m_schools(new PagedList(kPageCount, this))
{
    setTitle(Strings::localized("search_school_title"));
    // A first page under 20 is all there is; after that every pull asks on, and an empty next page
    // says so and is asked for again by the next pull.
    m_schools->setEndRule(PagedList::EndRule::ShortFirstPage);
    m_schools->setRequest([this](qint64 start, int, const PagedList::Done &done) {
        // The start stays in paramDict beside the filters and is overwritten for each page. The
        // count argument is ignored, since configureData has already put kPageCount under count.
        // An answer goes to done as it is, while std::nullopt tells the list that none came.
        paramDict.insert(QStringLiteral("start"), start);
        SelectNetworkUtil().filterSchool(paramDict, [done](const QJsonObject &answer) { done(answer); },
                                         [done] { done(std::nullopt); });
    });
    m_schools->setMap([this](const QJsonObject &answer, bool replace) { return takeSchools(answer, replace); });
    m_schools->setRowCount([this] { return int(schoolList.size()); });
    m_schools->willLoad = [this](bool firstPage) {
        if (!firstPage)
            return;
        removeNoDataView();
        ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    };
    m_schools->didLoad = [this](bool firstPage, const PagedList::Page &) {
        currentStart = m_schools->currentStart();
        // The offset is read before reloadData and put back after it, so that a next page joins
        // below without moving the cards in view. A first page is a new result and starts at the
        // top.
        const int offset = firstPage ? 0 : m_tableView->contentOffset();
        m_tableView->reloadData();
        m_tableView->setContentOffset(offset);
        if (firstPage)
            dismissProgressHud();
    };
    m_schools->didFail = [this](const PagedList::Failure &failure) {
        if (failure.firstPage) {
            // What was shown stays under the reload view, whose button asks again.
            showReloadDataView();
        } else if (failure.transport) {
            NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Show_Global_HUD"),
                                                     Strings::localized("alert_cannot_connect_server"));
        } else {
            // An answer did come but takeSchools refused it, so why holds the server's message or
            // the no-more-data text.
            showHudInfo(failure.why);
        }
    };
}

SearchSchoolViewController::~SearchSchoolViewController()
{
    // The list and the menu ask this screen for their rows: they go before it does.
    delete m_tableView.data();
    // Both are QPointers, so one already destroyed with the view is null here and deleting it does
    // nothing.
    delete m_menu.data();
}

void SearchSchoolViewController::configureData()
{
    isSelectBK = true;
    bkMajorList = QJsonArray();
    zkMajorList = QJsonArray();
    areaList.clear();
    majorList = QJsonArray();

    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap app = ToolsUtil::getAppConfig();
    // The keys region, major, sch_type and those of the compound filter are left out: this class
    // expresses any by an absent key. The start is added per request.
    paramDict = QVariantMap{{"loc_name", settingText(app, "current_location")},
                            {"wl", settingText(user, "user_wenli")},
                            {"score", settingText(user, "user_last_score")},
                            {"count", kPageCount}};

    // The lists the menu shows.
    const QString any = Strings::localized("any");
    areaList.append(any);
    areaList.append(areaNames());
    typeList = QStringList{any};
    for (const char *type : kTypes)
        typeList.append(QString::fromUtf8(type));

    const QVariantMap &batches = batchesByProvince();
    filterList.clear();
    for (const FilterCategory &category : filterCategories()) {
        // Any stands at index 0 of every category. Its value all is not sent, since
        // menuDidConfirmFilter removes the key for index 0.
        QVariantList options{option(any, QStringLiteral("all"))};
        if (QLatin1String(category.key) == QLatin1String("batch")) {
            for (const QVariant &v : batches.value(settingText(app, "current_location")).toList())
                options.append(option(v.toMap().value(QStringLiteral("name")).toString(), v.toMap().value(QStringLiteral("value")).toString()));
        } else {
            for (const FilterOption &o : category.options)
                options.append(option(QString::fromUtf8(o.name), QString::fromLatin1(o.value)));
        }
        filterList.append(QVariantMap{{"title", QString::fromUtf8(category.title)}, {"data", options}});
    }
}

void SearchSchoolViewController::initUI()
{
    QWidget *root = view();
    QPalette pal = root->palette();
    pal.setColor(QPalette::Window, kBackground);
    root->setPalette(pal);

    auto *search = new BarButtonItem(QStringLiteral("icon_search"), Strings::localized("search_placeholder"));
    search->setObjectName(QStringLiteral("searchButton"));
    connect(search, &QPushButton::clicked, this, [this] { gotoSearch(); });
    navigationItem()->setRightBarButtonItem(search);
    m_searchButton = search;

    m_tableView = new TableView(TableView::Style::Plain, root);
    m_tableView->setObjectName(QStringLiteral("finderSchoolList"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setAutoFillBackground(true);
    m_tableView->setPalette(pal);
    // The list's grey also below its last card.
    ViewBackground::fillList(m_tableView, kBackground);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_header = m_schools->addHeader(m_tableView);
    m_footer = m_schools->addFooter(m_tableView);
    // Installed only now that the table exists, because layoutViews, which the filter calls on a
    // resize, uses m_tableView without a check.
    root->installEventFilter(this);
    layoutViews();

    getSchoolData();
    getMajorData();
}

bool SearchSchoolViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseViewController::eventFilter(watched, event);
}

// Also called once createMenu has made the menu, so m_menu may still be null before that. The
// table leaves the menu's strip free from the start and need not move when the menu appears. In a
// 375 by 600 view it gets 365 by 562; std::max keeps a tiny view from giving a negative size.
void SearchSchoolViewController::layoutViews()
{
    const int w = view()->width();
    const int h = view()->height();
    if (m_menu)
        m_menu->setGeometry(0, 0, w, kMenuHeight);
    // 5.5 in from either side: the list stands on the whole point, its cards half a point further in.
    m_tableView->setGeometry(5, kMenuHeight, std::max(0, w - 10), std::max(0, h - kMenuHeight));
}

// ---------------------------------------------------------------- requests

void SearchSchoolViewController::getSchoolData()
{
    // Any page still on its way belongs to the filter as it was: its answer is dropped.
    m_schools->reload();
}

void SearchSchoolViewController::getSchoolDataMore()
{
    m_schools->loadMore();
}

// Turns one answer into rows and tells the paged list how many came. The error code is checked
// before schoolList is touched, so a refused answer leaves the cards as they were.
PagedList::Page SearchSchoolViewController::takeSchools(const QJsonObject &answer, bool firstPage)
{
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code != 0)
        return PagedList::Page::refused(error.message);
    auto page = ModelMapper::map<SchoolBaseInfo>(std::optional<QJsonObject>(answer));
    if (firstPage) {
        // A first page replaces the list even when it holds no school; that counts as a page of 0,
        // not as a refusal.
        schoolList = page && page->schoolList ? *page->schoolList : QList<std::shared_ptr<SchoolInfo>>();
        return PagedList::Page::taken(int(schoolList.size()));
    }
    // An empty next page is told, and the footer stays to try that page again.
    if (!page || !page->schoolList || page->schoolList->isEmpty())
        return PagedList::Page::refused(Strings::localized("alert_no_more_data"));
    schoolList.append(*page->schoolList);
    return PagedList::Page::taken(int(page->schoolList->size()));
}

void SearchSchoolViewController::getMajorData()
{
    // Each call takes a new number, and an answer carrying an older one is ignored, so a late
    // earlier answer cannot overwrite a reload. The QPointer covers an answer that comes after
    // this controller is gone.
    const int generation = ++m_catalogueGeneration;
    QPointer<SearchSchoolViewController> self(this);
    for (const bool bk : {true, false}) {
        BaseRequestInfo info;
        info.diploma = bk ? QStringLiteral("bk") : QStringLiteral("zk");
        SelectNetworkUtil().filterMajor(
            info,
            [self, bk, generation](const QJsonObject &answer) {
                if (self && generation == self->m_catalogueGeneration)
                    self->applyCatalogue(bk, answer);
            },
            [] {});
    }
}

// Stores a catalogue whichever comes first. If the vocational answer arrives while isSelectBK is
// true, it just waits in zkMajorList; the undergraduate answer then fills majorList and, after
// that, makes the menu, whose major column answers from majorList.
void SearchSchoolViewController::applyCatalogue(bool bk, const QJsonObject &answer)
{
    (bk ? bkMajorList : zkMajorList) =
        answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("major_cate_list")).toArray();
    if (bk == isSelectBK || (bk && !m_menu))
        useCatalogue(isSelectBK);
    if (bk && !m_menu)
        createMenu();
}

// A chosen row that the new list does not have falls back to any in the index, the parameter and
// the column title together. With 5 categories there are 6 rows, so a majorIndex of 9 is reset and
// one of 4 is kept. No schools are requested here: the dropped key counts from the next
// getSchoolData on.
void SearchSchoolViewController::useCatalogue(bool bk)
{
    majorList = bk ? bkMajorList : zkMajorList;
    if (majorIndex >= majorRowCount()) {
        majorIndex = 0;
        paramDict.remove(QStringLiteral("major"));
        if (m_menu)
            m_menu->resetColumnTitle(1);
    }
}

// The delegate and data source are set before show, so the menu can get its answers when it
// appears. The closing layoutViews gives it the view's width, as only an origin and a height are
// passed here.
void SearchSchoolViewController::createMenu()
{
    m_menu = JSDropDownMenu::initWithOrigin(QPointF(0, 0), kMenuHeight, view());
    m_menu->setObjectName(QStringLiteral("finderMenu"));
    m_menu->indicatorColor = QColor(175, 175, 175);
    m_menu->separatorColor = QColor(235, 235, 235);
    m_menu->textColor = QColor(202, 200, 212);
    m_menu->isShouldShowActionButton = true;
    m_menu->setDelegate(this);
    m_menu->setDataSource(this);
    m_menu->show();
    layoutViews();
}

// Asks again with paramDict as it stands, so the chosen filters survive a reload.
void SearchSchoolViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    getMajorData();
    getSchoolData();
}

void SearchSchoolViewController::gotoSearch()
{
    // An open menu is closed first, so it is not still open when the user comes back from the
    // search.
    if (m_menu && m_menu->isShow())
        m_menu->hideMenu();
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new SearchViewController, true);
}

// ---------------------------------------------------------------- menu

std::optional<qint64> SearchSchoolViewController::numberOfColumnsInMenu(JSDropDownMenu *)
{
    // Columns 0 to 3 are area, major, school type and compound filter. The methods below switch on
    // these numbers, so a new column needs its case in them.
    return 4;
}

bool SearchSchoolViewController::haveRightTableViewInColumn(qint64 column)
{
    return column == 1 || column == 3;
}

// The left list's share of the width. A column without a right list gives it the full width; the
// major column depends on the active catalogue, with 0.3 for undergraduate and 0.5 for vocational.
double SearchSchoolViewController::widthRatioOfLeftColumn(qint64 column)
{
    if (column == 3)
        return 0.3;
    if (column == 1)
        return isSelectBK ? 0.3 : 0.5;
    return 1;
}

std::optional<qint64> SearchSchoolViewController::currentLeftSelectedRow(qint64 column)
{
    switch (column) {
    case 0: return areaIndex;
    case 1: return majorIndex;
    case 2: return typeIndex;
    default: return filterIndex;
    }
}

qint64 SearchSchoolViewController::majorRowCount() const
{
    return majorList.size() + 1;
}

// Row 0 is any and has no second categories, so it gives an empty list, as does a row past the
// end. Row 3 reads majorList at index 2.
QJsonArray SearchSchoolViewController::secondCategories(qint64 leftRow) const
{
    if (leftRow <= 0 || leftRow >= majorRowCount())
        return {};
    return majorList.at(int(leftRow - 1)).toObject().value(QStringLiteral("major_second_cate_list")).toArray();
}

// A leftOrRight of 0 asks about the left list; otherwise leftRow names the left entry whose right
// list is meant. In the filter column, leftRow 2 is sch_level and gives 4 rows: any and its three
// options.
qint64 SearchSchoolViewController::menuNumberOfRowsInColumn(JSDropDownMenu *, qint64 column, qint64 leftOrRight, qint64 leftRow)
{
    switch (column) {
    case 0: return areaList.size();
    case 1: return leftOrRight == 0 ? majorRowCount() : secondCategories(leftRow).size();
    case 2: return typeList.size();
    case 3:
        if (leftOrRight == 0)
            return filterList.size();
        return filterList.value(int(leftRow)).toMap().value(QStringLiteral("data")).toList().size();
    default: return 0;
    }
}

QString SearchSchoolViewController::menuTitleForColumn(JSDropDownMenu *, qint64 column)
{
    static const char *const keys[4] = {"search_school_area", "search_school_major", "search_school_category",
                                        "search_school_filter"};
    return column >= 0 && column < 4 ? Strings::localized(keys[column]) : QString();
}

QString SearchSchoolViewController::menuTitleForRowAtIndexPath(JSDropDownMenu *, const JSIndexPath &indexPath)
{
    const int row = int(indexPath.row);
    switch (indexPath.column) {
    case 0: return areaList.value(row);
    case 1:
        if (indexPath.leftOrRight == 0)
            return row == 0 ? Strings::localized("any")
                            : majorList.at(row - 1).toObject().value(QStringLiteral("major_cate")).toVariant().toString();
        return secondCategories(indexPath.leftRow).at(row).toObject().value(QStringLiteral("major_second_cate")).toVariant().toString();
    case 2: return typeList.value(row);
    case 3: {
        // On the left the row itself is the category; on the right leftRow is the category and row
        // the option. So leftRow 2 with row 1 gives 985, the entry after any.
        const QVariantMap category = filterList.value(int(indexPath.leftOrRight == 0 ? row : indexPath.leftRow)).toMap();
        if (indexPath.leftOrRight == 0)
            return category.value(QStringLiteral("title")).toString();
        return category.value(QStringLiteral("data")).toList().value(row).toMap().value(QStringLiteral("name")).toString();
    }
    default: return {};
    }
}

// An accepted choice changes paramDict before getSchoolData, because the request sends the map as
// it is then. Area, major and type search at once, while choices in the filter column wait for
// menuDidConfirmFilter.
void SearchSchoolViewController::menuDidSelectRowAtIndexPath(JSDropDownMenu *menu, const JSIndexPath &indexPath)
{
    const qint64 row = indexPath.row;
    switch (indexPath.column) {
    case 0:
        if (row < 0 || row >= areaList.size())
            return;
        areaIndex = row;
        if (row == 0)
            paramDict.remove(QStringLiteral("region"));
        else
            paramDict.insert(QStringLiteral("region"), areaList.at(int(row)));
        addAnalyticsEvent(QStringLiteral("sch_find_area"));
        getSchoolData();
        return;
    case 1:
        // A second category goes under the same major key as its parent and replaces it.
        // majorIndex stays as it is, since it counts rows of the left list.
        if (indexPath.leftOrRight == 1) {
            const QJsonArray seconds = secondCategories(indexPath.leftRow);
            if (row < 0 || row >= seconds.size())
                return;
            paramDict.insert(QStringLiteral("major"),
                             seconds.at(int(row)).toObject().value(QStringLiteral("major_second_cate")).toVariant().toString());
        } else if (row > 0 && row < majorRowCount()) {
            majorIndex = row;
            paramDict.insert(QStringLiteral("major"),
                             majorList.at(int(row - 1)).toObject().value(QStringLiteral("major_cate")).toVariant().toString());
        } else if (row == 0) {
            paramDict.remove(QStringLiteral("major"));
            majorIndex = 0;
            // Any has no second categories to pick from, so the menu is closed here.
            if (menu)
                menu->hideMenu();
        } else {
            return;
        }
        addAnalyticsEvent(QStringLiteral("sch_find_major"));
        getSchoolData();
        return;
    case 2:
        if (row < 0 || row >= typeList.size())
            return;
        typeIndex = row;
        if (row == 0)
            paramDict.remove(QStringLiteral("sch_type"));
        else
            paramDict.insert(QStringLiteral("sch_type"), typeList.at(int(row)));
        addAnalyticsEvent(QStringLiteral("sch_find_category"));
        getSchoolData();
        return;
    case 3:
        // Row 1 of the filter column is the batch, and its value decides which major catalogue
        // applies: one that starts with zk selects the vocational one, another value, such as all,
        // the undergraduate one.
        if (indexPath.leftOrRight == 1 && indexPath.leftRow == 1) {
            const QString value = filterList.value(1).toMap().value(QStringLiteral("data")).toList().value(int(row)).toMap()
                                      .value(QStringLiteral("value")).toString();
            const bool bk = !value.startsWith(QStringLiteral("zk"));
            if (bk != isSelectBK) {
                // The major column's choice belongs to the other catalogue: it goes back to any.
                isSelectBK = bk;
                majorIndex = 0;
                paramDict.remove(QStringLiteral("major"));
                if (menu)
                    menu->resetColumnTitle(1);
            }
            // The major column's data changes right away, while the schools wait for the confirm;
            // a removed major key therefore takes effect with the next request.
            useCatalogue(isSelectBK);
        }
        addAnalyticsEvent(QStringLiteral("sch_find_filter"));
        return;
    default:
        return;
    }
}

// Reads one index per category, in the order of filterCategories. For the indexes 1, 0, 2
// touch_level becomes chong, batch is removed and sch_level becomes 211; the three categories
// without an index count as any and are removed too. A single request goes out once the keys are
// set.
void SearchSchoolViewController::menuDidConfirmFilter(JSDropDownMenu *, const QList<qint64> &selectedIndexes)
{
    const auto &categories = filterCategories();
    for (int i = 0; i < int(categories.size()); ++i) {
        const QString key = QString::fromLatin1(categories[size_t(i)].key);
        const qint64 r = selectedIndexes.value(i, 0);
        const QVariantList options = filterList.value(i).toMap().value(QStringLiteral("data")).toList();
        if (r <= 0 || r >= options.size())
            paramDict.remove(key);
        else
            paramDict.insert(key, options.at(int(r)).toMap().value(QStringLiteral("value")).toString());
    }
    getSchoolData();
}

// ---------------------------------------------------------------- cards

QString SearchSchoolViewController::scoreLineMarkup(const SchoolInfo &school)
{
    return RecommendCellText::scoreLineMarkup(school.toudangYear, school.isPredict, school.toudangScore, school.safeRatio,
                                              true);
}

int SearchSchoolViewController::numberOfRows(TableView *, int)
{
    return int(schoolList.size());
}

// One height for all rows, taken from the look; cellForRow sizes the card with it, so card and row
// agree.
qreal SearchSchoolViewController::heightForRow(TableView *, const TableViewIndexPath &)
{
    return m_cardLook.height;
}

TableViewCell *SearchSchoolViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    auto *cell = new TableViewCell(QStringLiteral("CellId"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setSeparatorInset(-1);
    ViewBackground::fill(cell, kBackground);
    // A row outside schoolList gets an empty grey cell instead of an access past the end.
    if (indexPath.row < 0 || indexPath.row >= schoolList.size())
        return cell;
    const SchoolInfo &school = *schoolList.at(indexPath.row);
    auto *card = new SchoolCardView(m_cardLook, cell);
    card->setGeometry(0, 0, table->viewport()->width(), int(heightForRow(table, indexPath)));
    card->setSchool(school);
    cell->setAccessibleName(school.schName.value_or(QString()));
    return cell;
}

qreal SearchSchoolViewController::heightForHeader(TableView *, int section)
{
    // Above the first card: 8 of the list's grey.
    return section == 0 ? Screen::scaled(8) : 0;
}

void SearchSchoolViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    // Deselected before the range check, so the highlight goes even when no page opens.
    table->deselectRow(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= schoolList.size())
        return;
    addAnalyticsEvent(QStringLiteral("sch_find_sch_detail"));
    SearchPageLinks::openSchool(navigationController(), schoolList.at(indexPath.row)->schId.value_or(QString()));
}

// ---------------------------------------------------------------- views

JSDropDownMenu *SearchSchoolViewController::dropDownMenu() const { return m_menu; }
TableView *SearchSchoolViewController::tableView() const { return m_tableView; }
RefreshControl *SearchSchoolViewController::header() const { return m_header; }
RefreshControl *SearchSchoolViewController::footer() const { return m_footer; }
QPushButton *SearchSchoolViewController::searchButton() const { return m_searchButton; }
// The paged list alone keeps the loading state; this class holds no flag of its own that could
// disagree with it.
bool SearchSchoolViewController::isLoadingFirstPage() const { return m_schools->isLoadingFirstPage(); }
