#pragma once

#include "AccountBaseViewController.h"

class LinkTextView;
class QLabel;
class QPushButton;

// The combined sign-in and registration screen of the web pages and the career pages. One class,
// two forms chosen by the opener (isLoginOrRegister: true the sign-in form, false registration);
// links in its texts switch to the other form (another instance on the same stack) and open the
// user protocol. Lighter checks than the other account screens; QQ and Weibo under both forms.
class LoginAndRegisterViewController : public AccountBaseViewController
{
    Q_OBJECT

public:
    explicit LoginAndRegisterViewController(QObject *parent = nullptr);

    bool isLoginOrRegister = false; // registration unless the opener asks for the sign-in form
    QString callbackURL;            // kept for the opener; the screen itself does not read it
    bool isAgressdProtocol = true;

    QPushButton *actionButton() const { return m_actionButton; }
    QPushButton *protocolBox() const { return m_protocolBox; }
    QPushButton *backButton() const { return m_backButton; }
    LinkTextView *headerText() const { return m_headerText; }
    LinkTextView *protocolText() const { return m_protocolText; }

    void configureData() override;
    void initUI() override;
    void clickAction();
    void clickGetAuthCode();
    void setAuthCodeButtonCanTouch() override;
    void setAuthCodeButtonUnTouch() override;
    void clickToLoginOrRegister();
    void didSelectLink(const QString &address);
    void clickAgreeProtocol();
    void gotoBack();
    // Archives the web host's "sessionid" cookie (the last of them) to the documents folder's
    // "sessionid" file, owner-only, for the web pages to restore. No flow of this screen calls it.
    void saveSessionIDCookie();

protected:
    // White, as every other screen: the combined screen does not stand on the forms' grey.
    void initBaseUI() override { BaseViewController::initBaseUI(); }
    void viewDidLoad() override;
    bool showsSocialFeedback() const override { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();

    QLabel *m_header = nullptr;
    QPushButton *m_backButton = nullptr;
    QLabel *m_avatar = nullptr;
    LinkTextView *m_headerText = nullptr;
    QPushButton *m_protocolBox = nullptr;
    LinkTextView *m_protocolText = nullptr;
    QPushButton *m_actionButton = nullptr;
    QLabel *m_caption = nullptr;
};
