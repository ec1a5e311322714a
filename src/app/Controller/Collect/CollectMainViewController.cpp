/*
 * Shows the student's collected schools and majors, or a prompt to log in or register when signed
 * out. setSignedIn switches between the two and makes each view when it is first needed. Two paged
 * lists fetch the rows and put them into the list view, or into held copies while there is no list
 * view yet. Edit mode adds a bar for selecting and deleting; a deletion the server does not
 * confirm is undone on screen and that side fetched again. configureData must run before the first
 * search, since the requests use the objects it makes.
 */
#include "CollectMainViewController.h"

#include "Controller/HTML5/ServerAddressOpener.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/BaseRequestInfo.h"
#include "Network/CollectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/CommonPromptView.h"
#include "View/ActionButton.h"
#include "ui/ExactPlacement.h"
#include "View/SchoolMajorListView.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/TableView.h"

#include <QEvent>
#include <QPushButton>
#include <QUrl>

namespace {

// The band of status and navigation bar above this screen's view.
constexpr int kBarBand = 64;


const QString kLogout = QStringLiteral("Notification_Logout");

bool signedIn()
{
    return ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool();
}

// Gives no value when the config's entry counts as null, so a request field or parameter can be
// left unset instead of being sent as empty text.
std::optional<QString> userText(const char *key)
{
    const QVariant value = ToolsUtil::getUserConfig().value(QString::fromLatin1(key));
    return ToolsUtil::checkIsNull(value) ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

// Index 0 fetches schools and index 1 majors; searchSchoolData and searchMajorData rely on that
// order. The lists only store their callbacks here, as the network util and request info they use
// are not made until configureData.
CollectMainViewController::CollectMainViewController(QObject *parent)
    : BaseViewController(parent)
    , m_lists{makeList(true), makeList(false)}
{
}

CollectMainViewController::~CollectMainViewController()
{
    // The list view asks this screen while it goes: it goes first.
    delete m_listView.data();
}

void CollectMainViewController::configureData()
{
    m_networkUtil = std::make_unique<CollectNetworkUtil>();
    m_requestInfo = std::make_unique<BaseRequestInfo>();
    m_requestInfo->token = userText("user_token");
    m_requestInfo->wenli = userText("user_wenli");
    m_requestInfo->pageCount = 20;
}

void CollectMainViewController::initUI()
{
    // The filter lets layoutViews follow each resize of the view.
    QWidget *root = view();
    root->installEventFilter(this);

    // The signed-out prompt and its buttons are made when the screen first shows signed out, the
    // lists when it first shows signed in: an open shows one or the other, yet made both.
    setSignedIn(signedIn());
    // Asked for even when signed out: with no list view yet, the rows go to m_heldSchools and
    // makeListView picks them up later. Only schools are fetched at the start.
    searchSchoolData();
}

// Makes the list view once and moves into it the rows and refresh flags held so far. From then on
// the answers write straight to the list view, since makeList's callbacks look at m_listView when
// an answer comes in.
void CollectMainViewController::makeListView()
{
    if (m_listView)
        return;
    m_listView = new SchoolMajorListView(view());
    m_listView->delegate = this;
    // What was asked for while signed out, in what the screen keeps until the lists are made.
    m_listView->schoolList = m_heldSchools;
    m_listView->majorList = m_heldMajors;
    m_listView->isNeedRefreshLeftData = m_heldNeedsSchools;
    m_listView->isNeedRefreshRightData = m_heldNeedsMajors;
    m_heldSchools.clear();
    m_heldMajors.clear();
    // With no rows held there is nothing to draw yet; the reload then comes from didLoad or
    // didFail.
    if (!m_listView->schoolList.isEmpty() || !m_listView->majorList.isEmpty())
        m_listView->reloadData();
    layoutViews();
}

void CollectMainViewController::makePrompt()
{
    if (m_promptView)
        return;
    QWidget *root = view();
    m_promptView = new CommonPromptView(root);
    // Starts hidden because the accessors below can also make it on a signed-in screen;
    // setSignedIn decides when it shows.
    m_promptView->hide();
    m_promptView->promptText = Strings::localized("collect_alert_text");
    m_promptView->setAccessibleName(m_promptView->promptText);
    m_promptView->promptImage = Images::named(QStringLiteral("icon_empty_girl@2x"));
    // Both buttons sit on half points about the prompt's middle: they paint in their exact frames.
    auto *login = new ActionButton(m_promptView);
    login->setText(Strings::localized("user_title_login_button"));
    login->setFont(Fonts::systemFont(13));
    m_loginButton = login;
    connect(m_loginButton, &QPushButton::clicked, this, [this] { clickLogin(); });
    auto *registration = new ActionButton(m_promptView);
    registration->setText(Strings::localized("user_title_register_button"));
    registration->setFont(Fonts::systemFont(13));
    registration->setBackgroundColor(Qt::white);
    registration->setTitleColor(QColor(51, 51, 51));
    registration->setBorderColor(QColor(0, 175, 240));
    m_registerButton = registration;
    connect(m_registerButton, &QPushButton::clicked, this, [this] { clickRegister(); });

    // Under the list, where it stood when made before it: drawn and read in the same order.
    if (m_listView)
        m_promptView->stackUnder(m_listView);
    layoutViews();
}

// Makes the prompt on demand, as do the two button accessors, so a caller gets a view even if the
// screen has not yet been shown signed out.
CommonPromptView *CollectMainViewController::promptView()
{
    makePrompt();
    return m_promptView;
}

QPushButton *CollectMainViewController::loginButton()
{
    makePrompt();
    return m_loginButton;
}

QPushButton *CollectMainViewController::registerButton()
{
    makePrompt();
    return m_registerButton;
}

void CollectMainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(AccountBaseViewController::kLoginSuccess, [this](const QVariant &) { handleUserLogin(); });
    observe(kLogout, [this](const QVariant &) { handleLogout(); });
}

void CollectMainViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

bool CollectMainViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseViewController::eventFilter(watched, event);
}

