#include "UserMainViewController.h"

#include "Controller/User/LoginAndRegisterViewController.h"
#include "Controller/User/LoginViewController.h"
#include "RegisterViewController.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kLogout = QStringLiteral("Notification_Logout");

QPushButton *entry(const QString &key, QWidget *parent)
{
    auto *button = new QPushButton(Strings::localized(key), parent);
    button->setFont(Fonts::systemFont(15));
    button->setAccessibleName(Strings::localized(key));
    button->setMinimumHeight(44);
    return button;
}
} // namespace

UserMainViewController::UserMainViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("tab_me")));
}

void UserMainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(AccountBaseViewController::kLoginSuccess, [this](const QVariant &) { handleUserLogin(); });
    observe(kLogout, [this](const QVariant &) { handleLogout(); });
}

void UserMainViewController::initUI()
{
    auto *column = new QVBoxLayout(view());
    auto *label = new QLabel(title(), view());
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::systemFont(15));
    label->setStyleSheet(QStringLiteral("color: rgb(181, 181, 181);"));
    column->addWidget(label);

    m_accountLabel = new QLabel(view());
    m_accountLabel->setTextFormat(Qt::PlainText);
    m_accountLabel->setAlignment(Qt::AlignCenter);
    m_accountLabel->setFont(Fonts::systemFont(15));
    column->addWidget(m_accountLabel);
    m_loginEntry = entry(QStringLiteral("user_login"), view());
    connect(m_loginEntry, &QPushButton::clicked, this, [this] { gotoLogin(); });
    column->addWidget(m_loginEntry);
    m_registerEntry = entry(QStringLiteral("user_register"), view());
    connect(m_registerEntry, &QPushButton::clicked, this, [this] { gotoRegister(); });
    column->addWidget(m_registerEntry);
    m_combinedEntry = entry(QStringLiteral("user_login_and_register"), view());
    connect(m_combinedEntry, &QPushButton::clicked, this, [this] { gotoLoginAndRegister(); });
    column->addWidget(m_combinedEntry);
    m_logoutEntry = entry(QStringLiteral("user_logout"), view());
    connect(m_logoutEntry, &QPushButton::clicked, this, [this] { gotoLogout(); });
    column->addWidget(m_logoutEntry);
    column->addStretch(1);
    refreshEntries();
}

void UserMainViewController::refreshEntries()
{
    if (!m_loginEntry)
        return;
    const QVariantMap user = ToolsUtil::getUserConfig();
    const bool signedIn = user.value(QStringLiteral("user_didLogin")).toBool();
    m_accountLabel->setVisible(signedIn);
    m_accountLabel->setText(signedIn ? Strings::localizedFormat(QStringLiteral("user_signed_in_as"),
                                                                {user.value(QStringLiteral("user_nickName"))})
                                     : QString());
    m_loginEntry->setVisible(!signedIn);
    m_registerEntry->setVisible(!signedIn);
    m_combinedEntry->setVisible(!signedIn);
    m_logoutEntry->setVisible(signedIn);
}

void UserMainViewController::presentInOwnStack(BaseViewController *screen)
{
    presentViewController(new NavigationController(screen), true);
}

void UserMainViewController::gotoLogin()
{
    presentInOwnStack(new LoginViewController);
}

void UserMainViewController::gotoRegister()
{
    presentInOwnStack(new RegisterViewController);
}

void UserMainViewController::gotoLoginAndRegister()
{
    // As the web pages open it: the sign-in form.
    auto *screen = new LoginAndRegisterViewController;
    screen->isLoginOrRegister = true;
    presentInOwnStack(screen);
}

void UserMainViewController::gotoLogout()
{
    NotificationCenter::defaultCenter().post(kLogout);
}

void UserMainViewController::handleUserLogin()
{
    refreshEntries();
}

void UserMainViewController::handleLogout()
{
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_didLogin"), false);
    user.remove(QStringLiteral("user_token"));
    user.remove(QStringLiteral("user_userLogo"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    refreshEntries();
}
