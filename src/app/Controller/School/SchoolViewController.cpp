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
#include "View/SwitchView.h"
#include "foundation/ModelMapper.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/FadingNavigationController.h"
#include "ui/ChipLabel.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationItem.h"
#include "ui/PlainLabel.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QIcon>
#include <QScrollBar>

#include <cmath>

namespace {

// The ranking line under the tags: its picture and its title from the left, in white over the header.
// Painted here rather than through a style sheet, which would bring a style of its own to the page.
class SchoolRankingButton : public QPushButton
{
public:
    explicit SchoolRankingButton(QWidget *parent) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QRect textRect = rect();
        if (!icon().isNull()) {
            const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
            const QSize shown = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
            const QRect pictureRect(0, (height() - shown.height()) / 2, shown.width(), shown.height());
            painter.drawPixmap(pictureRect, picture);
            textRect.setLeft(pictureRect.right() + 1 + kPictureSpacing);
        }
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    }

private:
    static constexpr int kPictureSpacing = 4;
};


QLabel *tagLabel(const QString &text, QWidget *parent)
{
    auto *label = new ChipLabel(parent);
    label->setText(text);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 11));
    label->setTextColor(Qt::white);
    label->setChip(QColor(), Qt::white, 3, 4);
    label->adjustSize();
    return label;
}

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
    m_logoView = new QLabel(headerView());
    m_logoView->setObjectName(QStringLiteral("schoolLogo"));
    m_logoView->setGeometry(20, 70, 80, 80);
    m_logoView->setScaledContents(true);
    ImageLoader::setImageWithURL(m_logoView, schInfo->schLogo.value_or(QString()), QPixmap());

    const QString name = schInfo->schName.value_or(QString());
    m_nameLabel = new QLabel(headerView());
    m_nameLabel->setObjectName(QStringLiteral("schoolName"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setWordWrap(true);
    m_nameLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 24));
    PlainLabel::setColor(m_nameLabel, Qt::white);
    m_nameLabel->setText(name);
    const QRectF nameRect = ToolsUtil::getTextRect(name, QSizeF(W - 150, 1e6), m_nameLabel->font());
    m_nameLabel->setGeometry(120, 70, W - 150, qMin(int(std::ceil(nameRect.height())), 2 * QFontMetrics(m_nameLabel->font()).lineSpacing()));

    int x = 120;
    const int tagY = m_nameLabel->geometry().bottom() + 1 + int(14.0 * W / 375);
    QStringList tags;
    if (schInfo->is985)
        tags << QStringLiteral("985");
    if (schInfo->is211)
        tags << QStringLiteral("211");
    tags << schInfo->schType.value_or(QString());
    for (const QString &t : tags) {
        QLabel *tag = tagLabel(t, headerView());
        tag->setGeometry(x, tagY, tag->width(), 20);
        x += tag->width() + 4;
        m_tagLabels << tag;
    }

    m_rankingButton = new SchoolRankingButton(headerView());
    m_rankingButton->setObjectName(QStringLiteral("schoolRanking"));
    m_rankingButton->setFlat(true);
    m_rankingButton->setIcon(QIcon(Images::named(QStringLiteral("rankingwhite_icon"))));
    m_rankingButton->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
    QPalette rankingPalette = m_rankingButton->palette();
    rankingPalette.setColor(QPalette::ButtonText, Qt::white);
    m_rankingButton->setPalette(rankingPalette);
    m_rankingButton->setFocusPolicy(Qt::NoFocus);
    const QString rank = schInfo->schRankIndex >= 1 ? QString::number(schInfo->schRankIndex) : QStringLiteral("-");
    m_rankingButton->setText(Strings::localized(QStringLiteral("school_ranking")) + QLatin1Char(' ') + rank);
    m_rankingButton->setGeometry(120, tagY + 20 + 18, 150, 20);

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
}

DetailPageViewController::CollectTarget SchoolViewController::collectTarget() const
{
    return {QStringLiteral("sch"), schId, QStringLiteral("user_collect_sch_count"), QStringLiteral("collect_alert_add_sch_success")};
}
