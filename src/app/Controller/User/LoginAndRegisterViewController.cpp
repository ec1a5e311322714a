/*
 * Runs sign-in and registration from one class. isLoginOrRegister is true for sign-in and must be
 * set before initUI, which builds the code field, the agreement box and the agreement text only
 * for registration; a null m_authCodeTextField therefore marks the sign-in form for the layout and
 * the return keys. clickAction checks the inputs and sends them, and the base class's completion
 * takes the answer. clickGetAuthCode asks for an SMS code and, once that is granted, starts the
 * base's countdown. Links in the texts arrive at didSelectLink, which opens the agreement or moves
 * to the other form on the same navigation stack.
 */
#include "LoginAndRegisterViewController.h"

#include "Network/BaseNetworkUtil.h"
#include "Network/ServerUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/CustomUITextField.h"
#include "ui/ExactPlacement.h"
#include "View/HairlineBorder.h"
#include "View/LinkTextView.h"
#include "foundation/AppFolders.h"
#include "foundation/AtomicFile.h"
#include "foundation/CookieStore.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/AccessibleTraits.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kHeaderHeight = 150;
constexpr int kFieldHeight = 40;
// The fields paint their white face and hairline border themselves (a style sheet's "0.5px" is a point).
const QString kPlainField = QStringLiteral("QLineEdit { background: white; color: black; border: none; }");

QPushButton *imageButton(const QString &imageName, const QString &nameKey, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    const QPixmap pix = Images::named(imageName);
    button->setIcon(QIcon(pix));
    // The icon is sized in points, not pixels: a pixmap of 60 x 68 pixels with a device pixel
    // ratio of 2 gives an icon of 30 x 34.
    button->setIconSize(pix.deviceIndependentSize().toSize());
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // The button shows a picture and no text, so this name is what a screen reader has to
    // announce.
    button->setAccessibleName(Strings::localized(nameKey));
    return button;
}
} // namespace

LoginAndRegisterViewController::LoginAndRegisterViewController(QObject *parent)
    : AccountBaseViewController(parent)
{
    // The bar is hidden while this screen is on top; its header carries the back button.
    setPrefersNavigationBarHidden(true);
}

void LoginAndRegisterViewController::configureData()
{
    // Must be set before initUI, which copies it into the agreement box's checked state but gives
    // the box the selected picture regardless. With the flag still false at that point, picture
    // and state would disagree.
    isAgressdProtocol = true;
}

