#include "RecommendSchMajorViewController.h"

#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/V3/RecommendCardCells.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/V3/TargetViewController.h"
#include "Controller/V3/TitleTabButton.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "ui/ExactPlacement.h"
#include "View/HairlineBorder.h"
#include "View/JSDropDownMenu.h"
#include "View/RecommendCellText.h"
#include "View/RuleView.h"
#include "foundation/ModelMapper.h"
#include "foundation/ModelReader.h"
#include "foundation/NotificationCenter.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/PagingScrollView.h"
#include "ui/RefreshControl.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"
#include "ui/ViewHierarchy.h"

#include <QAccessible>
#include <QEvent>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kPageSize = 20;
constexpr int kStripHeight = 38;
const QColor kBlue(0, 175, 240);
const QColor kUnselected(202, 200, 212);
const QColor kStripLine(220, 220, 220);

struct SortOption
{
    const char *text;
    const char *sortby;
    const char *orderby;
    const char *event;
};
const SortOption kSchoolSorts[6] = {
    {"recommend_schmaj_sortby_ranking_desc", "total_rank", "desc", "recommend_sch_sort_rank_desc"},
    {"recommend_schmaj_sortby_touch_ratio_desc", "touch_ratio", "desc", "recommend_sch_sort_touch_ratio_desc"},
    {"recommend_schmaj_sortby_touch_ratio_asc", "touch_ratio", "asc", "recommend_sch_sort_touch_ratio_asc"},
    {"recommend_schmaj_sortby_salary_desc", "salary_ratio", "desc", "recommend_sch_sort_salary_desc"},
    {"recommend_schmaj_sortby_fm_ratio_desc", "female_ratio", "desc", "recommend_sch_sort_female_ratio_desc"},
    {"recommend_schmaj_sortby_fm_ratio_asc", "female_ratio", "asc", "recommend_sch_sort_female_ratio_asc"},
};

// How many schools a school list answer holds: the objects of its "data.sch_list", each of which the
// list model makes a school.
int schoolsIn(const QJsonObject &answer)
{
    int n = 0;
    for (const QJsonValue &school : ModelReader::valueAtPath(answer, QStringLiteral("data.sch_list")).toArray())
        n += school.isObject() ? 1 : 0;
    return n;
}

// The batches of every province, read from the shipped file once: it does not change while the
// program runs, and parsing it was a good part of every open.
const QVariantMap &shippedBatches()
{
    static const QVariantMap batches =
        ResourceReader::readJsonText(ResourceReader::pathForResource(QStringLiteral("batch"), QStringLiteral("txt"))).toMap();
    return batches;
}

} // namespace

RecommendSchMajorViewController::RecommendSchMajorViewController(QObject *parent)
    : BaseViewController(parent)
    , m_leftPages(makePages(true))
    , m_rightPages(makePages(false))
{
    setTitle(Strings::localized("recommend_schmaj_title"));
}

RecommendSchMajorViewController::~RecommendSchMajorViewController()
{
    QAccessible::removeActivationObserver(this);
    addAnalyticsEvent(isSelectLeftOrRight ? QStringLiteral("recommend_back_sch") : QStringLiteral("recommend_back_major"));
    // The lists and the menu ask this screen for their rows: they go before it does.
    delete m_mainScrollView.data();
    delete m_menu.data();
    delete m_band.data();
}

void RecommendSchMajorViewController::configureData()
{
    isSelectLeftOrRight = true;
    QVariantMap body = RecommendFilter::storedOrDefaults(true);
    body.remove(QStringLiteral("token"));
    body.insert(QStringLiteral("filter_type"), QStringLiteral("sch"));
    body.insert(QStringLiteral("start"), QStringLiteral("0"));
    body.insert(QStringLiteral("count"), kPageSize);
    leftParamDict = std::make_shared<QVariantMap>(body);
    rightParamDict = body;
    rightParamDict.insert(QStringLiteral("filter_type"), QStringLiteral("major"));

    const QString province = ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString();
    batchArr.clear();
    for (const QVariant &v : shippedBatches().value(province).toList()) {
        const QVariantMap option = v.toMap();
        batchArr.append(QVariantMap{{"name", option.value("name")}, {"value", option.value("value")}});
    }
    sortArr.clear();
    for (const SortOption &o : kSchoolSorts)
        sortArr.append(Strings::localized(o.text));
    sortSelectIndex = 0;
    batchSelectIndex = 0;
    m_banner = Images::named(QStringLiteral("MBTI_banner"));
}

