#include "SchoolViewController.h"

#include "SchoolEmploymentViewController.h"
#include "SchoolEnrollViewController.h"
#include "SchoolIntroViewController.h"
#include "SchoolMajorViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Model/SchoolInfo.h"
#include "Network/CollectNetworkUtil.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/SwitchView.h"
#include "foundation/ModelMapper.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/FadingNavigationController.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QIcon>
#include <QScrollBar>

#include <cmath>

namespace {

const QColor kAccent(0, 175, 240);

QLabel *tagLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 11));
    label->setStyleSheet(QStringLiteral("color: white; border: 1px solid white; border-radius: 3px; background: transparent; padding: 0 4px;"));
    label->adjustSize();
    return label;
}

} // namespace

SchoolViewController::SchoolViewController(QObject *parent) : BaseViewController(parent) {}

SchoolViewController::~SchoolViewController() = default;

QRect SchoolViewController::headerFrameForOffset(int y, int width)
{
    const int v = kHeaderHeight - y;
    if (v > kHeaderHeight)
        return QRect(0, y, width, v); // pulled down: the header grows up into the pulled area
    return QRect(0, 0, width, kHeaderHeight);
}

bool SchoolViewController::isBarVisibleForOffset(int y, int barBottom)
{
    return kHeaderHeight - y < barBottom;
}

int SchoolViewController::switchViewYForOffset(int y, int barBottom)
{
    return y - (kHeaderHeight - barBottom) > 0 ? y + barBottom : kHeaderHeight;
}

int SchoolViewController::barBottom()
{
    NavigationController *nav = navigationController();
    QWidget *window = view()->window();
    if (!nav || !nav->navigationBar() || !nav->navigationBar()->isVisible() || !window)
        return kBarHeight;
    QWidget *bar = nav->navigationBar();
    const int bottom = bar->mapTo(window, QPoint(0, bar->height())).y();
    return bottom - view()->mapTo(window, QPoint(0, 0)).y();
}

int SchoolViewController::contentHeightFor(double tabHeight, int screenHeight)
{
    if (tabHeight < screenHeight - kTabTop)
        return screenHeight + 1;
    return int(std::ceil(tabHeight)) + kTabTop;
}

NavigationBarVisibility SchoolViewController::preferredNavigationBarVisibility() const
{
    return m_nv;
}

void SchoolViewController::setNv(NavigationBarVisibility nv)
{
    if (nv == m_nv)
        return;
    m_nv = nv;
    if (auto *fading = qobject_cast<FadingNavigationController *>(navigationController()))
        fading->setNavigationBarBackgroundAlpha(nv == NavigationBarVisibility::CustomShown ? 1.0 : 0.0);
}

void SchoolViewController::configureData()
{
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    getSchoolInfo();
}

void SchoolViewController::initUI()
{
    m_collectButton = new BarButtonItem(QStringLiteral("occupation_love"), Strings::localized(QStringLiteral("school_collect")));
    m_collectButton->setObjectName(QStringLiteral("schoolCollectButton"));
    connect(m_collectButton, &QPushButton::clicked, this, &SchoolViewController::clickCollect);
    navigationItem()->setRightBarButtonItem(m_collectButton);

    m_mainScrollView = new QScrollArea(view());
    m_mainScrollView->setObjectName(QStringLiteral("schoolScrollView"));
    m_mainScrollView->setFrameShape(QFrame::NoFrame);
    m_mainScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mainScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mainScrollView->setGeometry(0, 0, Screen::width(), Screen::height());
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("schoolContent"));
    m_content->setStyleSheet(QStringLiteral("#schoolContent { background: white; }"));
    m_content->resize(Screen::width(), Screen::height() + 1);
    m_mainScrollView->setWidget(m_content);
    connect(m_mainScrollView->verticalScrollBar(), &QScrollBar::valueChanged, this, &SchoolViewController::scrollViewDidScroll);

    m_headerView = new QLabel(m_content);
    m_headerView->setObjectName(QStringLiteral("schoolHeader"));
    m_headerView->setStyleSheet(QStringLiteral("#schoolHeader { background: rgb(0,175,240); }"));
    m_headerView->setScaledContents(true);
    m_headerView->setPixmap(Images::named(QStringLiteral("header_background")));
    m_headerView->setGeometry(0, 0, Screen::width(), kHeaderHeight);

    m_nv = NavigationBarVisibility::CustomHidden;
    // The first screen of a presented stack closes itself from its own back item.
    if (navigationController() && navigationController()->viewControllers().value(0) == this) {
        auto *back = new BarButtonItem(QStringLiteral("icon_back@2x"), Strings::localized(QStringLiteral("accessibility_back")));
        connect(back, &QPushButton::clicked, this, &BaseViewController::gotoBack);
        navigationItem()->setLeftBarButtonItem(back);
    }
}

void SchoolViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_mainScrollView)
        m_mainScrollView->setGeometry(view()->rect().isEmpty() ? QRect(0, 0, Screen::width(), Screen::height()) : view()->rect());
}

QList<ViewController *> SchoolViewController::appearanceChildren() const
{
    if (m_currentVC)
        return {m_currentVC.data()};
    return {};
}

void SchoolViewController::getSchoolInfo()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    info.wenli = user.value(QStringLiteral("user_wenli")).toString();
    info.schId = schId;
    if (user.contains(QStringLiteral("user_last_score")))
        info.score = user.value(QStringLiteral("user_last_score")).toString();
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        info.token = user.value(QStringLiteral("user_token")).toString();
    const int generation = ++m_generation;
    QPointer<SchoolViewController> self(this);
    SelectNetworkUtil().getSchoolInfo(info, [self, generation](const std::optional<QJsonObject> &answer) {
        if (!self || generation != self->m_generation)
            return;
        if (!answer) {
            // The request layer shows why; the page offers a reload.
            self->dismissProgressHud();
            self->showReloadDataView();
            return;
        }
        self->schInfo = ModelMapper::map<SchoolInfo>(answer->value(QStringLiteral("data")));
        if (!self->schInfo) {
            self->setTitle(QString());
            self->dismissProgressHud();
            const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
            self->showHudInfo(error.message.isEmpty() ? Strings::localized(QStringLiteral("alert_cannot_connect_server")) : error.message);
            return;
        }
        self->isCollect = self->schInfo->isCollected;
        self->setHeart();
        self->setTitle(self->schInfo->schName.value_or(QString()));
        self->initHeaderView();
    });
}

void SchoolViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    getSchoolInfo();
}

void SchoolViewController::setHeart()
{
    if (!m_collectButton)
        return;
    m_collectButton->setIcon(QIcon(Images::named(isCollect ? QStringLiteral("occupation_love white") : QStringLiteral("occupation_love"))));
    m_collectButton->setAccessibleDescription(isCollect ? Strings::localized(QStringLiteral("school_collected")) : QString());
}