void LoginAndRegisterViewController::initUI()
{
    setTitle(Strings::localized(isLoginOrRegister ? QStringLiteral("user_login") : QStringLiteral("user_register")));
    QWidget *root = view();

    m_header = new QLabel(root);
    m_header->setScaledContents(true);
    m_header->setPixmap(Images::named(QStringLiteral("icon_login_head_bg")));
    m_backButton = imageButton(QStringLiteral("icon_back@2x"), QStringLiteral("accessibility_back"), root);
    m_backButton->setObjectName(QStringLiteral("combinedBackButton"));
    connect(m_backButton, &QPushButton::clicked, this, [this] { gotoBack(); });
    m_avatar = new QLabel(root);
    m_avatar->setPixmap(Images::named(QStringLiteral("User Avatar_default")));
    m_avatar->setScaledContents(true);

    m_headerText = new LinkTextView(root);
    m_headerText->setFont(Fonts::systemFont(13));
    // White at 80 percent, since int(0.8 * 255) is an alpha of 204; the link in the same text
    // stands out by being fully white.
    m_headerText->setTextColor(QColor(255, 255, 255, int(0.8 * 255)));
    m_headerText->setLinkColor(Qt::white);
    m_headerText->setAlignment(Qt::AlignHCenter);
    m_headerText->setMarkup(Strings::localized(isLoginOrRegister ? QStringLiteral("user_login_head_alert")
                                                                 : QStringLiteral("user_register_head_alert")));
    connect(m_headerText, &LinkTextView::linkTapped, this, &LoginAndRegisterViewController::didSelectLink);

    m_phoneTextField = new CustomUITextField(root);
    m_phoneTextField->setTextMargins(8, 0, 0, 0);
    m_phoneTextField->setStyleSheet(kPlainField);
    m_phoneTextField->setFont(Fonts::systemFont(13));
    m_phoneTextField->setPlaceholderText(Strings::localized(QStringLiteral("user_phone_placeholder")));
    m_phoneTextField->setAccessibleName(m_phoneTextField->placeholderText());
    m_phoneTextField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    AccessibleTraits::enableClearButton(m_phoneTextField);

    // The last argument asks the base's builder for a field without the icon. The style and font
    // set next replace those of the builder, so they have to follow this call.
    m_passwordTextField = makePasswordField(QStringLiteral("user_login_password_placeholder"), root, false);
    m_passwordTextField->setStyleSheet(kPlainField);
    m_passwordTextField->setFont(Fonts::systemFont(13));

    if (!isLoginOrRegister) {
        m_authCodeTextField = new QLineEdit(root);
        m_authCodeTextField->setObjectName(QStringLiteral("authCodeTextField"));
        // The right margin of 100 equals the width layoutViews gives the code button, so typed
        // digits end before the button. Change the two together.
        m_authCodeTextField->setTextMargins(8, 0, 100, 0);
        m_authCodeTextField->setStyleSheet(kPlainField);
        new HairlineBorder(m_authCodeTextField, CustomUITextField::kBorderColor);
        m_authCodeTextField->setFont(Fonts::systemFont(13));
        m_authCodeTextField->setPlaceholderText(Strings::localized(QStringLiteral("user_authcode_placeholder")));
        m_authCodeTextField->setAccessibleName(m_authCodeTextField->placeholderText());
        m_authCodeTextField->setInputMethodHints(Qt::ImhDigitsOnly);
        // The button is a child of the field, so it moves with the field and its geometry counts
        // from the field's own corner.
        m_getAuthCodeButton = new QPushButton(m_authCodeTextField);
        m_getAuthCodeButton->setObjectName(QStringLiteral("getAuthCodeButton"));
        m_getAuthCodeButton->setFont(Fonts::systemFont(13));
        m_getAuthCodeButton->setCursor(Qt::PointingHandCursor);
        // Gives the button its title, colour and enabled state. It has to follow the creation
        // above, because the method returns at once while the member is null.
        setAuthCodeButtonCanTouch();
        connect(m_getAuthCodeButton, &QPushButton::clicked, this, [this] { clickGetAuthCode(); });

        m_protocolBox = imageButton(QStringLiteral("icon_cb_selected@2x"), QStringLiteral("user_agree_protocol_box"), root);
        m_protocolBox->setObjectName(QStringLiteral("protocolBox"));
        m_protocolBox->setCheckable(true);
        m_protocolBox->setChecked(isAgressdProtocol);
        // A checkable button flips its state before it emits clicked, so clickAgreeProtocol can
        // read isChecked as the new choice. The setChecked above does not emit clicked and does
        // not run the slot.
        connect(m_protocolBox, &QPushButton::clicked, this, [this] { clickAgreeProtocol(); });

        m_protocolText = new LinkTextView(root);
        m_protocolText->setFont(Fonts::systemFont(13));
        m_protocolText->setTextColor(QColor(130, 130, 130));
        m_protocolText->setMarkup(Strings::localized(QStringLiteral("user_agree_user_protocol")));
        connect(m_protocolText, &LinkTextView::linkTapped, this, &LoginAndRegisterViewController::didSelectLink);
    }

    m_actionButton = new QPushButton(
        Strings::localized(isLoginOrRegister ? QStringLiteral("user_login") : QStringLiteral("user_register")), root);
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    m_actionButton->setFont(Fonts::systemFont(16));
    m_actionButton->setCursor(Qt::PointingHandCursor);
    m_actionButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: rgb(0, 175, 240); border: none; border-radius: 4px; }"));
    connect(m_actionButton, &QPushButton::clicked, this, [this] { clickAction(); });

    m_qqButton = imageButton(QStringLiteral("icon_login_qq@2x"), QStringLiteral("user_login_qq"), root);
    connect(m_qqButton, &QPushButton::clicked, this, [this] { clickQQLogin(); });
    m_weiboButton = imageButton(QStringLiteral("icon_login_weibo@2x"), QStringLiteral("user_login_weibo"), root);
    connect(m_weiboButton, &QPushButton::clicked, this, [this] { clickWeiboLogin(); });
    m_caption = new QLabel(Strings::localized(QStringLiteral("user_3rd_login")), root);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFont(Fonts::systemFont(13));
    m_caption->setStyleSheet(QStringLiteral("color: rgb(220, 220, 220);"));

    // Return: on the registration form the password field hands on to the code field; else done.
    connect(m_phoneTextField, &QLineEdit::returnPressed, this, [this] { resignKeyboard(); });
    connect(m_passwordTextField, &QLineEdit::returnPressed, this, [this] {
        if (m_authCodeTextField)
            m_authCodeTextField->setFocus();
        else
            resignKeyboard();
    });
    if (m_authCodeTextField)
        connect(m_authCodeTextField, &QLineEdit::returnPressed, this, [this] { resignKeyboard(); });

    root->installEventFilter(this);
    // Comes last because layoutViews uses the widgets made above, including the size hint of the
    // caption.
    layoutViews();
}