void RecommendSchMajorViewController::initUI()
{
    QWidget *root = view();
    QPalette pal = root->palette();
    pal.setColor(QPalette::Window, QColor(246, 246, 246));
    root->setPalette(pal);

    auto *target = new BarButtonItem(Strings::localized("action_target"));
    target->setObjectName(QStringLiteral("recommendTargetItem"));
    connect(target, &QPushButton::clicked, this, [this] { gotoTarget(); });
    navigationItem()->setRightBarButtonItem(target);

    m_tabStrip = new QWidget(root);
    m_tabStrip->setAutoFillBackground(true);
    QPalette white = m_tabStrip->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_tabStrip->setPalette(white);
    m_switchControl = new SegmentedControl({Strings::format(QStringLiteral("%@（0）"), {Strings::localized("school")}),
                                            Strings::format(QStringLiteral("%@（0）"), {Strings::localized("major")})},
                                           m_tabStrip);
    m_switchControl->setObjectName(QStringLiteral("recommendSwitch"));
    m_switchControl->setTintColor(kBlue);
    connect(m_switchControl, &SegmentedControl::valueChanged, this, [this] { switchSelect(); });

    m_band = new QWidget(root);
    m_band->setAutoFillBackground(true);
    m_band->setPalette(white);
    // The menu lies in the screen's view, over the band: its backdrop and panel are laid over the screen
    // below its bar, which a band only as high as the bar would clip away.
    m_menu = JSDropDownMenu::initWithOrigin(QPointF(0, kStripHeight), kStripHeight, root);
    m_menu->indicatorColor = QColor(175, 175, 175);
    m_menu->separatorColor = QColor(235, 235, 235);
    m_menu->textColor = kUnselected;
    m_menu->setDelegate(this);
    m_menu->setDataSource(this);

    // The lines under the tab strip and under the band, over the menu and the buttons as they are now:
    // the open menu, raised over the band's line, covers it.
    (new HairlineBorder(m_tabStrip, kStripLine, 0, Qt::BottomEdge))->setStaysOverNewChildren(false);
    m_bandLine = new RuleView(kStripLine, root);

    m_mainScrollView = new PagingScrollView(root);
    m_mainScrollView->setObjectName(QStringLiteral("recommendPager"));
    connect(m_mainScrollView, &PagingScrollView::didEndDecelerating, this, [this] {
        if (m_mainScrollView->currentPage() == 0)
            selectLeft();
        else
            selectRight();
    });
    // Schools held back while the major tab showed get their rows as soon as the pages move back
    // towards them and any of their page comes into view, during a drag as well as on a tab switch.
    // (Opened on the major tab, the pages slide away from the schools: they stay held.)
    connect(m_mainScrollView, &PagingScrollView::scrolled, this, [this](int x) {
        m_pagesTowardSchools = x < m_lastPagerOffset;
        m_lastPagerOffset = x;
        if (m_schoolRowsHeld && schoolPageComingIntoView())
            showHeldSchoolRows();
        // Any of the major page in view shows its list, as when it was made with the screen.
        if (x > 0)
            makeMajorList();
    });
    auto addPage = [&](QWidget *page) {
        page->setAutoFillBackground(true);
        page->setPalette(pal);
        m_mainScrollView->addPage(page);
        page->installEventFilter(this);
    };
    auto *schoolPage = new QWidget;
    m_leftTableView = makeList(schoolPage, QStringLiteral("recommendSchoolList"));
    addPage(schoolPage);
    m_majorPage = new QWidget;
    addPage(m_majorPage);
    m_leftHeader = m_leftPages->addHeader(m_leftTableView);
    m_leftFooter = m_leftPages->addFooter(m_leftTableView);
    // The major list is made when its page first comes into view or is asked for: a student who stays
    // on the schools never sees it. A screen reader walks it from the start, or from when it starts.
    if (QAccessible::isActive())
        makeMajorList();
    else
        QAccessible::installActivationObserver(this);

    root->installEventFilter(this);
    layoutViews();
    m_leftHeader->beginRefreshing();
}

