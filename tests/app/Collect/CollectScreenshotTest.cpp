/*
 * Draws the collections screen in each of its four tabs and then with an empty list, saves the
 * pictures and checks a few pixels. The answers must be set before the screen opens, since opening
 * loads the first tab and each later switch loads its own.
 */
#include "CollectFixture.h"

#include "Screenshot.h"

#include <gtest/gtest.h>

using namespace CollectPaths;
using namespace CollectAnswers;

TEST_F(CollectTest, PhoneSizePicturesOfEachTabAndAnEmptyTab)
{
    server.setReply(kSchools, schools({school("10001", "北京大学", 1), school("10003", "浙江大学", 3),
                                       school("10005", "复旦大学", QJsonValue(QJsonValue::Undefined))}));
    server.setReply(kMajors, majors({major("20001", "计算机科学与技术"), major("20002", "软件工程")}));
    server.setReply(kSchMajors, schMajors(threeSchMajors()));
    server.setReply(kCareers, careers(twoCareers()));
    for (int i = 0; i < 4; ++i)
        setUser(CollectionListViewController::countKey(i), "0");
    open(1);
    const char *names[] = {"collect_tab_schools", "collect_tab_majors", "collect_tab_school_majors", "collect_tab_careers"};
    for (int tab = 1; tab <= 4; ++tab) {
        SCOPED_TRACE(tab);
        list->clickCondition(tab);
        waitIdle();
        ASSERT_GT(rows(), 0);
        const QImage shot = Screenshot::save(window.get(), QString::fromLatin1(names[tab - 1]));
        EXPECT_EQ(shot.size(), QSize(750, 1334));
        // The underline sits under the current tab, in blue.
        const QPoint under = list->underline()->mapTo(window.get(), list->underline()->rect().center());
        // The picture has two pixels to a point, so widget positions are doubled: a point at (100,
        // 40) is read at pixel (200, 80).
        EXPECT_EQ(shot.pixelColor(under * 2), QColor(0, 175, 240));
    }
    // The loop ended on tab 4, so the refresh asks for the careers and gets this empty answer.
    server.setReply(kCareers, careers({}));
    list->refreshHeader()->beginRefreshing();
    waitIdle();
    ASSERT_TRUE(list->noneDataView()->isVisible());
    const QImage empty = Screenshot::save(window.get(), "collect_tab_careers_empty");
    // The box's picture shows in the middle of the empty list, on the grey ground.
    const QPoint box = list->noneDataView()->mapTo(window.get(), list->noneDataView()->rect().center());
    EXPECT_NE(empty.pixelColor(box * 2), QColor(246, 246, 246));
    // Pixel 8 is four points from the left edge, beside the box.
    EXPECT_EQ(empty.pixelColor(QPoint(8, box.y() * 2)), QColor(246, 246, 246));
}
