/*
 * Sets a new password through the same base class code form as registration, with a confirm button
 * directly under it. The phone field can start with a number handed over before the view loads.
 * Edits refresh the confirm button, and the requests for the code and for the reset are passed to
 * the base class as functions.
 */
#include "RetrievePasswordViewController.h"

#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "Controller/User/AccountActionButton.h"
#include "View/ActionButton.h"
#include "View/CustomUITextField.h"
#include "foundation/Strings.h"

#include <QEvent>
#include <QPushButton>

RetrievePasswordViewController::RetrievePasswordViewController(QObject *parent)
    : AccountBaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("user_find_password")));
}

void RetrievePasswordViewController::initUI()
{
    buildCodeForm(QStringLiteral("user_register_phone_placeholder"), QStringLiteral("user_new_password"));
    connect(m_getAuthCodeButton, &QPushButton::clicked, this, [this] { clickGetAuthCode(); });

    m_confirmButton = makeActionButton(QStringLiteral("user_confirm_action"), view());
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { clickConfirm(); });
    for (QLineEdit *field : {static_cast<QLineEdit *>(m_phoneTextField), m_authCodeTextField,
                             static_cast<QLineEdit *>(m_passwordTextField)})
        connect(field, &QLineEdit::textChanged, this, [this] { updateConfirmButtonStatus(); });

    // Tests whether a value was set, not whether it has text. The field's connection already
    // exists, so filling it in also runs updateConfirmButtonStatus().
    if (formerAccount) {
        m_phoneTextField->setText(*formerAccount);
        setAuthCodeButtonCanTouch();
    } else {
        setAuthCodeButtonUnTouch();
    }
    // Comes after the prefill, whose text change may have altered the button's state, so the form
    // opens with it disabled until an edit.
    m_confirmButton->setEnabled(false);

    view()->installEventFilter(this);
    layoutViews();
}

void RetrievePasswordViewController::layoutViews()
{
    // The confirm button is made after the form, so without it there is nothing ready to place.
    if (!m_confirmButton)
        return;
    layoutCodeForm();
    const QRectF pw = m_passwordTextField->place();
    // No protocol line stands between, so 23 is enough: a password field ending at 200 puts the
    // button from 223 to 270.5.
    static_cast<AccountActionButton *>(m_confirmButton)->setFrame(QRectF(pw.x(), pw.bottom() + 23, pw.width(), 47.5));
}

bool RetrievePasswordViewController::eventFilter(QObject *watched, QEvent *event)
{
    // isViewLoaded() is asked first, so view() is not called before there is a view.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return AccountBaseViewController::eventFilter(watched, event);
}

void RetrievePasswordViewController::updateConfirmButtonStatus()
{
    updateCodeFormButton(m_confirmButton);
}

void RetrievePasswordViewController::clickGetAuthCode()
{
    // The reset code has its own request, which takes the number as "account".
    requestAuthCode([this](RequestCallback done) {
        UserNetworkUtil().userGetResetAuthCode({{QStringLiteral("account"), m_phoneTextField->text()}}, std::move(done));
    });
}

void RetrievePasswordViewController::clickConfirm()
{
    submitCodeForm([](const QVariantMap &params, RequestCallback done) {
        UserNetworkUtil().userResetPassword(params, std::move(done));
    });
}
