/*
 * Shows one choice of a form as a page with a school card, an ordered column of majors and an
 * adjust toggle, and lets the majors be picked, moved and cleared. Its state is three parallel
 * lists, majorIds, majorInfoArr and majorArr, where one index means one position, so an edit has
 * to change all three together. A request sends the ids, the answer is matched back to the
 * positions by id, and the rows then take their figures in place or are built anew. Changes to the
 * majors go out at once through majorsChanged; leaving the page posts the ids and the adjust flag
 * as a notification.
 */
#include "ChoiceDetailViewController.h"

#include "Controller/Form/FormEditPage.h"
#include "Controller/Form/FormPickerNavigation.h"
#include "Controller/Form/FormSelectMajorViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/FormNetworkUtil.h"
#include "Service/FormRecord.h"
#include "Util/ToolsUtil.h"
#include "View/Form/ChoiceDetailAdjustButton.h"
#include "View/Form/ChoiceDetailMajorView.h"
#include "View/SchoolCardView.h"
#include "foundation/ModelMapper.h"
#include "foundation/ModelReader.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/FadingNavigationController.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/ProgressHUD.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewBackground.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

// One factory shared by every controller of this class, made on first use and empty until one is
// set.
ChoiceDetailViewController::MajorPickerFactory &pickerFactory()
{
    static ChoiceDetailViewController::MajorPickerFactory factory;
    return factory;
}

QString settingText(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// A cleared position keeps both keys with empty texts, so its entry has the same shape as a filled
// one.
QJsonObject emptyMajor()
{
    return QJsonObject{{QStringLiteral("major_id"), QString()}, {QStringLiteral("major_name"), QString()}};
}

} // namespace

ChoiceDetailViewController::ChoiceDetailViewController(QObject *parent)
    : BaseViewController(parent)
    , m_majors(new PagedList(0, this))
{
    setTitle(Strings::localized(QStringLiteral("志愿详情")));
    // The map works by its side effect: takeChoiceInfo rebuilds majorArr and updates the page. The
    // size handed back is therefore the number of positions, empty ones included, not the number
    // of majors in the answer.
    m_majors->setMap([this](const QJsonObject &answer, bool) {
        takeChoiceInfo(answer);
        return PagedList::Page::taken(int(majorArr.size()));
    });
    // A lost answer leaves every position without its figures, as an empty one does.
    m_majors->didFail = [this](const PagedList::Failure &) { takeChoiceInfo(std::nullopt); };
}

ChoiceDetailViewController::~ChoiceDetailViewController() = default;

// Applies to pickers opened from now on, in controllers that already exist too. Setting an empty
// factory brings back FormSelectMajorViewController, as openMajorPicker tests for one each time.
void ChoiceDetailViewController::setMajorPickerFactory(MajorPickerFactory factory)
{
    pickerFactory() = std::move(factory);
}

void ChoiceDetailViewController::configureData()
{
    m_editFlag = false;
    m_tempMajorView.clear();
}

void ChoiceDetailViewController::loadData()
{
    getChoiceInfo();
}

// Pads the three lists to a common length and never shortens them, so ids beyond majorCount are
// kept. With majorCount 6 and two ids, four empty positions are added. The edit methods check an
// index against majorIds alone and then use it on the other lists, which holds only after this has
// run.
void ChoiceDetailViewController::normaliseLists()
{
    // The bound keeps a negative count from mattering and a huge one from filling the page with
    // more than 100 empty positions.
    const int n = int(qMax(qMax(qsizetype(qBound(0, majorCount, 100)), majorIds.size()), majorInfoArr.size()));
    while (majorIds.size() < n)
        majorIds.append(QString());
    // majorIds has to be padded before this loop, which reads the id of the very position it is
    // adding: with one entry present, the next takes majorIds.at(1).
    while (majorInfoArr.size() < n)
        majorInfoArr.append(QJsonObject{{QStringLiteral("major_id"), majorIds.at(majorInfoArr.size())},
                                        {QStringLiteral("major_name"), QString()}});
    // Blank objects rather than null pointers, as didSelectShowDetail dereferences the entry
    // without a test. Each position gets an object of its own.
    while (majorArr.size() < n)
        majorArr.append(std::make_shared<MajorInfo>());
}

