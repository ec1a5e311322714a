/*
 * Collects a score, a province and a track, and sends them with the account's token, or lets the
 * user skip. The controls keep gaokaoLocName and gaokaoWenli up to date, while the score is read
 * from its field at submit. clickSubmit checks the form first, then the sign-in; without an
 * account it presents the sign-in screen, and handleSignInEnded takes the submit up again when
 * that ends well. The reply lands in handleAnswer, which either reports the error and stays or
 * announces the result and goes back.
 */
#include "SubmitGaokaoInfoViewController.h"

#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Controller/V3/SelectLocationViewController.h"
#include "Model/GaokaoInfo.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"
#include "foundation/NumberText.h"
#include "View/CircularPicture.h"
#include "View/HairlineBorder.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/SegmentedControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <utility>

// Posted with a shared GaokaoInfo after an accepted submit and with no object after a skip, so an
// observer has to cope with both.
const QString SubmitGaokaoInfoViewController::kSubmitGaokaoInfo = QStringLiteral("Notification_Submit_Gaokao_Info");

namespace {

const QColor kFieldBorder(220, 220, 220);

// The label belongs to its parent, so callers keep the pointer only to place the next control
// under it and, for the score, to set its buddy.
QLabel *makeTitle(QWidget *parent, const char *key, const QRect &frame)
{
    auto *label = new QLabel(Strings::localized(key), parent);
    label->setFont(Fonts::systemFont(13));
    label->setStyleSheet(QStringLiteral("color:rgb(130,130,130);"));
    label->setGeometry(frame);
    return label;
}

} // namespace

SubmitGaokaoInfoViewController::SubmitGaokaoInfoViewController(QObject *parent) : BaseViewController(parent) {}

void SubmitGaokaoInfoViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(SelectLocationViewController::kNotificationName, [this](const QVariant &o) { updateSelectedLocation(o); });
    // Both ends of a sign-in meet in one handler, which ignores them unless this form asked for
    // the sign-in.
    observe(AccountBaseViewController::kLoginSuccess, [this](const QVariant &) { handleSignInEnded(true); });
    observe(AccountBaseViewController::kLoginGiveup, [this](const QVariant &) { handleSignInEnded(false); });
}

void SubmitGaokaoInfoViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The form draws its own header, so the bar is hidden while it shows; viewWillDisappear brings
    // it back for the next screen.
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}

void SubmitGaokaoInfoViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // The exchange empties the stored text as it is shown, so a later return to the form does not
    // repeat it.
    if (!m_pendingInfo.isEmpty())
        showHudInfo(std::exchange(m_pendingInfo, QString()));
}

// Shows a message now if the form is on screen, otherwise keeps it for viewDidAppear. There is one
// slot: a second message before the form appears replaces the first.
void SubmitGaokaoInfoViewController::tell(const QString &text)
{
    if (hasAppeared())
        showHudInfo(text);
    else
        m_pendingInfo = text;
}

void SubmitGaokaoInfoViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void SubmitGaokaoInfoViewController::configureData()
{
    gaokaoLocName = ToolsUtil::getAppConfig().value(QStringLiteral("current_true_location")).toString();
    // Must agree with the segment initUI preselects, index 1: that selection is made before
    // valueChanged is connected, so it does not set this value itself.
    gaokaoWenli = QStringLiteral("li");
}

