/*
 * Shared sign-in logic for the account screens: builders for the form fields, the SMS-code
 * countdown, and the mobile, QQ and Weibo sign-ins. Each way of signing in ends in a request whose
 * answer goes through signedInUser, which yields either a user with a token or a message to show;
 * a user is then handed to loginSuccess, which stores the account, closes the screen and posts the
 * notification. Request callbacks hold the screen by QPointer, because an answer may come after it
 * is gone. The make functions fill member pointers that the layout, countdown and submit code use,
 * so a form has to be built before those run.
 */
#include "AccountBaseViewController.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/ServerUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "Controller/User/AccountActionButton.h"
#include "View/CustomUITextField.h"
#include "View/IconButton.h"
#include "foundation/Logger.h"
#include "foundation/ModelMapper.h"
#include "foundation/ModelReader.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RepeatingTimer.h"
#include "foundation/Strings.h"
#include "services/WeiboSDK.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewBackground.h"
#include "ui/AccessibleTraits.h"

#include <QPushButton>

const QString AccountBaseViewController::kLoginSuccess = QStringLiteral("Notification_Login_Success");
const QString AccountBaseViewController::kLoginGiveup = QStringLiteral("Notification_Login_Giveup");
// Carries a list: the access token first, the user's id second. handleWeiboLogin reads it in that
// order.
const QString AccountBaseViewController::kLoginByWeibo = QStringLiteral("Notification_Login_By_Weibo");

namespace {

// 90 from the top of a view that runs under the 64-point bar: 26 below the bar, where views start here.
constexpr int kFormTop = 26;

// The screen that last asked QQ to sign in; the SDK keeps a plain pointer to it.
QPointer<AccountBaseViewController> g_qqScreen;

void setSecretEntry(QLineEdit *field, bool secret)
{
    field->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
}

} // namespace

AccountBaseViewController::AccountBaseViewController(QObject *parent)
    : BaseViewController(parent)
{
}

AccountBaseViewController::~AccountBaseViewController()
{
    // Another sign-in screen may have become the delegate since; its registration must survive, so
    // the delegate is cleared only when this screen was the last to ask. QPointer still compares
    // equal here, as it is reset later, in the QObject destructor.
    if (g_qqScreen == this) {
        g_qqScreen = nullptr;
        QQSDK::shared().setDelegate(nullptr);
    }
}

void AccountBaseViewController::initBaseUI()
{
    ViewBackground::fill(view(), QColor(246, 246, 246));
}

void AccountBaseViewController::observeWeiboLogin()
{
    observe(kLoginByWeibo, [this](const QVariant &object) { handleWeiboLogin(object); });
}

// --- answers and the login state ---

std::shared_ptr<UserInfo> AccountBaseViewController::signedInUser(const std::optional<QJsonObject> &answer,
                                                                  QString *message)
{
    // Turns an answer into a user or a text, never both. The branches after the first dereference
    // the answer, so they rely on getErrorCode giving a nonzero code when there is none.
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    QString text;
    std::shared_ptr<UserInfo> user;
    if (error.code != 0) {
        text = error.message;
    } else if (!answer->contains(QStringLiteral("code"))) {
        // An answer that does not say it succeeded signs nobody in.
        text = ModelReader::toText(answer->value(QStringLiteral("msg"))).value_or(QString());
    } else {
        // A user without a token counts as a failed sign-in, so callers may take a non-null result
        // as one that has a token.
        user = ModelMapper::map<UserInfo>(answer);
        if (user && ToolsUtil::checkIsNull(user->token))
            user.reset();
    }
    // A failure always leaves with some text: when neither the error nor the answer's "msg"
    // supplies one, the general server message stands in.
    if (!user && text.isEmpty())
        text = Strings::localized(QStringLiteral("alert_server_died"));
    // The message is emptied on success, so a text left from an earlier call cannot linger.
    // Callers that don't want it may pass null.
    if (message)
        *message = user ? QString() : text;
    return user;
}

