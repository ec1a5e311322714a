/*
 * Runs a two-page screen of school and major conditions, with one sliding picker to change them
 * and a count of matches on each tab. configureData fills m_tables, paramDict and the
 * per-condition lists, and has to run before initUI, whose lists read them. A tapped condition
 * goes through selectConditionRow, which loads its options and current ticks into the picker both
 * pages share. Confirming turns ticks into values, writes them to paramDict and asks for new
 * counts, which arrive later in showCounts. Cancelling drops only the ticks; leaving the screen
 * closes the picker and then stores paramDict.
 */
#include "TargetViewController.h"

#include "Controller/V3/TargetConditionLabels.h"
#include "Controller/V3/TitleTabButton.h"
#include "Service/RecommendCounter.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "View/RuleView.h"
#include "foundation/Logger.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/BarButtonItem.h"
#include "ui/DimmingView.h"
#include "ui/Fonts.h"
#include "ui/PagingScrollView.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/Toolbar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVariantAnimation>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kIdle(202, 200, 212);
const QColor kBackground(246, 246, 246);
const QColor kTitleItem(181, 181, 181);
// Key under which runViewAnimation starts its animations. tearDownPicker looks them up by the same
// key, so both have to use this constant.
const QString kFade = QStringLiteral("fade");
const QString kLocCity = QStringLiteral("loc_city");
const QString kLocProvince = QStringLiteral("loc_province");
constexpr int kTabHeight = 38;
constexpr qreal kHairline = 0.5;
constexpr int kFlagWidth = 80;
constexpr int kFlagHeight = 3;
constexpr int kPagerGap = 8;
// The row counts bound the loops in configureData and the index check in selectionFor, so they
// have to agree with the key lists, the event lists and the array of selections.
constexpr int kSchoolRows = 6;
constexpr int kMajorRows = 3;
constexpr int kSlideMs = 100;
constexpr int kFadeInMs = 500;
constexpr int kFadeOutMs = 300;
constexpr int kSlideDownMs = 300;

// Shared by all instances. While both are empty, configureData uses the shipped tables; one
// non-empty path is enough to make it read files.
QString g_provincePath;
QString g_locPath;

const QStringList &schoolKeys()
{
    // Indexed by row on the school page. Row 0 is the region, which is stored under two keys, so
    // its place here stays empty and keysForRow answers for it.
    static const QStringList keys{QString(),
                                  QStringLiteral("sch_type"),
                                  QStringLiteral("sch_level"),
                                  QStringLiteral("master_level"),
                                  QStringLiteral("sch_abroad_level"),
                                  QStringLiteral("sch_gender_level")};
    return keys;
}

const QStringList &majorKeys()
{
    static const QStringList keys{QStringLiteral("major_type"), QStringLiteral("major_gender_level"),
                                  QStringLiteral("major_abroad_level")};
    return keys;
}

const QStringList &schoolEvents()
{
    static const QStringList ids{QStringLiteral("intent_sch_area"),         QStringLiteral("intent_sch_type"),
                                 QStringLiteral("intent_sch_level"),        QStringLiteral("intent_sch_master_ratio"),
                                 QStringLiteral("intent_sch_abroad_ratio"), QStringLiteral("intent_sch_fm_ratio")};
    return ids;
}

const QStringList &majorEvents()
{
    static const QStringList ids{QStringLiteral("intent_major_type"), QStringLiteral("intent_major_fm_ratio"),
                                 QStringLiteral("intent_major_abroad_difficult")};
    return ids;
}

QString anyText() { return Strings::localized(QStringLiteral("any")); }

} // namespace

TargetViewController::TargetViewController(QObject *parent)
    : BaseViewController(parent)
    , m_counter(new RecommendCounter(this))
{
    setHidesBottomBarWhenPushed(true);
    connect(m_counter, &RecommendCounter::counted, this, &TargetViewController::showCounts);
    // A failure keeps the last figures.
    connect(m_counter, &RecommendCounter::failed, this, [this](const QString &why) {
        if (!why.isEmpty())
            showHudInfo(why);
    });
}

TargetViewController::~TargetViewController()
{
    // Needed when the major list was never made, since makeMajorList is the other place that
    // withdraws the observer. Qt would otherwise go on notifying a destroyed object.
    QAccessible::removeActivationObserver(this);
    // The veil lives in the window; nothing of this screen may stay there.
    delete m_pickerBackgroundView.data();
}

void TargetViewController::setResourcePathsForTesting(const QString &provincePath, const QString &locPath)
{
    // Read when configureData builds m_tables, so a change made after that has no effect until
    // configureData runs again.
    g_provincePath = provincePath;
    g_locPath = locPath;
}

// Valid only after configureData, which creates the tables.
const TargetOptionTables &TargetViewController::tables() const { return *m_tables; }

PagingScrollView *TargetViewController::mainScrollView() const { return m_mainScrollView; }
TableView *TargetViewController::leftTableView() const { return m_leftTableView; }
TableView *TargetViewController::rightTableView() const { return m_rightTableView; }
TableView *TargetViewController::pickerTableView() const { return m_pickerTableView; }
QPushButton *TargetViewController::leftButton() const { return m_leftButton; }
QPushButton *TargetViewController::rightButton() const { return m_rightButton; }
RuleView *TargetViewController::selectedFlagView() const { return m_selectedFlagView; }

