/*
 * Shows a list of careers, either all of them with a bar of three sort conditions or one fixed
 * kind. One request fills careerDataList, the complete answer; refillCurrentList derives
 * currentDataList from it by sorting and trade filter, and the table reads nothing but that second
 * list. The refresh header drives both real requests and plain redraws, with m_needsFetch deciding
 * between them once rows are held. conditionIndex and rightText go to each cell, so they must be
 * set before the table reloads. Condition 4 alone follows collect notifications, has an empty view
 * and stores its count.
 */
#include "CareerListViewController.h"

#include "CareerViewController.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/CareerListCell.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "View/SinglePickerTableView.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/BackdropView.h"
#include "ui/BarButtonItem.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

const QColor kGrey(246, 246, 246);
// Title colours of the condition bar: accent for the chosen condition, idle for the others. The
// empty view's two hint texts use the idle colour too.
const QColor kAccent(0, 175, 240);
const QColor kIdle(202, 200, 212);
// The empty collection's view is a square of this side.
constexpr qreal kNoneDataSide = 200;
constexpr int kFadeMs = 200;
constexpr qreal kMaskAlpha = 0.4;

// Links a list type to its condition number and to the key of the caption its cells show. The type
// "all" has no row here; it starts at condition 1 and the bar changes it.
struct ListType
{
    const char *type;
    int condition;
    const char *rightText;
};

const ListType kTypes[] = {{"salary", 1, "career_text_salary"},
                           {"educational_background", 2, "career_text_graduate_rate"},
                           {"female", 3, "career_text_female_ratio"},
                           {"mark", 4, "career_text_match_major"}};

// Names the row field to sort by. Conditions 1 and 2 have their own field; every other number
// sorts by female_ratio.
QString sortKey(int conditionIndex)
{
    if (conditionIndex == 1)
        return QStringLiteral("salary5");
    if (conditionIndex == 2)
        return QStringLiteral("master_ratio");
    return QStringLiteral("female_ratio");
}

void setTitleColor(QPushButton *button, const QColor &color)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; color: %1; }").arg(color.name()));
}

// Ids are compared as text, so an id that arrives as a number in one place and as a string in
// another still matches. A row without the field gives an empty string.
QString idOf(const QVariant &row)
{
    return row.toMap().value(QStringLiteral("zhineng_id")).toString();
}

} // namespace

CareerListViewController::CareerListViewController(QObject *parent)
    : BaseViewController(parent)
    , m_careers(new PagedList(0, this))
{
    pickerData = tradeNames();
    // The list's callbacks are set here, before any view exists; they touch the views when an
    // answer comes, which cannot happen before initUI starts the first refresh.
    setUpCareers();
}

CareerListViewController::~CareerListViewController()
{
    addAnalyticsEvent(QStringLiteral("career_list_back"));
    // The table and the picker call back into this object. Cutting the links here keeps a view
    // that outlives this destructor from calling a screen that is already gone.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    if (m_pickerTableView)
        m_pickerTableView->setPickerDelegate(nullptr);
}

// An empty or unknown type becomes "all", so the rest of the screen deals with five values at
// most.
QString CareerListViewController::resolvedType(const QString &type)
{
    for (const ListType &t : kTypes)
        if (type == QLatin1String(t.type))
            return type;
    return QStringLiteral("all");
}

// The position in this list is the trade index. Entry 0 means no filter, and the other entries are
// compared letter for letter with a row's job_cate, so changing a name or its separators makes
// that trade match no rows.
QStringList CareerListViewController::tradeNames()
{
    return {QStringLiteral("所有行业"),        QStringLiteral("IT|互联网|通信"),     QStringLiteral("财务|人力资源|行政"),
            QStringLiteral("采购|贸易|交通|物流"), QStringLiteral("传媒|印刷|艺术|设计"), QStringLiteral("房产|建筑|物业管理"),
            QStringLiteral("服务业"),          QStringLiteral("金融"),               QStringLiteral("能源|环保|农业|科研"),
            QStringLiteral("生产|制造"),        QStringLiteral("项目|质量|高级管理"),   QStringLiteral("销售|客服|市场"),
            QStringLiteral("咨询|法律|教育|翻译")};
}