void LoginAndRegisterViewController::layoutViews()
{
    // The action button stands for a built form. The code field needs its own test further down,
    // since the sign-in form has none.
    if (!m_actionButton)
        return;
    const QWidget *root = view();
    const int w = root->width();
    const int h = root->height();
    m_header->setGeometry(0, 0, w, kHeaderHeight);
    // Under the status bar, which lies over the header.
    m_backButton->setGeometry(0, 20, 44, 44);
    ExactPlacement::placeDrawingAt(m_avatar, QRectF((w - 60) / 2.0, (kHeaderHeight - 60) / 2.0, 60, 60));
    // Reads the avatar's geometry back, so it has to follow the avatar's placement.
    // QRect::bottom() is top + height - 1, and the + 1 used here and below gives the first free
    // line under a widget.
    m_headerText->setGeometry(0, m_avatar->geometry().bottom() + 1 + 15, w, 20);

    m_phoneTextField->setGeometry(20, kHeaderHeight + 50, w - 40, kFieldHeight);
    // The phone field starts at 150 + 50 = 200 and is 40 high, so its bottom() is 239 and this
    // field starts at 240, directly against it.
    m_passwordTextField->setGeometry(20, m_phoneTextField->geometry().bottom() + 1, w - 40, kFieldHeight);
    const QRect pw = m_passwordTextField->geometry();
    // The button's x and y count from the password field's corner. With w = 320 the field is 280
    // wide and the button takes its last 44 points, from 236 on.
    if (QPushButton *eye = showPasswordButton())
        eye->setGeometry(pw.width() - 44, 0, 44, pw.height());
    // On the sign-in form the password field ends at 280, so the action button starts at 280 + 54
    // = 334. The registration form replaces this value below: its code field ends at 320, the
    // agreement box runs from 351 to 366 and the action button starts at 320 + 66 = 386.
    int actionTop = pw.bottom() + 1 + 54;
    if (m_authCodeTextField) {
        m_authCodeTextField->setGeometry(20, pw.bottom() + 1, w - 40, kFieldHeight);
        const QRect code = m_authCodeTextField->geometry();
        m_getAuthCodeButton->setGeometry(code.width() - 100, 0, 100, code.height());
        m_protocolBox->setGeometry(code.x(), code.bottom() + 1 + 31, 15, 15);
        // With the box at x = 20 its right() is 34, so the agreement text starts at x = 40; with w
        // = 320 it is 320 - 34 - 30 = 256 wide and ends 24 before the edge.
        const QRect box = m_protocolBox->geometry();
        // Its top 2.5 above the box's: the view covers the whole points around that line and its
        // words stand centred on it (centred on the box too).
        ExactPlacement::place(m_protocolText, QRectF(box.right() + 1 + 5, box.y() - 2.5, w - box.right() - 30, 20));
        actionTop = code.bottom() + 1 + 66;
    }
    m_actionButton->setGeometry(20, actionTop, w - 40, kFieldHeight);

    // Placed upwards from the bottom edge. With h = 568 the buttons start at 514 and leave 20
    // below them, and the caption ends 10 above. Sideways they keep 20 from the middle on either
    // side: with w = 320, QQ covers 110 to 140 and Weibo starts at 180.
    const int socialTop = h - 20 - 34;
    m_qqButton->setGeometry(w / 2 - 20 - 30, socialTop, 30, 34);
    m_weiboButton->setGeometry(w / 2 + 20, socialTop, 30, 34);
    const int captionHeight = m_caption->sizeHint().height();
    m_caption->setGeometry(0, socialTop - 10 - captionHeight, w, captionHeight);
}