void TargetViewController::placeFlag(int pagerOffset)
{
    // Centred under the chosen tab's half of the width, moved by half the pager's offset.
    const qreal w = view()->width();
    // At a width of 375 the flag starts at (187.5 - 80) / 2 = 53.75, and a pager offset of 375
    // moves it by 187.5 to 241.25, centred under the right half. The clamp keeps it between these
    // two places if the pager is pulled past an end.
    const qreal x = (w / 2 - kFlagWidth) / 2 + std::clamp<qreal>(pagerOffset, 0, w) / 2;
    m_selectedFlagView->setFrame(QRectF(x, kTabHeight - kFlagHeight, kFlagWidth, kFlagHeight));
}
Toolbar *TargetViewController::pickerToolbar() const { return m_pickerToolbar; }
QLabel *TargetViewController::titleItem() const { return m_titleItem; }
BarButtonItem *TargetViewController::cancelItem() const { return m_cancelItem; }
BarButtonItem *TargetViewController::sureItem() const { return m_sureItem; }
DimmingView *TargetViewController::pickerBackgroundView() const { return m_pickerBackgroundView; }

bool TargetViewController::isPickerShown() const
{
    // The veil's opacity decides, not the position of the list, so the picker still counts as
    // shown until its closing fade has ended.
    return m_pickerBackgroundView && m_pickerBackgroundView->opacity() != 0;
}

// ---- data ----

void TargetViewController::configureData()
{
    // Only a batch that begins with "zk" selects the vocational level. A missing or empty batch
    // counts as undergraduate.
    const QString batch = ToolsUtil::getUserConfig().value(QStringLiteral("batch")).toString();
    isBKOrZK = !batch.startsWith(QStringLiteral("zk"));
    // True stands for the school page, which is where the pager starts.
    isSelectLeftOrRight = true;

    // The shipped tables are shared (their lists are copied on write); files given for tests are read.
    m_tables = g_provincePath.isEmpty() && g_locPath.isEmpty()
                   ? std::make_unique<TargetOptionTables>(TargetOptionTables::shipped())
                   : std::make_unique<TargetOptionTables>(g_provincePath, g_locPath);

    // Without an opener's dictionary, start from what is stored, so the conditions chosen before show.
    if (!paramDict)
        paramDict = std::make_shared<QVariantMap>(RecommendFilter::storedOrDefaults(false));
    // paramDict may be shared with the opener, so this and later changes show through the opener's
    // pointer too.
    paramDict->insert(QStringLiteral("filter_type"), QStringLiteral("num"));
    // At the vocational level the refused conditions cannot be changed here, so values left from the
    // undergraduate level must not narrow what is recommended either.
    if (!isBKOrZK) {
        for (const QString &key : {schoolKeys()[2], schoolKeys()[3], schoolKeys()[4], majorKeys()[2]})
            paramDict->remove(key);
    }

    // initSelectData appends, so without this a second run of configureData would add the stored
    // values to those of the first.
    for (QStringList *selection : {&hotCitySelectList, &provinceSelectList, &schoolTypeSelectArr,
                                   &schoolLevelSelectArr, &masterRatioSelectArr, &abroadRatioSelectArr,
                                   &fmRatioSelectArr, &majorCategorySelectArr, &majorFMRatioSelectArr,
                                   &majorAbroadSelectArr})
        selection->clear();
    // The region is read on its own because it fills two lists from two keys; the school loop
    // below therefore starts at row 1.
    provinceSelectList = RecommendFilter::readListString(paramDict->value(kLocProvince));
    hotCitySelectList = RecommendFilter::readListString(paramDict->value(kLocCity));
    for (int row = 1; row < kSchoolRows; ++row)
        initSelectData(schoolKeys()[row], *selectionFor(true, row));
    for (int row = 0; row < kMajorRows; ++row)
        initSelectData(majorKeys()[row], *selectionFor(false, row));

    // The tabs show 0 until the first answer arrives. The request comes last because its body is
    // copied from paramDict, which is complete only now.
    schoolCount = majorCount = 0;
    getNumData();
}

void TargetViewController::initSelectData(const QString &key, QStringList &selection)
{
    if (paramDict)
        selection.append(RecommendFilter::readListString(paramDict->value(key)));
}

void TargetViewController::composeParamDict(const QStringList &selection, const QString &key)
{
    // "Any" is expressed by the absence of the key. An empty selection leads there, and so does
    // one that holds the word "any" beside other values: {"all", "3"} removes the key and does not
    // store "3".
    const bool any = selection.contains(anyText()) || selection.contains(QStringLiteral("all"));
    if (any || selection.isEmpty())
        paramDict->remove(key);
    else
        paramDict->insert(key, RecommendFilter::listString(selection));
}

// The result has at least one entry, so callers may take the first. An unknown row gives a single
// empty key, not an empty list.
QStringList TargetViewController::keysForRow(bool schoolTab, int row)
{
    if (schoolTab)
        return row == 0 ? QStringList{kLocCity, kLocProvince} : QStringList{schoolKeys().value(row)};
    return {majorKeys().value(row)};
}

// These rows match the four keys removed in configureData and countBody: school rows 2 to 4 and
// major row 2. The three places have to change together, or a row could be refused here while its
// old value still narrows the counts.
bool TargetViewController::isRefusedAtVocationalLevel(bool schoolTab, int row)
{
    return schoolTab ? (row >= 2 && row <= 4) : row == 2;
}

