/*
 * Follows the sign-in screen from its input checks through the request to what is stored, posted
 * and closed, and on to the registration and reset screens it opens. Tests open the screen with
 * openLogin, type with fill, and let a FakeServer answer. LoginNotifications counts the success
 * and giveup posts, and most tests that sign in wait on that count before reading the stored
 * values. Other tests stay on the screen itself and cover the button's state, the clear button,
 * the keyboard order and what a screen reader is told. Tests that loop over cases close the screen
 * at the end of each round, so the next one starts with a new screen.
 */
#include "AccountFixture.h"

#include <QAccessible>
#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace AccountPaths;

namespace {

class LoginTest : public AccountTest
{
protected:
    LoginViewController *openLogin()
    {
        login = present(new LoginViewController);
        return login;
    }
    // An empty argument leaves its field untouched. It works on the screen last opened, so
    // openLogin has to come first.
    void fill(const QString &mobile, const QString &password)
    {
        if (!mobile.isEmpty())
            type(login->phoneTextField(), mobile);
        if (!password.isEmpty())
            type(login->passwordTextField(), password);
    }
    // Becomes null when the screen is deleted, which happens between the rows of a looping test.
    QPointer<LoginViewController> login;
};

} // namespace

TEST_F(LoginTest, ChecksRunInOrderShowTheirMessageAndSendNothing)
{
    struct Case
    {
        const char *mobile;
        const char *password;
        const char *messageKey;
    };
    // The first check that fails decides the message: "12345" without a password reports the
    // format, so the password is looked at last. The fourth and fifth numbers have eleven
    // characters and a leading 1, so neither length nor first digit can turn them down; what
    // follows the 1 must.
    const Case cases[] = {
        {"", "", "user_alert_phone_is_null"},
        {"", "secret1", "user_alert_phone_is_null"},
        {"12345", "", "user_alert_phone_format_is_error"},
        {"1|123456789", "secret1", "user_alert_phone_format_is_error"},
        {"12800138000", "secret1", "user_alert_phone_format_is_error"},
        {"13800138000", "", "user_alert_password_is_null"},
    };
    FakeServer server;
    pointAt(server.baseUrl());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mobile);
        openLogin();
        fill(c.mobile, c.password);
        // Called directly because the button is disabled while a field is empty, and a tap would
        // then never reach the checks.
        login->clickLogin();
        EXPECT_EQ(hud(), text(c.messageKey));
        EXPECT_FALSE(login->phoneTextField()->hasFocus()); // the keyboard closes first
        login->gotoBack();
        settle();
        flushDeletes();
    }
    // The count is not cleared between rows, so one look here covers them all.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LoginTest, ButtonIsEnabledExactlyWhileBothFieldsHoldTextAfterEachEdit)
{
    openLogin();
    ActionButton *button = login->loginButton();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->backgroundColor(), ActionButton::kDisabledColor);
    type(login->phoneTextField(), "13800138000");
    EXPECT_FALSE(button->isEnabled());
    type(login->passwordTextField(), "a");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->backgroundColor(), ActionButton::kEnabledColor);

    // Deleting the first character leaves text behind: still enabled.
    CustomUITextField *phone = login->phoneTextField();
    phone->setFocus();
    // With the cursor in front of the text, Delete takes the leading 1 and leaves ten digits.
    phone->home(false);
    QTest::keyClick(phone, Qt::Key_Delete);
    EXPECT_EQ(phone->text(), "3800138000");
    EXPECT_TRUE(button->isEnabled());

    // Each field is emptied while the other holds text, so a button that watches just one of them
    // fails here.
    clearField(login->passwordTextField());
    EXPECT_FALSE(button->isEnabled());
    type(login->passwordTextField(), "b");
    clearField(phone);
    EXPECT_FALSE(button->isEnabled());
}

