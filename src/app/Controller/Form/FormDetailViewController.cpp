/*
 * Shows a form as a scrolling page of batches, groups and school slots, and lets the person edit
 * it. The form's data lives in the FormRecord; the page is drawn from it, and reloadTableView
 * rebuilds the content after a load, an edit toggle or a batch being opened or closed. Slot views
 * report taps here, the tapped slot is remembered in m_tempFormSchoolView, and results from pushed
 * screens are written to the record before that slot is redrawn. Leaving goes through gotoBack or
 * gotoHome, which take a save job from the record and send it independently of the page.
 */
#include "FormDetailViewController.h"

#include "Controller/Form/ChoiceDetailViewController.h"
#include "Controller/Form/EditFormViewController.h"
#include "Controller/Form/FormEditPage.h"
#include "Controller/Form/FormPickerNavigation.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/Form/FormListHeaderView.h"
#include "View/Form/FormSchoolView.h"
#include "ui/ExactPlacement.h"
#include "View/ClearButton.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewBackground.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

// How long a batch header's arrow takes to turn.
constexpr int kArrowTurnMs = 500;

// One factory serves all instances of the page. It is created empty on first use, which
// openSchoolPicker takes as the sign to push the built-in picker.
FormDetailViewController::SchoolPickerFactory &pickerFactory()
{
    static FormDetailViewController::SchoolPickerFactory factory;
    return factory;
}

// A score that is absent or cannot be read as an integer is passed on as "0", so the receiving
// screens get a number in every case.
QString scoreText(const QJsonObject &form)
{
    return QString::number(ModelReader::toInteger(form.value(QStringLiteral("score"))).value_or(0));
}

} // namespace

FormDetailViewController::FormDetailViewController(QObject *parent)
    : BaseViewController(parent)
    , m_record(new FormRecord(this))
{
    setTitle(Strings::localized(QStringLiteral("form_detail_title")));
}

FormDetailViewController::~FormDetailViewController() = default;

void FormDetailViewController::setSchoolPickerFactory(SchoolPickerFactory factory)
{
    pickerFactory() = std::move(factory);
}

// Starts loading an existing form. The result flag of the load is ignored: the page is rebuilt
// from whatever the record then holds. The page may be closed before the answer comes, so the
// callback goes through a guarded pointer.
void FormDetailViewController::setFormId(const QString &formId)
{
    m_formId = formId;
    m_record->formId = formId;
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    QPointer<FormDetailViewController> self(this);
    m_record->getFormDetail([self](bool) {
        if (!self)
            return;
        // The prepared remarks replace the form's own only when the form was neither made by hand
        // nor opened from the list. They go to two places because the header draws from
        // formDataDict while gotoEditForm reads the record's remarks.
        if (!self->remarksAI.isEmpty() && !self->isManually && !self->isShowDetailFromList) {
            self->m_record->remarks = self->remarksAI;
            self->m_record->formDataDict.insert(QStringLiteral("remarks"), self->remarksAI);
        }
        self->reloadTableView();
        ProgressHUD::dismiss();
    });
}

void FormDetailViewController::configureData()
{
    m_editFlag = false;
    m_record->hadChangedData = false;
    m_tempFormSchoolView.clear();
    m_record->isManually = isManually;
    // With no form id there is nothing stored to fetch, so the page is built from the form
    // configuration. A form with an id is loaded by setFormId instead.
    if (m_formId.isEmpty()) {
        QPointer<FormDetailViewController> self(this);
        m_record->getFormConfig([self] {
            if (self)
                self->reloadTableView();
        });
    }
}

void FormDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The record takes the change first, since the header is then redrawn from the record's
    // formDataDict. The header does not exist until the page has been built.
    observe(FormRecord::kNotificationUpdateFormInfo, [this](const QVariant &object) {
        m_record->handleUpdateFormInfo(object);
        if (m_header)
            m_header->setFormDataDict(m_record->formDataDict);
    });
    observe(FormRecord::kNotificationChoiceUpdate, [this](const QVariant &object) { handleUpdateChoice(object); });
}

