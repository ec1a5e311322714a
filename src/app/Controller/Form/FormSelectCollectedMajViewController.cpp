#include "FormSelectCollectedMajViewController.h"

#include "Controller/Form/FormPickerNavigation.h"
#include "Controller/Form/SelectCollectedMajDelegate.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Network/FormNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/Form/FormPickerCell.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QPointer>
#include <QSet>
#include <QVBoxLayout>

FormSelectCollectedMajViewController::FormSelectCollectedMajViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("form_select_maj_collect")));
}

FormSelectCollectedMajViewController::~FormSelectCollectedMajViewController()
{
    // The table asks this screen for its rows while it goes: it goes first.
    delete m_tableView.data();
}

void FormSelectCollectedMajViewController::configureData()
{
    const QString token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token")).toString();
    paramDict = QVariantMap{{QStringLiteral("loc_name"), paramLocName.isNull() ? QStringLiteral("") : paramLocName},
                            {QStringLiteral("wl"), paramWl.isNull() ? QStringLiteral("li") : paramWl},
                            {QStringLiteral("score"), paramScore.isNull() ? QStringLiteral("") : paramScore},
                            {QStringLiteral("token"), token},
                            {QStringLiteral("sch_id"), schoolId}};
    getMajorData();
}

void FormSelectCollectedMajViewController::initUI()
{
    FormPickerCell::setGreyBackground(view());
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 3, 0, 0);
    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    FormPickerCell::setGreyBackground(m_tableView->viewport());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    column->addWidget(m_tableView);
    m_tableView->reloadData();
}

void FormSelectCollectedMajViewController::getMajorData()
{
    removeNoDataView();
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    const int generation = ++m_generation;
    QPointer<FormSelectCollectedMajViewController> self(this);
    FormNetworkUtil().getFormCollectedMajor(
        paramDict,
        [self, generation](const QJsonObject &answer) {
            if (!self || generation != self->m_generation)
                return;
            const auto mapped = ModelMapper::map<MajorBaseInfo>(std::optional<QJsonObject>(answer));
            self->majorList.clear();
            if (mapped && mapped->selectMajorList)
                for (const auto &major : *mapped->selectMajorList)
                    if (major)
                        self->majorList.append(major);
            if (!self->majorList.isEmpty()) {
                self->composeMajorList();
                if (self->m_tableView)
                    self->m_tableView->reloadData();
                self->dismissProgressHud();
            }
            if (self->majorList.isEmpty()) {
                self->dismissProgressHud();
                self->showHudInfo(Strings::localized(QStringLiteral("form_select_no_collected_major")));
            }
        },
        [self, generation] {
            if (self && generation == self->m_generation)
                self->showReloadDataView();
        });
}

void FormSelectCollectedMajViewController::composeMajorList()
{
    QSet<QString> ids;
    for (const QString &id : std::as_const(majorIds))
        if (!id.isEmpty())
            ids.insert(id);
    majorList.removeIf([&ids](const std::shared_ptr<MajorInfo> &major) {
        return major->majorId && ids.contains(*major->majorId);
    });
}

void FormSelectCollectedMajViewController::reloadCurrentViewData()
{
    removeNoDataView();
    getMajorData();
}

int FormSelectCollectedMajViewController::numberOfRows(TableView *, int)
{
    return int(majorList.size());
}

TableViewCell *FormSelectCollectedMajViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    return FormPickerCell::majorCell(table, *majorList.at(indexPath.row));
}

qreal FormSelectCollectedMajViewController::heightForRow(TableView *, const TableViewIndexPath &)
{
    return FormPickerCell::majorRowHeight();
}

void FormSelectCollectedMajViewController::didSelectRow(TableView *, const TableViewIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= majorList.size())
        return;
    const std::shared_ptr<MajorInfo> major = majorList.at(indexPath.row);
    if (delegate)
        delegate->didFinishSelectCollectedMajor(*major);
    FormPickerNavigation::popPastOpener(this);
}
