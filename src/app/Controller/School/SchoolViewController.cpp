#include "SchoolViewController.h"

#include "SchoolEmploymentViewController.h"
#include "SchoolEnrollViewController.h"
#include "SchoolIntroViewController.h"
#include "SchoolMajorViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Model/SchoolInfo.h"
#include "Network/CollectNetworkUtil.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/SchoolHeaderTexts.h"
#include "View/SwitchView.h"
#include "foundation/ModelMapper.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/FadingNavigationController.h"
#include "ui/FontWarmer.h"
#include "ui/NavigationController.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// Well after the first frame (a student does not tap a tab sooner), and before a tap is likely.
constexpr int kFontWarmDelayMs = 250;

} // namespace

SchoolViewController::SchoolViewController(QObject *parent) : DetailPageViewController(parent) {}

SchoolViewController::~SchoolViewController() = default;

void SchoolViewController::requestPageInfo()
{
    getSchoolInfo();
}

void SchoolViewController::getSchoolInfo()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    info.wenli = user.value(QStringLiteral("user_wenli")).toString();
    info.schId = schId;
    if (user.contains(QStringLiteral("user_last_score")))
        info.score = user.value(QStringLiteral("user_last_score")).toString();
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        info.token = user.value(QStringLiteral("user_token")).toString();
    const int generation = ++m_generation;
    QPointer<SchoolViewController> self(this);
    SelectNetworkUtil().getSchoolInfo(info, [self, generation](const std::optional<QJsonObject> &answer) {
        if (!self || generation != self->m_generation)
            return;
        if (!answer) {
            // The request layer shows why; the page offers a reload.
            self->dismissProgressHud();
            self->showReloadDataView();
            return;
        }
        self->schInfo = ModelMapper::map<SchoolInfo>(answer->value(QStringLiteral("data")));
        if (!self->schInfo) {
            self->setTitle(QString());
            self->dismissProgressHud();
            const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
            self->showHudInfo(error.message.isEmpty() ? Strings::localized(QStringLiteral("alert_cannot_connect_server")) : error.message);
            return;
        }
        self->isCollect = self->schInfo->isCollected;
        self->setHeart();
        self->setTitle(self->schInfo->schName.value_or(QString()));
        self->initHeaderView();
    });
}

void SchoolViewController::initHeaderView()
{
    if (hasTabs()) {
        dismissProgressHud();
        return; // built once: a second answer only refreshes the title and the heart
    }
    const int W = Screen::width();
    const int H = Screen::height();
    QStringList tags;
    if (schInfo->is985)
        tags << QStringLiteral("985");
    if (schInfo->is211)
        tags << QStringLiteral("211");
    tags << schInfo->schType.value_or(QString());
    m_headerTexts = new SchoolHeaderTexts(headerView());
    // The logo's top left; the texts stand 20 right of it.
    m_headerTexts->move(20, 70);
    m_headerTexts->setContent(schInfo->schName.value_or(QString()), tags,
                              SchoolHeaderTexts::rankingTitle(Strings::localized(QStringLiteral("school_ranking")), schInfo->schRankIndex), W);
    m_headerTexts->setLogoAddress(schInfo->schLogo.value_or(QString()));

    // Made after the header was shown: show them too.
    showHeaderChildren();

    m_enrollVC = new SchoolEnrollViewController;
    m_introVC = new SchoolIntroViewController;
    m_majorVC = new SchoolMajorViewController;
    m_employmentVC = new SchoolEmploymentViewController;
    installTabs({Strings::localized(QStringLiteral("school_tab_enroll")), Strings::localized(QStringLiteral("school_tab_intro")),
                 Strings::localized(QStringLiteral("school_tab_open_major")), Strings::localized(QStringLiteral("school_tab_employment"))},
                {QStringLiteral("sch_enroll"), QStringLiteral("sch_intro"), QStringLiteral("sch_open_major"), QStringLiteral("sch_employment")},
                {m_enrollVC, m_introVC, m_majorVC, m_employmentVC}, 0, {H, H, H - kHeaderHeight, H});
    // The enrolment tab is shown first and given its id last.
    for (SchoolTabViewController *tab : {static_cast<SchoolTabViewController *>(m_introVC), static_cast<SchoolTabViewController *>(m_majorVC),
                                         static_cast<SchoolTabViewController *>(m_employmentVC), static_cast<SchoolTabViewController *>(m_enrollVC)})
        tab->setSchId(schId);
    showFirstTab();
    dismissProgressHud();
    // Once the first frame is out, the hidden tabs' fonts are loaded while the student reads it; which
    // fonts they are is worked out then too, not during the open.
    QTimer::singleShot(kFontWarmDelayMs, this, [this] {
        QList<QFont> fonts;
        for (const SchoolTabViewController *tab : {static_cast<SchoolTabViewController *>(m_introVC), static_cast<SchoolTabViewController *>(m_majorVC),
                                                   static_cast<SchoolTabViewController *>(m_employmentVC)})
            if (tab)
                fonts += tab->rowFonts();
        FontWarmer::warmLater(this, fonts, 0);
    });
}

DetailPageViewController::CollectTarget SchoolViewController::collectTarget() const
{
    return {QStringLiteral("sch"), schId, QStringLiteral("user_collect_sch_count"), QStringLiteral("collect_alert_add_sch_success")};
}

QPointF SchoolViewController::backImageOffset() const
{
    // The picture is inset by 15 on its left only, and so centred in room 15 wider on that side:
    // it stands 7.5 further left.
    return {-7.5, 0};
}