// Returns a pointer to the member list itself, so callers edit the selection in place. It is null
// for the region and for school rows out of range; on the major page every row other than 0 and 1
// gives the abroad list.
QStringList *TargetViewController::selectionFor(bool schoolTab, int row)
{
    // The region (school row 0) keeps two lists.
    QStringList *const school[] = {nullptr, &schoolTypeSelectArr, &schoolLevelSelectArr, &masterRatioSelectArr,
                                   &abroadRatioSelectArr, &fmRatioSelectArr};
    if (schoolTab)
        return row >= 1 && row < kSchoolRows ? school[row] : nullptr;
    return row == 0 ? &majorCategorySelectArr : row == 1 ? &majorFMRatioSelectArr : &majorAbroadSelectArr;
}

QVariantList TargetViewController::optionTableFor(bool schoolTab, int row) const
{
    const TargetOptionTables &t = *m_tables;
    if (schoolTab) {
        const QVariantList *const school[] = {&t.areaList, &t.schoolTypeArr, &t.schoolLevelArr, &t.masterRatioArr,
                                              &t.abroadRatioArr};
        // The gender ratio options serve both school row 5 and major row 1. School row 5 is
        // reached here as the fallback, so a school row out of range would get them too.
        return row >= 0 && row < 5 ? *school[row] : t.fmRatioArr;
    }
    if (row == 0)
        return isBKOrZK ? t.bkMajorTypeArr : t.zkMajorTypeArr;
    return row == 1 ? t.fmRatioArr : t.abroadDifficultArr;
}

// ---- label composers ----

QString TargetViewController::labelForRow(bool schoolTab, int row) const
{
    // The title stands in for the value when there is no dictionary or the composed label is
    // empty, which is how a condition without a restriction shows.
    const QString title = (schoolTab ? m_tables->leftTitleList : m_tables->rightTitleList).value(row);
    if (!paramDict)
        return title;
    QString label;
    if (schoolTab && row == 0) {
        label = composeShowLocation(*paramDict, m_tables->areaList);
    } else {
        const QString key = keysForRow(schoolTab, row).constFirst();
        const QString list = paramDict->value(key).toString();
        // School type and major category labels are composed from the stored string alone. The
        // other single-key rows also need their option table to turn stored values into text.
        const bool textTable = (schoolTab && row == 1) || (!schoolTab && row == 0);
        label = textTable ? composeShowText(list) : composeShowTextWithDataArr(list, optionTableFor(schoolTab, row));
    }
    return label.isEmpty() ? title : label;
}

// ---- counts ----

QVariantMap TargetViewController::countBody() const
{
    // Works on a copy, so leaving out the refused keys for the request does not change the
    // dictionary that is later stored.
    QVariantMap body = paramDict ? *paramDict : QVariantMap();
    body.insert(QStringLiteral("filter_type"), QStringLiteral("num"));
    if (!isBKOrZK) {
        for (const QString &key : {schoolKeys()[2], schoolKeys()[3], schoolKeys()[4], majorKeys()[2]})
            body.remove(key);
    }
    return body;
}

// Returns at once. The figures come back through the counted signal to showCounts, or the failed
// signal leaves the old ones in place.
void TargetViewController::getNumData() { m_counter->count(countBody()); }

void TargetViewController::showCounts(qint64 schools, qint64 majors)
{
    schoolCount = schools;
    majorCount = majors;
    LOG_INFO(Strings::format(QStringLiteral("Target sch total: %ld"), {schoolCount}));
    LOG_INFO(Strings::format(QStringLiteral("Target maj total: %ld"), {majorCount}));
    updateTabTitles();
}

void TargetViewController::updateTabTitles()
{
    // An answer may arrive before the tabs exist. showCounts has then already kept the figures,
    // and initUI shows them when it calls this again. Both buttons are made together, so testing
    // one is enough.
    if (!m_leftButton)
        return;
    const QString format = QStringLiteral("%@（%ld）");
    m_leftButton->setText(Strings::format(format, {Strings::localized(QStringLiteral("school")), schoolCount}));
    m_rightButton->setText(Strings::format(format, {Strings::localized(QStringLiteral("major")), majorCount}));
}

// ---- leaving ----

void TargetViewController::gotoDone()
{
    // Called on leaving, so confirmed choices stay in paramDict until then and reach the store in
    // one go.
    if (paramDict)
        RecommendFilter::storeIntentKeys(*paramDict);
}

void TargetViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // The picker goes first. Ticks not yet confirmed are dropped with it and never reach
    // paramDict, so the store below receives confirmed choices only.
    tearDownPicker();
    gotoDone();
}