// The mobile field's clear button shows only while the field holds text: it is made when the field
// first does, then clears it, hides with the text and comes back with new text, on the sign-in and
// the registration forms alike.
TEST_F(LoginTest, MobileClearButtonIsMadeWithTheFirstTextAndClearsIt)
{
    // Direct children only, so that buttons nested deeper in the field are not counted.
    const auto clearButtons = [](QLineEdit *field) { return field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly); };
    for (const bool registration : {false, true}) {
        SCOPED_TRACE(registration ? "registration" : "sign-in");
        // The two screens have different classes, and the conditional needs one common pointer
        // type.
        AccountBaseViewController *form = registration ? static_cast<AccountBaseViewController *>(present(new RegisterViewController))
                                                       : openLogin();
        QLineEdit *phone = form->phoneTextField();
        ASSERT_NE(phone, nullptr);
        EXPECT_TRUE(clearButtons(phone).isEmpty()) << "nothing to clear yet";
        // Qt's built-in clear button stays off, so the button found below is the form's own.
        EXPECT_FALSE(phone->isClearButtonEnabled());
        type(phone, "138");
        ASSERT_EQ(clearButtons(phone).size(), 1);
        // Kept across clearing and retyping: the later visibility checks read this same object,
        // which therefore has to be hidden and not deleted.
        QToolButton *clear = clearButtons(phone).first();
        // Showing and hiding may take a moment, so visibility is waited for and not read at once.
        EXPECT_TRUE(TestUtil::waitUntil([&] { return clear->isVisible(); }));
        EXPECT_EQ(clear->accessibleName(), text("accessibility_clear_text"));
        QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
        settle();
        EXPECT_TRUE(phone->text().isEmpty());
        EXPECT_TRUE(TestUtil::waitUntil([&] { return !clear->isVisible(); })) << "hidden with the text";
        type(phone, "139");
        EXPECT_EQ(clearButtons(phone).size(), 1) << "the same button, not a second one";
        EXPECT_TRUE(TestUtil::waitUntil([&] { return clear->isVisible(); }));
        form->dismissViewController(false);
        settle();
        flushDeletes();
    }
}

TEST_F(LoginTest, ReturnKeyMovesFromMobileToPasswordThenClosesTheKeyboard)
{
    openLogin();
    type(login->phoneTextField(), "13800138000");
    // Return in the mobile field hands the focus on; in the password field it gives the focus up
    // without sending the form.
    QTest::keyClick(login->phoneTextField(), Qt::Key_Return);
    EXPECT_TRUE(login->passwordTextField()->hasFocus());
    QTest::keyClick(login->passwordTextField(), Qt::Key_Return);
    EXPECT_FALSE(login->passwordTextField()->hasFocus());
}

