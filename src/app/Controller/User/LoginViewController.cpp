#include "LoginViewController.h"

#include "Controller/User/RegisterViewController.h"
#include "Controller/User/RetrievePasswordViewController.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "Controller/User/AccountActionButton.h"
#include "Controller/User/SignInGround.h"
#include "Controller/User/SocialSignInRow.h"
#include "View/ActionButton.h"
#include "View/CustomUITextField.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/Images.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

#include <QEvent>
#include <QPushButton>

#include <iterator>

namespace {
const QColor kRule(227, 227, 227);
// 90 from the top of a view that runs under the 64-point bar: 26 below the bar, where views start here.
constexpr int kFieldTop = 26;
constexpr int kFieldLeft = 21;
constexpr int kFieldRight = 20;
constexpr int kFieldHeight = 48;
} // namespace

LoginViewController::LoginViewController(QObject *parent)
    : AccountBaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("user_login")));
}

QWidget *LoginViewController::loadView()
{
    m_ground = new SignInGround;
    return m_ground;
}

void LoginViewController::initUI()
{
    QWidget *root = view();

    m_registerButton = new BarButtonItem(Strings::localized(QStringLiteral("user_register")));
    connect(m_registerButton, &QPushButton::clicked, this, [this] { gotoRegister(); });
    navigationItem()->setRightBarButtonItem(m_registerButton);
    m_backButton = new BarButtonItem(QStringLiteral("icon_back@2x"), Strings::localized(QStringLiteral("accessibility_back")));
    m_backButton->setObjectName(QStringLiteral("loginBackButton"));
    connect(m_backButton, &QPushButton::clicked, this, [this] { gotoBack(); });
    navigationItem()->setLeftBarButtonItem(m_backButton);
    navigationItem()->setHidesBackButton(true);

    m_phoneTextField = makePhoneField(QStringLiteral("user_phone_placeholder"), root);
    m_passwordTextField = makePasswordField(QStringLiteral("user_login_password_placeholder"), root);
    QWidget::setTabOrder(m_phoneTextField, m_passwordTextField);

    m_loginButton = makeActionButton(QStringLiteral("user_login_action"), root);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    connect(m_loginButton, &QPushButton::clicked, this, [this] { clickLogin(); });

    // The forgotten-password link in its blue, painted by the ground between the fields and the
    // sign-in button, where its flat button stood.
    m_ground->setLink(Strings::localized(QStringLiteral("user_forget_password")), Fonts::systemFont(14),
                      QColor(0, 175, 240), [this] { gotoRetrievePassword(); });
    m_ground->setLinkBefore(m_loginButton);

    // 30.5 under the sign-in button, at that half point. The ground paints it with the rules beside
    // it, not a label of its own; screen readers meet it among the views where the label stood.
    m_ground->setCaption(Strings::localized(QStringLiteral("user_3rd_login")), Fonts::systemFont(14),
                         QColor(142, 142, 147));

    // One view paints both pictures, each still a button to screen readers, taps and keys.
    m_socialRow = new SocialSignInRow(root);
    m_socialRow->setObjectName(QStringLiteral("socialSignInRow"));
    m_ground->setCaptionBefore(m_socialRow);
    m_socialRow->addButton(Images::named(QStringLiteral("login_qq")), Strings::localized(QStringLiteral("user_login_qq")),
                           [this] { clickQQLogin(); });
    m_socialRow->addButton(Images::named(QStringLiteral("login_sina")),
                           Strings::localized(QStringLiteral("user_login_weibo")), [this] { clickWeiboLogin(); });

    connect(m_phoneTextField, &QLineEdit::textChanged, this, [this] { updateLoginButtonStatus(); });
    connect(m_passwordTextField, &QLineEdit::textChanged, this, [this] { updateLoginButtonStatus(); });
    connect(m_phoneTextField, &QLineEdit::returnPressed, this, [this] { m_passwordTextField->setFocus(); });
    connect(m_passwordTextField, &QLineEdit::returnPressed, this, [this] { resignKeyboard(); });

    root->installEventFilter(this);
    layoutViews();
    keepTabOrder();
}

