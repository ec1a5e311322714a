/*
 * Runs the home tab: a blue header with the number of forms and three collection counts, above a
 * grid of nine entries that lead to other screens. configureData fills the titles and counts and
 * has to run before initUI, which builds the header from them. Counts come from the stored user
 * configuration and from server answers; both end in myFormCount and collectionCount, from which
 * the reset methods refresh the labels. Actions that need an account leave their target in
 * selectedIndex and present the login; handleUserLogin takes the target up and clears it. Forms
 * waiting to be saved are uploaded on sign-in, after which the counts are asked for again.
 */
#include "WellViewController.h"

#include "Controller/Career/CareerMainViewController.h"
#include "Controller/Collect/CollectCounts.h"
#include "Controller/Collect/CollectionListViewController.h"
#include "Controller/Form/FormDetailViewController.h"
#include "Controller/Form/FormListViewController.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Controller/HTML5/ActivityViewController.h"
#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/Ranking/RankingViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/TabBarPush.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/BaseRequestInfo.h"
#include "Network/ServerUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Network/WebHostPolicy.h"
#include "Service/FormRecord.h"
#include "Service/PendingFormSaves.h"
#include "Util/ToolsUtil.h"
#include "View/ActivityAlertView.h"
#include "View/CaptionedImageView.h"
#include "View/ExactImageView.h"
#include "View/HomeItemCell.h"
#include "View/WellCollectStrip.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "ui/AppWindow.h"
#include "ui/AttributedLabel.h"
#include "ui/CollectionView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <cmath>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

const QColor kHeaderBlue(0, 175, 240);
const QColor kFormCountYellow(248, 231, 28);
const QString kCellId = QStringLiteral("HomeItemCell");

struct Item
{
    const char *titleKey;
    const char *icon;
    const char *eventId;
};
// The position in this table is the entry's identity: configureData copies titles and icons in
// this order, a cell's row is this index, and selectItem switches on it. Moving an entry means
// moving its case there too. For example, row 4 is the major ranking and case 4 opens the major
// ranking list.
const Item kItems[WellViewController::kItemCount] = {
    {"home_title_school", "icon_home_school", "well_home_school"},
    {"home_title_sch_ranking", "icon_home_sch_ranking", "well_home_sch_ranking"},
    {"home_title_same_score", "icon_home_whereabouts", "well_home_same_score"},
    {"home_title_major", "icon_home_major", "well_home_major"},
    {"home_title_maj_ranking", "icon_home_ranking", "well_home_maj_ranking"},
    {"home_title_job", "icon_home_occupation", "well_home_job"},
    {"home_title_newform_ai", "icon_home_intelligence", "well_home_new_form_ai"},
    {"home_title_newform_manually", "icon_home_manual", "well_home_new_form_manul"},
    {"home_title_schmaj_ai", "icon_home_screen", "well_home_sch_maj_ai"},
};

// Header columns: the slot each shows, and what a tap on it opens and records.
struct Column
{
    // Index into collectionCount, not the column's place in the header.
    int slot;
    // Handed to CollectionListViewController when the column is tapped; in these three rows it is
    // the slot plus one.
    int conditionIndex;
    const char *eventId;
};
// Slot 2 has no column here, so the third column shows slot 3. Code that goes from a column to a
// count has to pass through this table.
const Column kColumns[3] = {
    {0, 1, "well_home_collect_sch"},
    {1, 2, "well_home_collect_maj"},
    {3, 4, "well_home_collect_job"},
};

// A missing count, or one that is not a number, comes out as 0.
int storedFormCount()
{
    return CollectCounts::countText(ToolsUtil::getUserConfig().value(CollectCounts::kFormCountKey))
        .value_or(QStringLiteral("0"))
        .toInt();
}

