#include "FormSelectMajorViewController.h"

#include "Controller/Form/FormSearchMajorViewController.h"
#include "Controller/Form/FormSelectCollectedMajViewController.h"
#include "Controller/Form/SelectMajorDelegate.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Network/FormNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/Form/FormPickerCell.h"
#include "foundation/Strings.h"
#include "ui/NavigationController.h"
#include "ui/PagedList.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QPointer>
#include <QSet>

namespace {

std::optional<QString> present(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

FormSelectMajorViewController::FormSelectMajorViewController(QObject *parent)
    : BaseViewController(parent)
    , m_majors(new PagedList(0, this))
{
    setUpMajors();
    setTitle(Strings::localized(QStringLiteral("form_select_major")));
}

FormSelectMajorViewController::~FormSelectMajorViewController()
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_add_maj_back"));
    // The table asks this screen for its rows while it goes: it goes first.
    delete m_tableView.data();
}

void FormSelectMajorViewController::configureData()
{
    getMajorData();
}

void FormSelectMajorViewController::initUI()
{
    m_tableView = FormPickerCell::addGreyList(view(), true, 0, this, this);
}

void FormSelectMajorViewController::getMajorData()
{
    removeNoDataView();
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    m_majors->reload();
}

void FormSelectMajorViewController::setUpMajors()
{
    m_majors->setRequest([this](qint64, int, const PagedList::Done &done) {
        BaseRequestInfo info;
        info.locName = present(paramLocName);
        info.wenli = present(paramWl);
        const QString token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token")).toString();
        info.token = token.isEmpty() ? std::nullopt : std::optional<QString>(token);
        info.score = present(paramScore);
        info.schId = present(schoolId);
        info.batch = present(batch);
        info.zhinengId = present(zhinengId);
        FormNetworkUtil().getFormRecommendMajor(info, [done](const QJsonObject &answer) { done(answer); },
                                                [done] { done(std::nullopt); });
    });
    m_majors->setMap([this](const QJsonObject &answer, bool) {
        majorList = MajorBaseInfo::selectMajorsOf(answer);
        composeMajorList();
        return PagedList::Page::taken(int(majorList.size()));
    });
    m_majors->didLoad = [this](bool, const PagedList::Page &) {
        if (m_tableView)
            m_tableView->reloadData();
        dismissProgressHud();
    };
    m_majors->didFail = [this](const PagedList::Failure &) { showReloadDataView(); };
}

void FormSelectMajorViewController::composeMajorList()
{
    QSet<QString> ids;
    for (const QString &id : std::as_const(majorIds))
        if (!id.isEmpty())
            ids.insert(id);
    if (ids.isEmpty())
        return;
    majorList.removeIf([&ids](const std::shared_ptr<MajorInfo> &major) {
        return major->majorId && ids.contains(*major->majorId);
    });
}

void FormSelectMajorViewController::reloadCurrentViewData()
{
    removeNoDataView();
    getMajorData();
}

void FormSelectMajorViewController::gotoSearch()
{
    auto *search = new FormSearchMajorViewController;
    search->delegate = this;
    if (navigationController())
        navigationController()->pushViewController(search, false);
    else
        delete search;
}

void FormSelectMajorViewController::openCollected()
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_add_maj_collect"));
    auto *collected = new FormSelectCollectedMajViewController;
    collected->majorIds = majorIds;
    collected->schoolId = schoolId;
    collected->paramLocName = paramLocName;
    collected->paramScore = paramScore;
    collected->paramWl = paramWl;
    collected->delegate = this;
    if (navigationController())
        navigationController()->pushViewController(collected, true);
    else
        delete collected;
}

void FormSelectMajorViewController::didFinishSelectCollectedMajor(const MajorInfo &major)
{
    if (delegate)
        delegate->didFinishSelectMajor(major);
}

void FormSelectMajorViewController::didFinishSelectSearchMajor(const MajorInfo &major)
{
    if (delegate)
        delegate->didFinishSelectMajor(major);
}

int FormSelectMajorViewController::numberOfRows(TableView *, int section)
{
    return section == 0 ? 1 : int(majorList.size());
}

TableViewCell *FormSelectMajorViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    if (indexPath.section == 0)
        return FormPickerCell::entryCell(table);
    return FormPickerCell::majorCell(table, *majorList.at(indexPath.row));
}

qreal FormSelectMajorViewController::heightForRow(TableView *, const TableViewIndexPath &indexPath)
{
    return indexPath.section == 0 ? FormPickerCell::entryRowHeight() : FormPickerCell::majorRowHeight();
}

qreal FormSelectMajorViewController::heightForHeader(TableView *, int section)
{
    return Screen::scaled(section == 0 ? 3 : 8.5);
}

void FormSelectMajorViewController::didSelectRow(TableView *, const TableViewIndexPath &indexPath)
{
    if (indexPath.section == 0) {
        openCollected();
        return;
    }
    if (indexPath.row < 0 || indexPath.row >= majorList.size())
        return;
    const std::shared_ptr<MajorInfo> major = majorList.at(indexPath.row);
    if (delegate)
        delegate->didFinishSelectMajor(*major);
    gotoBack();
}