// The progress display raised here is taken down at the end of takeChoiceInfo, which runs for an
// answer and for a failure alike.
void ChoiceDetailViewController::getChoiceInfo()
{
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    normaliseLists();
    // An id that would break the hand-written list is sent as an empty position.
    QStringList sentIds = majorIds;
    // Works on a copy, so majorIds keeps the id. The entry is emptied instead of removed, which
    // leaves the later positions where they were.
    for (QString &id : sentIds)
        if (id.contains(QLatin1Char('"')) || id.contains(QLatin1Char('\\')))
            id.clear();
    const QVariantMap params{
        {QStringLiteral("loc_name"), paramLocName},
        {QStringLiteral("wl"), paramWl},
        {QStringLiteral("token"), settingText(ToolsUtil::getUserConfig().value(QStringLiteral("user_token")))},
        {QStringLiteral("score"), paramScore},
        {QStringLiteral("batch"), batch},
        {QStringLiteral("sch_id"), schId},
        {QStringLiteral("major_ids"), FormRecord::majorIdsText(sentIds).value_or(QStringLiteral("[]"))},
    };
    // The parameters are captured by value, since the request may run after this method has
    // returned. The new request has to be set before reload, or the earlier parameters would be
    // sent again.
    m_majors->setRequest([params](qint64, int, const PagedList::Done &done) { FormNetworkUtil().getChoiceInfo(params, done); });
    // A later request drops the answer of this one.
    m_majors->reload();
}

// Takes an answer, or nullopt for a failed request. Matching goes by id, so the order of the
// answer does not matter: for ids "12", "" and "30" and an answer listing 30 then 12, majorArr
// becomes 12, blank, 30. An id the answer does not know also gets a blank major.
void ChoiceDetailViewController::takeChoiceInfo(const std::optional<QJsonObject> &answer)
{
    dataDict = answer ? answer->value(QStringLiteral("data")).toObject() : QJsonObject();
    const auto list = ModelMapper::map<MajorBaseInfo>(QJsonValue(dataDict));
    // The answer's majors go to the positions holding their ids.
    QList<std::shared_ptr<MajorInfo>> answered;
    if (list && list->majorList)
        answered = *list->majorList;
    majorArr.clear();
    for (const QString &id : std::as_const(majorIds)) {
        std::shared_ptr<MajorInfo> found;
        // The empty id is ruled out because a major that came without an id would otherwise land
        // on every empty position. There is no early exit, so of two majors with the same id the
        // later one is used.
        for (const auto &m : std::as_const(answered))
            if (m && !id.isEmpty() && m->majorId.value_or(QString()) == id)
                found = m;
        majorArr.append(found ? found : std::make_shared<MajorInfo>());
    }
    normaliseLists();
    showChoiceInfo();
    ProgressHUD::dismiss();
}

void ChoiceDetailViewController::showChoiceInfo()
{
    // The answer mostly comes after the rows were built (the editor asks before it pushes): the
    // school row and each position take their figures in place, rather than the page being built
    // again around them. Rows of another count are built anew.
    if (!m_scroll || !m_schoolRow || m_majorViews.size() != majorIds.size()) {
        // Before initUI there is no scroll area and this call returns at once; initUI then builds
        // the rows from the lists filled here.
        reloadTableView();
        return;
    }
    buildSchoolRow(m_schoolRow);
    for (int i = 0; i < m_majorViews.size() && i < majorArr.size(); ++i)
        m_majorViews.at(i)->setMajorInfo(majorArr.at(i));
}

