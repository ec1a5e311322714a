#include "FormSelectCollectedSchViewController.h"

#include "Controller/Form/FormPickerNavigation.h"
#include "Controller/Form/SelectCollectedSchoolDelegate.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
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

FormSelectCollectedSchViewController::FormSelectCollectedSchViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("form_select_sch_collect")));
}

FormSelectCollectedSchViewController::~FormSelectCollectedSchViewController()
{
    // The table asks this screen for its rows while it goes: it goes first.
    delete m_tableView.data();
}

void FormSelectCollectedSchViewController::configureData()
{
    getSchoolData();
}

void FormSelectCollectedSchViewController::initUI()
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

void FormSelectCollectedSchViewController::getSchoolData()
{
    const QString token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token")).toString();
    paramDict = QVariantMap{{QStringLiteral("loc_name"), paramLocName.isNull() ? QString(QLatin1String("")) : paramLocName},
                            {QStringLiteral("wl"), paramWenli.isNull() ? QString(QLatin1String("")) : paramWenli},
                            {QStringLiteral("score"), paramScore.isNull() ? QString(QLatin1String("")) : paramScore},
                            {QStringLiteral("token"), token}};
    removeNoDataView();
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    const int generation = ++m_generation;
    QPointer<FormSelectCollectedSchViewController> self(this);
    FormNetworkUtil().getFormCollectedSchool(
        paramDict,
        [self, generation](const QJsonObject &answer) {
            if (!self || generation != self->m_generation)
                return;
            const auto mapped = ModelMapper::map<SchoolBaseInfo>(std::optional<QJsonObject>(answer));
            self->schoolList.clear();
            if (mapped && mapped->schoolList)
                for (const auto &school : *mapped->schoolList)
                    if (school)
                        self->schoolList.append(school);
            if (self->schoolList.isEmpty()) {
                self->dismissProgressHud();
                self->showHudInfo(Strings::localized(QStringLiteral("form_select_no_collected_school")));
                return;
            }
            self->composeSchoolList();
            if (self->m_tableView)
                self->m_tableView->reloadData();
            self->dismissProgressHud();
        },
        [self, generation] {
            if (self && generation == self->m_generation)
                self->showReloadDataView();
        });
}

void FormSelectCollectedSchViewController::composeSchoolList()
{
    if (schoolIds.isEmpty())
        return;
    const QSet<QString> ids(schoolIds.cbegin(), schoolIds.cend());
    schoolList.removeIf([&ids](const std::shared_ptr<SchoolInfo> &school) {
        return school->schId && ids.contains(*school->schId);
    });
}

void FormSelectCollectedSchViewController::reloadCurrentViewData()
{
    removeNoDataView();
    getSchoolData();
}

int FormSelectCollectedSchViewController::numberOfRows(TableView *, int)
{
    return int(schoolList.size());
}

TableViewCell *FormSelectCollectedSchViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    FormPickerCell::SchoolStyle style;
    style.forceBadge = indexPath.row < 3;
    style.unboundedName = true;
    return FormPickerCell::schoolCell(table, *schoolList.at(indexPath.row), style);
}

qreal FormSelectCollectedSchViewController::heightForRow(TableView *, const TableViewIndexPath &)
{
    return FormPickerCell::schoolRowHeight();
}

void FormSelectCollectedSchViewController::didSelectRow(TableView *, const TableViewIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= schoolList.size())
        return;
    const std::shared_ptr<SchoolInfo> school = schoolList.at(indexPath.row);
    if (delegate)
        delegate->didFinishSelectCollectedSchool(*school);
    FormPickerNavigation::popPastOpener(this);
}