// Callers join host and path with their own "/", so one trailing slash is taken off here to avoid
// a double one.
QString webHostWithoutSlash()
{
    QString host = ServerUtil::webHost();
    if (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

// A picture at its own size, placed in points that may fall between pixels; taps go through it.
ExactImageView *exactImage(QWidget *parent, const QString &name)
{
    auto *image = new ExactImageView(Images::named(name), parent);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

} // namespace

WellViewController::WellViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("tab_home")));
    setPrefersNavigationBarHidden(true);
}

WellViewController::~WellViewController()
{
    // The grid calls this controller as its data source and delegate. Both are cleared so that a
    // grid that is still alive during or after destruction cannot call into an object that is
    // going away.
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
    }
}

// Three columns and three rows fill what the header leaves of the view. On a view 375 wide a cell
// is 125 wide. A view shorter than the header gives cells of height 0, not a negative one.
QSizeF WellViewController::gridItemSize(const QSizeF &viewSize)
{
    const qreal gridHeight = viewSize.height() - kHeaderHeight;
    return {viewSize.width() / 3.0, qMax<qreal>(0, gridHeight) / 3.0};
}

AttributedString WellViewController::formTitleText(int formCount, qreal screenWidth)
{
    // Sizes are scaled against a width of 375 and capped there: at 320 the words are 18 * 320 /
    // 375 = 15.36 and the count 20.48, while at 414 they stay 18 and 24.
    const qreal k = screenWidth / 375.0;
    const QString n = QString::number(formCount);
    const QString format = Strings::localized(QStringLiteral("home_main_title_form"));
    const QString whole = Strings::localizedFormat(QStringLiteral("home_main_title_form"), {n});
    QFont base = Fonts::systemFont(qMin(18 * k, 18.0));
    base.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    AttributedString out(whole, base, Qt::white);
    // The count stands where the format holds its placeholder (after two characters in ours).
    const qsizetype at = format.indexOf(QStringLiteral("%@"));
    // The position found in the format also holds in the finished text, because nothing before the
    // first placeholder is replaced. The styled stretch is as long as the number: a count of 12
    // gets two characters in the larger yellow font.
    const int start = at >= 0 ? int(at) : 2;
    QFont big = Fonts::systemFont(qMin(24 * k, 24.0));
    big.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    out.setFont(big, start, int(n.size()));
    out.setColor(kFormCountYellow, start, int(n.size()));
    return out;
}

// The strip is part of the loop condition, so the list is empty until the header has been built.
QStringList WellViewController::collectCountTexts() const
{
    QStringList out;
    for (int i = 0; m_stripView && i < WellCollectStrip::kColumns; ++i)
        out.append(m_stripView->countText(i));
    return out;
}

CollectionView *WellViewController::collectionView() const
{
    return m_collectionView.data();
}

ActivityAlertView *WellViewController::activityAlertView() const
{
    return m_activityAlertView.data();
}

// ---------------------------------------------------------------- loading

void WellViewController::configureData()
{
    // Cleared first, so that a second run does not append the nine entries again and make the grid
    // longer.
    itemTitleArray.clear();
    itemImageArray.clear();
    for (const Item &item : kItems) {
        itemTitleArray.append(Strings::localized(item.titleKey));
        itemImageArray.append(QString::fromLatin1(item.icon));
    }
    collectTitleArray = {Strings::localized("home_collect_title_school"),
                         Strings::localized("home_collect_title_major"), Strings::localized("home_collect_title_job")};
    // All four slots exist from the start because applyCollectCount assigns to them by index.
    collectionCount = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    loadCollectionCount();
}

// Runs before the header exists on the first load, so it only sets the values; initTopView puts
// them into the labels. Signed out, it neither reads the stored counts nor asks the server.
void WellViewController::loadCollectionCount()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    if (!user.value(QStringLiteral("user_didLogin")).toBool())
        return;
    CollectCounts::readStored(collectionCount);
    // Without a stored count myFormCount keeps its value; storedFormCount alone would turn the
    // missing key into 0.
    if (user.contains(CollectCounts::kFormCountKey))
        myFormCount = storedFormCount();
    getCollectionData();
}

