/*
 * Puts two school-major tabs on one stack and clicks the test link in the upper one's insight
 * cell. The lower tab is there to show that a link is answered by its own tab alone.
 */
#include "TestScreenFixture.h"

#include "Controller/School/MajorIntrolViewController.h"
#include "View/SchMajInsightCellNode.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TestLinksTest : public TestScreenTest
{
protected:
    // An intro tab of a school-major page, with its insight cell, shown in the stack.
    MajorIntrolViewController *openSchoolMajorIntro()
    {
        auto *tab = new MajorIntrolViewController;
        // Set before the push, so the flag is already in place when the page is shown.
        tab->isSchMaj = true;
        nav->pushViewController(tab, false);
        settle();
        tab->setInsightResultDict(QVariantMap{{"analyse_level", "稳"}});
        tab->setMajorInfoDict({{"major_intro", "计算机科学与技术专业培养计算机领域的专门人才。"}});
        settle();
        return tab;
    }
};

TEST_F(TestLinksTest, TheInsightCellsTestLinkOpensTheIntroFromItsOwnTabOnly)
{
    MajorIntrolViewController *other = openSchoolMajorIntro();
    MajorIntrolViewController *tab = openSchoolMajorIntro();
    ASSERT_NE(other->insightCell(), nullptr);
    ASSERT_NE(tab->insightCell(), nullptr);
    ASSERT_NE(tab->insightCell()->testButton(), nullptr);
    tab->insightCell()->testButton()->click();
    settle();
    ASSERT_NE(top<TestMainViewController>(), nullptr);
    // If the lower tab answered the click as well, a second intro would make this 5.
    EXPECT_EQ(nav->viewControllers().size(), 4); // root, two tabs, one intro
    EXPECT_TRUE(events().contains("sch_maj_test"));
}

} // namespace