TEST_F(LoginTest, ShowPasswordToggleFlipsSecretEntry)
{
    openLogin();
    QLineEdit *pw = login->passwordTextField();
    EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
    tap(login->showPasswordButton());
    EXPECT_EQ(pw->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(login->showPasswordButton()->isChecked());
    tap(login->showPasswordButton());
    EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
}

TEST_F(LoginTest, SuccessWritesTheFiveKeysSavesTheTokenAsASecretClosesAndPostsOnce)
{
    FakeServer server;
    // The answer names another person and has a null picture. Neither may reach the settings: the
    // nickname becomes the typed number, and the earlier account's picture is removed.
    server.setReply(kLogin, signedIn("tok-123", {{"nickName", "别人的名字"}, {"userLogo", QJsonValue::Null}}));
    pointAt(server.baseUrl());
    setUser("user_userLogo", "https://img.example/earlier.png"); // of an earlier account
    LoginNotifications notes;

    openLogin();
    fill("13800138000", "x");
    tap(login->loginButton());
    // The success post marks the end of the sign-in; the values are read only after it.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    settle();

    EXPECT_TRUE(modalClosed());
    EXPECT_TRUE(notes.didLoginAtPost); // stored before the post
    EXPECT_EQ(user("user_token").toString(), "tok-123");
    EXPECT_EQ(user("user_didLogin").toBool(), true);
    EXPECT_EQ(user("user_nickName").toString(), "13800138000"); // the typed number, not the answer's name
    EXPECT_EQ(user("user_gender").toString(), "1");
    // The key has to be gone; an empty string stored under it would still be valid.
    EXPECT_FALSE(user("user_userLogo").isValid());
    EXPECT_FALSE(ProgressHUD::isVisible());

    // The password is sent as typed (no length test on sign-in), with the common fields.
    const FakeServer::Request sent = server.lastRequest();
    EXPECT_EQ(sent.partValue("account"), "13800138000");
    EXPECT_EQ(sent.partValue("password"), "x");
    EXPECT_EQ(sent.partValue("_appid"), "gaokao");

    // The token is not in the plain settings file (only in the secret store, here its owner-only file).
    for (const QString &name : QDir(home.path()).entryList(QDir::Files)) {
        if (name.startsWith(QLatin1String("secrets")))
            continue;
        QFile f(QDir(home.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("tok-123")) << name.toStdString();
    }
}

TEST_F(LoginTest, OnlyAnAnswerThatSaysSuccessAndCarriesATokenSignsIn)
{
    struct Case
    {
        const char *name;
        QJsonObject answer;
        QString shown;
        bool signsIn;
    };
    const QJsonObject data{{"token", "t-1"}, {"uid", 3}};
    // Success takes a code of 0 or 200 together with a token that is not empty. A missing code is
    // a failure even with a token: the answer's msg is shown, or a general message if it has none.
    // Code 11203 has the app's own wording and ignores the msg "x", while the unknown 12345 shows
    // the msg as it came.
    const Case cases[] = {
        {"code 0", {{"code", 0}, {"data", data}}, QString(), true},
        {"code 200", {{"code", 200}, {"data", data}}, QString(), true},
        {"no code", {{"msg", "ok"}, {"data", data}}, "ok", false},
        {"no code, no msg", {{"data", data}}, text("alert_server_died"), false},
        {"no token", {{"code", 0}, {"data", QJsonObject{{"uid", 3}}}}, text("alert_server_died"), false},
        {"empty token", {{"code", 0}, {"data", QJsonObject{{"token", ""}}}}, text("alert_server_died"), false},
        {"wrong password", {{"code", 11203}, {"msg", "x"}}, text("http_response_error_code_account_psw_wrong"), false},
        {"unknown code", {{"code", 12345}, {"msg", "账号已冻结"}}, "账号已冻结", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server;
        server.setReply(kLogin, FakeServer::Reply::json(c.answer));
        pointAt(server.baseUrl());
        // The old nickname shows whether a refused answer overwrites anything. The first two rows
        // sign in, and the later rows expect neither token nor sign-in flag, so they count on this
        // call to leave nothing of those behind.
        ToolsUtil::saveUserConfigToNSUserDefaults({{"user_nickName", "旧名字"}});
        LoginNotifications notes;

        openLogin();
        fill("13800138000", "secret1");
        tap(login->loginButton());
        // Rows that sign in have no text to show. The test for an empty text keeps an empty
        // message display from matching it and ending the wait before the answer is in.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1 || (!c.shown.isEmpty() && hud() == c.shown); }));
        settle();
        if (c.signsIn) {
            EXPECT_EQ(notes.success, 1);
            EXPECT_TRUE(user("user_didLogin").toBool());
            EXPECT_TRUE(modalClosed());
        } else {
            EXPECT_EQ(notes.success, 0);
            EXPECT_FALSE(user("user_didLogin").isValid());
            EXPECT_FALSE(user("user_token").isValid());
            EXPECT_EQ(user("user_nickName").toString(), "旧名字");
            EXPECT_FALSE(modalClosed());
            EXPECT_EQ(login->phoneTextField()->text(), "13800138000");
            // Only a refused row still has its screen open; a successful one has closed itself.
            login->gotoBack();
        }
        settle();
        flushDeletes();
        // Three rows in a row expect the same text, so a message left standing would end the next
        // wait before its own answer came.
        ProgressHUD::dismiss();
    }
}

TEST_F(LoginTest, BackPostsGiveupAndClosesAlsoAfterVisitingRegistration)
{
    LoginNotifications notes;
    openLogin();
    tap(login->registerButton());
    ASSERT_NE(qobject_cast<RegisterViewController *>(topOfModal()), nullptr);
    // Leaves registration by popping it, which must not count as giving up the sign-in. Only the
    // back button of the sign-in screen posts that, once.
    modal->popViewController(false);
    settle();
    EXPECT_EQ(notes.giveup, 0); // leaving registration posts nothing
    ASSERT_EQ(topOfModal(), login.data());
    tap(login->backButton());
    EXPECT_EQ(notes.giveup, 1);
    EXPECT_EQ(notes.success, 0);
    EXPECT_TRUE(modalClosed());
}

TEST_F(LoginTest, ForgotPasswordHandsOverTheMobileTextEvenWhenEmpty)
{
    openLogin();
    type(login->phoneTextField(), "13900001111");
    tapForgottenPassword(login);
    auto *reset = qobject_cast<RetrievePasswordViewController *>(topOfModal());
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->phoneTextField()->text(), "13900001111");
    EXPECT_TRUE(reset->getAuthCodeButton()->isEnabled());
    modal->popViewController(false);
    settle();

    // The second round hands over an empty text. The optional must then be set and hold an empty
    // string, so has_value is checked apart from the field's text.
    clearField(login->phoneTextField());
    tapForgottenPassword(login);
    reset = qobject_cast<RetrievePasswordViewController *>(topOfModal());
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(reset->formerAccount.has_value());
    EXPECT_EQ(reset->phoneTextField()->text(), "");
    EXPECT_TRUE(reset->getAuthCodeButton()->isEnabled());
    // The button is enabled without a number, and the missing number is reported only on the tap.
    tap(reset->getAuthCodeButton());
    EXPECT_EQ(hud(), text("user_alert_phone_is_null"));
}

// The ground paints the forgotten-password link: a screen reader meets it as a button named by its
// words, where it is drawn, between the password field and the sign-in button, whose press action
// opens the reset as a tap does; the keyboard stops on it between the show-password button and the
// sign-in button, both ways, and Space presses it.
TEST_F(LoginTest, TheForgottenPasswordLinkIsAButtonToScreenReadersAndAStopOfTheKeyboard)
{
    openLogin();
    SignInGround *ground = login->ground();
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(ground);
    ASSERT_NE(view, nullptr);
    int at = -1;
    // The link is a painted area and no widget, so it is looked up by role and name among the
    // ground's accessible children.
    for (int i = 0; i < view->childCount(); ++i)
        if (QAccessibleInterface *c = view->child(i); c && c->role() == QAccessible::Button
                                                        && c->text(QAccessible::Name) == text("user_forget_password"))
            at = i;
    // Zero is ruled out too, because the child before the link is read below.
    ASSERT_GT(at, 0);
    QAccessibleInterface *link = view->child(at);
    const QRect drawn = ground->linkFrame();
    ASSERT_FALSE(drawn.isEmpty());
    // Accessible rectangles are in screen coordinates, so the drawn frame is mapped from the
    // ground before comparing.
    EXPECT_EQ(link->rect(), QRect(ground->mapToGlobal(drawn.topLeft()), drawn.size()));
    EXPECT_EQ(view->childAt(link->rect().center().x(), link->rect().center().y()), link);
    // A screen reader walks the children by index, so the neighbours at one less and one more fix
    // the reading order.
    ASSERT_NE(view->child(at - 1), nullptr);
    EXPECT_EQ(view->child(at - 1)->object(), login->passwordTextField());
    ASSERT_NE(view->child(at + 1), nullptr);
    EXPECT_EQ(view->child(at + 1)->object(), login->loginButton());
    ASSERT_NE(link->actionInterface(), nullptr);
    EXPECT_EQ(link->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    fill("13900001111", "secret1");
    // Goes through the accessible action and not the mouse; the reset screen must still receive
    // the typed number.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    auto *reset = qobject_cast<RetrievePasswordViewController *>(topOfModal());
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->phoneTextField()->text(), "13900001111");
    modal->popViewController(false);
    settle();
    ASSERT_EQ(topOfModal(), login.data());

    // The walk is eye, link, sign-in button and back again. While the link has the keyboard, keys
    // are sent to the ground, as the link has no widget of its own to receive them.
    QPushButton *eye = login->showPasswordButton();
    eye->setFocus(Qt::TabFocusReason);
    QTest::keyClick(eye, Qt::Key_Tab);
    EXPECT_TRUE(ground->linkHasKeyboard());
    EXPECT_TRUE(link->state().focused);
    QTest::keyClick(ground, Qt::Key_Tab);
    EXPECT_TRUE(login->loginButton()->hasFocus());
    QTest::keyClick(login->loginButton(), Qt::Key_Backtab);
    EXPECT_TRUE(ground->linkHasKeyboard());
    QTest::keyClick(ground, Qt::Key_Backtab);
    EXPECT_TRUE(eye->hasFocus());
    // The walk back ended on the eye, so one more Tab returns to the link before Space is tried.
    QTest::keyClick(eye, Qt::Key_Tab);
    ASSERT_TRUE(ground->linkHasKeyboard());
    QTest::keyClick(ground, Qt::Key_Space);
    settle();
    EXPECT_NE(qobject_cast<RetrievePasswordViewController *>(topOfModal()), nullptr);
}

TEST_F(LoginTest, RegistrationPushedFromSignInClosesBothAndPostsOnce)
{
    FakeServer server;
    server.setReply(kRegister, signedIn("tok-reg"));
    pointAt(server.baseUrl());
    LoginNotifications notes;
    openLogin();
    tap(login->registerButton());
    // Pushed on the sign-in screen, so two screens are stacked when the registration succeeds, and
    // both have to close.
    auto *reg = qobject_cast<RegisterViewController *>(topOfModal());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->backButton(), nullptr); // pushed: the bar's own back arrow serves
    type(reg->phoneTextField(), "13800138000");
    type(reg->authCodeTextField(), "123456");
    type(reg->passwordTextField(), "secret1");
    tap(reg->registerButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    settle();
    EXPECT_TRUE(modalClosed());
    // Closing the sign-in screen underneath must not pass for giving up.
    EXPECT_EQ(notes.giveup, 0);
    EXPECT_EQ(user("user_token").toString(), "tok-reg");
}
