#include "UserMainViewController.h"

#include "BuildConfig.h"
#include "Controller/Collect/CollectCounts.h"
#include "Controller/Collect/CollectionListViewController.h"
#include "Controller/TabBarPush.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/FeedbackViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Controller/User/RegisterViewController.h"
#include "Controller/User/SettingViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Network/BaseRequestInfo.h"
#include "Network/UserNetworkUtil.h"
#include "Service/AccountSession.h"
#include "Util/ToolsUtil.h"
#include "View/ActionButton.h"
#include "ui/ExactPlacement.h"
#include "ui/TableView.h"
#include "View/ExactImageView.h"
#include "View/PaintedGroundView.h"
#include "View/Form/PlacedLabel.h"
#include "View/UserCollectCell.h"
#include "View/UserRowsView.h"
#include "foundation/Clock.h"
#include "foundation/Strings.h"
#include "foundation/SystemURLOpener.h"
#include "ui/AccessibleTraits.h"
#include "ui/AppWindow.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/PaintedItems.h"
#include "ui/PaintedTextView.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QHash>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>

#include <cmath>

namespace {
const QColor kHeaderBlue(0, 175, 240);
const QString kSubmitGaokaoInfo = QStringLiteral("Notification_Submit_Gaokao_Info");

struct Counter
{
    const char *titleKey;
    const char *icon;
    const char *eventId;
    int conditionIndex;
};
const Counter kCounters[] = {
    {"user_collect_school", "personal_school", "me_collect_sch", 1},
    {"user_collect_major", "personal_major", "me_collect_major", 2},
    {"user_collect_volunteer", "personal_volunteer", "me_collect_schmaj", 3},
    {"user_collect_occupation", "personal_occupation", "me_collect_job", 4},
};

bool signedIn()
{
    return CollectCounts::signedIn();
}

QPixmap roundedCopy(const QPixmap &source)
{
    const int side = qMin(source.width(), source.height());
    QPixmap out(side, side);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(0, 0, side, side);
    painter.setClipPath(circle);
    painter.drawPixmap(0, 0, source, (source.width() - side) / 2, (source.height() - side) / 2, side, side);
    painter.end();
    out.setDevicePixelRatio(source.devicePixelRatio());
    return out;
}

QPixmap roundAvatar(const QPixmap &source)
{
    if (source.isNull())
        return source;
    // The loader and the image table hand out the same picture each time: each is rounded once, not
    // at every open and every sign-in. A few pictures are kept (the default avatar and the user's).
    static QHash<qint64, QPixmap> rounded;
    if (const auto it = rounded.constFind(source.cacheKey()); it != rounded.constEnd())
        return *it;
    if (rounded.size() >= 4)
        rounded.clear();
    QPixmap &out = rounded[source.cacheKey()];
    out = roundedCopy(source);
    return out;
}

ActionButton *headerButton(const QString &title, QWidget *parent)
{
    // Painted in its exact frame (its left may be a half point), with a hairline white edge; the
    // keyboard's focus widens that edge to 2.
    auto *button = new ActionButton(parent);
    button->setText(title);
    button->setFont(Fonts::systemFont(13.7));
    button->setAccessibleName(title);
    button->setBackgroundColor(kHeaderBlue);
    button->setTitleColor(Qt::white);
    button->setBorderColor(Qt::white);
    button->setCornerRadius(3);
    button->setFocusColor(Qt::white);
    button->setFocusEdgeWidth(2);
    return button;
}

PlacedLabel *whiteLabel(QWidget *parent, qreal size)
{
    auto *label = new PlacedLabel(parent);
    label->setFont(Fonts::systemFont(size));
    label->setTextColor(Qt::white);
    return label;
}
} // namespace

// The dark band under the header paints its clock and the countdown's words itself: a label for the
// words cost its making, polish and paint at every open. A screen reader meets the words as the
// band's one text, where they are drawn.
class CountdownStrip : public PaintedGroundView, public PaintedItemSource
{
public:
    using PaintedGroundView::PaintedGroundView;

    AttributedString runs;
    QString spoken;
    QRectF textFrame;

    int paintedItemCount() const override { return 1; }
    QRect paintedItemRect(int) const override { return textFrame.toAlignedRect(); }
    QString paintedItemName(int) const override { return spoken; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        PaintedGroundView::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Kept inside the words' box, as a view of their own kept them.
        p.setClipRect(textFrame);
        runs.draw(&p, textFrame, Qt::AlignLeft | Qt::AlignVCenter, 1);
    }
};

