#include "AccountFixture.h"

#include "Controller/User/UserMainViewController.h"
#include "View/LinkTextView.h"

#include <QAccessible>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

using namespace AccountPaths;

namespace {

// A person who uses a screen reader: every step goes through the accessibility interfaces (names,
// roles, press actions, editable text), never through widgets.
class AccountAccessibilityTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        me = new UserMainViewController;
        rootNav = new NavigationController(me);
        window->setRootViewController(rootNav);
        settle();
    }

    QAccessibleInterface *find(const QString &name, QAccessible::Role role) const
    {
        std::function<QAccessibleInterface *(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) -> QAccessibleInterface * {
            if (!node || node->state().invisible)
                return nullptr;
            // A button that stays down (the show-password toggle, the protocol box) is a check box.
            const bool roleMatches = node->role() == role
                                     || (role == QAccessible::Button && node->role() == QAccessible::CheckBox);
            if (roleMatches && node->text(QAccessible::Name) == name)
                return node;
            for (int i = 0; i < node->childCount(); ++i) {
                if (QAccessibleInterface *hit = walk(node->child(i)))
                    return hit;
            }
            return nullptr;
        };
        return walk(QAccessible::queryAccessibleInterface(window.get()));
    }
    void press(const char *key) { press_(text(key)); }
    void press_(const QString &name)
    {
        const std::string key = name.toStdString();
        QAccessibleInterface *button = find(name, QAccessible::Button);
        ASSERT_NE(button, nullptr) << key;
        ASSERT_NE(button->actionInterface(), nullptr);
        // The press action clicks a moment later, as a screen reader's press shows the button down first.
        QSignalSpy clicked(button->object(), SIGNAL(clicked(bool)));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return clicked.count() == 1; })) << key;
        settle();
    }
    void enter(const char *placeholderKey, const QString &value)
    {
        QAccessibleInterface *field = find(text(placeholderKey), QAccessible::EditableText);
        ASSERT_NE(field, nullptr) << placeholderKey;
        ASSERT_NE(field->editableTextInterface(), nullptr);
        field->editableTextInterface()->insertText(0, value);
        settle();
    }

    QPointer<UserMainViewController> me;
};

} // namespace

TEST_F(AccountAccessibilityTest, SignInFromTheMeTabWithAccessibilityAlone)
{
    FakeServer server;
    server.setReply(kLogin, signedIn("tok-a11y"));
    for (const char *path : {"/api/load_gaokao_info", "/api/native_get_collect_count", "/logout.do"})
        server.setReply(path, ok());
    pointAt(server.baseUrl());
    LoginNotifications notes;
    // The header's avatar reads as a picture under its name.
    EXPECT_NE(find(text("user_avatar"), QAccessible::Graphic), nullptr);

    press("user_login");
    enter("user_phone_placeholder", "13800138000");
    enter("user_login_password_placeholder", "secret1");
    press("user_show_password");
    EXPECT_TRUE(find(text("user_show_password"), QAccessible::Button)->state().checked);
    press("user_login_action");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return notes.success == 1; }));
    settle();
    EXPECT_TRUE(user("user_didLogin").toBool());
    QString password;
    for (const FakeServer::Request &r : server.requests())
        if (r.path == kLogin)
            password = r.partValue("password");
    EXPECT_EQ(password, "secret1");
    // Signing out: the settings row, its sign-out row, the alert's exit button.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return me->nicknameLabel()->isVisible(); }));
    for (const char *row : {"user_item_setting", "setting_user_logout"}) {
        QAccessibleInterface *item = find(text(row), QAccessible::ListItem);
        ASSERT_NE(item, nullptr) << row;
        ASSERT_NE(item->actionInterface(), nullptr);
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
    }
    press("setting_alert_button_exit");
    EXPECT_FALSE(user("user_didLogin").toBool());
    EXPECT_TRUE(TestUtil::waitUntil([&] { return me->loginButton()->isVisible(); }));
}

// The me tab's counters are painted by their row; a screen reader still meets each as a button
// named by its title, whose press does what a tap does (signed out: the sign-in comes up).
TEST_F(AccountAccessibilityTest, EachCounterIsAButtonAScreenReaderPresses)
{
    for (const char *key : {"user_collect_school", "user_collect_major", "user_collect_volunteer", "user_collect_occupation"}) {
        QAccessibleInterface *counter = find(text(key), QAccessible::Button);
        ASSERT_NE(counter, nullptr) << key;
        ASSERT_NE(counter->actionInterface(), nullptr) << key;
        EXPECT_TRUE(counter->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())) << key;
        EXPECT_FALSE(counter->rect().isEmpty()) << key;
    }
    QAccessibleInterface *major = find(text("user_collect_major"), QAccessible::Button);
    const QPoint middle = major->rect().center();
    EXPECT_EQ(major->parent()->childAt(middle.x(), middle.y()), major) << "found where it is drawn";
    EXPECT_TRUE(window->presentedViewControllers().isEmpty());
    major->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    const QList<ViewController *> presented = window->presentedViewControllers();
    ASSERT_EQ(presented.size(), 1);
    auto *nav = qobject_cast<NavigationController *>(presented.last());
    ASSERT_NE(nav, nullptr);
    EXPECT_NE(qobject_cast<LoginViewController *>(nav->topViewController()), nullptr);
}

TEST_F(AccountAccessibilityTest, EveryControlOfTheAccountScreensHasAName)
{
    press("user_login");
    for (const char *key : {"accessibility_back", "user_register", "user_forget_password", "user_login_action",
                            "user_show_password", "user_login_qq", "user_login_weibo"})
        EXPECT_NE(find(text(key), QAccessible::Button), nullptr) << key;
    press("user_register"); // pushed registration
    for (const char *key : {"user_get_authcode", "user_register_action", "user_register_orvane_protocol"})
        EXPECT_NE(find(text(key), QAccessible::Button), nullptr) << key;
    EXPECT_NE(find(text("user_authcode_placeholder"), QAccessible::EditableText), nullptr);
    modal = qobject_cast<NavigationController *>(window->presentedViewControllers().value(0));
    ASSERT_NE(modal, nullptr);
    modal->dismissViewController(false);
    settle();

    // The combined screen (opened by the web pages), sign-in form.
    auto *combined = new LoginAndRegisterViewController;
    combined->isLoginOrRegister = true;
    present(combined);
    EXPECT_NE(find(text("accessibility_back"), QAccessible::Button), nullptr);
    EXPECT_NE(find(text("user_login_qq"), QAccessible::Button), nullptr);
    EXPECT_NE(find(text("user_login_weibo"), QAccessible::Button), nullptr);
    // The link inside the header text is a button of its own: pressing it opens the other form.
    press_("立即注册");
    EXPECT_NE(find(text("user_agree_protocol_box"), QAccessible::Button), nullptr);
    EXPECT_NE(find("《用户服务协议》", QAccessible::Button), nullptr);
}
