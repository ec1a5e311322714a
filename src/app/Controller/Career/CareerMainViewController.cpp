/*
 * Builds the career home page: two fixed rows and, below them, one row for each entry of "ranks"
 * in the answer to a single request. The answer is kept in dataDict, which the table's callbacks
 * read afresh, so a reload is enough to show new data. The count of collected careers takes a
 * second path: from the answer, or from the stored profile at each appearance, to the bar button.
 * Row presses end in gotoCareerList or gotoTest, while the bar button may first go through a
 * sign-in, remembered in isSelected until the login notification arrives.
 */
#include "CareerMainViewController.h"

#include "CareerListViewController.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/CareerCellView.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

namespace {

// Ground of the view and of the table's viewport alike, so the strip of kTableTop points above the
// table does not stand out.
const QColor kGrey(246, 246, 246);

} // namespace

CareerMainViewController::CareerMainViewController(QObject *parent) : BaseViewController(parent)
{
    setTitle(Strings::localized("career_main_title"));
}

CareerMainViewController::~CareerMainViewController()
{
    addAnalyticsEvent(QStringLiteral("career_back"));
    // The table is a child of the view, so it may be gone already or may outlast this body.
    // Detaching it keeps it from calling back into a controller that is being destroyed.
    if (m_itemTableView) {
        m_itemTableView->setDataSource(nullptr);
        m_itemTableView->setDelegate(nullptr);
    }
}

void CareerMainViewController::configureData()
{
    // The order here is the order of the sections: viewForHeader looks a title up by its section
    // number, 0 for all careers, 1 for the test, 2 for the top lists.
    sectionTitle = {Strings::localized("career_section_title_all"), Strings::localized("career_section_title_test"),
                    Strings::localized("career_section_title_ranking")};
    getZhineng();
}

void CareerMainViewController::initUI()
{
    setTitle(Strings::localized("career_main_title"));
    QPalette p = view()->palette();
    p.setColor(QPalette::Window, kGrey);
    view()->setPalette(p);
    view()->setAutoFillBackground(true);

    m_collectButton = new BarButtonItem(Strings::localized("career_had_collected"));
    m_collectButton->setObjectName(QStringLiteral("careerCollectButton"));
    connect(m_collectButton, &QPushButton::clicked, this, &CareerMainViewController::gotoShowCollect);
    navigationItem()->setRightBarButtonItem(m_collectButton);

    m_itemTableView = new TableView(TableView::Style::Grouped, view());
    m_itemTableView->setObjectName(QStringLiteral("careerMainTable"));
    m_itemTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_itemTableView->viewport()->setAutoFillBackground(true);
    m_itemTableView->viewport()->setPalette(p);
    m_itemTableView->setRowHeight(kRowHeight);
    // Goes in before the data source, so that the load which the data source starts already finds
    // the delegate in place.
    m_itemTableView->setDelegate(this);
    m_itemTableView->setDataSource(this); // loads the rows
    // The table follows the view's size below its top inset, placed here rather than by a layout.
    m_itemTableView->setGeometry(view()->rect().adjusted(0, kTableTop, 0, 0));
    // The geometry above is set once and by hand; without this filter the table would keep that
    // size when the view is resized.
    view()->installEventFilter(this);
}

bool CareerMainViewController::eventFilter(QObject *watched, QEvent *event)
{
    // isViewLoaded() is tested before view(), so a view that is not loaded is never asked for
    // here. For a view of 375 by 600 the table gets x 0, y 5, width 375 and height 595. The event
    // still goes on to the base class.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view() && m_itemTableView)
        m_itemTableView->setGeometry(view()->rect().adjusted(0, kTableTop, 0, 0));
    return BaseViewController::eventFilter(watched, event);
}

void CareerMainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(QStringLiteral("Notification_Login_Success"), [this](const QVariant &) { handleUserLogin(); });
}

void CareerMainViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The count may have changed while another page covered this one: the career page writes
    // "user_collect_job_count" after each accepted collect or uncollect. Reading the stored value
    // here shows it without a new request.
    handleCollectJob();
}

