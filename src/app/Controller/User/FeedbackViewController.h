#pragma once

#include "Controller/BaseViewController.h"

class BarButtonItem;
class PlacedLabel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The feedback form: a message and an optional contact sent to the server with the exam profile and
// a description of the program and the device. A refusal shows the server's message and keeps the
// texts; the submit button rests while a send is under way.
class FeedbackViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit FeedbackViewController(QObject *parent = nullptr);

    QLabel *contentPlaceholderLabel = nullptr;

    QPlainTextEdit *contentTextView() const { return m_contentView; }
    QLineEdit *contactTextField() const { return m_contactField; }
    BarButtonItem *submitButton() const { return m_submitButton; }

    void initUI() override;
    void clickSubmit();
    void gotoReleaseKeyboard();
    void textViewDidChange();
    bool textFieldShouldReturn();
    // The body of one send, from the form and the settings.
    QVariantMap feedbackParams() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();

    PlacedLabel *m_contentTitle = nullptr;
    QPlainTextEdit *m_contentView = nullptr;
    PlacedLabel *m_contactTitle = nullptr;
    QLineEdit *m_contactField = nullptr;
    QLabel *m_weixinLabel = nullptr;
    QLabel *m_weiboLabel = nullptr;
    QLabel *m_qqLabel = nullptr;
    BarButtonItem *m_submitButton = nullptr;
    bool m_sending = false;
};