void SchoolViewController::initHeaderView()
{
    if (m_switchView) {
        dismissProgressHud();
        return; // built once: a second answer only refreshes the title and the heart
    }
    const int W = Screen::width();
    const int H = Screen::height();
    m_logoView = new QLabel(m_headerView);
    m_logoView->setObjectName(QStringLiteral("schoolLogo"));
    m_logoView->setGeometry(20, 70, 80, 80);
    m_logoView->setScaledContents(true);
    ImageLoader::setImageWithURL(m_logoView, schInfo->schLogo.value_or(QString()), QPixmap());

    const QString name = schInfo->schName.value_or(QString());
    m_nameLabel = new QLabel(m_headerView);
    m_nameLabel->setObjectName(QStringLiteral("schoolName"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setWordWrap(true);
    m_nameLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 24));
    m_nameLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_nameLabel->setText(name);
    const QRectF nameRect = ToolsUtil::getTextRect(name, QSizeF(W - 150, 1e6), m_nameLabel->font());
    m_nameLabel->setGeometry(120, 70, W - 150, qMin(int(std::ceil(nameRect.height())), 2 * QFontMetrics(m_nameLabel->font()).lineSpacing()));

    int x = 120;
    const int tagY = m_nameLabel->geometry().bottom() + 1 + int(14.0 * W / 375);
    QStringList tags;
    if (schInfo->is985)
        tags << QStringLiteral("985");
    if (schInfo->is211)
        tags << QStringLiteral("211");
    tags << schInfo->schType.value_or(QString());
    for (const QString &t : tags) {
        QLabel *tag = tagLabel(t, m_headerView);
        tag->setGeometry(x, tagY, tag->width(), 20);
        x += tag->width() + 4;
        m_tagLabels << tag;
    }

    m_rankingButton = new QPushButton(m_headerView);
    m_rankingButton->setObjectName(QStringLiteral("schoolRanking"));
    m_rankingButton->setFlat(true);
    m_rankingButton->setIcon(QIcon(Images::named(QStringLiteral("rankingwhite_icon"))));
    m_rankingButton->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
    m_rankingButton->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none; text-align: left; }"));
    m_rankingButton->setFocusPolicy(Qt::NoFocus);
    const QString rank = schInfo->schRankIndex >= 1 ? QString::number(schInfo->schRankIndex) : QStringLiteral("-");
    m_rankingButton->setText(Strings::localized(QStringLiteral("school_ranking")) + QLatin1Char(' ') + rank);
    m_rankingButton->setGeometry(120, tagY + 20 + 18, 150, 20);

    // Made after the header was shown: show them too.
    for (QWidget *w : m_headerView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->show();

    m_switchView = new SwitchView(QRect(0, kHeaderHeight, W, kSwitchHeight), m_content);
    m_switchView->setObjectName(QStringLiteral("schoolSwitchView"));
    m_switchView->setAttribute(Qt::WA_StyledBackground);
    m_switchView->setAutoFillBackground(true);
    QPalette strip = m_switchView->palette();
    strip.setColor(QPalette::Window, Qt::white);
    m_switchView->setPalette(strip);
    m_switchView->setDelegate(this);
    m_switchView->setItemArr({Strings::localized(QStringLiteral("school_tab_enroll")), Strings::localized(QStringLiteral("school_tab_intro")),
                              Strings::localized(QStringLiteral("school_tab_open_major")),
                              Strings::localized(QStringLiteral("school_tab_employment"))});
    m_switchView->loadSubviews();
    m_switchView->show();
    // A palette, not a style sheet: a sheet would paint every view inside the page grey too.
    QPalette page = view()->palette();
    page.setColor(QPalette::Window, QColor(238, 238, 238));
    view()->setPalette(page);
    view()->setAutoFillBackground(true);

    m_enrollVC = new SchoolEnrollViewController;
    m_introVC = new SchoolIntroViewController;
    m_majorVC = new SchoolMajorViewController;
    m_employmentVC = new SchoolEmploymentViewController;
    const QList<SchoolTabViewController *> tabs{m_enrollVC, m_introVC, m_majorVC, m_employmentVC};
    for (SchoolTabViewController *tab : tabs) {
        addChildViewController(tab);
        tab->view()->setParent(m_content);
        tab->view()->setGeometry(0, kTabTop, W, tab == m_majorVC ? H - kHeaderHeight : H);
        tab->view()->hide();
        // Only this page's own tabs size it.
        connect(tab, &SchoolTabViewController::contentHeightReported, this,
                [this, tab](double h) { switchTab(tab, h); });
    }
    m_currentVC = m_enrollVC;
    m_enrollVC->view()->show();
    m_switchView->raise();
    for (SchoolTabViewController *tab : {static_cast<SchoolTabViewController *>(m_introVC), static_cast<SchoolTabViewController *>(m_majorVC),
                                         static_cast<SchoolTabViewController *>(m_employmentVC), static_cast<SchoolTabViewController *>(m_enrollVC)})
        tab->setSchId(schId);
    if (hasAppeared()) {
        m_enrollVC->beginAppearanceTransition(true, false);
        m_enrollVC->endAppearanceTransition();
    }
    dismissProgressHud();
}