void SubmitGaokaoInfoViewController::initUI()
{
    QWidget *root = view();
    root->setStyleSheet(QStringLiteral("background:white;"));
    // Read once: the frames below are computed from this width and are not recomputed here at a
    // later resize.
    const int w = root->width();

    auto *header = new QWidget(root);
    header->setObjectName(QStringLiteral("submitGaokaoHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("background:rgb(0,175,240);"));
    header->setGeometry(0, 0, w, 100);

    auto *avatar = new QLabel(header);
    avatar->setObjectName(QStringLiteral("submitGaokaoAvatar"));
    avatar->setScaledContents(true);
    // Half the avatar's 60 points is taken from the middle: at a width of 320 it runs from 130 to
    // 190.
    avatar->setGeometry(w / 2 - 30, 20, 60, 60);
    avatar->setAccessibleName(Strings::localized("submit_gaokao_avatar"));
    const QPixmap placeholder = CircularPicture::of(Images::named(QStringLiteral("User Avatar_default")));
    // The placeholder stands until a loaded picture replaces it, and stays when the account has no
    // usable address. Both go through CircularPicture::of, so the shape does not change.
    avatar->setPixmap(placeholder);
    const QString logo = ToolsUtil::getUserConfig().value(QStringLiteral("user_userLogo")).toString();
    if (!ToolsUtil::checkIsNull(logo) && ImageLoader::isLoadableAddress(logo))
        ImageLoader::setImageWithURL(avatar, logo, placeholder, CircularPicture::of);

    m_skipButton = new QPushButton(Strings::localized("action_skip"), header);
    m_skipButton->setObjectName(QStringLiteral("submitGaokaoSkip"));
    m_skipButton->setFont(Fonts::systemFont(13));
    m_skipButton->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;background:transparent;}"
                                               "QPushButton:focus{text-decoration:underline;}"));
    m_skipButton->setGeometry(w - 50, 20, 50, 20);
    connect(m_skipButton, &QPushButton::clicked, this, &SubmitGaokaoInfoViewController::clickSkip);

    const int left = 10;
    const int full = w - 20;
    auto *alert = new QLabel(Strings::localized("submit_gaokao_alert"), root);
    alert->setObjectName(QStringLiteral("submitGaokaoAlert"));
    alert->setFont(Fonts::systemFont(13));
    alert->setWordWrap(true);
    alert->setGeometry(left, 110, full, 40);

    QLabel *scoreTitle = makeTitle(root, "submit_gaokao_score", QRect(left, 160, full, 20));
    m_scoreField = new QLineEdit(root);
    m_scoreField->setObjectName(QStringLiteral("submitGaokaoScore"));
    m_scoreField->setProperty("tag", kScoreFieldTag);
    m_scoreField->setAccessibleName(Strings::localized("submit_gaokao_score"));
    m_scoreField->setFont(Fonts::systemFont(12));
    m_scoreField->setInputMethodHints(Qt::ImhDigitsOnly);
    // The field's rim is a hairline (a style sheet draws none thinner than a point); focus rings it in blue.
    m_scoreField->setStyleSheet(QStringLiteral("QLineEdit{color:black;border:none;}"
                                               "QLineEdit:focus{border:1px solid rgb(0,175,240);}"));
    new HairlineBorder(m_scoreField, kFieldBorder);
    // QRect's bottom() is the last row inside the box, hence the + 1: the title at 160, 20 high,
    // has its bottom at 179 and the field starts at 180. The later controls chain the same way, so
    // changing one height moves everything under it.
    m_scoreField->setGeometry(left, scoreTitle->geometry().bottom() + 1, full, 30);
    scoreTitle->setBuddy(m_scoreField);
    connect(m_scoreField, &QLineEdit::returnPressed, this, &SubmitGaokaoInfoViewController::clickSubmit);

    QLabel *provinceTitle = makeTitle(root, "submit_gaokao_loc_name", QRect(left, m_scoreField->geometry().bottom() + 1 + 10, full, 30));
    m_provinceButton = new QPushButton(root);
    m_provinceButton->setObjectName(QStringLiteral("submitGaokaoProvince"));
    m_provinceButton->setProperty("tag", kProvinceLabelTag);
    m_provinceButton->setFont(Fonts::systemFont(13));
    m_provinceButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(130,130,130);text-align:left;padding-left:4px;"
                                                   "border:none;background:white;}"
                                                   "QPushButton:focus{border:1px solid rgb(0,175,240);}"));
    new HairlineBorder(m_provinceButton, kFieldBorder);
    m_provinceButton->setGeometry(left, provinceTitle->geometry().bottom() + 1, full, 30);
    // The button may show the words for no province while gaokaoLocName stays empty; clickSubmit
    // tests the name, not the button's text.
    m_provinceButton->setText(gaokaoLocName.isEmpty() ? Strings::localized("submit_gaokao_province_none")
                                                      : gaokaoLocName);
    // Title and value are joined for screen readers, which would otherwise hear the value alone.
    // updateSelectedLocation builds the same form when the province changes.
    m_provinceButton->setAccessibleName(
        Strings::localized("submit_gaokao_loc_name") + QStringLiteral("：") +
        (gaokaoLocName.isEmpty() ? Strings::localized("submit_gaokao_province_none") : gaokaoLocName));
    connect(m_provinceButton, &QPushButton::clicked, this, &SubmitGaokaoInfoViewController::clickSelectLocation);

    QLabel *trackTitle = makeTitle(root, "submit_gaokao_wenli", QRect(left, m_provinceButton->geometry().bottom() + 1 + 10, full, 30));
    m_trackControl = new SegmentedControl({Strings::localized("wenke"), Strings::localized("like")}, root);
    m_trackControl->setObjectName(QStringLiteral("submitGaokaoTrack"));
    m_trackControl->setAccessibleName(Strings::localized("submit_gaokao_wenli"));
    m_trackControl->setTintColor(QColor(0, 175, 240));
    m_trackControl->setSelectedSegmentIndex(1);
    m_trackControl->setGeometry(left, trackTitle->geometry().bottom() + 1, full, 30);
    // The index passed by the signal is dropped, since clickSelectWenli reads it from the control.
    connect(m_trackControl, &SegmentedControl::valueChanged, this, [this](int) { clickSelectWenli(); });

    m_submitButton = new QPushButton(Strings::localized("submit_gaokao_button_submit"), root);
    m_submitButton->setObjectName(QStringLiteral("submitGaokaoSubmit"));
    m_submitButton->setFont(Fonts::systemFont(15));
    m_submitButton->setStyleSheet(QStringLiteral("QPushButton{color:white;background:rgb(0,175,240);border:none;}"
                                                 "QPushButton:focus{background:rgb(0,130,190);}"));
    m_submitButton->setGeometry(left, m_trackControl->geometry().bottom() + 1 + 50, full, 30);
    connect(m_submitButton, &QPushButton::clicked, this, &SubmitGaokaoInfoViewController::clickSubmit);

    // Each call links one pair, so the chain runs through the skip button, score, province, both
    // segments and submit; a new control has to be linked in between its neighbours.
    QWidget::setTabOrder(m_skipButton, m_scoreField);
    QWidget::setTabOrder(m_scoreField, m_provinceButton);
    QWidget::setTabOrder(m_provinceButton, m_trackControl->segment(0));
    QWidget::setTabOrder(m_trackControl->segment(0), m_trackControl->segment(1));
    QWidget::setTabOrder(m_trackControl->segment(1), m_submitButton);
}

