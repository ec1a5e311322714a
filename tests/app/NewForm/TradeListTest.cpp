// The industry and job lists paint their rows: screen readers still meet a button per row where it is
// drawn, pressed by its press action, and the keyboard walks the rows, bringing each into sight.

#include "WizardFixture.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class TradeListTest : public WizardTest
{
protected:
    // The wizard at its industry list.
    FSelectTradeViewController *openIndustries()
    {
        openWizard();
        tap(wizard->firstShowView()->startButton());
        tap(wizard->inputVC()->actionButton());
        if (!TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }))
            return nullptr;
        settle();
        return wizard->selectTradeVC();
    }
};

// Each row a button named as it reads, announced at its place in the list, its press action a tap.
void expectRowsAsButtons(TradeRowsView *list, const QStringList &names, const QStringList &descriptions)
{
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        QAccessibleInterface *item = view->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::Button);
        EXPECT_EQ(item->text(QAccessible::Name), names.at(i));
        EXPECT_EQ(item->text(QAccessible::Description), descriptions.value(i));
        const QRect at = list->rowRect(i);
        EXPECT_EQ(item->rect(), QRect(list->mapToGlobal(at.topLeft()), at.size()));
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
}

TEST_F(TradeListTest, IndustryAndJobRowsAreButtonsWhereTheyAreDrawnAndTheirPressActionTaps)
{
    FSelectTradeViewController *step = openIndustries();
    ASSERT_NE(step, nullptr);
    TradeRowsView *list = step->rowsView();
    expectRowsAsButtons(list, step->tradeTitle, {});

    // The fourth industry pressed by its action: its jobs asked for, as a tap asks.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list);
    view->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->isJobTable; }));
    EXPECT_EQ(step->selectedTrade, step->tradeTitle.at(3));
    EXPECT_EQ(lastRequestTo(QStringLiteral("/api/get_zhineng_list_by_jobcate")).queryValue("job_cate"),
              FSelectTradeViewController::jobCateOf(step->tradeTitle.at(3)));
    advance(0); // the name moves up
    advance(0); // the job list slides in
    settle();

    const QString salary = Strings::localized(QStringLiteral("nf_job_salary5")) + QStringLiteral("￥");
    expectRowsAsButtons(list, {QStringLiteral("软件开发工程师"), QStringLiteral("网络工程师")},
                        {salary + QStringLiteral("28800"), salary + QStringLiteral("-")});
    QAccessible::queryAccessibleInterface(list)->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    ASSERT_NE(wizard->firstAnalyzeVC(), nullptr) << "the job's press action chose it";
    EXPECT_EQ(wizard->firstAnalyzeVC()->zhineng, QStringLiteral("网络工程师"));
}

// Tab walks the industries one by one, the list scrolling each into sight; Space presses the one the
// keyboard is on; the job list takes Enter.
TEST_F(TradeListTest, TheKeyboardWalksTheRowsIntoSightAndPressesTheOneItIsOn)
{
    FSelectTradeViewController *step = openIndustries();
    ASSERT_NE(step, nullptr);
    TradeRowsView *list = step->rowsView();
    QScrollArea *table = step->tableView();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->paintedItemFocus(), 0);
    const int last = list->rowCount() - 1;
    for (int i = 1; i <= last; ++i) {
        QTest::keyClick(list, Qt::Key_Tab);
        ASSERT_EQ(list->paintedItemFocus(), i);
        const QRect row = list->rowRect(i);
        EXPECT_TRUE(table->viewport()->rect().contains(QRect(list->mapTo(table->viewport(), row.topLeft()), row.size())))
            << "row " << i << " in sight";
    }
    EXPECT_GT(table->verticalScrollBar()->value(), 0) << "the list scrolled to its last row";
    EXPECT_FALSE(step->isJobTable) << "walking chose nothing";

    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return step->isJobTable; }));
    EXPECT_EQ(step->selectedTrade, step->tradeTitle.at(last));
    advance(0);
    advance(0);
    settle();

    // Entered anew by Tab: on the first job.
    list->clearFocus();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(list->paintedItemFocus(), 0);
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_EQ(list->paintedItemFocus(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    ASSERT_NE(wizard->firstAnalyzeVC(), nullptr);
    EXPECT_EQ(wizard->firstAnalyzeVC()->zhineng, QStringLiteral("网络工程师"));
}

} // namespace
