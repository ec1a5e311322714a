/*
 * Fills one table from three chained requests: school intro, school employment, then career
 * detail. A request is sent once the answer before it has been accepted and stored, and buildCells
 * runs after the third, so a round that fails midway adds no rows. A generation number ties the
 * answers to their round: requestIntro raises it, and accept drops answers that carry an older
 * one. A failed answer brings up the reload view, and a reload starts again from the intro.
 */
#include "InfoCellListViewController.h"

#include "DevServerProcess.h"

#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/EducationDistCellNode.h"
#include "View/EmploymentSalaryCellNode.h"
#include "View/IntroTextCellNode.h"
#include "View/MaleFemaleRatioCellNode.h"
#include "View/ProspectAnalysisCellNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/TabHeaderNode.h"
#include "View/TabListBarCellNode.h"
#include "View/TabListCellNode.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/NodeTableView.h"

#include <QJsonArray>
#include <QPointer>
#include <QVBoxLayout>

// This runs during static initialisation, whose order between source files is unspecified, so
// sampleSchoolId must not depend on a global object of another file.
const QString InfoCellListViewController::kSampleSchoolId = DevServerProcess::sampleSchoolId();
const QString InfoCellListViewController::kSampleCareerId = QStringLiteral("30001");

namespace {

// Gives the user's part of a request, read afresh from the stored config at each step of the
// chain; the caller adds the school or career id.
BaseRequestInfo requestInfo()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    const QString wenli = user.value(QStringLiteral("user_wenli")).toString();
    // A missing key and an empty string both end up as "li".
    info.wenli = wenli.isEmpty() ? QStringLiteral("li") : wenli;
    // Without the key the score keeps the default of BaseRequestInfo. A key with an empty value is
    // still copied, whereas the token below is tested by value.
    if (user.contains(QStringLiteral("user_last_score")))
        info.score = user.value(QStringLiteral("user_last_score")).toString();
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        info.token = user.value(QStringLiteral("user_token")).toString();
    return info;
}

} // namespace

InfoCellListViewController::InfoCellListViewController(QObject *parent) : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("info_cells_title")));
}

void InfoCellListViewController::initUI()
{
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    // The view owns the table as its Qt parent; m_tableView just refers to it.
    m_tableView = new NodeTableView(view());
    m_tableView->setObjectName(QStringLiteral("infoCellTable"));
    column->addWidget(m_tableView);
}

void InfoCellListViewController::configureData()
{
    requestIntro();
}

// Starts a whole new round, even if the failure was in the second or third request. The raised
// generation makes late answers of the old round harmless to the new one.
void InfoCellListViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    requestIntro();
}

bool InfoCellListViewController::accept(const std::optional<QJsonObject> &answer, int generation)
{
    // Checked before anything is shown, so that an old failure cannot put the reload view over a
    // newer round. Example: an answer sent in round 1 arrives after a reload made m_generation 2;
    // 1 differs from 2, and it is dropped silently.
    if (generation != m_generation)
        return false; // a newer round of requests is under way
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    // Code 0 is not enough: if data is missing, null or an array, the answer counts as failed,
    // because the callers read it as an object.
    if (error.code == 0 && answer && answer->value(QStringLiteral("data")).isObject())
        return true;
    // With no answer at all there is no message from the server to show, and the reload view
    // appears alone.
    if (answer && !error.message.isEmpty())
        showHudInfo(error.message);
    showReloadDataView();
    return false;
}

void InfoCellListViewController::requestIntro()
{
    // Raising the number here makes every request still under way belong to an old round.
    const int generation = ++m_generation;
    BaseRequestInfo info = requestInfo();
    info.schId = kSampleSchoolId;
    // The controller may be destroyed before the answer comes. The QPointer then turns null, and
    // the callback returns before it touches a member.
    QPointer<InfoCellListViewController> self(this);
    SelectNetworkUtil().getSchoolIntro(info, [self, generation](const std::optional<QJsonObject> &answer) {
        // The order matters: accept is a member call and needs a live self, and the answer may be
        // dereferenced below because accept gives true just for one that holds a value.
        if (!self || !self->accept(answer, generation))
            return;
        self->m_intro = answer->value(QStringLiteral("data")).toObject();
        self->requestEmployment();
    });
}

void InfoCellListViewController::requestEmployment()
{
    // The number is copied, not raised: accept has just matched it in the intro callback, so this
    // request continues the same round.
    const int generation = m_generation;
    BaseRequestInfo info = requestInfo();
    info.schId = kSampleSchoolId;
    QPointer<InfoCellListViewController> self(this);
    SelectNetworkUtil().getSchoolEmployment(info, [self, generation](const std::optional<QJsonObject> &answer) {
        if (!self || !self->accept(answer, generation))
            return;
        self->m_employment = answer->value(QStringLiteral("data")).toObject();
        self->requestCareer();
    });
}