TableView *RecommendSchMajorViewController::makeList(QWidget *page, const QString &name)
{
    const QPalette pal = view()->palette();
    // Made apart and then put on its page: made on a page already in the screen, each of its parts
    // would take the screen's fonts, palette and keyboard order one by one.
    auto *table = new TableView(TableView::Style::Plain);
    table->setObjectName(name);
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    table->setAutoFillBackground(true);
    table->setPalette(pal);
    ViewBackground::fillList(table, QColor(246, 246, 246)); // a viewport fills with its base colour
    table->setDelegate(this);
    table->setDataSource(this);
    table->setParent(page);
    placeList(page);
    return table;
}

void RecommendSchMajorViewController::makeMajorList()
{
    if (m_rightTableView || !m_majorPage)
        return;
    QAccessible::removeActivationObserver(this);
    m_rightTableView = makeList(m_majorPage, QStringLiteral("recommendMajorList"));
    m_rightHeader = m_rightPages->addHeader(m_rightTableView);
    m_rightFooter = m_rightPages->addFooter(m_rightTableView);
    // The keyboard's stops as when both lists were made together: each list, then each footer.
    QWidget::setTabOrder(m_leftTableView, m_rightTableView);
    QWidget::setTabOrder(m_rightTableView, m_leftFooter);
    QWidget::setTabOrder(m_leftFooter, m_rightFooter);
    // Made on a page already shown: shown now, not at the page's next turn.
    m_rightTableView->show();
}

void RecommendSchMajorViewController::accessibilityActiveChanged(bool active)
{
    if (active)
        makeMajorList();
}

void RecommendSchMajorViewController::placeList(QWidget *page)
{
    // 5.5 in from each side: the rows stay laid out in whole points and the list is drawn moved by the
    // half point.
    if (auto *table = page->findChild<TableView *>())
        ExactPlacement::placeDrawingAt(table, QRectF(5.5, 0, std::max(0, page->width() - 11), page->height()));
}

void RecommendSchMajorViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(RecommendFilter::kRefreshNotification, [this](const QVariant &) { refreshSchMajorData(); });
}

void RecommendSchMajorViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (isShouldOpenMajor) {
        isShouldOpenMajor = false;
        selectRight();
    }
}

bool RecommendSchMajorViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && isViewLoaded()) {
        if (watched == view())
            layoutViews();
        else if (auto *page = qobject_cast<QWidget *>(watched); page && m_mainScrollView
                                                               && m_mainScrollView->pages().contains(page))
            placeList(page);
    }
    return BaseViewController::eventFilter(watched, event);
}

// The major list's three sort buttons, made when the major tab first shows: a student who stays on
// the school tab never needs them.
void RecommendSchMajorViewController::makeMajorButtons()
{
    if (!m_majorButtons.isEmpty())
        return;
    const char *buttonKeys[3] = {"recommend_schmaj_salary", "recommend_schmaj_major_match_ratio", "recommend_schmaj_female_ratio"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new TitleTabButton(Strings::format(QStringLiteral("%@⇂"), {Strings::localized(buttonKeys[i])}),
                                          i == 0 ? kBlue : kUnselected, m_band);
        button->setObjectName(QStringLiteral("majorSort%1").arg(i));
        button->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, button] { clickMajorCondition(button); });
        m_majorButtons.append(button);
    }
    placeMajorButtons();
}

void RecommendSchMajorViewController::placeMajorButtons()
{
    const int w = view()->width();
    for (int i = 0; i < m_majorButtons.size(); ++i)
        m_majorButtons[i]->setGeometry(i * w / 3, 0, w / 3, kStripHeight);
}

void RecommendSchMajorViewController::layoutViews()
{
    if (!m_tabStrip)
        return;
    const int w = view()->width();
    const int h = view()->height();
    m_tabStrip->setGeometry(0, 0, w, kStripHeight);
    m_switchControl->setFrame(QRectF(7.5, 4.5, std::max(0, w - 15), 29));
    m_band->setGeometry(0, kStripHeight, w, kStripHeight);
    m_menu->setGeometry(0, kStripHeight, w, kStripHeight);
    m_bandLine->setFrame(QRectF(0, 2 * kStripHeight - HairlineBorder::kWidth, w, HairlineBorder::kWidth));
    placeMajorButtons();
    const int top = 2 * kStripHeight;
    m_mainScrollView->setGeometry(0, top, w, std::max(0, h - top));
    m_mainScrollView->setContentOffset(isSelectLeftOrRight ? 0 : m_mainScrollView->width());
}

