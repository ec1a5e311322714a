/*
 * Shows collected schools, majors, school-major pairs and occupations behind tabs that share one
 * table, one refresh header and one empty-state box. conditionIndex names the current tab from 1
 * to 4, while buttons, counts and stored keys are indexed from 0. A load runs from the header
 * through refreshList to the tab's PagedList, whose map step stores rows in m_rows and whose
 * didLoad then updates count, title and table. Counts are kept in step between a list shared with
 * the opener, a private copy and the user configuration. Removal drops the row first, asks the
 * server afterwards and reloads on failure.
 */
#include "CollectionListViewController.h"

#include "Controller/Career/CareerMainViewController.h"
#include "Controller/Career/CareerViewController.h"
#include "Controller/Collect/CollectCounts.h"
#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/TabBarPush.h"
#include "Model/MajorInfo.h"
#include "Network/BaseRequestInfo.h"
#include "Network/CollectNetworkUtil.h"
#include "Network/SelectNetworkUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/CollectionListCell.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "View/RuleView.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Animations.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/ViewBackground.h"

#include <cmath>

#include <QEvent>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// Observed from viewDidLoad on; handleCollectJob answers it by comparing the stored occupation
// count with the one shown.
const QString CollectionListViewController::kNotificationCollectJob = QStringLiteral("Notification_Collect_Job");

namespace {

// This array and the two event arrays below are read at tab - 1, so their order must stay that of
// the tabs.
const char *const kTitleKeys[] = {"user_collect_school", "user_collect_major", "user_collect_volunteer",
                                  "user_collect_occupation"};
const char *const kTabEvents[] = {"collect_tab_sch", "collect_tab_major", "collect_tab_schmaj", "collect_tab_job"};
const char *const kDetailEvents[] = {"collect_detail_sch", "collect_detail_major", "collect_detail_schmaj",
                                     "collect_detail_job"};
const QColor kBlue(0, 175, 240);
const QColor kGreyTitle(202, 200, 212);
const QColor kLight(181, 181, 181);
// The tab buttons' height, and the band of status and navigation bar above this view.
constexpr int kTabHeight = 38;
// Takes the middle of the screen into this view's coordinates, whose zero lies below the band.
constexpr qreal kBarBand = 64;

// Called inside each request and not once at construction, so a list asked again gets a newly
// built record.
BaseRequestInfo listRecord()
{
    return CollectCounts::trackAndToken();
}

QString colourSheet(const QColor &c)
{
    return QStringLiteral("QPushButton { background: white; border: none; color: rgb(%1,%2,%3); }")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
}

} // namespace

// The four lists are made before the body runs and before any view exists. Their callbacks just
// capture this and touch the rows, counts and table when an answer comes.
CollectionListViewController::CollectionListViewController(QObject *parent)
    : BaseViewController(parent)
    , m_lists{makeList(1), makeList(2), makeList(3), makeList(4)}
{
    setTitle(Strings::localized("collection_title"));
    setHidesBottomBarWhenPushed(true);
    m_counts = nullptr;
}

CollectionListViewController::~CollectionListViewController()
{
    // The table asks its data source while it goes: it goes first.
    delete m_tableView.data();
    addAnalyticsEvent(QStringLiteral("collect_back"));
}

QString CollectionListViewController::countKey(int index)
{
    return CollectCounts::slotKey(index);
}

// The shared list is padded to four entries because counts() hands it out to be indexed from 0 to
// 3. The owner stands for the list's lifetime: the pointer is used as long as the owner exists, so
// the list must not go before it. With a null list the screen counts on its private copy.
void CollectionListViewController::setCollectionCount(QStringList *shared, QObject *owner)
{
    if (shared) {
        while (shared->size() < 4)
            shared->append(QStringLiteral("0"));
        collectionCount = *shared;
    }
    m_counts = shared;
    m_countsOwner = owner;
}

// Returns the list to read and write: the opener's while its owner lives, otherwise the private
// one. Call it afresh for each use and don't keep the reference, since the answer changes when the
// owner goes.
QStringList &CollectionListViewController::counts()
{
    if (m_counts && !m_countsOwner)
        m_counts = nullptr; // the opener went away: count on our own copy
    if (!m_counts) {
        while (collectionCount.size() < 4)
            collectionCount.append(QStringLiteral("0"));
        return collectionCount;
    }
    // Copied at each call, so that when the owner goes away the numbers seen last are still here
    // to go on from.
    collectionCount = *m_counts;
    return *m_counts;
}

// Lines --------------------------------------------------------------------------------------------

AttributedString CollectionListViewController::rankLine(const QJsonValue &rankIndex)
{
    return CollectionLists::rankLine(rankIndex);
}