void FormDetailViewController::initUI()
{
    navigationItem()->setTitle(title());
    m_editItem = FormEditPage::addEditItem(this, [this] { gotoEdit(); });
    // After the wizard the page has no back arrow; the button at the bottom, made further down,
    // takes its place.
    if (isAfterWizard()) {
        navigationItem()->setHidesBackButton(true);
    } else {
        m_backItem = new BarButtonItem(QStringLiteral("icon_back@2x"), Strings::localized(QStringLiteral("accessibility_back")));
        connect(m_backItem, &QPushButton::clicked, this, [this] { gotoBack(); });
        navigationItem()->setLeftBarButtonItem(m_backItem);
    }

    m_scroll = FormEditPage::addGreyScrollPage(view());
    // A slot's parts are made when it first comes into view, as the list scrolls or grows.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildSlotsInView(); });
    // Opening or closing a batch can change the scroll range without moving the position, so both
    // signals are needed to catch slots that come into view.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { buildSlotsInView(); });

    if (isAfterWizard()) {
        m_backHomeButton = new QPushButton(Strings::localized(QStringLiteral("完成，并返回首页")), view());
        m_backHomeButton->setGeometry(16, view()->height() - 16 - 44, view()->width() - 32, 44);
        m_backHomeButton->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16));
        m_backHomeButton->setStyleSheet(QStringLiteral(
            "QPushButton { background: white; color: rgb(0,175,240); border: 1px solid rgb(166,165,173);"
            " border-radius: 5px; }"));
        connect(m_backHomeButton, &QPushButton::clicked, this, [this] { gotoHome(); });
        m_backHomeButton->raise();
    }
    reloadTableView();
}

// Sections count from 1 while the list counts from 0, so section 1 is the first batch. A section
// outside the built batches gives null; the arrow and label lookups below follow the same rule.
QPushButton *FormDetailViewController::batchButton(int section) const
{
    if (section < 1 || section > m_batchButtons.size())
        return nullptr;
    return m_batchButtons.at(section - 1);
}

ExactImageView *FormDetailViewController::batchArrow(int section) const
{
    if (section < 1 || section > m_batchArrows.size())
        return nullptr;
    return m_batchArrows.at(section - 1);
}

PlacedLabel *FormDetailViewController::batchLabel(int section) const
{
    if (section < 1 || section > m_batchLabels.size())
        return nullptr;
    return m_batchLabels.at(section - 1);
}

// Labels die with the content they were built in, so the stored pointers are guarded and those
// already gone are skipped.
QList<PlacedLabel *> FormDetailViewController::groupLabels() const
{
    QList<PlacedLabel *> labels;
    for (const QPointer<PlacedLabel> &l : m_groupLabels)
        if (l)
            labels.append(l);
    return labels;
}