void ChoiceDetailViewController::initUI()
{
    navigationItem()->setTitle(title());
    auto *back = new BarButtonItem(QStringLiteral("icon_back@2x"), Strings::localized(QStringLiteral("accessibility_back")));
    connect(back, &QPushButton::clicked, this, [this] { gotoBack(); });
    navigationItem()->setLeftBarButtonItem(back);
    m_editItem = FormEditPage::addEditItem(this, [this] { gotoEdit(); });

    m_scroll = FormEditPage::addGreyScrollPage(view());
    // Has to come before the build, which makes one row per entry of majorIds.
    normaliseLists();
    reloadTableView();
}

QString ChoiceDetailViewController::filingText(const SchoolInfo &school)
{
    return SchoolCardView::filingText(SchoolCardLook::choiceDetail(), school).string();
}

// Serves both a fresh row of a page being built and a row already on screen whose answer has come.
// Without a school in the answer the row is left bare and takes no taps from here.
void ChoiceDetailViewController::buildSchoolRow(QWidget *row)
{
    const QJsonObject sch = dataDict.value(QStringLiteral("sch")).toObject();
    // A row that showed an earlier answer's school shows this one's.
    // (It lies in this row: a page built anew forgets its last one first.)
    delete m_schoolView;
    m_schoolView = nullptr;
    if (sch.isEmpty())
        return;
    ViewBackground::fill(row, Qt::white);
    m_schoolView = new SchoolCardView(SchoolCardLook::choiceDetail(), row);
    m_schoolView->setGeometry(row->rect());
    m_schoolView->setSchool(sch);
    // Made in a row already on screen, it shows itself.
    m_schoolView->setVisible(true);
    row->setAccessibleName(m_schoolView->name().string() + QLatin1Char(' ') + m_schoolView->filing().string());
    // The row outlives its card when a second answer arrives. Only a row not seen before gets a
    // recognizer, or one tap would open the school page more than once.
    if (m_tappedRow != row) {
        m_tappedRow = row;
        new TapGestureRecognizer(row, [this](TapGestureRecognizer *) { openSchoolPage(); });
    }
}

void ChoiceDetailViewController::openSchoolPage()
{
    NavigationController *nav = navigationController();
    if (!nav || schId.isEmpty())
        return;
    auto *page = new SchoolViewController;
    page->schId = schId;
    nav->pushViewController(page, true);
}

// Builds a whole new page from the lists and swaps it in; QScrollArea deletes the previous widget
// when it is given another. Pointers into the old page are therefore replaced or cleared along the
// way, and the scroll position is read first and put back last.
void ChoiceDetailViewController::reloadTableView()
{
    if (!m_scroll)
        return;
    const int scrollY = m_scroll->widget() ? m_scroll->verticalScrollBar()->value() : 0;
    const int width = view()->width();
    auto *content = new QWidget;
    auto *schoolRow = new QWidget(content);
    schoolRow->setGeometry(0, 0, width, 115);
    m_schoolView = nullptr; // goes with the last page
    m_schoolRow = schoolRow;
    buildSchoolRow(schoolRow);

    m_majorViews.clear();
    // Rows 80.5 high (157.5 in edit mode), each card inset 6.5 at the sides and 5.5 from its top:
    // half points are kept, the cards paint themselves where they lie.
    qreal y = 115;
    const int rows = int(majorIds.size());
    for (int r = 1; r <= rows; ++r) {
        const qreal rowHeight = m_editFlag ? 157.5 : 80.5;
        auto *major = new ChoiceDetailMajorView(QRect(6, int(y) + 5, width - 13, int(rowHeight) - 5), content);
        major->setFrame(QRectF(6.5, y + 5.5, width - 13, rowHeight - 5));
        major->delegate = this;
        // Tags start at 10 for the first row, as r starts at 1; positionOf takes the 10 off again.
        // Change both together.
        major->setTag(r + 9);
        major->isLast = r == rows;
        major->setEditFlag(m_editFlag);
        // Given its major before its parts are made: they are made showing it, not the placeholder
        // first.
        if (r - 1 < majorArr.size())
            major->setMajorInfo(majorArr.at(r - 1));
        major->loadSubviews();
        m_majorViews.append(major);
        y += rowHeight;
    }

    m_adjustButton = new ChoiceDetailAdjustButton(content);
    // With two rows outside edit mode y is 115 + 2 x 80.5 = 276 here, so the button lies at 281.5
    // and is 44.5 high. The content then ends up 276 + 50 + 10 = 336 high.
    m_adjustButton->setFrame(QRectF(6.5, y + 5.5, width - 13, 50 - 5.5));
    // Set before the signal is connected, so that building the page is not taken for a flip by the
    // user.
    m_adjustButton->setChecked(isSelectAdjust);
    connect(m_adjustButton, &QAbstractButton::toggled, this, [this](bool accepted) { adjustFlipped(accepted); });
    y += 50;
    content->resize(width, int(std::ceil(y)) + 10);
    m_scroll->setWidget(content);
    m_scroll->verticalScrollBar()->setValue(scrollY);
}