// ---------------------------------------------------------------- requests

QVariantMap RecommendSchMajorViewController::bodyWithLiveToken(const QVariantMap &body) const
{
    QVariantMap sent = body;
    sent.remove(QStringLiteral("token"));
    const QVariant token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token"));
    if (!ToolsUtil::checkIsNull(token))
        sent.insert(QStringLiteral("token"), token.toString());
    return sent;
}

void RecommendSchMajorViewController::searchLeftData()
{
    sendFirstPage(true);
}

void RecommendSchMajorViewController::searchRightData()
{
    sendFirstPage(false);
}

void RecommendSchMajorViewController::searchLeftDataMore()
{
    sendNextPage(true);
}

void RecommendSchMajorViewController::searchRightDataMore()
{
    sendNextPage(false);
}

void RecommendSchMajorViewController::sendFirstPage(bool left)
{
    // A new first page makes every answer still on its way for this list stale.
    (left ? m_leftPages : m_rightPages)->reload();
}

void RecommendSchMajorViewController::sendNextPage(bool left)
{
    (left ? m_leftPages : m_rightPages)->loadMore();
}

PagedList *RecommendSchMajorViewController::makePages(bool left)
{
    auto *pages = new PagedList(kPageSize, this);
    // A first page under 20 is all there is; after that every pull asks on, and an empty next page
    // says so and is asked for again by the next pull.
    pages->setEndRule(PagedList::EndRule::ShortFirstPage);
    pages->setRequest([this, left](qint64 start, int, const PagedList::Done &done) {
        if (start == 0)
            (left ? leftCurrentStart : rightCurrentStart) = 0;
        QVariantMap &body = left ? *leftParamDict : rightParamDict;
        body.insert(QStringLiteral("start"), start);
        SelectNetworkUtil().getRecommend(bodyWithLiveToken(body), done);
    });
    pages->setMap([this, left](const QJsonObject &answer, bool replace) { return takePage(left, answer, replace); });
    pages->setRowCount([this, left] {
        if (left)
            return int(leftDataList ? leftDataList->size() : 0) + m_heldSchools;
        return int(rightDataList ? rightDataList->size() : 0);
    });
    pages->willLoad = [this](bool firstPage) {
        if (firstPage)
            removeNoDataView();
    };
    pages->didLoad = [this, left](bool firstPage, const PagedList::Page &) {
        TableView *table = left ? m_leftTableView : m_rightTableView;
        (left ? leftCurrentStart : rightCurrentStart) = (left ? m_leftPages : m_rightPages)->currentStart();
        if (firstPage)
            removeNoDataView();
        // Opened on the major tab, the school list's answer still brings the counts on the switch,
        // but its cards, out of sight, are made only when the school page comes into view.
        if (left && schoolRowsStayHeld()) {
            if (!m_schoolRowsHeld) {
                m_schoolRowsHeld = true;
                table->reloadData(); // empty until shown, so the list never asks for rows it lacks
            }
            return;
        }
        const int offset = firstPage ? 0 : table->contentOffset();
        table->reloadData();
        table->setContentOffset(offset);
    };
    pages->didFail = [this](const PagedList::Failure &failure) {
        if (failure.firstPage) {
            // What was shown stays; the reload view says the page could not be had and offers to ask again.
            showReloadDataView();
        } else {
            const QString why = failure.transport ? Strings::localized("alert_cannot_connect_server") : failure.why;
            if (!why.isEmpty())
                showHudInfo(why);
        }
    };
    return pages;
}

