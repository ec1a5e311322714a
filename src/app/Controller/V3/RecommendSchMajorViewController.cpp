#include "RecommendSchMajorViewController.h"

#include "Controller/HomePage/StandInViewController.h"
#include "Controller/School/MajorViewController.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/V3/RecommendCellText.h"
#include "Controller/V3/TargetViewController.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "View/JSDropDownMenu.h"
#include "foundation/ModelMapper.h"
#include "foundation/ModelReader.h"
#include "foundation/NotificationCenter.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagingScrollView.h"
#include "ui/RefreshControl.h"
#include "ui/RichTextLabel.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewHierarchy.h"

#include <QEvent>
#include <QFontMetrics>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kPageSize = 20;
constexpr int kStripHeight = 38;
const QColor kGreyText(181, 181, 181);
const QColor kBlue(0, 175, 240);
const QColor kDark(57, 57, 74);
const QColor kAccentGrey(158, 158, 174);
const QColor kUnselected(202, 200, 212);

QString loc(const char *key)
{
    return Strings::localized(QString::fromLatin1(key));
}

struct SortOption
{
    const char *text;
    const char *sortby;
    const char *orderby;
    const char *event;
};
const SortOption kSchoolSorts[6] = {
    {"recommend_schmaj_sortby_ranking_desc", "total_rank", "desc", "recommend_sch_sort_rank_desc"},
    {"recommend_schmaj_sortby_touch_ratio_desc", "touch_ratio", "desc", "recommend_sch_sort_touch_ratio_desc"},
    {"recommend_schmaj_sortby_touch_ratio_asc", "touch_ratio", "asc", "recommend_sch_sort_touch_ratio_asc"},
    {"recommend_schmaj_sortby_salary_desc", "salary_ratio", "desc", "recommend_sch_sort_salary_desc"},
    {"recommend_schmaj_sortby_fm_ratio_desc", "female_ratio", "desc", "recommend_sch_sort_female_ratio_desc"},
    {"recommend_schmaj_sortby_fm_ratio_asc", "female_ratio", "asc", "recommend_sch_sort_female_ratio_asc"},
};

QLabel *plainLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    label->setText(text);
    label->adjustSize();
    return label;
}

QLabel *icon(QWidget *parent, const QString &name, int x, int y)
{
    auto *label = new QLabel(parent);
    label->setScaledContents(true);
    label->setPixmap(Images::named(name));
    label->setGeometry(x, y, 18, 18);
    return label;
}

// A row's white card with its thin border, on the grey list background.
TableViewCell *makeCardCell(TableView *table, int cardHeight)
{
    auto *cell = new TableViewCell(QStringLiteral("CellId"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setSeparatorInset(-1);
    cell->setAutoFillBackground(true);
    QPalette pal = cell->palette();
    pal.setColor(QPalette::Window, QColor(246, 246, 246));
    cell->setPalette(pal);
    auto *card = new QWidget(cell);
    card->setObjectName(QStringLiteral("card"));
    card->setStyleSheet(QStringLiteral("#card { background: white; border: 1px solid rgb(238, 238, 238); }"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setGeometry(0, 0, table->viewport()->width(), cardHeight);
    card->lower();
    return cell;
}

QWidget *separator(QWidget *parent, int x, int y, int w)
{
    auto *line = new QWidget(parent);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 220));
    line->setPalette(pal);
    line->setGeometry(x, y, std::max(0, w), 1);
    return line;
}

} // namespace

RecommendSchMajorViewController::RecommendSchMajorViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(loc("recommend_schmaj_title"));
}

RecommendSchMajorViewController::~RecommendSchMajorViewController()
{
    addAnalyticsEvent(isSelectLeftOrRight ? QStringLiteral("recommend_back_sch") : QStringLiteral("recommend_back_major"));
    // The lists and the menu ask this screen for their rows: they go before it does.
    delete m_mainScrollView.data();
    delete m_band.data();
}

void RecommendSchMajorViewController::configureData()
{
    isSelectLeftOrRight = true;
    QVariantMap body = RecommendFilter::storedOrDefaults(true);
    body.remove(QStringLiteral("token"));
    body.insert(QStringLiteral("filter_type"), QStringLiteral("sch"));
    body.insert(QStringLiteral("start"), QStringLiteral("0"));
    body.insert(QStringLiteral("count"), kPageSize);
    leftParamDict = std::make_shared<QVariantMap>(body);
    rightParamDict = body;
    rightParamDict.insert(QStringLiteral("filter_type"), QStringLiteral("major"));

    const QString province = ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString();
    const QVariantMap batches =
        ResourceReader::readJsonText(ResourceReader::pathForResource(QStringLiteral("batch"), QStringLiteral("txt"))).toMap();
    batchArr.clear();
    for (const QVariant &v : batches.value(province).toList()) {
        const QVariantMap option = v.toMap();
        batchArr.append(QVariantMap{{"name", option.value("name")}, {"value", option.value("value")}});
    }
    sortArr.clear();
    for (const SortOption &o : kSchoolSorts)
        sortArr.append(loc(o.text));
    sortSelectIndex = 0;
    batchSelectIndex = 0;
    m_banner = Images::named(QStringLiteral("MBTI_banner"));
}

