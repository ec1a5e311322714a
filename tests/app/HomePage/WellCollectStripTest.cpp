#include "HomeFixture.h"

#include "Controller/Collect/CollectionListViewController.h"
#include "View/WellCollectStrip.h"
#include "ui/AttributedLabel.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class WellStripTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        HomeTab::storeProfile();
        signInStored();
        setUser("user_collect_sch_count", "2");
        setUser("user_collect_major_count", "3");
        setUser("user_collect_scjmaj_count", "4");
        setUser("user_collect_job_count", "5");
    }
    // The collections screen pushed by a column, then popped again.
    int pushedCondition()
    {
        settle();
        auto *list = pushedTop<CollectionListViewController>();
        const int condition = list ? list->conditionIndex : -1;
        if (list) {
            homeNav->popViewController(false);
            settle();
        }
        return condition;
    }
};

// A screen reader meets each column where it is drawn, as a button named by its title and count,
// whose press opens that column's collection as a tap does.
TEST_F(WellStripTest, ScreenReadersReachEachColumnAsAButtonThatOpensItsCollection)
{
    showHome();
    WellCollectStrip *strip = home->collectStrip();
    ASSERT_NE(strip, nullptr);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(strip);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), 3) << "the columns, and no widget for any text";
    EXPECT_TRUE(strip->findChildren<QWidget *>().isEmpty());
    const qreal third = strip->width() / 3.0;
    const struct
    {
        const char *name;
        int condition;
    } cases[] = {{"院校 2", 1}, {"专业 3", 2}, {"职业 5", 4}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface *column = view->child(i);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->role(), QAccessible::Button);
        EXPECT_EQ(column->text(QAccessible::Name), QString::fromUtf8(cases[i].name));
        const QRect expected = QRectF(i * third, 0, third, strip->height()).toAlignedRect();
        EXPECT_EQ(column->rect(), QRect(strip->mapToGlobal(expected.topLeft()), expected.size()));
        EXPECT_EQ(view->childAt(column->rect().center().x(), column->rect().center().y()), column);
        QAccessibleActionInterface *actions = column->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(pushedCondition(), cases[i].condition);
    }
    // A new count is read in the column's name. (The screen's own request has stored the server's
    // counts meanwhile: all are stored again.)
    setUser("user_collect_sch_count", "2");
    setUser("user_collect_major_count", "11");
    setUser("user_collect_job_count", "5");
    home->reloadCollectCountNative();
    EXPECT_EQ(view->child(1)->text(QAccessible::Name), QStringLiteral("专业 11"));
    EXPECT_EQ(home->collectCountTexts(), (QStringList{"2", "11", "5"}));
}

// Tab comes to the strip right after the form line and walks its columns before leaving it; Space
// presses the column the keyboard is on.
TEST_F(WellStripTest, TabReachesTheColumnsAfterTheFormLineAndSpacePressesOne)
{
    showHome();
    WellCollectStrip *strip = home->collectStrip();
    ASSERT_NE(strip, nullptr);
    QWidget *formLine = home->formTitleLabel();
    EXPECT_EQ(formLine->nextInFocusChain(), strip);
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    formLine->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return formLine->hasFocus(); }));
    QTest::keyClick(formLine, Qt::Key_Tab);
    ASSERT_TRUE(strip->hasFocus());
    EXPECT_EQ(strip->keyboardColumn(), 0);
    QTest::keyClick(strip, Qt::Key_Tab);
    EXPECT_EQ(strip->keyboardColumn(), 1);
    QTest::keyClick(strip, Qt::Key_Space);
    EXPECT_EQ(pushedCondition(), 2);
    EXPECT_EQ(events().last(), "well_home_collect_maj");
}

} // namespace
