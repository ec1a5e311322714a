/*
 * Shows a three-row table, a blue header and two strips of tools, and turns each tool tap into an
 * analytics event and a pushed screen. cellForRow makes a row's content the first time the row is
 * asked for, and each tool item carries its number as a tag, which didSelectItem reads back. On
 * loading, the stored score and wenli decide what comes next: with both present a campaign is
 * asked for and may be laid over the page, otherwise the input form is presented, if need be only
 * once the screen has appeared. The navigation bar is hidden while this screen shows and given
 * back when it leaves. Layout is by hand and is repeated from eventFilter when the view or the
 * header cell changes size.
 */
#include "MarketViewController.h"

#include "Controller/Career/CareerMainViewController.h"
#include "Controller/Form/FormSelectMajorViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "Controller/HTML5/ActivityViewController.h"
#include "Controller/HomePage/SearchScoreLineViewController.h"
#include "Controller/Ranking/RankingViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/TabBarPush.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/BaseRequestInfo.h"
#include "Network/ServerUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/ActivityAlertView.h"
#include "View/ClearButton.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "View/FilledButton.h"
#include "View/Form/PlacedLabel.h"
#include "View/ListItem.h"
#include "View/POHorizontalList.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "ui/AppWindow.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPushButton>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kButtonYellow(255, 236, 0);
// The "me" button, at its half-point place over the blue header.
const QRectF kMeButtonFrame(8, 26.5, 44, 44);

// Cuts every trailing slash, so callers can put their own one before the path and never get two in
// a row.
QString webHostWithoutSlash()
{
    QString host = ServerUtil::webHost();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

// A null or missing value comes back as an empty string, so callers can test both cases with
// isEmpty.
QString userText(const QVariantMap &user, const QString &key)
{
    const QVariant value = user.value(key);
    return ToolsUtil::checkIsNull(value) ? QString() : value.toString();
}

// Fetches the whole settings map for one value. Code that needs several should fetch the map once
// and use the overload above, as viewDidLoad does.
QString userText(const QString &key)
{
    return userText(ToolsUtil::getUserConfig(), key);
}

// The tools' analytics events by tool number.
QString eventFor(int tool)
{
    switch (tool) {
    case MarketViewController::SearchSchool: return QStringLiteral("market_search_sch");
    case MarketViewController::SchoolRanking: return QStringLiteral("market_sch_ranking");
    case MarketViewController::SearchScore: return QStringLiteral("market_search_score");
    case MarketViewController::SearchMajor: return QStringLiteral("market_search_major");
    case MarketViewController::Test: return QStringLiteral("market_test");
    case MarketViewController::MajorRanking: return QStringLiteral("market_major_ranking");
    case MarketViewController::Career: return QStringLiteral("market_career");
    default: return {};
    }
}

} // namespace

MarketViewController::MarketViewController(QObject *parent)
    : BaseViewController(parent)
{
    // The blue header runs under where the bar would be: said before the stack shows the screen, so
    // the stack makes no bar for it (one made, polished and hidden again at every open).
    setPrefersNavigationBarHidden(true);
}

// Set when cellForRow makes row 1, not in initUI. The same holds for majorList and row 2.
POHorizontalList *MarketViewController::schoolList() const
{
    return m_schoolList;
}

POHorizontalList *MarketViewController::majorList() const
{
    return m_majorList;
}

ActivityAlertView *MarketViewController::activityAlertView() const
{
    return m_activityAlertView;
}

// heightForRow gives this to the row, and the picture, text and button that layoutHeader stacks
// have to fit into it.
qreal MarketViewController::headerHeight()
{
    return Screen::scaled(295);
}

// Used for the row's height and for placing the separator on the row's last line, so both follow a
// change made here.
qreal MarketViewController::stripHeight()
{
    return Screen::scaled(172);
}

// The pressed picture is found by name, the icon's own with "_down" after it, so a new tool needs
// both images. The tag set here is the only link from the item to its action in didSelectItem.
ListItem *MarketViewController::makeItem(Tool tool, const char *icon, const char *captionKey, QWidget *parent)
{
    const QString name = QString::fromLatin1(icon);
    auto *item = new ListItem(QRect(), Images::named(name), Images::named(name + QStringLiteral("_down")),
                              Strings::localized(QString::fromLatin1(captionKey)), parent);
    item->setObjectTag(int(tool));
    return item;
}