AttributedString CollectionListViewController::volunteerLine(const QString &formatKey, const QString &year,
                                                              const QString &value)
{
    return CollectionLists::volunteerLine(formatKey, year, value);
}

QString CollectionListViewController::shortYear(const QString &year)
{
    return CollectionLists::shortYear(year);
}

// Building ------------------------------------------------------------------------------------------

void CollectionListViewController::configureData()
{
    // Both arrays are read at tab - 1. The third title just holds its place, as tab 3 shows a
    // plain line of text when empty.
    m_imageArray = {QStringLiteral("icon_home_school"), QStringLiteral("icon_home_major"), QStringLiteral("icon_home_school"),
                    QStringLiteral("icon_home_occupation")};
    m_imageTitle = {Strings::localized("market_search_school"), Strings::localized("market_search_major"),
                    Strings::localized("market_search_school"), Strings::localized("collect_career")};
    // The bare titles are kept apart from the buttons, because a button's text is rebuilt from
    // title and count at each change.
    for (const char *key : kTitleKeys)
        m_conditionButtonTitles.append(Strings::localized(key));
}

// Needs the titles and images set by configureData. The order matters: buttons first, then table
// and header, then the empty box, then a layout that touches all of them, and last the refresh
// that starts the first load.
void CollectionListViewController::initUI()
{
    navigationItem()->setTitle(Strings::localized("collection_title"));
    QWidget *root = view();
    ViewBackground::fill(root, QColor(246, 246, 246));
    root->installEventFilter(this);
    // The number of tabs shown, by which the width is divided. There are still four buttons when
    // just three are shown.
    m_conditionVirtualCount = isOpenFromHome ? 3 : 4;
    if (conditionIndex == 3 && isOpenFromHome)
        conditionIndex = 1; // no school-major tab from the home tab

    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(root);
        AccessibleTraits::setPageTab(button, i + 1 == conditionIndex);
        button->setProperty("tag", i + 1);
        button->setFont(Fonts::boldSystemFont(14));
        button->setFocusPolicy(Qt::StrongFocus);
        m_conditionButton.append(button);
        // The button has to be in the list by now, as its text is set through the list. The empty
        // box does not exist yet, so this call stops after the text.
        resetConditionTitleAtIndex(i);
        // The hidden button stays in the list so that index i keeps meaning tab i + 1 everywhere;
        // it gets no click handler and no place in the layout.
        if (isOpenFromHome && i == 2) {
            button->hide();
            continue;
        }
        button->setStyleSheet(colourSheet(i + 1 == conditionIndex ? kBlue : kGreyTitle));
        connect(button, &QPushButton::clicked, this, [this, i] { clickCondition(i + 1); });
    }
    m_separator = new RuleView(QRectF(), QColor(220, 220, 220), root);
    AccessibleTraits::setDecorative(m_separator);
    m_colorSplitView = new RuleView(QRectF(), kBlue, root);
    AccessibleTraits::setDecorative(m_colorSplitView);

    m_tableView = new TableView(TableView::Style::Plain, root);
    m_tableView->setProperty("tag", 100);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    ViewBackground::fillList(m_tableView, QColor(246, 246, 246));
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setRowHeight(80);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_tableView->installEventFilter(this);
    // One header serves all tabs: its callback loads whichever tab is current when it runs.
    m_refreshHeader = new RefreshControl(RefreshControl::Kind::Header, m_tableView, [this] { refreshList(); });

    m_noneDataView = new QWidget(root);
    m_noneDataView->hide();
    m_imgView = new ExactImageView(QPixmap(), m_noneDataView);
    auto makeLabel = [this](const QString &t, const QColor &c) {
        auto *label = new QLabel(t, m_noneDataView);
        label->setTextFormat(Qt::PlainText);
        label->setFont(Fonts::systemFont(16));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3);").arg(c.red()).arg(c.green()).arg(c.blue()));
        return label;
    };
    m_noneText1 = makeLabel(Strings::localized("collect_none_data_text_1"), kGreyTitle);
    m_noneText2 = makeLabel(Strings::localized("collect_none_data_text_2"), kGreyTitle);
    m_titleLabel = new QLabel(QStringLiteral(" "), m_noneDataView);
    // Rich text, because showNoneDataView may put a small image after the words; that is also why
    // it escapes the title first.
    m_titleLabel->setTextFormat(Qt::RichText);
    m_titleLabel->setFont(Fonts::systemFont(16));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("color: rgb(57,57,74);"));
    // Made after the image and labels of the box, so it lies above them and gets the click
    // wherever it covers them.
    m_noneDataButton = new QPushButton(m_noneDataView);
    m_noneDataButton->setFlat(true);
    m_noneDataButton->setCursor(Qt::PointingHandCursor);
    m_noneDataButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    connect(m_noneDataButton, &QPushButton::clicked, this, [this] { touchNoneDataView(); });

    m_volunteerTitleLabel = makeLabel(Strings::localized("collect_none_data_text_2"), kGreyTitle);
    // makeLabel puts its labels inside the empty box, but this one is shown while that box is
    // hidden, so it moves to the root view. A child of a hidden widget would not appear.
    m_volunteerTitleLabel->setParent(root);
    m_volunteerTitleLabel->hide();

    layoutViews();
    // Rows stay locked until endRefreshIfDone unlocks them, so nothing can be opened or removed
    // while the list is about to be replaced.
    setTouchesEnabled(false);
    m_refreshHeader->beginRefreshing();
}

void CollectionListViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(kNotificationCollectJob, [this](const QVariant &) { handleCollectJob(); });
}

void CollectionListViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Comes before the test below, because it can drop the current tab's rows and start a load
    // itself. The isLoadingFirstPage test then keeps a tab that is already loading from being
    // asked twice.
    reloadCollectCount();
    // Back from a page opened through an empty box: that tab's list was dropped, so it asks again.
    if (m_tableView && conditionIndex >= 1 && conditionIndex <= 4 && !listSize(conditionIndex)
        && !m_lists[conditionIndex - 1]->isLoadingFirstPage() && !reloadDataView())
        reloadTableViewData();
}

// From the home tab the third place belongs to tab 4. With a width of 360 and three tabs, w is 120
// and tab 4 gives x = 240, y = 35.5, width 120.
QRectF CollectionListViewController::underlineFrame(int tab)
{
    const qreal w = view()->width() / qreal(m_conditionVirtualCount);
    int place = tab - 1;
    if (isOpenFromHome && tab == 4)
        place = 2;
    // 2.5 high, its bottom on the tabs' bottom, over the separator.
    return QRectF(place * w, kTabHeight - 2.5, w, 2.5);
}

QRectF CollectionListViewController::noneDataFrame()
{
    // Centred across the screen, its centre 20 below the middle of the screen (this view starts
    // under the 64-point band of status and navigation bar).
    const qreal width = view()->width();
    // For a view 600 high this is (600 + 64) / 2 - 64 = 268; the box then reaches from 188 to 388,
    // with its centre at 288.
    const qreal screenMiddle = (view()->height() + kBarBand) / 2.0 - kBarBand;
    return QRectF((width - 200) / 2.0, screenMiddle + 20 - 100, 200, 200);
}