void AccountBaseViewController::loginSuccess(const UserInfo &info)
{
    // The stored map is read, changed and written back whole, so that settings other than the ones
    // set here are kept.
    QVariantMap user = ToolsUtil::getUserConfig();
    // A value the answer lacks is removed rather than skipped; otherwise the previous account's
    // logo or nickname would stay beside the new token.
    const auto put = [&user](const QString &key, const std::optional<QString> &value) {
        if (value)
            user.insert(key, *value);
        else
            user.remove(key);
    };
    put(QStringLiteral("user_gender"), info.gender);
    put(QStringLiteral("user_token"), info.token);
    put(QStringLiteral("user_userLogo"), info.userLogo);
    put(QStringLiteral("user_nickName"), info.nickName);
    user.insert(QStringLiteral("user_didLogin"), true);
    // Saved before the notification at the end is posted, so that its observers read the new
    // account and not the old one.
    ToolsUtil::saveUserConfigToNSUserDefaults(user);

    // Without this a running countdown would go on ticking while the screen is being dismissed.
    stopAuthCodeCountdown();
    ProgressHUD::dismiss();
    dismissViewController(true);
    NotificationCenter::defaultCenter().post(kLoginSuccess);
}

void AccountBaseViewController::showBusy()
{
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
}

void AccountBaseViewController::resignKeyboard()
{
    // A screen whose view was never loaded has no focus to take away.
    if (!isViewLoaded())
        return;
    if (QWidget *focus = view()->focusWidget())
        focus->clearFocus();
    // The fields are cleared one by one as well as through the focus widget; a field that has not
    // been built is null and is skipped.
    for (QWidget *field : {static_cast<QWidget *>(m_phoneTextField), static_cast<QWidget *>(m_passwordTextField),
                           static_cast<QWidget *>(m_authCodeTextField)}) {
        if (field)
            field->clearFocus();
    }
}

void AccountBaseViewController::clickShowPassword()
{
    if (!m_showPasswordButton || !m_passwordTextField)
        return;
    // The button's checked state is the only record of whether the password is shown; the icon and
    // the echo mode are both derived from it, so they cannot disagree.
    const bool visible = m_showPasswordButton->isChecked();
    const QPixmap pix = Images::named(visible ? QStringLiteral("icon_psw_visible@2x") : QStringLiteral("icon_psw_gone@2x"));
    m_showPasswordButton->setIcon(QIcon(pix));
    setSecretEntry(m_passwordTextField, !visible);
}

// --- builders ---

CustomUITextField *AccountBaseViewController::makePhoneField(const QString &placeholderKey, QWidget *parent)
{
    auto *field = new CustomUITextField(parent);
    field->setObjectName(QStringLiteral("phoneTextField"));
    field->setCornerRadius(1);
    field->setFont(Fonts::systemFont(14));
    field->setPlaceholderText(Strings::localized(placeholderKey));
    field->setAccessibleName(Strings::localized(placeholderKey));
    // Only a hint to on-screen keyboards: other characters can still be typed or pasted, which is
    // why requestAuthCode validates the number itself.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    AccessibleTraits::enableClearButtonWithText(field);
    field->setLeftIcon(Images::named(QStringLiteral("login_phone")));
    return field;
}

// Also creates m_showPasswordButton as a child of the field. The button gets no geometry here, so
// the caller's layout must place it, as layoutCodeForm does. A second call would point the member
// at the newer field's button.
CustomUITextField *AccountBaseViewController::makePasswordField(const QString &placeholderKey, QWidget *parent,
                                                                 bool withIcon)
{
    auto *field = new CustomUITextField(parent);
    field->setObjectName(QStringLiteral("passwordTextField"));
    field->setCornerRadius(1);
    field->setFont(Fonts::systemFont(14));
    field->setPlaceholderText(Strings::localized(placeholderKey));
    field->setAccessibleName(Strings::localized(placeholderKey));
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText
                               | Qt::ImhSensitiveData);
    // Starts hidden, in step with the button below, which starts unchecked with the "gone" icon.
    setSecretEntry(field, true);
    if (withIcon)
        field->setLeftIcon(Images::named(QStringLiteral("login_lock")));
    // The 44 on the right is the width layoutCodeForm gives the show-password button, so that
    // typed text ends before it. The two numbers must change together.
    field->setTextMargins(withIcon ? CustomUITextField::kTextInset : 8, 0, 44, 0);

    // The show-password button lies over the field's right end.
    m_showPasswordButton = new IconButton(field);
    m_showPasswordButton->setObjectName(QStringLiteral("showPasswordButton"));
    m_showPasswordButton->setCheckable(true);
    const QPixmap pix = Images::named(QStringLiteral("icon_psw_gone@2x"));
    m_showPasswordButton->setIcon(QIcon(pix));
    m_showPasswordButton->setIconSize(pix.deviceIndependentSize().toSize());
    m_showPasswordButton->setAccessibleName(Strings::localized(QStringLiteral("user_show_password")));
    // Bound to toggled and not to clicked, so a setChecked call from code updates the field too.
    connect(m_showPasswordButton, &QPushButton::toggled, this, [this] { clickShowPassword(); });
    return field;
}