// Has to run before the strip's setItems, which is handed the list filled here. The parent is the
// strip's content view, so the items live as long as the strip does.
void MarketViewController::makeSchoolItems(QWidget *parent)
{
    m_selectSchoolItemList = {
        makeItem(SearchSchool, "icon_home_school", "market_search_school", parent),
        makeItem(SchoolRanking, "icon_home_school_ranking", "market_school_ranking", parent),
        makeItem(SearchScore, "icon_home_fraction", "market_search_score", parent),
    };
}

void MarketViewController::makeMajorItems(QWidget *parent)
{
    m_selectMajorItemList = {
        makeItem(SearchMajor, "icon_home_major search", "market_search_major", parent),
        makeItem(Test, "icon_home_character", "market_test", parent),
        makeItem(MajorRanking, "icon_home_major ranking", "market_major_ranking", parent),
        makeItem(Career, "icon_home_occupation", "market_career", parent),
    };
}

void MarketViewController::initUI()
{
    view()->setStyleSheet(QString());
    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("marketTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    // Both roles are set, so the ground is blue whether the viewport is filled with Window or with
    // Base.
    QPalette palette = m_tableView->viewport()->palette();
    palette.setColor(QPalette::Window, kBlue);
    palette.setColor(QPalette::Base, kBlue);
    m_tableView->viewport()->setPalette(palette);
    m_tableView->viewport()->setAutoFillBackground(true);
    // Below the table's middle the background is white, so the area under the last row is white
    // while the top stays blue.
    m_whiteView = new QWidget(m_tableView->viewport());
    m_whiteView->setObjectName(QStringLiteral("marketWhiteBackground"));
    m_whiteView->setBackgroundRole(QPalette::Window);
    ViewBackground::fill(m_whiteView, Qt::white);
    m_whiteView->lower();
    m_tableView->setDelegate(this);

    // The tap area over its icon, which draws what it shows.
    m_meButton = new ClearButton(view());
    m_meButton->setObjectName(QStringLiteral("marketMeButton"));
    m_meButton->setAccessibleName(Strings::localized(QStringLiteral("market_user_center")));
    // The icon centred in the button's half-point frame.
    m_meIcon = new ExactImageView(Images::named(QStringLiteral("icon_home_me")), m_meButton);
    m_meIcon->setObjectName(QStringLiteral("marketMeIcon"));
    // Presses on the icon must reach the button it lies in, so the icon itself takes no mouse
    // events.
    m_meIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_meButton, &QPushButton::clicked, this, [this] { gotoUserCenter(); });

    view()->installEventFilter(this);
    layoutViews();
    // Its rows come once the table stands at its place: given them before, it made the first at a new
    // view's few points and made it again at its place.
    m_tableView->setDataSource(this);
    // The button lies over the table's header row and must be above the table to get the clicks.
    m_meButton->raise();
}

// Places all that hangs on the view's size. It does nothing until the table exists, and everything
// else it touches without a check is made in initUI before the first call.
void MarketViewController::layoutViews()
{
    if (!m_tableView)
        return;
    m_tableView->setGeometry(view()->rect());
    // Starts at half the view's height: 284 for a view 568 high. The 1000 is simply more than is
    // needed there, since the viewport clips its children.
    m_whiteView->setGeometry(0, view()->height() / 2, view()->width(), 1000);
    ExactPlacement::place(m_meButton, kMeButtonFrame);
    const QSizeF icon = m_meIcon->image().deviceIndependentSize();
    QRectF iconFrame(QPointF(), icon);
    // Centred on the rectangle as drawn, not on the button's own geometry. The frame starts at
    // 26.5, and a widget's geometry holds whole numbers only, so centring on that could set the
    // icon off by a fraction.
    iconFrame.moveCenter(ExactPlacement::drawnRect(m_meButton).center());
    m_meIcon->setFrame(iconFrame);
    // The campaign covers the whole view, so it has to follow a resize while it is up.
    if (m_activityAlertView)
        m_activityAlertView->setGeometry(view()->rect());
}

// Watches two widgets: the view, for the page as a whole, and the header cell, whose width the
// table may change. Neither event is swallowed.
bool MarketViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    else if (watched == m_headerCell && event->type() == QEvent::Resize)
        layoutHeader();
    return BaseViewController::eventFilter(watched, event);
}

void MarketViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The student's settings read once for the checks and the campaign's request.
    const QVariantMap user = ToolsUtil::getUserConfig();
    // Both values are needed. A student with a score but no wenli is sent to the input form, just
    // like one with neither.
    if (!userText(user, QStringLiteral("user_last_score")).isEmpty() && !userText(user, QStringLiteral("user_wenli")).isEmpty())
        showActivityAlertView(user);
    else if (window())
        gotoInput();
    else
        m_inputPending = true; // presented once the screen is in a window
    observe(AccountBaseViewController::kLoginSuccess, [this](const QVariant &) { handleUserLogin(); });
    observe(AccountBaseViewController::kLoginGiveup, [this](const QVariant &) { handleUserGiveupLogin(); });
}

// The bar is hidden at each appearance, not just the first, because viewWillDisappear turns it on
// again for the screen that comes next.
void MarketViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}

StatusBarStyle MarketViewController::preferredStatusBarStyle() const
{
    // White over the blue header row, which runs under the status bar.
    return StatusBarStyle::LightContent;
}

void MarketViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (m_inputPending) {
        // Cleared before the form is presented, so the next time this screen appears, for one
        // after the form closes, it isn't presented again.
        m_inputPending = false;
        gotoInput();
    }
}

void MarketViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

// ---------------------------------------------------------------- table

int MarketViewController::numberOfRows(TableView *, int)
{
    return 3;
}

qreal MarketViewController::heightForRow(TableView *, const TableViewIndexPath &indexPath)
{
    return indexPath.row == 0 ? headerHeight() : stripHeight();
}

// Makes a row's cell on first request and hands back the same one later. The identifiers Cell0 to
// Cell2 each belong to one row, so a dequeued cell already has the right content and needs no
// refilling. A shared identifier would let a strip turn up in the wrong row.
TableViewCell *MarketViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    // One cell per row, kept by its own identifier: the strips hold the tool items for good.
    const QString identifier = QStringLiteral("Cell%1").arg(indexPath.row);
    if (TableViewCell *cell = table->dequeueReusableCell(identifier))
        return cell;
    auto *cell = new TableViewCell(identifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setSeparatorInset(-1);
    cell->setAccessibleName(indexPath.row == 0 ? Strings::localized(QStringLiteral("market_title_text"))
                            : indexPath.row == 1 ? Strings::localized(QStringLiteral("market_select_school"))
                                                 : Strings::localized(QStringLiteral("market_select_major")));
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Base, indexPath.row == 0 ? kBlue : QColor(Qt::white));
    cell->setPalette(palette);
    // The viewport may have no width yet when the first row is asked for, and the view's width
    // stands in.
    const int width = table->viewport()->width() > 0 ? table->viewport()->width() : view()->width();
    // Sized before it is filled, because layoutHeader centres its parts on the cell's width.
    cell->resize(width, int(heightForRow(table, indexPath)));
    if (indexPath.row == 0) {
        configureHeader(cell);
        return cell;
    }
    const bool schools = indexPath.row == 1;
    auto *list = new POHorizontalList(
        QRect(0, 0, width, 150),
        Strings::localized(schools ? QStringLiteral("market_select_school") : QStringLiteral("market_select_major")), {},
        cell);
    // The tools made in the strip's content, where they stay.
    if (schools)
        makeSchoolItems(list->contentView());
    else
        makeMajorItems(list->contentView());
    // The strip gets the items only after the maker above has filled the list for this row.
    list->setItems(schools ? m_selectSchoolItemList : m_selectMajorItemList);
    list->setObjectName(schools ? QStringLiteral("marketSchoolList") : QStringLiteral("marketMajorList"));
    // Taps on an item of either strip arrive in didSelectItem.
    list->setDelegate(this);
    (schools ? m_schoolList : m_majorList) = list;
    // Only the upper strip has a line under it, parting it from the majors. With a strip height of
    // 172 it lies at 171, the row's last point.
    if (schools) {
        auto *separator = new QWidget(cell);
        separator->setObjectName(QStringLiteral("marketStripSeparator"));
        separator->setBackgroundRole(QPalette::Window);
        ViewBackground::fill(separator, QColor(231, 231, 231));
        separator->setGeometry(0, int(stripHeight() - 1), width, 1);
    }
    return cell;
}