void WellViewController::initUI()
{
    view()->setStyleSheet(QString());
    initTopView();
    initCollectionView();
    // The filter reports resizes from here on only, so the first placement is done by hand, after
    // the header and the grid are there.
    view()->installEventFilter(this);
    layoutViews();
}

void WellViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // A user without an exam profile goes to score entry once the tab is on screen; no campaign then.
    // That screen is built now, with the tab (at launch behind the launch image), so that its
    // presentation on the first appearance only shows it.
    if (lacksExamProfile()) {
        if (AppWindow *w = window() ? window() : AppWindow::keyWindow(); w && !m_firstAppearanceDone) {
            m_preparedInput = new NavigationController(new InputViewController);
            // As a child of this screen the prepared controller is released with it if it is never
            // presented.
            m_preparedInput->setParent(this);
            w->prepareToPresent(m_preparedInput);
        }
    } else {
        showActivityAlertView();
    }
    observe(AccountBaseViewController::kLoginSuccess, [this](const QVariant &) { handleUserLogin(); });
    observe(AccountBaseViewController::kLoginGiveup, [this](const QVariant &) { handleUserGiveupLogin(); });
    observe(FormRecord::kNotificationFormAdded, [this](const QVariant &) { handleAddedForm(); });
}

void WellViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    // Picks up counts that were stored while another screen was in front.
    reloadCollectCountNative();
}

void WellViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Made the tab bar's delegate once it holds this tab.
    if (!m_observedTabs) {
        if (TabBarController *tabs = tabBarController()) {
            m_observedTabs = tabs;
            QPointer<TabBarController> weakTabs(tabs);
            connect(tabs, &TabBarController::didSelectViewController, this, [this, weakTabs](ViewController *) {
                // The selected index is read when the signal arrives, and only a switch to index 1
                // is recorded. The weak pointer covers a tab bar that has been deleted by then.
                if (weakTabs && weakTabs->selectedIndex() == 1)
                    addAnalyticsEvent(QStringLiteral("well_home_my_tab"));
            });
        }
    }
    // The flag is set before score entry is opened, so coming back from it without a profile does
    // not open it again. The profile is checked anew because it may have been stored since
    // viewDidLoad.
    if (!m_firstAppearanceDone) {
        m_firstAppearanceDone = true;
        if (lacksExamProfile())
            gotoInput();
    }
    // gotoInput has cleared this pointer if it used the screen, so only one that was never
    // presented is deleted here. Deleting null does nothing.
    delete m_preparedInput.data(); // a profile came meanwhile, or the screen was taken already
}

StatusBarStyle WellViewController::preferredStatusBarStyle() const
{
    // White over the blue header, which runs under the status bar.
    return StatusBarStyle::LightContent;
}

// ---------------------------------------------------------------- header

