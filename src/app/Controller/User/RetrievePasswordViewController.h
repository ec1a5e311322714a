#pragma once

#include "Controller/User/AccountBaseViewController.h"

#include <optional>

// Password reset: an SMS code proves the mobile number, a new password is set and the account is
// signed in with it. Pushed by the sign-in screen's forgot-password link.
class RetrievePasswordViewController : public AccountBaseViewController
{
    Q_OBJECT

public:
    explicit RetrievePasswordViewController(QObject *parent = nullptr);

    // The sign-in screen's mobile text, set before the screen loads.
    std::optional<QString> formerAccount;

    ActionButton *confirmButton() const { return m_confirmButton; }

    void initUI() override;
    void clickGetAuthCode();
    void clickConfirm();
    void updateConfirmButtonStatus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();

    ActionButton *m_confirmButton = nullptr;
};