bool LoginAndRegisterViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::Resize)
            layoutViews();
        else if (event->type() == QEvent::MouseButtonPress)
            resignKeyboard();
    }
    // Neither case returns early, so the base still sees the resize or the press after it has been
    // acted on.
    return AccountBaseViewController::eventFilter(watched, event);
}

void LoginAndRegisterViewController::clickAction()
{
    resignKeyboard();
    QString refusal;
    // The tests run in the order of the form and the first that fails sets the key, so one message
    // is shown at a time. Testing isLoginOrRegister before the code field also keeps the sign-in
    // form from reaching through a null pointer.
    if (ToolsUtil::checkIsNull(m_phoneTextField->text()))
        refusal = QStringLiteral("user_alert_phone_is_null");
    else if (ToolsUtil::checkIsNull(m_passwordTextField->text()))
        refusal = QStringLiteral("user_alert_password_is_null");
    else if (!isLoginOrRegister && ToolsUtil::checkIsNull(m_authCodeTextField->text()))
        refusal = QStringLiteral("user_alert_authcode_is_null");
    else if (!isLoginOrRegister && !isAgressdProtocol)
        refusal = QStringLiteral("user_alert_should_select_protocol");
    if (!refusal.isEmpty()) {
        showHudInfo(Strings::localized(refusal));
        return;
    }
    showBusy();
    QVariantMap params{{QStringLiteral("account"), m_phoneTextField->text()},
                       {QStringLiteral("password"), m_passwordTextField->text()}};
    // Both requests end in the same completion of the base class; the true asks it to show a text
    // when no answer comes, too. Registration sends the same account and password with the SMS
    // code added.
    if (isLoginOrRegister) {
        UserNetworkUtil().userLogin(params, mobileSignInCompletion(true));
    } else {
        params.insert(QStringLiteral("authCode"), m_authCodeTextField->text());
        UserNetworkUtil().userRegister(params, mobileSignInCompletion(true));
    }
}

void LoginAndRegisterViewController::clickGetAuthCode()
{
    resignKeyboard();
    // The number is the one input needed at this point; password and agreement are checked later
    // by clickAction. A refused request leaves the button as it was, so it can be pressed again at
    // once.
    if (ToolsUtil::checkIsNull(m_phoneTextField->text())) {
        showHudInfo(Strings::localized(QStringLiteral("user_alert_phone_is_null")));
        return;
    }
    const QVariantMap params{{QStringLiteral("mobile"), m_phoneTextField->text()},
                             {QStringLiteral("authtype"), QStringLiteral("reg")}};
    // The request can outlive the screen, so the callback holds a guarded pointer and does nothing
    // once the screen is gone.
    QPointer<LoginAndRegisterViewController> self(this);
    UserNetworkUtil().userGetAuthCode(params, [self](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        if (error.code != 0) {
            self->showHudInfo(error.message);
            return;
        }
        // The button waits from the answer on: a second code only after the countdown.
        self->setAuthCodeButtonUnTouch();
        self->startAuthCodeCountdown();
    });
}

void LoginAndRegisterViewController::setAuthCodeButtonCanTouch()
{
    // The sign-in form has no code button, so the call does nothing there. The method is virtual
    // in the base, so code there that restores the button gets this screen's look.
    if (!m_getAuthCodeButton)
        return;
    m_getAuthCodeButton->setEnabled(true);
    // The title is set again as well, which replaces whatever text the button showed while it
    // waited.
    m_getAuthCodeButton->setText(Strings::localized(QStringLiteral("user_get_authcode")));
    m_getAuthCodeButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: rgb(0, 175, 240); border: none; background: transparent; }"));
}

