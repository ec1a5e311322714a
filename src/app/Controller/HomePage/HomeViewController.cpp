/*
 * Builds a scrolling home page from two server answers and opens web pages for what is tapped on
 * it. Loading is a chain: getRankData asks for the rankings, handleRankAnswer then asks for the
 * banners whatever came back, and handleBannerAnswer ends in buildContent, so both lists are
 * settled before views are made from them. A failed answer falls back to the copy stored by the
 * last good one. layoutContent is the one place that stacks the parts, and runs again after
 * building and at each resize of the view. Taps come back as indexes into kActions and rankList,
 * or as an address stored on a banner page.
 */
#include "HomeViewController.h"

#include "BannerPageLinks.h"
#include "Controller/HTML5/ServerAddressOpener.h"
#include "Controller/Search/SearchViewController.h"
#include "Controller/V3/SelectLocationViewController.h"
#include "DeviceProvinceLookup.h"
#include "Model/BannerBaseInfo.h"
#include "Model/BannerInfo.h"
#include "Model/RankBaseInfo.h"
#include "Model/RankInfo.h"
#include "Network/BannerNetworkUtil.h"
#include "Network/ServerUtil.h"
#include "Service/HomeCacheUtil.h"
#include "Util/ToolsUtil.h"
#include "View/BannerPageButton.h"
#include "View/HXInfiniteScrollView.h"
#include "View/HomeRankingsView.h"
#include "View/HomeToolsView.h"
#include "View/RoundedGroundView.h"
#include "View/TintedBarButton.h"
#include "foundation/Logger.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/CustomData.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PointerScroller.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollArea>

#include <cmath>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kMoreColor(51, 51, 51);

} // namespace

// The order matters: a tool's index here is its place in the grid and the number clickActionButton
// gets back, so a moved entry moves its picture, title and page together. The grid fills row by
// row, three to a row, which puts entry 4 in the middle of the second row.
const HomeViewController::Action HomeViewController::kActions[kActionCount] = {
    {"home_search_scores", "icon_home_quary_score@2x", "query_score"},
    {"home_search_school", "icon_home_scholl@2x", "location_list"},
    {"home_search_major", "icon_home_major@2x", "major_category_list"},
    {"home_rank", "icon_home_ranking@2x", "ranking_list"},
    {"home_report", "icon_home_report@2x", "analyze/set_score"},
    {"home_match_school", "icon_home_school_recommend@2x", "recommend_sch"},
};

HomeViewController::HomeViewController(QObject *parent) : BaseViewController(parent) {}

HomeViewController::~HomeViewController() = default;

// Must run before the page is built, since initRankingView takes the row height and layoutContent
// the banner height. A screen 320 wide gives rows of 160 and a banner of 120. Neither is worked
// out again when the view is resized.
void HomeViewController::configureData()
{
    const qreal w = Screen::width();
    m_rowHeight = w / 2;
    m_bannerHeight = 3 * w / 8;
}