void RecommendSchMajorViewController::initUI()
{
    QWidget *root = view();
    QPalette pal = root->palette();
    pal.setColor(QPalette::Window, QColor(246, 246, 246));
    root->setPalette(pal);

    auto *target = new BarButtonItem(loc("action_target"));
    target->setObjectName(QStringLiteral("recommendTargetItem"));
    connect(target, &QPushButton::clicked, this, [this] { gotoTarget(); });
    navigationItem()->setRightBarButtonItem(target);

    m_tabStrip = new QWidget(root);
    m_tabStrip->setAutoFillBackground(true);
    QPalette white = m_tabStrip->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_tabStrip->setPalette(white);
    m_switchControl = new SegmentedControl(
        {Strings::format(QStringLiteral("%@（0）"), {loc("school")}), Strings::format(QStringLiteral("%@（0）"), {loc("major")})},
        m_tabStrip);
    m_switchControl->setObjectName(QStringLiteral("recommendSwitch"));
    m_switchControl->setTintColor(kBlue);
    connect(m_switchControl, &SegmentedControl::valueChanged, this, [this] { switchSelect(); });

    m_band = new QWidget(root);
    m_band->setAutoFillBackground(true);
    m_band->setPalette(white);
    m_menu = JSDropDownMenu::initWithOrigin(QPointF(0, 0), kStripHeight);
    m_menu->indicatorColor = QColor(175, 175, 175);
    m_menu->separatorColor = QColor(235, 235, 235);
    m_menu->textColor = kUnselected;
    m_menu->setDataSource(this);
    m_menu->setDelegate(this);
    ViewHierarchy::addSubview(m_band, m_menu);

    const char *buttonKeys[3] = {"recommend_schmaj_salary", "recommend_schmaj_major_match_ratio", "recommend_schmaj_female_ratio"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(Strings::format(QStringLiteral("%@⇂"), {loc(buttonKeys[i])}), m_band);
        button->setObjectName(QStringLiteral("majorSort%1").arg(i));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14));
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: white; color: %1; }")
                                  .arg((i == 0 ? kBlue : kUnselected).name()));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, button] { clickMajorCondition(button); });
        m_majorButtons.append(button);
    }

    m_mainScrollView = new PagingScrollView(root);
    m_mainScrollView->setObjectName(QStringLiteral("recommendPager"));
    connect(m_mainScrollView, &PagingScrollView::didEndDecelerating, this, [this] {
        if (m_mainScrollView->currentPage() == 0)
            selectLeft();
        else
            selectRight();
    });
    auto makeList = [&](const QString &name) {
        auto *page = new QWidget;
        page->setAutoFillBackground(true);
        page->setPalette(pal);
        auto *table = new TableView(TableView::Style::Plain, page);
        table->setObjectName(name);
        table->setSeparatorStyle(TableView::SeparatorStyle::None);
        table->setAutoFillBackground(true);
        table->setPalette(pal);
        table->viewport()->setAutoFillBackground(true);
        table->viewport()->setPalette(pal);
        table->setDataSource(this);
        table->setDelegate(this);
        m_mainScrollView->addPage(page);
        page->installEventFilter(this);
        return table;
    };
    m_leftTableView = makeList(QStringLiteral("recommendSchoolList"));
    m_rightTableView = makeList(QStringLiteral("recommendMajorList"));
    m_leftHeader = new RefreshControl(RefreshControl::Kind::Header, m_leftTableView, [this] { searchLeftData(); });
    m_rightHeader = new RefreshControl(RefreshControl::Kind::Header, m_rightTableView, [this] { searchRightData(); });
    m_leftFooter = new RefreshControl(RefreshControl::Kind::Footer, m_leftTableView, [this] { searchLeftDataMore(); });
    m_rightFooter = new RefreshControl(RefreshControl::Kind::Footer, m_rightTableView, [this] { searchRightDataMore(); });
    m_leftFooter->setFooterHidden(true);
    m_rightFooter->setFooterHidden(true);

    root->installEventFilter(this);
    layoutViews();
    m_leftHeader->beginRefreshing();
}

void RecommendSchMajorViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(RecommendFilter::kRefreshNotification, [this](const QVariant &) { refreshSchMajorData(); });
}

void RecommendSchMajorViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (isShouldOpenMajor) {
        isShouldOpenMajor = false;
        selectRight();
    }
}

bool RecommendSchMajorViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && isViewLoaded()) {
        if (watched == view())
            layoutViews();
        else if (auto *page = qobject_cast<QWidget *>(watched); page && m_mainScrollView
                                                               && m_mainScrollView->pages().contains(page)) {
            if (auto *table = page->findChild<TableView *>())
                table->setGeometry(5, 0, std::max(0, page->width() - 11), page->height());
        }
    }
    return BaseViewController::eventFilter(watched, event);
}

void RecommendSchMajorViewController::layoutViews()
{
    if (!m_tabStrip)
        return;
    const int w = view()->width();
    const int h = view()->height();
    m_tabStrip->setGeometry(0, 0, w, kStripHeight);
    m_switchControl->setGeometry(8, 4, std::max(0, w - 15), 29);
    m_band->setGeometry(0, kStripHeight, w, kStripHeight);
    m_menu->setGeometry(0, 0, w, kStripHeight);
    for (int i = 0; i < m_majorButtons.size(); ++i)
        m_majorButtons[i]->setGeometry(i * w / 3, 0, w / 3, kStripHeight - 1);
    const int top = 2 * kStripHeight;
    m_mainScrollView->setGeometry(0, top, w, std::max(0, h - top));
    m_mainScrollView->setContentOffset(isSelectLeftOrRight ? 0 : m_mainScrollView->width());
}

// ---------------------------------------------------------------- requests

QVariantMap RecommendSchMajorViewController::bodyWithLiveToken(const QVariantMap &body) const
{
    QVariantMap sent = body;
    sent.remove(QStringLiteral("token"));
    const QVariant token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token"));
    if (!ToolsUtil::checkIsNull(token))
        sent.insert(QStringLiteral("token"), token.toString());
    return sent;
}

void RecommendSchMajorViewController::searchLeftData()
{
    sendFirstPage(true);
}

void RecommendSchMajorViewController::searchRightData()
{
    sendFirstPage(false);
}

void RecommendSchMajorViewController::searchLeftDataMore()
{
    sendNextPage(true);
}

void RecommendSchMajorViewController::searchRightDataMore()
{
    sendNextPage(false);
}

void RecommendSchMajorViewController::sendFirstPage(bool left)
{
    removeNoDataView();
    qint64 &start = left ? leftCurrentStart : rightCurrentStart;
    QVariantMap &body = left ? *leftParamDict : rightParamDict;
    start = 0;
    body.insert(QStringLiteral("start"), 0);
    // A new first page makes every answer still on its way for this list stale.
    const int generation = left ? ++m_leftGeneration : ++m_rightGeneration;
    if (RefreshControl *footer = left ? m_leftFooter : m_rightFooter)
        footer->endRefreshing();
    QPointer<RecommendSchMajorViewController> self(this);
    SelectNetworkUtil().getRecommend(
        bodyWithLiveToken(body),
        [self, left, generation](const QJsonObject &answer) {
            if (self)
                self->applyFirstPage(left, generation, answer);
        },
        [self, left, generation] {
            if (self)
                self->applyFirstPage(left, generation, std::nullopt);
        });
}

void RecommendSchMajorViewController::applyFirstPage(bool left, int generation, const std::optional<QJsonObject> &answer)
{
    if (generation != (left ? m_leftGeneration : m_rightGeneration))
        return;
    TableView *table = left ? m_leftTableView : m_rightTableView;
    RefreshControl *header = left ? m_leftHeader : m_rightHeader;
    RefreshControl *footer = left ? m_leftFooter : m_rightFooter;
    header->endRefreshing();
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code != 0) {
        // What was shown stays; the reload view says the page could not be had and offers to ask again.
        showReloadDataView();
        return;
    }
    int rows = 0;
    if (left) {
        const QJsonObject data = answer->value(QStringLiteral("data")).toObject();
        const qint64 schools = ModelReader::toInteger(data.value(QStringLiteral("sch_total"))).value_or(0);
        const qint64 majors = ModelReader::toInteger(data.value(QStringLiteral("major_total"))).value_or(0);
        m_switchControl->setTitleForSegment(Strings::format(QStringLiteral("%@（%ld）"), {loc("school"), schools}), 0);
        m_switchControl->setTitleForSegment(Strings::format(QStringLiteral("%@（%ld）"), {loc("major"), majors}), 1);
        auto page = ModelMapper::map<SchoolBaseInfo>(answer);
        leftDataList = page && page->schoolList ? *page->schoolList : QList<std::shared_ptr<SchoolInfo>>();
        rows = int(leftDataList->size());
    } else {
        auto page = ModelMapper::map<MajorBaseInfo>(answer);
        rightDataList = page && page->selectMajorList ? *page->selectMajorList : QList<std::shared_ptr<MajorInfo>>();
        rows = int(rightDataList->size());
    }
    removeNoDataView();
    table->reloadData();
    footer->setFooterHidden(rows < kPageSize);
    table->setContentOffset(0);
}