void MarketViewController::configureHeader(TableViewCell *cell)
{
    // Stored first, since layoutHeader returns at once without it and eventFilter compares against
    // it.
    m_headerCell = cell;
    m_headerPicture = new ExactImageView(Images::named(QStringLiteral("pic_home_bigicon")), cell);
    m_headerPicture->setObjectName(QStringLiteral("marketHeaderPicture"));

    m_headerText = new PlacedLabel(cell);
    m_headerText->setObjectName(QStringLiteral("marketHeaderText"));
    m_headerText->setAlignment(Qt::AlignCenter);
    m_headerText->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
    // White at 0.8 opacity.
    m_headerText->setTextColor(QColor(255, 255, 255, qRound(0.8 * 255)));
    m_headerText->setPlainText(Strings::localized(QStringLiteral("market_title_text")));

    m_experienceButton = new FilledButton(kButtonYellow, Screen::scaledCapped(22), cell);
    m_experienceButton->setObjectName(QStringLiteral("marketExperienceButton"));
    const QString title = Strings::localized(QStringLiteral("market_banner_button_title"));
    // The caption is painted by the button and not set as its text, so the name for screen readers
    // is given separately.
    m_experienceButton->setAccessibleName(title);
    // The title in its colour with the badge after it, drawn by the button over its patch: a rich-text
    // label made, laid out and measured its own document at every open.
    static_cast<FilledButton *>(m_experienceButton)
        ->setBadgeCaption(title, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18), QColor(191, 119, 0), 14);
    connect(m_experienceButton, &QPushButton::clicked, this, [this] { gotoExperience(); });
    // Centred across the row, whatever width the table gives it.
    cell->installEventFilter(this);
    layoutHeader();
}

// Stacks picture, text and button downwards, each centred across the cell. At a scale of 1, a
// width of 320 and a text height of 16, the picture runs from 36 to 181, the text from 194.5 to
// 210.5 and the button from 228.5 to 272.5, inside the header's 295.
void MarketViewController::layoutHeader()
{
    if (!m_headerCell)
        return;
    const qreal width = m_headerCell->width();
    const qreal pw = Screen::scaledCapped(188.5);
    const qreal ph = Screen::scaledCapped(145);
    m_headerPicture->setFrame(QRectF((width - pw) / 2, 36, pw, ph));
    const qreal textTop = 36 + ph + Screen::scaled(13.5);
    // Taken from the font, so the button below moves down by itself if the text gets a larger one.
    const qreal textHeight = QFontMetricsF(m_headerText->font()).height();
    m_headerText->setFrame(QRectF(0, textTop, width, textHeight));
    const qreal bw = Screen::scaled(150);
    const qreal bh = Screen::scaledCapped(44);
    const qreal buttonTop = textTop + textHeight + Screen::scaled(18);
    ExactPlacement::place(m_experienceButton, QRectF((width - bw) / 2, buttonTop, bw, bh));
}

// ---------------------------------------------------------------- tools

void MarketViewController::didSelectItem(ListItem *item)
{
    if (!item)
        return;
    bool ok = false;
    const int tool = item->objectTag().toInt(&ok);
    // A tag that isn't a number would convert to 0, which could pass for a tool, so it is dropped
    // here.
    if (!ok)
        return;
    switch (tool) {
    case SearchSchool:
        addAnalyticsEvent(eventFor(tool));
        TabBarPush::pushHidingBottomBar(this, new SearchSchoolViewController);
        break;
    case SchoolRanking:
        addAnalyticsEvent(eventFor(tool));
        // The two rankings are web pages on the host, while the other tools open screens of the
        // app.
        openURLOnWebView(QStringLiteral("%1/%2").arg(webHostWithoutSlash(), QStringLiteral("tools/school_ranking_list")));
        break;
    case SearchScore:
        addAnalyticsEvent(eventFor(tool));
        TabBarPush::pushHidingBottomBar(this, new SearchScoreLineViewController);
        break;
    case SearchMajor:
        addAnalyticsEvent(eventFor(tool));
        TabBarPush::pushHidingBottomBar(this, new SearchMajorViewController);
        break;
    case Test:
        addAnalyticsEvent(eventFor(tool));
        // With a type stored the test goes straight on to its result: no slide in between.
        TabBarPush::pushHidingBottomBar(this, new TestMainViewController,
                                        userText(QStringLiteral("cp_result")).isEmpty());
        break;
    case MajorRanking:
        addAnalyticsEvent(eventFor(tool));
        openURLOnWebView(QStringLiteral("%1/%2").arg(webHostWithoutSlash(), QStringLiteral("tools/major_ranking_list")));
        break;
    case Career:
        addAnalyticsEvent(eventFor(tool));
        TabBarPush::pushHidingBottomBar(this, new CareerMainViewController);
        break;
    default:
        break;
    }
}

// The address is set before the push, so the screen has it by the time it is shown.
void MarketViewController::openURLOnWebView(const QString &address)
{
    auto *ranking = new RankingViewController;
    ranking->url = address;
    TabBarPush::pushHidingBottomBar(this, ranking);
}