void WellViewController::initTopView()
{
    const qreal k = Screen::width() / 375.0;
    m_topView = new QWidget(view());
    m_topView->setObjectName(QStringLiteral("homeTopView"));
    ViewBackground::fill(m_topView, kHeaderBlue);
    // Releases on the header's free area reach eventFilter this way, which lets a tap slightly
    // above or below the form line open the list too.
    m_topView->installEventFilter(this);

    m_formIconView = exactImage(m_topView, QStringLiteral("icom_home_file"));
    m_formTitleLabel = new AttributedLabel(m_topView);
    m_formTitleLabel->setObjectName(QStringLiteral("homeFormTitleLabel"));
    auto *formTap = new TapGestureRecognizer(m_formTitleLabel, [this](TapGestureRecognizer *) { gotoFormList(); });
    Q_UNUSED(formTap)
    // Made after the form line so that Tab reaches it next, where its columns stood when each was a
    // view (an explicit Tab order is not kept while few controls take Tab); it lies under the form
    // line, as before, for drawing and screen readers.
    m_stripView = new WellCollectStrip(collectTitleArray, k, m_topView);
    m_stripView->setObjectName(QStringLiteral("homeStripView"));
    m_stripView->setPressHandler([this](int column) {
        // The column is told apart by the grid title it carries.
        const QString data = itemTitleArray.value(column);
        // While the first three grid titles differ, this gives back the column itself: column 2
        // carries the third title, matches neither test and yields 2. Equal titles would send two
        // columns to the same list.
        touchCollectionView(data == itemTitleArray.value(0) ? 0 : data == itemTitleArray.value(1) ? 1 : 2);
    });
    // Goes through the slot table: column 2 is given the count of slot 3.
    for (int i = 0; i < WellCollectStrip::kColumns; ++i)
        m_stripView->setCount(i, collectionCount.value(kColumns[i].slot));

    m_stripView->stackUnder(m_formIconView);
    m_arrowView = exactImage(m_topView, QStringLiteral("icon_arrow_right"));

    // Its words white at half strength, painted by the tag over its picture.
    m_tagView = new CaptionedImageView(Images::named(QStringLiteral("icon_text")), Strings::localized("home_collection_title"),
                                       Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 11), QColor(255, 255, 255, 128),
                                       m_topView);
    m_tagView->setObjectName(QStringLiteral("homeCollectionTag"));

    // Read again here without the sign-in check of loadCollectionCount. The label has to exist by
    // now, since resetFormTitleLabel returns without one.
    myFormCount = storedFormCount();
    resetFormTitleLabel();
}

void WellViewController::initCollectionView()
{
    // The default layout is only a start; layoutViews replaces it once the view's size is known.
    m_collectionView = new CollectionView(CollectionViewFlowLayout{}, view());
    m_collectionView->setObjectName(QStringLiteral("homeCollectionView"));
    m_collectionView->setBackgroundColor(Qt::white);
    // cellForItem casts what it dequeues under this identifier to HomeItemCell without a check, so
    // the factory has to keep making that type.
    m_collectionView->registerCell(kCellId, [] { return new HomeItemCell(kCellId); });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
}

void WellViewController::layoutViews()
{
    if (!m_topView)
        return;
    // From now on a changed form count places its line by itself; before this, resetFormTitleLabel
    // leaves the placement to this pass.
    m_laidOut = true;
    const qreal W = view()->width();
    // The header runs from the screen's top, under the status bar.
    const int top = 0;
    m_topView->setGeometry(0, top, int(W), int(kHeaderHeight));
    m_stripView->setGeometry(0, int(kHeaderHeight - kStripHeight), int(W), int(kStripHeight));

    layoutFormLine();

    // Centred and 51.5 above the header's bottom: both may be half points, drawn as such.
    const QSizeF tag = m_tagView->imageSize();
    m_tagView->setOrigin(QPointF((W - tag.width()) / 2, kHeaderHeight - 51.5 - tag.height()));

    if (m_collectionView) {
        const qreal gridTop = kHeaderHeight + top;
        m_collectionView->setGeometry(0, int(gridTop), int(W), qMax(0, view()->height() - int(gridTop)));
        // Built anew on each pass because the cell size follows the view's size. Spacing and
        // insets are zero because three cells of a third of the width already fill a row.
        CollectionViewFlowLayout layout;
        layout.itemSize = gridItemSize(view()->size());
        layout.minimumInteritemSpacing = 0;
        layout.minimumLineSpacing = 0;
        layout.sectionInset = {};
        m_collectionView->setCollectionViewLayout(layout);
    }
    // A campaign on show covers the whole view, so it has to follow a resize as well.
    if (m_activityAlertView)
        m_activityAlertView->setGeometry(view()->rect());
}

