/*
 * Shows one career in detail and lets the user collect it. configureData fills info, which serves
 * the detail request and the later collect requests alike, so zhinengId has to be set before it
 * runs. The answer lands in zhinengDict, from which the header's texts and the table's rows are
 * made. The table does not scroll by itself: it is stretched to its full height inside an outer
 * scroll view, whose offset places the header and switches the navigation bar. isCollected follows
 * the server's answers, and its difference from oldCollectStatus is announced when the page is
 * left.
 */
#include "CareerViewController.h"

#include "Controller/School/MajorViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/EducationDistCellNode.h"
#include "View/IntroTextCellNode.h"
#include "View/MaleFemaleRatioCellNode.h"
#include "View/ProspectAnalysisCellNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/TabListCellNode.h"
#include "foundation/NotificationCenter.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/NodeTableView.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/PointerScroller.h"
#include "ui/ScrollView.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <utility>

namespace {

// Used both as the made node's preferred height and as the height its lazy row reserves; the two
// have to agree, or the rows below would shift once the header is made.
constexpr int kSectionHeight = 50;

CellNode *sectionHeader(const QString &title)
{
    auto *node = new SchoolSectionTitleNode(title, 5, true);
    node->setPreferredHeight(kSectionHeight);
    return node;
}

// A row of fixed height made only once it comes into view: most of the page lies below the first
// frame, and each row made costs its widgets, their show and polish.
NodeTableView::LazyNode fixedRow(int height, std::function<CellNode *()> make, std::function<QString()> name = {})
{
    // Height and spoken name are stored beside make because no node exists to be asked for them
    // until the row comes into view. The name may be left out, as the column bar of the majors
    // does.
    NodeTableView::LazyNode lazy;
    lazy.make = std::move(make);
    lazy.height = height;
    lazy.accessibleName = std::move(name);
    return lazy;
}

NodeTableView::LazyNode lazySectionHeader(const char *key)
{
    // Looked up now and captured by value: both functions run later, and this way they need
    // neither the key nor another lookup.
    const QString title = Strings::localized(key);
    return fixedRow(kSectionHeight, [title] { return sectionHeader(title); }, [title] { return title; });
}

} // namespace

CareerViewController::CareerViewController(QObject *parent) : BaseViewController(parent) {}

CareerViewController::~CareerViewController()
{
    addAnalyticsEvent(QStringLiteral("career_detail_back"));
}

// The header's frame in the content's coordinates. At y = -40 v is kHeaderHeight + 40, so the
// frame starts at -40 and is 40 higher: its lower edge stays at kHeaderHeight, where the table
// begins. From y = 0 on the frame is fixed and simply scrolls away with the content.
QRect CareerViewController::headerFrameForOffset(int y, int width)
{
    const int v = kHeaderHeight - y;
    if (v > kHeaderHeight)
        return QRect(0, kHeaderHeight - v, width, v); // pulled down: the header fills the gap
    return QRect(0, 0, width, kHeaderHeight);
}

// The bar appears once less than its own height of the header is left. At y = kHeaderHeight -
// kBarHeight exactly it is still hidden; one point further it is shown.
NavigationBarVisibility CareerViewController::visibilityForOffset(int y)
{
    return kHeaderHeight - y < kBarHeight ? NavigationBarVisibility::CustomShown : NavigationBarVisibility::CustomHidden;
}

NavigationBarVisibility CareerViewController::preferredNavigationBarVisibility() const
{
    return m_nv;
}

void CareerViewController::setNv(NavigationBarVisibility nv)
{
    // Called for each scroll step, so an unchanged value must end here; otherwise every step would
    // ask for a new bar update.
    if (nv == m_nv)
        return;
    // Stored before the update is asked for, since preferredNavigationBarVisibility answers with
    // it. Under a navigation controller that is not a FadingNavigationController, or under none,
    // the value is merely kept.
    m_nv = nv;
    // Asked on every change: the bar fades in or out with the scroll event that changed it.
    if (auto *fading = qobject_cast<FadingNavigationController *>(navigationController()))
        fading->setNeedsNavigationBarUpdate(true);
}

