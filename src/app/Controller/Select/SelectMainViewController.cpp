/*
 * Runs a screen of three side-by-side paged lists (schools, majors, wishes) with tabs, sort
 * buttons and slide-up filter panels. Each list has its own condition map and PagedList, reached
 * by the same index as its tab and page. A request first stores its conditions, then the PagedList
 * calls back to add the paging fields and send them, and takeAnswer puts the rows into the page or
 * keeps them while the page is out of sight. The wish list's conditions are merged from the other
 * two, so those must be stored first.
 */
#include "SelectMainViewController.h"

#include "Controller/HTML5/ServerAddressOpener.h"
#include "Controller/Search/SearchViewController.h"
#include "Controller/Select/SelectConditions.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Model/SchoolMajorBaseInfo.h"
#include "Model/SchoolMajorInfo.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/SelectNetworkUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "View/Select/SelectBatchView.h"
#include "View/Select/SelectGuide1View.h"
#include "View/Select/SelectMajorCoverView.h"
#include "View/Select/SelectMaskView.h"
#include "View/Select/SelectPageView.h"
#include "View/Select/SelectSchoolCoverView.h"
#include "View/Select/UIButtonWithRichLabel.h"
#include "foundation/ModelMapper.h"
#include "foundation/ModelReader.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagingScrollView.h"
#include "ui/RefreshControl.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"
#include "ui/ViewAlpha.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QJsonArray>

#include <cstdlib>
#include <utility>

using namespace SelectConditions;

const QString SelectMainViewController::kSelectSchool = QStringLiteral("Notification_Select_School");

namespace {

const QColor kBlue(0, 170, 240);
const QColor kGrey(181, 181, 181);
constexpr int kTabHeight = 44;
constexpr int kBandHeight = 5;
// Shared by the panel's slide and the mask's fade, so that both take the same time.
constexpr int kSlideMs = 500;

const char *const kTabTitleKeys[3] = {"select_tab_school", "select_tab_major", "select_tab_wish"};
// Where each list's answer holds its rows (as the list models read them).
const char *const kRowsPaths[3] = {"data.sch_list", "data.major_list", "data.sch_major_list"};

// How many rows an answer holds: the objects of its row array, each of which the list models make a row.
int rowsIn(const QJsonObject &answer, int index)
{
    // Counts without building any model, which lets an answer for a page out of sight be paged
    // cheaply. An array of two objects and a null counts as 2; a missing array counts as 0.
    const QJsonValue rows = ModelReader::valueAtPath(answer, QString::fromLatin1(kRowsPaths[index]));
    int n = 0;
    for (const QJsonValue &row : rows.toArray())
        n += row.isObject() ? 1 : 0;
    return n;
}

QString tabTitle(int index, qint64 count)
{
    return Strings::localizedFormat(QString::fromLatin1(kTabTitleKeys[index]), {count});
}

} // namespace

// The lists exist before any view does, because initUI sends the first requests through them and
// makePageViews attaches its refresh controls to them.
SelectMainViewController::SelectMainViewController(QObject *parent) : BaseViewController(parent)
{
    setTitle(Strings::localized("tabbar_select"));
    for (int i = 0; i < 3; ++i)
        makeList(i);
}

SelectMainViewController::~SelectMainViewController()
{
    // The pages ask this screen for nothing, but their lists' answers would: none comes after this.
    for (PagedList *l : m_lists)
        l->cancel();
    // The pointers are guarded: a page already destroyed with its parent reads as null here, and
    // deleting null does nothing.
    for (const QPointer<SelectPageView> &p : m_pages)
        delete p.data();
    // The alert lies over the window, not in this screen's view: it goes with the screen that asked,
    // unanswered (so it is asked again next time), rather than stay over whatever shows next.
    delete m_noDataAlert.data();
}

// ---------------------------------------------------------------- load

void SelectMainViewController::configureData()
{
    // What is set here must be ready before initUI runs, which reads noDataFlag and, through
    // loadContentView, the sort titles.
    const QVariantMap app = ToolsUtil::getAppConfig();
    const QString province = app.value(QStringLiteral("current_location")).toString();
    noDataFlag = province == QStringLiteral("北京") || province == QStringLiteral("湖北") || province == QStringLiteral("新疆");
    // The outer index is the page and the inner one the button: left, middle, right. The school
    // page shows two buttons, so its middle entry is empty and only keeps the right title at index
    // 2.
    sortTitleList = {
        {Strings::localized("select_sortby_enroll_rate"), QString(), Strings::localized("select_sortby_overview")},
        {Strings::localized("select_sortby_major_name"), Strings::localized("select_sortby_salary5"),
         Strings::localized("select_sortby_job_wide")},
        {Strings::localized("select_sortby_wish_name"), Strings::localized("select_sortby_enroll_avg_score"),
         Strings::localized("select_sortby_salary5")},
    };
    schoolSearchConditionDict.clear();
    majorSearchConditionDict.clear();
    wishSearchConditionDict.clear();
    QVariantMap user = ToolsUtil::getUserConfig();
    // Saved at once, because defaultMajorConditions reads "user_diploma" from the stored settings
    // for the first major request. A level already chosen is left alone.
    if (!user.contains(QStringLiteral("user_diploma"))) {
        user.insert(QStringLiteral("user_diploma"), QStringLiteral("bk"));
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
}

void SelectMainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The view's size changes reach this controller only through the filter; eventFilter then lays
    // everything out again.
    view()->installEventFilter(this);
}

