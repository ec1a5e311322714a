#pragma once

#include "AccountBaseViewController.h"

#include <QSize>

class ActionButton;
class QLabel;
class SignInGround;
class QPushButton;
class SocialSignInRow;

// Sign-in with mobile number and password, presented modally as the root of its own stack by the
// screens that need a signed-in user. From here registration and password reset are pushed, and QQ
// and Weibo sign-in start. Success ends with the sign-in completion; the back button posts
// "Notification_Login_Giveup" and closes.
class LoginViewController : public AccountBaseViewController
{
    Q_OBJECT

public:
    explicit LoginViewController(QObject *parent = nullptr);

    ActionButton *loginButton() const { return m_loginButton; }
    QPushButton *backButton() const { return m_backButton; }
    QPushButton *registerButton() const { return m_registerButton; }
    // QQ and Weibo, painted as one row (qqButton() and weiboButton() stay null here).
    SocialSignInRow *socialRow() const { return m_socialRow; }
    // The grey ground, which paints the forgotten-password link, the rules and the other-ways caption
    // between them.
    SignInGround *ground() const { return m_ground; }

    void initUI() override;
    void clickLogin();
    void gotoRegister();
    void gotoRetrievePassword();
    void gotoBack();
    void updateLoginButtonStatus();

protected:
    // The grey ground, which paints the rules beside the other-ways caption.
    QWidget *loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();
    void keepTabOrder();

    ActionButton *m_loginButton = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_registerButton = nullptr;
    SocialSignInRow *m_socialRow = nullptr;
    SignInGround *m_ground = nullptr;
};
