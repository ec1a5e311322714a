/*
 * Puts a protocol line and a register button under the code form that the base class builds. An
 * edit in one of the three fields refreshes the register button, and a resize of the view runs the
 * layout again. Both network actions go to the base class as small functions, which make the
 * request with the completion they are handed. The form has to be built before its parts are
 * connected or measured.
 */
#include "RegisterViewController.h"

#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "Controller/User/AccountActionButton.h"
#include "View/ActionButton.h"
#include "View/CustomUITextField.h"
#include "View/Form/PlacedLabel.h"
#include "foundation/Strings.h"
#include "ui/AttributedString.h"
#include "ui/BarButtonItem.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

#include <QEvent>
#include <QPushButton>

#include <cmath>

RegisterViewController::RegisterViewController(QObject *parent)
    : AccountBaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("user_register")));
}

void RegisterViewController::initUI()
{
    // Its own back button only as the root of its stack; pushed, the bar's back arrow serves.
    NavigationController *nav = navigationController();
    // value(0) gives null for an empty stack instead of failing, so such a stack gets no button
    // here.
    if (!nav || nav->viewControllers().value(0) == this) {
        m_backButton = new BarButtonItem(QStringLiteral("icon_back@2x"),
                                         Strings::localized(QStringLiteral("accessibility_back")));
        m_backButton->setObjectName(QStringLiteral("registerBackButton"));
        connect(m_backButton, &QPushButton::clicked, this, [this] { gotoBack(); });
        navigationItem()->setLeftBarButtonItem(m_backButton);
    }

    // Comes first because the connections and the layout below use the fields and the code button.
    buildCodeForm(QStringLiteral("user_register_phone_placeholder"), QStringLiteral("user_register_password_placeholder"));
    setAuthCodeButtonUnTouch();
    connect(m_getAuthCodeButton, &QPushButton::clicked, this, [this] { clickGetAuthCode(); });

    QWidget *root = view();
    // The line's box (a place, with nothing of its own to draw) places its two texts; taller than the
    // box, they stand beside it in the view, centred on it.
    m_protocolText = new PlacedLabel(root);
    m_protocolText->setObjectName(QStringLiteral("protocolText"));
    m_protocolText->setFont(Fonts::systemFont(14));
    m_protocolText->setTextColor(QColor(158, 158, 174));
    m_protocolText->setPlainText(Strings::localized(QStringLiteral("user_register_agree_protocol")));
    // A local ActionButton for the colour setters; the member keeps it as a plain QPushButton.
    auto *link = new ActionButton(root);
    link->setObjectName(QStringLiteral("protocolLink"));
    link->setText(Strings::localized(QStringLiteral("user_register_orvane_protocol")));
    link->setFont(Fonts::systemFont(14));
    link->setBackgroundColor(Qt::transparent);
    link->setTitleColor(QColor(0, 175, 240));
    m_protocolLink = link;
    connect(m_protocolLink, &QPushButton::clicked, this, [this] { gotoProtocol(); });

    m_registerButton = makeActionButton(QStringLiteral("user_register_action"), root);
    m_registerButton->setObjectName(QStringLiteral("registerButton"));
    connect(m_registerButton, &QPushButton::clicked, this, [this] { clickRegister(); });

    // The casts give the list one element type, as the fields are not all declared as QLineEdit.
    for (QLineEdit *field : {static_cast<QLineEdit *>(m_phoneTextField), m_authCodeTextField,
                             static_cast<QLineEdit *>(m_passwordTextField)})
        connect(field, &QLineEdit::textChanged, this, [this] { updateRegisterButtonStatus(); });

    root->installEventFilter(this);
    layoutViews();
}

void RegisterViewController::layoutViews()
{
    // The register button is made last in initUI(), so once it exists the protocol texts do too.
    if (!m_registerButton)
        return;
    layoutCodeForm();
    const QRectF pw = m_passwordTextField->place();
    // Each text as large as it draws, in whole device pixels (half points), as the phone sizes a label.
    const auto snapped = [](qreal v) { return std::round(v * 2) / 2; };
    // Rounds sizes up so that no text is cut, while snapped() takes the nearest half for
    // positions: 10.2 becomes 10.5 here but 10 there.
    const auto fitted = [](const QSizeF &s) { return QSizeF(std::ceil(s.width() * 2) / 2, std::ceil(s.height() * 2) / 2); };
    // The text measured with the layout its drawing takes; the link's text, which never changes, once.
    const QSizeF text = fitted(m_protocolText->naturalSize());
    // A default QSizeF counts as empty, so this measures on the first layout only; a later change
    // of the link's text or font would need the size cleared.
    if (m_protocolLinkSize.isEmpty())
        m_protocolLinkSize = AttributedString(m_protocolLink->text(), m_protocolLink->font(), QColor()).sizeForWidth(0);
    const QSizeF link = fitted(m_protocolLinkSize);
    const qreal lineWidth = text.width() + kProtocolGap + link.width();
    // With texts 100 and 80 wide in a view of 375, the line is 185 wide and starts at 95; the link
    // then starts at 200, 5 after the text's end.
    const QRectF line(snapped((view()->width() - lineWidth) / 2), pw.bottom() + 20.5, lineWidth, kProtocolLineHeight);
    m_protocolLineFrame = line;
    // A text 17 high on the 14-high box starts 1.5 above it and ends 1.5 below.
    m_protocolText->setFrame(QRectF(QPointF(line.left(), snapped(line.center().y() - text.height() / 2)), text));
    ExactPlacement::place(m_protocolLink,
                          QRectF(QPointF(line.right() - link.width(), snapped(line.center().y() - link.height() / 2)), link));
    // 52 is the 20.5 above the line's box, its height of 14 and 17.5 below it. The cast is
    // unchecked and relies on makeActionButton() having made an AccountActionButton.
    static_cast<AccountActionButton *>(m_registerButton)->setFrame(QRectF(pw.x(), pw.bottom() + 52, pw.width(), 47.5));
}

bool RegisterViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the resize event after the new geometry is set, so the layout reads the new width.
    // The event is not consumed here; the base class decides that.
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
    // The number is read when the base class runs this function, not when it is handed over.
    requestAuthCode([this](RequestCallback done) {
        const QVariantMap params{{QStringLiteral("mobile"), m_phoneTextField->text()},
                                 {QStringLiteral("authtype"), QStringLiteral("reg")}};
        UserNetworkUtil().userGetAuthCode(params, std::move(done));
    });
}

void RegisterViewController::clickRegister()
{
    // The function captures nothing: the parameters and the completion both come from the base
    // class.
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
    // Qualified, because a plain gotoBack() would call this method again.
    BaseViewController::gotoBack();
}