QLineEdit *AccountBaseViewController::makeAuthCodeField(QWidget *parent)
{
    auto *field = new CustomUITextField(parent);
    field->setObjectName(QStringLiteral("authCodeTextField"));
    field->setFont(Fonts::systemFont(14));
    field->setPlaceholderText(Strings::localized(QStringLiteral("user_authcode_placeholder")));
    field->setAccessibleName(Strings::localized(QStringLiteral("user_authcode_placeholder")));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setLeftIcon(Images::named(QStringLiteral("register_verification")));
    // The right margin keeps the text clear of the code button: 97.5 for its width plus 8 to the
    // field's edge make 105.5, rounded up to 106 as margins are whole numbers.
    field->setTextMargins(CustomUITextField::kTextInset, 0, 106, 0);

    // A child of the field, so its frame is in the field's coordinates and it is deleted along
    // with the field.
    auto *button = new AccountActionButton(field);
    button->setText(Strings::localized(QStringLiteral("user_get_authcode")));
    button->setObjectName(QStringLiteral("getAuthCodeButton"));
    button->setFont(Fonts::systemFont(14));
    button->setCornerRadius(3);
    m_getAuthCodeButton = button;
    return field;
}

AccountActionButton *AccountBaseViewController::makeActionButton(const QString &titleKey, QWidget *parent)
{
    auto *button = new AccountActionButton(parent);
    button->setText(Strings::localized(titleKey));
    button->setAccessibleName(Strings::localized(titleKey));
    button->setFont(Fonts::boldSystemFont(18));
    button->setTitleColor(Qt::white);
    button->setCornerRadius(3);
    // Starts disabled because the form starts empty; updateCodeFormButton enables it once the
    // fields are filled.
    button->setEnabled(false);
    return button;
}

// Places the fields from top to bottom and returns the last one's rectangle, from which a caller
// can go on laying out. With top 26 and height 48 the fields start at 26, 73.5 and 121, and the
// last ends at 169. With no field to place the result is an empty rectangle.
QRectF AccountBaseViewController::stackFields(const QList<CustomUITextField *> &fields, qreal top, qreal left,
                                              qreal right, qreal width, qreal height)
{
    // Each field starts half a point above the bottom of the one before, so the borders overlap.
    qreal y = top;
    QRectF last;
    for (CustomUITextField *field : fields) {
        // A null entry takes up no room: the next field moves up into its place.
        if (!field)
            continue;
        last = QRectF(left, y, width - left - right, height);
        field->setPlace(last);
        y += height - 0.5;
    }
    return last;
}

// --- SMS code and countdown ---

bool AccountBaseViewController::isCountingDown() const
{
    return m_authCodeTimer && m_authCodeTimer->isActive();
}

void AccountBaseViewController::setAuthCodeButtonCanTouch()
{
    auto *button = qobject_cast<AccountActionButton *>(m_getAuthCodeButton);
    if (!button)
        return;
    // Enabled, the button's face is the accent blue (disabled, the light grey) by itself.
    button->setEnabled(true);
    // Puts the plain title back, since the countdown has overwritten it with the remaining
    // seconds.
    button->setText(Strings::localized(QStringLiteral("user_get_authcode")));
    button->setTitleColor(Qt::white);
    button->setBorderColor(QColor(0, 175, 240));
}

// Leaves the title alone: refreshAuthCodeState writes the seconds into it while the button is
// disabled.
void AccountBaseViewController::setAuthCodeButtonUnTouch()
{
    auto *button = qobject_cast<AccountActionButton *>(m_getAuthCodeButton);
    if (!button)
        return;
    button->setEnabled(false);
    button->setTitleColor(QColor(202, 200, 212));
    button->setBorderColor(QColor(207, 207, 207));
}