// Closes the picker at once, without the fades and slides of showPickerView, because the screen is
// going away. It also works when no picker was ever opened or the view was never loaded.
void TargetViewController::tearDownPicker()
{
    pickSelectIndexPaths.clear();
    if (m_pickerBackgroundView) {
        // Cut off and hidden before the delayed delete, so a late tap cannot reach this screen and
        // the veil is not left over the next one. With the pointer cleared, the next opening makes
        // a new veil.
        m_pickerBackgroundView->disconnect(this);
        m_pickerBackgroundView->hide();
        m_pickerBackgroundView->deleteLater();
        m_pickerBackgroundView = nullptr;
    }
    if (!isViewLoaded() || !m_pickerTableView)
        return;
    for (QWidget *v : {static_cast<QWidget *>(m_pickerTableView), static_cast<QWidget *>(m_pickerToolbar.data())})
        if (QVariantAnimation *running = Animations::running(v, kFade)) {
            // Disconnected before it is stopped, so that stopping sets off nothing that was wired
            // to the animation.
            running->disconnect();
            running->stop();
        }
    // layoutViews reads this flag, so it has to be cleared first for the list and toolbar to be
    // put below the bottom edge.
    m_pickerPlacedUp = false;
    layoutViews();
}

// ---- views ----

void TargetViewController::initUI()
{
    // configureData has to have run: filling the school list asks for icons and labels, which are
    // read from m_tables.
    setTitle(Strings::localized(QStringLiteral("target_title")));
    QWidget *root = view();
    QPalette pal = root->palette();
    pal.setColor(QPalette::Window, kBackground);
    root->setPalette(pal);
    root->setAutoFillBackground(true);

    auto makeTab = [root](const QColor &color) {
        auto *button = new TitleTabButton(QString(), color, root);
        button->setFocusPolicy(Qt::TabFocus); // the focus ring only for keyboard users
        button->setShowsFocusRing(true);
        button->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15));
        return button;
    };
    m_leftButton = makeTab(kBlue);
    m_rightButton = makeTab(kIdle);
    connect(m_leftButton, &QPushButton::clicked, this, [this] { selectLeft(); });
    connect(m_rightButton, &QPushButton::clicked, this, [this] { selectRight(); });
    updateTabTitles();

    QColor line(220, 220, 220);
    line.setAlphaF(0.4f);
    m_divider = new RuleView(line, root);
    m_divider->setObjectName(QStringLiteral("targetTabDivider"));
    // The flag lies on a quarter point (53.75 at the phone's width) and follows the pager in half
    // points: it is painted where it lies.
    m_selectedFlagView = new RuleView(QRectF(), kBlue, root);
    m_flagLine = new RuleView(line, root);
    m_flagLine->setObjectName(QStringLiteral("targetTabRule"));

    m_mainScrollView = new PagingScrollView(root);
    m_mainScrollView->setAutoFillBackground(true); // with the screen's grey, which it takes from the screen
    m_leftTableView = TargetConditionLabels::conditionTable(pal, this, this);
    m_mainScrollView->addPage(m_leftTableView);
    // The major list is made when its page first comes into view: a student who stays on the school
    // conditions never needs it. A screen reader walks it from the start, or from when it starts.
    m_majorPage = new QWidget;
    m_mainScrollView->addPage(m_majorPage);
    // The list fills its page only through this filter, which passes each new size of the page on
    // to it.
    m_majorPage->installEventFilter(this);
    if (QAccessible::isActive())
        makeMajorList();
    else
        QAccessible::installActivationObserver(this);
    m_leftTableView->reloadData();
    connect(m_mainScrollView, &PagingScrollView::scrolled, this, [this](int x) {
        placeFlag(x);
        // The rows are made as soon as a swipe uncovers the first point of the page, not when the
        // pager settles, so the student does not drag in an empty page.
        if (!m_majorRowsShown && x > 0) // any of the major page in view
            showMajorRows();
    });
    // Brings the tabs into line after a swipe. If the page did not change, selectLeft or
    // selectRight sees that its tab is already current and returns.
    connect(m_mainScrollView, &PagingScrollView::didEndDecelerating, this, [this] {
        if (m_mainScrollView->currentPage() == 0)
            selectLeft();
        else
            selectRight();
    });

    // Installed on the view for two events: a resize, which lays everything out again, and Escape,
    // which cancels an open picker.
    root->installEventFilter(this);
    layoutViews();
}

// The picker's list and toolbar, made at the first tap of a condition (most visits open few or none).
void TargetViewController::ensurePicker()
{
    // The list stands for the whole picker: toolbar, buttons and title are made in the same call,
    // so other methods test this pointer alone.
    if (m_pickerTableView)
        return;
    m_pickerTableView = new TableView(TableView::Style::Plain, view());
    m_pickerTableView->setObjectName(QStringLiteral("targetPicker"));
    m_pickerTableView->setFrameShape(QFrame::NoFrame);
    m_pickerTableView->setDelegate(this);
    m_pickerTableView->setDataSource(this);
    m_pickerToolbar = new Toolbar(view());
    m_pickerToolbar->setObjectName(QStringLiteral("targetPicker"));
    // Below the bottom edge the picker is out of sight, and out of reach of screen readers too.
    m_pickerTableView->hide();
    m_pickerToolbar->hide();
    m_cancelItem = new BarButtonItem(Strings::localized(QStringLiteral("action_cancel")));
    m_cancelItem->setTintColor(kIdle);
    m_titleItem = new QLabel(QStringLiteral("选择"));
    m_titleItem->setTextFormat(Qt::PlainText);
    m_titleItem->setFont(Fonts::systemFont(15));
    TargetConditionLabels::setTextColor(m_titleItem, kTitleItem);
    m_sureItem = new BarButtonItem(Strings::localized(QStringLiteral("action_sure")));
    m_sureItem->setTintColor(kBlue);
    for (BarButtonItem *item : {m_cancelItem.data(), m_sureItem.data()})
        item->setFont(Fonts::boldSystemFont(15)); // done style
    connect(m_cancelItem, &QPushButton::clicked, this, [this] { gotoCancelPickerView(); });
    connect(m_sureItem, &QPushButton::clicked, this, [this] { gotoDonePickerView(); });
    // The two flexible spaces share the room left over, which keeps the title between the buttons
    // at any width.
    m_pickerToolbar->addItem(m_cancelItem);
    m_pickerToolbar->addFlexibleSpace();
    m_pickerToolbar->addItem(m_titleItem);
    m_pickerToolbar->addFlexibleSpace();
    m_pickerToolbar->addItem(m_sureItem);
    // Puts the new list and toolbar below the bottom edge, the place from which the first slide
    // has to start.
    layoutViews();
}

