#include "TestScreenFixture.h"

#include "InkExtent.h"
#include "PixelCount.h"
#include "Screenshot.h"

#include "View/TestJobHeader.h"
#include "View/TestLettersView.h"

#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QColor kWhite(Qt::white);

// What the test screens draw at the phone's ratio 2, read at places given in a widget's points (a
// half point falls on the device pixel it starts).
class TestDrawingTest : public TestScreenTest
{
protected:
    QImage shoot(const QString &name)
    {
        ProgressHUD::dismiss();
        settle();
        return Screenshot::save(window.get(), name);
    }
    QColor pixel(const QImage &image, const QWidget *widget, QPointF at) const
    {
        const QPointF p = at + QPointF(widget->mapTo(window.get(), QPoint(0, 0)));
        return image.pixelColor(int(p.x() * 2), int(p.y() * 2));
    }
};

struct EdgeCase
{
    const char *what;
    QPointF at;
    QColor colour;
};

} // namespace

TEST_F(TestDrawingTest, AnswerButtonsAreRoundedAndEdgedByAHairline)
{
    TestContentViewController *content = startTest();
    ASSERT_NE(content, nullptr);
    const QImage image = shoot("test_question_answers");
    const QColor edge(238, 238, 238);
    for (QPushButton *button : {content->answerButton1(), content->answerButton2()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const qreal w = button->width();
        const qreal h = button->height();
        const EdgeCase cases[] = {
            {"left edge", {0.25, h / 2}, edge},
            {"inside the left edge", {0.75, h / 2}, kWhite},
            {"right edge", {w - 0.25, h / 2}, edge},
            {"inside the right edge", {w - 0.75, h / 2}, kWhite},
            {"top edge", {w - 20, 0.25}, edge},
            {"under the top edge", {w - 20, 0.75}, kWhite},
            {"bottom edge", {w - 20, h - 0.25}, edge},
            {"the rounded corner leaves the square's corner", {0.25, 0.25}, kWhite},
        };
        for (const EdgeCase &c : cases)
            EXPECT_EQ(pixel(image, button, c.at), c.colour) << c.what;
    }
}

TEST_F(TestDrawingTest, ResultBandsAndTheSuitJobRowAreEdgedByHairlines)
{
    TestResultViewController *result = openResult("ENFJ");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }));
    result->tableView()->scrollToSection(1);
    QImage image = shoot("test_result_bands");
    QWidget *job = result->tableView()->headerViewForSection(1);
    QWidget *suit = result->tableView()->cellForRow({0, 1});
    ASSERT_NE(job, nullptr);
    ASSERT_NE(suit, nullptr);
    const QColor band(220, 220, 220);
    const QColor row(238, 238, 238);
    const struct
    {
        QWidget *widget;
        EdgeCase edge;
    } cases[] = {
        {job, {"job header's left edge", {0.25, 10}, band}},
        {job, {"inside it", {0.75, 10}, kWhite}},
        {job, {"job header's top edge", {job->width() / 2.0, 0.25}, band}},
        {job, {"under it", {job->width() / 2.0, 0.75}, kWhite}},
        {job, {"job header's right edge", {job->width() - 0.25, 10}, band}},
        {suit, {"suit-job row's left edge", {0.25, 10}, row}},
        {suit, {"inside it", {0.75, 10}, kWhite}},
        {suit, {"suit-job row's top edge", {qreal(suit->width() - 20), 0.25}, row}},
        {suit, {"under it", {qreal(suit->width() - 20), 0.75}, kWhite}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pixel(image, c.widget, c.edge.at), c.edge.colour) << c.edge.what;
    // The job's arrow: 5.5 x 10, its right end 10 inside the header's, centred in its height.
    auto *arrow = job->findChild<ExactImageView *>("testJobArrow");
    ASSERT_NE(arrow, nullptr);
    const QRectF frame = arrow->frame().translated(QPointF(arrow->parentWidget()->mapTo(job, QPoint(0, 0))));
    EXPECT_EQ(frame, QRectF(job->width() - 10 - 5.5, (job->height() - 10) / 2.0, 5.5, 10));
    EXPECT_EQ(pixel(image, job, {frame.right() + 0.25, frame.center().y()}), kWhite);

    // The summary header is edged in the same way.
    result->tableView()->scrollToSection(0);
    image = shoot("test_result_summary_band");
    QWidget *summary = result->tableView()->headerViewForSection(0);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(pixel(image, summary, {0.25, 40}), band);
    EXPECT_EQ(pixel(image, summary, {0.75, 40}), kWhite);
    EXPECT_EQ(pixel(image, summary, {summary->width() - 0.25, 40}), band);
}