void HomeViewController::initUI()
{
    auto *search = new BarButtonItem(QStringLiteral("icon_search@2x"), Strings::localized("home_banner_search"));
    search->setObjectName(QStringLiteral("homeSearchButton"));
    connect(search, &QPushButton::clicked, this, &HomeViewController::clickSearch);
    navigationItem()->setLeftBarButtonItem(search);

    // Blue, 4 points in from either side: painted as a sheet saying so drew it, without sending the
    // button (and the bar's polish) through the style-sheet machinery.
    m_locationButton = new TintedBarButton(kBlue, 4);
    m_locationButton->setObjectName(QStringLiteral("homeLocationButton"));
    m_locationButton->setFont(Fonts::systemFont(12));
    m_locationButton->setIcon(QIcon(Images::named(QStringLiteral("icon_location@2x"))));
    m_locationButton->setMinimumWidth(60);
    connect(m_locationButton, &QPushButton::clicked, this, &HomeViewController::clickSelectLocation);
    navigationItem()->setRightBarButtonItem(m_locationButton);
    // With no province stored the text is empty, and setLocationTitle then gives the button a
    // spoken name that says so.
    setLocationTitle(ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString());

    auto *mainView = new ScrollView(view());
    mainView->scroller()->setShowsIndicators(false);
    m_mainView = mainView;
    m_mainView->setObjectName(QStringLiteral("homeMainView"));
    // layoutContent sets the content's size itself. If the scroll area resized it to the viewport,
    // the page would lose the height that makes it scroll.
    m_mainView->setWidgetResizable(false);
    // The grey band above the rankings is one of the content's marks rather than a view of its own
    // made, polished and shown at every open. The white comes from the palette, filled only where the
    // window repaints (a ground painted whole would run down the page's full height at each paint).
    m_content = new RoundedGroundView(Qt::transparent, 0);
    m_content->setObjectName(QStringLiteral("homeContent"));
    m_mainView->setWidget(m_content);
    ViewBackground::fill(m_content, Qt::white);
    // eventFilter places the scroll area and lays the content out again whenever the view changes
    // size.
    view()->installEventFilter(this);

    getRankData();
    initActionView();
    // At this point the tools are the only part to place. The carousel and the rankings join them
    // in buildContent, once the answers are in.
    layoutContent();
}

void HomeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    initLocation();
    observe(SelectLocationViewController::kNotificationName, [this](const QVariant &object) { updateSelectedLocation(object); });
}

// ---------------------------------------------------------------- answers and the offline copies

void HomeViewController::loadCacheData()
{
    loadCachedBanners();
    loadCachedRanks();
}

// With no stored copy bannerList stays as it was, possibly unset, and buildContent then leaves the
// carousel out.
void HomeViewController::loadCachedBanners()
{
    if (const auto answer = HomeCacheUtil::sharedInstance().cachedAnswer(QString::fromLatin1(HomeCacheUtil::kBannerListCache)))
        bannerList = ModelMapper::map<BannerBaseInfo>(answer)->banners();
}

void HomeViewController::loadCachedRanks()
{
    if (const auto answer = HomeCacheUtil::sharedInstance().cachedAnswer(QString::fromLatin1(HomeCacheUtil::kRankingListCache)))
        rankList = ModelMapper::map<RankBaseInfo>(answer)->sections();
}

// First link of the loading chain. The banners are asked for from handleRankAnswer, not here, so
// the page is never built with one answer still on its way.
void HomeViewController::getRankData()
{
    // The answer may come after this screen is gone. The QPointer turns null then and the answer
    // is dropped.
    QPointer<HomeViewController> self(this);
    BannerNetworkUtil().getRanks(nullptr, [self](const std::optional<QJsonObject> &answer) {
        if (self)
            self->handleRankAnswer(answer);
    });
}

void HomeViewController::getBannerData()
{
    QPointer<HomeViewController> self(this);
    BannerNetworkUtil().getBanner(nullptr, [self](const std::optional<QJsonObject> &answer) {
        if (self)
            self->handleBannerAnswer(answer);
    });
}

// Settles rankList, from the answer or from the stored copy, before the banner request goes out.
void HomeViewController::handleRankAnswer(const std::optional<QJsonObject> &answer)
{
    const BaseNetworkUtil::ErrorCode error = BannerPageLinks::checkAnswer(answer);
    // Code 0 has to mean that an answer is present, because the branch reads *answer without
    // testing it again.
    if (error.code == 0) {
        HomeCacheUtil::sharedInstance().storeAnswer(*answer, QString::fromLatin1(HomeCacheUtil::kRankingListCache));
        rankList = ModelMapper::map<RankBaseInfo>(answer)->sections();
    } else {
        // Refused, incomplete or lost: the offline copy stands in, read only now (a good answer, the
        // usual case, makes it needless). A lost transfer is told by the frame.
        if (answer) {
            LOG_ERROR(QStringLiteral("rankings: %1").arg(error.message));
            showHudInfo(error.message);
        }
        loadCachedRanks();
    }
    // Outside both branches on purpose: a failed ranking request must still lead to the banners,
    // or the page would never be built.
    getBannerData();
}