UserMainViewController::UserMainViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(QString());
    setPrefersNavigationBarHidden(true);
}

UserMainViewController::~UserMainViewController()
{
    addAnalyticsEvent(QStringLiteral("me_back"));
}

QDate UserMainViewController::examDate(const QDate &today)
{
    const QDate thisYear(today.year(), 6, 7);
    return today <= thisYear ? thisYear : QDate(today.year() + 1, 6, 7);
}

QString UserMainViewController::countdownText()
{
    const QDate date = examDate(Clock::now().date());
    return countdownText(date, countdownDays(date));
}

QString UserMainViewController::countdownDays(const QDate &date)
{
    return ToolsUtil::getCountdownDay(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QString UserMainViewController::countdownText(const QDate &date, const QString &days)
{
    return Strings::localizedFormat(QStringLiteral("home_countdown"), {QString::number(date.year()), days});
}

AttributedString UserMainViewController::countdownString(const QDate &date, const QString &days)
{
    // The format places the days: a marker in their place finds where they go.
    const QString marker = QStringLiteral("\x01");
    QString whole = Strings::localizedFormat(QStringLiteral("home_countdown"), {QString::number(date.year()), marker});
    const int at = int(whole.indexOf(marker));
    whole.replace(marker, days);
    AttributedString text(whole, Fonts::boldSystemFont(13), QColor(255, 255, 255, qRound(0.6 * 255)));
    if (at >= 0) {
        text.setFont(Fonts::boldSystemFont(15), at, int(days.size()));
        text.setColor(QColor(255, 255, 255, qRound(0.8 * 255)), at, int(days.size()));
    }
    return text;
}

QWidget *UserMainViewController::countdownStrip() const
{
    return m_countdownStrip;
}

const AttributedString &UserMainViewController::countdownRuns() const
{
    return m_countdownStrip->runs;
}

QRectF UserMainViewController::countdownFrame() const
{
    return m_countdownStrip->textFrame;
}

UserCollectCell *UserMainViewController::collectCell() const
{
    return m_collectCell.data();
}

void UserMainViewController::configureData()
{
    m_itemTitleArray = {{Strings::localized("user_collect_school"), Strings::localized("user_collect_major"),
                         Strings::localized("user_collect_volunteer"), Strings::localized("user_collect_occupation")},
                        {Strings::localized("user_item_setting")},
                        {Strings::localized("setting_user_feedback"), Strings::localized("user_item_share"),
                         Strings::localized("user_item_comment")}};
    m_itemIconArray = {{QStringLiteral("personal_school"), QStringLiteral("personal_major"),
                        QStringLiteral("personal_volunteer"), QStringLiteral("personal_occupation")},
                       {QStringLiteral("personal_set_up")},
                       {QStringLiteral("personal_feedback"), QStringLiteral("personal_share"), QStringLiteral("personal_good")}};
    collectionCount = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    if (signedIn())
        CollectCounts::readStored(collectionCount);
}

void UserMainViewController::initUI()
{
    QWidget *root = view();
    root->setStyleSheet(QString());

    m_headView = new QWidget(root);
    m_headView->setObjectName(QStringLiteral("userHeadView"));
    ViewBackground::fill(m_headView, kHeaderBlue);

    m_avatarView = new ExactImageView(QPixmap(), m_headView);
    m_avatarView->setObjectName(QStringLiteral("userAvatar"));
    m_avatarView->setAccessibleName(Strings::localized("user_avatar"));
    AccessibleTraits::setPicture(m_avatarView);

    // The dark band filled through the palette: a style sheet would restyle the band and what it holds.
    // It paints its clock itself, not through an image view.
    m_countdownStrip = new CountdownStrip(m_headView);
    ViewBackground::fill(m_countdownStrip, QColor(0, 0, 0, 13));
    m_countdownStrip->setPicture(Images::named(QStringLiteral("personal_time")));
    // The days counted once for what is drawn and what is read.
    const QDate exam = examDate(Clock::now().date());
    const QString days = countdownDays(exam);
    m_countdownStrip->runs = countdownString(exam, days);
    m_countdownStrip->spoken = countdownText(exam, days);

    // The signed-out prompt and its buttons are made when the header first shows signed out.
    m_nicknameLabel = whiteLabel(m_headView, 15);
    m_nicknameLabel->setObjectName(QStringLiteral("nicknameLabel"));
    m_profileLabel = whiteLabel(m_headView, 13);
    m_profileLabel->setObjectName(QStringLiteral("profileLabel"));
    // Only its image shows, not dimmed when pressed; the keyboard's focus draws a white edge.
    m_editButton = new ActionButton(m_headView);
    m_editButton->setObjectName(QStringLiteral("editScoreButton"));
    m_editButton->setBackgroundColor(Qt::transparent);
    m_editButton->setIcon(QIcon(Images::named(QStringLiteral("user_edit"))));
    m_editButton->setIconSize(QSize(16, 16));
    m_editButton->setAccessibleName(Strings::localized("user_edit_score"));
    m_editButton->setFocusColor(Qt::white);
    m_editButton->setFocusEdgeWidth(1);
    connect(m_editButton, &QPushButton::clicked, this, [this] { gotoEdit(); });

    makeRows();

    const bool in = signedIn();
    if (in) {
        // The settings read once for both.
        const QVariantMap user = ToolsUtil::getUserConfig();
        m_nicknameLabel->setPlainText(user.value(QStringLiteral("user_nickName")).toString());
        loadAvatar(user.value(QStringLiteral("user_userLogo")).toString());
    } else {
        m_avatarView->setImage(roundAvatar(Images::named(QStringLiteral("User Avatar_default"))));
    }
    // Placed before they are shown: a view shown before it was ever sized is first sized to its hint,
    // its text laid out for a size it never takes.
    layoutViews();
    setSignedInHeader(in);
    root->installEventFilter(this);
}

void UserMainViewController::makeRows()
{
    // One view paints the rows on the grey and holds the counters' title and row above them: a
    // table with its scroll area and a widget per row cost their making, layout and polish at every
    // open, for rows that always fit. The grey is the view's window colour; its rows keep the white
    // base.
    m_rowsView = new UserRowsView(view());
    m_rowsView->setObjectName(QStringLiteral("userItemRows"));
    m_rowsView->setBackgroundRole(QPalette::Window);
    ViewBackground::fill(m_rowsView, QColor(246, 246, 246));
    connect(m_rowsView, &UserRowsView::rowPressed, this, [this](int row) { didSelectRow(row); });

    // The counters' title in the grey above them (its colour, 15 in from each side, centred in the
    // height), painted by the view itself.
    m_collectTitle = new PaintedTextView(Strings::localized("user_my_collect"), QColor(109, 109, 114), m_rowsView);
    m_collectTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_collectTitle->setInsets(QMarginsF(15, 0, 15, 0));

    // The counters paint their columns themselves.
    QList<CollectCountColumn> columns;
    for (const Counter &counter : kCounters)
        columns.append(CollectCountColumn(Strings::localized(counter.titleKey), QString::fromLatin1(counter.icon)));
    auto *cell = new UserCollectCell(columns, m_rowsView);
    cell->setAccessibleName(Strings::localized("user_my_collect"));
    connect(cell, &UserCollectCell::columnPressed, this, [this](int index) { touchCollectionView(index); });
    m_collectCell = cell;
    for (int i = 0; i < CollectCounts::kSlots; ++i)
        resetCollectionCountLabelAtIndex(i);
    setCountLabelsHidden(m_countsHidden);
    // Screen readers meet the title and the counters before the rows, as they are drawn.
    m_rowsView->setWidgetsBeforeRows(2);
}

void UserMainViewController::layoutRows(int width)
{
    // As a grouped table lays its sections out: each a header, its rows and a footer of a tenth of a
    // point, each edge rounded to the nearest point. Heights follow the width.
    const qreal k = width / 375.0;
    const qreal footer = 0.1;
    const qreal rowHeight = 60 * k;
    qreal y = 0;
    const qreal titleHeight = qMax(30 * k, 30.0);
    m_collectTitle->setGeometry(0, 0, width, int(std::lround(titleHeight)));
    y += titleHeight;
    const int countersTop = int(std::lround(y));
    y += 95;
    m_collectCell->setGeometry(0, countersTop, width, int(std::lround(y)) - countersTop);
    m_collectCell->show();
    y += footer;

    QList<UserRowsView::Row> rows;
    QList<std::pair<int, int>> spans;
    for (int section = 1; section < m_itemTitleArray.size(); ++section) {
        y += qMax(15 * k, 15.0);
        const QStringList &titles = m_itemTitleArray.at(section);
        for (int i = 0; i < titles.size(); ++i) {
            const int top = int(std::lround(y));
            y += rowHeight;
            spans.append({top, int(std::lround(y))});
            rows.append({titles.at(i), {}, true, Images::named(m_itemIconArray.at(section).value(i))});
        }
        y += footer;
    }
    m_rowsView->setRows(rows, spans);
}

void UserMainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(AccountBaseViewController::kLoginSuccess, [this](const QVariant &) { handleUserLogin(); });
    observe(AccountSession::kLogout, [this](const QVariant &) { handleLogout(); });
    observe(kSubmitGaokaoInfo, [this](const QVariant &) { handleSubmitGaokaoInfo(); });
    m_isFirstLoadView = true;
}

void UserMainViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    refreshGaokaoInfo();
}

