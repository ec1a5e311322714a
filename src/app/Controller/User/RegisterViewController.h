#pragma once

#include "Controller/User/AccountBaseViewController.h"

class QLabel;
class QPushButton;

// Registration: mobile number, SMS code and password make an account, which is then signed in. Pushed
// by the sign-in screen or presented by the "me" tab as the root of its own stack.
class RegisterViewController : public AccountBaseViewController
{
    Q_OBJECT

public:
    explicit RegisterViewController(QObject *parent = nullptr);

    ActionButton *registerButton() const { return m_registerButton; }
    QPushButton *protocolLink() const { return m_protocolLink; }
    QPushButton *backButton() const { return m_backButton; }

    void initUI() override;
    void clickGetAuthCode();
    void clickRegister();
    void gotoProtocol();
    void gotoBack();
    void updateRegisterButtonStatus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();

    ActionButton *m_registerButton = nullptr;
    QWidget *m_protocolLine = nullptr;
    QLabel *m_protocolText = nullptr;
    QPushButton *m_protocolLink = nullptr;
    QPushButton *m_backButton = nullptr;
};