// The zero-based index of a row in the three lists: tag 12 is position 2. A null view gives -1,
// which the callers' range checks turn away.
int ChoiceDetailViewController::positionOf(const ChoiceDetailMajorView *view) const
{
    return view ? view->tag() - 10 : -1;
}

// Call it once all lists have been changed, as the listener gets both complete lists and not the
// difference. The callback may be unset.
void ChoiceDetailViewController::notifyChanged()
{
    if (majorsChanged)
        majorsChanged(majorIds, majorInfoArr);
}

// Rows are higher in edit mode, so the page is built again rather than adjusted. Edits are already
// in the lists, so leaving edit mode has nothing to store.
void ChoiceDetailViewController::gotoEdit()
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_edit"));
    m_editFlag = !m_editFlag;
    FormEditPage::showEditing(m_editItem, m_editFlag);
    reloadTableView();
}

void ChoiceDetailViewController::gotoSelectAdjust()
{
    if (m_adjustButton)
        m_adjustButton->setChecked(!isSelectAdjust); // the row's toggle sets the flag
    else
        adjustFlipped(!isSelectAdjust);
}

// Reached from the button's signal and, when there is no button, straight from gotoSelectAdjust. A
// call that brings no change is dropped before the event is counted.
void ChoiceDetailViewController::adjustFlipped(bool accepted)
{
    if (accepted == isSelectAdjust)
        return;
    addAnalyticsEvent(QStringLiteral("volunteer_detail_adjust"));
    isSelectAdjust = accepted;
}

void ChoiceDetailViewController::didSelectMajor(ChoiceDetailMajorView *view)
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_add_maj"));
    openMajorPicker(view);
}

void ChoiceDetailViewController::clickChange(ChoiceDetailMajorView *view)
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_modify_maj"));
    openMajorPicker(view);
}

void ChoiceDetailViewController::openMajorPicker(ChoiceDetailMajorView *view)
{
    m_tempMajorView = view;
    // The position is kept beside the view because the choice arrives later, and it alone decides
    // which entry is written.
    m_tempPosition = positionOf(view);
    // A guarded pointer, as the picker may hold the callback longer than this controller lives; a
    // choice made after that is ignored.
    QPointer<ChoiceDetailViewController> self(this);
    auto chosen = [self](const MajorInfo &major) {
        if (self)
            self->didFinishSelectMajor(major);
    };
    ViewController *picker = nullptr;
    if (pickerFactory()) {
        picker = pickerFactory()(schId, batch, majorIds, paramLocName, paramScore, paramWl, chosen);
    } else {
        auto *select = new FormSelectMajorViewController;
        select->schoolId = schId;
        select->batch = batch;
        select->majorIds = majorIds;
        select->paramLocName = paramLocName;
        select->paramScore = paramScore;
        select->paramWl = paramWl;
        // The built-in picker answers through the delegate and a factory's picker through the
        // callback; both end in didFinishSelectMajor.
        select->delegate = this;
        picker = select;
    }
    FormPickerNavigation::push(this, picker);
}