// Sorts from high to low. The sort is stable: rows with 5000, 8000, 5000 become 8000 followed by
// the two 5000 rows in their earlier order.
void CareerListViewController::sortRows(QVariantList &rows, int conditionIndex)
{
    const QString key = sortKey(conditionIndex);
    std::stable_sort(rows.begin(), rows.end(), [&key](const QVariant &a, const QVariant &b) {
        return NumberText::doubleOf(a.toMap().value(key)) > NumberText::doubleOf(b.toMap().value(key));
    });
}

void CareerListViewController::initUI()
{
    QPalette grey = view()->palette();
    grey.setColor(QPalette::Window, kGrey);
    view()->setPalette(grey);
    view()->setAutoFillBackground(true);

    // The opener sets dataTyle before the view loads. The values for condition 1 are defaults that
    // stay for "all"; a type found in the table replaces them. For example, "female" gives
    // condition 3, its own caption and the title key career_female_title.
    dataTyle = resolvedType(dataTyle);
    conditionIndex = 1;
    rightText = Strings::localized("career_text_salary");
    for (const ListType &t : kTypes) {
        if (dataTyle == QLatin1String(t.type)) {
            conditionIndex = t.condition;
            rightText = Strings::localized(t.rightText);
            setTitle(Strings::localized(Strings::format(QStringLiteral("career_%@_title"), {dataTyle})));
        }
    }

    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("careerListTable")); // tag 100
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    ViewBackground::fillList(m_tableView, kGrey);
    m_tableView->setRowHeight(CareerListCell::kRowHeight);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    if (dataTyle == QLatin1String("all"))
        buildConditionBar();

    m_rightBarButtonItem =
        new BarButtonItem(Strings::format(QStringLiteral("%@ ▾"), {Strings::localized("action_select_trade")}));
    m_rightBarButtonItem->setObjectName(QStringLiteral("careerTradeButton"));
    m_rightBarButtonItem->setAccessibleName(Strings::localized("accessibility_choose_trade"));
    // The view owns the button while it waits outside the navigation bar, so it is released even
    // if no list ever arrives.
    m_rightBarButtonItem->setParent(view());
    m_rightBarButtonItem->hide(); // in the bar once the list has answered
    connect(m_rightBarButtonItem, &QPushButton::clicked, this, &CareerListViewController::selectTrade);

    // Both a pull by the user and beginRefreshing in code end up in updateListData.
    m_refreshHeader = new RefreshControl(RefreshControl::Kind::Header, m_tableView, [this] { updateListData(); });

    m_maskView = new BackdropView(view());
    m_maskView->setObjectName(QStringLiteral("careerTradeMask"));
    m_maskView->setAccessibleName(Strings::localized("accessibility_close_trade"));
    m_maskView->hide();
    new TapGestureRecognizer(m_maskView, [this](TapGestureRecognizer *) { hidePickerView(); });

    view()->installEventFilter(this);
    layoutViews();
    // Comes last because the load's callbacks use the table, the header and the trade button. No
    // rows are held yet, so this first refresh sends a request.
    m_refreshHeader->beginRefreshing();
}

void CareerListViewController::buildConditionBar()
{
    setTitle(Strings::localized("career_list_title"));
    m_conditionBar = new QWidget(view());
    m_conditionBar->setObjectName(QStringLiteral("careerConditionBar"));
    const char *titles[] = {"career_condition_salary", "career_condition_graduate_rate", "career_condition_female_ratio"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(Strings::localized(titles[i]), m_conditionBar);
        // The tag is the condition number itself, 1 to 3. clickCareerCondition also uses tag - 1
        // as an index into its event and caption arrays, so the order of the titles has to agree
        // with those.
        button->setProperty("tag", i + 1);
        button->setObjectName(QStringLiteral("careerCondition%1").arg(i + 1));
        button->setFont(Fonts::boldSystemFont(14));
        button->setCheckable(true);
        button->setChecked(i == 0);
        button->setCursor(Qt::PointingHandCursor);
        setTitleColor(button, i == 0 ? kAccent : kIdle);
        connect(button, &QPushButton::clicked, this, [this, button] { clickCareerCondition(button); });
        m_conditionButtons << button;
    }
    // Half a point high, its top half a point above the buttons' bottom, over them.
    m_conditionLine = new RuleView(QColor(220, 220, 220), m_conditionBar);
    m_conditionLine->setObjectName(QStringLiteral("careerConditionLine"));
    conditionIndex = 1;
    rightText = Strings::localized("career_text_salary");
}

bool CareerListViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The event still goes on to the base class, which resizes the reload view from the same
    // event.
    if (watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseViewController::eventFilter(watched, event);
}