// Last link of the chain, with the same fallback as the rankings. buildContent is reached on
// success and on failure alike.
void HomeViewController::handleBannerAnswer(const std::optional<QJsonObject> &answer)
{
    const BaseNetworkUtil::ErrorCode error = BannerPageLinks::checkAnswer(answer);
    if (error.code == 0) {
        HomeCacheUtil::sharedInstance().storeAnswer(*answer, QString::fromLatin1(HomeCacheUtil::kBannerListCache));
        bannerList = ModelMapper::map<BannerBaseInfo>(answer)->banners();
    } else {
        if (answer) {
            LOG_ERROR(QStringLiteral("banners: %1").arg(error.message));
            showHudInfo(error.message);
        }
        loadCachedBanners();
    }
    buildContent();
}

void HomeViewController::buildContent()
{
    // Built once per load: the carousel when there are banners, the rankings when there are any.
    if (!m_built) {
        // Set before any view is made, so a nested call could not build the page twice.
        m_built = true;
        if (bannerList && !bannerList->isEmpty())
            initBannerView();
        if (rankList && !rankList->isEmpty())
            initRankingView();
        layoutContent();
        // Shown once placed: shown at a new view's few points first, it laid its pages out there and
        // again at its place.
        if (m_bannerView)
            m_bannerView->show();
        if (m_rankingsView)
            m_rankingsView->show();
    }
    emit contentBuilt();
}

// ---------------------------------------------------------------- building

void HomeViewController::initBannerView()
{
    // The carousel is handed plain indexes, 0 to size - 1, and the page maker below turns each
    // back into its banner.
    QVariantList items;
    for (int i = 0; i < bannerList->size(); ++i)
        items << i;
    // bannerList can be replaced by a later answer. Pages made after that still look their index
    // up in the list the indexes were counted from.
    const QList<std::shared_ptr<BannerInfo>> banners = *bannerList; // the carousel's own copy
    m_bannerView = HXInfiniteScrollView::initWithDataSource(
        items,
        [this, banners](const QVariant &item) -> QWidget * {
            const auto &banner = banners.at(item.toInt());
            auto *page = new BannerPageButton;
            page->setObjectName(QStringLiteral("homeBannerPage"));
            page->setPictureURL(banner->pic.value_or(QString()));
            page->setAccessibleName(Strings::localizedFormat(QStringLiteral("home_banner_page"),
                                                             {banner->title.value_or(QString())}));
            // The address travels with the page, so clickBanner needs neither the index nor the
            // list.
            CustomData::setCustomData(page, banner->webUrl.value_or(QString()));
            connect(page, &QAbstractButton::clicked, this, [this, page] { clickBanner(page); });
            return page;
        },
        m_content);
    m_bannerView->setObjectName(QStringLiteral("homeBannerView"));
}

void HomeViewController::initActionView()
{
    // One view paints the six tools (a widget each made, polished and placed twelve more at every open).
    m_actionView = new HomeToolsView(Fonts::systemFont(14), m_content);
    m_actionView->setObjectName(QStringLiteral("homeActionView"));
    QList<HomeToolsView::Tool> tools;
    // Appended in table order, so tool i of the view is kActions[i] in the loop below and in the
    // press handler.
    for (const Action &action : kActions)
        tools.append({Images::named(QString::fromLatin1(action.image)), Strings::localized(action.titleKey)});
    m_actionView->setTools(tools);
    const qreal s = kActionSpacing;
    // Four gaps and three columns fill the screen's width. At 320 that is (320 - 120) / 3, about
    // 66.7 a tool, with the second column starting at 30 + 96.7 = 126.7.
    const qreal w = (Screen::width() - 4 * s) / 3;
    // Three columns s apart; each tool at its natural height, row r's top at (r + 1) s + r h. Every
    // tool keeps that height, the first too, so the icons of a row stand on one line.
    for (int i = 0; i < kActionCount; ++i) {
        const int column = i % 3, row = i / 3;
        // The fraction is dropped to keep row tops on whole numbers. Two rows end at 60 + 2h, so
        // tools up to 70 high fit in kActionAreaHeight.
        const qreal h = std::trunc(m_actionView->naturalSize(i).height());
        m_actionView->setToolFrame(i, QRectF(s + column * (w + s), (row + 1) * s + row * h, w, h));
    }
    // Tags start at 10, and clickActionButton takes the 10 off again. The two must change
    // together.
    connect(m_actionView, &HomeToolsView::toolPressed, this, [this](int i) { clickActionButton(10 + i); });
}