void TargetViewController::layoutViews()
{
    if (!m_leftButton)
        return;
    const int w = view()->width();
    const int h = view()->height();
    // One point is kept free between the tabs. At a width of 375 the left tab covers 0 to 186, the
    // right one starts at 188 and is 187 wide, and the divider lies at 187.25. At an even width
    // the right tab gets the extra point.
    const int leftWidth = (w - 1) / 2;
    m_leftButton->setGeometry(0, 0, leftWidth, kTabHeight);
    m_rightButton->setGeometry(leftWidth + 1, 0, w - leftWidth - 1, kTabHeight);
    // Half-point lines: the divider centred between the tabs, the rule along the tabs' bottom.
    m_divider->setFrame(QRectF((w - kHairline) / 2, (kTabHeight - 30) / 2.0, kHairline, 30));
    m_flagLine->setFrame(QRectF(0, kTabHeight, w, kHairline));
    const int pagerTop = kTabHeight + kPagerGap;
    m_mainScrollView->setGeometry(0, pagerTop, w, std::max(0, h - pagerTop));
    placeFlag(m_mainScrollView->contentOffset());
    if (!m_pickerTableView)
        return;
    const int top = pickerTop();
    // Follows the place the picker is meant to have, so a resize keeps an open picker open and a
    // closed one below the edge. In the closed place the toolbar starts at the bottom edge and the
    // list one toolbar height lower, so they move as one block.
    const bool up = m_pickerPlacedUp;
    m_pickerTableView->setGeometry(0, up ? top : h + Toolbar::kHeight, w, std::max(0, h - top));
    m_pickerToolbar->setGeometry(0, up ? top - Toolbar::kHeight : h, w, Toolbar::kHeight);
    m_pickerToolbar->raise();
    m_pickerTableView->raise();
    // The strip depends on the window's width and the picker's top, so a veil in use has to be
    // fitted again.
    if (m_pickerBackgroundView && m_pickerBackgroundView->isDimming())
        m_pickerBackgroundView->setGeometry(dimmingStrip());
}

bool TargetViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed, so the page still handles its own resize.
    if (watched == m_majorPage && event->type() == QEvent::Resize && m_rightTableView)
        m_rightTableView->setGeometry(m_majorPage->rect());
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::Resize)
            layoutViews();
        // Escape is swallowed only while the picker is shown. Otherwise it goes on to the base
        // class and keeps its usual meaning.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
            isPickerShown()) {
            gotoCancelPickerView();
            return true;
        }
    }
    return BaseViewController::eventFilter(watched, event);
}

int TargetViewController::topInWindow() const
{
    QWidget *root = const_cast<TargetViewController *>(this)->view();
    // Zero when the view is itself the window, because there is then no parent to map to.
    return root->window() == root ? 0 : root->mapTo(root->window(), QPoint(0, 0)).y();
}

// Relies on m_pickerSchoolTab and schoolSelectItem, so selectConditionRow has to set them before
// anything asks for the picker's top, its ticks or its row heights.
bool TargetViewController::regionPickerOpen() const
{
    return m_pickerSchoolTab && schoolSelectItem == 0;
}

int TargetViewController::pickerTop() const
{
    // The picker's top sits at the same place of the screen as on the phone, whose screens start at
    // the top of the window.
    const int t = int(Screen::scaled(regionPickerOpen() ? 235 : 367));
    // Turns a place in the window into one in the view. If scaling leaves 367 unchanged and the
    // view starts 64 below the window's top, the list starts at 303, or at 171 for the region with
    // its 235. The lower bound keeps the toolbar, which sits above the list, inside the view.
    return std::max(Toolbar::kHeight, t - topInWindow());
}

// In window coordinates, because the veil is a child of the window: it runs from the window's top
// to the toolbar's top. With the view at 64 and the list at 303, that is 367 less the toolbar's
// height.
QRect TargetViewController::dimmingStrip() const
{
    QWidget *window = const_cast<TargetViewController *>(this)->view()->window();
    return QRect(0, 0, window->width(), topInWindow() + pickerTop() - Toolbar::kHeight);
}

// The veil belongs to the window so that it also covers what lies above this view. For the same
// reason it does not go away with the view, and tearDownPicker or the destructor has to remove it.
void TargetViewController::ensureDimmingView()
{
    if (m_pickerBackgroundView)
        return;
    m_pickerBackgroundView = new DimmingView(view()->window());
    m_pickerBackgroundView->setAccessibleName(Strings::localized(QStringLiteral("action_cancel")));
    connect(m_pickerBackgroundView, &DimmingView::tapped, this, [this] { gotoCancelPickerView(); });
}