// Places whatever exists at the moment and skips the rest, so it can run on every resize, at the
// end of initUI and again when the empty view is made.
void CareerListViewController::layoutViews()
{
    const int W = view()->width();
    const int H = view()->height();
    int top = 0;
    if (m_conditionBar) {
        m_conditionBar->setGeometry(0, 0, W, kConditionBarHeight);
        // Each a third of the width, between pixels where the width is not a multiple of three.
        for (int i = 0; i < m_conditionButtons.size(); ++i)
            ExactPlacement::place(m_conditionButtons[i], QRectF(i * W / 3.0, 0, W / 3.0, kConditionBarHeight));
        m_conditionLine->setFrame(QRectF(0, kConditionBarHeight - 0.5, W, 0.5));
        m_conditionLine->raise();
        top = kConditionBarHeight;
    }
    // The table hangs from the line's bottom (the view's top without a bar); its inset lies inside it.
    if (m_tableView)
        ExactPlacement::place(m_tableView, QRectF(5.5, top, W - 11, qMax(0, H - top)));
    if (m_maskView)
        m_maskView->setGeometry(view()->rect());
    // Centred across the view, its centre 20 under the view's: on half points on most screens. Its
    // pictures and words are laid out inside it and drawn with it there.
    if (m_noneDataView)
        ExactPlacement::placeDrawingAt(m_noneDataView, QRectF((W - kNoneDataSide) / 2.0, H / 2.0 + 20 - kNoneDataSide / 2.0,
                                                              kNoneDataSide, kNoneDataSide));
}

void CareerListViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Registered after the base has run initUI, so the table and the header exist when a
    // notification arrives.
    observe(QStringLiteral("Notification_Collect_Job"), [this](const QVariant &object) { handleCollectJob(object); });
}

// Asks the network when no rows are held or a fetch is due. Otherwise it redraws the held rows and
// ends the refresh at once, so a pull on a filled list sends no request.
void CareerListViewController::updateListData()
{
    if (careerDataList.isEmpty() || m_needsFetch) {
        getCareerListData();
        return;
    }
    if (m_tableView)
        m_tableView->reloadData();
    m_refreshHeader->endRefreshing();
}

void CareerListViewController::getCareerListData()
{
    removeNoDataView();
    // Cleared before the request starts; a failure sets it again, so the next refresh asks once
    // more.
    m_needsFetch = false;
    m_careers->reload();
}

void CareerListViewController::setUpCareers()
{
    // The paging arguments are ignored, since one answer carries the whole list. Trade and sort
    // order are sent empty because both are applied here to the held rows. An answer goes to done
    // as an object, a failure as nullopt.
    m_careers->setRequest([this](qint64, int, const PagedList::Done &done) {
        const QVariantMap user = ToolsUtil::getUserConfig();
        BaseRequestInfo info;
        info.wenli = user.value(QStringLiteral("user_wenli")).toString();
        info.jobType = dataTyle;
        info.jobCate = QString();
        info.jobSort = QString();
        // A null token is sent as an empty string.
        info.token = ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token")))
                         ? QString()
                         : user.value(QStringLiteral("user_token")).toString();
        SelectNetworkUtil().filterCareer(info, [done](const QJsonObject &answer) { done(answer); },
                                         [done] { done(std::nullopt); });
    });
    m_careers->setMap([this](const QJsonObject &answer, bool) {
        // An empty list is an answer too, and this flag tells it apart from no answer yet. If data
        // or zhineng_list is missing, the JSON conversions give an empty list.
        m_hasAnswer = true;
        careerDataList = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("zhineng_list")).toArray().toVariantList();
        return PagedList::Page::taken(int(careerDataList.size()));
    });
    m_careers->setRowCount([this] { return int(careerDataList.size()); });
    m_careers->didLoad = [this](bool, const PagedList::Page &) {
        // An empty collection gets its own view and returns early, before the trade button is put
        // in the bar. The other lists just show an empty table.
        if (conditionIndex == 4 && careerDataList.isEmpty()) {
            currentDataList.clear();
            m_tableView->reloadData();
            showNoneDataView();
            m_refreshHeader->endRefreshing();
            return;
        }
        // Rows have come, or the list is not the collection, so an earlier empty view goes.
        // Clearing the pointer lets showNoneDataView build a new one later.
        if (m_noneDataView) {
            m_noneDataView->deleteLater();
            m_noneDataView = nullptr;
        }
        // The shown rows must be rebuilt before the reload, because the table counts and fills its
        // cells from them. This also applies the chosen sort and trade to a new answer.
        refillCurrentList();
        m_tableView->reloadData();
        // Later answers find the button already in the bar and leave it there.
        if (m_rightBarButtonItem && !navigationItem()->rightBarButtonItems().contains(m_rightBarButtonItem)) {
            m_rightBarButtonItem->show();
            navigationItem()->setRightBarButtonItem(m_rightBarButtonItem);
        }
        m_refreshHeader->endRefreshing();
    };
    m_careers->didFail = [this](const PagedList::Failure &) {
        // The trade button and the chosen trade stay; the reload view asks again.
        m_needsFetch = true;
        if (m_pickerTableView && m_pickerTableView->isShow())
            hidePickerView();
        m_refreshHeader->endRefreshing();
        showReloadDataView();
    };
}