// Every text of the result page is drawn in its own colour, inside the table as anywhere: the core of
// its glyphs in that colour and none of them in black.
TEST_F(TestDrawingTest, ResultTextsAreDrawnInTheirOwnColours)
{
    TestResultViewController *result = openResult("ENFJ");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }));
    QWidget *summary = result->tableView()->headerViewForSection(0);
    ASSERT_NE(summary, nullptr);
    QWidget *suit = result->tableView()->cellForRow({0, 1});
    ASSERT_NE(suit, nullptr);
    const QImage top = shoot("test_result_text_colours");
    const auto inkIn = [&](const QImage &image, const QRect &at, const QColor &colour) {
        return std::make_pair(PixelCount::inRect(image, at, colour), PixelCount::inRect(image, at, Qt::black, 40));
    };
    const auto inkOf = [&](const QImage &image, const QWidget *label, const QColor &colour) {
        return inkIn(image, QRect(label->mapTo(window.get(), QPoint(0, 0)), label->size()), colour);
    };
    const struct
    {
        const char *what;
        const QWidget *label;
        QColor colour;
    } summaryTexts[] = {
        {"role", summary->findChild<QLabel *>("testRole"), QColor(0, 175, 240)},
        {"description", summary->findChild<QLabel *>("testDescription"), QColor(79, 74, 107)},
        {"suit-job row", suit->findChild<QLabel *>(), QColor(57, 57, 74)},
    };
    for (const auto &t : summaryTexts) {
        SCOPED_TRACE(t.what);
        ASSERT_NE(t.label, nullptr);
        const auto [ink, black] = inkOf(top, t.label, t.colour);
        EXPECT_GT(ink, 10);
        EXPECT_EQ(black, 0);
    }
    {
        SCOPED_TRACE("first letter's name");
        auto *letters = summary->findChild<TestLettersView *>();
        ASSERT_NE(letters, nullptr);
        const QRect name = letters->nameRect(0).toAlignedRect().translated(letters->mapTo(window.get(), QPoint(0, 0)));
        const auto [ink, black] = inkIn(top, name, QColor(255, 144, 0));
        EXPECT_GT(ink, 10);
        EXPECT_EQ(black, 0);
    }

    // A job's name in its header, and a major of the job once it is unfolded.
    result->tableView()->scrollToSection(1);
    settle();
    QWidget *job = result->tableView()->headerViewForSection(1);
    ASSERT_NE(job, nullptr);
    tap(job->findChild<QPushButton *>("testJobButton"));
    result->tableView()->scrollToSection(1);
    settle();
    job = result->tableView()->headerViewForSection(1);
    ASSERT_NE(job, nullptr);
    QWidget *major = result->tableView()->cellForRow({1, 0});
    ASSERT_NE(major, nullptr);
    const QImage jobs = shoot("test_result_job_text_colours");
    const QString jobName = result->dataArr->value(0).toMap().value("zhineng_name").toString();
    auto *header = dynamic_cast<TestJobHeader *>(job);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->name(), jobName);
    {
        SCOPED_TRACE("job name");
        const QRect name = header->nameRect().translated(header->mapTo(window.get(), QPoint(0, 0)));
        const auto [ink, black] = inkIn(jobs, name, QColor(0, 175, 240));
        EXPECT_GT(ink, 10);
        EXPECT_EQ(black, 0);
    }
    {
        SCOPED_TRACE("major");
        const QLabel *label = major->findChild<QLabel *>();
        ASSERT_NE(label, nullptr);
        const auto [ink, black] = inkOf(jobs, label, QColor(158, 158, 174));
        EXPECT_GT(ink, 10);
        EXPECT_EQ(black, 0);
    }
}