// Places everything from the current size and tab. It runs at the end of initUI, on each resize of
// the root view and whenever the empty box is about to be shown, since the box depends on the
// tab's image.
void CollectionListViewController::layoutViews()
{
    if (!m_tableView)
        return;
    QWidget *root = view();
    const int width = root->width();
    const qreal w = width / qreal(m_conditionVirtualCount);
    qreal x = 0;
    for (int i = 0; i < m_conditionButton.size(); ++i) {
        if (isOpenFromHome && i == 2)
            continue;
        // Both edges are rounded, not the width, so neighbours meet without a gap. With 320 across
        // three tabs the edges are 0, 107, 213 and 320, which gives widths of 107, 106 and 107.
        m_conditionButton[i]->setGeometry(qRound(x), 0, qRound(x + w) - qRound(x), kTabHeight);
        x += w;
    }
    // A hairline whose top lies half a point above the tabs' bottom.
    m_separator->setFrame(QRectF(0, kTabHeight - 0.5, width, 0.5));
    m_colorSplitView->setFrame(underlineFrame(conditionIndex));
    m_colorSplitView->raise();
    // The list lies 5.5 in from either edge; its view starts at the whole point before and its
    // cards draw half a point in.
    m_tableView->setGeometry(5, kTabHeight, qMax(0, width - 10), qMax(0, root->height() - kTabHeight));

    const QPixmap image = Images::named(m_imageArray.value(qBound(1, conditionIndex, 4) - 1));
    m_imgView->setImage(image);
    // The size is taken in points, not in the pixels of a high-density image. Without an image, 60
    // by 60 is assumed so that the texts still have something to be placed around.
    const QSizeF imageSize = image.isNull() ? QSizeF(60, 60) : image.deviceIndependentSize();
    ExactPlacement::place(m_noneDataView, noneDataFrame());
    // Children in the box's exact points; a centred text gets a whole-point box around the same
    // centre, so it lies where the half-point box would put it.
    const QPointF origin = ExactPlacement::drawnRect(m_noneDataView).topLeft();
    // Grows the box by the same amount on both sides, which leaves its centre alone. A box from
    // 10.5 to 50.5 becomes 10 to 51, and both have their centre at 30.5.
    const auto centredBox = [&origin](const QRectF &r) {
        const QRectF at = r.translated(origin);
        const qreal growX = at.left() - std::floor(at.left());
        const qreal growY = at.top() - std::floor(at.top());
        return at.adjusted(-growX, -growY, growX, growY).toRect();
    };
    const QRectF imageFrame((200 - imageSize.width()) / 2.0, (200 - imageSize.height()) / 2.0, imageSize.width(),
                            imageSize.height());
    m_imgView->setFrame(imageFrame.translated(origin));
    const qreal lineHeight = m_noneText1->sizeHint().height();
    const qreal text1Width = qMin<qreal>(200, m_noneText1->sizeHint().width());
    const QRectF text1((200 - text1Width) / 2.0, imageFrame.top() - 15 - lineHeight, text1Width, lineHeight);
    const qreal text2Width = qMin<qreal>(200, m_noneText2->sizeHint().width());
    const QRectF text2((200 - text2Width) / 2.0, text1.top() - 5 - lineHeight, text2Width, lineHeight);
    const QRectF title(0, imageFrame.bottom() + 10, 200, qMax<qreal>(lineHeight, 20));
    m_noneText1->setGeometry(centredBox(text1));
    m_noneText2->setGeometry(centredBox(text2));
    m_titleLabel->setGeometry(centredBox(title));
    // The tap area: as wide as the first line, from its bottom to the title's bottom.
    m_noneDataButton->setGeometry(QRectF(text1.left(), text1.bottom(), text1.width(), title.bottom() - text1.bottom())
                                      .translated(origin)
                                      .toAlignedRect());
    m_noneDataView->raise();
    const qreal screenMiddle = (root->height() + kBarBand) / 2.0 - kBarBand;
    m_volunteerTitleLabel->setGeometry(0, int(std::floor(screenMiddle - lineHeight / 2.0)), width,
                                       int(std::ceil(lineHeight + 2 * (screenMiddle - lineHeight / 2.0 - std::floor(screenMiddle - lineHeight / 2.0)))));
    m_volunteerTitleLabel->raise();
}

bool CollectionListViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    if (m_tableView && watched == m_tableView && event->type() == QEvent::KeyPress) {
        // The keyboard's way to a swipe: Delete on the highlighted row.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            // With no highlighted row the key is not consumed and goes on to the base class.
            if (const auto row = m_tableView->keyboardRow()) {
                commitDelete(row->row);
                return true;
            }
        }
    }
    return BaseViewController::eventFilter(watched, event);
}

QList<QPushButton *> CollectionListViewController::conditionButtons() const
{
    return m_conditionButton;
}

// No value means that the tab's list is not held, because it was not loaded yet or was dropped;
// zero means that it is held and empty. Callers rely on the difference to decide whether to ask
// the server.
std::optional<int> CollectionListViewController::listSize(int tab) const
{
    return m_rows.size(tab);
}

