#pragma once

#include "Controller/BaseViewController.h"

class QLabel;
class QPushButton;

// The root screen of the "me" tab. Until its own screen is built it shows its title and, as stand-in
// entries, sign-in, registration and the combined screen while signed out, or the account's name and
// sign-out while signed in.
class UserMainViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit UserMainViewController(QObject *parent = nullptr);

    QPushButton *loginEntry() const { return m_loginEntry; }
    QPushButton *registerEntry() const { return m_registerEntry; }
    QPushButton *combinedEntry() const { return m_combinedEntry; }
    QPushButton *logoutEntry() const { return m_logoutEntry; }
    QLabel *accountLabel() const { return m_accountLabel; }

    void gotoLogin();
    void gotoRegister();
    void gotoLoginAndRegister();
    void gotoLogout();
    void handleUserLogin();
    void handleLogout();

protected:
    void initUI() override;
    void viewDidLoad() override;

private:
    void presentInOwnStack(BaseViewController *screen);
    void refreshEntries();

    QLabel *m_accountLabel = nullptr;
    QPushButton *m_loginEntry = nullptr;
    QPushButton *m_registerEntry = nullptr;
    QPushButton *m_combinedEntry = nullptr;
    QPushButton *m_logoutEntry = nullptr;
};