StatusBarStyle UserMainViewController::preferredStatusBarStyle() const
{
    // White over the blue header, which runs under the status bar.
    return StatusBarStyle::LightContent;
}

void UserMainViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (!m_isFirstLoadView)
        reloadCollectionNative();
    m_isFirstLoadView = false;
    setCountLabelsHidden(!signedIn());
}

bool UserMainViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseViewController::eventFilter(watched, event);
}

void UserMainViewController::layoutViews()
{
    if (!m_headView)
        return;
    const qreal w = view()->width();
    const qreal k = w / 375.0;
    const int headHeight = qRound(180 * k);
    m_headView->setGeometry(0, 0, int(w), headHeight);
    // The avatar and the texts beside it lie on half points: each is placed and drawn exactly there.
    const qreal avatarSide = 72 * k;
    const qreal avatarLeft = 21.5 * k;
    const qreal avatarTop = headHeight / 2.0 - 10 - avatarSide / 2;
    m_avatarView->setFrame(QRectF(avatarLeft, avatarTop, avatarSide, avatarSide));

    m_countdownStrip->setGeometry(0, headHeight - 40, int(w), 40);
    // The clock, 18.5 high, centred in the 40-point strip would start at 10.75, between device pixels
    // even at ratio 2: it takes the half point before, at its own size.
    const qreal clockHeight = m_countdownStrip->picture().deviceIndependentSize().height();
    m_countdownStrip->setPictureOrigin(QPointF(15, std::floor((40 - clockHeight) / 2 * 2) / 2));
    const QRectF words(15 + 18 + 10, 0, qMax(0, int(w) - 43 - 10), 40);
    if (words != m_countdownStrip->textFrame) {
        m_countdownStrip->textFrame = words;
        m_countdownStrip->update();
    }

    const qreal labelLeft = avatarLeft + avatarSide + 24 * k;
    const qreal labelWidth = qMax<qreal>(0, w - labelLeft - 15);
    if (m_loginButton) {
        m_noLoginLabel->setFrame(QRectF(labelLeft, avatarTop, labelWidth, 20));
        const qreal buttonWidth = 100 * k;
        ExactPlacement::place(m_loginButton, QRectF(labelLeft, avatarTop + 20 + 10, buttonWidth, 27));
        ExactPlacement::place(m_registerButton, QRectF(labelLeft + buttonWidth + 10, avatarTop + 20 + 10, buttonWidth, 27));
    }

    m_nicknameLabel->setFrame(QRectF(labelLeft, avatarTop + 5, labelWidth, 20));
    const qreal profileTop = avatarTop + 5 + 20 + 10 * k;
    const qreal profileWidth = qMax<qreal>(0, qMin<qreal>(labelWidth - 40, std::ceil(m_profileLabel->naturalWidth())));
    m_profileLabel->setFrame(QRectF(labelLeft, profileTop, profileWidth, 20));
    // The 16-point image lies 15 right of the profile line, centred on it; the button is as wide as
    // the image and 24 high to be easy to hit.
    ExactPlacement::place(m_editButton, QRectF(labelLeft + profileWidth + 15, profileTop + 10 - 12, 16, 24));

    m_rowsView->setGeometry(0, headHeight, int(w), qMax(0, view()->height() - headHeight));
    // Row and title heights follow the width.
    if (int(w) != m_laidOutWidth) {
        m_laidOutWidth = int(w);
        layoutRows(int(w));
    }
}