// The attribute stops mouse events on the rows but not the keyboard, so commitDelete and
// didSelectRow test m_touchesEnabled as well.
void CollectionListViewController::setTouchesEnabled(bool enabled)
{
    m_touchesEnabled = enabled;
    if (m_tableView)
        m_tableView->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

// Counts and titles --------------------------------------------------------------------------------

void CollectionListViewController::resetCollectionCountAtIndex(int index)
{
    // This form takes the count from the rows held, so m_rows must be changed before the call. A
    // tab without a list counts as 0.
    if (index < 0 || index > 3)
        return;
    const QString count = QString::number(listSize(index + 1).value_or(0));
    counts()[index] = count;
    QVariantMap user = ToolsUtil::getUserConfig();
    // Stored together with the count in memory. If the two differed, reloadCollectCount would take
    // this screen's own change for one made elsewhere and drop the list.
    user.insert(countKey(index), count);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    resetConditionTitleAtIndex(index);
}

void CollectionListViewController::resetCollectionCountAtIndex(int index, int delta)
{
    if (index < 0 || index > 3)
        return;
    QVariantMap user = ToolsUtil::getUserConfig();
    // Starts from the stored count and not from the rows, so it works without a loaded list. A
    // stored "7" with a delta of -1 gives "6"; a missing or unreadable value counts as 0.
    const QString count = QString::number(user.value(countKey(index)).toString().toLongLong() + delta);
    counts()[index] = count;
    user.insert(countKey(index), count);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    resetConditionTitleAtIndex(index);
}

// Besides the button text, this decides for the current tab whether the empty state shows.
// Changing a count through here is therefore enough to bring up the box after the last row has
// gone.
void CollectionListViewController::resetConditionTitleAtIndex(int index)
{
    if (index < 0 || index >= m_conditionButton.size())
        return;
    const QString count = counts().value(index, QStringLiteral("0"));
    const QString title = m_conditionButtonTitles.value(index);
    // A count of "12" gives the title followed by (12), and "0" gives the bare title. The
    // two-argument form of arg fills both places in one pass, so a percent sign in the title is
    // left alone.
    m_conditionButton[index]->setText(count == QLatin1String("0") ? title : QStringLiteral("%1(%2)").arg(title, count));
    if (!m_noneDataView || index != conditionIndex - 1)
        return;
    if (count == QLatin1String("0")) {
        showNoneDataView();
    } else {
        m_noneDataView->hide();
        m_volunteerTitleLabel->hide();
    }
}

void CollectionListViewController::showNoneDataView()
{
    if (!m_noneDataView)
        return;
    // The school-major tab has a line of text and no button; touchNoneDataView accordingly has no
    // case for it.
    if (conditionIndex == 3) {
        m_noneDataView->hide();
        m_volunteerTitleLabel->show();
        m_volunteerTitleLabel->raise();
        return;
    }
    m_volunteerTitleLabel->hide();
    const int i = qBound(1, conditionIndex, 4) - 1;
    m_imgView->setImage(Images::named(m_imageArray.value(i)));
    const QString title = m_imageTitle.value(i);
    QString markup = title.toHtmlEscaped();
    if (title == Strings::localized("collect_career"))
        markup += QStringLiteral(" <img src=\":/images/v.svg\" width=\"14\" height=\"14\">");
    m_titleLabel->setText(markup);
    m_noneDataButton->setAccessibleName(title);
    // Done before showing, because the image, and with it the place of the texts, has just changed
    // with the tab.
    layoutViews();
    m_noneDataView->show();
    m_noneDataView->raise();
}

// Lists ---------------------------------------------------------------------------------------------

void CollectionListViewController::refreshList()
{
    if (m_noneDataView)
        m_noneDataView->hide();
    // No request will follow for such an index, so the header and the row lock have to be released
    // here instead of in endRefreshIfDone.
    if (conditionIndex < 1 || conditionIndex > 4) {
        m_refreshHeader->endRefreshing();
        setTouchesEnabled(true);
        return;
    }
    requestList(conditionIndex);
}

// The tab must be from 1 to 4. The result comes back later through the list's didLoad or didFail,
// even if another tab is current by then.
void CollectionListViewController::requestList(int tab)
{
    m_lists[tab - 1]->reload();
}

// Wires one tab's list: the request, the step that stores the answer, and what happens on success
// or failure. The tab is captured by value, so a late answer goes to its own rows whatever tab is
// current. The two paging arguments of the request are ignored, as the whole list comes in one
// answer.
PagedList *CollectionListViewController::makeList(int tab)
{
    auto *list = new PagedList(0, this);
    list->setRequest([tab](qint64, int, const PagedList::Done &done) {
        const BaseRequestInfo info = listRecord();
        auto success = [done](const QJsonObject &answer) { done(answer); };
        // An empty result stands for a request that was not delivered; an answer that carries an
        // error code goes through success and is refused in the map step.
        auto failure = [done] { done(std::nullopt); };
        switch (tab) {
        case 1:
            UserNetworkUtil().getCollectSchool(info, success, failure);
            break;
        case 2:
            CollectNetworkUtil().getCollectMajor(info, success, failure);
            break;
        case 3:
            CollectNetworkUtil().getCollectSchMaj(info, success, failure);
            break;
        case 4: {
            BaseRequestInfo careers = info;
            // Set on a copy, as the shared record is const and the other lists are asked without a
            // job type.
            careers.jobType = QStringLiteral("mark");
            SelectNetworkUtil().filterCareer(careers, success, failure);
            break;
        }
        default:
            break;
        }
    });
    list->setMap([this, tab](const QJsonObject &answer, bool) {
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(std::optional<QJsonObject>(answer));
        // Returns before m_rows is touched, so a refused answer leaves the earlier rows in place.
        if (error.code != 0)
            return PagedList::Page::refused(error.message.isEmpty() ? Strings::localized("alert_server_died")
                                                                    : error.message);
        // The rows are kept in m_rows and the PagedList is told just their number, so they must be
        // taken before the size is read.
        m_rows.take(tab, answer);
        return PagedList::Page::taken(m_rows.size(tab).value_or(0));
    });
    list->setRowCount([this, tab] { return m_rows.size(tab).value_or(0); });
    list->didLoad = [this, tab](bool, const PagedList::Page &) {
        if (tab == conditionIndex)
            removeNoDataView();
        // Runs for other tabs too: a late answer still corrects that tab's count and title, while
        // the table is left alone.
        resetCollectionCountAtIndex(tab - 1);
        if (m_tableView && tab == conditionIndex)
            m_tableView->reloadData();
        endRefreshIfDone(tab);
    };
    // Not delivered or refused: what was shown stays, and so do the counts; the current tab says why.
    list->didFail = [this, tab](const PagedList::Failure &failure) {
        if (tab == conditionIndex) {
            showReloadDataView();
            // A failed transfer is told by the request frame itself, so just a refusal is shown
            // here.
            if (!failure.transport)
                showHudInfo(failure.why);
            if (m_tableView)
                m_tableView->reloadData();
        }
        endRefreshIfDone(tab);
    };
    return list;
}

// Stops the shared header and unlocks the rows unless the current tab is still waiting. If tab 2
// is current and loading when the answer for tab 1 arrives, the header keeps running; the answer
// for tab 2 ends it.
void CollectionListViewController::endRefreshIfDone(int tab)
{
    bool anyPending = false;
    for (const PagedList *list : m_lists)
        anyPending = anyPending || list->isLoadingFirstPage();
    if (tab == conditionIndex || !anyPending || !m_lists[conditionIndex - 1]->isLoadingFirstPage()) {
        m_refreshHeader->endRefreshing();
        setTouchesEnabled(true);
    }
}

void CollectionListViewController::clickCondition(int tag)
{
    if (tag == conditionIndex || tag < 1 || tag > 4 || (isOpenFromHome && tag == 3))
        return;
    // Set before anything else, because the calls below and the table's data source read it to
    // know which tab they work for.
    conditionIndex = tag;
    removeNoDataView();
    // Taken from where the line is now, so a click during a running animation goes on from there
    // without a jump.
    const QRectF from = m_colorSplitView->frame();
    const QRectF to = underlineFrame(tag);
    for (int i = 0; i < m_conditionButton.size(); ++i) {
        AccessibleTraits::setPageTab(m_conditionButton[i], i + 1 == tag);
        if (!(isOpenFromHome && i == 2))
            m_conditionButton[i]->setStyleSheet(colourSheet(i + 1 == tag ? kBlue : kGreyTitle));
    }
    // The animation's callbacks may run after the line has been destroyed, so they hold a guarded
    // pointer.
    QPointer<RuleView> line(m_colorSplitView);
    Animations::run(
        m_colorSplitView, QStringLiteral("underline"), 200,
        [line, from, to](qreal t) {
            // Just x moves, as all tabs are equally wide. From 0 to 120, half way gives 60.
            if (line)
                line->setFrame(QRectF(from.x() + (to.x() - from.x()) * t, to.y(), to.width(), to.height()));
        },
        [line, to] {
            if (line)
                line->setFrame(to);
        });
    addAnalyticsEvent(QString::fromLatin1(kTabEvents[tag - 1]));
    // A list already held, even an empty one, is shown without asking the server; setting the
    // count also shows or hides the empty state.
    if (listSize(tag)) {
        resetCollectionCountAtIndex(tag - 1);
        m_tableView->reloadData();
        return;
    }
    // With conditionIndex changed and no list held, this empties the table, so the earlier tab's
    // rows don't stay under the new title.
    m_tableView->reloadData();
    if (m_noneDataView)
        m_noneDataView->hide();
    m_volunteerTitleLabel->hide();
    setTouchesEnabled(false);
    // One header serves every tab: while another tab's answer is on its way the new tab asks at once.
    if (!m_refreshHeader->beginRefreshing())
        requestList(tag);
}

void CollectionListViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    setTouchesEnabled(false);
    // A false result means that the header is already running and will not call refreshList again,
    // so the list is asked directly.
    if (!m_refreshHeader->beginRefreshing())
        requestList(conditionIndex);
}