void SubmitGaokaoInfoViewController::resignKeyboard()
{
    if (m_scoreField)
        m_scoreField->clearFocus();
}

void SubmitGaokaoInfoViewController::clickSelectWenli()
{
    resignKeyboard();
    // Index 1 is "li" and any other index "wen", matching the order of the titles given to the
    // control.
    gaokaoWenli = m_trackControl->selectedSegmentIndex() == 1 ? QStringLiteral("li") : QStringLiteral("wen");
}

void SubmitGaokaoInfoViewController::clickSelectLocation()
{
    resignKeyboard();
    SelectLocationViewController::pushFrom(this, QString::fromLatin1(kSelectType));
}

void SubmitGaokaoInfoViewController::updateSelectedLocation(const QVariant &object)
{
    // The type passed when the list was pushed is passed again here. Without a province in the
    // result, the form keeps the one it had.
    const std::optional<QString> province =
        SelectLocationViewController::chosenProvince(object, QString::fromLatin1(kSelectType));
    if (!province)
        return;
    gaokaoLocName = *province;
    if (m_provinceButton) {
        m_provinceButton->setText(gaokaoLocName);
        m_provinceButton->setAccessibleName(Strings::localized("submit_gaokao_loc_name") + QStringLiteral("：") +
                                            gaokaoLocName);
    }
}

qint64 SubmitGaokaoInfoViewController::maxScore()
{
    const qint64 stored = NumberText::integerOf(ToolsUtil::getUserConfig().value(QStringLiteral("gaokao_max_score")));
    // A stored maximum of zero or less would refuse every score, so the default takes its place.
    return stored > 0 ? stored : kDefaultMaxScore;
}

