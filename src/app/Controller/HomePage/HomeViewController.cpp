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
#include "View/ClearButton.h"
#include "View/HXInfiniteScrollView.h"
#include "View/HomeToolsView.h"
#include "View/RankPictureCell.h"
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
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kMoreColor(51, 51, 51);

} // namespace

const HomeViewController::Action HomeViewController::kActions[kActionCount] = {
    {"home_search_scores", "icon_home_quary_score@2x", "query_score"},
    {"home_search_school", "icon_home_scholl@2x", "location_list"},
    {"home_search_major", "icon_home_major@2x", "major_category_list"},
    {"home_rank", "icon_home_ranking@2x", "ranking_list"},
    {"home_report", "icon_home_report@2x", "analyze/set_score"},
    {"home_match_school", "icon_home_school_recommend@2x", "recommend_sch"},
};

HomeViewController::HomeViewController(QObject *parent) : BaseViewController(parent) {}

HomeViewController::~HomeViewController()
{
    if (m_rankTableView) {
        m_rankTableView->setDataSource(nullptr);
        m_rankTableView->setDelegate(nullptr);
    }
}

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
    setLocationTitle(ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString());

    auto *mainView = new ScrollView(view());
    mainView->scroller()->setShowsIndicators(false);
    m_mainView = mainView;
    m_mainView->setObjectName(QStringLiteral("homeMainView"));
    m_mainView->setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("homeContent"));
    ViewBackground::fill(m_content, Qt::white);
    m_mainView->setWidget(m_content);
    view()->installEventFilter(this);

    getRankData();
    initActionView();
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

void HomeViewController::getRankData()
{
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

void HomeViewController::handleRankAnswer(const std::optional<QJsonObject> &answer)
{
    const BaseNetworkUtil::ErrorCode error = BannerPageLinks::checkAnswer(answer);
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
    getBannerData();
}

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
        // Its rows and headers come once the table stands at its place: given them while it was still
        // hidden, it laid them out in the few points a new view has, made a header there and threw it
        // away when first placed.
        if (m_rankTableView)
            m_rankTableView->setDataSource(this);
    }
    emit contentBuilt();
}

// ---------------------------------------------------------------- building

void HomeViewController::initBannerView()
{
    QVariantList items;
    for (int i = 0; i < bannerList->size(); ++i)
        items << i;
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
    for (const Action &action : kActions)
        tools.append({Images::named(QString::fromLatin1(action.image)), Strings::localized(action.titleKey)});
    m_actionView->setTools(tools);
    const qreal s = kActionSpacing;
    const qreal w = (Screen::width() - 4 * s) / 3;
    // Three columns s apart; each tool at its natural height, row r's top at (r + 1) s + r h. Every
    // tool keeps that height, the first too, so the icons of a row stand on one line.
    for (int i = 0; i < kActionCount; ++i) {
        const int column = i % 3, row = i / 3;
        const qreal h = std::trunc(m_actionView->naturalSize(i).height());
        m_actionView->setToolFrame(i, QRectF(s + column * (w + s), (row + 1) * s + row * h, w, h));
    }
    connect(m_actionView, &HomeToolsView::toolPressed, this, [this](int i) { clickActionButton(10 + i); });
}

void HomeViewController::initRankingView()
{
    m_dividerView = new QWidget(m_content);
    ViewBackground::fill(m_dividerView, QColor(245, 245, 245));
    m_dividerView->show();

    m_rankTableView = new TableView(TableView::Style::Grouped, m_content);
    m_rankTableView->setObjectName(QStringLiteral("homeRankTable"));
    m_rankTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_rankTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ViewBackground::fill(m_rankTableView->viewport(), Qt::white);
    m_rankTableView->setAccessibleName(Strings::localized("home_rank"));
    m_rankTableView->setRowHeight(m_rowHeight);
    m_rankTableView->setDelegate(this);
    // The page scrolls, not the table: its wheel turns go to the page.
    m_rankTableView->viewport()->installEventFilter(this);
    // Shown before the page places it, so its place and size reach it at once; it has no rows yet.
    m_rankTableView->show();
}