// Starts from the complete answer each time, so rows hidden by an earlier trade come back. Until a
// condition or a trade is chosen, m_sorted is false and the server's order stays. Trade 1 then
// keeps the rows whose job_cate is "IT|互联网|通信"; trade 0 or an index out of range keeps them all.
// Filtering preserves the sorted order.
void CareerListViewController::refillCurrentList()
{
    currentDataList = careerDataList;
    if (m_sorted)
        sortRows(currentDataList, conditionIndex);
    if (m_tradeIndex > 0 && m_tradeIndex < pickerData.size()) {
        const QString trade = pickerData.at(int(m_tradeIndex));
        QVariantList kept;
        for (const QVariant &row : std::as_const(currentDataList))
            if (row.toMap().value(QStringLiteral("job_cate")).toString() == trade)
                kept << row;
        currentDataList = kept;
    }
}

void CareerListViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    // Rows from an earlier answer may still be held, so the flag is what makes the refresh send a
    // request. If the header does not start a refresh, the request is made directly.
    m_needsFetch = true;
    if (!m_refreshHeader->beginRefreshing())
        getCareerListData();
}

// Reorders just the rows on show, so the trade filter stays as it is.
void CareerListViewController::sortDataBaseOnCondition()
{
    sortRows(currentDataList, conditionIndex);
}

void CareerListViewController::clickCareerCondition(QPushButton *button)
{
    const int tag = button->property("tag").toInt();
    if (tag == conditionIndex) {
        button->setChecked(true); // tapping the chosen condition changes nothing
        return;
    }
    conditionIndex = tag;
    static const char *const events[] = {"career_all_sort_salary", "career_all_sort_education", "career_all_sort_female"};
    static const char *const captions[] = {"career_text_salary", "career_text_graduate_rate", "career_text_female_ratio"};
    // Tag 2, for example, reads entry 1: the education event and the graduate rate caption.
    // Condition, caption and order are all set before the reload, because each new cell takes them
    // from here.
    addAnalyticsEvent(QString::fromLatin1(events[tag - 1]));
    rightText = Strings::localized(captions[tag - 1]);
    m_sorted = true;
    sortDataBaseOnCondition();
    m_tableView->reloadData();
    // The buttons are checkable one by one and not in an exclusive group, so the others have to be
    // unchecked by hand.
    for (QPushButton *b : std::as_const(m_conditionButtons)) {
        b->setChecked(b == button);
        setTitleColor(b, b == button ? kAccent : kIdle);
    }
}

void CareerListViewController::setMaskShown(bool shown)
{
    if (!m_maskView)
        return;
    if (shown) {
        // The mask goes above the table first and the picker above the mask, which leaves the
        // picker bright and open to touches.
        m_maskView->show();
        m_maskView->raise();
        if (m_pickerTableView)
            m_pickerTableView->raise();
    }
    QPointer<BackdropView> mask(m_maskView);
    // The fade starts from the current alpha, so reversing it halfway does not jump. The mask is
    // hidden when the fade out ends, since a fully transparent widget would still catch taps meant
    // for the list. The guarded pointer covers a mask destroyed during the fade.
    Animations::animateValue(m_maskView, m_maskView->dimAlpha(), shown ? kMaskAlpha : 0.0, kFadeMs,
                             [mask](qreal a) {
                                 if (mask)
                                     mask->setDimAlpha(a);
                             },
                             [mask, shown] {
                                 if (mask && !shown)
                                     mask->hide();
                             });
}

