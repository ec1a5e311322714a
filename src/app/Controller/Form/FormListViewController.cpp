/*
 * Shows the student's forms in a table with an add button floating over it. The table, the kept
 * count and deletion all work from m_dataArr. Loads run through one PagedList, whose request,
 * mapping and handlers are set up in the constructor, so opening the screen, a retry and both
 * notifications end in the same code. Deletion takes the row out first and puts it back if the
 * server does not agree. Rows, the manual choice and the wizard's result open the form editor
 * through pushFormDetail.
 */
#include "FormListViewController.h"

#include "Controller/Form/FormDetailViewController.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Model/FormBaseInfo.h"
#include "Model/FormInfo.h"
#include "Network/FormNetworkUtil.h"
#include "Service/FormRecord.h"
#include "Service/PendingFormSaves.h"
#include "Util/ToolsUtil.h"
#include "ui/ExactPlacement.h"
#include "View/ClearButton.h"
#include "View/Form/FormListCell.h"
#include "foundation/Dispatch.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/BarButtonItem.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

// Read anew from both configs for each request, so a changed location or token counts from the
// next one on. Deletion adds its zyb_id to the same fields.
QVariantMap listFields()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariant token = user.value(QStringLiteral("user_token"));
    return QVariantMap{
        {QStringLiteral("loc_name"), ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString()},
        {QStringLiteral("wl"), user.value(QStringLiteral("user_wenli")).toString()},
        {QStringLiteral("token"), token.isValid() ? token.toString() : QString()},
    };
}

// Draws its picture at its own size where its frame lies (on half points), unsmoothed, so the
// picture's pixels land on whole device pixels: a picture view inside it cost a second widget to
// make, show and paint. Pressed or not, it looks the same.
class AddFormButton : public ClearButton
{
public:
    using ClearButton::ClearButton;

protected:
    // The source rectangle is in the picture's own pixels and the target in points: a picture 120
    // pixels wide at ratio 2 fills 60 points. The target is the frame that layoutAddButton placed.
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap picture = FormListViewController::addPicture();
        QPainter p(this);
        p.drawPixmap(ExactPlacement::drawnRect(this), picture, QRectF(picture.rect()));
    }
};

} // namespace

// Painting and layout both take the picture from here, so the frame's size and what is drawn in it
// agree.
QPixmap FormListViewController::addPicture()
{
    return Images::named(QStringLiteral("volunteer_add_blue"));
}

FormListViewController::FormListViewController(QObject *parent)
    : BaseViewController(parent)
    , m_forms(new PagedList(0, this))
{
    setTitle(Strings::localized(QStringLiteral("form_list_title")));
    setHidesBottomBarWhenPushed(true);
    // The handlers must be in place before configureData or a notification calls reload.
    setUpForms();
}

FormListViewController::~FormListViewController()
{
    // The table asks its data source while it goes: it goes first.
    delete m_tableView.data();
    addAnalyticsEvent(QStringLiteral("form_list_back"));
}

void FormListViewController::configureData()
{
    // The spinner goes up before the request; didLoad takes it down a second after an answer with
    // rows.
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    getFormListData();
}

void FormListViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(FormRecord::kNotificationFormAdded, [this](const QVariant &) { handleAddedForm(); });
    // The end of an upload matters only if an empty answer came while it ran. The flag is cleared
    // before loading, so one wait leads to one load; didLoad sets it again if the list is still
    // empty and another upload is running.
    observe(PendingFormSaves::kNotificationUploadEnded, [this](const QVariant &) {
        if (!m_waitingForUpload)
            return;
        m_waitingForUpload = false;
        getFormListData();
    });
}