void CollectionListViewController::reloadTableViewData()
{
    if (m_noneDataView)
        m_noneDataView->hide();
    setTouchesEnabled(false);
    if (!m_refreshHeader->beginRefreshing())
        requestList(conditionIndex);
}

// Finds changes made on other screens by comparing the stored counts with those shown. If 5 is
// shown and 6 is stored, the title becomes 6 and the rows are dropped; the current tab loads again
// at once, another when it is next chosen. Occupations are left out here, as handleCollectJob
// looks after them.
void CollectionListViewController::reloadCollectCount()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    for (int i = 0; i < 3; ++i) {
        if (i == 2 && isOpenFromHome)
            continue;
        const QString key = countKey(i);
        if (!user.contains(key))
            continue; // nothing stored to compare with
        const QString stored = user.value(key).toString();
        if (counts().value(i) == stored)
            continue;
        counts()[i] = stored;
        resetConditionTitleAtIndex(i);
        m_rows.drop(i + 1);
        if (i + 1 == conditionIndex && m_tableView) {
            // The rows have just been dropped, so the table must be told before it asks for one of
            // them; the load starts after that.
            m_tableView->reloadData();
            reloadTableViewData();
        }
    }
}

// Takes the occupation opened last out of the list when the stored count differs from the one
// shown. The new count must therefore be stored before the notification is posted, or the call
// returns without doing anything.
void CollectionListViewController::handleCollectJob()
{
    if (m_shouldReloadData)
        return;
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QString stored = user.value(countKey(3)).toString();
    if (counts().value(3) == stored)
        return;
    // The row number dates from didSelectRow and the list may have been dropped or shortened
    // since, so the tab, the list and the range are all tested before it is used.
    if (m_selectedTab != 4 || !m_rows.occupations || m_selectedRow < 0 || m_selectedRow >= m_rows.occupations->size())
        return;
    counts()[3] = stored;
    resetConditionTitleAtIndex(3);
    m_rows.occupations->removeAt(m_selectedRow);
    // The row leaves the data first, because the table takes its number of rows from there. With
    // another tab current, the table holds other rows and must not be touched.
    if (conditionIndex == 4 && m_tableView)
        m_tableView->deleteRows({{0, m_selectedRow}});
}