void WellViewController::layoutFormLine()
{
    const qreal W = view()->width();
    const qreal k = Screen::width() / 375.0;
    // The form line is centred on the icon's middle and the arrow on the line's: from half points
    // where the heights make it so, as the icon's left edge on a narrow screen.
    const QSizeF icon = m_formIconView->imageSize();
    const qreal iconLeft = qMin(48 * k, 48.0);
    m_formIconView->setFrame(QRectF(QPointF(iconLeft, 48), icon));
    const QSizeF arrow = m_arrowView->imageSize();
    // With screen and view 375 wide, an icon 20 wide and an arrow 8 wide, the icon starts at 48,
    // the line at 48 + 20 + 16 = 84 and the arrow at 375 - 18 - 8 = 349, which leaves 265 for the
    // words. If the arrow would start before the line, the width becomes 0.
    const qreal lineLeft = iconLeft + icon.width() + 16;
    const qreal arrowLeft = W - 18 - arrow.width();
    // Only the height is used below; the width comes from the room between icon and arrow.
    const QSizeF line = m_formTitleLabel->sizeThatFits(0);
    const qreal lineMiddle = 48 + icon.height() / 2;
    ExactPlacement::place(m_formTitleLabel,
                          QRectF(lineLeft, lineMiddle - line.height() / 2, qMax(0.0, arrowLeft - lineLeft), line.height()));
    m_arrowView->setFrame(QRectF(QPointF(arrowLeft, lineMiddle - arrow.height() / 2), arrow));
}

bool WellViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The tap counts on release and only inside the header, so a press that is dragged off it
    // opens nothing.
    if (watched == m_topView && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_topView->rect().contains(mouse->position().toPoint()))
            clickTopView(mouse->position().y());
        return false;
    }
    if (watched == m_topView && event->type() == QEvent::MouseButtonPress)
        return true; // the release comes to the header too
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseViewController::eventFilter(watched, event);
}

void WellViewController::resetFormTitleLabel()
{
    // A count as shown changes nothing (every appearance and answer sets it again); a new one moves
    // only the form line.
    if (!m_formTitleLabel || m_shownFormCount == myFormCount)
        return;
    m_shownFormCount = myFormCount;
    m_formTitleLabel->setAttributedText(formTitleText(myFormCount, Screen::width()));
    m_formTitleLabel->setAccessibleName(m_formTitleLabel->text());
    if (m_laidOut)
        layoutFormLine();
}

void WellViewController::resetCollectionCountLabelAtIndex(int column)
{
    if (!m_stripView || column < 0 || column >= WellCollectStrip::kColumns)
        return;
    // As the form line: only a new count moves, and only its own column's words.
    m_stripView->setCount(column, collectionCount.value(kColumns[column].slot, QStringLiteral("0")));
}

// Shows what is stored at this moment, with no request to the server and no sign-in check. A
// missing form count leaves the shown one alone.
void WellViewController::reloadCollectCountNative()
{
    CollectCounts::readStored(collectionCount);
    for (int column = 0; column < 3; ++column)
        resetCollectionCountLabelAtIndex(column);
    if (ToolsUtil::getUserConfig().contains(CollectCounts::kFormCountKey)) {
        myFormCount = storedFormCount();
        resetFormTitleLabel();
    }
}

// ---------------------------------------------------------------- counts from the server

void WellViewController::getCollectionData()
{
    if (!CollectCounts::signedIn())
        return;
    // Each request takes the next number and an answer counts only while its number is the latest.
    // If requests 1 and 2 are both under way and 1 is answered last, that answer is dropped and
    // cannot overwrite the newer counts. A failed request changes nothing.
    const int generation = ++m_countGeneration;
    QPointer<WellViewController> self(this);
    UserNetworkUtil().getCollectionCount(
        CollectCounts::trackAndToken(),
        [self, generation](const QJsonObject &answer) {
            // Dropped when a later request was made, or the user signed out meanwhile.
            if (!self || generation != self->m_countGeneration || !CollectCounts::signedIn())
                return;
            self->applyCollectCount(answer);
        },
        [] {});
}