void FormListViewController::initUI()
{
    navigationItem()->setTitle(Strings::localized(QStringLiteral("form_list_title")));
    m_editItem = new BarButtonItem(Strings::localized(QStringLiteral("action_edit")));
    connect(m_editItem, &QPushButton::clicked, this, [this] { gotoEdit(); });
    navigationItem()->setRightBarButtonItem(m_editItem);

    QWidget *root = view();
    // The table and the button have fixed geometry, so eventFilter lays them out again when the
    // root view is resized.
    root->installEventFilter(this);
    m_tableView = new TableView(TableView::Style::Plain, root);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    ViewBackground::fillList(m_tableView, QColor(246, 246, 246));
    m_tableView->setGeometry(root->rect());
    m_tableView->setRowHeight(125);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);

    // No style sheet to polish: the button draws its picture at its place, which falls on half points.
    m_addButton = new AddFormButton(root);
    m_addButton->setAccessibleName(Strings::localized(QStringLiteral("form_list_add")));
    connect(m_addButton, &QPushButton::clicked, this, [this] { addForm(); });
    layoutAddButton();
    // didLoad skips a table that is not there yet, so the new table starts with whatever m_dataArr
    // already holds.
    m_tableView->reloadData();
}

bool FormListViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed before the table exists, hence the test. The event is passed on in
    // either case, so the view still handles its own resize.
    if (m_tableView && watched == view() && event->type() == QEvent::Resize) {
        m_tableView->setGeometry(view()->rect());
        layoutAddButton();
    }
    return BaseViewController::eventFilter(watched, event);
}

void FormListViewController::layoutAddButton()
{
    if (!m_addButton)
        return;
    // Its bottom right corner 17.5 from the view's bottom and right edges.
    const QSizeF size = addPicture().deviceIndependentSize();
    // With a view of 375 by 667 and a picture of 60 by 60 points, the top left corner lies at 375
    // - 17.5 - 60 = 297.5 and 667 - 17.5 - 60 = 589.5.
    ExactPlacement::place(m_addButton, QRectF(QPointF(view()->width() - 17.5 - size.width(), view()->height() - 17.5 - size.height()), size));
    m_addButton->update();
    // The table covers the whole view, so the button has to stay above it to be seen and pressed.
    m_addButton->raise();
}

void FormListViewController::writeCount() const
{
    QVariantMap user = ToolsUtil::getUserConfig();
    const QString count = QString::number(m_dataArr.size());
    // Most opens find the count they kept last time: the settings are written only when it changed.
    const QVariant kept = user.value(QStringLiteral("user_form_list_count"));
    // The type is compared too: a kept number 3 also reads as "3", but it is written again so that
    // the setting is a string.
    if (kept.typeId() == QMetaType::QString && kept.toString() == count)
        return;
    // The whole map is saved, so the count goes into the copy read above and the other user
    // settings survive.
    user.insert(QStringLiteral("user_form_list_count"), count);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

void FormListViewController::getFormListData()
{
    // A later load drops the answer of this one.
    m_forms->reload();
}

// A reload runs the request, then the mapping, then didLoad or didFail. Each way out of those two
// emits listAnswerHandled once.
void FormListViewController::setUpForms()
{
    // The paging arguments are ignored because the whole list comes in one answer. done is
    // captured by value, as the reference need not live until the answer arrives.
    m_forms->setRequest([](qint64, int, const PagedList::Done &done) {
        FormNetworkUtil().getFormList(listFields(), [done](const QJsonObject &answer) { done(answer); },
                                      [done] { done(std::nullopt); });
    });
    m_forms->setMap([this](const QJsonObject &answer, bool) {
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        // A refusal returns before m_dataArr is assigned, which is what keeps the old rows.
        if (error.code != 0)
            return PagedList::Page::refused(error.message.isEmpty() ? Strings::localized(QStringLiteral("alert_server_died"))
                                                                    : error.message);
        const auto info = ModelMapper::map<FormBaseInfo>(QJsonValue(answer));
        // An accepted answer without a list counts as an empty list, not as a failure.
        m_dataArr = info && info->formList ? *info->formList : QList<std::shared_ptr<FormInfo>>();
        return PagedList::Page::taken(int(m_dataArr.size()));
    });
    m_forms->didLoad = [this](bool, const PagedList::Page &) {
        removeNoDataView();
        if (m_tableView)
            m_tableView->reloadData();
        // Returning early also skips writeCount, so a passing 0 is not kept as the count. An
        // answer with rows is shown at once, even during an upload.
        if (m_dataArr.isEmpty() && PendingFormSaves::isUploading()) {
            // The server has not stored the uploaded forms yet: still loading, not empty.
            m_waitingForUpload = true;
            // A load started by a notification raises no spinner of its own, so there may be none
            // yet.
            if (ProgressHUD::mode() != ProgressHUD::Mode::Spinner)
                ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
            emit listAnswerHandled();
            return;
        }
        writeCount();
        if (m_dataArr.isEmpty()) {
            showHudInfo(Strings::localized(QStringLiteral("还没有添加志愿表")));
        } else {
            QPointer<FormListViewController> again(this);
            // The mode is looked at again when the second is over, so a message that replaced the
            // spinner meanwhile is not cut short.
            Dispatch::after(1000, this, [again] {
                if (again && ProgressHUD::mode() == ProgressHUD::Mode::Spinner)
                    again->dismissProgressHud();
            });
        }
        emit listAnswerHandled();
    };
    m_forms->didFail = [this](const PagedList::Failure &failure) {
        // A failed transfer offers a reload; a refusal leaves the page as it is and only gives the
        // reason.
        if (failure.transport) {
            showReloadDataView();
        } else {
            // Refused: the list and the count stay as they were; the student learns why.
            dismissProgressHud();
            showHudInfo(failure.why);
        }
        emit listAnswerHandled();
    };
}

void FormListViewController::handleAddedForm()
{
    getFormListData();
}

void FormListViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    getFormListData();
}