// One tick of the countdown. From 3 the ticks show 2, then 1, and the third one stops the timer
// and frees the button, so a countdown from N lasts N ticks and 0 is never displayed.
void AccountBaseViewController::refreshAuthCodeState()
{
    if (m_authcodeTimerNumber <= 1) {
        stopAuthCodeCountdown();
        setAuthCodeButtonCanTouch();
        return;
    }
    --m_authcodeTimerNumber;
    if (m_getAuthCodeButton)
        m_getAuthCodeButton->setText(QString::number(m_authcodeTimerNumber)
                                     + Strings::localized(QStringLiteral("user_get_authcode_again")));
}

void AccountBaseViewController::startAuthCodeCountdown()
{
    // The title changes only at the first tick, a second later, and the button is not disabled
    // here; requestAuthCode has done that before sending.
    m_authcodeTimerNumber = kCountdownSeconds;
    // One timer per screen: a new countdown replaces the running one. It is a child of the screen,
    // so it ends with the screen.
    if (!m_authCodeTimer)
        m_authCodeTimer = new RepeatingTimer(1000, [this] { refreshAuthCodeState(); }, this);
    m_authCodeTimer->start();
}

// Stops the ticking only. The button keeps its disabled look and its title until
// setAuthCodeButtonCanTouch is called, so a caller that stays on screen must do both, as
// refreshAuthCodeState does.
void AccountBaseViewController::stopAuthCodeCountdown()
{
    if (m_authCodeTimer)
        m_authCodeTimer->stop();
}

// Checks the number, then lets the caller's function send the request that fits its screen; the
// callback passed to it must be called with the answer, or the button stays disabled with no
// countdown to free it.
void AccountBaseViewController::requestAuthCode(const std::function<void(RequestCallback)> &send)
{
    const QString mobile = m_phoneTextField->text();
    if (ToolsUtil::checkIsNull(mobile)) {
        resignKeyboard();
        showHudInfo(Strings::localized(QStringLiteral("user_alert_phone_is_null")));
        return;
    }
    if (!ToolsUtil::isValidateMobile(mobile)) {
        showHudInfo(Strings::localized(QStringLiteral("user_alert_phone_format_is_error")));
        return;
    }
    // The button goes grey before the request is sent, since the countdown does not start until a
    // good answer arrives.
    setAuthCodeButtonUnTouch();
    if (m_authCodeTextField)
        m_authCodeTextField->setFocus();
    QPointer<AccountBaseViewController> self(this);
    send([self](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        // On failure the button is freed at once, so the user can try again without waiting out a
        // countdown for a code that was not sent.
        if (error.code != 0) {
            self->resignKeyboard();
            self->setAuthCodeButtonCanTouch();
            self->showHudInfo(error.message);
            return;
        }
        self->startAuthCodeCountdown();
    });
}

// --- QQ and Weibo ---

void AccountBaseViewController::clickQQLogin()
{
    resignKeyboard();
    if (showsSocialFeedback())
        showBusy();
    // Recorded together with the delegate, so that the destructor can tell whether the SDK still
    // points at this screen.
    g_qqScreen = this;
    QQSDK &sdk = QQSDK::shared();
    sdk.setDelegate(this);
    qqPermissions = {QStringLiteral("get_user_info"), QStringLiteral("get_simple_userinfo")};
    tencentOAuth = sdk.authorize(qqPermissions);
    // An empty result means the authorization did not start. It is treated as a failure here;
    // otherwise the outcome comes through the tencent callbacks.
    if (tencentOAuth.isEmpty())
        qqFailed(QStringLiteral("QQ login fail"), showsSocialFeedback());
}

void AccountBaseViewController::tencentDidLogin(const QString &accessToken, const QString &openId)
{
    if (accessToken.isEmpty()) {
        qqFailed(QStringLiteral("QQ login fail, no accesstoken"), showsSocialFeedback());
        return;
    }
    // Only the token is required; an empty openId is simply left out of the request by
    // login3rdParty.
    login3rdParty(QStringLiteral("qq"), openId, accessToken);
}

void AccountBaseViewController::tencentDidNotLogin(bool cancelled)
{
    // Cancelling is the user's own choice, so the busy display is taken down without a message,
    // unlike the failure below.
    if (cancelled) {
        LOG_ERROR(QStringLiteral("Cancel QQ login"));
        if (showsSocialFeedback())
            dismissProgressHud();
        return;
    }
    qqFailed(QStringLiteral("QQ login fail"), showsSocialFeedback());
}