void CareerViewController::configureData()
{
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    const QVariantMap user = ToolsUtil::getUserConfig();
    // Starts from an empty request so that nothing is left from an earlier call. The token is
    // added only if there is one; after a later sign-in handleUserLogin puts it in.
    info = BaseRequestInfo();
    info.wenli = user.value(QStringLiteral("user_wenli")).toString();
    info.reserveField1 = zhinengId;
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        info.token = user.value(QStringLiteral("user_token")).toString();
    getZhinengInfo();
}

void CareerViewController::initUI()
{
    m_collectButton = new BarButtonItem(QStringLiteral("occupation_love"), Strings::localized("career_collect"));
    m_collectButton->setObjectName(QStringLiteral("careerCollectHeart"));
    connect(m_collectButton, &QPushButton::clicked, this, &CareerViewController::clickCollect);
    navigationItem()->setRightBarButtonItem(m_collectButton);

    const int W = Screen::width();
    const int H = Screen::height();
    m_mainScrollView = new ScrollView(view());
    m_mainScrollView->setObjectName(QStringLiteral("careerScrollView"));
    m_mainScrollView->setGeometry(0, 0, W, H);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("careerContent"));
    // Grounds here are palette colours: a style sheet on the content would put every row the table
    // takes in through the style-sheet machinery.
    ViewBackground::fill(m_content, Qt::white);
    // One point higher than the screen, so the page can be scrolled and pulled before any rows
    // have arrived. sizeContent keeps the same extra point later.
    m_content->resize(W, H + 1);
    m_mainScrollView->setWidget(m_content);
    // This one connection drives the header's place, the bar's visibility and the covered height,
    // all from the vertical offset.
    connect(m_mainScrollView->scroller(), &PointerScroller::contentOffsetChanged, this,
            [this](const QPoint &offset) { scrollViewDidScroll(offset.y()); });

    // Over the content rather than in it, so that pulled down it can fill what the pull uncovers.
    m_headerView = new CareerHeaderView(m_mainScrollView);
    m_headerView->setObjectName(QStringLiteral("careerHeader"));
    ViewBackground::fill(m_headerView, QColor(0, 175, 240));
    m_headerView->setGeometry(0, 0, W, kHeaderHeight);

    m_tableView = new NodeTableView(m_content);
    m_tableView->setObjectName(QStringLiteral("careerTable"));
    // The outer scroll view does the scrolling. The table must therefore be as high as all its
    // rows together, which is why a change of its content height leads to sizeContent.
    m_tableView->setScrollEnabled(false);
    m_tableView->setGeometry(0, kHeaderHeight, W, H - kHeaderHeight);
    connect(m_tableView, &NodeTableView::contentHeightChanged, this, [this] { sizeContent(); });
    connect(m_tableView, &NodeTableView::didSelectRow, this, [this](int row) {
        // The "major" property is set by buildRows on the rows of matching majors alone, so its
        // presence tells them from the other rows.
        CellNode *node = m_tableView->nodeAt(row);
        if (!node || !node->property("major").isValid())
            return; // only the matching majors open a page
        addAnalyticsEvent(QStringLiteral("career_detail_major"));
        openMajor(node->property("major").toMap());
    });

    // Assigned directly and not through setNv, which would skip the update if the value were
    // already this one and would ask for it with true instead of false.
    m_nv = NavigationBarVisibility::CustomHidden;
    if (auto *fading = qobject_cast<FadingNavigationController *>(navigationController()))
        fading->setNeedsNavigationBarUpdate(false);
    // As the first page of its stack it has no page beneath it to return to, so it is given its
    // own back button, tied to gotoBack.
    if (navigationController() && navigationController()->viewControllers().value(0) == this) {
        auto *back = new BarButtonItem(QStringLiteral("icon_back@2x"), Strings::localized("accessibility_back"));
        connect(back, &QPushButton::clicked, this, &BaseViewController::gotoBack);
        navigationItem()->setLeftBarButtonItem(back);
    }
    view()->installEventFilter(this);
}

void CareerViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(QStringLiteral("Notification_Login_Success"), [this](const QVariant &) { handleUserLogin(); });
}

void CareerViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The view may still have no size when it is about to appear; the screen's size then stands in
    // until a resize event brings the real one.
    if (m_mainScrollView)
        m_mainScrollView->setGeometry(view()->rect().isEmpty() ? QRect(0, 0, Screen::width(), Screen::height()) : view()->rect());
    sizeContent();
}

bool CareerViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize && m_mainScrollView) {
        m_mainScrollView->setGeometry(view()->rect());
        // The content's minimum height depends on the view's height, so it is worked out again
        // after each resize.
        sizeContent();
    }
    return BaseViewController::eventFilter(watched, event);
}

void CareerViewController::getZhinengInfo()
{
    // The request may outlast the page; the guarded pointer lets a late answer be dropped.
    QPointer<CareerViewController> self(this);
    SelectNetworkUtil().getZhinengDetail(info, [self](const std::optional<QJsonObject> &answer) {
        if (!self || !answer)
            return; // the request layer shows why
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        // An answer that carries an error code leaves zhinengDict and the title untouched and
        // shows just the message.
        if (error.code != 0) {
            self->dismissProgressHud();
            self->showHudInfo(error.message);
            return;
        }
        self->zhinengDict = answer->value(QStringLiteral("data")).toObject().toVariantMap();
        if (!self->zhinengDict.isEmpty()) {
            self->fillHeader();
            self->dismissProgressHud();
            self->buildRows();
            // Only a set mark changes anything here: isCollected turns true and the heart is
            // redrawn to match.
            if (self->zhinengDict.value(QStringLiteral("is_mark")).toBool()) {
                self->isCollected = true;
                self->setHeart();
            }
            // The state the server already knows becomes the baseline for viewDidDisappear.
            // Without it, a career that was collected long ago would be announced as a change on
            // leaving.
            self->oldCollectStatus = self->isCollected;
        } else {
            self->dismissProgressHud();
        }
        self->setTitle(self->zhinengDict.value(QStringLiteral("zhineng_id")).toString());
    });
}

void CareerViewController::fillHeader()
{
    m_headerView->setTexts(zhinengDict.value(QStringLiteral("zhineng_id")).toString(),
                           zhinengDict.value(QStringLiteral("job_cate")).toString());
}

