/*
 * Shows a form with a message box, a contact line and three centred lines at the bottom, and sends
 * what was typed together with stored settings and facts about the device. initUI creates the
 * widgets; the hint over the message box is a label of its own, which textViewDidChange keeps in
 * step with the text. layoutViews places everything from the view's size, once at the start and
 * again on a resize. clickSubmit checks the message, sends the map from feedbackParams and holds
 * m_sending until the answer, which either frees the button for another try or closes the screen.
 */
#include "FeedbackViewController.h"

#include "View/Form/PlacedLabel.h"

#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/BundleInfo.h"
#include "foundation/DeviceInfo.h"
#include "foundation/Dispatch.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/BarButtonItem.h"
#include "View/HairlineBorder.h"
#include "ui/Fonts.h"
#include "ui/NavigationItem.h"
#include "ui/PointerScroller.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

namespace {
const QColor kBorderColor(220, 220, 220);
// 17.5 from the left: the title paints its lines at that half point.
PlacedLabel *titleLabel(const QString &title, QWidget *parent)
{
    auto *label = new PlacedLabel(parent);
    label->setText(title);
    label->setWordWrap(true);
    label->setFont(Fonts::systemFont(18));
    label->setTextColor(QColor(57, 57, 74));
    return label;
}

QLabel *contactLine(const QString &line, QWidget *parent)
{
    auto *label = new QLabel(line, parent);
    // Plain text stops QLabel from guessing the format, so markup characters in a translated line
    // are shown as they are.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14));
    label->setStyleSheet(QStringLiteral("color: rgb(30, 30, 30);"));
    return label;
}

// A stored value as text, or "" when it is not stored: every field of the body has a value.
QString storedText(const QVariant &value)
{
    return ToolsUtil::checkIsNull(value) ? QString() : value.toString();
}
} // namespace

FeedbackViewController::FeedbackViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized("user_feedback_title"));
}

void FeedbackViewController::initUI()
{
    QWidget *root = view();
    ViewBackground::fill(root, QColor(246, 246, 246));

    m_submitButton = new BarButtonItem(Strings::localized("user_feedback_submit_title"));
    m_submitButton->setObjectName(QStringLiteral("feedbackSubmitButton"));
    connect(m_submitButton, &QPushButton::clicked, this, [this] { clickSubmit(); });
    navigationItem()->setRightBarButtonItem(m_submitButton);

    m_contentTitle = titleLabel(Strings::localized("user_feedback_content"), root);
    m_contentView = new QPlainTextEdit(root);
    m_contentView->setObjectName(QStringLiteral("feedbackContent"));
    m_contentView->setAccessibleName(Strings::localized("user_feedback_content"));
    m_contentView->setFont(Fonts::systemFont(13));
    // Tab moves on to the next field instead of putting a tab character into the message.
    m_contentView->setTabChangesFocus(true);
    // A long text scrolls as the phone's text views do: under the pointer, with the thin indicator.
    m_contentView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contentView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PointerScroller::attach(m_contentView);
    // The hairline border is painted over the view (a style sheet's "0.5px" is a whole point).
    m_contentView->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; border: none; "
                                                "selection-background-color: rgb(0, 175, 240); "
                                                "padding: 11px 11px 6px 11px; }"));
    new HairlineBorder(m_contentView, kBorderColor);
    connect(m_contentView, &QPlainTextEdit::textChanged, this, [this] { textViewDidChange(); });

    contentPlaceholderLabel = new QLabel(Strings::localized("user_feedback_content_placeholder"), root);
    contentPlaceholderLabel->setTextFormat(Qt::PlainText);
    contentPlaceholderLabel->setFont(Fonts::systemFont(13));
    contentPlaceholderLabel->setStyleSheet(QStringLiteral("color: rgb(202, 200, 212);"));
    // The hint lies over the text view as its sibling. Without this attribute a click on the hint
    // would not reach the text view, and the cursor would not go into the message.
    contentPlaceholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_contactTitle = titleLabel(Strings::localized("user_feedback_contact"), root);
    m_contactField = new QLineEdit(root);
    m_contactField->setObjectName(QStringLiteral("feedbackContact"));
    m_contactField->setAccessibleName(Strings::localized("user_feedback_contact"));
    m_contactField->setPlaceholderText(Strings::localized("user_feedback_contact_placeholder"));
    m_contactField->setFont(Fonts::systemFont(13));
    AccessibleTraits::enableClearButton(m_contactField);
    m_contactField->setTextMargins(17, 0, 0, 0);
    m_contactField->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: none; }"));
    new HairlineBorder(m_contactField, kBorderColor);
    connect(m_contactField, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });

    m_weixinLabel = contactLine(Strings::localized("user_feedback_weixin_text"), root);
    m_weiboLabel = contactLine(Strings::localized("user_feedback_weibo_text"), root);
    m_qqLabel = contactLine(Strings::localized("user_feedback_qq_text"), root);

    // From here on resizes and background presses reach eventFilter. The first layout is called by
    // hand, after the widgets exist, because no resize has to follow.
    root->installEventFilter(this);
    layoutViews();
}