void UserMainViewController::makeSignedOutHeader()
{
    if (m_loginButton || !m_headView)
        return;
    m_noLoginLabel = whiteLabel(m_headView, 15);
    m_noLoginLabel->setPlainText(Strings::localized("user_alert_no_login"));
    m_loginButton = headerButton(Strings::localized("user_title_login_button"), m_headView);
    m_loginButton->setObjectName(QStringLiteral("meLoginButton"));
    connect(m_loginButton, &QPushButton::clicked, this, [this] { clickLogin(); });
    m_registerButton = headerButton(Strings::localized("user_title_register_button"), m_headView);
    m_registerButton->setObjectName(QStringLiteral("meRegisterButton"));
    connect(m_registerButton, &QPushButton::clicked, this, [this] { clickRegister(); });
    // Where they stood when made with the header: drawn and read before the signed-in texts, and
    // reached by the keyboard in that order.
    for (QWidget *part : {static_cast<QWidget *>(m_noLoginLabel), static_cast<QWidget *>(m_loginButton),
                          static_cast<QWidget *>(m_registerButton)})
        part->stackUnder(m_nicknameLabel);
    QWidget::setTabOrder(m_noLoginLabel, m_loginButton);
    QWidget::setTabOrder(m_loginButton, m_registerButton);
    layoutViews();
}