void SelectMainViewController::initUI()
{
    if (noDataFlag)
        showNoData();
    // The payload is a page index, which gotoSelectPage converts and clamps.
    observe(kSelectSchool, [this](const QVariant &o) { gotoSelectPage(o); });
    observe(QStringLiteral("Notification_Goto_Add_Score"), [this](const QVariant &) { gotoAddScore(); });
    observe(QStringLiteral("Notification_Select_BK_or_ZK"), [this](const QVariant &o) { gotoSelectBatch(o); });
    observe(QStringLiteral("Notification_Select_Switch_Score"), [this](const QVariant &o) { gotoSwitchScore(o); });
    loadTabButtons();
    loadContentView();
    auto *search = new BarButtonItem(QStringLiteral("icon_search@2x"), Strings::localized("search_placeholder"));
    search->setObjectName(QStringLiteral("selectSearchButton"));
    connect(search, &QPushButton::clicked, this, [this] { gotoSearch(); });
    navigationItem()->setLeftBarButtonItem(search);
    // The network layer is asynchronous already: the three first requests go from here, in this order,
    // so that the wish list's conditions merge the school's and the major's.
    requestSelectSchool(std::nullopt, false);
    // requestList stores the conditions before it starts loading, so the maps are filled when the
    // wish request merges them, even though no answer has come yet.
    requestSelectMajor(std::nullopt, false);
    requestSelectWish(std::nullopt, false);
}

void SelectMainViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // While shouldLoadGuide is set, the mask below is not considered at all, so the two never open
    // in the same appearance.
    if (shouldLoadGuide) {
        loadGuide();
        return;
    }
    QVariantMap app = ToolsUtil::getAppConfig();
    if (app.contains(QStringLiteral("app_guide_select_mask")))
        return;
    // The key is saved before the mask shows, not when it is closed, so coming back to the screen
    // does not bring it up again.
    app.insert(QStringLiteral("app_guide_select_mask"), QStringLiteral("YES"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    if (!m_maskView) {
        m_maskView = new SelectMaskView(view()->rect(), view());
        m_maskView->delegate = this;
    }
    // A mask made earlier may have the size of an older layout, so its geometry is set on each
    // showing. Raising it puts it over the siblings created before it, and the focus brings it the
    // keyboard.
    m_maskView->setGeometry(view()->rect());
    m_maskView->show();
    m_maskView->raise();
    m_maskView->setFocus(Qt::OtherFocusReason);
}

// Both viewWillAppear and gotoShowGuide come through here, so they share one stored key: once it
// is set, either call returns without showing anything.
void SelectMainViewController::loadGuide()
{
    QVariantMap app = ToolsUtil::getAppConfig();
    if (app.contains(QStringLiteral("app_guide_select_intro")))
        return;
    app.insert(QStringLiteral("app_guide_select_intro"), QStringLiteral("YES"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    auto *guide = new SelectGuide1View(view()->rect(), view());
    guide->show();
    guide->raise();
    guide->setFocus(Qt::OtherFocusReason);
}

SelectMaskView *SelectMainViewController::maskView() const
{
    return m_maskView;
}

void SelectMainViewController::gotoSelectSchool()
{
    gotoSelectPage(School);
}

void SelectMainViewController::gotoSelectMajor()
{
    gotoSelectPage(Major);
}

void SelectMainViewController::gotoSelectWish()
{
    gotoSelectPage(Wish);
}

void SelectMainViewController::gotoShowGuide()
{
    loadGuide();
}

void SelectMainViewController::showNoData()
{
    if (ToolsUtil::getAppConfig().contains(QStringLiteral("user_know_province_data_incompleted")))
        return;
    auto *alert = AlertController::alert(Strings::localized("alert_title"),
                                         Strings::localized("select_alert_province_data_incompleted"));
    alert->addAction(Strings::localized("action_i_know"), AlertController::ActionStyle::Default, [] {
        // Read again now: other keys were saved since the alert was made, and they stay.
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("user_know_province_data_incompleted"), QStringLiteral("YES"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    });
    alert->show(view());
    // Kept so that the destructor can take the alert away together with the screen.
    m_noDataAlert = alert;
}

void SelectMainViewController::loadTabButtons()
{
    auto *strip = new QWidget(view());
    strip->setObjectName(QStringLiteral("selectTabStrip"));
    AccessibleTraits::setPageTabList(strip);
    for (int i = 0; i < 3; ++i) {
        auto *button = new UIButtonWithRichLabel(strip);
        button->setObjectName(QStringLiteral("selectTab%1").arg(i));
        // Starts with a count of 0; takeAnswer puts in the server's total when the list's first
        // answer arrives.
        button->richTitle = tabTitle(i, 0);
        button->setTitleColor(i == 0 ? kBlue : kGrey);
        button->loadSubviews();
        AccessibleTraits::setPageTab(button, i == 0);
        connect(button, &QPushButton::clicked, this, [this, button] { selectTabButton(button); });
        // The position in this array is also the page index and the list index, so the three must
        // keep the same order.
        m_tabButtons[size_t(i)] = button;
    }
    // Filled through the palette: a style sheet each sent them, and the screen's polish, through the
    // style-sheet machinery for a plain fill.
    m_tabSignView = ViewBackground::filledView(strip, QColor(0, 170, 240));
    m_tabSignView->setObjectName(QStringLiteral("tabSignView"));
    AccessibleTraits::setDecorative(m_tabSignView);
    QWidget *band = ViewBackground::filledView(view(), QColor(246, 246, 246));
    band->setObjectName(QStringLiteral("selectTabBand"));
    AccessibleTraits::setDecorative(band);
}

void SelectMainViewController::loadContentView()
{
    m_mainScrollView = new PagingScrollView(view());
    m_mainScrollView->setObjectName(QStringLiteral("mainScrollView"));
    for (int i = 0; i < 3; ++i) {
        auto *page = new SelectPageView;
        page->setObjectName(QStringLiteral("selectPage%1").arg(i));
        page->selectInfoType = i;
        // The school page has no middle sort, which is why its middle title is skipped below and
        // gotoMiddleSort does nothing there.
        page->sortButtonCount = i == 0 ? 2 : 3;
        page->setLeftButtonTitle(sortTitleList.value(i).value(0));
        if (i != 0)
            page->setMiddleButtonTitle(sortTitleList.value(i).value(1));
        page->setRightButtonTitle(sortTitleList.value(i).value(2));
        page->delegate = this;
        // The order of adding fixes where a page lies: page i starts at offset i times the scroll
        // view's width.
        m_mainScrollView->addPage(page);
        m_pages[size_t(i)] = page;
        // The pages beside the one shown make their sort buttons, list and rows when they come into
        // view: their answers are kept meanwhile.
        const bool shown = i == qBound(0, currentPage, 2);
        page->setRowsHeld(!shown);
        // The page shown first needs its views now, since takeAnswer will add rows to it directly
        // instead of holding them.
        if (shown)
            makePageViews(i);
    }
    // Scrolling is what wakes the held pages, whether it comes from a finger or from a tab being
    // chosen.
    connect(m_mainScrollView, &PagingScrollView::scrolled, this, [this](int x) { showPagesInView(x); });
    // A swipe that comes to rest selects the tab of the page it rests on.
    connect(m_mainScrollView, &PagingScrollView::didEndDecelerating, this, [this] {
        // The width is at least 1 to keep the division valid before the first layout. At a width
        // of 400, resting at offset 800 gives page 2.
        const int w = qMax(1, m_mainScrollView->width());
        const int page = m_mainScrollView->contentOffset() / w;
        currentPage = page;
        selectTabButton(m_tabButtons[size_t(qBound(0, page, 2))]);
    });
    layoutViews();
}

bool SelectMainViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The loaded check comes first, so view() is not asked for while there is no view.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseViewController::eventFilter(watched, event);
}

void SelectMainViewController::layoutViews()
{
    // The scroll view is made after the tab strip, so once it exists the buttons used below exist
    // too. Resizes that come earlier are ignored; loadContentView ends with a layout of its own.
    if (!m_mainScrollView)
        return;
    const int w = view()->width();
    const int h = view()->height();
    QWidget *strip = m_tabButtons[0]->parentWidget();
    strip->setGeometry(0, 0, w, kTabHeight);
    // Each width is the difference of two rounded edges, so the tabs meet without gaps and fill
    // the strip. At a width of 400 the tabs start at 0, 133 and 266 and are 133, 133 and 134 wide.
    for (int i = 0; i < 3; ++i)
        m_tabButtons[size_t(i)]->setGeometry(i * w / 3, 0, (i + 1) * w / 3 - i * w / 3, kTabHeight);
    const QRect tab = m_tabButtons[size_t(qBound(0, currentPage, 2))]->geometry();
    m_tabSignView->setGeometry(tab.x(), kTabHeight - 2, w / 3, 2);
    if (auto *band = view()->findChild<QWidget *>(QStringLiteral("selectTabBand"), Qt::FindDirectChildrenOnly))
        band->setGeometry(0, kTabHeight, w, kBandHeight);
    m_mainScrollView->setGeometry(0, kTabHeight + kBandHeight, w, qMax(0, h - kTabHeight - kBandHeight));
    // The offset is in pixels, so after a change of width the old one would lie between two pages.
    // It is set without animation to keep the current page in place.
    m_mainScrollView->setContentOffset(qBound(0, currentPage, 2) * w, false);
    if (m_maskView)
        m_maskView->setGeometry(view()->rect());
    // Hidden panels are left out: gotoSelectCondition takes the bounds afresh when it slides one
    // in.
    for (const QPointer<QWidget> &cover : m_coverViews)
        if (cover && cover->isVisible())
            cover->setGeometry(view()->rect());
    if (m_backgroundMaskView)
        m_backgroundMaskView->setGeometry(view()->rect());
}

PagingScrollView *SelectMainViewController::mainScrollView() const
{
    return m_mainScrollView;
}

QWidget *SelectMainViewController::backgroundMaskView() const
{
    return m_backgroundMaskView;
}

SelectPageView *SelectMainViewController::page(int index) const
{
    // Null for an index out of range and also for a page already destroyed, so callers have to
    // check the result.
    return index >= 0 && index < 3 ? m_pages[size_t(index)].data() : nullptr;
}

QWidget *SelectMainViewController::coverView(int selectInfoType) const
{
    // There are only two panels; index 1 serves both the major and the wish page.
    return selectInfoType >= 0 && selectInfoType < 2 ? m_coverViews[size_t(selectInfoType)].data() : nullptr;
}

// ---------------------------------------------------------------- tabs and pages

void SelectMainViewController::selectTabButton(UIButtonWithRichLabel *button)
{
    // Taps, finished swipes and gotoSelectPage all end here, which keeps the colours, the
    // accessible state, the blue sign and currentPage in step. A button that is neither of the
    // first two counts as the wish tab.
    const int index = button == m_tabButtons[School] ? 0 : button == m_tabButtons[Major] ? 1 : 2;
    for (UIButtonWithRichLabel *b : m_tabButtons) {
        b->setTitleColor(b == button ? kBlue : kGrey);
        AccessibleTraits::setPageTab(b, b == button);
    }
    const int w = view()->width();
    m_tabSignView->setGeometry(button->x(), kTabHeight - 2, w / 3, 2);
    currentPage = index;
    switchScrollViewPage(index);
}

// Lets a held page make its views and show its rows once any of it is in view: during a drag, or
// passed on the way to a tab.
void SelectMainViewController::showPagesInView(int x)
{
    const int w = m_mainScrollView ? m_mainScrollView->width() : 0;
    if (w <= 0)
        return;
    // A page shows as soon as its start is less than one width away from the offset. At a width of
    // 400 and offset 100, page 1 is 300 away and wakes, while page 2 is 700 away and stays held.
    for (int i = 0; i < 3; ++i)
        if (SelectPageView *p = m_pages[size_t(i)]; p && p->rowsHeld() && std::abs(x - i * w) < w) {
            // The order matters: the list view is made first, then the kept answers become rows,
            // and only then is the page released. From that point takeAnswer adds rows to it
            // directly.
            makePageViews(i);
            takeHeldAnswers(i);
            p->setRowsHeld(false);
        }
}

void SelectMainViewController::makePageViews(int index)
{
    SelectPageView *page = m_pages[size_t(index)];
    // An existing table means the views were made before; a second pass would attach another
    // header and footer to the same list.
    if (!page || page->curTableView())
        return;
    // Must come before the controls are attached, because the table they belong to is made by it.
    page->loadSubviews();
    PagedList *l = m_lists[size_t(index)];
    RefreshControl *header = l->addHeader(page->curTableView());
    RefreshControl *footer = l->addFooter(page->curTableView());
    // The next page comes only when the person pulls for it or presses the footer.
    footer->setLoadsOnRelease(true);
    page->setRefreshControls(header, footer);
}

void SelectMainViewController::switchScrollViewPage(int page)
{
    if (m_mainScrollView)
        m_mainScrollView->setContentOffset(page * m_mainScrollView->width(), true);
}

void SelectMainViewController::gotoSelectPage(const QVariant &page)
{
    // Stored even when there is no view yet: loadContentView then makes this page the one shown
    // first. A payload of 7 is clamped to 2, and one that is no number gives 0.
    currentPage = qBound(0, page.toInt(), 2);
    switchScrollViewPage(currentPage);
    // The scroll from code tells nobody when it rests: the tab follows here.
    if (isViewLoaded())
        selectTabButton(m_tabButtons[size_t(currentPage)]);
}

void SelectMainViewController::gotoAddScore()
{
    if (TabBarController *tabs = tabBarController())
        tabs->setSelectedIndex(0);
}

void SelectMainViewController::gotoSearch()
{
    // Made without a parent, so if there is no navigation controller to push it on, it has to be
    // deleted here.
    auto *search = new SearchViewController;
    search->setHidesBottomBarWhenPushed(true);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(search, true);
    else
        delete search;
}

void SelectMainViewController::openURL(const QString &address)
{
    // Only the web host's pages open inside; any other http(s) address goes to the browser.
    ServerAddressOpener::openFrom(this, address, Strings::localized("alert_cannot_connect_server"));
}

// ---------------------------------------------------------------- filter panels

QWidget *SelectMainViewController::makeCoverView(int selectInfoType)
{
    SelectCoverBaseView *cover = nullptr;
    if (selectInfoType == 0)
        cover = new SelectSchoolCoverView(view()->rect(), view());
    else
        cover = new SelectMajorCoverView(view()->rect(), view());
    // The delegate and the type are set before loadSubviews, so they are in place while the panel
    // builds its contents.
    cover->delegate = this;
    cover->selectInfoType = selectInfoType;
    cover->loadSubviews();
    // A major panel made after a batch was chosen in the school panel follows that batch at once.
    if (auto *major = qobject_cast<SelectMajorCoverView *>(cover))
        if (auto *school = qobject_cast<SelectSchoolCoverView *>(m_coverViews[0].data()))
            if (!school->batchView->selectBatch.isEmpty())
                major->gotoSwitchMajor(school->batchView->selectBatch);
    return cover;
}

void SelectMainViewController::gotoSelectCondition()
{
    // The major and the wish page share the second panel, so choices made from either are the same
    // choices.
    const int type = currentPage != 0 ? 1 : 0;
    QWidget *cover = m_coverViews[size_t(type)];
    if (!cover) {
        cover = makeCoverView(type);
        if (!cover)
            return;
        // Kept for later openings, so the panel is built once and comes back with what was chosen
        // in it.
        m_coverViews[size_t(type)] = cover;
    }
    const QRect bounds = view()->rect();
    if (!m_backgroundMaskView) {
        m_backgroundMaskView = new QWidget(view());
        m_backgroundMaskView->setObjectName(QStringLiteral("backgroundMaskView"));
        m_backgroundMaskView->setStyleSheet(QStringLiteral("background: rgba(0,0,0,153);"));
        m_backgroundMaskView->setGeometry(bounds);
        // Starts fully transparent, so that the first opening fades in like the later ones.
        ViewAlpha::setAlpha(m_backgroundMaskView, 0);
    }
    m_backgroundMaskView->show();
    m_backgroundMaskView->raise();
    ViewAlpha::fade(m_backgroundMaskView, 1, kSlideMs);
    // Changing a widget's parent hides it, so show comes after. The panel is raised after the mask
    // to lie above it.
    cover->setParent(view());
    cover->show();
    cover->raise();
    // The slide starts one full height below the view. At a height of 600, t = 0.25 puts the panel
    // at y = 450 and t = 1 puts it at 0.
    const QRect below(0, bounds.height(), bounds.width(), bounds.height());
    // A guarded pointer, since the panel may be destroyed while the slide is still running.
    QPointer<QWidget> panel(cover);
    Animations::run(this, QStringLiteral("fade"), kSlideMs, [panel, below, bounds](qreal t) {
        if (panel)
            panel->setGeometry(below.x(), int(below.y() + (bounds.y() - below.y()) * t), bounds.width(), bounds.height());
    }, {});
}

void SelectMainViewController::gotoHiddeCoverView()
{
    QPointer<QWidget> cover = m_coverViews[size_t(currentPage != 0 ? 1 : 0)];
    QPointer<QWidget> mask = m_backgroundMaskView;
    if (mask)
        ViewAlpha::fade(mask, 0, kSlideMs);
    // Without a panel there is no slide whose end would hide the mask, so it is hidden straight
    // away.
    if (!cover) {
        if (mask)
            mask->hide();
        return;
    }
    const QRect bounds = view()->rect();
    // The reverse of the opening slide: at a height of 600, t = 0.25 gives y = 150, and at t = 1
    // the panel lies just below the view. Panel and mask are hidden only when it has finished.
    Animations::run(this, QStringLiteral("fade"), kSlideMs, [cover, bounds](qreal t) {
        if (cover)
            cover->setGeometry(0, int(bounds.height() * t), bounds.width(), bounds.height());
    }, [cover, mask] {
        // Hidden, never destroyed: a panel keeps its choices for the next time.
        if (cover)
            cover->hide();
        if (mask)
            mask->hide();
    });
}

// ---------------------------------------------------------------- lists

QVariantMap &SelectMainViewController::conditionsOf(int index)
{
    // Returns the member itself, not a copy, so what callers write is kept for the list's later
    // requests. An index other than School or Major gives the wish map.
    return index == School ? schoolSearchConditionDict : index == Major ? majorSearchConditionDict : wishSearchConditionDict;
}

int &SelectMainViewController::counterOf(int index)
{
    return index == School ? schoolPage : index == Major ? majorPage : wishPage;
}

void SelectMainViewController::makeList(int index)
{
    auto *l = new PagedList(kPageCount, this);
    // Runs for first and further pages alike and reads the conditions at that moment, so they must
    // be stored before a load is started.
    l->setRequest([this, index](qint64 start, int, const PagedList::Done &done) {
        QVariantMap &conditions = conditionsOf(index);
        // Derived from the start row: with 20 rows a page, start 40 is page 2, counted from 0.
        counterOf(index) = int(start / kPageCount);
        // The paging fields are written into the stored map itself. Copies and merges of it may
        // therefore carry an old "start", which does no harm because the list that uses them
        // overwrites it here.
        conditions.insert(QStringLiteral("start"), start);
        conditions.insert(QStringLiteral("count"), kPageCount);
        sendList(index, done);
    });
    l->setMap([this, index](const QJsonObject &answer, bool replace) { return takeAnswer(index, answer, replace); });
    // Rows kept for a page out of sight count as loaded, because takeAnswer compares this number
    // with the server's total. Without them a held list would seem empty however many pages had
    // come.
    l->setRowCount([this, index] {
        SelectPageView *p = page(index);
        if (!p)
            return 0;
        const qsizetype shown = index == School ? p->schoolList.size() : index == Major ? p->majorList.size() : p->wishList.size();
        return int(shown) + m_held[size_t(index)].rows;
    });
    l->didLoad = [this, index](bool, const PagedList::Page &) {
        if (SelectPageView *p = page(index))
            p->reloadData();
    };
    l->didFail = [this, index](const PagedList::Failure &failure) {
        // What was shown stays: rows, count and titles. The refresh state ends; the reason is told
        // (a lost connection by the request layer's own overlay).
        if (SelectPageView *p = page(index))
            p->reloadData();
        if (!failure.transport)
            showHudInfo(failure.why.isEmpty() ? Strings::localized("alert_server_died") : failure.why);
    };
    m_lists[size_t(index)] = l;
}

// The conditions are copied, so a later change to the stored map does not alter the request being
// sent.
void SelectMainViewController::sendList(int index, const PagedList::Done &done)
{
    const QVariantMap conditions = conditionsOf(index);
    // The utility object ends with this function while the answer comes later, so the completion
    // holds its own copy of `done` and refers to nothing local.
    auto completion = [done](const std::optional<QJsonObject> &answer) { done(answer); };
    SelectNetworkUtil util;
    if (index == School)
        util.selectSchool(conditions, completion);
    else if (index == Major)
        util.selectMajor(conditions, completion);
    else
        util.selectWish(conditions, completion);
}

PagedList::Page SelectMainViewController::takeAnswer(int index, const QJsonObject &answer, bool replace)
{
    // Checked before anything is changed: a refused answer leaves the rows, the held answers and
    // the tab's count as they were.
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code != 0)
        return PagedList::Page::refused(error.message);
    SelectPageView *p = page(index);
    if (!p)
        return PagedList::Page::taken(0);
    if (index == School) {
        // The wish page's average score is of the year the school answer names.
        const qint64 year = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("year")).toVariant().toLongLong();
        if (SelectPageView *wish = page(Wish))
            wish->setMiddleButtonTitle(
                Strings::format(QStringLiteral("%ld%@%@"), {year % 1000, Strings::localized("year"),
                                                            Strings::localized("select_sortby_enroll_avg_score")}));
    }
    qint64 count = 0;
    int rows = 0;
    if (p->rowsHeld()) {
        // Out of sight: kept as it came; its rows and the server's total are counted for the tab and
        // the paging.
        HeldAnswers &held = m_held[size_t(index)];
        // A new first page makes the kept answers obsolete. Dropping them also resets the row
        // count, which would otherwise include rows of earlier conditions.
        if (replace)
            held = {};
        // The flag is stored with the answer so that takeHeldAnswers can later replace or append
        // just as it would have happened on arrival.
        held.answers.append({answer, replace});
        rows = rowsIn(answer, index);
        held.rows += rows;
        count = ModelReader::toInteger(ModelReader::valueAtPath(answer, QStringLiteral("data.count"))).value_or(0);
    } else {
        rows = addRows(index, answer, replace, count);
    }
    m_tabButtons[size_t(index)]->setRichText(tabTitle(index, count));
    // The rows are already stored, so rowCount below includes them. With a total of 40, the second
    // page of 20 brings it to 40 and ends the list without asking for an empty third page. When
    // the total is 0 or missing, only a page of fewer than 20 rows ends it.
    PagedList::Page page = PagedList::Page::taken(rows);
    const PagedList *l = m_lists[size_t(index)];
    // A short page ends the list, and so does reaching the server's total.
    page.atEnd = rows < kPageCount || (count > 0 && l->rowCount() >= count);
    return page;
}

// Returns how many rows this one answer brought, while `count` receives the server's total for the
// whole list. The page must exist; both callers have made sure of that.
int SelectMainViewController::addRows(int index, const QJsonObject &answer, bool replace, qint64 &count)
{
    SelectPageView *p = page(index);
    const std::optional<QJsonObject> whole(answer);
    if (index == School) {
        const auto model = ModelMapper::map<SchoolBaseInfo>(whole);
        // An answer without a model or a list counts as no rows. With `replace` set it therefore
        // empties the page instead of leaving old rows there.
        const auto taken = model && model->schoolList ? *model->schoolList : QList<std::shared_ptr<SchoolInfo>>();
        // The void casts give both branches of the conditional the same type, since assigning and
        // appending return different ones.
        replace ? void(p->schoolList = taken) : p->schoolList.append(taken);
        count = model ? model->count : 0;
        return int(taken.size());
    }
    if (index == Major) {
        const auto model = ModelMapper::map<MajorBaseInfo>(whole);
        const auto taken = model && model->selectMajorList ? *model->selectMajorList : QList<std::shared_ptr<MajorInfo>>();
        replace ? void(p->majorList = taken) : p->majorList.append(taken);
        count = model ? model->count : 0;
        return int(taken.size());
    }
    const auto model = ModelMapper::map<SchoolMajorBaseInfo>(whole);
    const auto taken = model && model->schMajorList ? *model->schMajorList : QList<std::shared_ptr<SchoolMajorInfo>>();
    replace ? void(p->wishList = taken) : p->wishList.append(taken);
    count = model ? model->count : 0;
    return int(taken.size());
}

void SelectMainViewController::takeHeldAnswers(int index)
{
    // Emptied before the rows go to the page; otherwise rowCount would count them twice, once as
    // shown and once as held.
    HeldAnswers held = std::exchange(m_held[size_t(index)], {});
    // Filled by addRows but not used: takeAnswer already put the total on the tab when each answer
    // arrived.
    qint64 count = 0;
    // Replayed in order of arrival: the first page replaces the page's rows and the following ones
    // append to them.
    for (const auto &[answer, replace] : std::as_const(held.answers))
        addRows(index, answer, replace, count);
}

void SelectMainViewController::requestList(int index, const std::optional<QVariantMap> &conditions, bool isLoadMore)
{
    // Any conditions passed along are ignored for a further page, which has to belong to the same
    // query as the rows already there.
    if (isLoadMore) {
        m_lists[size_t(index)]->loadMore();
        return;
    }
    // Without conditions the stored ones are used again, so the call acts as a refresh of the same
    // query.
    if (conditions)
        conditionsOf(index) = *conditions;
    // A first page: any answer still on its way for this list belongs to earlier conditions and is dropped.
    m_lists[size_t(index)]->reload();
}

void SelectMainViewController::requestSelectSchool(const std::optional<QVariantMap> &conditions, bool isLoadMore)
{
    // No conditions means the defaults built from the current settings, not the conditions last
    // used; to repeat those, loadData goes to requestList directly.
    QVariantMap c = conditions ? *conditions : defaultSchoolConditions(ToolsUtil::getAppConfig(), ToolsUtil::getUserConfig());
    if (!c.contains(QStringLiteral("sortby")))
        c.insert(QStringLiteral("sortby"), QStringLiteral("touch_ratio"));
    requestList(School, c, isLoadMore);
}

void SelectMainViewController::requestSelectMajor(const std::optional<QVariantMap> &conditions, bool isLoadMore)
{
    QVariantMap c = conditions ? *conditions : defaultMajorConditions(ToolsUtil::getAppConfig(), ToolsUtil::getUserConfig());
    // Conditions from a caller may lack a sort, and the request should still name one; a sort
    // already present is kept.
    if (!c.contains(QStringLiteral("sortby")))
        c.insert(QStringLiteral("sortby"), QStringLiteral("salary5"));
    requestList(Major, c, isLoadMore);
}

void SelectMainViewController::requestSelectWish(const std::optional<QVariantMap> &conditions, bool isLoadMore)
{
    QVariantMap c;
    if (conditions) {
        c = *conditions;
        if (!c.contains(QStringLiteral("sortby")))
            c.insert(QStringLiteral("sortby"), QStringLiteral("avg_score"));
    } else {
        // The major map is merged last, so its sort wins: with the defaults, the first wish list
        // is sorted by salary5. The avg_score fallback above applies only to conditions handed in
        // without a sort.
        c = merged({}, schoolSearchConditionDict, majorSearchConditionDict);
    }
    requestList(Wish, c, isLoadMore);
}

void SelectMainViewController::requestGetBatchList()
{
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    // The rows are read and turned into text while the database is open, so nothing depends on it
    // after closeDB.
    const QString scoreList = batchScoreList(db.selectUserScoreDataForGetBatch());
    db.closeDB();
    UserNetworkUtil().getBatchList(batchListParams(ToolsUtil::getAppConfig(), ToolsUtil::getUserConfig(), scoreList));
}

void SelectMainViewController::sort(const char *key)
{
    const int index = qBound(0, currentPage, 2);
    if (!key)
        return; // the name sort of the major and wish pages asks for nothing
    counterOf(index) = 0;
    // Starts from the list's stored conditions, so sorting keeps the filters that were chosen.
    QVariantMap c = conditionsOf(index);
    // Takes in filters chosen since the wish list last asked. The merge also brings the major
    // list's sort, so the chosen key has to be inserted after it.
    if (index == Wish)
        c = merged(c, schoolSearchConditionDict, majorSearchConditionDict);
    c.insert(QStringLiteral("sortby"), QString::fromLatin1(key));
    requestList(index, c, false);
}

void SelectMainViewController::gotoLeftSort()
{
    // Only the school page has a request behind its left button; on the others the null key makes
    // sort return at once.
    sort(currentPage == School ? "touch_ratio" : nullptr);
}

void SelectMainViewController::gotoMiddleSort()
{
    if (currentPage == Major)
        sort("salary5");
    else if (currentPage == Wish)
        sort("avg_score");
}

void SelectMainViewController::gotoRightSort()
{
    sort(currentPage == School ? "sch_rank" : currentPage == Major ? "job_wide_ratio" : "salary5");
}

// Reloads the current list from its first page with its stored conditions, so the filters and the
// sort survive.
void SelectMainViewController::loadData()
{
    const int index = qBound(0, currentPage, 2);
    counterOf(index) = 0;
    requestList(index, std::nullopt, false);
}

void SelectMainViewController::loadMoreData()
{
    requestList(qBound(0, currentPage, 2), std::nullopt, true);
}

namespace {

// The panels hand back no sort: each list goes on in the sort its page shows chosen, the one it last
// asked with.
QVariantMap withSortOf(QVariantMap conditions, const QVariantMap &current)
{
    const QString key = QStringLiteral("sortby");
    // When the list has no sort stored yet, nothing is added, and the request method fills in its
    // default.
    if (current.contains(key))
        conditions.insert(key, current.value(key));
    return conditions;
}

} // namespace

void SelectMainViewController::gotoSelect(const QVariantMap &conditions, int selectInfoType, int conditionCount)
{
    // The panel's own list is requested first, because that stores the new conditions which the
    // wish merge below reads. In the other order the wish list would be filtered by the previous
    // choice.
    if (selectInfoType == 0) {
        schoolPage = 0;
        requestSelectSchool(withSortOf(conditions, schoolSearchConditionDict), false);
        if (SelectPageView *p = page(School))
            p->updateSelectConditionButtonTitle(conditionCount);
    } else if (selectInfoType == 1) {
        majorPage = 0;
        requestSelectMajor(withSortOf(conditions, majorSearchConditionDict), false);
        if (SelectPageView *p = page(Major))
            p->updateSelectConditionButtonTitle(conditionCount);
    }
    wishPage = 0;
    // The school's and the major's sorts come with their conditions; the wish list keeps its own.
    QVariantMap wish = withSortOf(merged(wishSearchConditionDict, schoolSearchConditionDict, majorSearchConditionDict),
                                  wishSearchConditionDict);
    // Inserted after the merge, so the level in the user's settings wins over one that came with
    // the school or major conditions.
    wish.insert(QStringLiteral("diploma"), settingText(ToolsUtil::getUserConfig(), "user_diploma"));
    requestSelectWish(wish, false);
}

void SelectMainViewController::gotoSelectBatch(const QVariant &batch)
{
    const QString code = batch.toString();
    // The level goes with the batch, so the list is never asked for a batch of the other level.
    const QString diploma = diplomaOfBatch(code);
    // Both maps get the batch, but only the major list is asked again here; the wish list's map
    // waits for its next request. When the code has no known prefix, the level already in the map
    // stays.
    for (QVariantMap *c : {&majorSearchConditionDict, &wishSearchConditionDict}) {
        c->insert(QStringLiteral("batch"), code);
        if (!diploma.isEmpty())
            c->insert(QStringLiteral("diploma"), diploma);
    }
    majorPage = 0;
    // The whole stored map is handed back, so the other filters and the sort stay as they were.
    requestSelectMajor(majorSearchConditionDict, false);
}

void SelectMainViewController::gotoSwitchScore(const QVariant &score)
{
    // Expects exactly three values in the order score, grade_cnt, grade_rank. A payload that is no
    // list converts to an empty one and is ignored, as is a list of any other length.
    const QVariantList entries = score.toList();
    if (entries.size() != 3)
        return;
    // The wish list follows the chosen score at its next request; the school panel's own OK carries
    // it for the school list.
    wishSearchConditionDict.insert(QStringLiteral("score"), entries.at(0).toString());
    wishSearchConditionDict.insert(QStringLiteral("grade_cnt"), entries.at(1).toString());
    wishSearchConditionDict.insert(QStringLiteral("grade_rank"), entries.at(2).toString());
}