void RecommendSchMajorViewController::sendNextPage(bool left)
{
    qint64 &start = left ? leftCurrentStart : rightCurrentStart;
    QVariantMap &body = left ? *leftParamDict : rightParamDict;
    start += kPageSize;
    body.insert(QStringLiteral("start"), start);
    const int generation = left ? m_leftGeneration : m_rightGeneration;
    QPointer<RecommendSchMajorViewController> self(this);
    SelectNetworkUtil().getRecommend(bodyWithLiveToken(body), [self, left, generation](const std::optional<QJsonObject> &answer) {
        if (self)
            self->applyNextPage(left, generation, answer);
    });
}

void RecommendSchMajorViewController::applyNextPage(bool left, int generation, const std::optional<QJsonObject> &answer)
{
    // A page of the list as it was before a refresh or a filter change does not belong to it now.
    if (generation != (left ? m_leftGeneration : m_rightGeneration))
        return;
    TableView *table = left ? m_leftTableView : m_rightTableView;
    RefreshControl *footer = left ? m_leftFooter : m_rightFooter;
    qint64 &start = left ? leftCurrentStart : rightCurrentStart;
    footer->endRefreshing();
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code != 0) {
        start -= kPageSize;
        if (!error.message.isEmpty())
            showHudInfo(error.message);
        return;
    }
    int added = 0;
    if (left) {
        auto page = ModelMapper::map<SchoolBaseInfo>(answer);
        if (page && page->schoolList && !page->schoolList->isEmpty()) {
            if (!leftDataList)
                leftDataList.emplace();
            leftDataList->append(*page->schoolList);
            added = int(page->schoolList->size());
        }
    } else {
        auto page = ModelMapper::map<MajorBaseInfo>(answer);
        if (page && page->selectMajorList && !page->selectMajorList->isEmpty()) {
            if (!rightDataList)
                rightDataList.emplace();
            rightDataList->append(*page->selectMajorList);
            added = int(page->selectMajorList->size());
        }
    }
    if (added == 0) {
        start -= kPageSize;
        showHudInfo(loc("alert_no_more_data"));
        return;
    }
    const int offset = table->contentOffset();
    table->reloadData();
    table->setContentOffset(offset);
    if (added < kPageSize)
        footer->setFooterHidden(true);
}

// ---------------------------------------------------------------- tabs

void RecommendSchMajorViewController::selectLeft()
{
    if (isSelectLeftOrRight)
        return;
    hideDropDownMenu();
    removeNoDataView();
    addAnalyticsEvent(QStringLiteral("recommend_tab_sch"));
    m_switchControl->setSelectedSegmentIndex(0);
    isSelectLeftOrRight = true;
    m_mainScrollView->setContentOffset(0, true);
    for (QPushButton *b : std::as_const(m_majorButtons))
        b->hide();
    m_menu->show();
    if (!leftDataList || leftDataList->isEmpty())
        m_leftHeader->beginRefreshing();
}

void RecommendSchMajorViewController::selectRight()
{
    if (!isSelectLeftOrRight)
        return;
    hideDropDownMenu();
    removeNoDataView();
    addAnalyticsEvent(QStringLiteral("recommend_tab_maj"));
    m_switchControl->setSelectedSegmentIndex(1);
    isSelectLeftOrRight = false;
    m_mainScrollView->setContentOffset(m_mainScrollView->width(), true);
    for (QPushButton *b : std::as_const(m_majorButtons))
        b->show();
    m_menu->hide();
    if (!rightDataList || rightDataList->isEmpty())
        m_rightHeader->beginRefreshing();
}

void RecommendSchMajorViewController::switchSelect()
{
    if (m_switchControl->selectedSegmentIndex() == 1)
        selectRight();
    else
        selectLeft();
}

void RecommendSchMajorViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    if (isSelectLeftOrRight)
        searchLeftData();
    else
        searchRightData();
}