void WellViewController::applyCollectCount(const QJsonObject &answer)
{
    // Counts that the answer lacks are empty optionals here, and what they would replace stays as
    // it is.
    const CollectCounts::Answered counts = CollectCounts::store(answer);
    if (counts.forms) {
        myFormCount = counts.forms->toInt();
        resetFormTitleLabel();
    }
    for (int slot = 0; slot < CollectCounts::kSlots; ++slot) {
        if (!counts.slotCounts[slot])
            continue;
        collectionCount[slot] = *counts.slotCounts[slot];
        // Finds the header column that shows this slot: slot 3 refreshes column 2, while slot 2 is
        // kept without a label to refresh.
        for (int column = 0; column < 3; ++column)
            if (kColumns[column].slot == slot)
                resetCollectionCountLabelAtIndex(column);
    }
}

// ---------------------------------------------------------------- campaign

void WellViewController::showActivityAlertView()
{
    // The answer may come after this screen is gone, hence the weak pointer. A failure is silent:
    // no campaign is shown.
    QPointer<WellViewController> self(this);
    UserNetworkUtil().getHomeActivity(
        CollectCounts::trackAndToken(),
        [self](const QJsonObject &answer) {
            if (self)
                self->applyActivity(answer);
        },
        [] {});
}

void WellViewController::applyActivity(const QJsonObject &answer)
{
    const std::optional<ActivityAlertView::Campaign> campaign = ActivityAlertView::campaignToShow(answer);
    // An answer may hold no campaign to show, and an alert that is already up is not covered by a
    // second one.
    if (!campaign || m_activityAlertView)
        return;
    auto *alert = new ActivityAlertView(view()->rect(), view());
    alert->imgUrl = campaign->imageUrl;
    alert->webUrl = campaign->pageUrl;
    connect(alert, &ActivityAlertView::openRequested, this,
            [this](const QString &address) { ActivityViewController::openCampaign(address, this); });
    // The addresses, the handler and this pointer are set before loadSubviews runs, so nothing it
    // starts finds the alert half set up.
    m_activityAlertView = alert;
    alert->loadSubviews();
}

// ---------------------------------------------------------------- score entry, upload, sign-in

bool WellViewController::lacksExamProfile() const
{
    // Both values are needed: if either one is missing, the user counts as having no profile.
    const QVariantMap user = ToolsUtil::getUserConfig();
    return ToolsUtil::checkIsNull(user.value(QStringLiteral("user_last_score")))
        || ToolsUtil::checkIsNull(user.value(QStringLiteral("user_wenli")));
}

void WellViewController::gotoInput()
{
    ViewController *input = m_preparedInput;
    // Cleared before presenting, since viewDidAppear deletes whatever this still points to and
    // would otherwise destroy the screen just shown. Later calls find it empty and build a new
    // one.
    m_preparedInput = nullptr;
    presentViewController(input ? input : new NavigationController(new InputViewController), true);
}

void WellViewController::syncUploadCacheForm()
{
    if (m_uploading) {
        // One upload at a time; a sign-in during one tries what is left right after it.
        m_uploadAgain = true;
        return;
    }
    const QString token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token")).toString();
    if (PendingFormSaves::entries().isEmpty() || ToolsUtil::checkIsNull(token)) {
        // With nothing to send or no token the signal still goes out, with zeros, so a listener
        // waiting for the end of the upload is told.
        emit cachedFormUploadFinished(0, 0);
        return;
    }
    m_uploading = true;
    // Reset at the start, so that only requests made during this run lead to another one.
    m_uploadAgain = false;
    QPointer<WellViewController> self(this);
    PendingFormSaves::uploadAll(token, [self](int saved, int failed) {
        if (!self)
            return;
        // Cleared before the signal and the repeat below; otherwise the repeated call would take
        // this upload for one still running and return.
        self->m_uploading = false;
        // The form count the sign-in asked for may predate the saved forms.
        if (saved > 0)
            self->getCollectionData();
        emit self->cachedFormUploadFinished(saved, failed);
        if (self->m_uploadAgain && CollectCounts::signedIn())
            self->syncUploadCacheForm();
    });
}