// Writes the choice to all three lists at the remembered position, then to the row, and reports
// last. The major is copied, so the picker's own object need not outlive the call. A missing id or
// name is stored as an empty text.
void ChoiceDetailViewController::didFinishSelectMajor(const MajorInfo &major)
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_add_maj_confirm"));
    const int i = m_tempPosition;
    if (i < 0 || i >= majorIds.size())
        return;
    auto chosen = std::make_shared<MajorInfo>(major);
    const QString id = major.majorId.value_or(QString());
    majorIds[i] = id;
    majorInfoArr[i] = QJsonObject{{QStringLiteral("major_id"), id},
                                  {QStringLiteral("major_name"), major.majorName.value_or(QString())}};
    majorArr[i] = chosen;
    if (m_tempMajorView)
        m_tempMajorView->setMajorInfo(chosen);
    notifyChanged();
}

void ChoiceDetailViewController::clickUp(ChoiceDetailMajorView *view)
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_move_up"));
    changeSequence(view, true);
}

void ChoiceDetailViewController::clickDown(ChoiceDetailMajorView *view)
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_move_down"));
    changeSequence(view, false);
}

// Swaps a position with its neighbour. The rows stay where they are and exchange what they show,
// so their tags remain right: moving down from tag 11 swaps positions 1 and 2. At either end the
// neighbour falls outside the range and nothing moves or is reported.
void ChoiceDetailViewController::changeSequence(ChoiceDetailMajorView *view, bool isUp)
{
    m_tempMajorView = view;
    const int i = positionOf(view);
    const int j = isUp ? i - 1 : i + 1;
    const int n = int(majorIds.size());
    if (i < 0 || j < 0 || i >= n || j >= n)
        return;
    majorIds.swapItemsAt(i, j);
    // QJsonArray has no swap of two items, so one value is held aside while the other is written
    // over it.
    const QJsonValue info = majorInfoArr.at(i);
    majorInfoArr.replace(i, majorInfoArr.at(j));
    majorInfoArr.replace(j, info);
    majorArr.swapItemsAt(i, j);
    if (i < m_majorViews.size() && j < m_majorViews.size()) {
        m_majorViews.at(i)->setMajorInfo(majorArr.at(i));
        m_majorViews.at(j)->setMajorInfo(majorArr.at(j));
    }
    notifyChanged();
}

// Empties the position instead of removing it: the number of rows, their tags and the order of the
// other majors stay as they were.
void ChoiceDetailViewController::clickDelegate(ChoiceDetailMajorView *view)
{
    m_tempMajorView = view;
    const int i = positionOf(view);
    if (i < 0 || i >= majorIds.size())
        return;
    majorIds[i] = QString();
    majorArr[i] = std::make_shared<MajorInfo>();
    majorInfoArr.replace(i, emptyMajor());
    notifyChanged();
}

void ChoiceDetailViewController::didSelectShowDetail(ChoiceDetailMajorView *view)
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_major"));
    m_tempMajorView = view;
    const int i = positionOf(view);
    if (i < 0 || i >= majorArr.size())
        return;
    // Only a major marked isStandard has a page to open; for others a notice is shown. The page is
    // presented in a navigation controller of its own, unlike the school page, which is pushed
    // onto this one's.
    if (!majorArr.at(i)->isStandard) {
        showHudInfo(Strings::localized(QStringLiteral("schmaj_alert_no_major_data")));
        return;
    }
    auto *page = new SchMajViewController;
    page->schId = schId;
    page->majorId = majorArr.at(i)->majorId.value_or(QString());
    presentViewController(new FadingNavigationController(page), true);
}

// gotoBack does the leaving, so false is returned to keep the caller from popping as well. This
// way the back button also posts the notification.
bool ChoiceDetailViewController::navigationShouldPopOnBackButton()
{
    gotoBack();
    return false;
}

void ChoiceDetailViewController::gotoBack()
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_back"));
    // Posted on every way through here, changed or not, and before the page is left. Receivers
    // read the list by index: 0 holds the ids in order, empty ones included, and 1 the adjust
    // flag.
    NotificationCenter::defaultCenter().post(FormRecord::kNotificationChoiceUpdate,
                                             QVariantList{majorIds, isSelectAdjust});
    BaseViewController::gotoBack();
}