void HomeViewController::initRankingView()
{
    // The mark starts with an empty frame and its number is kept, so layoutContent can move it
    // once the height above it is known.
    m_dividerMark = m_content->addMark(QRectF(), QColor(245, 245, 245)); // placed with the content

    const QFont font = Fonts::systemFont(12);
    m_rankingsView = new HomeRankingsView(
        m_rowHeight,
        {font, AttributedString(Strings::localized("home_more"), font, kMoreColor), Images::named(QStringLiteral("icon_more@2x"))},
        m_content);
    m_rankingsView->setObjectName(QStringLiteral("homeRankings"));
    m_rankingsView->setAccessibleName(Strings::localized("home_rank"));
    QList<HomeRankingsView::Section> sections;
    // A null section or entry becomes an empty one instead of being skipped. The numbers the view
    // reports on a press therefore still match the positions in rankList.
    for (const auto &info : *rankList) {
        HomeRankingsView::Section section;
        section.title = info ? info->sectionTitle() : QString();
        section.titleName = Strings::localizedFormat(QStringLiteral("home_banner_rank_section"), {section.title});
        for (const auto &entry : info ? info->rankList() : QList<std::shared_ptr<BannerInfo>>())
            section.rows.append({entry ? entry->title.value_or(QString()) : QString(),
                                 entry ? entry->pic.value_or(QString()) : QString()});
        sections.append(section);
    }
    // At the page's width before its pictures are asked for: each is decoded for its row's size.
    m_rankingsView->resize(contentWidth(), 0);
    m_rankingsView->setSections(sections);
    connect(m_rankingsView, &HomeRankingsView::sectionPressed, this, &HomeViewController::clickRankSection);
    connect(m_rankingsView, &HomeRankingsView::rowPressed, this, &HomeViewController::clickRanking);
}

// Stacks the parts from the top and leaves no gap for a missing one. y stays fractional and is
// rounded at each placing, so rounding errors don't add up. On a 320 wide screen the banner ends
// at 120, the tools at 320, the band at 333.3, and the rankings start at 333. The tools view is
// used without a check, so it must exist by the time the content is laid out.
void HomeViewController::layoutContent()
{
    if (!m_content)
        return;
    const int w = contentWidth();
    qreal y = 0;
    if (m_bannerView) {
        m_bannerView->setGeometry(0, 0, w, int(std::lround(m_bannerHeight)));
        y += m_bannerHeight;
    }
    m_actionView->setGeometry(0, int(std::lround(y)), w, int(kActionAreaHeight));
    y += kActionAreaHeight;
    if (m_rankingsView) {
        m_content->setMarkFrame(m_dividerMark, QRectF(0, std::lround(y), w, std::lround(kDividerHeight)));
        y += kDividerHeight;
        // As tall as its content, so no row is cut off.
        const int height = int(std::ceil(m_rankingsView->contentHeight()));
        m_rankingsView->setGeometry(0, int(std::lround(y)), w, height);
        y += height;
    }
    y += kContentBottom;
    // The scroll range follows from this size. It is rounded up so that the last fraction of a
    // point can still be reached.
    m_content->resize(w, int(std::ceil(y)));
}

// Before the view has been given a width the screen's stands in, so early layouts and picture
// sizes don't start from 0.
int HomeViewController::contentWidth()
{
    return view()->width() > 0 ? view()->width() : Screen::width();
}