// ---- tabs ----

void TargetViewController::selectLeft()
{
    if (isSelectLeftOrRight)
        return;
    // Set before the scroll starts, so that when the pager reports its new page and calls back,
    // the test above ends the call.
    isSelectLeftOrRight = true;
    m_mainScrollView->setContentOffset(0, true);
    m_leftButton->setTextColor(kBlue);
    m_rightButton->setTextColor(kIdle);
}

void TargetViewController::selectRight()
{
    if (!isSelectLeftOrRight)
        return;
    isSelectLeftOrRight = false;
    // The rows have to exist before the page slides in, even if the pager has not reported any
    // movement yet.
    showMajorRows();
    m_mainScrollView->setContentOffset(m_mainScrollView->width(), true);
    m_leftButton->setTextColor(kIdle);
    m_rightButton->setTextColor(kBlue);
}

// ---- picker ----

void TargetViewController::runViewAnimation(QWidget *view, const QVariant &from, const QVariant &to, int durationMs,
                                            const QString &property, std::function<void()> completion)
{
    if (!view)
        return;
    // The view may be destroyed while the animation runs, so each step checks this guarded pointer
    // first.
    QPointer<QWidget> target(view);
    std::function<void(qreal)> step;
    // A frame is interpolated side by side in whole points: y going from 667 to 303 is 667 - 182 =
    // 485 at the midpoint. Any other name is set as a numeric property of the widget, such as the
    // veil's opacity.
    if (property == QLatin1String("frame")) {
        const QRect a = from.toRect();
        const QRect b = to.toRect();
        step = [target, a, b](qreal t) {
            if (target)
                target->setGeometry(QRect(a.x() + qRound((b.x() - a.x()) * t), a.y() + qRound((b.y() - a.y()) * t),
                                          a.width() + qRound((b.width() - a.width()) * t),
                                          a.height() + qRound((b.height() - a.height()) * t)));
        };
    } else {
        const qreal a = from.toReal();
        const qreal b = to.toReal();
        const QByteArray name = property.toLatin1();
        step = [target, a, b, name](qreal t) {
            if (target)
                target->setProperty(name.constData(), a + (b - a) * t);
        };
    }
    Animations::run(view, kFade, durationMs, std::move(step), std::move(completion), QEasingCurve::InOutQuad);
}

void TargetViewController::makeMajorList()
{
    // May be reached from initUI, from a screen reader starting or from the page coming into view.
    // Whichever is first makes the list and the later calls do nothing.
    if (m_rightTableView || !m_majorPage)
        return;
    QAccessible::removeActivationObserver(this);
    m_rightTableView = TargetConditionLabels::conditionTable(view()->palette(), this, this);
    m_rightTableView->setParent(m_majorPage);
    m_rightTableView->setGeometry(m_majorPage->rect());
    // The keyboard meets it right after the school conditions, as when both lists were made together.
    QWidget::setTabOrder(m_leftTableView, m_rightTableView);
    m_rightTableView->reloadData();
    m_rightTableView->show();
}

void TargetViewController::showMajorRows()
{
    if (m_majorRowsShown || !m_majorPage)
        return;
    // Set before either reload below, because numberOfRows reports an empty major list while it is
    // false.
    m_majorRowsShown = true;
    if (m_rightTableView)
        m_rightTableView->reloadData();
    else
        makeMajorList();
}

// A toggle used for opening, cancelling and confirming. With a clear veil the list and toolbar
// slide and the veil fades in afterwards; with a visible veil the order is reversed, so the screen
// brightens before the picker leaves.
void TargetViewController::showPickerView()
{
    ensurePicker();
    ensureDimmingView();
    const int w = view()->width();
    const int h = view()->height();
    const int top = pickerTop();
    // The list is shared by all conditions and the region's starts higher, so its size has to be
    // set for the current condition before it moves.
    m_pickerTableView->resize(w, h - top);
    const QRect strip = dimmingStrip();
    QPointer<TargetViewController> self(this);
    if (m_pickerBackgroundView->opacity() == 0) {
        m_pickerBackgroundView->setGeometry(strip);
        const bool up = !m_pickerPlacedUp;
        m_pickerPlacedUp = up;
        const int listTo = up ? top : h + Toolbar::kHeight;
        const int barTo = up ? top - Toolbar::kHeight : h;
        m_pickerToolbar->setVisible(up);
        m_pickerTableView->setVisible(up);
        runViewAnimation(m_pickerToolbar, m_pickerToolbar->geometry(), QRect(0, barTo, w, Toolbar::kHeight), kSlideMs,
                         QStringLiteral("frame"), {});
        // Both slides take the same time, so the completion hangs on the list's alone and the veil
        // starts to fade in once.
        runViewAnimation(m_pickerTableView, m_pickerTableView->geometry(), QRect(0, listTo, w, h - top), kSlideMs,
                         QStringLiteral("frame"), [self] {
                             if (self && self->m_pickerBackgroundView)
                                 self->runViewAnimation(self->m_pickerBackgroundView, 0.0, 1.0, kFadeInMs,
                                                        QStringLiteral("opacity"), {});
                         });
        return;
    }
    // Starts from the present opacity, so closing during the fade-in does not make the veil jump
    // to full first.
    runViewAnimation(m_pickerBackgroundView, m_pickerBackgroundView->opacity(), 0.0, kFadeOutMs,
                     QStringLiteral("opacity"), [self, w, h, top] {
                         if (!self || !self->m_pickerTableView)
                             return;
                         // Cleared only when the fade has ended. A resize during the fade
                         // therefore still lays the picker out in its open place.
                         self->m_pickerPlacedUp = false;
                         self->runViewAnimation(self->m_pickerToolbar, self->m_pickerToolbar->geometry(),
                                                QRect(0, h, w, Toolbar::kHeight), kSlideDownMs,
                                                QStringLiteral("frame"), {});
                         self->runViewAnimation(self->m_pickerTableView, self->m_pickerTableView->geometry(),
                                                QRect(0, h + Toolbar::kHeight, w, h - top), kSlideDownMs,
                                                QStringLiteral("frame"), [self] {
                                                    // The picker may have been opened again during the
                                                    // slide down. The flag is then true and the list and
                                                    // toolbar have to stay visible.
                                                    if (self && !self->m_pickerPlacedUp && self->m_pickerTableView) {
                                                        self->m_pickerTableView->hide();
                                                        self->m_pickerToolbar->hide();
                                                    }
                                                });
                     });
}