// Rebuilds the whole content from the record and swaps it into the scroll area. An answer that
// comes before initUI finds no scroll area and returns here; nothing is lost, because initUI ends
// with a reload of its own.
void FormDetailViewController::reloadTableView()
{
    if (!m_scroll)
        return;
    dismissProgressHud();
    const int width = view()->width();
    // Read before the content is swapped and set again at the end, so that toggling a batch or
    // edit mode does not throw the page back to the top.
    const int scrollY = m_content ? m_scroll->verticalScrollBar()->value() : 0;
    // Made in the scroll area's viewport: built elsewhere, every view in it would take the page's
    // palette and font anew when the scroll area adopts it.
    auto *content = new QWidget(m_scroll->viewport());
    // The header of the last page moves to this one (the page opens empty and is built again with
    // the form's answer): only its texts change.
    const QRect tableFrame(0, 0, width, view()->height());
    if (m_header && m_header->tableViewFrame == tableFrame) {
        // Moving the header to the new content also saves it: setWidget below deletes the old
        // content with all children still in it. The tap recogniser stays with the header, so it
        // is added only when a header is made.
        m_header->setParent(content);
        m_header->setFormDataDict(m_record->formDataDict.isEmpty() ? std::nullopt
                                                                   : std::optional<QJsonObject>(m_record->formDataDict));
    } else {
        m_header = new FormListHeaderView(QRect(0, 0, width, 107), content);
        m_header->setAutoFillBackground(true);
        m_header->tableViewFrame = tableFrame;
        m_header->loadSubviews();
        if (!m_record->formDataDict.isEmpty())
            m_header->setFormDataDict(m_record->formDataDict);
        new TapGestureRecognizer(m_header, [this](TapGestureRecognizer *) { gotoEditForm(); });
    }

    // These lists point into the content about to be replaced, so they are emptied before the new
    // views are added.
    m_schoolViews.clear();
    m_batchButtons.clear();
    m_batchArrows.clear();
    m_batchLabels.clear();
    m_groupLabels.clear();
    // Places in points, half points kept: the bands, texts, arrows and slot cards paint themselves
    // where they lie; the batch buttons cover the whole points their frames touch.
    qreal y = 107;
    for (int b = 0; b < m_record->batchCount(); ++b) {
        const int section = b + 1;
        // Open batches are kept as section numbers in text form: "1" stands for batch index 0. Any
        // number of batches can be open together.
        const bool open = m_record->selectedArr.contains(QString::number(section));
        const QString code = m_record->batchAt(b).value(QStringLiteral("batch")).toString();
        const QString name = ToolsUtil::getBatchName(code).value_or(QString());

        // The header, made after the rows above it, lies over whatever of them runs past their end.
        new RuleView(QRectF(0, y, width, 30), QColor(230, 230, 230), content);
        auto *label = new PlacedLabel(content);
        label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
        label->setTextColor(QColor(57, 57, 74));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setPlainText(name);
        label->setFrame(QRectF(18.5, y, 200, 30));
        m_batchLabels.append(label);
        // The header is built anew on each reload: its arrow starts where the last one of this batch
        // stood (upright the first time) and turns to the batch's state.
        auto *arrow = new ExactImageView(Images::named(QStringLiteral("arrow_up")), content);
        arrow->setFrame(QRectF(width - 10 - 13, y + 11, 13, 8));
        const qreal target = open ? 0 : 180;
        const qreal from = m_arrowRotations.value(section, 0);
        // The target is stored at once, not when the turn ends. A closed batch turns from 0 to 180
        // on the first build; on the next reload it starts at 180, equals its target and does not
        // move.
        m_arrowRotations.insert(section, target);
        arrow->setRotation(from);
        if (from != target)
            Animations::animateValue(arrow, from, target, kArrowTurnMs, [arrow](qreal degrees) { arrow->setRotation(degrees); });
        m_batchArrows.append(arrow);
        // The band, name and arrow under it show the header: the button draws nothing (a style sheet
        // would send it through the style-sheet machinery at every polish and paint).
        auto *button = new ClearButton(content);
        ExactPlacement::place(button, QRectF(0, y, width, 30));
        // doButton subtracts the same 100 to get the section back.
        button->setProperty("tag", 100 + section);
        button->setAccessibleName(name);
        button->setAccessibleDescription(Strings::localized(open ? QStringLiteral("accessibility_expanded")
                                                                 : QStringLiteral("accessibility_collapsed")));
        connect(button, &QPushButton::clicked, this, [this, section] { doButton(100 + section); });
        m_batchButtons.append(button);
        y += 30;
        // A closed batch takes only the 30 of its header.
        if (!open)
            continue;

        // The row: 27.5 a group and 157.5 a slot (the group holds "zy_no" slots), less 5, a group;
        // its last card's foot runs under the next header.
        qreal rowHeight = 0;
        // A group of 6 slots adds 27.5 + 945 - 5 = 967.5, but its cards end 970 below the group's
        // top (30 + 5 * 157.5 + 152.5). The cards thus run 2.5 past the row for one such group and
        // 5 for two.
        for (int g = 0; g < m_record->groupCount(b); ++g)
            rowHeight += 27.5 + 157.5 * m_record->slotCount(b, g) - 5;
        new RuleView(QRectF(0, y, width, rowHeight), QColor(245, 245, 245), content);
        const qreal rowBottom = y + rowHeight;
        qreal groupY = y;
        for (int g = 0; g < m_record->groupCount(b); ++g) {
            auto *groupLabel = new PlacedLabel(content);
            groupLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
            groupLabel->setTextColor(QColor(102, 102, 118));
            groupLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            groupLabel->setPlainText(Strings::format(QStringLiteral("第%ld组"), {qint64(g + 1)}));
            groupLabel->setFrame(QRectF(18.5, groupY, 100, 30));
            m_groupLabels.append(groupLabel);
            // As many views as the group has slots: a view never addresses a slot that does not exist.
            const int count = m_record->slotCount(b, g);
            for (int i = 0; i < count; ++i) {
                // Cards are 152.5 high at a step of 157.5, which leaves a gap of 5 between them.
                const QRectF card(6.5, groupY + 30 + 157.5 * i, width - 13, 152.5);
                auto *slotView = new FormSchoolView(card.toAlignedRect(), content);
                // The row's bottom is passed along with the card because the last card reaches
                // beyond it.
                slotView->setFrame(card, rowBottom);
                slotView->delegate = this;
                // These three indexes are the view's only link to its slot: indexOf reads them
                // back, so they must be set before refreshSlotView is called.
                slotView->batchIndex = b;
                slotView->groupIndex = g;
                slotView->zyIndex = i;
                slotView->majorCount = m_record->majorCountOf(b, g);
                // The first slot of the first group gets 20, the third slot of the second group
                // 32.
                slotView->setTag(10 * (g + 1) + 10 + i);
                slotView->isLast = i == count - 1;
                // Given its school first, the slot is built showing it rather than built empty and
                // then filled.
                refreshSlotView(slotView);
                slotView->loadSubviews();
                slotView->setEditFlag(m_editFlag);
                m_schoolViews.append(slotView);
                // The next group starts where the last card ends. QRectF's bottom is exactly top
                // plus height, unlike QRect's, so no point is lost here.
                if (i == count - 1)
                    groupY = card.bottom();
            }
        }
        y = rowBottom;
    }
    // Room below the last slot for the back-home button, which covers the bottom outside edit mode.
    if (m_backHomeButton && !m_editFlag)
        y += 65;
    content->resize(width, int(std::ceil(y)) + 20);
    // Set before setWidget, which may change the scroll range: rangeChanged then runs
    // buildSlotsInView at once, and that must measure against the new content. setWidget takes
    // ownership and deletes the previous content.
    m_content = content;
    m_scroll->setWidget(content);
    // The scroll bar limits the value to its range, so a page that became shorter ends up at its
    // new bottom.
    m_scroll->verticalScrollBar()->setValue(scrollY);
    // Called directly as well, because neither scroll signal fires when the new page has the same
    // range and position as the old one.
    buildSlotsInView();
    if (m_backHomeButton) {
        m_backHomeButton->setVisible(!m_editFlag);
        m_backHomeButton->raise();
    }
}