void LoginAndRegisterViewController::setAuthCodeButtonUnTouch()
{
    if (!m_getAuthCodeButton)
        return;
    // Changes the state and the colour but not the title, which stays until other code writes a
    // new one.
    m_getAuthCodeButton->setEnabled(false);
    m_getAuthCodeButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: rgb(128, 128, 128); border: none; background: transparent; }"));
}

void LoginAndRegisterViewController::clickToLoginOrRegister()
{
    resignKeyboard();
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // Looks for the other form on the stack before making one, so switching back and forth does
    // not pile up screens: from sign-in the link pushes a registration form, and the link there
    // pops back to the same sign-in screen with its fields as they were left.
    for (ViewController *screen : nav->viewControllers()) {
        auto *other = qobject_cast<LoginAndRegisterViewController *>(screen);
        // This screen is in the list too; it is passed over because its flag equals its own.
        // Screens of another class give a null cast and are passed over as well.
        if (other && other->isLoginOrRegister != isLoginOrRegister) {
            nav->popToViewController(other, true);
            return;
        }
    }
    auto *next = new LoginAndRegisterViewController;
    // Set before the push, because the push can load the view and initUI picks its widgets by this
    // flag.
    next->isLoginOrRegister = !isLoginOrRegister;
    nav->pushViewController(next, true);
}

void LoginAndRegisterViewController::didSelectLink(const QString &address)
{
    // The link's address serves as a marker and is matched by a part of it. The page that opens
    // comes from userProtocolAddress, not from the markup, and a link with neither word does
    // nothing.
    if (address.contains(QLatin1String("user_protocol"))) {
        openURLOnWebView(userProtocolAddress());
    } else if (address.contains(QLatin1String("loginRegister"))) {
        clickToLoginOrRegister();
    }
}

void LoginAndRegisterViewController::clickAgreeProtocol()
{
    resignKeyboard();
    // The flag is what clickAction reads before a registration, so it has to follow the box. The
    // icon holds one picture and does not change with the checked state, which is why it is
    // exchanged here by hand.
    isAgressdProtocol = m_protocolBox->isChecked();
    const QPixmap pix = Images::named(isAgressdProtocol ? QStringLiteral("icon_cb_selected@2x")
                                                        : QStringLiteral("icon_cb_unselected@2x"));
    m_protocolBox->setIcon(QIcon(pix));
}

void LoginAndRegisterViewController::gotoBack()
{
    resignKeyboard();
    // Back dismisses the screen instead of popping it; moving between the two forms is left to
    // clickToLoginOrRegister.
    dismissViewController(true);
}

void LoginAndRegisterViewController::viewDidLoad()
{
    AccountBaseViewController::viewDidLoad();
    // Follows the base's own viewDidLoad, and is called from here so that a screen takes up the
    // Weibo hand-over when its view is loaded.
    observeWeiboLogin();
}

void LoginAndRegisterViewController::saveSessionIDCookie()
{
    // Only the web host's own session cookie, and nothing about any cookie goes to the log.
    const QList<QNetworkCookie> cookies = CookieStore::shared().cookiesForUrl(QUrl(ServerUtil::webHost()));
    // The loop does not stop at a match, so if the store returns several cookies of this name for
    // the host, the last one is kept.
    std::optional<QNetworkCookie> session;
    for (const QNetworkCookie &cookie : cookies) {
        if (cookie.name() == "sessionid")
            session = cookie;
    }
    // Without a session cookie nothing is written, and a file from an earlier sign-in stays as it
    // is.
    if (!session)
        return;
    const QString folder = AppFolders::documentsDirectory();
    // The folder is made sure of before the write, which puts the archived cookie into a file
    // named "sessionid" inside it.
    AppFolders::ensure(folder);
    AtomicFile::write(QDir(folder).filePath(QStringLiteral("sessionid")), CookieStore::archive({*session}), true);
}