void TargetViewController::gotoCancelPickerView()
{
    if (!m_pickerTableView)
        return; // no condition has been opened
    // Works as a close because the veil is visible at this point. The selection lists and
    // paramDict are not touched, so the condition keeps its value.
    showPickerView();
    // Emptied before the reload, because the cells take their ticks from this list.
    pickSelectIndexPaths.clear();
    m_pickerTableView->reloadData();
}

void TargetViewController::selectConditionRow(bool schoolTab, int row)
{
    // showPickerView is a toggle, so a second tap on a condition would otherwise close the picker
    // instead of opening another.
    if (isPickerShown())
        return;
    if (schoolTab)
        schoolSelectItem = row;
    else
        majorSelectItem = row;
    m_pickerSchoolTab = schoolTab;
    pickDataList = optionTableFor(schoolTab, row);
    if (!isBKOrZK && isRefusedAtVocationalLevel(schoolTab, row)) {
        showHudInfo(Strings::localized(QStringLiteral("target_alert_zk_no_data")));
        return;
    }
    addAnalyticsEvent((schoolTab ? schoolEvents() : majorEvents()).value(row));
    // The ticks depend on pickDataList and the chosen row set above, and the reload below draws
    // them, so the order matters.
    pickSelectIndexPaths = tickedRowsForCurrentSelection();
    ensurePicker();
    m_pickerTableView->reloadData();
    m_pickerTableView->setContentOffset(0);
    QString title = (schoolTab ? m_tables->leftTitleList : m_tables->rightTitleList).value(row);
    // Takes the word "any" out of the row's title, so the toolbar names just the condition. The
    // title is a copy, so the table keeps its own text.
    m_titleItem->setText(title.remove(anyText()));
    showPickerView();
}

QList<int> TargetViewController::tickedRowsForCurrentSelection()
{
    // The picker opens on what the condition holds now, so that confirming keeps what is not changed.
    QList<int> ticked;
    if (regionPickerOpen()) {
        bool inProvinces = false;
        for (int i = 0; i < pickDataList.size(); ++i) {
            const QVariant &option = pickDataList[i];
            if (TargetOptionTables::isHeading(option)) {
                // A heading at index 0 or 1 opens the hot cities and any later one the provinces.
                // With headings at 1 and 8, rows 2 to 7 are compared with the chosen cities and
                // rows from 9 on with the chosen provinces.
                inProvinces = i > 1;
                continue;
            }
            const QString value = TargetOptionTables::optionValue(option);
            if (i > 0 && (inProvinces ? provinceSelectList : hotCitySelectList).contains(value))
                ticked.append(i);
        }
    } else if (const QStringList *selection =
                   selectionFor(m_pickerSchoolTab, m_pickerSchoolTab ? schoolSelectItem : majorSelectItem)) {
        // Goes through the selection first, so the ticks keep its order. Confirming without a
        // change then writes the values back in the order they had.
        for (const QString &value : *selection)
            for (int i = 1; i < pickDataList.size(); ++i)
                if (TargetOptionTables::optionValue(pickDataList[i]) == value && !ticked.contains(i))
                    ticked.append(i);
    }
    // Nothing chosen, or no chosen value found in the table, opens the picker on the first row,
    // "any".
    if (ticked.isEmpty())
        ticked.append(0);
    return ticked;
}