void FormDetailViewController::buildSlotsInView()
{
    if (!m_scroll || !m_content)
        return;
    // The part of the content the viewport shows.
    const QRect shown(m_content->mapFrom(m_scroll->viewport(), QPoint(0, 0)), m_scroll->viewport()->size());
    for (FormSchoolView *slot : std::as_const(m_schoolViews))
        if (slot->geometry().intersects(shown))
            slot->buildParts();
}

// Copies one slot from the record into its view: majors first, then the school, then the redraw of
// the majors. A slot without a school leaves the view untouched, so this fills a slot but does not
// empty one.
void FormDetailViewController::refreshSlotView(FormSchoolView *view)
{
    const QJsonObject slot = m_record->slotAt(indexOf(view));
    if (!FormRecord::slotHasSchool(slot))
        return;
    view->setMajorList(slot.value(QStringLiteral("old_major_list")).toArray());
    view->setSchInfo(FormRecord::convertSchoolDictToModel(slot));
    view->updateMajorData();
}

// A null view gives -1 in all three places, an index no slot has.
FormRecord::SlotIndex FormDetailViewController::indexOf(const FormSchoolView *view) const
{
    if (!view)
        return FormRecord::SlotIndex{-1, -1, -1};
    return FormRecord::SlotIndex{view->batchIndex, view->groupIndex, view->zyIndex};
}

void FormDetailViewController::gotoEdit()
{
    addAnalyticsEvent(QStringLiteral("form_list_detail_edit"));
    // The whole page is rebuilt, since the slots' edit state, the room at the bottom and the
    // back-home button all depend on the flag and are set there.
    m_editFlag = !m_editFlag;
    FormEditPage::showEditing(m_editItem, m_editFlag);
    reloadTableView();
}

