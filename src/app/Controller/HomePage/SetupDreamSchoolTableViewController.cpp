/*
 * Lets the student choose a dream school, either from suggestions matched to the stored scores or
 * by searching. configureData requests the suggestions, which fill schoolList and the table; the
 * search bar drives a child results controller laid over that table. Both ways store the choice
 * first and end in announce, which posts kSetDreamSchool. The screen observes that notification
 * itself and leaves the navigation stack on it. Two flags guard the end: m_chosen lets one choice
 * through, m_leaving one departure.
 */
#include "SetupDreamSchoolTableViewController.h"

#include "DreamSchoolChoice.h"
#include "SetupDreamSchoolResultsController.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/BaseRequestInfo.h"
#include "Network/SearchNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/DreamSchoolCell.h"
#include "foundation/ModelMapper.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/NavigationController.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

const QString SetupDreamSchoolTableViewController::kSetDreamSchool = QStringLiteral("Notification_Set_Dream_School");

namespace {
const int kSearchBarHeight = 44;
} // namespace

SetupDreamSchoolTableViewController::SetupDreamSchoolTableViewController(QObject *parent) : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("set_dream_school_title")));
}

SetupDreamSchoolTableViewController::~SetupDreamSchoolTableViewController()
{
    // The table refers to this object by plain pointer, so the links are cut before the controller
    // goes; the QPointer is already null if the view was destroyed earlier.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void SetupDreamSchoolTableViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Leaving hangs on the notification and not on the click, so both ways of choosing, and any
    // other sender of it, take the same way out.
    observe(kSetDreamSchool, [this](const QVariant &) { handleSetDreamSchool(); });
}

void SetupDreamSchoolTableViewController::configureData()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    // Keeps a missing setting apart from an empty one: a key that is absent or null gives nullopt,
    // a stored empty text stays an empty text.
    const auto stored = [&user](const char *key) -> std::optional<QString> {
        const QVariant value = user.value(QString::fromLatin1(key));
        return value.isValid() && !value.isNull() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    BaseRequestInfo info;
    info.wenli = stored("user_wenli");
    info.score = stored("user_last_score");
    info.gradeRank = stored("user_grade_ranking");
    info.gradeCount = stored("user_grade_count");
    // The two shares are given as plain text, so a missing one goes out as an empty string and not
    // as an absent value.
    info.vipBkRatio = stored("user_school_vip_bk_ratio").value_or(QString());
    info.bkRatio = stored("user_school_bk_ratio").value_or(QString());
    // The answer may come after the screen is gone; the guarded pointer turns it into a no-op.
    QPointer<SetupDreamSchoolTableViewController> self(this);
    SearchNetworkUtil().searchDreamSchool(info, [self](const std::optional<QJsonObject> &answer) {
        if (self)
            self->handleSuggestions(answer);
    });
}

void SetupDreamSchoolTableViewController::handleSuggestions(const std::optional<QJsonObject> &answer)
{
    // An error answer maps to no list: the table stays empty; a lost one is told by the request layer.
    const auto page = ModelMapper::map<SchoolBaseInfo>(answer);
    // The list is replaced as a whole, also by an empty one, and the table must reload at once
    // because its row count is read from schoolList.
    schoolList = page && page->schoolList ? *page->schoolList : QList<std::shared_ptr<SchoolInfo>>{};
    if (m_tableView)
        m_tableView->reloadData();
    emit suggestionsLoaded();
}

void SetupDreamSchoolTableViewController::initUI()
{
    m_searchBar = new SearchBar(view());
    m_searchBar->setObjectName(QStringLiteral("dreamSchoolSearchBar"));
    m_searchBar->setPlaceholder(Strings::localized(QStringLiteral("set_dream_school_placeholder")));
    m_searchBar->setCancelButtonTitle(Strings::localized(QStringLiteral("set_dream_school_search_cancel")));
    m_searchBar->setShowsCancelButton(false);
    // The filter lets eventFilter open the search as soon as the field is focused or pressed,
    // before anything is typed.
    m_searchBar->textField()->installEventFilter(this);
    connect(m_searchBar, &SearchBar::textDidChange, this, [this](const QString &) {
        // Typing into a field that already had the focus starts the search as well.
        if (!m_searchActive)
            setSearchActive(true);
        updateSearchResultsForSearchController();
    });
    connect(m_searchBar, &SearchBar::cancelButtonClicked, this, &SetupDreamSchoolTableViewController::searchBarCancelButtonClicked);

    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("dreamSchoolSuggestions"));
    m_tableView->setAccessibleName(Strings::localized(QStringLiteral("set_dream_school_suggestions")));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setRowHeight(DreamSchoolCell::kRowHeight);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);

    m_results = new SetupDreamSchoolResultsController(this);
    // The results controller becomes a child and its view is placed inside this one, hidden until
    // a search opens. It is added after the table and raised on opening, so it lies on top.
    addChildViewController(m_results);
    m_results->view()->setParent(view());
    m_results->view()->hide();
    connect(m_results, &SetupDreamSchoolResultsController::schoolChosen, this, [this](const QString &name, qint64 average) {
        // The announcement below is queued, so a second click could arrive before it runs; the
        // flag drops that click.
        if (m_chosen)
            return;
        m_chosen = true;
        // The search closes first; the choice is announced once it has closed.
        setSearchActive(false);
        QPointer<SetupDreamSchoolTableViewController> self(this);
        // Queued, so the post, and the pop it leads to, run from the event loop after the results
        // controller's signal has returned. Name and average are copied into the call; the results
        // controller stored the choice before it sent the signal.
        QMetaObject::invokeMethod(this, [self, name, average] {
            if (self)
                self->announce(name, average);
        }, Qt::QueuedConnection);
    });
    view()->installEventFilter(this);
    // Places the views for the current size; later sizes come through the Resize event caught by
    // the filter above.
    layoutViews();
}