void TargetViewController::selectPickerRow(int row)
{
    if (row < 0 || row >= pickDataList.size() || TargetOptionTables::isHeading(pickDataList[row]))
        return;
    // Row 0, "any", excludes all others, and the list is not left empty. From {0}, tapping 3 gives
    // {3}, tapping 5 gives {3, 5}, tapping 3 again gives {5}, and tapping 5 again returns to {0}.
    if (row == 0) {
        pickSelectIndexPaths = {0};
    } else if (pickSelectIndexPaths.contains(row)) {
        pickSelectIndexPaths.removeAll(row);
        if (pickSelectIndexPaths.isEmpty())
            pickSelectIndexPaths.append(0);
    } else {
        pickSelectIndexPaths.removeAll(0);
        pickSelectIndexPaths.append(row);
    }
    // Redraw the ticks in place, so the row that has the keyboard focus keeps it.
    for (TableViewCell *cell : m_pickerTableView->visibleCells()) {
        const std::optional<TableViewIndexPath> path = m_pickerTableView->indexPathForCell(cell);
        if (path)
            cell->setAccessoryType(pickSelectIndexPaths.contains(path->row) ? TableViewCell::AccessoryType::Checkmark
                                                                            : TableViewCell::AccessoryType::None);
    }
}

void TargetViewController::gotoDonePickerView()
{
    if (!m_pickerTableView)
        return; // no condition has been opened
    // Only starts the closing animation. The ticks and options stay as they are until the end of
    // this method, so they can still be read below.
    showPickerView();
    const bool schoolTab = m_pickerSchoolTab;
    const int row = schoolTab ? schoolSelectItem : majorSelectItem;
    QStringList values;
    bool any = false;
    for (int index : std::as_const(pickSelectIndexPaths)) {
        const QVariant option = pickDataList.value(index);
        // One ticked "any" option, in row 0 or elsewhere in the table, outweighs everything else
        // and empties the values.
        if (index == 0 || TargetOptionTables::isAnyOption(option))
            any = true;
        else if (!TargetOptionTables::isHeading(option))
            values.append(TargetOptionTables::optionValue(option));
    }
    if (any)
        values.clear();
    // A picker confirmed with nothing ticked (it cannot be, but) leaves the condition alone.
    if (!pickSelectIndexPaths.isEmpty()) {
        if (schoolTab && row == 0) {
            hotCitySelectList.clear();
            provinceSelectList.clear();
            for (int index : std::as_const(pickSelectIndexPaths)) {
                const QVariant option = pickDataList.value(index);
                if (any || index == 0 || TargetOptionTables::isHeading(option))
                    continue;
                const QString name = TargetOptionTables::optionName(option);
                const QString value = TargetOptionTables::optionValue(option);
                bool isProvince = false;
                for (const QVariant &province : m_tables->provinceList)
                    isProvince = isProvince || province.toMap().value(QStringLiteral("name")).toString() == name;
                // Sorted by name, not by the section in which the row was ticked. A name listed
                // both as a hot city and as a province goes to the cities, once, and a name in
                // neither list is left out.
                if (m_tables->hotCityList.contains(name)) {
                    if (!hotCitySelectList.contains(value))
                        hotCitySelectList.append(value);
                } else if (isProvince && !provinceSelectList.contains(value) && !hotCitySelectList.contains(value)) {
                    provinceSelectList.append(value);
                }
            }
            // Both keys are written each time, so choosing provinces only also removes an earlier
            // city, and "any" removes both.
            composeParamDict(hotCitySelectList, kLocCity);
            composeParamDict(provinceSelectList, kLocProvince);
        } else if (QStringList *selection = selectionFor(schoolTab, row)) {
            // Filled in the order of the ticks and without repeats. After "any" it stays empty,
            // and composeParamDict then removes the key.
            selection->clear();
            for (const QString &value : std::as_const(values))
                if (!selection->contains(value))
                    selection->append(value);
            composeParamDict(*selection, keysForRow(schoolTab, row).constFirst());
        }
    }
    (schoolTab ? m_leftTableView : m_rightTableView)->reloadData();
    // Has to follow the changes to paramDict, because the request copies it at once.
    getNumData();
    pickSelectIndexPaths.clear();
}

// ---- tables ----

int TargetViewController::numberOfRows(TableView *table, int)
{
    if (table == m_leftTableView)
        return kSchoolRows;
    // Until its page has come into view the major list reports no rows, even if it was already
    // made for a screen reader.
    if (table == m_rightTableView)
        return m_majorRowsShown ? kMajorRows : 0;
    return int(pickDataList.size());
}

TableViewCell *TargetViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    const int row = indexPath.row;
    // Everything except the picker is a condition list. This also holds before the first tap, when
    // the picker's pointer is still null.
    if (table != m_pickerTableView) {
        const bool schoolTab = table == m_leftTableView;
        return TargetConditionLabels::conditionCell(table, (schoolTab ? m_tables->leftIconList : m_tables->rightIconList).value(row),
                                                    labelForRow(schoolTab, row));
    }
    return TargetConditionLabels::optionCell(table, pickDataList.value(row), row, pickSelectIndexPaths.contains(row));
}

qreal TargetViewController::heightForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    const qreal height = Screen::scaled(60);
    // Only the region picker has its headings at half height, so 60 becomes 30 before scaling. The
    // pointer is compared first because the condition lists ask here too and must not be measured
    // by pickDataList.
    if (table == m_pickerTableView && regionPickerOpen() &&
        TargetOptionTables::isHeading(pickDataList.value(indexPath.row)))
        return height / 2;
    return height;
}

void TargetViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    // The highlight is removed at once, because a choice shows as a tick in the picker and as
    // label text in the condition lists.
    table->deselectRow(indexPath);
    if (table == m_pickerTableView)
        selectPickerRow(indexPath.row);
    else
        selectConditionRow(table == m_leftTableView, indexPath.row);
}