// Returns the message to show, or nothing when the score can be sent. The maximum is a parameter,
// so the check itself reads no settings.
std::optional<QString> SubmitGaokaoInfoViewController::scoreProblem(const QString &typed, qint64 maxScore)
{
    const QString score = typed.trimmed();
    if (score.isEmpty())
        return Strings::localized("submit_gaokao_score_empty");
    // Only the ASCII digits pass, so "-5", "5.5" and full-width digits are reported as not a
    // number before any conversion.
    for (const QChar c : score)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Strings::localized("submit_gaokao_score_not_number");
    // After the digit check, ok can only turn false on a number too large for 64 bits, which is
    // then reported as out of range. With a maximum of 100, "0" and "101" are refused while "1"
    // and "100" pass.
    bool ok = false;
    const qint64 value = score.toLongLong(&ok);
    if (!ok || value < 1 || value > maxScore)
        return Strings::localizedFormat(QStringLiteral("submit_gaokao_score_out_of_range"), {maxScore});
    return std::nullopt;
}

void SubmitGaokaoInfoViewController::clickSubmit()
{
    // Enter in the score field and the button both lead here; while one request is out, a second
    // press is dropped. handleAnswer opens the way again.
    if (m_sending)
        return;
    // Kept trimmed, as the check, the request and the later announcement use this same text.
    gaokaoScore = m_scoreField ? m_scoreField->text().trimmed() : QString();
    // Checked here, before anything is sent: the server would refuse it anyway, without saying why.
    if (const auto problem = scoreProblem(gaokaoScore, maxScore())) {
        showHudInfo(*problem);
        return;
    }
    if (gaokaoLocName.isEmpty()) {
        showHudInfo(Strings::localized("submit_gaokao_province_empty"));
        return;
    }
    // The server keeps the result with the account: without one it would only say the sign-in expired.
    if (!signedIn()) {
        askForSignIn();
        return;
    }
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap params{
        {QStringLiteral("token"), user.value(QStringLiteral("user_token")).toString()},
        {QStringLiteral("gaokao_loc_name"), gaokaoLocName},
        {QStringLiteral("wenli"), gaokaoWenli},
        {QStringLiteral("real_score"), gaokaoScore},
    };
    m_sending = true;
    // The screen may be closed before the reply comes; the guarded pointer is then null and the
    // reply is ignored.
    QPointer<SubmitGaokaoInfoViewController> self(this);
    UserNetworkUtil().submitGaokaoInfo(params, [self](const std::optional<QJsonObject> &answer) {
        if (self)
            self->handleAnswer(answer);
    });
}

// Both the flag and a usable token are needed, because the request carries the token.
bool SubmitGaokaoInfoViewController::signedIn()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    return user.value(QStringLiteral("user_didLogin")).toBool() &&
           !ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token")).toString());
}

void SubmitGaokaoInfoViewController::askForSignIn()
{
    resignKeyboard();
    // Set before the sign-in is presented, so its outcome is recognised whenever it comes.
    m_waitingForSignIn = true;
    presentViewController(new NavigationController(new LoginViewController), true);
}

void SubmitGaokaoInfoViewController::handleSignInEnded(bool signedInNow)
{
    if (!m_waitingForSignIn)
        return;
    // Cleared before acting, so one request for sign-in is answered once; clickSubmit may set it
    // again if there is still no account.
    m_waitingForSignIn = false;
    if (signedInNow)
        clickSubmit();
    else
        tell(Strings::localized("submit_gaokao_sign_in_needed"));
}

void SubmitGaokaoInfoViewController::handleAnswer(const std::optional<QJsonObject> &answer)
{
    // Cleared first, on every outcome, so a refused submit can be corrected and sent again.
    m_sending = false;
    // Code 0 is the only success; a missing reply is passed on as an empty optional, and
    // getErrorCode supplies both the code and the message shown.
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code != 0) {
        tell(error.message); // the answer to a submit sent as a sign-in ended may beat the form back
        emit submissionAnswered(false);
        return;
    }
    showHudInfo(Strings::localized("submit_gaokao_alert_success"));
    // Shared, so an observer can hold on to the result after this screen has gone.
    auto info = std::make_shared<GaokaoInfo>();
    info->gaokaoLocName = gaokaoLocName;
    info->wenli = gaokaoWenli;
    info->realScore = gaokaoScore;
    emit submissionAnswered(true);
    // Listeners hear of the result before the screen starts to leave.
    NotificationCenter::defaultCenter().post(kSubmitGaokaoInfo, QVariant::fromValue(info));
    gotoBack();
}

void SubmitGaokaoInfoViewController::clickSkip()
{
    resignKeyboard();
    // No object goes along, which tells observers that nothing was submitted; submissionAnswered
    // is not emitted either.
    NotificationCenter::defaultCenter().post(kSubmitGaokaoInfo);
    gotoBack();
}