// Removal -------------------------------------------------------------------------------------------

void CollectionListViewController::commitDelete(int row)
{
    // Reached from a cell's delete request and from the keyboard. The row and its count go at once
    // and the server is asked afterwards; removalAnswered reloads the list if the server did not
    // follow. The tab is kept in a local, since another may be current when the answer comes.
    const int tab = conditionIndex;
    const std::optional<int> size = listSize(tab);
    if (!m_touchesEnabled || !size || row < 0 || row >= *size)
        return;
    const QVariantMap user = ToolsUtil::getUserConfig();
    // The answer may arrive after this screen is gone; the guarded pointer then makes it a no-op.
    QPointer<CollectionListViewController> self(this);
    auto done = [self, tab](const std::optional<QJsonObject> &answer) {
        if (self)
            self->removalAnswered(tab, answer);
    };
    if (tab == 4) {
        BaseRequestInfo info = listRecord();
        // The id has to be read before the row is removed, as afterwards the same index means the
        // next row.
        info.reserveField1 = CollectionLists::valueText(m_rows.occupations->at(row).toObject().value(QStringLiteral("zhineng_id")));
        m_rows.occupations->removeAt(row);
        resetCollectionCountAtIndex(3);
        m_tableView->deleteRows({{0, row}});
        SelectNetworkUtil().deleteCollectZhineng(info, done);
        return;
    }
    QString target;
    QString ids;
    if (tab == 1) {
        target = QStringLiteral("sch");
        ids = CollectionLists::valueText(m_rows.schools->at(row).toObject().value(QStringLiteral("sch_id")));
        m_rows.schools->removeAt(row);
    } else if (tab == 2) {
        target = QStringLiteral("major");
        ids = m_rows.majors->at(row)->majorId.value_or(QString());
        m_rows.majors->removeAt(row);
    } else {
        target = QStringLiteral("sch_major");
        const QJsonObject item = m_rows.volunteers->at(row).toObject();
        // The pair is sent as one id: school 12 and major 34 give "12:34".
        ids = Strings::format(QStringLiteral("%@:%@"), {CollectionLists::valueText(item.value(QStringLiteral("sch_id"))),
                                                        CollectionLists::valueText(item.value(QStringLiteral("major_id")))});
        m_rows.volunteers->removeAt(row);
    }
    resetCollectionCountAtIndex(tab - 1);
    // Comes after the row has left m_rows and the count has been reset, so the table and its data
    // source agree on the number of rows.
    m_tableView->deleteRows({{0, row}});
    QVariantMap params{{QStringLiteral("target"), target},
                       {QStringLiteral("operate"), QStringLiteral("remove")},
                       {QStringLiteral("ids"), ids}};
    // Sent under the shorter names "wl" and "token", and left out altogether when the
    // configuration holds no value.
    for (const char *key : {"user_wenli", "user_token"}) {
        const QVariant value = user.value(QString::fromLatin1(key));
        if (!ToolsUtil::checkIsNull(value))
            params.insert(QString::fromLatin1(key) == QLatin1String("user_wenli") ? QStringLiteral("wl") : QStringLiteral("token"),
                          value.toString());
    }
    CollectNetworkUtil().operateCollect(params, done);
}

