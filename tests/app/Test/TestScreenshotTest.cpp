/*
 * Takes pictures of the intro, question and result screens at phone size and checks single pixels
 * and positions in them. Each test first clears the fixture's resource path so that the default
 * texts appear, brings the screen into the wanted state, and then shoots. Pixel checks name a
 * point inside a widget, which is converted to a place in the saved image.
 */
#include "TestScreenFixture.h"

#include "Screenshot.h"
#include "View/TestLettersView.h"

#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Phone-size pictures of a question and of a result with one job open, for people to look at; a
// few pixels are checked.
class TestScreenshotTest : public TestScreenTest
{
protected:
    QImage shoot(const QString &name)
    {
        // A message still on show would cover part of the picture.
        ProgressHUD::dismiss();
        settle();
        EXPECT_EQ(window->size(), QSize(375, 667));
        return Screenshot::save(window.get(), name);
    }
    QColor pixelAt(const QImage &image, QWidget *widget, QPoint point)
    {
        // The image has two pixels per window point (750 x 1334 for 375 x 667), so a point at (10,
        // 20) in the window is read at pixel (20, 40).
        return image.pixelColor(widget->mapTo(window.get(), point) * 2);
    }
};

TEST_F(TestScreenshotTest, Question)
{
    // Has to come before the question screen opens, or the fixture's three short questions would
    // be pictured.
    TestContentViewController::setResourcePathForTesting({});
    TestMainViewController *intro = openIntro();
    const QImage introImage = shoot("test_intro");
    QPushButton *start = intro->startButton();
    EXPECT_EQ(pixelAt(introImage, start, QPoint(6, start->height() / 2)), QColor(0, 175, 240));
    // The button's lower edge must lie within the 667 points of the window, so it can be reached
    // without scrolling.
    EXPECT_LE(start->mapTo(window.get(), QPoint(0, start->height())).y(), 667);
    tap(start);
    auto *content = top<TestContentViewController>();
    ASSERT_NE(content, nullptr);
    // One answer is given first so that the bar has both a done part and a rest to compare.
    tap(content->answerButton1());
    const QImage image = shoot("test_question");
    EXPECT_EQ(image.size(), QSize(750, 1334));
    QProgressBar *bar = content->progressView();
    // The bar's done part in the accent blue, its rest in light grey.
    EXPECT_EQ(pixelAt(image, bar, QPoint(1, 4)), QColor(0, 175, 240));
    EXPECT_EQ(pixelAt(image, bar, QPoint(bar->width() - 2, 4)), QColor(240, 240, 240));
    EXPECT_EQ(pixelAt(image, content->answerButton1(), QPoint(content->answerButton1()->width() - 6, 6)), QColor(Qt::white));
    // geometry() is relative to the parent widget, so this comparison holds while label and button
    // share one.
    EXPECT_LT(content->questionLabel()->geometry().bottom(), content->answerButton1()->geometry().top());
}

TEST_F(TestScreenshotTest, ResultWithOneJobOpen)
{
    TestResultViewController::setDescriptionPathForTesting({});
    TestResultViewController *result = openResult("ENFJ");
    // The job sections come from the server's answer, so wait for it before looking at them.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }));
    settle();
    QImage image = shoot("test_result_top");
    QWidget *summary = result->tableView()->headerViewForSection(0);
    ASSERT_NE(summary, nullptr);
    auto *letters = summary->findChild<TestLettersView *>();
    ASSERT_NE(letters, nullptr);
    // A point near the top of the circle, to stay clear of the letter drawn in its middle.
    const QPointF inFirstCircle = letters->circleRect(0).topLeft() + QPointF(16, 4);
    EXPECT_EQ(pixelAt(image, letters, inFirstCircle.toPoint()), QColor(255, 144, 0));

    result->tableView()->scrollToSection(1);
    settle();
    QWidget *jobHeader = result->tableView()->headerViewForSection(1);
    ASSERT_NE(jobHeader, nullptr);
    tap(jobHeader->findChild<QPushButton *>("testJobButton"));
    // Opening the job adds rows and changes the layout, so the section is scrolled into place
    // again before the picture.
    result->tableView()->scrollToSection(1);
    settle();
    image = shoot("test_result_job_open");
    // The first job in jobsAnswer() has two majors, hence two rows.
    ASSERT_EQ(result->tableView()->numberOfRows(1), 2);
    QWidget *row = result->tableView()->cellForRow({1, 0});
    ASSERT_NE(row, nullptr);
    // Near the top right corner, where the row's background shows and not its text.
    EXPECT_EQ(pixelAt(image, row, QPoint(row->width() - 4, 4)), QColor(246, 246, 246));
}

} // namespace
