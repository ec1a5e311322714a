/*
 * Renders both filter panels over a grey screen widget, saves the pictures and checks two pixels,
 * then audits the panels' accessible trees for controls without a name. Each test makes its own
 * temporary home, settings and scores before building a panel, and closes the shared database at
 * the end, while that home still exists.
 */
#include "AccessibleTreeAudit.h"
#include "Screenshot.h"
#include "TempHome.h"

#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "View/Select/SelectMajorCoverView.h"
#include "View/Select/SelectMultiView.h"
#include "View/Select/SelectSchoolCoverView.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The panel over a grey stand-in of the list, as the select screen shows it, scrolled to top.
QImage shoot(SelectCoverBaseView *panel, QWidget *screen, const QString &name, int scrollY = 0)
{
    // Set before the picture is taken; the scroll bar clamps a value beyond its range, so 600
    // means at most the bottom.
    panel->contentView->verticalScrollBar()->setValue(scrollY);
    return Screenshot::save(screen, name);
}

} // namespace

TEST(SelectCoverScreenshotTest, EachPanelOpenAtPhoneSize)
{
    TempHome home;
    ToolsUtil::saveAppConfigToNSUserDefaults({{"current_location", "湖北"}});
    ToolsUtil::saveUserConfigToNSUserDefaults({{"user_last_score", 580}, {"user_school_no_bk_ratio", 0.2}});
    ASSERT_TRUE(DBUtil::sharedInstance().openDB());
    for (int i = 0; i < 3; ++i)
        DBUtil::sharedInstance().insertUserScoreData(
            {{"score", QString::number(560 + 12 * i)}, {"grade_rank", QString::number(3200 - 300 * i)}, {"grade_cnt", "40000"}});

    QWidget screen;
    screen.resize(375, 667);
    screen.setAutoFillBackground(true);
    QPalette pal = screen.palette();
    pal.setColor(QPalette::Window, QColor(120, 120, 120));
    screen.setPalette(pal);

    // Declared after its parent, so it is destroyed first and detaches itself. In the other order
    // the screen would try to delete an object on the stack.
    SelectSchoolCoverView school(QRect(0, 0, 375, 667), &screen);
    school.loadSubviews();
    school.hotCityView->buttons()[1]->click();
    const QImage top = shoot(&school, &screen, QStringLiteral("select_cover_school"));
    // The head bar is white over the list and its OK is blue.
    EXPECT_EQ(top.pixelColor(2 * 200, 2 * 160), QColor(Qt::white));
    // The picture has two pixels per logical unit, so this is point (200, 100), above the head bar
    // that starts at 150, where the grey backdrop must show through.
    EXPECT_EQ(top.pixelColor(2 * 200, 2 * 100), QColor(120, 120, 120));
    school.seeAllButton()->click();
    shoot(&school, &screen, QStringLiteral("select_cover_school_lower"), 600);
    // Both panels cover the same frame, so the first must be out of the major panel's picture.
    school.hide();

    SelectMajorCoverView major(QRect(0, 0, 375, 667), &screen);
    major.loadSubviews();
    shoot(&major, &screen, QStringLiteral("select_cover_major"));
    DBUtil::sharedInstance().closeDB();
}

TEST(SelectCoverAccessibilityTest, EveryControlOfBothPanelsReadsWithAName)
{
    TempHome home;
    ToolsUtil::saveAppConfigToNSUserDefaults({{"current_location", "湖北"}});
    ToolsUtil::saveUserConfigToNSUserDefaults({{"user_last_score", 580}, {"user_school_no_bk_ratio", 0.2}});
    ASSERT_TRUE(DBUtil::sharedInstance().openDB());
    DBUtil::sharedInstance().insertUserScoreData({{"score", "600"}, {"grade_rank", "1500"}, {"grade_cnt", "40000"}});
    QWidget screen;
    screen.resize(375, 667);
    SelectSchoolCoverView school(QRect(0, 0, 375, 667), &screen);
    school.loadSubviews();
    // Opens the province grid so that its buttons are audited as well.
    school.seeAllButton()->click();
    SelectMajorCoverView major(QRect(0, 0, 375, 667), &screen);
    major.loadSubviews();
    screen.show();
    EXPECT_EQ(AccessibleTreeAudit::faultsUnder(&school), QStringList());
    EXPECT_EQ(AccessibleTreeAudit::faultsUnder(&major), QStringList());
    DBUtil::sharedInstance().closeDB();
}