void CollectionListViewController::removalAnswered(int tab, const std::optional<QJsonObject> &answer)
{
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (answer && error.code == 0)
        return;
    // Not removed on the server: say why (a lost transfer is told by the request frame) and take the
    // list and its count from the server again.
    if (answer)
        showHudInfo(error.message.isEmpty() ? Strings::localized("alert_server_died") : error.message);
    // For the current tab the header shows the reload and the rows are locked meanwhile. Another
    // tab reloads without either, and its count is put right when didLoad runs.
    if (tab == conditionIndex) {
        setTouchesEnabled(false);
        if (!m_refreshHeader->beginRefreshing())
            requestList(tab);
    } else {
        requestList(tab);
    }
}

// Table ---------------------------------------------------------------------------------------------

int CollectionListViewController::numberOfRows(TableView *, int)
{
    // A tab without a list has no rows, which keeps the table empty while its first answer is on
    // the way.
    return listSize(conditionIndex).value_or(0);
}

TableViewCell *CollectionListViewController::cellForRow(TableView *, const TableViewIndexPath &indexPath)
{
    auto *cell = new CollectionListCell;
    connect(cell, &CollectionListCell::deleteRequested, this, [this](CollectionListCell *c) {
        if (!m_tableView)
            return;
        // The row is looked up when the request comes and not captured when the cell is made,
        // since removals above it will have moved the cell.
        if (const auto path = m_tableView->indexPathForCell(c))
            commitDelete(path->row);
    });
    m_rows.fill(cell, conditionIndex, indexPath.row);
    return cell;
}

qreal CollectionListViewController::heightForHeader(TableView *, int section)
{
    return section == 0 ? Screen::scaled(6) : 0;
}

void CollectionListViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, false);
    const int tab = conditionIndex;
    const int row = indexPath.row;
    if (!m_touchesEnabled || row < 0 || row >= listSize(tab).value_or(0))
        return;
    // Remembered for handleCollectJob, which uses the pair to find the row whose page was opened.
    m_selectedRow = row;
    m_selectedTab = tab;
    addAnalyticsEvent(QString::fromLatin1(kDetailEvents[tab - 1]));
    switch (tab) {
    case 1: {
        auto *page = new SchoolViewController;
        page->schId = CollectionLists::valueText(m_rows.schools->at(row).toObject().value(QStringLiteral("sch_id")));
        page->isOpenFromCollectList = true;
        TabBarPush::pushHidingBottomBar(this, page);
        break;
    }
    case 2: {
        auto *page = new MajorViewController;
        page->majorId = m_rows.majors->at(row)->majorId.value_or(QString());
        page->diplomaType = m_rows.majors->at(row)->diplomaType.value_or(QString());
        page->isOpenFromCollectList = true;
        TabBarPush::pushHidingBottomBar(this, page);
        break;
    }
    case 3: {
        const QJsonObject item = m_rows.volunteers->at(row).toObject();
        auto *page = new SchMajViewController;
        page->schId = CollectionLists::valueText(item.value(QStringLiteral("sch_id")));
        page->majorId = CollectionLists::valueText(item.value(QStringLiteral("major_id")));
        page->isOpenFromCollectList = true;
        TabBarPush::pushHidingBottomBar(this, page);
        break;
    }
    case 4:
    {
        auto *page = new CareerViewController;
        page->zhinengId = CollectionLists::valueText(m_rows.occupations->at(row).toObject().value(QStringLiteral("zhineng_id")));
        TabBarPush::pushHidingBottomBar(this, page);
        break;
    }
    default:
        break;
    }
}

// Opens the page where something can be collected for the current tab. The list is reset and not
// just emptied: an empty list would count as loaded, and viewWillAppear would not ask for it again
// on the way back.
void CollectionListViewController::touchNoneDataView()
{
    m_shouldReloadData = true;
    switch (conditionIndex) {
    case 1:
        m_rows.schools.reset();
        TabBarPush::pushHidingBottomBar(this, new SearchSchoolViewController);
        break;
    case 2:
        m_rows.majors.reset();
        TabBarPush::pushHidingBottomBar(this, new SearchMajorViewController);
        break;
    case 4:
        m_rows.occupations.reset();
        TabBarPush::pushHidingBottomBar(this, new CareerMainViewController);
        break;
    default:
        break;
    }
}