void AccountBaseViewController::tencentDidNotNetWork()
{
    qqFailed(QStringLiteral("QQ login fail"), showsSocialFeedback());
}

// The text is always logged, but shown only when asked; callers pass showsSocialFeedback(), so a
// screen without feedback fails silently for the user.
void AccountBaseViewController::qqFailed(const QString &text, bool show)
{
    LOG_ERROR(text);
    if (show)
        showHudInfo(text);
}

void AccountBaseViewController::clickWeiboLogin()
{
    resignKeyboard();
    if (showsSocialFeedback())
        showBusy();
    QString redirect = ServerUtil::mainSite();
    // Only tells whether the authorization started. The result arrives later as the kLoginByWeibo
    // notification, which reaches this screen only if observeWeiboLogin was called.
    const QString state = WeiboSDK::shared().authorize(redirect, QStringLiteral("all"));
    if (state.isEmpty()) {
        LOG_ERROR(QStringLiteral("Weibo login fail"));
        if (showsSocialFeedback())
            dismissProgressHud();
    }
}

void AccountBaseViewController::handleWeiboLogin(const QVariant &object)
{
    // Only the sign-in screen in front answers: a screen that is closing or covered stays out of it.
    if (!isVisible())
        return;
    // An object that is not a list converts to an empty one, so the size check turns it away as
    // well.
    const QVariantList pair = object.toList();
    if (pair.size() < 2)
        return;
    // The order is swapped on purpose: the notification holds token then id, while login3rdParty
    // takes id then token.
    login3rdParty(QStringLiteral("weibo"), pair.at(1).toString(), pair.at(0).toString());
}

void AccountBaseViewController::login3rdParty(const QString &type, const QString &openid, const QString &accessToken)
{
    // Empty values are left out altogether, so the server sees a missing key and not an empty
    // string.
    QVariantMap params{{QStringLiteral("type"), type}};
    if (!openid.isEmpty())
        params.insert(QStringLiteral("openid"), openid);
    if (!accessToken.isEmpty())
        params.insert(QStringLiteral("accessToken"), accessToken);
    QPointer<AccountBaseViewController> self(this);
    UserNetworkUtil().userLogin3rdParty(params, [self](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        QString message;
        const std::shared_ptr<UserInfo> user = signedInUser(answer, &message);
        if (!user) {
            self->showHudInfo(message);
            return;
        }
        self->loginSuccess(*user);
    });
}

// --- the form of the registration and reset screens ---

void AccountBaseViewController::buildCodeForm(const QString &phoneKey, const QString &passwordKey)
{
    // The fields must exist before the tab order is set, and makeAuthCodeField has to come before
    // it in particular, as it also creates m_getAuthCodeButton.
    QWidget *root = view();
    m_phoneTextField = makePhoneField(phoneKey, root);
    m_authCodeTextField = makeAuthCodeField(root);
    m_passwordTextField = makePasswordField(passwordKey, root);
    QWidget::setTabOrder(m_phoneTextField, m_authCodeTextField);
    QWidget::setTabOrder(m_authCodeTextField, m_getAuthCodeButton);
    QWidget::setTabOrder(m_getAuthCodeButton, m_passwordTextField);

    connect(m_phoneTextField, &QLineEdit::returnPressed, this, [this] { m_authCodeTextField->setFocus(); });
    connect(m_authCodeTextField, &QLineEdit::returnPressed, this, [this] { m_passwordTextField->setFocus(); });
    // Return in the last field only puts the keyboard away; it does not submit the form.
    connect(m_passwordTextField, &QLineEdit::returnPressed, this, [this] { resignKeyboard(); });
    connect(m_phoneTextField, &QLineEdit::textChanged, this, [this] { updateAuthCodeButtonForPhone(); });
}

void AccountBaseViewController::layoutCodeForm()
{
    // Layout may run before buildCodeForm, when there is nothing to place yet.
    if (!m_phoneTextField)
        return;
    // The member is a plain QLineEdit pointer; the cast holds because makeAuthCodeField creates a
    // CustomUITextField. The same goes for the code button below.
    auto *codeField = static_cast<CustomUITextField *>(m_authCodeTextField);
    // In a view 375 wide the fields are 375 - 21 - 20 = 334 wide.
    stackFields({m_phoneTextField, codeField, m_passwordTextField}, kFormTop, 21, 20, view()->width(), 48);
    // 97.5 x 28, centred on the code field, its right edge 8 inside the field's.
    const QRectF code = codeField->faceRect();
    static_cast<AccountActionButton *>(m_getAuthCodeButton)->setFrame(QRectF(code.right() - 8 - 97.5, code.center().y() - 14, 97.5, 28));
    // The button is the field's child, so only the field's size matters here: a strip 44 wide at
    // its right end, over its full height.
    const QRect pw = m_passwordTextField->geometry();
    if (m_showPasswordButton)
        m_showPasswordButton->setGeometry(pw.width() - 44, 0, 44, pw.height());
}