void WellViewController::handleUserLogin()
{
    syncUploadCacheForm();
    // Copied before the member is cleared, because the choice of screen below still needs it.
    // TargetGaveUp and NoTarget open nothing.
    const int target = selectedIndex;
    // Acted on once: a later sign-in started elsewhere does not open the same screen again.
    selectedIndex = NoTarget;
    if (target == TargetNewManualForm) {
        auto *detail = new FormDetailViewController;
        detail->isManually = true;
        TabBarPush::pushHidingBottomBar(this, detail);
    } else if (target == TargetFormList) {
        TabBarPush::pushHidingBottomBar(this, new FormListViewController);
    }
    // May overlap with the request made when the upload ends; the generation number then lets the
    // later one win.
    getCollectionData();
}

void WellViewController::handleUserGiveupLogin()
{
    // Replaces the target left by the action that asked for the login, so a later sign-in does not
    // open a screen the user has turned away from.
    selectedIndex = TargetGaveUp;
    reloadCollectCountNative();
}

void WellViewController::handleAddedForm()
{
    // The number comes from the stored configuration, so it has to be updated there before the
    // notification is sent.
    myFormCount = storedFormCount();
    resetFormTitleLabel();
}

void WellViewController::presentLogin()
{
    // Returns at once; the outcome arrives through the login notifications observed in
    // viewDidLoad. A caller that wants a screen opened afterwards sets selectedIndex first.
    presentViewController(new NavigationController(new LoginViewController), true);
}

void WellViewController::clickTopView(qreal y)
{
    if (!m_formTitleLabel)
        return;
    const QRect line = m_formTitleLabel->geometry();
    // The line's height is widened by 20 on both sides: a label at 40 with height 24 takes taps
    // from 20 to 84. The horizontal position plays no part.
    if (y >= line.top() - 20 && y <= line.top() + line.height() + 20)
        gotoFormList();
}

void WellViewController::gotoFormList()
{
    // Recorded before the sign-in check, so taps that end at the login are counted too.
    addAnalyticsEvent(QStringLiteral("well_home_form_list"));
    if (CollectCounts::signedIn()) {
        TabBarPush::pushHidingBottomBar(this, new FormListViewController);
    } else {
        selectedIndex = TargetFormList;
        presentLogin();
    }
}

void WellViewController::touchCollectionView(int column)
{
    if (column < 0 || column > 2)
        return;
    // Unlike gotoFormList this sets no target and records no event: after signing in the user taps
    // the column again.
    if (!CollectCounts::signedIn()) {
        presentLogin();
        return;
    }
    addAnalyticsEvent(QString::fromLatin1(kColumns[column].eventId));
    auto *list = new CollectionListViewController;
    list->conditionIndex = kColumns[column].conditionIndex;
    list->collectionCount = collectionCount;
    list->isOpenFromHome = true;
    TabBarPush::pushHidingBottomBar(this, list);
}

// ---------------------------------------------------------------- grid

int WellViewController::numberOfItems(CollectionView *, int)
{
    return int(itemTitleArray.size());
}

CollectionViewCell *WellViewController::cellForItem(CollectionView *grid, const TableViewIndexPath &indexPath)
{
    auto *cell = static_cast<HomeItemCell *>(grid->dequeueReusableCell(kCellId));
    // A dequeued cell may have served another row, so name, title and icon are all set again.
    cell->setObjectName(QStringLiteral("homeItem%1").arg(indexPath.row));
    cell->setBackgroundColor(Qt::white);
    cell->setTitle(itemTitleArray.value(indexPath.row));
    cell->setIcon(Images::named(itemImageArray.value(indexPath.row)));
    return cell;
}