void RecommendSchMajorViewController::refreshSchMajorData()
{
    const QVariantMap stored = RecommendFilter::stored();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (it.key() != QLatin1String("filter_type"))
            rightParamDict.insert(it.key(), it.value());
    QStringList removable = RecommendFilter::intentKeys();
    removable << QStringLiteral("cp_result");
    for (const QString &key : std::as_const(removable))
        if (!stored.contains(key))
            rightParamDict.remove(key);
    rightParamDict.remove(QStringLiteral("token"));
    leftParamDict->insert(QStringLiteral("filter_type"), QStringLiteral("sch"));
    rightParamDict.insert(QStringLiteral("filter_type"), QStringLiteral("major"));
    m_leftHeader->beginRefreshing();
    m_rightHeader->beginRefreshing();
}

// ---------------------------------------------------------------- navigation

void RecommendSchMajorViewController::gotoTarget()
{
    addAnalyticsEvent(isSelectLeftOrRight ? QStringLiteral("recommend_intent_sch") : QStringLiteral("recommend_intent_major"));
    hideDropDownMenu();
    auto *target = new TargetViewController;
    target->paramDict = leftParamDict;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(target, true);
    else
        delete target;
}

void RecommendSchMajorViewController::gotoTest()
{
    addAnalyticsEvent(QStringLiteral("recommend_maj_test"));
    auto *test = new TestMainViewController;
    test->setHidesBottomBarWhenPushed(true);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(test, true);
    else
        delete test;
}

void RecommendSchMajorViewController::hideDropDownMenu()
{
    if (m_menu && m_menu->isShow())
        m_menu->tapMenu(m_menu->lastTapMenuIndex());
}

void RecommendSchMajorViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    NavigationController *nav = navigationController();
    if (table == m_leftTableView) {
        if (!leftDataList || indexPath.row >= leftDataList->size())
            return;
        addAnalyticsEvent(QStringLiteral("recommend_sch_detail"));
        const SchoolInfo &school = *leftDataList->at(indexPath.row);
        auto *page = new SchoolViewController;
        page->schId = school.schId.value_or(QString());
        if (nav)
            nav->pushViewController(page, true);
        else
            delete page;
        return;
    }
    if (!rightDataList)
        return;
    const int majors = int(rightDataList->size());
    if (RecommendCellText::isBannerSlot(majors, indexPath.row)) {
        gotoTest();
        return;
    }
    const int index = RecommendCellText::majorIndexForRow(majors, indexPath.row);
    if (index >= majors)
        return;
    addAnalyticsEvent(QStringLiteral("recommend_maj_detail"));
    const MajorInfo &major = *rightDataList->at(index);
    if (!nav)
        return;
    auto *page = new MajorViewController;
    page->majorId = major.majorId.value_or(QString());
    page->diplomaType = major.diplomaType.value_or(QString());
    nav->pushViewController(page, true);
}

// ---------------------------------------------------------------- sort and batch

void RecommendSchMajorViewController::clickMajorCondition(QPushButton *button)
{
    for (QPushButton *b : std::as_const(m_majorButtons))
        b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: white; color: %1; }").arg(kUnselected.name()));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: white; color: %1; }").arg(kBlue.name()));
    const int index = int(m_majorButtons.indexOf(button));
    if (index == 0) {
        rightParamDict.insert(QStringLiteral("major_sortby"), QStringLiteral("salary5"));
        addAnalyticsEvent(QStringLiteral("recommend_maj_sort_salary"));
    } else if (index == 1) {
        rightParamDict.insert(QStringLiteral("major_sortby"), QStringLiteral("match_ratio"));
        addAnalyticsEvent(QStringLiteral("recommend_maj_match_ratio"));
    } else if (index == 2) {
        m_femaleSelected = !m_femaleSelected;
        rightParamDict.insert(QStringLiteral("major_orderby"), m_femaleSelected ? QStringLiteral("desc") : QStringLiteral("asc"));
        button->setText(Strings::format(m_femaleSelected ? QStringLiteral("%@↾") : QStringLiteral("%@⇂"),
                                        {loc("recommend_schmaj_female_ratio")}));
        rightParamDict.insert(QStringLiteral("major_sortby"), QStringLiteral("female_ratio"));
        addAnalyticsEvent(QStringLiteral("recommend_maj_female_raito"));
    } else {
        return;
    }
    m_rightHeader->beginRefreshing();
}

std::optional<qint64> RecommendSchMajorViewController::numberOfColumnsInMenu(JSDropDownMenu *)
{
    return 2;
}

