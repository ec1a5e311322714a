// The pickers as a screen reader or the keyboard takes them: every step goes through accessibility
// interfaces (names, roles, press actions, editable text) or keys, never through widgets.
#include "FormPickerFixture.h"

#include "Controller/Form/FormSearchSchoolViewController.h"
#include "Controller/Form/FormSelectCollectedSchViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "View/Form/FormPickerCardView.h"
#include "View/Form/FormPickerCell.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QMap>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Opens the school picker over an opener page and works it by accessible name and role or by keys.
// Helpers search the accessibility tree from the window down and trigger the press action of the
// node they find; the chosen school then arrives at schoolSink, the picker's delegate. After a
// choice the navigation returns to the opener, so a test that chooses again pushes a new picker
// with its delegate set. One test also compares the accessible rectangles with the card's own
// drawing geometry.
class FormPickerAccessibilityTest : public FormPickerTest
{
protected:
    void SetUp() override
    {
        FormPickerTest::SetUp();
        // The replies are in place before the picker opens and asks for them. The arguments are a
        // first number and a count: (0, 3) gives schools 0 to 2, and (40, 2) gives 40 and 41.
        server.setReply("/api/zyb_recommend_sch", FakeServer::Reply::json(schoolPage(0, 3)));
        server.setReply("/api/zyb_collected_sch", FakeServer::Reply::json(schoolPage(40, 2)));
        server.setReply("/api/search_school", FakeServer::Reply::json(QJsonObject{
            {"code", 0}, {"list", QJsonArray{QJsonObject{{"sch_id", "10284"}, {"sch_name", "南京大学"}}}}}));
        picker = new FormSelectSchoolViewController;
        picker->delegate = &schoolSink;
        openOverOpener(picker.data());
        // The rows depend on the server's answer, so tests start once all three schools are
        // loaded.
        EXPECT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 3; }));
    }

    // Searches depth first and returns the first node whose role and exact name both match, or
    // null. The role is needed because 搜索学校 names both a button and a text field.
    QAccessibleInterface *find(const QString &name, QAccessible::Role role) const
    {
        std::function<QAccessibleInterface *(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) -> QAccessibleInterface * {
            // An invisible node ends the search of its whole branch, so hidden children are not
            // found even if they would match.
            if (!node || node->state().invisible)
                return nullptr;
            if (node->role() == role && node->text(QAccessible::Name) == name)
                return node;
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface *hit = walk(node->child(i)))
                    return hit;
            return nullptr;
        };
        return walk(QAccessible::queryAccessibleInterface(window.get()));
    }

    // Waits for the node to appear, since rows may still be loading, and keeps the pointer found
    // by the last check. A failed ASSERT returns from this helper, not from the calling test.
    void press(const QString &name, QAccessible::Role role)
    {
        QAccessibleInterface *node = nullptr;
        ASSERT_TRUE(TestUtil::waitUntil([&] { return (node = find(name, role)) != nullptr; })) << name.toStdString();
        // A node without actions has no such interface, and the call below would go through a null
        // pointer.
        ASSERT_NE(node->actionInterface(), nullptr);
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
    }

    // A QPointer turns null when its controller is deleted, so it does not dangle after a picker
    // has closed.
    QPointer<FormSelectSchoolViewController> picker;
};

