#include "RegisterViewController.h"

#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "Controller/User/AccountActionButton.h"
#include "View/ActionButton.h"
#include "View/CustomUITextField.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

RegisterViewController::RegisterViewController(QObject *parent)
    : AccountBaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("user_register")));
}

void RegisterViewController::initUI()
{
    // Its own back button only as the root of its stack; pushed, the bar's back arrow serves.
    NavigationController *nav = navigationController();
    if (!nav || nav->viewControllers().value(0) == this) {
        m_backButton = new BarButtonItem(QStringLiteral("icon_back@2x"),
                                         Strings::localized(QStringLiteral("accessibility_back")));
        m_backButton->setObjectName(QStringLiteral("registerBackButton"));
        connect(m_backButton, &QPushButton::clicked, this, [this] { gotoBack(); });
        navigationItem()->setLeftBarButtonItem(m_backButton);
    }

    buildCodeForm(QStringLiteral("user_register_phone_placeholder"), QStringLiteral("user_register_password_placeholder"));
    setAuthCodeButtonUnTouch();
    connect(m_getAuthCodeButton, &QPushButton::clicked, this, [this] { clickGetAuthCode(); });

    QWidget *root = view();
    m_protocolLine = new QWidget(root);
    auto *line = new QHBoxLayout(m_protocolLine);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(5);
    m_protocolText = new QLabel(Strings::localized(QStringLiteral("user_register_agree_protocol")), m_protocolLine);
    m_protocolText->setTextFormat(Qt::PlainText);
    m_protocolText->setFont(Fonts::systemFont(14));
    m_protocolText->setStyleSheet(QStringLiteral("color: rgb(158, 158, 174);"));
    m_protocolLink = new QPushButton(Strings::localized(QStringLiteral("user_register_orvane_protocol")), m_protocolLine);
    m_protocolLink->setObjectName(QStringLiteral("protocolLink"));
    m_protocolLink->setFlat(true);
    m_protocolLink->setFont(Fonts::systemFont(14));
    m_protocolLink->setCursor(Qt::PointingHandCursor);
    m_protocolLink->setStyleSheet(QStringLiteral("QPushButton { color: rgb(0, 175, 240); border: none; "
                                                 "background: transparent; padding: 0; }"));
    connect(m_protocolLink, &QPushButton::clicked, this, [this] { gotoProtocol(); });
    line->addWidget(m_protocolText);
    line->addWidget(m_protocolLink);

    m_registerButton = makeActionButton(QStringLiteral("user_register_action"), root);
    m_registerButton->setObjectName(QStringLiteral("registerButton"));
    connect(m_registerButton, &QPushButton::clicked, this, [this] { clickRegister(); });

    for (QLineEdit *field : {static_cast<QLineEdit *>(m_phoneTextField), m_authCodeTextField,
                             static_cast<QLineEdit *>(m_passwordTextField)})
        connect(field, &QLineEdit::textChanged, this, [this] { updateRegisterButtonStatus(); });

    root->installEventFilter(this);
    layoutViews();
}

void RegisterViewController::layoutViews()
{
    if (!m_registerButton)
        return;
    layoutCodeForm();
    const QRectF pw = m_passwordTextField->place();
    const QSize line = m_protocolLine->sizeHint();
    m_protocolLine->setGeometry((view()->width() - line.width()) / 2, qRound(pw.bottom() + 20.5), line.width(),
                                qMax(14, line.height()));
    static_cast<AccountActionButton *>(m_registerButton)->setFrame(QRectF(pw.x(), pw.bottom() + 52, pw.width(), 47.5));
}

bool RegisterViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return AccountBaseViewController::eventFilter(watched, event);
}

void RegisterViewController::updateRegisterButtonStatus()
{
    updateCodeFormButton(m_registerButton);
}

void RegisterViewController::clickGetAuthCode()
{
    requestAuthCode([this](RequestCallback done) {
        const QVariantMap params{{QStringLiteral("mobile"), m_phoneTextField->text()},
                                 {QStringLiteral("authtype"), QStringLiteral("reg")}};
        UserNetworkUtil().userGetAuthCode(params, std::move(done));
    });
}

void RegisterViewController::clickRegister()
{
    submitCodeForm([](const QVariantMap &params, RequestCallback done) {
        UserNetworkUtil().userRegister(params, std::move(done));
    });
}

void RegisterViewController::gotoProtocol()
{
    openURLOnWebView(userProtocolAddress());
}

void RegisterViewController::gotoBack()
{
    resignKeyboard();
    BaseViewController::gotoBack();
}