// Fetches the page's data and shares out the answer: the whole map to dataDict for the rows, the
// count under "mark" to the button and to the stored profile.
void CareerMainViewController::getZhineng()
{
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    info.wenli = user.value(QStringLiteral("user_wenli")).toString();
    // Signed out there may be no token; the request is then sent without one instead of with an
    // empty or null text.
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        info.token = user.value(QStringLiteral("user_token")).toString();
    // The answer can come after the page has been closed, so the callback holds a guarded pointer
    // and gives up when the controller is gone.
    QPointer<CareerMainViewController> self(this);
    SelectNetworkUtil().getZhineng(info, [self](const std::optional<QJsonObject> &answer) {
        if (!self || !answer)
            return; // the request layer shows why
        const QVariantMap data = answer->value(QStringLiteral("data")).toObject().toVariantMap();
        // An answer without data leaves the earlier rows, button title and stored count as they
        // were; just the progress display is dismissed.
        if (!data.isEmpty()) {
            self->dataDict = data;
            if (self->m_itemTableView)
                self->m_itemTableView->reloadData();
            // A negative count is raised to 0, which setCollectionCount shows as the plain title.
            const qint64 count = qMax<qint64>(0, NumberText::integerOf(data.value(QStringLiteral("mark")).toMap().value(QStringLiteral("count"))));
            const QString countText = QString::number(count);
            self->setCollectionCount(countText);
            // Stored only when it changed: a save writes the whole profile and its token.
            QVariantMap config = ToolsUtil::getUserConfig();
            // The count is stored as text, the form in which setCollectionCount takes it and the
            // career page writes it.
            const QString key = QStringLiteral("user_collect_job_count");
            if (config.value(key) != QVariant(countText)) {
                config.insert(key, countText);
                ToolsUtil::saveUserConfigToNSUserDefaults(config);
            }
        }
        self->dismissProgressHud();
    });
}

// Puts the count into the button's title: "3" gives the title followed by "(3)", while "0" or an
// empty text gives the title alone. Before initUI has made the button it does nothing.
void CareerMainViewController::setCollectionCount(const QString &count)
{
    if (!m_collectButton)
        return;
    // No stored count yet reads as none collected.
    const QString title =
        count.isEmpty() || count == QLatin1String("0")
            ? Strings::localized("career_had_collected")
            : Strings::format(QStringLiteral("%@(%@)"), {Strings::localized("career_had_collected"), count});
    m_collectButton->setText(title);
    // Screen readers get the same text, so the spoken count cannot lag behind the visible one.
    m_collectButton->setAccessibleName(title);
}

void CareerMainViewController::handleCollectJob()
{
    setCollectionCount(ToolsUtil::getUserConfig().value(QStringLiteral("user_collect_job_count")).toString());
}

void CareerMainViewController::gotoCareerList(const QString &type)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *list = new CareerListViewController;
    // Set before the push, so the list already has its type when it is shown.
    list->dataTyle = type;
    list->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(list, true);
}

void CareerMainViewController::gotoShowCollect()
{
    // Notes that the collected list was asked for; handleUserLogin looks at this when a sign-in
    // succeeds.
    isSelected = true;
    if (ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool()) {
        addAnalyticsEvent(QStringLiteral("career_collect"));
        gotoCareerList(QStringLiteral("mark"));
        return;
    }
    // Signed out, the list is not opened here. handleUserLogin opens it once
    // "Notification_Login_Success" arrives and finds isSelected set.
    auto *login = new LoginAndRegisterViewController;
    login->isLoginOrRegister = true;
    presentViewController(new NavigationController(login), true);
}

void CareerMainViewController::handleUserLogin()
{
    if (!isSelected)
        return;
    gotoCareerList(QStringLiteral("mark"));
    // Cleared once the list is pushed, so a further login notification does not push it a second
    // time.
    isSelected = false;
}

void CareerMainViewController::gotoTest()
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // A stored type goes straight on to the result, so the intro is not animated in.
    const bool animated = ToolsUtil::checkIsNull(ToolsUtil::getUserConfig().value(QStringLiteral("cp_result")));
    auto *test = new TestMainViewController;
    test->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(test, animated);
}

// Taken from dataDict at each call. Before the first answer the map is empty, so the third section
// has no rows though its header is there.
QVariantList CareerMainViewController::ranks() const
{
    return dataDict.value(QStringLiteral("ranks")).toList();
}

int CareerMainViewController::numberOfSections(TableView *)
{
    return 3;
}

int CareerMainViewController::numberOfRows(TableView *, int section)
{
    return section < 2 ? 1 : int(ranks().size());
}