TEST_F(FormPickerAccessibilityTest, SchoolsAreChosenByNameThroughEveryWay)
{
    // A recommended school, pressed by its name.
    press(QStringLiteral("样例大学1"), QAccessible::ListItem);
    ASSERT_EQ(schoolSink.got.size(), 1);
    EXPECT_EQ(*schoolSink.got.last().schId, schoolId(1));
    // The next picker is pushed on top of the opener, so the way back has to be finished first.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == opener; }));

    // A collected school, through the entry row.
    picker = new FormSelectSchoolViewController;
    picker->delegate = &schoolSink;
    nav->pushViewController(picker, false);
    settle();
    press(QStringLiteral("从我的收藏中选择"), QAccessible::ListItem);
    ASSERT_NE(qobject_cast<FormSelectCollectedSchViewController *>(top()), nullptr);
    // School 41 is the second one on the collected page, which starts at 40.
    press(QStringLiteral("样例大学41"), QAccessible::ListItem);
    ASSERT_EQ(schoolSink.got.size(), 2);
    EXPECT_EQ(*schoolSink.got.last().schId, schoolId(41));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == opener; }));

    // A searched school: the strip is a button, the field takes text through its editable text.
    picker = new FormSelectSchoolViewController;
    picker->delegate = &schoolSink;
    nav->pushViewController(picker, false);
    settle();
    press(QStringLiteral("搜索学校"), QAccessible::Button);
    // A press shows the button down for a moment before it clicks, as a screen reader's does.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<FormSearchSchoolViewController *>(top()) != nullptr; }));
    QAccessibleInterface *field = nullptr;
    ASSERT_TRUE(TestUtil::waitUntil([&] { return (field = find(QStringLiteral("搜索学校"), QAccessible::EditableText)) != nullptr; }));
    ASSERT_NE(field->editableTextInterface(), nullptr);
    field->editableTextInterface()->insertText(0, QStringLiteral("南京"));
    // The key goes to whichever widget has focus, so this step also needs the search page to have
    // focused its field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    press(QStringLiteral("南京大学"), QAccessible::ListItem);
    ASSERT_EQ(schoolSink.got.size(), 3);
    // This id comes from the search reply in SetUp, not from the numbered sample schools.
    EXPECT_EQ(*schoolSink.got.last().schId, "10284");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == opener; }));
}

TEST_F(FormPickerAccessibilityTest, CardTextsAreReadWhereTheyAreDrawn)
{
    // The second school's row: its card's texts, painted in the card, are each read as static text
    // at the place they are drawn.
    QAccessibleInterface *row = find(QStringLiteral("样例大学1"), QAccessible::ListItem);
    ASSERT_NE(row, nullptr);
    // Keyed by text, so if a text occurred twice the later rectangle would win.
    QMap<QString, QRect> texts;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (node->role() == QAccessible::StaticText)
            texts.insert(node->text(QAccessible::Name), node->rect());
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(row);
    // The ranking and salary texts come from the cell's own formatters, so a change of wording
    // there does not break this test.
    const QStringList expected{QStringLiteral("样例大学1"), QStringLiteral("北京"), FormPickerCell::rankingText(2),
                               FormPickerCell::salaryText(0.3)};
    for (const QString &text : expected)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();

    // Both indexes count from zero, so this is the second school, the same row that was found by
    // name above.
    TableViewCell *cell = picker->tableView()->cellForRow(TableViewIndexPath{1, 1});
    ASSERT_NE(cell, nullptr);
    auto *card = cell->findChild<FormPickerCardView *>(QStringLiteral("card"));
    ASSERT_NE(card, nullptr);
    // The part's rectangle may have fractions; toAlignedRect() widens it to whole pixels, as the
    // accessible rectangle uses integers.
    const QRect name = card->partRect(QStringLiteral("schoolName")).toAlignedRect();
    // partRect is in card coordinates and accessible rectangles are in screen coordinates. Moving
    // the top-left corner is enough, as the size stays the same.
    EXPECT_EQ(texts.value(QStringLiteral("样例大学1")), QRect(card->mapToGlobal(name.topLeft()), name.size()));
}

TEST_F(FormPickerAccessibilityTest, KeyboardReachesTheRows)
{
    // Down from the entry row to the first school, Return chooses it.
    picker->tableView()->setFocus();
    QTest::keyClick(picker->tableView(), Qt::Key_Down);
    // Two Downs end on school 0, because the entry row comes before the schools.
    QTest::keyClick(picker->tableView(), Qt::Key_Down);
    QTest::keyClick(picker->tableView(), Qt::Key_Return);
    settle();
    // Exactly one result shows that moving through the rows chooses nothing until Return is
    // pressed.
    ASSERT_EQ(schoolSink.got.size(), 1);
    EXPECT_EQ(*schoolSink.got.first().schId, schoolId(0));
}

} // namespace
