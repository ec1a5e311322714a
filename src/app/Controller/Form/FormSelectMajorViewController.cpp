/*
 * Shows the majors recommended for a slot's school and passes the chosen one to the delegate.
 * setUpMajors wires the PagedList once; after that the first load and the reload view both go
 * through getMajorData, which sends the request, refills and filters majorList and then redraws
 * the table. Majors picked on the collected or search screen come back through the didFinish
 * methods and reach the same delegate, so the opener needn't know where a choice came from.
 */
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
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QPointer>
#include <QSet>

FormSelectMajorViewController::FormSelectMajorViewController(QObject *parent)
    : FormPickerViewController(parent)
    , m_majors(new PagedList(0, this))
{
    setUpMajors();
    setTitle(Strings::localized(QStringLiteral("form_select_major")));
}

FormSelectMajorViewController::~FormSelectMajorViewController()
{
    // Being in the destructor, this event goes out however the picker ends, after a choice as well
    // as after going back.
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
    // The overlay goes up before the request starts, and didLoad takes it down once the rows are
    // in the table.
    ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    m_majors->reload();
}

void FormSelectMajorViewController::setUpMajors()
{
    m_majors->setRequest([this](qint64, int, const PagedList::Done &done) {
        // The request is built afresh inside the callback, so each load reads the inputs and the
        // token as they are then. An empty token is left out of the request instead of being sent
        // as an empty value.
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
        // The list is replaced, not appended to, since one answer holds all the majors. The count
        // reported below is taken after the filter: 10 majors of which 2 are in the slot give 8.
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
    // Empty ids are skipped: majorIds of "12", "" and "7" gives a set of two. A major whose own id
    // is missing or empty is thus never removed.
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
    // The new screen has no parent, so without a navigation controller nobody would own it and it
    // is deleted here. Once pushed, it holds a plain pointer to this picker, which must outlive
    // it.
    if (navigationController())
        navigationController()->pushViewController(search, false);
    else
        delete search;
}

void FormSelectMajorViewController::openCollected()
{
    addAnalyticsEvent(QStringLiteral("volunteer_detail_add_maj_collect"));
    auto *collected = new FormSelectCollectedMajViewController;
    // The collected screen gets copies of the inputs: a later change to majorIds here does not
    // reach a screen that is already open.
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

// Only forwards the major. The collected screen returns the stack itself after its choice, so
// nothing is popped here.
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

TableViewCell *FormSelectMajorViewController::cellAt(TableView *table, int row)
{
    return FormPickerCell::majorCell(table, *majorList.at(row));
}

qreal FormSelectMajorViewController::rowHeight() const
{
    return FormPickerCell::majorRowHeight();
}

void FormSelectMajorViewController::chooseRow(int row)
{
    // The shared pointer copy keeps the major alive during the call, even if the delegate's work
    // leads to majorList being refilled.
    const std::shared_ptr<MajorInfo> major = majorList.at(row);
    if (delegate)
        delegate->didFinishSelectMajor(*major);
}