void FormDetailViewController::gotoEditForm()
{
    addAnalyticsEvent(QStringLiteral("form_list_detail_info"));
    auto *editor = new EditFormViewController;
    // A name already set in the record wins, even over a different title in the form's data. The
    // edited texts come back through the notification observed in viewDidLoad, not through this
    // pointer.
    editor->formName = m_record->formName.value_or(m_record->formDataDict.value(QStringLiteral("title")).toString());
    editor->remarks = m_record->remarks.value_or(QString());
    if (NavigationController *nav = navigationController())
        nav->pushViewController(editor, true);
}

void FormDetailViewController::doButton(int tag)
{
    // Tags of 100 or less, or beyond the last batch, are ignored: 101 is the first batch.
    const int s = tag - 100;
    if (s <= 0 || s > m_record->batchCount())
        return;
    const QString key = QString::number(s);
    if (m_record->selectedArr.contains(key))
        m_record->selectedArr.removeAll(key);
    else
        m_record->selectedArr.append(key);
    reloadTableView();
}

// ------------------------------------------------------------------------------------------ slots

void FormDetailViewController::didSelectAddSchool(FormSchoolView *view)
{
    // The picker answers with a school alone, so the slot it is meant for has to be remembered
    // until didFinishSelectSchool.
    m_tempFormSchoolView = view;
    addAnalyticsEvent(QStringLiteral("form_detail_add_sch"));
    openSchoolPicker(view);
}

void FormDetailViewController::didSelectChangeSchool(FormSchoolView *view)
{
    m_tempFormSchoolView = view;
    addAnalyticsEvent(QStringLiteral("form_detail_modify_sch"));
    openSchoolPicker(view);
}

void FormDetailViewController::openSchoolPicker(FormSchoolView *view)
{
    const FormRecord::SlotIndex index = indexOf(view);
    if (!m_record->isValid(index))
        return;
    const QJsonObject form = m_record->formDataDict;
    const QString batch = m_record->batchAt(index.batchIndex).value(QStringLiteral("batch")).toString();
    QPointer<FormDetailViewController> self(this);
    // The picker can outlive this page, so the callback checks that the page still exists. A
    // factory's picker answers through this callback and the built-in one through its delegate;
    // both end in didFinishSelectSchool.
    auto chosen = [self](const SchoolInfo &school) {
        if (self)
            self->didFinishSelectSchool(school);
    };
    const QStringList ids = m_record->composeSchoolIds(index);
    const QString score = scoreText(form);
    const QString wl = form.value(QStringLiteral("wl")).toString();
    const QString loc = form.value(QStringLiteral("loc_name")).toString();
    ViewController *picker = nullptr;
    if (pickerFactory()) {
        picker = pickerFactory()(batch, ids, score, wl, loc, chosen);
    } else {
        auto *select = new FormSelectSchoolViewController;
        select->batch = batch;
        select->schoolIds = ids;
        select->paramScore = score;
        select->paramWenli = wl;
        select->paramLocName = loc;
        select->delegate = this;
        picker = select;
    }
    FormPickerNavigation::push(this, picker);
}

void FormDetailViewController::didFinishSelectSchool(const SchoolInfo &school)
{
    addAnalyticsEvent(QStringLiteral("form_detail_add_sch_confirm"));
    FormSchoolView *view = m_tempFormSchoolView;
    // The view is redrawn only if it is still there and the record took the school, so the page
    // does not show a choice the record lacks.
    if (!view || !m_record->didFinishSelectSchool(indexOf(view), school))
        return;
    refreshSlotView(view);
    view->setEditFlag(m_editFlag);
}

// Moves the school in the record only; no view is refreshed here. didSelectDeleteSchool below
// works the same way.
void FormDetailViewController::didSelectChangeSequence(FormSchoolView *view, bool isUp)
{
    m_tempFormSchoolView = view;
    addAnalyticsEvent(isUp ? QStringLiteral("form_detail_move_up") : QStringLiteral("form_detail_move_down"));
    m_record->didSelectChangeSequence(indexOf(view), isUp);
}