int FormListViewController::numberOfRows(TableView *, int)
{
    return int(m_dataArr.size());
}

TableViewCell *FormListViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    // The identifier names the position, for example "Cell 0 3", so a cell is reused only for the
    // row it was made for.
    const QString identifier = QStringLiteral("Cell %1 %2").arg(indexPath.section).arg(indexPath.row);
    auto *cell = qobject_cast<FormListCell *>(table->dequeueReusableCell(identifier));
    if (!cell) {
        cell = new FormListCell(identifier);
        // Connected only when the cell is made; doing it on each reuse would send one tap to
        // commitDelete several times.
        connect(cell, &FormListCell::deleteRequested, this, [this](FormListCell *c) {
            if (!m_tableView)
                return;
            // The row is looked up at the tap, because earlier deletions may have moved the cell.
            if (const auto path = m_tableView->indexPathForCell(c))
                commitDelete(path->row);
        });
    }
    // The form is set on reused cells too, since after a deletion or a load another form may stand
    // at this position.
    if (indexPath.row >= 0 && indexPath.row < m_dataArr.size())
        cell->setForm(*m_dataArr.at(indexPath.row));
    // gotoEdit switches only the visible cells; the others learn the mode here.
    cell->setEditing(m_editing);
    return cell;
}

void FormListViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    addAnalyticsEvent(QStringLiteral("form_list_detail"));
    // Comes before the checks, so a row tapped in edit mode does not stay selected either.
    table->deselectRow(indexPath, true);
    if (m_editing || indexPath.row < 0 || indexPath.row >= m_dataArr.size())
        return;
    pushFormDetail(m_dataArr.at(indexPath.row)->zybId.value_or(QString()), true, false, QString());
}

