#include "DetailPageViewController.h"

#include "Controller/User/LoginViewController.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/CollectNetworkUtil.h"
#include "SchoolTabViewController.h"
#include "Util/ToolsUtil.h"
#include "View/DetailHeaderTitles.h"
#include "View/HeaderPictureView.h"
#include "View/SwitchView.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/FadingNavigationController.h"
#include "ui/Images.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PointerScroller.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/ViewBackground.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

// The header's picture already at the header's size on the screen, made once: a page's frame copies
// it as it is (it is scaled only while the header is stretched).
QPixmap detailHeaderPicture(const QSize &size)
{
    static QPixmap picture;
    const qreal dpr = qApp->devicePixelRatio();
    const QSize pixels = (QSizeF(size) * dpr).toSize();
    if (picture.isNull() || picture.size() != pixels || picture.devicePixelRatio() != dpr) {
        const QImage source = Images::named(QStringLiteral("header_background")).toImage();
        if (source.isNull())
            return {};
        // An opaque picture becomes an opaque pixmap (the conversion looks for alpha), which is
        // copied rather than blended.
        picture = QPixmap::fromImage(source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        picture.setDevicePixelRatio(dpr);
    }
    return picture;
}

} // namespace

DetailPageViewController::DetailPageViewController(QObject *parent) : BaseViewController(parent) {}

DetailPageViewController::~DetailPageViewController() = default;

QRect DetailPageViewController::headerFrameForOffset(int y, int width)
{
    const int v = kHeaderHeight - y;
    if (v > kHeaderHeight)
        return QRect(0, y, width, v); // pulled down: the header grows up into the pulled area
    return QRect(0, 0, width, kHeaderHeight);
}

bool DetailPageViewController::isBarVisibleForOffset(int y, int barBottom)
{
    return kHeaderHeight - y < barBottom;
}

int DetailPageViewController::switchViewYForOffset(int y, int barBottom)
{
    return y - (kHeaderHeight - barBottom) > 0 ? y + barBottom : kHeaderHeight;
}

int DetailPageViewController::barBottom()
{
    NavigationController *nav = navigationController();
    QWidget *window = view()->window();
    if (!nav || !nav->navigationBar() || !nav->navigationBar()->isVisible() || !window)
        return kBarHeight;
    QWidget *bar = nav->navigationBar();
    const int bottom = bar->mapTo(window, QPoint(0, bar->height())).y();
    return bottom - view()->mapTo(window, QPoint(0, 0)).y();
}

int DetailPageViewController::contentHeightFor(double tabHeight, int screenHeight)
{
    if (tabHeight < screenHeight - kTabTop)
        return screenHeight + 1;
    return int(std::ceil(tabHeight)) + kTabTop;
}

NavigationBarVisibility DetailPageViewController::preferredNavigationBarVisibility() const
{
    return m_nv;
}

void DetailPageViewController::setNv(NavigationBarVisibility nv)
{
    // Asked on every change, so the bar fades in or out with the scroll event that changed it.
    if (nv == m_nv)
        return;
    m_nv = nv;
    if (auto *fading = qobject_cast<FadingNavigationController *>(navigationController()))
        fading->setNeedsNavigationBarUpdate(true);
}

void DetailPageViewController::configureData()
{
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    requestPageInfo();
}

void DetailPageViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    requestPageInfo();
}

void DetailPageViewController::initUI()
{
    // The page's grey, set while it has no views yet: set later, it would be handed down through every
    // view of the page. A palette, not a style sheet: a sheet would paint every view inside the page
    // grey too.
    QPalette page = view()->palette();
    page.setColor(QPalette::Window, QColor(238, 238, 238));
    view()->setPalette(page);

    m_collectButton = new BarButtonItem(QStringLiteral("occupation_love"), Strings::localized(QStringLiteral("school_collect")));
    m_collectButton->setObjectName(QStringLiteral("collectButton"));
    connect(m_collectButton, &QPushButton::clicked, this, &DetailPageViewController::clickCollect);
    navigationItem()->setRightBarButtonItem(m_collectButton);

    m_mainScrollView = new ScrollView(view());
    m_mainScrollView->setObjectName(QStringLiteral("detailScrollView"));
    m_mainScrollView->setGeometry(0, 0, Screen::width(), Screen::height());
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("detailContent"));
    // A palette, not a style sheet: a sheet on the content would style every widget of every tab.
    ViewBackground::fill(m_content, Qt::white);
    // Growing with a tab's height repaints only what it adds, not the header and strip above.
    m_content->setAttribute(Qt::WA_StaticContents);
    m_content->resize(Screen::width(), Screen::height() + 1);
    m_mainScrollView->setWidget(m_content);
    connect(m_mainScrollView->scroller(), &PointerScroller::contentOffsetChanged, this,
            [this](const QPoint &offset) { scrollViewDidScroll(offset.y()); });

    // Over the content rather than in it: pulled down past the top, the header stretches up into what
    // the pull uncovers above the content, which the content's own bounds would cut away.
    m_headerView = new HeaderPictureView(QColor(0, 175, 240), m_mainScrollView);
    m_headerView->setObjectName(QStringLiteral("detailHeader"));
    m_headerView->setGeometry(0, 0, Screen::width(), kHeaderHeight);
    m_headerView->setPicture(detailHeaderPicture(m_headerView->size()));

    m_nv = NavigationBarVisibility::CustomHidden;
    if (auto *fading = qobject_cast<FadingNavigationController *>(navigationController()))
        fading->setNeedsNavigationBarUpdate(false);
    // The first screen of a presented stack closes itself from its own back item.
    if (navigationController() && navigationController()->viewControllers().value(0) == this) {
        auto *back = new BarButtonItem(QStringLiteral("icon_back@2x"), Strings::localized(QStringLiteral("accessibility_back")));
        back->setObjectName(QStringLiteral("detailBackButton"));
        back->setImageOffset(backImageOffset());
        connect(back, &QPushButton::clicked, this, &BaseViewController::gotoBack);
        navigationItem()->setLeftBarButtonItem(back);
    }
}

void DetailPageViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_mainScrollView)
        m_mainScrollView->setGeometry(view()->rect().isEmpty() ? QRect(0, 0, Screen::width(), Screen::height()) : view()->rect());
}

void DetailPageViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    setNeedsStatusBarAppearanceUpdate(false);
}

QList<ViewController *> DetailPageViewController::appearanceChildren() const
{
    if (m_currentVC)
        return {m_currentVC.data()};
    return {};
}

void DetailPageViewController::showHeaderChildren()
{
    for (QWidget *w : m_headerView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->show();
}

int DetailPageViewController::headerWidth()
{
    return view()->width() > 0 ? view()->width() : Screen::width();
}

DetailHeaderTitles *DetailPageViewController::addHeaderTitles()
{
    return new DetailHeaderTitles(headerWidth(), m_headerView);
}

void DetailPageViewController::installTabs(const QStringList &titles, const QStringList &events, const QList<SchoolTabViewController *> &tabs,
                                           int shown, const QList<int> &heights)
{
    const int W = Screen::width();
    const int H = Screen::height();
    m_switchView = new SwitchView(QRect(0, kHeaderHeight, W, kSwitchHeight), m_content);
    m_switchView->setObjectName(QStringLiteral("detailSwitchView"));
    // White through its palette alone: no style sheet draws it, so asking the style for its background
    // at every paint would draw nothing.
    ViewBackground::fill(m_switchView, Qt::white);
    m_switchView->setDelegate(this);
    m_switchView->setItemArr(titles);
    m_switchView->loadSubviews();
    m_switchView->show();

    m_events = events;
    for (int i = 0; i < tabs.size(); ++i) {
        SchoolTabViewController *tab = tabs.at(i);
        m_tabs << tab;
        addChildViewController(tab);
        // Only the shown tab builds its view now; the others build theirs when first shown.
        tab->setHost(m_content, QRect(0, kTabTop, W, heights.value(i, H)));
        tab->setWaitsUntilShown(i != shown);
        // Only this page's own tabs size it.
        connect(tab, &SchoolTabViewController::contentHeightReported, this, [this, tab](double h) { switchTab(tab, h); });
    }
    m_currentVC = tabs.value(shown);
    // The shown tab's view is built now and shown with its first answer (rows, no data or the reload
    // view), when it reports its height: until then the page's white shows below the strip, so that
    // area is drawn once, with the rows, not once empty and again filled.
    if (m_currentVC)
        m_currentVC->view();
    m_switchView->raise();
}

void DetailPageViewController::showFirstTab()
{
    if (m_currentVC && hasAppeared()) {
        m_currentVC->beginAppearanceTransition(true, false);
        m_currentVC->endAppearanceTransition();
    }
}

void DetailPageViewController::scrollViewDidScroll(int y)
{
    if (!m_headerView)
        return;
    m_headerView->setGeometry(headerFrameForOffset(y, m_headerView->width()).translated(m_mainScrollView->contentOrigin()));
    const int barEnd = barBottom();
    setNv(isBarVisibleForOffset(y, barEnd) ? NavigationBarVisibility::CustomShown : NavigationBarVisibility::CustomHidden);
    if (m_switchView) {
        const int sy = switchViewYForOffset(y, barEnd);
        m_switchView->move(m_switchView->x(), sy);
        if (sy != kHeaderHeight)
            m_switchView->raise();
    }
}

void DetailPageViewController::switchTab(SchoolTabViewController *sender, double height)
{
    if (sender != m_currentVC || !m_content)
        return; // a tab out of sight reports again when it is shown
    if (sender->view()->isHidden())
        sender->view()->show(); // its first answer
    m_content->resize(Screen::width(), contentHeightFor(height, Screen::height()));
    scrollViewDidScroll(m_mainScrollView->scroller()->contentOffset().y());
}

void DetailPageViewController::didSelectItem(qint64 index)
{
    if (index < 0 || index >= m_tabs.size() || !m_tabs.at(int(index)))
        return;
    SchoolTabViewController *next = m_tabs.at(int(index));
    if (next == m_currentVC)
        return;
    addAnalyticsEvent(m_events.value(int(index)));
    replaceController(m_currentVC, next);
}

void DetailPageViewController::replaceController(SchoolTabViewController *oldController, SchoolTabViewController *newController)
{
    const bool visible = hasAppeared();
    if (oldController) {
        if (visible)
            oldController->beginAppearanceTransition(false, false);
        oldController->view()->hide();
        if (visible)
            oldController->endAppearanceTransition();
    }
    m_currentVC = newController;
    newController->view()->show();
    newController->setWaitsUntilShown(false); // builds what it kept and reports its height
    m_switchView->raise();
    if (newController->reportedHeight() >= 0)
        switchTab(newController, newController->reportedHeight());
    if (visible) {
        newController->beginAppearanceTransition(true, false);
        newController->endAppearanceTransition(); // it reports its height again
    }
}

void DetailPageViewController::setHeart()
{
    if (!m_collectButton || m_heartShowsCollected == isCollect)
        return; // as it shows: drawing and announcing the same heart again would only cost
    m_heartShowsCollected = isCollect;
    m_collectButton->setIcon(QIcon(Images::named(isCollect ? QStringLiteral("occupation_love white") : QStringLiteral("occupation_love"))));
    // Named after its state, as every heart is.
    m_collectButton->setAccessibleName(Strings::localized(isCollect ? QStringLiteral("school_collected") : QStringLiteral("school_collect")));
}

void DetailPageViewController::clickCollect()
{
    m_pendingCollect.cancel();
    m_pendingCollect = Dispatch::after(200, this, [this] { gotoCollect(); });
}

void DetailPageViewController::gotoCollect()
{
    if (ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool()) {
        operateCollect();
        return;
    }
    presentViewController(new NavigationController(new LoginViewController), true);
}

void DetailPageViewController::operateCollect()
{
    m_collectButton->setEnabled(false);
    const CollectTarget what = collectTarget();
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap params{{QStringLiteral("token"), user.value(QStringLiteral("user_token"))},
                             {QStringLiteral("target"), what.target},
                             {QStringLiteral("operate"), isCollect ? QStringLiteral("remove") : QStringLiteral("add")},
                             {QStringLiteral("ids"), what.ids}};
    QPointer<DetailPageViewController> self(this);
    CollectNetworkUtil().operateCollect(params, [self, what](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        if (error.code != 0) {
            self->showHudInfo(error.message);
        } else {
            self->isCollect = !self->isCollect;
            if (self->isCollect)
                self->showHudInfo(Strings::localized(what.successKey));
            self->setHeart();
            self->handleClickedCollect(self->isCollect);
        }
        self->m_collectButton->setEnabled(true);
    });
}

void DetailPageViewController::handleClickedCollect(bool flag)
{
    const QString key = collectTarget().countKey;
    QVariantMap user = ToolsUtil::getUserConfig();
    const qint64 n = NumberText::integerOf(user.value(key));
    const qint64 next = flag ? n + 1 : qMax<qint64>(0, n - 1);
    user.insert(key, QString::number(next));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

std::optional<QVariantMap> DetailPageViewController::pageData(const std::optional<QJsonObject> &answer)
{
    const QJsonValue data = answer ? answer->value(QStringLiteral("data")) : QJsonValue();
    if (data.isObject())
        return data.toObject().toVariantMap();
    dismissProgressHud();
    if (!answer) {
        showReloadDataView();
    } else {
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        showHudInfo(error.message.isEmpty() ? Strings::localized(QStringLiteral("alert_cannot_connect_server")) : error.message);
    }
    return std::nullopt;
}

RequestCallback DetailPageViewController::pageAnswer(std::function<void(const QVariantMap &data)> use)
{
    const int generation = ++m_pageGeneration;
    QPointer<DetailPageViewController> self(this);
    return [self, generation, use = std::move(use)](const std::optional<QJsonObject> &answer) {
        if (!self || generation != self->m_pageGeneration)
            return;
        if (const std::optional<QVariantMap> data = self->pageData(answer))
            use(*data);
    };
}