void MarketViewController::gotoExperience()
{
    addAnalyticsEvent(QStringLiteral("market_use_now"));
    TabBarPush::pushHidingBottomBar(this, new HomeV3ViewController);
}

void MarketViewController::gotoUserCenter()
{
    addAnalyticsEvent(QStringLiteral("market_user_center"));
    // The screen is made only when there is a stack to take it. This push doesn't go through
    // TabBarPush as the tools' do.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new UserMainViewController, true);
}

// The form gets a navigation stack of its own and is presented over this screen, not pushed onto
// its stack.
void MarketViewController::gotoInput()
{
    auto *nav = new NavigationController(new InputViewController);
    nav->setHidesBottomBarWhenPushed(true);
    presentViewController(nav, true);
}

// ---------------------------------------------------------------- campaign, sign-in

void MarketViewController::showActivityAlertView()
{
    showActivityAlertView(ToolsUtil::getUserConfig());
}

// Asks for the current campaign and lays it over the page if there is one to show. It takes the
// settings as an argument so that viewDidLoad, which has just read them, doesn't read them twice.
void MarketViewController::showActivityAlertView(const QVariantMap &user)
{
    BaseRequestInfo info;
    info.wenli = userText(user, QStringLiteral("user_wenli"));
    const QString token = userText(user, QStringLiteral("user_token"));
    // Without a token the field is left unset rather than sent as an empty string.
    if (!token.isEmpty())
        info.token = token;
    // The screen may be gone when the answer comes, and the callback tests this before it touches
    // anything.
    QPointer<MarketViewController> self(this);
    UserNetworkUtil().getHomeActivity(
        info,
        [self](const QJsonObject &answer) {
            if (!self)
                return;
            const std::optional<ActivityAlertView::Campaign> campaign = ActivityAlertView::campaignToShow(answer);
            // An alert already up stays. If two requests are answered, the second doesn't put
            // another one on top.
            if (!campaign || self->m_activityAlertView)
                return;
            auto *alert = new ActivityAlertView(self->view()->rect(), self->view());
            alert->imgUrl = campaign->imageUrl;
            alert->webUrl = campaign->pageUrl;
            // The controller is the connection's context as well as the captured host, so Qt drops
            // the connection with it and the raw pointer isn't used after that.
            QObject::connect(alert, &ActivityAlertView::openRequested, self.data(),
                             [host = self.data()](const QString &address) { ActivityViewController::openCampaign(address, host); });
            self->m_activityAlertView = alert;
            // Comes after both addresses are set and the member is stored, so the alert loads with
            // its data in place and layoutViews already knows it.
            alert->loadSubviews();
        },
        [] {});
}

void MarketViewController::handleUserLogin() {}

void MarketViewController::handleUserGiveupLogin()
{
    m_isLoadLoginView = false;
}

void MarketViewController::syncUserConfig()
{
    BaseRequestInfo info;
    const QString token = userText(QStringLiteral("user_token"));
    if (!token.isEmpty())
        info.token = token;
    // The callback is empty: this screen takes nothing from the answer, and a failure goes
    // unnoticed here.
    UserNetworkUtil().getUserConfig(info, [](const std::optional<QJsonObject> &) {});
}

// The picker reports back through its delegate, and the choice arrives in didFinishSelectSchool.
void MarketViewController::gotoFormSelectSchList()
{
    auto *picker = new FormSelectSchoolViewController;
    picker->delegate = this;
    picker->batch = QStringLiteral("bk1");
    TabBarPush::pushHidingBottomBar(this, picker);
}

void MarketViewController::gotoFormSelectMajList()
{
    auto *picker = new FormSelectMajorViewController;
    picker->delegate = this;
    picker->batch = QStringLiteral("bk1");
    // The school is fixed here. A school picked through gotoFormSelectSchList has no effect on the
    // majors offered.
    picker->schoolId = QStringLiteral("52ac2e98747aec013fcf4b1b");
    TabBarPush::pushHidingBottomBar(this, picker);
}

// The choice is only logged and not kept. A school without a name logs an empty line.
void MarketViewController::didFinishSelectSchool(const SchoolInfo &school)
{
    LOG_INFO(QStringLiteral("did finish select"));
    LOG_INFO(school.schName.value_or(QString()));
}

// Like the school's, this choice goes to the log and changes nothing on the screen.
void MarketViewController::didFinishSelectMajor(const MajorInfo &major)
{
    LOG_INFO(major.majorName.value_or(QString()));
}