void CareerViewController::buildRows()
{
    // Rows are appended below, so the old ones have to go first or a second call would show the
    // page twice.
    m_tableView->clear();
    m_tableView->beginUpdates();
    const QVariantMap &d = zhinengDict;

    // The job content is as high as its text: a row made now. The rows below it have fixed heights
    // and are made as they come into view.
    m_tableView->appendNode(sectionHeader(Strings::localized("career_content")));
    m_tableView->appendNode(IntroTextCellNode::initWithParamDict(
        {{QStringLiteral("text"), d.value(QStringLiteral("job_content")).toString()}, {QStringLiteral("isShouldNotShowAction"), true}}));

    // Without matching majors their section title is left out and the loop below adds no rows.
    const QVariantList majors = d.value(QStringLiteral("major_list")).toList();
    if (!majors.isEmpty())
        m_tableView->appendLazyNode(lazySectionHeader("career_match_major"));
    const QStringList columns{Strings::localized("major_name"), Strings::localized("career_match_ratio")};
    m_tableView->appendLazyNode(fixedRow(int(SubTitleBarCellNode::kHeight), [columns] { return SubTitleBarCellNode::initWithParam(columns); }));
    for (const QVariant &entry : majors) {
        const QVariantMap major = entry.toMap();
        // The ratio is a fraction: 0.853 gives "85%". Zero or a negative value gives "-".
        const double ratio = NumberText::doubleOf(major.value(QStringLiteral("match_ratio")));
        const QString ratioText = ratio > 0 ? Strings::format(QStringLiteral("%.0f%%"), {ratio * 100}) : QStringLiteral("-");
        const QString name = major.value(QStringLiteral("major_name")).toString();
        // Name and ratio in one text, for example "Law, 85%". The lazy row and the made node both
        // use it, so a screen reader hears the same before and after the row is made.
        const QString spoken = name + QStringLiteral(", ") + ratioText;
        NodeTableView::LazyNode row = fixedRow(
            int(TabListCellNode::kHeight),
            [name, ratioText, spoken, major]() -> CellNode * {
                TabListCellNode *node = TabListCellNode::initWithParam({name, ratioText});
                node->setAccessibleName(spoken);
                node->setSelectable(true); // pointer, keyboard and screen readers open the major alike
                // Carries the whole entry to the didSelectRow handler, which passes it to
                // openMajor for the id and the diploma.
                node->setProperty("major", major);
                return node;
            },
            [spoken] { return spoken; });
        // Said here as well as on the node, because the row has to count as selectable before its
        // node exists.
        row.selectable = true;
        m_tableView->appendLazyNode(std::move(row));
    }

    m_tableView->appendLazyNode(lazySectionHeader("career_analysis"));
    // d is a reference to zhinengDict, but the capture copies the map, so a row made later does
    // not depend on what the member holds by then.
    m_tableView->appendLazyNode(fixedRow(int(ProspectAnalysisCellNode::kHeight), [d] { return ProspectAnalysisCellNode::initWithParamDict(d); }));

    const QVariantMap gender = d.value(QStringLiteral("gender_info")).toMap();
    // Missing ratios become 0. The sample is the sum of both counts: 120 men and 80 women give
    // 200.
    const QVariantMap genderParams{
        {QStringLiteral("maleRatio"), gender.value(QStringLiteral("male_ratio"), 0)},
        {QStringLiteral("femaleRatio"), gender.value(QStringLiteral("female_ratio"), 0)},
        {QStringLiteral("sampleCount"), NumberText::integerOf(gender.value(QStringLiteral("male_count")))
                                            + NumberText::integerOf(gender.value(QStringLiteral("female_count")))}};
    m_tableView->appendLazyNode(lazySectionHeader("fm_ratio"));
    m_tableView->appendLazyNode(fixedRow(MaleFemaleRatioCellNode::heightForScreen(),
                                         [genderParams] { return MaleFemaleRatioCellNode::initWithParamDict(genderParams); }));

    // The ratio is rounded to single precision on its way: 0.7 is handed on as about 0.69999999.
    const QVariantMap educationParams{
        {QStringLiteral("bk_ratio"), double(float(NumberText::doubleOf(d.value(QStringLiteral("bk_ratio")))))},
        {QStringLiteral("bk_over_level"), d.value(QStringLiteral("bk_over_level"))}};
    m_tableView->appendLazyNode(lazySectionHeader("career_education_dist"));
    m_tableView->appendLazyNode(fixedRow(int(EducationDistCellNode::kHeight),
                                         [educationParams] { return EducationDistCellNode::initWithParamDict(educationParams); }));
    m_tableView->endUpdates();
    m_tableView->reloadData();
    // Comes after the reload, since it reads the table's content height, which is that of the new
    // rows.
    sizeContent();
}

// Stretches table and content to fit the rows, but never below one point more than the view. If
// the rows are short, the table gets viewHeight - kHeaderHeight + 1 and the content viewHeight +
// 1, so the page can still be pulled. With rows of 1500 in a view of 600 the table gets 1500 and
// the content 1500 + kHeaderHeight.
void CareerViewController::sizeContent()
{
    if (!m_tableView || !m_content)
        return;
    // A view that has no height yet is measured by the screen instead.
    const int viewHeight = view()->height() > 0 ? view()->height() : Screen::height();
    const int tableHeight = qMax(m_tableView->contentHeight(), viewHeight - kHeaderHeight + 1);
    m_tableView->setGeometry(0, kHeaderHeight, m_content->width(), tableHeight);
    m_content->resize(m_content->width(), qMax(tableHeight + kHeaderHeight, viewHeight + 1));
}