void FormDetailViewController::didSelectDeleteSchool(FormSchoolView *view)
{
    m_tempFormSchoolView = view;
    addAnalyticsEvent(QStringLiteral("form_detail_delete"));
    m_record->didSelectDeleteSchool(indexOf(view));
}

void FormDetailViewController::didSelectShowDetail(FormSchoolView *view)
{
    m_tempFormSchoolView = view;
    addAnalyticsEvent(QStringLiteral("form_detail_click_detail"));
    const FormRecord::SlotIndex index = indexOf(view);
    const QJsonObject slot = m_record->slotAt(index);
    // An empty slot has no detail to show.
    if (!FormRecord::slotHasSchool(slot))
        return;
    const QJsonObject form = m_record->formDataDict;
    auto *detail = new ChoiceDetailViewController;
    detail->paramLocName = form.value(QStringLiteral("loc_name")).toString();
    detail->paramWl = form.value(QStringLiteral("wl")).toString();
    detail->paramScore = scoreText(form);
    detail->schId = ModelReader::toText(slot.value(QStringLiteral("sch_id"))).value_or(QString());
    detail->batch = m_record->batchAt(index.batchIndex).value(QStringLiteral("batch")).toString();
    detail->majorCount = m_record->majorCountOf(index.batchIndex, index.groupIndex);
    detail->majorIds.clear();
    // An id that cannot be read becomes an empty string instead of being dropped, so the later ids
    // keep their positions.
    for (const QJsonValue &id : slot.value(QStringLiteral("major_list")).toArray())
        detail->majorIds.append(ModelReader::toText(id).value_or(QString()));
    detail->majorInfoArr = slot.value(QStringLiteral("old_major_list")).toArray();
    // The slot's flag has the opposite sense to the detail's: "adjust" true gives isSelectAdjust
    // false. A missing flag counts as false, so adjustment starts out accepted.
    detail->isSelectAdjust = !ModelReader::toFlag(slot.value(QStringLiteral("adjust"))).value_or(false);
    // The detail edits the slot's majors in place: every change goes into the record at once.
    QPointer<FormDetailViewController> self(this);
    QPointer<FormSchoolView> target(view);
    // The index is captured by value, so the record is updated even when a reload has meanwhile
    // replaced the slot's view; only the redraw depends on the view still being there.
    detail->majorsChanged = [self, index, target](const QStringList &ids, const QJsonArray &majors) {
        if (!self)
            return;
        self->m_record->setSlotMajors(index, QJsonArray::fromStringList(ids), majors);
        if (target) {
            target->setMajorList(majors);
            target->updateMajorData();
        }
    };
    detail->loadData();
    if (navigationController())
        navigationController()->pushViewController(detail, true);
}

// The notification does not say which slot it is for, so it is applied to the one remembered when
// the detail was opened. The majors shown are read back from the record after it has accepted the
// change.
void FormDetailViewController::handleUpdateChoice(const QVariant &object)
{
    FormSchoolView *view = m_tempFormSchoolView;
    if (!view || !m_record->handleUpdateChoice(indexOf(view), object))
        return;
    const QVariantList list = object.toList();
    view->setMajorList(m_record->slotAt(indexOf(view)).value(QStringLiteral("old_major_list")).toArray());
    view->updateMajorData();
    // The second entry tells whether adjustment is accepted and is inverted here, matching the
    // inversion made when the detail was opened.
    view->updateAdjustLabel(!list.value(1).toBool());
}

// ------------------------------------------------------------------------------------------ leaving

bool FormDetailViewController::navigationShouldPopOnBackButton()
{
    gotoBack();
    return false;
}

void FormDetailViewController::gotoBack()
{
    addAnalyticsEvent(QStringLiteral("form_detail_back"));
    // A form not made by hand leaves at once and is saved only if something changed. One made by
    // hand goes through the name prompt and is saved whether or not it was changed.
    if (!isManually) {
        addAnalyticsEvent(QStringLiteral("form_list_detail_back"));
        if (m_record->hadChangedData)
            startSave(m_record->saveJob());
        BaseViewController::gotoBack();
        return;
    }
    showNamePrompt([this] { saveAndLeave(false); });
}

void FormDetailViewController::gotoHome()
{
    addAnalyticsEvent(QStringLiteral("form_detail_back"));
    showNamePrompt([this] { saveAndLeave(true); });
}