std::optional<bool> RecommendSchMajorViewController::displayByCollectionViewInColumn(qint64)
{
    return false;
}

bool RecommendSchMajorViewController::haveRightTableViewInColumn(qint64)
{
    return false;
}

double RecommendSchMajorViewController::widthRatioOfLeftColumn(qint64)
{
    return 1;
}

std::optional<qint64> RecommendSchMajorViewController::currentLeftSelectedRow(qint64 column)
{
    if (column == 0)
        return sortSelectIndex;
    if (column == 1)
        return batchSelectIndex;
    return 0;
}

qint64 RecommendSchMajorViewController::menuNumberOfRowsInColumn(JSDropDownMenu *, qint64 column, qint64, qint64)
{
    return column == 0 ? sortArr.size() : batchArr.size();
}

QString RecommendSchMajorViewController::menuTitleForColumn(JSDropDownMenu *, qint64 column)
{
    if (column == 0)
        return sortArr.value(0);
    const QString batch = ToolsUtil::getUserConfig().value(QStringLiteral("batch")).toString();
    for (int i = 0; i < batchArr.size(); ++i) {
        const QVariantMap option = batchArr[i].toMap();
        if (option.value(QStringLiteral("value")).toString() == batch) {
            batchSelectIndex = i;
            return option.value(QStringLiteral("name")).toString();
        }
    }
    batchSelectIndex = batchArr.size();
    return {};
}

QString RecommendSchMajorViewController::menuTitleForRowAtIndexPath(JSDropDownMenu *, const JSIndexPath &indexPath)
{
    if (indexPath.column == 0)
        return sortArr.value(int(indexPath.row));
    return batchArr.value(int(indexPath.row)).toMap().value(QStringLiteral("name")).toString();
}

void RecommendSchMajorViewController::menuDidSelectRowAtIndexPath(JSDropDownMenu *, const JSIndexPath &indexPath)
{
    const qint64 r = indexPath.row;
    if (indexPath.column == 0) {
        if (r < 0 || r >= 6)
            return;
        const SortOption &o = kSchoolSorts[r];
        leftParamDict->insert(QStringLiteral("sch_sortby"), QString::fromLatin1(o.sortby));
        leftParamDict->insert(QStringLiteral("sch_orderby"), QString::fromLatin1(o.orderby));
        if (!m_leftHeader->beginRefreshing())
            searchLeftData(); // a choice always asks for the list in its new order
        sortSelectIndex = r;
        addAnalyticsEvent(QString::fromLatin1(o.event));
        return;
    }
    if (r < 0 || r >= batchArr.size())
        return;
    const QString v = batchArr[int(r)].toMap().value(QStringLiteral("value")).toString();
    showHudInfo(loc("recommend_schmaj_alert_change_batch"));
    leftParamDict->insert(QStringLiteral("batch"), v);
    batchSelectIndex = r;
    // Writes "batch" to the settings and into the stored filter, and posts the refresh notification,
    // on which both lists and the dashboard ask again.
    RecommendFilter::merge({{QStringLiteral("batch"), v}}, {}, {{QStringLiteral("batch"), v}});
    addAnalyticsEvent(QStringLiteral("recommend_sch_batch"));
}

// ---------------------------------------------------------------- rows

bool RecommendSchMajorViewController::hasPersonalityType() const
{
    const QVariant type = ToolsUtil::getUserConfig().value(QStringLiteral("cp_result"));
    return !ToolsUtil::checkIsNull(type) && !type.toString().isEmpty();
}

bool RecommendSchMajorViewController::isWideSchoolName(const SchoolInfo &school, qreal listWidth) const
{
    const QFontMetricsF fm(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18));
    return fm.horizontalAdvance(school.schName.value_or(QString())) > listWidth - 151.5;
}

int RecommendSchMajorViewController::numberOfRows(TableView *table, int)
{
    if (table == m_leftTableView)
        return leftDataList ? int(leftDataList->size()) : 0;
    return rightDataList ? RecommendCellText::majorRowCount(int(rightDataList->size())) : 0;
}

qreal RecommendSchMajorViewController::heightForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    if (table == m_leftTableView) {
        if (!leftDataList || indexPath.row >= leftDataList->size())
            return 151;
        return isWideSchoolName(*leftDataList->at(indexPath.row), table->viewport()->width()) ? 171 : 151;
    }
    const int majors = rightDataList ? int(rightDataList->size()) : 0;
    if (RecommendCellText::isBannerSlot(majors, indexPath.row)) {
        if (hasPersonalityType())
            return 0.01;
        if (m_banner.isNull() || m_banner.width() == 0)
            return 5;
        return m_banner.height() * (table->viewport()->width() / qreal(m_banner.width())) + 5;
    }
    return 151;
}