void CollectMainViewController::layoutViews()
{
    // Called from the make functions as well as on resize, so each view is placed only if it
    // exists by now.
    if (!isViewLoaded())
        return;
    const QRect r = view()->rect();
    if (m_promptView) {
        // The prompt fills the screen from its top: it draws from the screen's size, as from the
        // screen's top, and the bar covers its first 64 points.
        m_promptView->setGeometry(r.adjusted(0, -kBarBand, 0, 0));
        // The middle is taken in the prompt's own points, which include the 64 under the bar. For
        // a view of 375 by 603 the prompt is 375 by 667 with its middle at (187.5, 333.5): login
        // starts at x 82.5, registration at 192.5, both at y 343.5, with 10 points between them.
        const QPointF c = QRectF(m_promptView->rect()).center();
        ExactPlacement::place(m_loginButton, QRectF(c.x() - 5 - 100, c.y() + 10, 100, 30));
        ExactPlacement::place(m_registerButton, QRectF(c.x() + 5, c.y() + 10, 100, 30));
    }
    // The view lies under the bar already.
    if (m_listView)
        m_listView->setGeometry(r);
    // A strip of 40 points along the bottom, over the list that fills the whole view, hence the
    // raise. Its two buttons are made together with it, so they need no check of their own. In a
    // width of 320 the delete button takes the 240 points right of x 80.
    if (m_operateView) {
        m_operateView->setGeometry(0, r.height() - 40, r.width(), 40);
        m_selectAllButton->setGeometry(20, 0, 40, 40);
        m_deleteButton->setGeometry(80, 0, r.width() - 80, 40);
        m_operateView->raise();
    }
}

void CollectMainViewController::setSignedIn(bool in)
{
    // The bar shows the edit button and owns it: it is made for a signed-in screen, and the bar drops
    // and deletes it when the student signs out. Made without a parent and left to the bar to show:
    // shown by itself, it would open as a window of its own.
    if (in && !m_editItem) {
        m_editItem = new BarButtonItem(Strings::localized("action_edit"));
        connect(m_editItem, &QPushButton::clicked, this, [this] { clickEdit(); });
    }
    // Must come before the pointer is cleared: handing the bar no item is what makes it drop the
    // edit button, and the next sign-in then makes a new one.
    navigationItem()->setRightBarButtonItem(in ? m_editItem.data() : nullptr);
    if (!in)
        m_editItem = nullptr;
    if (in)
        makeListView();
    else
        makePrompt();
    // After a change of state both views may exist, so each is set explicitly and only one shows.
    // The list is hidden, not deleted, on signing out, and makeListView returns early when the
    // student comes back.
    if (m_promptView)
        m_promptView->setVisible(!in);
    if (m_listView)
        m_listView->setVisible(in);
    if (!in && m_operateView)
        m_operateView->hide();
}

// Tells of the table now in front only; the other side's state is not looked at.
bool CollectMainViewController::isEditing() const
{
    return m_listView && m_listView->isEditing(m_listView->currentTableView());
}

// Edit mode ----------------------------------------------------------------------------------------------

void CollectMainViewController::clickEdit()
{
    if (!m_listView)
        return;
    TableView *table = m_listView->currentTableView();
    // One button both enters and leaves edit mode: the new state is the opposite of the current
    // table's, and the button's text follows it.
    const bool editing = !m_listView->isEditing(table);
    m_listView->setEditing(table, editing);
    if (m_editItem)
        m_editItem->setText(Strings::localized(editing ? "action_done" : "action_edit"));
    // Leaving edit mode drops the selection, so no row is still marked when the mode is next
    // entered.
    if (!editing)
        m_listView->deselectAllCell();
    // The bar is made at the first press, where makeOperateView shows it itself; later presses
    // flip its visibility. Without the return the bar would be made again on top of the old one.
    if (m_operateView) {
        m_operateView->setVisible(!m_operateView->isVisible());
        return;
    }
    makeOperateView();
}

