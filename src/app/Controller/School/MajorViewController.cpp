/*
 * Loads one major and shows it in a header with three tabs. The answer to getMajorInfo is kept in
 * majorInfoDict and drives the rest: header and tabs first, then the title, the heart and the
 * intro. The intro tab is handed its data by this page, while the employment and school tabs start
 * their own requests when their diploma is set. majorId and diplomaType must be set before the
 * page asks for its data, since the request and the tabs read them.
 */
#include "MajorViewController.h"

#include "MajorEmploymentViewController.h"
#include "MajorIntrolViewController.h"
#include "MajorRecommendSchoolViewController.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/DetailHeaderTitles.h"
#include "foundation/Strings.h"

MajorViewController::MajorViewController(QObject *parent) : DetailPageViewController(parent) {}

MajorViewController::~MajorViewController() = default;

void MajorViewController::requestPageInfo()
{
    getMajorInfo();
}

void MajorViewController::getMajorInfo()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    info.diploma = diplomaType;
    info.wenli = user.value(QStringLiteral("user_wenli")).toString();
    // The token is filled in just when the profile holds one; otherwise the field keeps its
    // default.
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        info.token = user.value(QStringLiteral("user_token")).toString();
    info.majorId = majorId;
    SelectNetworkUtil().getMajorInfoIntro(info, pageAnswer([this](const QVariantMap &data) {
        majorInfoDict = data;
        // Must run before the intro is filled below: on the first answer this call creates
        // m_introVC, and without it the data would not reach the tab.
        initHeaderView();
        setTitle(majorInfoDict.value(QStringLiteral("major_name")).toString());
        isCollect = majorInfoDict.value(QStringLiteral("is_collected")).toBool();
        setHeart();
        if (m_introVC)
            m_introVC->setMajorInfoDict(majorInfoDict);
    }));
}

// Reads majorInfoDict, so the answer has to be stored first. A major code of 0809 gives the
// localized label, a full-width colon and 0809.
QString MajorViewController::codeLine() const
{
    return QStringLiteral("%1：%2").arg(Strings::localized(QStringLiteral("major_code")), majorInfoDict.value(QStringLiteral("major_code")).toString());
}

void MajorViewController::initHeaderView()
{
    if (hasTabs()) {
        // The subtitle is passed back unchanged, so the code line from the first answer stays
        // while the name is renewed.
        m_titles->setTexts(majorInfoDict.value(QStringLiteral("major_name")).toString(), m_titles->subtitle());
        dismissProgressHud();
        return; // built once: a second answer refreshes the name, the heart and the intro
    }
    m_titles = addHeaderTitles();
    m_titles->setTexts(majorInfoDict.value(QStringLiteral("major_name")).toString(), codeLine());
    showHeaderChildren();

    m_introVC = new MajorIntrolViewController;
    m_employmentVC = new MajorEmploymentViewController;
    m_schoolVC = new MajorRecommendSchoolViewController;
    installTabs({Strings::localized(QStringLiteral("major_tab_intro")), Strings::localized(QStringLiteral("major_tab_employment")),
                 Strings::localized(QStringLiteral("major_tab_recommend_school"))},
                {QStringLiteral("maj_intro"), QStringLiteral("maj_employment"), QStringLiteral("maj_recommend_sch")},
                {m_introVC, m_employmentVC, m_schoolVC}, 0);
    // Each asks for its data once its diploma is set, after the id.
    m_employmentVC->setMajorId(majorId);
    m_employmentVC->setDiplomaType(diplomaType);
    m_schoolVC->setMajorId(majorId);
    m_schoolVC->setDiplomaType(diplomaType);
    showFirstTab();
    dismissProgressHud();
}

DetailPageViewController::CollectTarget MajorViewController::collectTarget() const
{
    return {QStringLiteral("major"), majorId, QStringLiteral("user_collect_major_count"), QStringLiteral("collect_alert_add_major_success")};
}
