#include "FormDetailViewController.h"

#include "Controller/Form/EditFormViewController.h"
#include "Model/FormRecord.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/Form/FormListHeaderView.h"
#include "View/Form/FormSchoolView.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/TapGestureRecognizer.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

FormDetailViewController::FormDetailViewController(QObject *parent)
    : BaseViewController(parent)
    , m_record(new FormRecord(this))
{
    setTitle(Strings::localized(QStringLiteral("form_detail_title")));
}

FormDetailViewController::~FormDetailViewController() = default;

void FormDetailViewController::setFormId(const QString &formId)
{
    m_formId = formId;
    m_record->formId = formId;
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    QPointer<FormDetailViewController> self(this);
    m_record->getFormDetail([self](bool) {
        if (!self)
            return;
        if (!self->remarksAI.isEmpty() && !self->isManually && !self->isShowDetailFromList) {
            self->m_record->remarks = self->remarksAI;
            self->m_record->formDataDict.insert(QStringLiteral("remarks"), self->remarksAI);
        }
        self->reloadTableView();
    });
}

void FormDetailViewController::configureData()
{
    m_record->isManually = isManually;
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
    observe(FormRecord::kNotificationUpdateFormInfo, [this](const QVariant &object) {
        m_record->handleUpdateFormInfo(object);
        if (m_header)
            m_header->setFormDataDict(m_record->formDataDict);
    });
}

void FormDetailViewController::initUI()
{
    navigationItem()->setTitle(title());
    QPalette grey = view()->palette();
    grey.setColor(QPalette::Window, QColor(245, 245, 245));
    view()->setPalette(grey);
    view()->setAutoFillBackground(true);
    m_scroll = new QScrollArea(view());
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setGeometry(view()->rect());
    m_scroll->viewport()->setAutoFillBackground(false);
    reloadTableView();
}

void FormDetailViewController::reloadTableView()
{
    if (!m_scroll)
        return;
    ProgressHUD::dismiss();
    const int width = view()->width();
    auto *content = new QWidget;
    m_header = new FormListHeaderView(QRect(0, 0, width, 107), content);
    m_header->setAutoFillBackground(true);
    m_header->tableViewFrame = QRect(0, 0, width, view()->height());
    m_header->loadSubviews();
    if (!m_record->formDataDict.isEmpty())
        m_header->setFormDataDict(m_record->formDataDict);
    m_header->setAccessibleName(m_header->accessibleName());
    new TapGestureRecognizer(m_header, [this](TapGestureRecognizer *) { gotoEditForm(); });

    m_schoolViews.clear();
    int y = 107;
    for (int b = 0; b < m_record->batchCount(); ++b) {
        const QString code = m_record->batchAt(b).value(QStringLiteral("batch")).toString();
        auto *batchLabel = new QLabel(ToolsUtil::getBatchName(code).value_or(code), content);
        batchLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 15));
        batchLabel->setStyleSheet(QStringLiteral("color: rgb(57,57,74); background: white;"));
        batchLabel->setGeometry(0, y, width, 30);
        batchLabel->setIndent(18);
        y += 30;
        for (int g = 0; g < m_record->groupCount(b); ++g) {
            auto *groupLabel = new QLabel(Strings::format(QStringLiteral("第%ld组"), {qint64(g + 1)}), content);
            groupLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
            groupLabel->setStyleSheet(QStringLiteral("color: rgb(102,102,118);"));
            groupLabel->setGeometry(18, y, 100, 30);
            y += 30;
            const int count = m_record->slotCount(b, g);
            for (int i = 0; i < count; ++i) {
                auto *slotView = new FormSchoolView(QRect(6, y, width - 13, 152), content);
                slotView->batchIndex = b;
                slotView->groupIndex = g;
                slotView->zyIndex = i;
                slotView->majorCount = m_record->majorCountOf(b, g);
                slotView->setTag(10 * (g + 1) + 10 + i);
                slotView->isLast = i == count - 1;
                slotView->loadSubviews();
                const QJsonObject slot = m_record->slotAt(FormRecord::SlotIndex{b, g, i});
                if (FormRecord::slotHasSchool(slot)) {
                    slotView->setMajorList(slot.value(QStringLiteral("old_major_list")).toArray());
                    slotView->setSchInfo(FormRecord::convertSchoolDictToModel(slot));
                }
                m_schoolViews.append(slotView);
                y += 157;
            }
        }
    }
    content->resize(width, y + 20);
    m_scroll->setWidget(content);
    m_content = content;
}

void FormDetailViewController::gotoEditForm()
{
    addAnalyticsEvent(QStringLiteral("form_list_detail_info"));
    auto *editor = new EditFormViewController;
    editor->formName = m_record->formName.value_or(m_record->formDataDict.value(QStringLiteral("title")).toString());
    editor->remarks = m_record->remarks.value_or(QString());
    if (NavigationController *nav = navigationController())
        nav->pushViewController(editor, true);
}

bool FormDetailViewController::navigationShouldPopOnBackButton()
{
    if (m_record->hadChangedData)
        m_record->saveFormInfo();
    return true;
}