void FeedbackViewController::layoutViews()
{
    if (!m_contentView)
        return;
    const int w = view()->width();
    const int h = view()->height();
    // The view starts under the 64-point bar here, where the form's 76 is counted from the screen top.
    const int top = 76 - 64;
    // The titles can wrap, so their height is asked for at the width they get, 17.5 free on both
    // sides, and what follows is placed from the running sum. With w = 320 and titles 22 high, the
    // message box starts at 12 + 22 + 8 = 42 and is 100 high, the second title starts at 42 + 100
    // + 12 = 154 and the contact field at 154 + 22 + 8 = 184.
    const int titleHeight = m_contentTitle->heightForWidth(w - 35);
    m_contentTitle->setFrame(QRectF(17.5, top, w - 35, titleHeight));
    const int contentTop = top + titleHeight + 8;
    const int contentHeight = w < 375 ? 100 : 135;
    m_contentView->setGeometry(0, contentTop, w, contentHeight);
    contentPlaceholderLabel->setGeometry(20, contentTop + 15, w - 40, contentPlaceholderLabel->sizeHint().height());
    // The text view paints an opaque white face, so the hint can be seen only while it is stacked
    // above that view.
    contentPlaceholderLabel->raise();
    const int contactTitleTop = contentTop + contentHeight + 12;
    const int contactTitleHeight = m_contactTitle->heightForWidth(w - 35);
    m_contactTitle->setFrame(QRectF(17.5, contactTitleTop, w - 35, contactTitleHeight));
    m_contactField->setGeometry(0, contactTitleTop + contactTitleHeight + 8, w, 44);

    const int lineHeight = m_qqLabel->sizeHint().height();
    const int qqTop = h - 20 - lineHeight;
    m_qqLabel->setGeometry(0, qqTop, w, lineHeight);
    m_weiboLabel->setGeometry(0, qqTop - 5 - lineHeight, w, lineHeight);
    m_weixinLabel->setGeometry(0, qqTop - 2 * (5 + lineHeight), w, lineHeight);
}

bool FeedbackViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::Resize)
            layoutViews();
        else if (event->type() == QEvent::MouseButtonPress)
            gotoReleaseKeyboard(); // a touch on the background ends editing
    }
    // The filter only watches: the event goes on to the base, whose answer decides whether it is
    // consumed.
    return BaseViewController::eventFilter(watched, event);
}

void FeedbackViewController::gotoReleaseKeyboard()
{
    if (m_contentView)
        m_contentView->clearFocus();
    if (m_contactField)
        m_contactField->clearFocus();
}

void FeedbackViewController::textViewDidChange()
{
    // The hint is emptied rather than hidden, and its geometry stays untouched. The test is for
    // length, so a message made of spaces alone also clears it.
    contentPlaceholderLabel->setText(
        m_contentView->toPlainText().isEmpty() ? Strings::localized("user_feedback_content_placeholder") : QString());
}

bool FeedbackViewController::textFieldShouldReturn()
{
    m_contactField->clearFocus();
    return true;
}

QVariantMap FeedbackViewController::feedbackParams() const
{
    // The map carries the same ten keys in each send. A location or exam profile that is not
    // stored goes out as an empty string, not as a missing key. The system version gets a prefix,
    // so "17.2" is sent as "iOS-17.2".
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap app = ToolsUtil::getAppConfig();
    return {
        {QStringLiteral("contact"), m_contactField->text()},
        {QStringLiteral("content"), m_contentView->toPlainText()},
        {QStringLiteral("loc_name"), storedText(app.value(QStringLiteral("current_location")))},
        {QStringLiteral("wl"), storedText(user.value(QStringLiteral("user_wenli")))},
        {QStringLiteral("_platform"), QStringLiteral("iOS")},
        {QStringLiteral("_vname"), BundleInfo::shortVersion()},
        {QStringLiteral("_brand"), ToolsUtil::deviceVersion()},
        {QStringLiteral("_net_type"), ToolsUtil::networkingStatesFromStatebar()},
        {QStringLiteral("_channel"), QStringLiteral("official")},
        {QStringLiteral("_sys_version"), Strings::format(QStringLiteral("iOS-%@"), {DeviceInfo::systemVersion()})},
    };
}

void FeedbackViewController::clickSubmit()
{
    gotoReleaseKeyboard();
    // The flag is tested in addition to disabling the button because clickSubmit is public and can
    // be called without a click. A second call during a send ends here.
    if (m_sending)
        return;
    const QString content = m_contentView->toPlainText();
    if (ToolsUtil::checkIsNull(content)) {
        showHudInfo(Strings::localized("user_feedback_alert_no_content"));
        return;
    }
    m_sending = true;
    m_submitButton->setEnabled(false);
    // The answer can arrive after the screen has been destroyed. The QPointer is null by then and
    // the callback returns without touching a member.
    QPointer<FeedbackViewController> self(this);
    UserNetworkUtil().sendFeedback(feedbackParams(), [self](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        // Cleared for a missing answer, a refusal and a success alike. After a success the button
        // itself stays disabled, so it cannot start a second send while the screen waits to close.
        self->m_sending = false;
        if (!answer) {
            // The request layer has shown why; the texts stay for another try.
            self->m_submitButton->setEnabled(true);
            return;
        }
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        // Code 0 means the server took the message. With another code its text is shown and the
        // button is enabled again, while the fields keep what was typed.
        if (error.code != 0) {
            self->m_submitButton->setEnabled(true);
            self->showHudInfo(error.message);
            return;
        }
        ProgressHUD::showSuccess(Strings::localized("user_feedback_alert_success"), ProgressHUD::MaskType::Clear);
        // The screen closes 1.5 seconds after the notice appears. The person may have left before
        // that, so self is tested once more.
        Dispatch::after(1500, self, [self] {
            if (self)
                self->gotoBack();
        });
    });
}