// clickEdit toggles, so it may be used to leave edit mode only while the table is editing.
// Otherwise it would turn the mode on, and only the button's text and the bar are reset.
void CollectMainViewController::endEditMode()
{
    if (isEditing())
        clickEdit();
    else
        updateEditState();
}

void CollectMainViewController::makeOperateView()
{
    m_operateView = new QWidget(view());
    // A plain child widget paints no background of its own, so without this the rows beneath would
    // show through the bar.
    m_operateView->setAutoFillBackground(true);
    QPalette white = m_operateView->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_operateView->setPalette(white);
    m_selectAllButton = new QPushButton(Strings::localized("action_select_all"), m_operateView);
    m_selectAllButton->setIcon(QIcon(Images::named(QStringLiteral("icon_cb_unselected@2x"))));
    m_selectAllButton->setFont(Fonts::systemFont(11));
    // Being checkable, the button has already flipped its state when clicked is sent, so
    // clickSelectAll reads the new state and not the old one.
    m_selectAllButton->setCheckable(true);
    m_selectAllButton->setStyleSheet(QStringLiteral("QPushButton { color: rgb(130,130,130); background: transparent; border: none; }"));
    connect(m_selectAllButton, &QPushButton::clicked, this, [this] { clickSelectAll(); });
    m_deleteButton = new QPushButton(Strings::localized("collect_delete"), m_operateView);
    m_deleteButton->setFont(Fonts::systemFont(13));
    m_deleteButton->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(234,165,164); border: none; }"));
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { clickDelete(); });
    // A child made after its parent is on screen stays hidden until shown.
    m_operateView->show();
    layoutViews();
}

void CollectMainViewController::clickSelectAll()
{
    // The button keeps its state from one spell of edit mode to the next.
    const bool selected = m_selectAllButton->isChecked();
    m_selectAllButton->setIcon(QIcon(Images::named(selected ? QStringLiteral("icon_cb_selected@2x")
                                                            : QStringLiteral("icon_cb_unselected@2x"))));
    if (m_listView)
        m_listView->clickSelectAll(selected);
}

void CollectMainViewController::clickDelete()
{
    if (!m_listView)
        return;
    // The side is fixed at the press and travels with the request, so an answer is applied to the
    // side it was asked for even if the student has switched since.
    const bool schools = m_listView->isSelectLeftOrRight;
    // Both lists are copied before the list view starts the removal, so that removalAnswered can
    // put them back. The copies share their rows through shared pointers, which keeps removed rows
    // alive until the answer is dealt with.
    const QList<std::shared_ptr<SchoolInfo>> schoolsBefore = m_listView->schoolList;
    const QList<std::shared_ptr<MajorInfo>> majorsBefore = m_listView->majorList;
    // The callbacks below may run after the screen is gone; the guarded pointer is then null and
    // they do nothing.
    QPointer<CollectMainViewController> self(this);
    m_listView->clickDelete([self, schools, schoolsBefore, majorsBefore](const QString &ids) {
        if (!self)
            return;
        QVariantMap params{{QStringLiteral("target"), schools ? QStringLiteral("sch") : QStringLiteral("major")},
                           {QStringLiteral("operate"), QStringLiteral("remove")},
                           {QStringLiteral("ids"), ids}};
        if (const auto token = userText("user_token"))
            params.insert(QStringLiteral("token"), *token);
        CollectNetworkUtil().operateCollect(params, [self, schools, schoolsBefore, majorsBefore](const std::optional<QJsonObject> &answer) {
            if (self)
                self->removalAnswered(schools, answer, schoolsBefore, majorsBefore);
        });
    });
}

// Only an answer with error code 0 confirms the removal. With schools A, B and C and B removed, a
// refusal brings all three back at once, and the new fetch then replaces them with what the server
// holds.
void CollectMainViewController::removalAnswered(bool schools, const std::optional<QJsonObject> &answer,
                                                const QList<std::shared_ptr<SchoolInfo>> &schoolsBefore,
                                                const QList<std::shared_ptr<MajorInfo>> &majorsBefore)
{
    // The answer ends edit mode; it never puts the screen back into it.
    endEditMode();
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    // Both tests are needed: no answer at all counts as a failure too, whatever code is read from
    // it.
    if (answer && error.code == 0)
        return;
    // Not removed on the server: the rows come back, and the side is asked for again.
    if (!m_listView)
        return;
    if (schools)
        m_listView->schoolList = schoolsBefore;
    else
        m_listView->majorList = majorsBefore;
    m_listView->reloadData();
    // Without an answer there is no message to show here, but the rows are still restored and
    // fetched again.
    if (answer)
        showHudInfo(error.message.isEmpty() ? Strings::localized("alert_server_died") : error.message);
    if (schools)
        searchSchoolData();
    else
        searchMajorData();
}