TableViewCell *RecommendSchMajorViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    if (table == m_leftTableView)
        return configureSchoolCell(table, indexPath.row);
    const int majors = rightDataList ? int(rightDataList->size()) : 0;
    if (RecommendCellText::isBannerSlot(majors, indexPath.row) && !hasPersonalityType())
        return configureTestCell(table);
    return configureMajorCell(table, indexPath.row);
}

TableViewCell *RecommendSchMajorViewController::configureSchoolCell(TableView *table, int row)
{
    const SchoolInfo &school = *leftDataList->at(row);
    const int W = table->viewport()->width();
    const bool wide = isWideSchoolName(school, W);
    const int cardHeight = wide ? 166 : 146;
    TableViewCell *cell = makeCardCell(table, cardHeight);
    cell->setAccessibleName(school.schName.value_or(QString()));

    auto *logo = new QLabel(cell);
    logo->setObjectName(QStringLiteral("schoolLogo"));
    logo->setGeometry(4, 12, 44, 44);
    logo->setScaledContents(true);
    logo->setStyleSheet(QStringLiteral("border-radius: 22px;"));
    ImageLoader::setImageWithURL(logo, school.schLogo.value_or(QString()), QPixmap());

    auto *name = new QLabel(cell);
    name->setObjectName(QStringLiteral("schoolName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18));
    name->setStyleSheet(QStringLiteral("color: %1;").arg(kDark.name()));
    name->setText(school.schName.value_or(QString()));
    const int nameWidth = std::max(0, W - 48 - 8 - 95);
    const QRect nameRect = name->fontMetrics().boundingRect(QRect(0, 0, nameWidth, 1000), Qt::TextWordWrap, name->text());
    name->setGeometry(56, 12, nameRect.width() + 2, nameRect.height());

    QLabel *loc = plainLabel(cell, school.schLoc.value_or(QString()), Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kGreyText);
    loc->setObjectName(QStringLiteral("schoolLocation"));
    loc->setGeometry(name->geometry().right() + 14, name->y() + (name->height() - loc->height()) / 2, std::min(100, loc->width()), loc->height());

    const QString badgeName = RecommendCellText::badgeImageName(school.difficultLevel);
    if (!badgeName.isEmpty()) {
        auto *badge = new QLabel(cell);
        badge->setObjectName(QStringLiteral("chanceBadge"));
        const QPixmap image = Images::named(badgeName);
        badge->setPixmap(image);
        badge->setGeometry(W - 4 - image.width(), 0, image.width(), image.height());
    }

    auto *scoreLine = new RichTextLabel(cell);
    scoreLine->setObjectName(QStringLiteral("scoreLine"));
    scoreLine->setBaseFont(Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 12));
    scoreLine->setBaseTextColor(kGreyText);
    scoreLine->setMarkup(RecommendCellText::scoreLineMarkup(school.toudangYear, school.isPredict, school.toudangScore, school.safeRatio));
    scoreLine->adjustSize();
    scoreLine->move(56, name->geometry().bottom() + 1 + 12);

    const int iconY = scoreLine->geometry().bottom() + 1 + 12;
    icon(cell, QStringLiteral("Ranking_icon36x"), 56, iconY);
    QLabel *ranking = plainLabel(cell, RecommendCellText::rankingText(school.schRankIndex),
                                 Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kGreyText);
    ranking->setObjectName(QStringLiteral("rankingText"));
    ranking->move(56 + 18 + 2, iconY);
    const int salaryIconX = ranking->geometry().right() + 1 + 20;
    icon(cell, QStringLiteral("money_icon36X"), salaryIconX, iconY);
    QLabel *salary = plainLabel(cell, RecommendCellText::salaryRatioText(school.salaryRatio),
                                Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kGreyText);
    salary->setObjectName(QStringLiteral("salaryText"));
    salary->move(salaryIconX + 18 + 2, iconY);

    separator(cell, 48, cardHeight - 36, W - 48);
    QLabel *match = plainLabel(cell, RecommendCellText::majorMatchText(school.matchMajorName, school.matchMajorCnt),
                               Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kAccentGrey);
    match->setObjectName(QStringLiteral("matchText"));
    match->setGeometry(56, cardHeight - 36 + (36 - match->height()) / 2, std::max(0, W - 56), match->height());
    return cell;
}

TableViewCell *RecommendSchMajorViewController::configureMajorCell(TableView *table, int row)
{
    const int majors = int(rightDataList->size());
    const MajorInfo &major = *rightDataList->at(RecommendCellText::majorIndexForRow(majors, row));
    const int W = table->viewport()->width();
    TableViewCell *cell = makeCardCell(table, 146);
    cell->setAccessibleName(major.majorName.value_or(QString()));

    QLabel *name = plainLabel(cell, major.majorName.value_or(QString()), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18), kDark);
    name->setObjectName(QStringLiteral("majorName"));
    name->move(10, 12);
    QLabel *cate = plainLabel(cell,
                              Strings::format(QStringLiteral("%@ - %@"), {major.majorCate.value_or(QString()),
                                                                          major.majorSecondCate.value_or(QString())}),
                              Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kGreyText);
    cate->setObjectName(QStringLiteral("majorCategory"));
    cate->setGeometry(name->geometry().right() + 15, name->y() + (name->height() - cate->height()) / 2,
                      std::max(0, std::min(cate->width(), W - name->geometry().right() - 15)), cate->height());

    const int salaryY = name->geometry().bottom() + 1 + 12;
    QLabel *salary = plainLabel(cell, RecommendCellText::salary5Text(major.salary5), Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kGreyText);
    salary->setObjectName(QStringLiteral("salary5Text"));
    salary->move(10 + 18 + 6, salaryY);
    const int salaryIconY = salaryY + salary->height() / 2 - 9;
    icon(cell, QStringLiteral("money_icon36X"), 10, salaryIconY);
    const int careerY = salaryIconY + 18 + 12;
    icon(cell, QStringLiteral("tie_icon36X"), 10, careerY);
    QLabel *caption = plainLabel(cell, loc("recommend_schmaj_career_path"), Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kGreyText);
    caption->setGeometry(10 + 18 + 7, careerY, caption->width(), 18);
    QLabel *tag = plainLabel(cell, major.jobSecondCate.value_or(QString()), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12), QColor(102, 102, 118));
    tag->setObjectName(QStringLiteral("careerTag"));
    tag->setAlignment(Qt::AlignCenter);
    tag->setStyleSheet(QStringLiteral("color: rgb(102, 102, 118); background: rgb(218, 242, 250); border-radius: 4px;"));
    const QSize tagSize(tag->width() + 16, tag->height() + 8);
    tag->setGeometry(caption->geometry().right() + 1 + 8, careerY + 9 - tagSize.height() / 2, tagSize.width(), tagSize.height());

    separator(cell, 10, 110, W - 20);
    QLabel *match = plainLabel(cell, RecommendCellText::schoolMatchText(major.matchSchName, major.matchSchCnt),
                               Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), kAccentGrey);
    match->setObjectName(QStringLiteral("matchText"));
    match->move(10, 110 + (36 - match->height()) / 2);
    if (hasPersonalityType() && RecommendCellText::isBannerSlot(majors, row))
        cell->setAccessibleName(QString()); // the collapsed slot is not a row a person can see
    return cell;
}