void FormListViewController::commitDelete(int row)
{
    if (row < 0 || row >= m_dataArr.size())
        return;
    // The form is held by the callback below so it can be put back. It leaves m_dataArr before the
    // table reloads, so the row count and the cells agree.
    const std::shared_ptr<FormInfo> form = m_dataArr.takeAt(row);
    m_tableView->reloadData();
    const QString formId = form->zybId.value_or(QString());
    // The screen may be closed before the server answers.
    QPointer<FormListViewController> self(this);
    deleteFormList(formId, [self, form, row, formId](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        if (error.code == 0) {
            // The count is written only once the server has agreed; until then the kept one still
            // matches what is stored there.
            self->writeCount();
            return;
        }
        // Refused or not delivered: the form is still on the server, so its row comes back.
        for (const auto &f : self->m_dataArr)
            if (f->zybId.value_or(QString()) == formId)
                return; // a reload brought it back already
        // A load in between may have shortened the list: a form taken from row 4 goes to qMin(4,
        // 2) = 2, the end, when only two rows are left.
        self->m_dataArr.insert(qMin<qsizetype>(row, self->m_dataArr.size()), form);
        if (self->m_tableView)
            self->m_tableView->reloadData();
        if (answer) // a failed transfer is shown by the request frame
            self->showHudInfo(error.message.isEmpty() ? Strings::localized(QStringLiteral("alert_server_died")) : error.message);
    });
}

// done receives the server's answer, refusals included, or nothing when the transfer failed.
void FormListViewController::deleteFormList(const QString &formId,
                                            std::function<void(const std::optional<QJsonObject> &)> done)
{
    addAnalyticsEvent(QStringLiteral("form_list_delete"));
    QVariantMap fields = listFields();
    fields.insert(QStringLiteral("zyb_id"), formId);
    FormNetworkUtil().deleteForm(fields, std::move(done));
}

void FormListViewController::gotoEdit()
{
    addAnalyticsEvent(QStringLiteral("form_list_edit"));
    m_editing = !m_editing;
    if (m_editItem)
        m_editItem->setText(Strings::localized(m_editing ? QStringLiteral("action_done") : QStringLiteral("action_edit")));
    // Cells are switched in place, without reloading the table.
    if (m_tableView)
        for (TableViewCell *cell : m_tableView->visibleCells())
            if (auto *c = qobject_cast<FormListCell *>(cell))
                c->setEditing(m_editing);
}

void FormListViewController::addForm()
{
    addAnalyticsEvent(QStringLiteral("form_list_add"));
    AlertController *sheet = AlertController::actionSheet(QString(), QString());
    QPointer<FormListViewController> self(this);
    sheet->addAction(Strings::localized(QStringLiteral("智能填报")), AlertController::ActionStyle::Default, [self] {
        if (self)
            self->gotoAINewForm();
    });
    sheet->addAction(Strings::localized(QStringLiteral("手动填报")), AlertController::ActionStyle::Default, [self] {
        // There is no id yet, so the editor opens without loading a form.
        if (self)
            self->pushFormDetail(QString(), false, true, QString());
    });
    sheet->addAction(Strings::localized(QStringLiteral("取消")), AlertController::ActionStyle::Cancel);
    sheet->show(view());
}

void FormListViewController::gotoAINewForm()
{
    addAnalyticsEvent(QStringLiteral("form_list_add_ai"));
    auto *wizard = new AINewFormViewController;
    wizard->setDelegate(this);
    // The wizard gets a navigation stack of its own, so the list's stack is unchanged while it is
    // open.
    auto *nav = new NavigationController(wizard);
    presentViewController(nav, true);
}

void FormListViewController::openDetailFormVC(const QString &formId, const QString &remarks)
{
    addAnalyticsEvent(QStringLiteral("form_list_add_manul"));
    // With both flags false the editor's isAfterWizard() is true; the list passes true for the
    // first and the manual choice true for the second.
    pushFormDetail(formId, false, false, remarks);
}

void FormListViewController::newFormLoseJumpBack(const QString &message)
{
    showHudInfo(message);
}

void FormListViewController::pushFormDetail(const QString &formId, bool fromList, bool manually, const QString &remarks)
{
    NavigationController *nav = navigationController();
    // Leaves before the editor is made, so none is left without an owner.
    if (!nav)
        return;
    auto *detail = new FormDetailViewController;
    // setFormId starts a load at once, so it is not called for a form that has no id.
    if (!formId.isEmpty())
        detail->setFormId(formId);
    // These are set before the push, so they are in place when the editor comes on screen.
    detail->isShowDetailFromList = fromList;
    detail->isManually = manually;
    detail->remarksAI = remarks;
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
}