TableViewCell *CareerMainViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    // The two fixed rows show the same at every reload (the answer's reload among them): each has
    // an identifier of its own, so the cell a reload hands back already shows its row.
    const QString identifier = indexPath.section == 0   ? QStringLiteral("CareerAll")
                               : indexPath.section == 1 ? QStringLiteral("CareerTest")
                                                        : QStringLiteral("Cell");
    // Only the fixed rows are reused. A top list's texts and icon come from the answer and may
    // differ after a reload, so those rows are built anew each time.
    if (indexPath.section < 2)
        if (TableViewCell *shown = table->dequeueReusableCell(identifier))
            return shown;
    // The row is the cell: it covers all of it, so the cell has no ground of its own under it.
    auto *row = new CareerCellView(identifier);
    row->setSelectionStyle(TableViewCell::SelectionStyle::None);
    row->setSeparatorInset(-1);
    row->resize(table->viewport()->width(), int(kRowHeight));
    row->setIconImage();
    if (indexPath.section == 0) {
        row->setTexts(Strings::localized("career_title_all"), Strings::localized("career_text_all"));
        row->setIcon(Images::named(QStringLiteral("career direction_career")));
    } else if (indexPath.section == 1) {
        row->setTexts(Strings::localized("career_title_test"), Strings::localized("career_text_test"));
        row->setIcon(Images::named(QStringLiteral("icon_career_character")));
    } else {
        // QList::value gives an empty variant for an index past the end, so a row without an entry
        // comes out with empty texts instead of failing.
        const QVariantMap rank = ranks().value(indexPath.row).toMap();
        row->setTexts(rank.value(QStringLiteral("title")).toString(), rank.value(QStringLiteral("sub_title")).toString());
        row->loadIcon(rank.value(QStringLiteral("logo")).toString(), Images::named(QStringLiteral("career direction_career")));
    }
    row->setRightIcon();
    return row;
}

qreal CareerMainViewController::heightForHeader(TableView *, int)
{
    return kHeaderHeight;
}

QWidget *CareerMainViewController::viewForHeader(TableView *table, int section)
{
    // Made where it is shown: made apart and moved in, its fonts and colours would be resolved again.
    auto *header = new CareerSectionHeader(sectionTitle.value(section), table->viewport());
    // The header itself is 30 points high, while heightForHeader reserves 32.5 for the section.
    header->resize(table->viewport()->width(), int(CareerSectionHeader::kTitleHeight));
    return header;
}

// Compares the title a header was built with to the one its section has now. The cast is a
// dynamic_cast because CareerSectionHeader declares no Q_OBJECT, which qobject_cast would need; a
// header of another class gives null and counts as not current.
bool CareerMainViewController::headerIsCurrent(TableView *, int section, QWidget *header)
{
    const auto *shown = dynamic_cast<const CareerSectionHeader *>(header);
    return shown && shown->title() == sectionTitle.value(section);
}

CareerSectionHeader::CareerSectionHeader(const QString &title, QWidget *parent) : QWidget(parent)
{
    // Its font resolved against the list's, as a label's in the list is.
    setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
    // Read after setFont, so font() returns the resolved font. The text is set only here: a
    // changed title needs a new header, which is what headerIsCurrent finds out.
    m_runs = AttributedString(title, font(), QColor(181, 181, 181));
}

QRectF CareerSectionHeader::titleFrame() const
{
    return QRectF(kTitleLeft, 0, width(), kTitleHeight);
}

void CareerSectionHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Kept to the whole points around its box, as a view of its own there was.
    const QRectF frame = titleFrame();
    // At a width of 375 the box starts at 21.5 and ends at 396.5; the aligned clip runs from 21 to
    // 397, so the half point at the left edge is not cut off. paintedItemRect reports the same
    // aligned box.
    p.setClipRect(frame.toAlignedRect());
    p.setRenderHint(QPainter::Antialiasing);
    m_runs.draw(&p, frame, Qt::AlignLeft | Qt::AlignVCenter, 1);
}

void CareerMainViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    if (indexPath.section == 0) {
        addAnalyticsEvent(QStringLiteral("career_all"));
        gotoCareerList(QStringLiteral("all"));
    } else if (indexPath.section == 1) {
        addAnalyticsEvent(QStringLiteral("career_mbti_test"));
        gotoTest();
    } else {
        const QVariantMap rank = ranks().value(indexPath.row).toMap();
        const QString type = rank.value(QStringLiteral("type")).toString();
        static const QHash<QString, QString> events{{QStringLiteral("educational_background"), QStringLiteral("career_top_education")},
                                                    {QStringLiteral("female"), QStringLiteral("career_top_mm")},
                                                    {QStringLiteral("salary"), QStringLiteral("career_top_salary")}};
        // A type that is not in the table still opens its list; it just sends no analytics event.
        if (events.contains(type))
            addAnalyticsEvent(events.value(type));
        gotoCareerList(type);
    }
}
