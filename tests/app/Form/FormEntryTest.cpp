// The form list is reached from the home tab as a person reaches it: by its entry, by pointer or by the
// entry's accessible press.
#include "FormScreenFixture.h"

#include "Controller/HomePage/WellViewController.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <gtest/gtest.h>

namespace {

class FormEntryTest : public FormScreenTest
{
};

TEST_F(FormEntryTest, TheHomeTabEntryOpensTheFormList)
{
    server.setReply("/api/get_zyb_list", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_list":[]}})")));
    window = std::make_unique<AppWindow>();
    auto *home = new WellViewController;
    nav = new NavigationController(home);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    settle();
    auto *entry = home->view()->findChild<QPushButton *>(QStringLiteral("formListEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->accessibleName(), "我的志愿表");

    tap(entry);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<FormListViewController *>(top()) != nullptr; }));
    nav->popViewController(false);
    settle();
    ASSERT_EQ(top(), home);

    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(entry);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<FormListViewController *>(top()) != nullptr; }));
}

} // namespace