ActionButton *UserMainViewController::loginButton()
{
    makeSignedOutHeader();
    return m_loginButton;
}

ActionButton *UserMainViewController::registerButton()
{
    makeSignedOutHeader();
    return m_registerButton;
}

PlacedLabel *UserMainViewController::noLoginLabel()
{
    makeSignedOutHeader();
    return m_noLoginLabel;
}

void UserMainViewController::setSignedInHeader(bool in)
{
    if (!in)
        makeSignedOutHeader();
    if (m_loginButton) {
        m_noLoginLabel->setVisible(!in);
        m_loginButton->setVisible(!in);
        m_registerButton->setVisible(!in);
    }
    m_nicknameLabel->setVisible(in);
    m_profileLabel->setVisible(in);
    m_editButton->setVisible(in);
}

void UserMainViewController::loadAvatar(const QString &address)
{
    ExactImageView *avatar = m_avatarView;
    ImageLoader::loadImage(
        avatar, address, Images::named(QStringLiteral("User Avatar_default")),
        [avatar] { return (avatar->frame().size() * avatar->devicePixelRatio()).toSize(); },
        [avatar](const QPixmap &image) { avatar->setImage(roundAvatar(image)); });
}

void UserMainViewController::setCountLabelsHidden(bool hidden)
{
    m_countsHidden = hidden;
    if (m_collectCell)
        m_collectCell->setCountsHidden(hidden);
}

void UserMainViewController::presentInOwnStack(BaseViewController *screen)
{
    presentViewController(new NavigationController(screen), true);
}

void UserMainViewController::gotoEdit()
{
    addAnalyticsEvent(QStringLiteral("me_edit_score"));
    TabBarPush::pushHidingBottomBar(this, new InputViewController);
}

void UserMainViewController::clickLogin()
{
    addAnalyticsEvent(QStringLiteral("me_login"));
    presentInOwnStack(new LoginViewController);
}

void UserMainViewController::clickRegister()
{
    addAnalyticsEvent(QStringLiteral("me_register"));
    presentInOwnStack(new RegisterViewController);
}

void UserMainViewController::refreshGaokaoInfo(const QVariant &)
{
    if (!m_profileLabel)
        return;
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap app = ToolsUtil::getAppConfig();
    const QString track = user.value(QStringLiteral("user_wenli")).toString() == QLatin1String("wen")
                              ? Strings::localized("user_profile_wen")
                              : Strings::localized("user_profile_li");
    m_profileLabel->setPlainText(Strings::format(QStringLiteral("%@  %@  %@"),
                                            {app.value(QStringLiteral("current_location")), track,
                                             user.value(QStringLiteral("user_last_score"))}));
    layoutViews();
}