void CareerViewController::scrollViewDidScroll(int y)
{
    if (!m_headerView)
        return;
    // The header is a child of the scroll view and not of the content, so it does not move by
    // itself; adding the content's origin turns the frame from content into scroll view
    // coordinates.
    m_headerView->setGeometry(headerFrameForOffset(y, m_headerView->width()).translated(m_mainScrollView->contentOrigin()));
    // Follows the new geometry and precedes the covered height, which needs both: with the header
    // at y = -100 and the bar shown, the top kBarHeight + 100 points of the header are covered.
    setNv(visibilityForOffset(y));
    // The shown bar covers the page's top.
    m_headerView->setCoveredAbove(m_nv == NavigationBarVisibility::CustomShown ? kBarHeight - m_headerView->y() : 0);
}

void CareerViewController::openMajor(const QVariantMap &major)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *page = new MajorViewController;
    // Id and diploma are set before the push, so the page has them when it is shown.
    page->majorId = major.value(QStringLiteral("major_id")).toString();
    page->diplomaType = major.value(QStringLiteral("diploma")).toString();
    nav->pushViewController(page, true);
}

void CareerViewController::setHeart()
{
    if (!m_collectButton)
        return;
    // Picture and spoken name are both derived from isCollected, so callers change that first and
    // then call this.
    m_collectButton->setIcon(QIcon(Images::named(isCollected ? QStringLiteral("occupation_love white") : QStringLiteral("occupation_love"))));
    m_collectButton->setAccessibleName(isCollected ? Strings::localized("career_collected")
                                                   : Strings::localized("career_collect"));
}

void CareerViewController::clickCollect()
{
    // Each press drops the one still waiting and starts the delay of 200 again, so several quick
    // presses lead to a single gotoCollect after the last of them.
    m_pendingCollect.cancel();
    m_pendingCollect = Dispatch::after(200, this, [this] { gotoCollect(); });
}

void CareerViewController::gotoCollect()
{
    addAnalyticsEvent(QStringLiteral("career_detail_collect"));
    // Asked when the delay is over, not at the press. Signed out, the wish to collect is not kept:
    // after the sign-in handleUserLogin only takes the token, and the heart has to be pressed
    // again.
    if (!ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool()) {
        gotoLogin();
        return;
    }
    collectJob(!isCollected);
}

void CareerViewController::gotoLogin()
{
    auto *login = new LoginAndRegisterViewController;
    login->isLoginOrRegister = true;
    presentViewController(new NavigationController(login), true);
}

// Asks the server for the wanted state, true to collect and false to remove. The heart and
// isCollected change only after the server has agreed.
void CareerViewController::collectJob(bool flag)
{
    // One request at a time. isCollected does not change until the answer is in, so a second call
    // in between would ask for the same thing again.
    if (m_collectInFlight)
        return;
    m_collectInFlight = true;
    m_collectButton->setEnabled(false);
    QPointer<CareerViewController> self(this);
    auto done = [self, flag](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        // Released before any of the returns below, so a failed request leaves the heart ready for
        // another try.
        self->m_collectInFlight = false;
        self->m_collectButton->setEnabled(true);
        if (!answer)
            return; // the request layer shows why; the heart stays as it was
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        // An answer without "code" counts as failed too, not just one with a nonzero code. If it
        // brings no message, the general server text is shown.
        if (!answer->contains(QStringLiteral("code")) || error.code != 0) {
            self->showHudInfo(error.message.isEmpty() ? Strings::localized(QStringLiteral("alert_server_died")) : error.message);
            return;
        }
        if (flag)
            self->showHudInfo(Strings::localized("collect_alert_add_job_success"));
        self->handleClickedCollect(flag);
    };
    // Both requests use the info built in configureData, with the career's id in reserveField1.
    if (flag)
        SelectNetworkUtil().addCollectZhineng(info, done);
    else
        SelectNetworkUtil().deleteCollectZhineng(info, done);
}

void CareerViewController::handleClickedCollect(bool flag)
{
    isCollected = flag;
    setHeart();
    QVariantMap user = ToolsUtil::getUserConfig();
    // The stored count is adjusted here without asking the server again; the career home reads it
    // at its next appearance.
    const qint64 count = NumberText::integerOf(user.value(QStringLiteral("user_collect_job_count")));
    // Kept from going below zero: 3 becomes 4 on collecting and 2 on removing, while 0 stays 0 on
    // removing. A negative stored value counts as 0 before one is added.
    user.insert(QStringLiteral("user_collect_job_count"), QString::number(flag ? qMax<qint64>(0, count) + 1 : qMax<qint64>(0, count - 1)));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

void CareerViewController::handleUserLogin()
{
    // info was filled before the sign-in and has no token from it. Taking it over here lets the
    // next collect request go out for the signed-in user.
    const QVariantMap user = ToolsUtil::getUserConfig();
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        info.token = user.value(QStringLiteral("user_token")).toString();
}

void CareerViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    setNeedsStatusBarAppearanceUpdate(false);
}