PagedList::Page RecommendSchMajorViewController::takePage(bool left, const QJsonObject &answer, bool firstPage)
{
    const std::optional<QJsonObject> whole(answer);
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(whole);
    if (error.code != 0)
        return PagedList::Page::refused(error.message);
    if (firstPage) {
        int rows = 0;
        if (left) {
            const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
            const qint64 schools = ModelReader::toInteger(data.value(QStringLiteral("sch_total"))).value_or(0);
            const qint64 majors = ModelReader::toInteger(data.value(QStringLiteral("major_total"))).value_or(0);
            m_switchControl->setTitleForSegment(
                Strings::format(QStringLiteral("%@（%ld）"), {Strings::localized("school"), schools}), 0);
            m_switchControl->setTitleForSegment(
                Strings::format(QStringLiteral("%@（%ld）"), {Strings::localized("major"), majors}), 1);
            m_wideNames.clear(); // the schools measured go with the list they were in
            if (schoolRowsStayHeld()) {
                // Out of sight: kept as it came and counted, made schools when they come into view.
                m_heldSchoolAnswer = answer;
                m_heldSchools = schoolsIn(answer);
                leftDataList.emplace();
                return PagedList::Page::taken(m_heldSchools);
            }
            m_heldSchoolAnswer.reset();
            m_heldSchools = 0;
            auto page = ModelMapper::map<SchoolBaseInfo>(whole);
            leftDataList = page && page->schoolList ? *page->schoolList : QList<std::shared_ptr<SchoolInfo>>();
            rows = int(leftDataList->size());
        } else {
            auto page = ModelMapper::map<MajorBaseInfo>(whole);
            rightDataList = page && page->selectMajorList ? *page->selectMajorList : QList<std::shared_ptr<MajorInfo>>();
            rows = int(rightDataList->size());
        }
        return PagedList::Page::taken(rows);
    }
    int added = 0;
    if (left) {
        takeHeldSchoolAnswer(); // a next page follows the first
        auto page = ModelMapper::map<SchoolBaseInfo>(whole);
        if (page && page->schoolList && !page->schoolList->isEmpty()) {
            if (!leftDataList)
                leftDataList.emplace();
            leftDataList->append(*page->schoolList);
            added = int(page->schoolList->size());
        }
    } else {
        auto page = ModelMapper::map<MajorBaseInfo>(whole);
        if (page && page->selectMajorList && !page->selectMajorList->isEmpty()) {
            if (!rightDataList)
                rightDataList.emplace();
            rightDataList->append(*page->selectMajorList);
            added = int(page->selectMajorList->size());
        }
    }
    // An empty next page keeps the rows and the footer, and says so.
    if (added == 0)
        return PagedList::Page::refused(Strings::localized("alert_no_more_data"));
    return PagedList::Page::taken(added);
}

// ---------------------------------------------------------------- tabs

void RecommendSchMajorViewController::selectLeft()
{
    if (isSelectLeftOrRight)
        return;
    hideDropDownMenu();
    removeNoDataView();
    addAnalyticsEvent(QStringLiteral("recommend_tab_sch"));
    m_switchControl->setSelectedSegmentIndex(0);
    isSelectLeftOrRight = true;
    if (m_schoolRowsHeld)
        showHeldSchoolRows();
    m_mainScrollView->setContentOffset(0, true);
    for (QPushButton *b : std::as_const(m_majorButtons))
        b->hide();
    m_menu->show();
    if (!leftDataList || leftDataList->isEmpty())
        m_leftHeader->beginRefreshing();
}

void RecommendSchMajorViewController::selectRight()
{
    if (!isSelectLeftOrRight)
        return;
    hideDropDownMenu();
    removeNoDataView();
    addAnalyticsEvent(QStringLiteral("recommend_tab_maj"));
    m_switchControl->setSelectedSegmentIndex(1);
    isSelectLeftOrRight = false;
    makeMajorList();
    m_mainScrollView->setContentOffset(m_mainScrollView->width(), true);
    makeMajorButtons();
    for (QPushButton *b : std::as_const(m_majorButtons))
        b->show();
    m_menu->hide();
    if (!rightDataList || rightDataList->isEmpty())
        m_rightHeader->beginRefreshing();
}

void RecommendSchMajorViewController::switchSelect()
{
    if (m_switchControl->selectedSegmentIndex() == 1)
        selectRight();
    else
        selectLeft();
}

void RecommendSchMajorViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    if (isSelectLeftOrRight)
        searchLeftData();
    else
        searchRightData();
}

