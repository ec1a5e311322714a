#pragma once

#include "Controller/BaseViewController.h"
#include "Model/UserInfo.h"
#include "Network/NetworkCallbacks.h"
#include "services/QQSDK.h"

#include <QJsonObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <optional>

class AccountActionButton;
class ActionButton;
class CustomUITextField;
class QLineEdit;
class QPushButton;
class RepeatingTimer;

// What the account screens (sign-in, registration, password reset, the combined screen) share: the
// login state a sign-in writes and the sign-in completion; the judgement of a sign-in answer; QQ and
// Weibo sign-in; the SMS-code button with its countdown; the look of their fields and buttons.
class AccountBaseViewController : public BaseViewController, public QQSDKDelegate
{
    Q_OBJECT

public:
    static constexpr int kCountdownSeconds = 60;
    static const QString kLoginSuccess;   // "Notification_Login_Success"
    static const QString kLoginGiveup;    // "Notification_Login_Giveup"
    static const QString kLoginByWeibo;   // "Notification_Login_By_Weibo"

    explicit AccountBaseViewController(QObject *parent = nullptr);
    ~AccountBaseViewController() override;

    // The signed-in user of an answer to a sign-in, registration, reset or QQ/Weibo exchange, or
    // nothing with the text to show: success needs an answer whose "code" is present and says
    // success (0 or 200) and a "data"."token" that is not empty.
    static std::shared_ptr<UserInfo> signedInUser(const std::optional<QJsonObject> &answer, QString *message);
    // Writes the five login keys (an absent value removes its key), saves once, then runs the
    // sign-in completion: overlay away, the modal stack dismissed, "Notification_Login_Success".
    void loginSuccess(const UserInfo &info);

    CustomUITextField *phoneTextField() const { return m_phoneTextField; }
    CustomUITextField *passwordTextField() const { return m_passwordTextField; }
    QLineEdit *authCodeTextField() const { return m_authCodeTextField; }
    QPushButton *getAuthCodeButton() const { return m_getAuthCodeButton; }
    QPushButton *showPasswordButton() const { return m_showPasswordButton; }
    QPushButton *qqButton() const { return m_qqButton; }
    QPushButton *weiboButton() const { return m_weiboButton; }
    RepeatingTimer *authCodeTimer() const { return m_authCodeTimer; }
    int authcodeTimerNumber() const { return m_authcodeTimerNumber; }
    bool isCountingDown() const;

    // --- SMS-code button ---
    virtual void setAuthCodeButtonCanTouch();
    virtual void setAuthCodeButtonUnTouch();
    // One second of the countdown.
    virtual void refreshAuthCodeState();

    // --- QQ and Weibo ---
    QString tencentOAuth;      // state of the running QQ authorisation
    QStringList qqPermissions;
    void clickQQLogin();
    void clickWeiboLogin();
    void handleWeiboLogin(const QVariant &object);
    void login3rdParty(const QString &type, const QString &openid, const QString &accessToken);
    void tencentDidLogin(const QString &accessToken, const QString &openId) override;
    void tencentDidNotLogin(bool cancelled) override;
    void tencentDidNotNetWork() override;

    void clickShowPassword();
    void resignKeyboard();

    // --- the user agreement, opened from the registration screens ---
    // The agreement's page on the web host.
    static QString userProtocolAddress();
    // Pushes the in-app web page of the address onto this screen's stack.
    void openURLOnWebView(const QString &address);

protected:
    // The sign-in and code forms stand on a light grey, laid in place of the base's white rather
    // than over it: the view's palette set once.
    void initBaseUI() override;

    // The screens with QQ and Weibo buttons take the Weibo hand-over of the application object.
    void observeWeiboLogin();

    // The combined screen shows no overlay for QQ and Weibo and only logs QQ failures.
    virtual bool showsSocialFeedback() const { return true; }
    // Overlay over a clear mask while an account request runs.
    void showBusy();

    // Builders of the shared look.
    CustomUITextField *makePhoneField(const QString &placeholderKey, QWidget *parent);
    CustomUITextField *makePasswordField(const QString &placeholderKey, QWidget *parent, bool withIcon = true);
    QLineEdit *makeAuthCodeField(QWidget *parent);
    AccountActionButton *makeActionButton(const QString &titleKey, QWidget *parent);
    // The fields stacked from y = top with shared borders.
    // Places the fields one under the other; answers the last one's place.
    static QRectF stackFields(const QList<CustomUITextField *> &fields, qreal top, qreal left, qreal right,
                              qreal width, qreal height);

    // The code request of the registration and reset screens: checks the mobile number, makes the
    // button wait, moves the focus to the code field and sends; the answer starts the countdown or
    // restores the button.
    void requestAuthCode(const std::function<void(RequestCallback)> &send);
    void startAuthCodeCountdown();
    void stopAuthCodeCountdown();

    // The form of the registration and reset screens: mobile, SMS code (with its button) and
    // password fields on the screen's grey background, with their return-key chain. The action button
    // is enabled while all three hold text; while no countdown runs the code button is ready exactly
    // while the mobile field holds text.
    void buildCodeForm(const QString &phoneKey, const QString &passwordKey);
    void layoutCodeForm();
    void updateCodeFormButton(ActionButton *button);
    void updateAuthCodeButtonForPhone();
    // Registration and reset: closes the keyboard, checks mobile, password, code and password length
    // in that order, shows the overlay and sends account, password and code as typed.
    void submitCodeForm(const std::function<void(const QVariantMap &, RequestCallback)> &send);
    // The completion of a mobile sign-in, registration or reset: no answer is reported by the request
    // layer (unless reportNoAnswer: then its text is shown); a refusal shows its text; a success
    // stores the typed mobile number as the nickname.
    RequestCallback mobileSignInCompletion(bool reportNoAnswer = false);

    CustomUITextField *m_phoneTextField = nullptr;
    CustomUITextField *m_passwordTextField = nullptr;
    QLineEdit *m_authCodeTextField = nullptr;
    QPushButton *m_getAuthCodeButton = nullptr;
    QPushButton *m_showPasswordButton = nullptr;
    QPushButton *m_qqButton = nullptr;
    QPushButton *m_weiboButton = nullptr;
    RepeatingTimer *m_authCodeTimer = nullptr;
    int m_authcodeTimerNumber = 0;

private:
    void qqFailed(const QString &text, bool show);
};