void LoginViewController::keepTabOrder()
{
    // Fields, the show-password button, the ground's link, the sign-in button, the other ways: as the
    // widgets were made. The ground is the parent of them all and comes first in the chain by itself.
    QWidget *const order[] = {m_phoneTextField, m_passwordTextField, showPasswordButton(), m_ground,
                              m_loginButton, m_socialRow};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void LoginViewController::layoutViews()
{
    if (!m_phoneTextField)
        return;
    const int w = view()->width();
    const QRectF pwPlace =
        stackFields({m_phoneTextField, m_passwordTextField}, kFieldTop, kFieldLeft, kFieldRight, w, kFieldHeight);
    const QRect pw = m_passwordTextField->geometry();
    if (QPushButton *eye = showPasswordButton())
        eye->setGeometry(pw.width() - 44, 0, 44, pw.height());

    const QSize link = m_ground->linkSize();
    m_ground->setLinkFrame(QRect(pw.right() + 1 - link.width(), qRound(pwPlace.bottom() + 20.5), link.width(), link.height()));
    const QRectF button(pwPlace.x(), pwPlace.bottom() + 52, pwPlace.width(), 47.5);
    static_cast<AccountActionButton *>(m_loginButton)->setFrame(button);

    // The caption at its half-point place; the rules are centred on it.
    // Measured with the layout its drawing takes, not laid out again for a label's size hint.
    const QSizeF captionSize = m_ground->captionSize();
    const qreal captionTop = button.bottom() + 30.5;
    const QRectF caption((w - captionSize.width()) / 2.0, captionTop, captionSize.width(), captionSize.height());
    m_ground->setCaptionFrame(caption);
    const qreal ruleY = captionTop + captionSize.height() / 2.0 - 0.25;
    const qreal rightStart = caption.right() + 15;
    m_ground->setRules({QRectF(21, ruleY, qMax<qreal>(0, caption.left() - 15 - 21), 0.5),
                        QRectF(rightStart, ruleY, qMax<qreal>(0, button.right() - rightStart), 0.5)},
                       kRule);

    // 24 under the caption's half-point foot, 20 either side of the centre of an odd width.
    const qreal buttonsTop = captionTop + captionSize.height() + 24;
    const QSizeF qq = m_socialRow->buttonSize(0);
    m_socialRow->placeButtons({QPointF(w / 2.0 - 20 - qq.width(), buttonsTop), QPointF(w / 2.0 + 20, buttonsTop)});
}

bool LoginViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return AccountBaseViewController::eventFilter(watched, event);
}

void LoginViewController::updateLoginButtonStatus()
{
    m_loginButton->setEnabled(!ToolsUtil::checkIsNull(m_phoneTextField->text())
                     && !ToolsUtil::checkIsNull(m_passwordTextField->text()));
}

void LoginViewController::clickLogin()
{
    resignKeyboard();
    const QString mobile = m_phoneTextField->text();
    const QString password = m_passwordTextField->text();
    if (ToolsUtil::checkIsNull(mobile)) {
        showHudInfo(Strings::localized(QStringLiteral("user_alert_phone_is_null")));
        return;
    }
    if (!ToolsUtil::isValidateMobile(mobile)) {
        showHudInfo(Strings::localized(QStringLiteral("user_alert_phone_format_is_error")));
        return;
    }
    if (ToolsUtil::checkIsNull(password)) {
        showHudInfo(Strings::localized(QStringLiteral("user_alert_password_is_null")));
        return;
    }
    showBusy();
    const QVariantMap params{{QStringLiteral("account"), mobile}, {QStringLiteral("password"), password}};
    UserNetworkUtil().userLogin(params, mobileSignInCompletion());
}

void LoginViewController::gotoRegister()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RegisterViewController, true);
}

void LoginViewController::gotoRetrievePassword()
{
    addAnalyticsEvent(QStringLiteral("me_retrieve_psw"));
    auto *reset = new RetrievePasswordViewController;
    reset->formerAccount = m_phoneTextField->text();
    if (NavigationController *nav = navigationController())
        nav->pushViewController(reset, true);
    else
        delete reset;
}

void LoginViewController::gotoBack()
{
    resignKeyboard();
    NotificationCenter::defaultCenter().post(kLoginGiveup);
    dismissViewController(true);
}

void LoginViewController::viewDidLoad()
{
    AccountBaseViewController::viewDidLoad();
    observeWeiboLogin();
}