// A job header's count of majors lies on the right half, from half the width + 10 and half the width
// - 40 wide: on the 375-point table from 197.5, its words set to the right ending at 345, where the
// same words drawn alone end (not half a point short, where a box split at 187 would end them).
TEST_F(TestDrawingTest, TheJobsMatchCountEndsThirtyInsideTheHeader)
{
    TestResultViewController *result = openResult("ENFJ");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }));
    result->tableView()->scrollToSection(1);
    const QImage image = shoot("test_result_job_match");
    QWidget *job = result->tableView()->headerViewForSection(1);
    ASSERT_NE(job, nullptr);
    auto *header = dynamic_cast<TestJobHeader *>(job);
    ASSERT_NE(header, nullptr);
    const QRectF frame = header->matchFrame();
    EXPECT_EQ(frame, QRectF(197.5, 0, 147.5, job->height()));
    // The last inked column of the header's right half, in the window and in the words drawn alone
    // from a box ending at 345 and at 344.5.
    const QPoint origin = job->mapTo(window.get(), QPoint(0, 0)) * 2;
    const auto inked = InkExtent::columns(image, QRect(origin.x() + 2 * 190, origin.y() + 2, 2 * 165, 2 * job->height() - 4));
    ASSERT_GE(inked.second, 0) << "the count is inked";
    auto lastColumnEndingAt = [&](qreal right) {
        QImage ref(QSize(375, job->height()) * 2, QImage::Format_ARGB32);
        ref.setDevicePixelRatio(2);
        ref.fill(kWhite);
        QPainter p(&ref);
        p.setRenderHint(QPainter::Antialiasing);
        header->matchRuns().draw(&p, QRectF(right - frame.width(), 0, frame.width(), frame.height()), TestJobHeader::kMatchAlignment, 1);
        p.end();
        return InkExtent::columns(ref, QRect(2 * 190, 2, 2 * 165, ref.height() - 4)).second;
    };
    EXPECT_EQ(inked.second, lastColumnEndingAt(345));
    EXPECT_EQ(inked.second, lastColumnEndingAt(344.5) + 1) << "not half a point short";
}

// The show-all button, 108 wide, is centred on the 375-point summary: from 133.5 to 241.5, its
// 1-point border drawn from those half points.
TEST_F(TestDrawingTest, TheShowAllButtonIsCentredOnItsHalfPoint)
{
    TestResultViewController *result = openResult("INTJ");
    result->tableView()->scrollToSection(0);
    const QImage image = shoot("test_result_show_all");
    QWidget *summary = result->tableView()->headerViewForSection(0);
    ASSERT_NE(summary, nullptr);
    auto *button = summary->findChild<QPushButton *>("testShowAllButton");
    ASSERT_NE(button, nullptr);
    const QRectF frame = ExactPlacement::frame(button);
    EXPECT_EQ(frame.left(), 133.5);
    EXPECT_EQ(frame.width(), 108);
    const QColor border(202, 200, 212);
    QWidget *holder = button->parentWidget();
    const qreal y = frame.center().y();
    const EdgeCase cases[] = {
        {"white before the left border", {133.25, y}, kWhite},
        {"the left border from its half point", {133.75, y}, border},
        {"the left border's second pixel", {134.25, y}, border},
        {"the right border's last pixel", {241.25, y}, border},
        {"white after it", {241.75, y}, kWhite},
    };
    for (const EdgeCase &c : cases)
        EXPECT_EQ(pixel(image, holder, c.at), c.colour) << c.what;
}

TEST_F(TestDrawingTest, IntroLinesPictureAndStartButtonLieWhereDesigned)
{
    TestMainViewController *intro = openIntro();
    const QImage image = shoot("test_intro_places");
    QWidget *view = intro->view();
    // The subtitle centred on its 20-point line 15 down, the introduction on its 50-point box 5.5
    // under that line, as wide as the screen.
    auto *subtitle = view->findChild<QLabel *>("testMainSubtitle");
    auto *desc = view->findChild<QLabel *>("testMainDescription");
    ASSERT_NE(subtitle, nullptr);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(QRectF(subtitle->geometry()).center().y(), 15 + 10);
    EXPECT_EQ(QRectF(desc->geometry()).center().y(), 15 + 20 + 5.5 + 25);
    EXPECT_EQ(desc->width(), 375);
    // The picture centred across the screen (on a half point), under the introduction; the result
    // note 12 below it and the start button 20 below that, as wide as the picture.
    auto *picture = view->findChild<ExactImageView *>("testMainImage");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->frame(), QRectF(25.5, 91, 324, 380));
    const QRectF start = ExactPlacement::frame(intro->startButton());
    EXPECT_EQ(start, QRectF(25.5, 91 + 380 + 12 + 40 + 20, 324, 48));
    const QColor blue(0, 175, 240);
    const EdgeCase cases[] = {
        {"left of the picture", {25.25, 91 + 190}, kWhite},
        {"the picture's ground from its half point", {25.75, 91 + 190}, QColor(0xF4, 0xF9, 0xFC)},
        {"left of the button", {25.25, start.center().y()}, kWhite},
        {"the button from its half point", {25.75, start.center().y()}, blue},
        {"the button's right end", {349.25, start.center().y()}, blue},
        {"right of the button", {349.75, start.center().y()}, kWhite},
    };
    for (const EdgeCase &c : cases)
        EXPECT_EQ(pixel(image, view, c.at), c.colour) << c.what;
}