SinglePickerTableView *CareerListViewController::tradePicker()
{
    // Made on the first press of the trade button: most visits never open it, and its rows cost a
    // good share of the list's open.
    if (!m_pickerTableView) {
        m_pickerTableView = SinglePickerTableView::initWithPickerDate(pickerData, view());
        m_pickerTableView->setObjectName(QStringLiteral("careerTradePicker"));
        m_pickerTableView->setPickerDelegate(this);
        m_pickerTableView->show();
    }
    return m_pickerTableView;
}

void CareerListViewController::selectTrade()
{
    addAnalyticsEvent(QStringLiteral("career_list_filter_ind"));
    // Makes sure the picker exists before the member is used below. It also has to exist before
    // the mask is shown, so that setMaskShown can raise it.
    tradePicker();
    if (m_pickerTableView->isShow()) {
        m_pickerTableView->hidePickerView();
        setMaskShown(false);
    } else {
        m_pickerTableView->showPickerView();
        setMaskShown(true);
    }
}

void CareerListViewController::hidePickerView()
{
    setMaskShown(false);
    // The mask exists from the start but the picker may never have been made.
    if (m_pickerTableView)
        m_pickerTableView->hidePickerView();
}

void CareerListViewController::didSelectIndex(qint64 index)
{
    setMaskShown(false);
    m_tradeIndex = index;
    // Choosing a trade also turns sorting on, by the current condition, even if no condition was
    // tapped before.
    m_sorted = true;
    // Done before the refresh, which normally just redraws what is in currentDataList.
    refillCurrentList();
    // The header's refresh reloads the rows without a request while rows are held.
    if (!m_refreshHeader->beginRefreshing())
        m_tableView->reloadData();
}

// Keeps the collected list in step with changes made on other screens. A removal is applied to the
// held rows without a request; an addition needs one, because the notification carries no row to
// insert. A change that already agrees with the held rows does nothing.
void CareerListViewController::handleCollectJob(const QVariant &object)
{
    if (conditionIndex != 4)
        return;
    if (!m_hasAnswer) {
        // An answer on its way may predate the change: ask again and take only the new answer.
        if (m_refreshHeader && m_refreshHeader->isRefreshing())
            getCareerListData();
        return;
    }
    const QVariantMap change = object.toMap();
    const QString id = change.value(QStringLiteral("zhineng_id")).toString();
    // Without an id and a collected flag the change cannot be applied to single rows, so the whole
    // list is fetched again.
    if (id.isEmpty() || !change.contains(QStringLiteral("collected"))) {
        m_needsFetch = true;
        getCareerListData();
        return;
    }
    const bool held = std::any_of(careerDataList.cbegin(), careerDataList.cend(), [&id](const QVariant &r) { return idOf(r) == id; });
    if (change.value(QStringLiteral("collected")).toBool()) {
        if (!held) {
            // A career collected elsewhere: its row is not known here.
            m_needsFetch = true;
            getCareerListData();
        }
        return;
    }
    if (!held)
        return;
    // Both lists must lose the row: left in the complete one, it would return with the next choice
    // of trade.
    careerDataList.erase(std::remove_if(careerDataList.begin(), careerDataList.end(), [&id](const QVariant &r) { return idOf(r) == id; }),
                         careerDataList.end());
    currentDataList.erase(std::remove_if(currentDataList.begin(), currentDataList.end(), [&id](const QVariant &r) { return idOf(r) == id; }),
                          currentDataList.end());
    // The rows below have moved up, so a stored path to row 3 would now name what was row 4.
    selectedIndexPath.reset();
    m_tableView->reloadData();
    // Tests the complete list, so a trade with no rows left does not claim that the whole
    // collection is empty.
    if (careerDataList.isEmpty())
        showNoneDataView();
}

void CareerListViewController::storeCollectedCount()
{
    // The whole collected list counts, whatever trade is shown.
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_collect_job_count"), QString::number(careerDataList.size()));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

void CareerListViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // The count is stored just when the held list is known to be current. Before the first answer,
    // or with a fetch still due, it could replace a good count with a wrong one; a known empty
    // list does store "0".
    if (conditionIndex == 4 && m_hasAnswer && !m_needsFetch)
        storeCollectedCount();
}