void InfoCellListViewController::requestCareer()
{
    const int generation = m_generation;
    BaseRequestInfo info = requestInfo();
    // The career id travels in this general field; schId is left unset for this request.
    info.reserveField1 = kSampleCareerId;
    QPointer<InfoCellListViewController> self(this);
    SelectNetworkUtil().getZhinengDetail(info, [self, generation](const std::optional<QJsonObject> &answer) {
        if (!self || !self->accept(answer, generation))
            return;
        self->m_career = answer->value(QStringLiteral("data")).toObject();
        self->buildCells();
    });
}

void InfoCellListViewController::buildCells()
{
    // The table exists once initUI has run; without it there is nowhere to put the rows.
    if (!m_tableView)
        return;
    // Without this a reload would add a second set of rows below the first.
    m_tableView->clear();
    const QVariantMap intro = m_intro.toVariantMap();
    const QVariantMap employment = m_employment.toVariantMap();
    const QVariantMap career = m_career.toVariantMap();

    m_tableView->appendNode(TabHeaderNode::initWithParam(intro.value(QStringLiteral("sch_name")).toString()));
    m_tableView->appendNode(IntroTextCellNode::initWithParamDict({{QStringLiteral("text"), intro.value(QStringLiteral("intro"))}}));
    // The default 0 stands in for a missing key; a key that is present with a null value is passed
    // on as it is.
    m_tableView->appendNode(MaleFemaleRatioCellNode::initWithParamDict(
        {{QStringLiteral("maleRatio"), intro.value(QStringLiteral("male_ratio"), 0)},
         {QStringLiteral("femaleRatio"), intro.value(QStringLiteral("female_ratio"), 0)},
         {QStringLiteral("sampleCount"), intro.value(QStringLiteral("sample_cnt"), 0)}}));

    const qint64 sample = NumberText::integerOf(employment.value(QStringLiteral("stat_item")).toMap().value(QStringLiteral("sample_count")));
    m_tableView->appendNode(TabHeaderNode::initWithParam(ToolsUtil::getDataCredibilityParam(sample)));
    m_tableView->appendNode(EmploymentSalaryCellNode::initWithParamDict(employment, EmploymentSalaryCellNode::School));

    m_tableView->appendNode(SubTitleBarCellNode::initWithParam(
        {Strings::localized(QStringLiteral("major_name")), Strings::localized(QStringLiteral("salary"))}));
    const QVariantList ranked = employment.value(QStringLiteral("salary_major_list")).toList();
    // The rank is the place in the server's list, counted from 1: index 0 becomes rank 1. Nothing
    // is sorted here.
    for (int i = 0; i < ranked.size(); ++i) {
        const QVariantMap m = ranked.at(i).toMap();
        m_tableView->appendNode(TabListCellNode::initWithParam(
            {m.value(QStringLiteral("major_name")).toString(), m.value(QStringLiteral("salary")).toString()}, i + 1, true));
    }
    for (const QVariant &item : employment.value(QStringLiteral("ind_info_list")).toList()) {
        const QVariantMap m = item.toMap();
        m_tableView->appendNode(TabListBarCellNode::initWithParam(
            {{QStringLiteral("text"), m.value(QStringLiteral("industry_name"))}, {QStringLiteral("value"), m.value(QStringLiteral("ratio"))}}));
    }

    m_tableView->appendNode(TabHeaderNode::initWithParam(career.value(QStringLiteral("zhineng_name")).toString()));
    m_tableView->appendNode(ProspectAnalysisCellNode::initWithParamDict(career));
    m_tableView->appendNode(EducationDistCellNode::initWithParamDict(career));
    const QVariantList majors = career.value(QStringLiteral("major_list")).toList();
    for (int i = 0; i < majors.size(); ++i) {
        const QVariantMap m = majors.at(i).toMap();
        auto *row = TabListCellNode::initWithParam(
            {m.value(QStringLiteral("major_name")).toString(), m.value(QStringLiteral("salary5")).toString()}, i + 1, true);
        // Set before the row is appended; the ranked majors of the school above keep the default.
        row->isShouldNotShowArrow = true;
        m_tableView->appendNode(row);
    }
    const QVariantMap genderInfo = career.value(QStringLiteral("gender_info")).toMap();
    // The sample size is added up from the two head counts here, where the intro has a count of
    // its own: 3000 men and 2000 women would give 5000.
    m_tableView->appendNode(MaleFemaleRatioCellNode::initWithParamDict(
        {{QStringLiteral("maleRatio"), genderInfo.value(QStringLiteral("male_ratio"), 0)},
         {QStringLiteral("femaleRatio"), genderInfo.value(QStringLiteral("female_ratio"), 0)},
         {QStringLiteral("sampleCount"), NumberText::integerOf(genderInfo.value(QStringLiteral("male_count")))
                                             + NumberText::integerOf(genderInfo.value(QStringLiteral("female_count")))}}));
}