void UserMainViewController::refreshUIAfterUserLogin()
{
    if (!m_headView)
        return;
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QString logo = user.value(QStringLiteral("user_userLogo")).toString();
    if (!logo.isEmpty())
        loadAvatar(logo);
    m_nicknameLabel->setPlainText(user.value(QStringLiteral("user_nickName")).toString());
    setSignedInHeader(true);
    layoutViews();
}

void UserMainViewController::handleUserLogin()
{
    setCountLabelsHidden(false);
    BaseRequestInfo info;
    const QVariant token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token"));
    if (!ToolsUtil::checkIsNull(token))
        info.token = token.toString();
    QPointer<UserMainViewController> self(this);
    UserNetworkUtil().loadGaokaoInfo(info, [self](const std::optional<QJsonObject> &) {
        if (!self)
            return;
        self->refreshGaokaoInfo();
        self->refreshUIAfterUserLogin();
        self->getCollectionData();
    });
}

void UserMainViewController::getCollectionData()
{
    if (!signedIn())
        return;
    QPointer<UserMainViewController> self(this);
    UserNetworkUtil().getCollectionCount(CollectCounts::trackAndToken(), [self](const std::optional<QJsonObject> &answer) {
        if (!self || !answer)
            return;
        // A sign-out while the answer was on its way: the counts belong to the old account.
        if (!signedIn())
            return;
        self->m_collectionCountData =
            answer->value(QStringLiteral("data")).toObject().value(QStringLiteral("collect_list")).toArray();
        const CollectCounts::Answered counts = CollectCounts::store(*answer);
        for (int i = 0; i < CollectCounts::kSlots; ++i) {
            if (!counts.slotCounts[i])
                continue;
            self->collectionCount[i] = *counts.slotCounts[i];
            self->resetCollectionCountLabelAtIndex(i);
        }
    });
}

void UserMainViewController::reloadCollectionNative()
{
    CollectCounts::readStored(collectionCount);
    for (int i = 0; i < CollectCounts::kSlots; ++i)
        resetCollectionCountLabelAtIndex(i);
}

void UserMainViewController::resetCollectionCountLabelAtIndex(int index)
{
    if (m_collectCell)
        m_collectCell->setCount(index, collectionCount.value(index, QStringLiteral("0")));
}

void UserMainViewController::touchCollectionView(int index)
{
    if (index < 0 || index >= 4)
        return;
    if (!signedIn()) {
        presentInOwnStack(new LoginViewController);
        return;
    }
    addAnalyticsEvent(QString::fromLatin1(kCounters[index].eventId));
    auto *list = new CollectionListViewController;
    list->conditionIndex = kCounters[index].conditionIndex;
    list->setCollectionCount(&collectionCount, this);
    TabBarPush::pushHidingBottomBar(this, list);
}

void UserMainViewController::shareToFriend()
{
    // The share sheet is not built yet: the row records its event only.
}

void UserMainViewController::handleLogout()
{
    if (m_headView) {
        setSignedInHeader(false);
        setCountLabelsHidden(true);
        m_avatarView->setProperty("imageLoaderSerial", m_avatarView->property("imageLoaderSerial").toULongLong() + 1);
        m_avatarView->setImage(roundAvatar(Images::named(QStringLiteral("User Avatar_default"))));
        m_nicknameLabel->clear();
    }
    AccountSession::clearLoginState();
    collectionCount = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    for (int i = 0; i < 4; ++i)
        resetCollectionCountLabelAtIndex(i);
}

void UserMainViewController::handleSubmitGaokaoInfo()
{
    refreshGaokaoInfo();
}

void UserMainViewController::didSelectRow(int row)
{
    if (row == SettingsRow) {
        addAnalyticsEvent(QStringLiteral("me_setting"));
        TabBarPush::pushHidingBottomBar(this, new SettingViewController);
    } else if (row == FeedbackRow) {
        addAnalyticsEvent(QStringLiteral("setting_feedback"));
        TabBarPush::pushHidingBottomBar(this, new FeedbackViewController);
    } else if (row == ShareRow) {
        addAnalyticsEvent(QStringLiteral("me_share"));
        shareToFriend();
    } else if (row == ReviewRow) {
        addAnalyticsEvent(QStringLiteral("me_comment"));
        SystemURLOpener::openURL(QUrl(QStringLiteral("itms-apps://app/id%1").arg(QString::fromUtf8(BuildConfig::kStoreId))));
    }
}