void CareerViewController::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    // A page pushed over this one (a major) is no leaving.
    if (NavigationController *nav = navigationController()) {
        // When a page has just been pushed over this one, this one is the last but one of the
        // stack. Nothing is announced then; the change waits until the page itself is left.
        const QList<ViewController *> stack = nav->viewControllers();
        if (stack.size() >= 2 && stack.at(stack.size() - 2) == this)
            return;
    }
    // Collecting and then removing again ends in the old state, so nothing is posted.
    if (isCollected == oldCollectStatus)
        return;
    oldCollectStatus = isCollected; // reported once per change
    // Carries both the id and the new state, so a receiver can tell which career changed and in
    // which direction.
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Collect_Job"),
                                             QVariantMap{{QStringLiteral("zhineng_id"), zhinengId}, {QStringLiteral("collected"), isCollected}});
}

CareerHeaderView::CareerHeaderView(QWidget *parent) : QWidget(parent) {}

void CareerHeaderView::setTexts(const QString &name, const QString &trade)
{
    m_name = name;
    m_trade = trade;
    // std::exchange returns the earlier value, so only the first call announces changed items;
    // later calls just repaint with the new texts.
    const bool wereShown = std::exchange(m_hasTexts, true);
    update();
    if (!wereShown)
        paintedItemsChanged(this);
}

// Measured from the header's top edge. When the header grows on being pulled down, the texts keep
// their distance from that edge and the added height lies below them.
QRect CareerHeaderView::nameRect() const
{
    return QRect(0, 60, width(), 30);
}

// QRect::bottom() is the last row inside the box, 60 + 30 - 1 = 89, hence the added 1: the rule
// lies at 89 + 1 + 13 = 103. At a width of 375 it starts at 87.5.
QRectF CareerHeaderView::ruleRect() const
{
    // 200 wide, centred (on a half point at an odd width), 13 below the name.
    return QRectF((width() - 200) / 2.0, nameRect().bottom() + 1 + 13, 200, 1);
}

QRect CareerHeaderView::tradeRect() const
{
    // QRectF::bottom() is the edge itself, 103 + 1 = 104, so no 1 is added here and the line
    // starts at 124.
    return QRect(0, int(ruleRect().bottom()) + 20, width(), 20);
}

QAccessible::State CareerHeaderView::paintedItemState(int index) const
{
    QAccessible::State state = PaintedItemSource::paintedItemState(index);
    // An item counts as off screen once it lies wholly under the bar. With 100 points covered the
    // name, whose last row is 89, is hidden, while the trade, which ends at 143, is not.
    if (paintedItemRect(index).bottom() < m_coveredAbove)
        state.offscreen = true;
    return state;
}

void CareerHeaderView::paintEvent(QPaintEvent *)
{
    if (!m_hasTexts)
        return; // the band is the view's ground
    QPainter p(this);
    // Drawn before a clip is set: the rule lies below the name's box and would be cut away by its
    // clip.
    p.fillRect(ruleRect(), QColor(220, 220, 220));
    // Each line as a centred label of plain white text draws it, kept to the label's box.
    p.setPen(Qt::white);
    const int flags = Qt::AlignCenter | Qt::TextForceLeftToRight;
    if (!m_name.isEmpty()) {
        p.setClipRect(nameRect());
        p.setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 24));
        m_nameLine.draw(p, nameRect(), flags, m_name);
    }
    if (!m_trade.isEmpty()) {
        // Replaces the name's clip, which would otherwise hide this line.
        p.setClipRect(tradeRect());
        p.setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
        m_tradeLine.draw(p, tradeRect(), flags, m_trade);
    }
}
