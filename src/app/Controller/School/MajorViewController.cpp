#include "MajorViewController.h"

#include "MajorEmploymentViewController.h"
#include "MajorIntrolViewController.h"
#include "MajorRecommendSchoolViewController.h"
#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"

#include <QLabel>

namespace {

QLabel *headerLabel(QWidget *parent, const QString &name, const QString &font, int size)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::fontWithName(font, size));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

} // namespace

MajorViewController::MajorViewController(QObject *parent) : DetailPageViewController(parent) {}

MajorViewController::~MajorViewController() = default;

void MajorViewController::configureData()
{
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    getMajorInfo();
}

void MajorViewController::getMajorInfo()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    info.diploma = diplomaType;
    info.wenli = user.value(QStringLiteral("user_wenli")).toString();
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        info.token = user.value(QStringLiteral("user_token")).toString();
    info.majorId = majorId;
    const int generation = ++m_generation;
    QPointer<MajorViewController> self(this);
    SelectNetworkUtil().getMajorInfoIntro(info, [self, generation](const std::optional<QJsonObject> &answer) {
        if (!self || generation != self->m_generation)
            return;
        const std::optional<QVariantMap> data = self->pageData(answer);
        if (!data)
            return;
        self->majorInfoDict = *data;
        self->initHeaderView();
        self->setTitle(self->majorInfoDict.value(QStringLiteral("major_name")).toString());
        self->isCollect = self->majorInfoDict.value(QStringLiteral("is_collected")).toBool();
        self->setHeart();
        if (self->m_introVC)
            self->m_introVC->setMajorInfoDict(self->majorInfoDict);
    });
}

void MajorViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    getMajorInfo();
}

void MajorViewController::initHeaderView()
{
    if (hasTabs()) {
        m_nameLabel->setText(majorInfoDict.value(QStringLiteral("major_name")).toString());
        dismissProgressHud();
        return; // built once: a second answer refreshes the texts, the heart and the intro
    }
    const int W = Screen::width();
    const int w = view()->width() > 0 ? view()->width() : W;
    m_nameLabel = headerLabel(headerView(), QStringLiteral("majorName"), QStringLiteral("STHeitiSC-Light"), 22);
    m_nameLabel->setText(majorInfoDict.value(QStringLiteral("major_name")).toString());
    m_nameLabel->setGeometry(0, 60, w, 30);
    auto *line = new QWidget(headerView());
    line->setStyleSheet(QStringLiteral("background: rgb(220,220,220);"));
    line->setGeometry((w - 200) / 2, 60 + 30 + 13, 200, 1);
    m_codeLabel = headerLabel(headerView(), QStringLiteral("majorCode"), QStringLiteral("STHeitiSC-Light"), 14);
    m_codeLabel->setText(QStringLiteral("%1：%2").arg(Strings::localized(QStringLiteral("major_code")),
                                                     majorInfoDict.value(QStringLiteral("major_code")).toString()));
    m_codeLabel->setGeometry(0, line->geometry().bottom() + 1 + 22, w, 15);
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