TableViewCell *RecommendSchMajorViewController::configureTestCell(TableView *table)
{
    auto *cell = new TableViewCell(QStringLiteral("CellId"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setSeparatorInset(-1);
    cell->setObjectName(QStringLiteral("personalityBanner"));
    cell->setAccessibleName(loc("recommend_schmaj_test_banner"));
    auto *banner = new QLabel(cell);
    banner->setScaledContents(true);
    banner->setPixmap(m_banner);
    const int W = table->viewport()->width();
    const int h = m_banner.width() > 0 ? int(m_banner.height() * (W / qreal(m_banner.width()))) : 0;
    banner->setGeometry(0, 0, W, h);
    return cell;
}

// ---------------------------------------------------------------- views

SegmentedControl *RecommendSchMajorViewController::switchControl() const { return m_switchControl; }
PagingScrollView *RecommendSchMajorViewController::mainScrollView() const { return m_mainScrollView; }
TableView *RecommendSchMajorViewController::leftTableView() const { return m_leftTableView; }
TableView *RecommendSchMajorViewController::rightTableView() const { return m_rightTableView; }
RefreshControl *RecommendSchMajorViewController::leftHeader() const { return m_leftHeader; }
RefreshControl *RecommendSchMajorViewController::rightHeader() const { return m_rightHeader; }
RefreshControl *RecommendSchMajorViewController::leftFooter() const { return m_leftFooter; }
RefreshControl *RecommendSchMajorViewController::rightFooter() const { return m_rightFooter; }
JSDropDownMenu *RecommendSchMajorViewController::dropDownMenu() const { return m_menu; }
QList<QPushButton *> RecommendSchMajorViewController::majorButtons() const { return m_majorButtons; }