// Requests ------------------------------------------------------------------------------------------------

void CollectMainViewController::searchSchoolData()
{
    // The refresh flag is cleared once the reload has been started, without waiting for its
    // answer. It lives in the list view if there is one, else in the held flag that makeListView
    // copies over.
    m_lists[0]->reload();
    if (m_listView)
        m_listView->isNeedRefreshLeftData = false;
    else
        m_heldNeedsSchools = false;
}

void CollectMainViewController::searchMajorData()
{
    m_lists[1]->reload();
    if (m_listView)
        m_listView->isNeedRefreshRightData = false;
    else
        m_heldNeedsMajors = false;
}

// Builds the fetching of one side. The request callback ignores the paging values it is given and
// sends the same request info each time; the map callback replaces that side's rows as a whole,
// and didLoad or didFail then redraws.
PagedList *CollectMainViewController::makeList(bool schools)
{
    auto *list = new PagedList(0, this);
    list->setRequest([this, schools](qint64, int, const PagedList::Done &done) {
        if (schools)
            m_networkUtil->getCollectSchMaj(*m_requestInfo, done);
        else
            m_networkUtil->getCollectMajor(*m_requestInfo, done);
    });
    list->setMap([this, schools](const QJsonObject &answer, bool) {
        const std::optional<QJsonObject> whole(answer);
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(whole);
        // Returns before any row is touched, so a refused answer leaves the earlier rows in place.
        if (error.code != 0)
            return PagedList::Page::refused(error.message.isEmpty() ? Strings::localized("alert_server_died")
                                                                    : error.message);
        if (schools) {
            const auto info = ModelMapper::map<SchoolBaseInfo>(whole);
            // Chosen when the answer arrives, not when it was asked for: a request sent before the
            // list view was made still ends up in it.
            QList<std::shared_ptr<SchoolInfo>> &rows = m_listView ? m_listView->schoolList : m_heldSchools;
            // An accepted answer that holds no list empties the side and counts as 0 rows.
            rows = info && info->schList ? *info->schList : QList<std::shared_ptr<SchoolInfo>>();
            return PagedList::Page::taken(int(rows.size()));
        }
        const auto info = ModelMapper::map<MajorBaseInfo>(whole);
        QList<std::shared_ptr<MajorInfo>> &rows = m_listView ? m_listView->majorList : m_heldMajors;
        rows = info && info->majorList ? *info->majorList : QList<std::shared_ptr<MajorInfo>>();
        return PagedList::Page::taken(int(rows.size()));
    });
    list->didLoad = [this](bool, const PagedList::Page &) {
        if (m_listView)
            m_listView->reloadData();
    };
    // Refused: what was shown stays and the refusal says why (a lost transfer is told by the request frame).
    list->didFail = [this](const PagedList::Failure &failure) {
        if (!failure.transport)
            showHudInfo(failure.why);
        if (m_listView)
            m_listView->reloadData();
    };
    return list;
}

void CollectMainViewController::openURL(const QString &address)
{
    ServerAddressOpener::open(address, navigationController());
}

// Resets only the button's text and the bar; the table's editing state is left alone, which is why
// endEditMode uses clickEdit while the table is still editing.
void CollectMainViewController::updateEditState()
{
    if (m_editItem)
        m_editItem->setText(Strings::localized("action_edit"));
    if (m_operateView)
        m_operateView->hide();
}

// Account ------------------------------------------------------------------------------------------------

void CollectMainViewController::clickLogin()
{
    auto *login = new LoginAndRegisterViewController;
    // This flag is what sets login apart from registration, which presents the same controller
    // with the flag left at its default. Nothing is awaited here: a successful login comes back
    // through the notification observed in viewDidLoad.
    login->isLoginOrRegister = true;
    presentViewController(new NavigationController(login), true);
}

void CollectMainViewController::clickRegister()
{
    presentViewController(new NavigationController(new LoginAndRegisterViewController), true);
}

void CollectMainViewController::handleUserLogin()
{
    // The request info was filled once in configureData, perhaps while signed out, so the new
    // token must be read before the search or the request would go out with the old one.
    m_requestInfo->token = userText("user_token");
    // Comes before the search so that the list view exists and the schools go straight into it.
    setSignedIn(true);
    searchSchoolData();
}

void CollectMainViewController::handleLogout()
{
    setSignedIn(false);
}