bool HomeViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize && m_mainView) {
        m_mainView->setGeometry(view()->rect());
        layoutContent();
    }
    // The resize is only observed, and the event goes on to its usual handling.
    return BaseViewController::eventFilter(watched, event);
}

// ---------------------------------------------------------------- taps

QString HomeViewController::toolPageAddress(const QString &path)
{
    QString host = ServerUtil::webHost();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return Strings::format(QStringLiteral("%@/%@"), {host, path});
}

void HomeViewController::clickActionButton(int tag)
{
    // Tags 10 to 15 are valid: 13 gives index 3, the ranking list. Any other tag is ignored rather
    // than read outside the table.
    const int index = tag - 10;
    if (index < 0 || index >= kActionCount)
        return;
    openURLOnWebView(toolPageAddress(QString::fromLatin1(kActions[index].path)));
}

void HomeViewController::clickBanner(QObject *sender)
{
    openURLOnWebView(CustomData::customData(sender).toString());
}

void HomeViewController::clickRankSection(int section)
{
    // QList::value gives a null pointer for an index out of range, so a bad section number does
    // nothing, just like an unset list.
    const auto info = rankList ? rankList->value(section) : nullptr;
    if (info)
        openURLOnWebView(info->sectionWebUrl());
}

void HomeViewController::clickRanking(int section, int row)
{
    // The same two guarded steps for section and row. An entry without an address still goes on,
    // with an empty string.
    const auto info = rankList ? rankList->value(section) : nullptr;
    const auto entry = info ? info->rankList().value(row) : nullptr;
    if (entry)
        openURLOnWebView(entry->webUrl.value_or(QString()));
}

void HomeViewController::openURLOnWebView(const QString &address)
{
    ServerAddressOpener::openFrom(this, address, Strings::localized("home_banner_refused_address"));
}

void HomeViewController::clickSearch()
{
    NavigationController *nav = navigationController();
    // Tested before the search screen is made, so none is left without an owner when there is no
    // stack to push it on.
    if (!nav)
        return;
    auto *search = new SearchViewController;
    search->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(search, true);
}

// The type given here is the one updateSelectedLocation asks for when the choice is announced, so
// the two have to stay the same.
void HomeViewController::clickSelectLocation()
{
    SelectLocationViewController::pushFrom(this, QString::fromLatin1(kSelectType), true);
}

void HomeViewController::updateSelectedLocation(const QVariant &object)
{
    // No province for this type leaves the title alone. Only the button changes here, and the
    // settings are not written.
    if (const std::optional<QString> province =
            SelectLocationViewController::chosenProvince(object, QString::fromLatin1(kSelectType)))
        setLocationTitle(*province);
}

void HomeViewController::setLocationTitle(const QString &province)
{
    if (!m_locationButton)
        return;
    m_locationButton->setText(province);
    m_locationButton->setAccessibleName(
        province.isEmpty() ? Strings::localized("home_banner_location_none")
                           : Strings::localizedFormat(QStringLiteral("home_banner_location"), {province}));
}

// ---------------------------------------------------------------- locating

void HomeViewController::initLocation()
{
    auto *lookup = new DeviceProvinceLookup(this);
    // Connected before start, so a result that comes at once is not missed.
    connect(lookup, &DeviceProvinceLookup::provinceFound, this, &HomeViewController::onDeviceProvince);
    lookup->start();
}

// Keeps two values apart: the province the page shows and the one the device is in. With A stored
// and B found, current_location and the title stay at A, while current_true_location becomes B.
// With nothing stored, both become B.
void HomeViewController::onDeviceProvince(const QString &province)
{
    // The whole map is read, changed and written back, which keeps the other settings in it.
    QVariantMap app = ToolsUtil::getAppConfig();
    if (ToolsUtil::checkIsNull(app.value(QStringLiteral("current_location")))) {
        app.insert(QStringLiteral("current_location"), province);
        setLocationTitle(province);
    }
    app.insert(QStringLiteral("current_true_location"), province);
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
}