void RecommendSchMajorViewController::refreshSchMajorData()
{
    const QVariantMap stored = RecommendFilter::stored();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (it.key() != QLatin1String("filter_type"))
            rightParamDict.insert(it.key(), it.value());
    QStringList removable = RecommendFilter::intentKeys();
    removable << QStringLiteral("cp_result");
    for (const QString &key : std::as_const(removable))
        if (!stored.contains(key))
            rightParamDict.remove(key);
    rightParamDict.remove(QStringLiteral("token"));
    leftParamDict->insert(QStringLiteral("filter_type"), QStringLiteral("sch"));
    rightParamDict.insert(QStringLiteral("filter_type"), QStringLiteral("major"));
    makeMajorList();
    m_leftHeader->beginRefreshing();
    m_rightHeader->beginRefreshing();
}

// ---------------------------------------------------------------- navigation

void RecommendSchMajorViewController::gotoTarget()
{
    addAnalyticsEvent(isSelectLeftOrRight ? QStringLiteral("recommend_intent_sch") : QStringLiteral("recommend_intent_major"));
    hideDropDownMenu();
    auto *target = new TargetViewController;
    target->paramDict = leftParamDict;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(target, true);
    else
        delete target;
}

void RecommendSchMajorViewController::gotoTest()
{
    addAnalyticsEvent(QStringLiteral("recommend_maj_test"));
    auto *test = new TestMainViewController;
    test->setHidesBottomBarWhenPushed(true);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(test, true);
    else
        delete test;
}

void RecommendSchMajorViewController::hideDropDownMenu()
{
    if (m_menu && m_menu->isShow())
        m_menu->tapMenu(m_menu->lastTapMenuIndex());
}

void RecommendSchMajorViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    NavigationController *nav = navigationController();
    if (table == m_leftTableView) {
        if (!leftDataList || indexPath.row >= leftDataList->size())
            return;
        addAnalyticsEvent(QStringLiteral("recommend_sch_detail"));
        const SchoolInfo &school = *leftDataList->at(indexPath.row);
        auto *page = new SchoolViewController;
        page->schId = school.schId.value_or(QString());
        if (nav)
            nav->pushViewController(page, true);
        else
            delete page;
        return;
    }
    if (!rightDataList)
        return;
    const int majors = int(rightDataList->size());
    if (RecommendCellText::isBannerSlot(majors, indexPath.row)) {
        gotoTest();
        return;
    }
    const int index = RecommendCellText::majorIndexForRow(majors, indexPath.row);
    if (index >= majors)
        return;
    addAnalyticsEvent(QStringLiteral("recommend_maj_detail"));
    const MajorInfo &major = *rightDataList->at(index);
    if (!nav)
        return;
    auto *page = new MajorViewController;
    page->majorId = major.majorId.value_or(QString());
    page->diplomaType = major.diplomaType.value_or(QString());
    nav->pushViewController(page, true);
}

// ---------------------------------------------------------------- sort and batch

void RecommendSchMajorViewController::clickMajorCondition(QPushButton *button)
{
    for (QPushButton *b : std::as_const(m_majorButtons))
        static_cast<TitleTabButton *>(b)->setTextColor(b == button ? kBlue : kUnselected);
    const int index = int(m_majorButtons.indexOf(button));
    if (index == 0) {
        rightParamDict.insert(QStringLiteral("major_sortby"), QStringLiteral("salary5"));
        addAnalyticsEvent(QStringLiteral("recommend_maj_sort_salary"));
    } else if (index == 1) {
        rightParamDict.insert(QStringLiteral("major_sortby"), QStringLiteral("match_ratio"));
        addAnalyticsEvent(QStringLiteral("recommend_maj_match_ratio"));
    } else if (index == 2) {
        m_femaleSelected = !m_femaleSelected;
        rightParamDict.insert(QStringLiteral("major_orderby"), m_femaleSelected ? QStringLiteral("desc") : QStringLiteral("asc"));
        button->setText(Strings::format(m_femaleSelected ? QStringLiteral("%@↾") : QStringLiteral("%@⇂"),
                                        {Strings::localized("recommend_schmaj_female_ratio")}));
        rightParamDict.insert(QStringLiteral("major_sortby"), QStringLiteral("female_ratio"));
        addAnalyticsEvent(QStringLiteral("recommend_maj_female_raito"));
    } else {
        return;
    }
    m_rightHeader->beginRefreshing();
}