// The save is started first and works on its own copy of the data, so it does not need the page
// that is about to close. When the delegate takes over the return, popToRoot has no effect.
void FormDetailViewController::saveAndLeave(bool popToRoot)
{
    startSave(m_record->saveJob());
    if (ToolsUtil::isAppUpdated() && delegate) {
        delegate->clickDoneToReturnHome();
        return;
    }
    if (popToRoot && navigationController())
        navigationController()->popToRootViewController(true);
    else
        BaseViewController::gotoBack();
}

void FormDetailViewController::showNamePrompt(std::function<void()> accepted)
{
    // The suggested name is the record's, else the form's title, else a default built from the
    // stored number of forms, with 0 when that number is missing.
    QString name = m_record->formName.value_or(QString());
    if (ToolsUtil::checkIsNull(name))
        name = m_record->formDataDict.value(QStringLiteral("title")).toString();
    if (name.isEmpty())
        name = FormRecord::defaultFormName(
            ModelReader::toInteger(QJsonValue::fromVariant(ToolsUtil::getUserConfig().value(QStringLiteral("user_form_list_count"))))
                .value_or(0));
    auto *alert = AlertController::alert(Strings::localized(QStringLiteral("志愿表名称")), QString());
    QLineEdit *field = alert->addTextField([name](QLineEdit *f) {
        f->setAccessibleName(Strings::localized(QStringLiteral("form_name")));
        f->setText(EditFormViewController::cutName(name));
    });
    // Never more than 12 characters in the field, cut between characters.
    connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
        // Setting the text fires this signal again, but only once: 15 pasted letters are cut to
        // 12, and the second call finds nothing to cut and stops.
        const QString cut = EditFormViewController::cutName(text);
        if (cut != text)
            field->setText(cut);
    });
    QPointer<FormDetailViewController> self(this);
    QPointer<QLineEdit> fieldRef(field);
    alert->addAction(Strings::localized(QStringLiteral("action_sure")), AlertController::ActionStyle::Default,
                     [self, fieldRef, accepted] {
                         // The accepted callback uses the page directly, so the page's existence
                         // must be checked before it can run.
                         if (!self)
                             return;
                         const QString text = fieldRef ? fieldRef->text() : QString();
                         // A refused name returns before the callback, so nothing is saved and the
                         // person stays on the page.
                         if (EditFormViewController::isEmptyName(text)) {
                             ProgressHUD::showError(Strings::localized(QStringLiteral("form_alert_name_is_null")));
                             return;
                         }
                         if (EditFormViewController::isTooLongName(text)) {
                             ProgressHUD::showError(Strings::localized(QStringLiteral("form_alert_name_is_too_long")));
                             return;
                         }
                         // Stored before the callback runs, since saveAndLeave takes the save job
                         // from the record and the name has to be in place by then.
                         self->m_record->formName = text;
                         accepted();
                     });
    alert->show(view());
}

void FormDetailViewController::startSave(const FormRecord::SaveJob &job)
{
    // Signed out, the form is already kept on the device and goes to the server with the sign-in;
    // the server's refusal of a save without a sign-in is expected then, and nothing to tell.
    const bool signedOut = ToolsUtil::checkIsNull(job.parameters.value(QStringLiteral("token")));
    // The callback holds only values and no pointer to the page, so a late answer is handled even
    // after the page has closed.
    FormRecord::sendSave(job, [signedOut](bool saved, const QString &message, const FormRecord::SaveJob &after) {
        if (saved || signedOut)
            return;
        // The form is kept on the device (pending); the person may send it again now.
        auto *alert = AlertController::alert(
            Strings::localized(QStringLiteral("form_alert_save_failed")), message);
        alert->addAction(Strings::localized(QStringLiteral("action_cancel")), AlertController::ActionStyle::Cancel);
        // The retry sends the job handed back by the failed attempt, not the first one, and passes
        // through startSave again, so a second failure brings the same question.
        alert->addAction(Strings::localized(QStringLiteral("action_retry")), AlertController::ActionStyle::Default,
                         [after] { startSave(after); });
        // Shown without a parent view, because the page that began the save has usually been left
        // by now.
        alert->show();
    });
}
