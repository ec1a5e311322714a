// The form list is reached from the home tab as a person reaches it: by the header's form line, by
// pointer (on the line or near it) or by the line's accessible press.
#include "FormScreenFixture.h"

#include "Controller/HomePage/WellViewController.h"
#include "ui/AttributedLabel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <gtest/gtest.h>

namespace {

class FormEntryTest : public FormScreenTest
{
};

TEST_F(FormEntryTest, TheHomeTabFormLineOpensTheFormList)
{
    server.setReply("/api/get_zyb_list", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_list":[]}})")));
    setUser("user_didLogin", true);
    setUser("user_form_list_count", "2");
    window = std::make_unique<AppWindow>();
    auto *home = new WellViewController;
    nav = new NavigationController(home);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    settle();
    AttributedLabel *line = home->formTitleLabel();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->accessibleName(), "我有2份志愿表");

    tap(line);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<FormListViewController *>(top()) != nullptr; }));
    nav->popViewController(false);
    settle();
    ASSERT_EQ(top(), home);

    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<FormListViewController *>(top()) != nullptr; }));
}

} // namespace