std::optional<qint64> RecommendSchMajorViewController::numberOfColumnsInMenu(JSDropDownMenu *)
{
    return 2;
}

bool RecommendSchMajorViewController::haveRightTableViewInColumn(qint64)
{
    return false;
}

double RecommendSchMajorViewController::widthRatioOfLeftColumn(qint64)
{
    return 1;
}

std::optional<qint64> RecommendSchMajorViewController::currentLeftSelectedRow(qint64 column)
{
    if (column == 0)
        return sortSelectIndex;
    if (column == 1)
        return batchSelectIndex;
    return 0;
}

qint64 RecommendSchMajorViewController::menuNumberOfRowsInColumn(JSDropDownMenu *, qint64 column, qint64, qint64)
{
    return column == 0 ? sortArr.size() : batchArr.size();
}

QString RecommendSchMajorViewController::menuTitleForColumn(JSDropDownMenu *, qint64 column)
{
    if (column == 0)
        return sortArr.value(0);
    const QString batch = ToolsUtil::getUserConfig().value(QStringLiteral("batch")).toString();
    for (int i = 0; i < batchArr.size(); ++i) {
        const QVariantMap option = batchArr[i].toMap();
        if (option.value(QStringLiteral("value")).toString() == batch) {
            batchSelectIndex = i;
            return option.value(QStringLiteral("name")).toString();
        }
    }
    batchSelectIndex = batchArr.size();
    return {};
}

QString RecommendSchMajorViewController::menuTitleForRowAtIndexPath(JSDropDownMenu *, const JSIndexPath &indexPath)
{
    if (indexPath.column == 0)
        return sortArr.value(int(indexPath.row));
    return batchArr.value(int(indexPath.row)).toMap().value(QStringLiteral("name")).toString();
}

void RecommendSchMajorViewController::menuDidSelectRowAtIndexPath(JSDropDownMenu *, const JSIndexPath &indexPath)
{
    const qint64 r = indexPath.row;
    if (indexPath.column == 0) {
        if (r < 0 || r >= 6)
            return;
        const SortOption &o = kSchoolSorts[r];
        leftParamDict->insert(QStringLiteral("sch_sortby"), QString::fromLatin1(o.sortby));
        leftParamDict->insert(QStringLiteral("sch_orderby"), QString::fromLatin1(o.orderby));
        if (!m_leftHeader->beginRefreshing())
            searchLeftData(); // a choice always asks for the list in its new order
        sortSelectIndex = r;
        addAnalyticsEvent(QString::fromLatin1(o.event));
        return;
    }
    if (r < 0 || r >= batchArr.size())
        return;
    const QString v = batchArr[int(r)].toMap().value(QStringLiteral("value")).toString();
    showHudInfo(Strings::localized("recommend_schmaj_alert_change_batch"));
    leftParamDict->insert(QStringLiteral("batch"), v);
    batchSelectIndex = r;
    // Writes "batch" to the settings and into the stored filter, and posts the refresh notification,
    // on which both lists and the dashboard ask again.
    RecommendFilter::merge({{QStringLiteral("batch"), v}}, {}, {{QStringLiteral("batch"), v}});
    addAnalyticsEvent(QStringLiteral("recommend_sch_batch"));
}

// ---------------------------------------------------------------- views

SegmentedControl *RecommendSchMajorViewController::switchControl() const { return m_switchControl; }
PagingScrollView *RecommendSchMajorViewController::mainScrollView() const { return m_mainScrollView; }
TableView *RecommendSchMajorViewController::leftTableView() const { return m_leftTableView; }
TableView *RecommendSchMajorViewController::rightTableView()
{
    makeMajorList();
    return m_rightTableView;
}
RefreshControl *RecommendSchMajorViewController::leftHeader() const { return m_leftHeader; }
RefreshControl *RecommendSchMajorViewController::rightHeader()
{
    makeMajorList();
    return m_rightHeader;
}
RefreshControl *RecommendSchMajorViewController::leftFooter() const { return m_leftFooter; }
RefreshControl *RecommendSchMajorViewController::rightFooter()
{
    makeMajorList();
    return m_rightFooter;
}
JSDropDownMenu *RecommendSchMajorViewController::dropDownMenu() const { return m_menu; }
QList<QPushButton *> RecommendSchMajorViewController::majorButtons() const { return m_majorButtons; }
