// The major page's tappable rows (similar majors, recommended schools) answer the keyboard and screen
// readers as they answer a finger.
#include "MajorPageFixture.h"
#include "TabStrip.h"

#include "Controller/School/MajorIntrolViewController.h"
#include "Controller/School/MajorRecommendSchoolViewController.h"
#include "View/CaptionLineNode.h"
#include "View/SwitchView.h"
#include "View/TabListCellNode.h"
#include "ui/NodeTableView.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

// Collects the nodes of type T from top to bottom and skips the others, so at(1) is the second
// such row and not the table's second row.
template <typename T>
QList<T *> rowsOf(NodeTableView *table)
{
    QList<T *> out;
    for (int i = 0; i < table->count(); ++i)
        if (auto *n = qobject_cast<T *>(table->nodeAt(i)))
            out << n;
    return out;
}

} // namespace

TEST_F(MajorPageTest, SimilarMajorAndRecommendedSchoolRowsOpenFromAScreenReaderAndTheKeyboard)
{
    MajorViewController *page = openMajor();
    const QList<TabListCellNode *> similar = rowsOf<TabListCellNode>(page->introVC()->tableView());
    ASSERT_EQ(similar.size(), 3);
    // The second similar major, whose id in the fixture's answer is 20005.
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(similar.at(1));
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    // The press goes through the accessibility interface, as a screen reader sends it, without any
    // mouse event.
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->topViewController() != page; }));
    auto *next = qobject_cast<MajorViewController *>(nav->topViewController());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->majorId, "20005");
    // Back to the first page, whose third tab is needed below.
    nav->popViewController(false);
    settle();

    MajorRecommendSchoolViewController *tab = page->schoolVC();
    TabStrip::tap(page->switchView(), 2);
    // The rows of this tab are built only once it is shown, so they are awaited after the tap.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rowsOf<TabListCellNode>(tab->tableView()).size() == 2; }));
    settle();
    // Captions do nothing when pressed, so they must not be stops for the Tab key.
    for (CaptionLineNode *caption : rowsOf<CaptionLineNode>(tab->tableView()))
        EXPECT_EQ(caption->focusPolicy(), Qt::NoFocus);
    TabListCellNode *school = rowsOf<TabListCellNode>(tab->tableView()).at(1);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(school)->text(QAccessible::Name).contains(QStringLiteral("大学")));
    // Return goes to the row as a key event; giving it the focus first follows the path of a
    // keyboard user.
    school->setFocus(Qt::TabFocusReason);
    QTest::keyClick(school, Qt::Key_Return);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !window->presentedViewControllers().isEmpty(); }));
    ViewController *shown = window->presentedViewControllers().last();
    auto *fading = qobject_cast<FadingNavigationController *>(shown);
    ASSERT_NE(fading, nullptr);
    auto *opened = qobject_cast<SchoolViewController *>(fading->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->schId, "10002");
    // Closes the presented school so that it does not outlast the test.
    shown->dismissViewController(false);
    settle();
}