void AccountBaseViewController::updateCodeFormButton(ActionButton *button)
{
    // Tests only that nothing is empty; the password's format is judged in submitCodeForm, where a
    // refusal can be explained. Must be called again whenever one of the three texts changes.
    button->setEnabled(!ToolsUtil::checkIsNull(m_phoneTextField->text())
                       && !ToolsUtil::checkIsNull(m_authCodeTextField->text())
                       && !ToolsUtil::checkIsNull(m_passwordTextField->text()));
}

void AccountBaseViewController::updateAuthCodeButtonForPhone()
{
    // During a countdown the button waits whatever is typed: a new code only after the countdown.
    if (isCountingDown())
        return;
    if (ToolsUtil::checkIsNull(m_phoneTextField->text()))
        setAuthCodeButtonUnTouch();
    else
        setAuthCodeButtonCanTouch();
}

// Checks the fields in a fixed order and shows only the first refusal: with the phone number and
// the code both missing, the user is told about the number. The form is sent through the caller's
// function, with mobileSignInCompletion handling the answer.
void AccountBaseViewController::submitCodeForm(const std::function<void(const QVariantMap &, RequestCallback)> &send)
{
    resignKeyboard();
    const QString mobile = m_phoneTextField->text();
    const QString password = m_passwordTextField->text();
    const QString code = m_authCodeTextField->text();
    QString refusal;
    if (ToolsUtil::checkIsNull(mobile))
        refusal = QStringLiteral("user_alert_phone_is_null");
    else if (ToolsUtil::checkIsNull(password))
        refusal = QStringLiteral("user_alert_password_is_null");
    else if (ToolsUtil::checkIsNull(code))
        refusal = QStringLiteral("user_alert_authcode_is_null");
    else if (!ToolsUtil::isValidatePassword(password))
        refusal = QStringLiteral("user_alert_password_fomat_error");
    if (!refusal.isEmpty()) {
        showHudInfo(Strings::localized(refusal));
        return;
    }
    showBusy();
    send({{QStringLiteral("account"), mobile}, {QStringLiteral("password"), password}, {QStringLiteral("authCode"), code}},
         mobileSignInCompletion());
}

// Makes the callback that finishes a mobile sign-in. With reportNoAnswer set, a missing answer
// goes through signedInUser like any failure and its message is shown; otherwise it is passed
// over.
RequestCallback AccountBaseViewController::mobileSignInCompletion(bool reportNoAnswer)
{
    QPointer<AccountBaseViewController> self(this);
    return [self, reportNoAnswer](const std::optional<QJsonObject> &answer) {
        if (!self || (!answer && !reportNoAnswer))
            return; // no answer: the request layer shows why
        QString message;
        const std::shared_ptr<UserInfo> user = signedInUser(answer, &message);
        if (!user) {
            self->showHudInfo(message);
            return;
        }
        // The number in the phone field replaces any nickname from the answer, and loginSuccess
        // stores it as "user_nickName". It is read when the answer arrives, not when the form was
        // sent.
        user->nickName = self->m_phoneTextField->text();
        self->loginSuccess(*user);
    };
}

QString AccountBaseViewController::userProtocolAddress()
{
    QString host = ServerUtil::webHost();
    // All trailing slashes go, so a host ending in "//" still gives exactly one slash before the
    // path.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return QStringLiteral("%1/%2").arg(host, QStringLiteral("user_protocol"));
}

void AccountBaseViewController::openURLOnWebView(const QString &address)
{
    NavigationController *nav = navigationController();
    // Checked before the page is created, so that without a navigation controller no page is left
    // with nobody to own it.
    if (!nav)
        return;
    auto *page = new WebContentViewController;
    // Set before the push, so the address is already there when the page comes up.
    page->url = address;
    nav->pushViewController(page, true);
}