void SetupDreamSchoolTableViewController::layoutViews()
{
    if (!m_searchBar)
        return;
    m_searchBar->setGeometry(0, 0, view()->width(), kSearchBarHeight);
    // The table takes what the bar leaves: in a view 600 high it starts at 44 and is 556 high. The
    // results get the same rectangle, so they cover the suggestions exactly.
    m_tableView->setGeometry(0, kSearchBarHeight, view()->width(), view()->height() - kSearchBarHeight);
    if (m_results)
        m_results->view()->setGeometry(m_tableView->geometry());
}

bool SetupDreamSchoolTableViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    // A press counts too, because a field that already has the focus gets no FocusIn when it is
    // clicked again, for example after a cancel that left the focus there.
    const bool entered = event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress;
    if (m_searchBar && watched == m_searchBar->textField() && entered && !m_searchActive) {
        setSearchActive(true);
        // Starts a request for the text as it stands, which may be empty: setFilterString sends
        // that as well.
        updateSearchResultsForSearchController();
    }
    // Opening the search does not consume the event, so the field still gets its focus or click
    // unless the base class filters it.
    return BaseViewController::eventFilter(watched, event);
}

// The one place where search mode is switched: the flag, the cancel button, the results and the
// suggestions change together. Repeating the same state is harmless, and only a real change asks
// for the status bar update.
void SetupDreamSchoolTableViewController::setSearchActive(bool active)
{
    const bool changed = active != m_searchActive;
    m_searchActive = active;
    // The search asks for the status bar's style as it opens and as it closes (cancelled, or a school
    // chosen in it); the bar keeps its dark content over this screen's white bar both ways.
    if (changed)
        setNeedsStatusBarAppearanceUpdate(true);
    if (!m_searchBar)
        return;
    m_searchBar->setShowsCancelButton(active);
    if (m_results) {
        m_results->view()->setVisible(active);
        if (active)
            m_results->view()->raise();
    }
    // The results cover the suggestions: those are not read beneath them.
    if (m_tableView)
        m_tableView->setVisible(!active);
    if (!active) {
        // Clearing the text must stay silent: m_searchActive is already false here, so a
        // textDidChange would make the handler in initUI open the search again.
        const QSignalBlocker quiet(m_searchBar);
        m_searchBar->setText(QString());
        m_searchBar->resignFirstResponder();
    }
}

void SetupDreamSchoolTableViewController::updateSearchResultsForSearchController()
{
    // Text is passed on only in search mode, so a closed search sends no requests.
    if (!m_searchActive || !m_results)
        return;
    m_results->setFilterString(m_searchBar->text());
}

void SetupDreamSchoolTableViewController::searchBarCancelButtonClicked()
{
    setSearchActive(false);
}

void SetupDreamSchoolTableViewController::clickSetDreamSchool(int buttonTag)
{
    const int index = buttonTag - DreamSchoolCell::kFirstButtonTag;
    // Rejects a second choice as well as a tag outside the list. With tags starting at 10, tag 10
    // is row 0 and tag 9 gives -1, which is refused.
    if (m_chosen || index < 0 || index >= schoolList.size() || !schoolList.at(index))
        return;
    m_chosen = true;
    // A shared pointer of its own keeps the school alive through storing and announcing, even if
    // schoolList is replaced meanwhile.
    const std::shared_ptr<SchoolInfo> school = schoolList.at(index);
    // Stored before it is announced, so whoever hears of it reads the same choice in the settings.
    DreamSchoolChoice::store(*school, school->avgScore);
    announce(school->schName.value_or(QString()), school->avgScore);
}

void SetupDreamSchoolTableViewController::announce(const QString &name, qint64 averageScore)
{
    // The object is a list read by position: the name first, then the average score. Receivers
    // depend on this order.
    NotificationCenter::defaultCenter().post(kSetDreamSchool, QVariantList{name, averageScore});
}

void SetupDreamSchoolTableViewController::handleSetDreamSchool()
{
    // A further notification while the animated pop is under way must not pop another screen.
    if (m_leaving)
        return;
    NavigationController *nav = navigationController();
    // Without a place in the stack there is nothing to leave; the check also guarantees that
    // indexOf below finds this screen.
    if (!nav || !nav->viewControllers().contains(this))
        return;
    m_leaving = true;
    // When another screen lies above, a single pop would remove that one instead. The other branch
    // goes back to the screen beneath this one: in a stack A, B, this, C the index is 2, so it
    // returns to B and drops both this and C.
    if (nav->topViewController() == this)
        nav->popViewController(true);
    else
        nav->popToViewController(nav->viewControllers().value(nav->viewControllers().indexOf(this) - 1), true);
}

int SetupDreamSchoolTableViewController::numberOfRows(TableView *, int)
{
    return int(schoolList.size());
}

TableViewCell *SetupDreamSchoolTableViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    auto *cell = new DreamSchoolCell;
    // A row without a school still gets a cell, just an unfilled one, because the table needs an
    // object back for each row it asks about.
    if (indexPath.row >= 0 && indexPath.row < schoolList.size() && schoolList.at(indexPath.row))
        cell->setSchool(*schoolList.at(indexPath.row), indexPath.row, true, table->viewport()->width());
    connect(cell, &DreamSchoolCell::setDreamSchoolClicked, this, &SetupDreamSchoolTableViewController::clickSetDreamSchool);
    return cell;
}