qreal HomeViewController::rankTableHeight() const
{
    if (m_rankTableView && m_rankTableView->dataSource())
        return m_rankTableView->contentHeight();
    // What the table will measure once it has its rows: each section's header and its rows.
    qreal height = 0;
    for (int section = 0; rankList && section < rankList->size(); ++section) {
        const auto info = rankList->value(section);
        height += kSectionHeaderHeight + (info ? info->rankList().size() : 0) * m_rowHeight;
    }
    return height;
}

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
    if (m_rankTableView) {
        m_dividerView->setGeometry(0, int(std::lround(y)), w, int(std::lround(kDividerHeight)));
        y += kDividerHeight;
        // Each row's picture is as wide as the table: at another width the rows are made again.
        if (m_rankTableView->width() != w)
            m_rankTableView->resize(w, 0);
        // As tall as its content, headers and footers counted, so no row is cut off.
        const int tableHeight = int(std::ceil(rankTableHeight()));
        m_rankTableView->setGeometry(0, int(std::lround(y)), w, tableHeight);
        y += tableHeight;
    }
    y += kContentBottom;
    m_content->resize(w, int(std::ceil(y)));
}

int HomeViewController::contentWidth()
{
    return view()->width() > 0 ? view()->width() : Screen::width();
}

bool HomeViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String(kSectionTitleName)) {
        paintSectionTitle(static_cast<QAbstractButton *>(watched));
        return false;
    }
    if (watched == view() && event->type() == QEvent::Resize && m_mainView) {
        m_mainView->setGeometry(view()->rect());
        layoutContent();
    }
    if (m_rankTableView && watched == m_rankTableView->viewport() && event->type() == QEvent::Wheel && m_mainView) {
        QCoreApplication::sendEvent(m_mainView->viewport(), event);
        return true;
    }
    return BaseViewController::eventFilter(watched, event);
}

// ---------------------------------------------------------------- ranking table

int HomeViewController::numberOfSections(TableView *)
{
    return rankList ? int(rankList->size()) : 0;
}

int HomeViewController::numberOfRows(TableView *, int section)
{
    const auto info = rankList ? rankList->value(section) : nullptr;
    return info ? int(info->rankList().size()) : 0;
}