void SchoolViewController::scrollViewDidScroll(int y)
{
    if (!m_headerView)
        return;
    m_headerView->setGeometry(headerFrameForOffset(y, m_headerView->width()));
    const int barEnd = barBottom();
    setNv(isBarVisibleForOffset(y, barEnd) ? NavigationBarVisibility::CustomShown : NavigationBarVisibility::CustomHidden);
    if (m_switchView) {
        const int sy = switchViewYForOffset(y, barEnd);
        m_switchView->move(m_switchView->x(), sy);
        if (sy != kHeaderHeight)
            m_switchView->raise();
    }
}

void SchoolViewController::switchTab(SchoolTabViewController *sender, double height)
{
    if (sender != m_currentVC || !m_content)
        return; // a tab out of sight reports again when it is shown
    m_content->resize(Screen::width(), contentHeightFor(height, Screen::height()));
    scrollViewDidScroll(m_mainScrollView->verticalScrollBar()->value());
}

void SchoolViewController::didSelectItem(qint64 index)
{
    static const char *const events[] = {"sch_enroll", "sch_intro", "sch_open_major", "sch_employment"};
    const QList<SchoolTabViewController *> tabs{m_enrollVC, m_introVC, m_majorVC, m_employmentVC};
    if (index < 0 || index >= tabs.size() || !tabs.at(int(index)))
        return;
    SchoolTabViewController *next = tabs.at(int(index));
    if (next == m_currentVC)
        return;
    addAnalyticsEvent(QString::fromLatin1(events[index]));
    replaceController(m_currentVC, next);
}

void SchoolViewController::replaceController(SchoolTabViewController *oldController, SchoolTabViewController *newController)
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
    m_switchView->raise();
    if (newController->reportedHeight() >= 0)
        switchTab(newController, newController->reportedHeight());
    if (visible) {
        newController->beginAppearanceTransition(true, false);
        newController->endAppearanceTransition(); // it reports its height again
    }
}

void SchoolViewController::clickCollect()
{
    m_pendingCollect.cancel();
    m_pendingCollect = Dispatch::after(200, this, [this] { gotoCollect(); });
}

void SchoolViewController::gotoCollect()
{
    if (ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool()) {
        operateCollect();
        return;
    }
    presentViewController(new NavigationController(new LoginViewController), true);
}

void SchoolViewController::operateCollect()
{
    m_collectButton->setEnabled(false);
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap params{{QStringLiteral("token"), user.value(QStringLiteral("user_token"))},
                             {QStringLiteral("target"), QStringLiteral("sch")},
                             {QStringLiteral("operate"), isCollect ? QStringLiteral("remove") : QStringLiteral("add")},
                             {QStringLiteral("ids"), schId}};
    QPointer<SchoolViewController> self(this);
    CollectNetworkUtil().operateCollect(params, [self](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        if (error.code != 0) {
            self->showHudInfo(error.message);
        } else {
            self->isCollect = !self->isCollect;
            if (self->isCollect)
                self->showHudInfo(Strings::localized(QStringLiteral("collect_alert_add_sch_success")));
            self->setHeart();
            self->handleClickedCollect(self->isCollect);
        }
        self->m_collectButton->setEnabled(true);
    });
}

void SchoolViewController::handleClickedCollect(bool flag)
{
    QVariantMap user = ToolsUtil::getUserConfig();
    const qint64 n = NumberText::integerOf(user.value(QStringLiteral("user_collect_sch_count")));
    const qint64 next = flag ? n + 1 : qMax<qint64>(0, n - 1);
    user.insert(QStringLiteral("user_collect_sch_count"), QString::number(next));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}
