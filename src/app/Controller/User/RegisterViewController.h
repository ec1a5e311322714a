#pragma once

#include "Controller/User/AccountBaseViewController.h"

#include <QRectF>
#include <QSizeF>

class PlacedLabel;
class QPushButton;

// Registration: mobile number, SMS code and password make an account, which is then signed in. Pushed
// by the sign-in screen or presented by the "me" tab as the root of its own stack.
class RegisterViewController : public AccountBaseViewController
{
    Q_OBJECT

public:
    // The protocol line's box: 14 high, its texts 5 apart.
    static constexpr qreal kProtocolLineHeight = 14;
    static constexpr qreal kProtocolGap = 5;

    explicit RegisterViewController(QObject *parent = nullptr);

    ActionButton *registerButton() const { return m_registerButton; }
    // The protocol line's box in the view's points: its texts are placed on it.
    QRectF protocolLineFrame() const { return m_protocolLineFrame; }
    PlacedLabel *protocolText() const { return m_protocolText; }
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
    QRectF m_protocolLineFrame;
    PlacedLabel *m_protocolText = nullptr;
    QPushButton *m_protocolLink = nullptr;
    QPushButton *m_backButton = nullptr;
    QSizeF m_protocolLinkSize;
};