TableViewCell *HomeViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    // The row paints its picture itself: a label in each made a widget more to make, place and polish.
    auto *cell = new RankPictureCell(QStringLiteral("Cell"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setSeparatorInset(-1);
    const auto info = rankList ? rankList->value(indexPath.section) : nullptr;
    const auto entry = info ? info->rankList().value(indexPath.row) : nullptr;
    if (!entry)
        return cell;
    cell->setPicture(entry->pic.value_or(QString()),
                     QSize(table->viewport()->width() - 2 * RankPictureCell::kSideInset, int(std::lround(m_rowHeight - 10.7))));
    cell->setAccessibleName(entry->title.value_or(QString()));
    return cell;
}

qreal HomeViewController::heightForHeader(TableView *, int)
{
    return kSectionHeaderHeight;
}

QWidget *HomeViewController::viewForHeader(TableView *table, int section)
{
    const auto info = rankList ? rankList->value(section) : nullptr;
    const int width = table->viewport()->width();
    // What the header paints: the blue marker, 4 wide at its left edge, "more" and its arrow.
    const QRectF marker(0, kMarkerInset, 4, kSectionHeaderHeight - 2 * kMarkerInset);
    // "More" only marks that the title leads on; it does nothing of its own. Its button stands 30 in
    // from the right edge, 50 wide (running past the edge): the arrow and the title side by side
    // centred in it, then the title moved 80 to the left.
    const QFont moreFont = Fonts::systemFont(12);
    const QString moreText = Strings::localized("home_more");
    const QPixmap arrowImage = Images::named(QStringLiteral("icon_more@2x"));
    const QSizeF arrowSize = arrowImage.deviceIndependentSize();
    const QFontMetricsF metrics(moreFont);
    const qreal titleWidth = metrics.horizontalAdvance(moreText);
    const qreal buttonX = width - kMoreButtonInset;
    const qreal start = buttonX + (kMoreButtonWidth - arrowSize.width() - titleWidth) / 2;
    const qreal headerHeight = kSectionHeaderHeight;
    const QRectF moreFrame(start + arrowSize.width() - kMoreTitleShift, (headerHeight - metrics.height()) / 2, titleWidth,
                           metrics.height());
    const QRectF arrowFrame(start, (headerHeight - arrowSize.height()) / 2, arrowSize.width(), arrowSize.height());
    auto *header = new RankSectionHeader(marker, AttributedString(moreText, moreFont, kMoreColor), moreFrame, arrowImage,
                                         arrowFrame);
    header->resize(width, int(std::lround(kSectionHeaderHeight)));
    ViewBackground::fill(header, Qt::white);

    const QString title = info ? info->sectionTitle() : QString();
    // The title's button draws nothing itself: the page paints its words on it (paintSectionTitle). A
    // style sheet to colour them sent each header through the style-sheet machinery as it was made,
    // polished, measured and painted.
    auto *titleButton = new ClearButton(header);
    titleButton->setText(title);
    titleButton->setObjectName(QString::fromLatin1(kSectionTitleName));
    titleButton->setFont(Fonts::systemFont(12));
    titleButton->installEventFilter(this);
    titleButton->setAccessibleName(Strings::localizedFormat(QStringLiteral("home_banner_rank_section"), {title}));
    titleButton->setGeometry(10, 0, width - 80, header->height());
    CustomData::setCustomData(titleButton, info ? info->sectionWebUrl() : QString());
    connect(titleButton, &QPushButton::clicked, this, [this, titleButton] { clickRanking(titleButton); });

    return header;
}

RankSectionHeader::RankSectionHeader(const QRectF &marker, const AttributedString &more, const QRectF &moreFrame,
                                     const QPixmap &arrow, const QRectF &arrowFrame, QWidget *parent)
    : QWidget(parent)
    , m_markerFrame(marker)
    , m_more(more)
    , m_moreFrame(moreFrame)
    , m_arrow(arrow)
    , m_arrowFrame(arrowFrame)
{
}

void RankSectionHeader::paintEvent(QPaintEvent *)
{
    // Each part at its exact frame, as a view placed there drew it.
    QPainter p(this);
    p.fillRect(m_markerFrame, kBlue);
    p.setRenderHint(QPainter::Antialiasing);
    m_more.draw(&p, m_moreFrame, Qt::AlignLeft | Qt::AlignVCenter, 1);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(m_arrowFrame, m_arrow, QRectF(m_arrow.rect()));
}

void HomeViewController::paintSectionTitle(QAbstractButton *title)
{
    // At its left edge, centred in its height: black, blue while the keyboard is on it.
    QPainter painter(title);
    painter.setFont(title->font());
    painter.setPen(title->hasFocus() ? kBlue : QColor(Qt::black));
    painter.drawText(title->rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title->text());
}

void HomeViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    const auto info = rankList ? rankList->value(indexPath.section) : nullptr;
    const auto entry = info ? info->rankList().value(indexPath.row) : nullptr;
    if (entry)
        openURLOnWebView(entry->webUrl.value_or(QString()));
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
    const int index = tag - 10;
    if (index < 0 || index >= kActionCount)
        return;
    openURLOnWebView(toolPageAddress(QString::fromLatin1(kActions[index].path)));
}

void HomeViewController::clickBanner(QObject *sender)
{
    openURLOnWebView(CustomData::customData(sender).toString());
}

void HomeViewController::clickRanking(QObject *sender)
{
    openURLOnWebView(CustomData::customData(sender).toString());
}

void HomeViewController::openURLOnWebView(const QString &address)
{
    ServerAddressOpener::openFrom(this, address, Strings::localized("home_banner_refused_address"));
}

void HomeViewController::clickSearch()
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *search = new SearchViewController;
    search->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(search, true);
}

void HomeViewController::clickSelectLocation()
{
    SelectLocationViewController::pushFrom(this, QString::fromLatin1(kSelectType), true);
}

void HomeViewController::updateSelectedLocation(const QVariant &object)
{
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
    connect(lookup, &DeviceProvinceLookup::provinceFound, this, &HomeViewController::onDeviceProvince);
    lookup->start();
}

void HomeViewController::onDeviceProvince(const QString &province)
{
    QVariantMap app = ToolsUtil::getAppConfig();
    if (ToolsUtil::checkIsNull(app.value(QStringLiteral("current_location")))) {
        app.insert(QStringLiteral("current_location"), province);
        setLocationTitle(province);
    }
    app.insert(QStringLiteral("current_true_location"), province);
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
}