void WellViewController::didSelectItem(CollectionView *, const TableViewIndexPath &indexPath)
{
    selectItem(indexPath.row);
}

void WellViewController::selectItem(int index)
{
    // Protects the table access below, since an index can also come from a caller other than the
    // grid.
    if (index < 0 || index >= kItemCount)
        return;
    // Recorded for every valid entry, even when the same-score entry turns to score entry instead.
    addAnalyticsEvent(QString::fromLatin1(kItems[index].eventId));
    switch (index) {
    case 0:
        TabBarPush::pushHidingBottomBar(this, new SearchSchoolViewController);
        break;
    case 3:
        TabBarPush::pushHidingBottomBar(this, new SearchMajorViewController);
        break;
    case 1:
        openURLOnRankingView(QStringLiteral("%1/%2").arg(webHostWithoutSlash(), QStringLiteral("tools/school_ranking_list")));
        break;
    case 2: {
        const QVariant score = ToolsUtil::getUserConfig().value(QStringLiteral("user_last_score"));
        // Without a score there is nothing to compare: score entry comes first.
        if (ToolsUtil::checkIsNull(score)) {
            gotoInput();
            break;
        }
        // Host and score go in with one arg call, which does not search inserted text for
        // placeholders, so a percent sequence in the encoded score stays as it is. A score of 560
        // ends the address with "score=560".
        openSameScoreDispositonView(QStringLiteral("%1/tools/analyze/analysis_report_v2?score=%2")
                                        .arg(webHostWithoutSlash(),
                                             QString::fromLatin1(QUrl::toPercentEncoding(score.toString()))));
        break;
    }
    case 4:
        openURLOnRankingView(QStringLiteral("%1/%2").arg(webHostWithoutSlash(), QStringLiteral("tools/major_ranking_list")));
        break;
    case 5:
        TabBarPush::pushHidingBottomBar(this, new CareerMainViewController);
        break;
    case 6:
        gotoAINewForm();
        break;
    case 7:
        gotoCreateFormManually();
        break;
    case 8:
        gotoExperience();
        break;
    default:
        break;
    }
}

void WellViewController::openURLOnRankingView(const QString &url)
{
    auto *ranking = new RankingViewController;
    ranking->url = url;
    TabBarPush::pushHidingBottomBar(this, ranking);
}

void WellViewController::openSameScoreDispositonView(const QString &url)
{
    auto *page = new WebContentViewController;
    page->url = url;
    page->setTitle(Strings::localized(QStringLiteral("home_title_same_score")));
    TabBarPush::pushHidingBottomBar(this, page);
}

void WellViewController::gotoAINewForm()
{
    auto *wizard = new AINewFormViewController;
    // This screen is the wizard's delegate, so it has to be set before the wizard is shown and can
    // report back.
    wizard->setDelegate(this);
    presentViewController(new NavigationController(wizard), true);
}

void WellViewController::gotoCreateFormManually()
{
    if (CollectCounts::signedIn()) {
        auto *detail = new FormDetailViewController;
        detail->isManually = true;
        TabBarPush::pushHidingBottomBar(this, detail);
        return;
    }
    // Signed out, the wish is kept as a target, and handleUserLogin opens the same manual form
    // screen after the sign-in.
    selectedIndex = TargetNewManualForm;
    presentLogin();
}

void WellViewController::gotoExperience()
{
    TabBarPush::pushHidingBottomBar(this, new HomeV3ViewController);
}

void WellViewController::openDetailFormVC(const QString &formId, const QString &remarks)
{
    auto *detail = new FormDetailViewController;
    // An empty id is not passed on, which leaves the detail screen with its own default; the
    // remarks are set in both cases.
    if (!formId.isEmpty())
        detail->setFormId(formId);
    detail->remarksAI = remarks;
    TabBarPush::pushHidingBottomBar(this, detail);
}

void WellViewController::newFormLoseJumpBack(const QString &message)
{
    showHudInfo(message);
}