// Builds the view once and lays it out from the picture outwards. A second call while it stands
// does nothing.
void CareerListViewController::showNoneDataView()
{
    if (m_noneDataView)
        return;
    m_noneDataView = new QWidget(view());
    m_noneDataView->setObjectName(QStringLiteral("careerNoneDataView"));
    m_noneDataView->resize(200, 200);
    // Each centred across the view, sized to its words or picture: on a half point when that is odd.
    const auto addLabel = [this](const char *key, const QColor &color) {
        auto *label = new PlacedLabel(m_noneDataView);
        label->setObjectName(QString::fromLatin1(key));
        label->setFont(Fonts::systemFont(16));
        label->setTextColor(color);
        label->setPlainText(Strings::localized(key));
        return label;
    };
    // Gives the frame of an item of this size at the given top. A width of 61 puts its left edge
    // at 69.5.
    const auto centredAt = [](qreal top, const QSizeF &size) {
        return QRectF(QPointF((kNoneDataSide - size.width()) / 2, top), size);
    };
    auto *image = new ExactImageView(Images::named(QStringLiteral("icon_home_occupation")), m_noneDataView);
    image->setObjectName(QStringLiteral("careerNoneDataImage"));
    // Without a picture, a size of 60 by 60 stands in, so the texts keep sensible places.
    const QSizeF imageSize = image->image().isNull() ? QSizeF(60, 60) : image->imageSize();
    const QRectF imageAt = centredAt((kNoneDataSide - imageSize.height()) / 2, imageSize);
    image->setOrigin(imageAt.topLeft());
    image->setAccessibleName(Strings::localized("collect_career"));
    new TapGestureRecognizer(image, [this](TapGestureRecognizer *) { touchNoneDataView(); });
    PlacedLabel *first = addLabel("collect_none_data_text_1", kIdle);
    // The texts above stack upwards, so the first lies below the second. With a picture 60 high
    // its top is at 70; texts 20 high then start at 70 - 15 - 20 = 35 and 35 - 5 - 20 = 10. The
    // third starts at 130 + 10 = 140.
    const QRectF firstAt = centredAt(imageAt.top() - 15 - first->sizeHint().height(), first->sizeHint());
    first->setFrame(firstAt);
    PlacedLabel *second = addLabel("collect_none_data_text_2", kIdle);
    second->setFrame(centredAt(firstAt.top() - 5 - second->sizeHint().height(), second->sizeHint()));
    PlacedLabel *third = addLabel("collect_career", QColor(57, 57, 74));
    third->setFrame(centredAt(imageAt.bottom() + 10, third->sizeHint()));
    // No resize follows the creation, so the new view is placed here before it is shown.
    layoutViews();
    m_noneDataView->show();
}

void CareerListViewController::touchNoneDataView()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void CareerListViewController::pushDetailViewController()
{
    // The path may be unset, or point past the end after rows were removed or filtered out.
    if (!selectedIndexPath || selectedIndexPath->row < 0 || selectedIndexPath->row >= currentDataList.size())
        return;
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    addAnalyticsEvent(QStringLiteral("career_list_detail"));
    auto *detail = new CareerViewController;
    // Set before the push, so the id is in place when the detail screen loads.
    detail->zhinengId = idOf(currentDataList.at(selectedIndexPath->row));
    nav->pushViewController(detail, true);
}

int CareerListViewController::numberOfRows(TableView *, int)
{
    return int(currentDataList.size());
}

TableViewCell *CareerListViewController::cellForRow(TableView *, const TableViewIndexPath &indexPath)
{
    auto *cell = new CareerListCell;
    // The condition and caption are handed over when the cell is made, so changing them shows
    // after a reload. An index out of range gives an empty map instead of a failed access.
    cell->configure(currentDataList.value(indexPath.row).toMap(), conditionIndex, rightText);
    // The table stands on a half point: its cards start there, inside the whole points it covers.
    const QRectF table = ExactPlacement::drawnRect(m_tableView);
    cell->setCardPlace(table.left(), table.width(), view()->width());
    return cell;
}

qreal CareerListViewController::heightForHeader(TableView *, int section)
{
    // The gap above the first card is the first section's header, so it scrolls away with the
    // rows.
    return section == 0 ? contentInsetTop() : 0;
}

qreal CareerListViewController::contentInsetTop()
{
    return Screen::scaled(8);
}

void CareerListViewController::didSelectRow(TableView *, const TableViewIndexPath &indexPath)
{
    // Stored first, because pushDetailViewController reads the row from this member.
    selectedIndexPath = indexPath;
    pushDetailViewController();
}
