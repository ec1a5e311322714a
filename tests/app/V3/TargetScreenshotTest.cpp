#include "TargetFixture.h"

#include "PixelCount.h"
#include "Screenshot.h"

#include "View/RuleView.h"
#include "View/TargetTableViewCell.h"

#include <gtest/gtest.h>

namespace {

// Phone-size pictures of the intent filter screen for people to look at; a few pixels are checked.
class TargetScreenshotTest : public TargetScreenTest
{
protected:
    QImage shoot(const QString &name)
    {
        ProgressHUD::dismiss();
        settle();
        EXPECT_EQ(window->size(), QSize(375, 667));
        return Screenshot::save(window.get(), name);
    }
    // The colour at a point of a widget, in the window's picture (device pixel ratio 2).
    QColor pixelAt(const QImage &image, QWidget *widget, QPoint point)
    {
        return image.pixelColor(widget->mapTo(window.get(), point) * 2);
    }
};

TEST_F(TargetScreenshotTest, BothTabsAndThePickerOverTheVeil)
{
    auto dict = std::make_shared<QVariantMap>(QVariantMap{{"wl", "li"},
                                                          {"sch_level", "[\"985\",\"211\",]"},
                                                          {"loc_city", "[\"110000\",]"},
                                                          {"major_type", "[\"工学\",]"}});
    open(dict);
    QImage school = shoot("target_school_tab");
    EXPECT_EQ(school.size(), QSize(750, 1334));
    // The flag under the school tab is blue; the pager's background grey; rows white.
    QWidget *flag = target->selectedFlagView();
    EXPECT_EQ(pixelAt(school, flag, flag->rect().center()), QColor(0, 175, 240));
    QWidget *row = cellAt(target->leftTableView(), 5);
    EXPECT_EQ(pixelAt(school, row, QPoint(row->width() / 2, 3)), QColor(Qt::white));

    tap(target->rightButton());
    QImage major = shoot("target_major_tab");
    EXPECT_EQ(pixelAt(major, flag, flag->rect().center()), QColor(0, 175, 240));
    EXPECT_GT(flag->x(), target->view()->width() / 2);

    tap(target->leftButton());
    tapSchoolRow(2);
    QImage picker = shoot("target_level_picker");
    // The veil darkens the navigation bar too; the toolbar below it is not darkened.
    const QColor veiled = picker.pixelColor(QPoint(10, 40) * 2);
    EXPECT_LT(veiled.lightness(), 120) << qPrintable(veiled.name());
    const QColor bar = pixelAt(picker, target->pickerToolbar(), QPoint(target->pickerToolbar()->width() / 2, 30));
    EXPECT_GT(bar.lightness(), 230) << qPrintable(bar.name());

    cancel();
    tapSchoolRow(0);
    shoot("target_region_picker");
}

// Each text of the rows in its own colour and none black: a label inside a list would otherwise
// draw in the viewport's Text colour.
TEST_F(TargetScreenshotTest, RowTextsAreDrawnInTheirOwnColours)
{
    open(std::make_shared<QVariantMap>(QVariantMap{{"wl", "li"}, {"sch_level", "[\"985\",]"}}));
    // In the place the row lays its text out.
    const auto inkOf = [&](const QImage &image, TableViewCell *cell, const QColor &colour) {
        const QRect text = static_cast<TargetTableViewCell *>(cell)->textRect();
        const QRect at(cell->mapTo(window.get(), text.topLeft()), text.size());
        return std::make_pair(PixelCount::inRect(image, at, colour), PixelCount::inRect(image, at, Qt::black, 40));
    };
    const QImage rows = shoot("target_row_text_colours");
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        TableViewCell *cell = cellAt(target->leftTableView(), row);
        ASSERT_NE(cell, nullptr);
        const auto [ink, black] = inkOf(rows, cell, QColor(57, 57, 74));
        EXPECT_GT(ink, 10);
        EXPECT_EQ(black, 0);
    }

    tapSchoolRow(0); // the region picker: headings and options
    const QImage picker = shoot("target_picker_text_colours");
    const struct
    {
        int row;
        QColor colour;
    } texts[] = {{0, QColor(102, 102, 118)}, {1, QColor(198, 162, 174)}, {2, QColor(102, 102, 118)}};
    for (const auto &t : texts) {
        SCOPED_TRACE(t.row);
        TableViewCell *cell = target->pickerTableView()->cellForRow({0, t.row});
        ASSERT_NE(cell, nullptr);
        const auto [ink, black] = inkOf(picker, cell, t.colour);
        EXPECT_GT(ink, 10);
        EXPECT_EQ(black, 0);
    }
}

TEST_F(TargetScreenshotTest, TheTabDividerAndTheRuleUnderTheTabsAreOneDevicePixel)
{
    open(std::make_shared<QVariantMap>(QVariantMap{{"wl", "li"}}));
    const QImage image = shoot("target_tab_lines");
    const QColor white(Qt::white), grey(246, 246, 246);
    struct Case
    {
        const char *line;
        bool vertical;
        QPointF across; // a point of the line, in points of the view
    };
    const int w = target->view()->width();
    for (const Case &c : {Case{"targetTabDivider", true, QPointF(w / 2.0, 19)},
                          Case{"targetTabRule", false, QPointF(w * 0.75, 38.25)}}) {
        SCOPED_TRACE(c.line);
        auto *line = target->view()->findChild<RuleView *>(QString::fromLatin1(c.line));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->color(), QColor::fromRgbF(220 / 255.0, 220 / 255.0, 220 / 255.0, 0.4));
        // Across the line, ten device pixels either side: one pixel is neither the tabs' white nor the
        // background's grey.
        const QPoint centre = (target->view()->mapTo(window.get(), QPoint(0, 0)) * 2) + (c.across * 2).toPoint();
        int drawn = 0;
        for (int d = -10; d <= 10; ++d) {
            const QPoint p = c.vertical ? centre + QPoint(d, 0) : centre + QPoint(0, d);
            const QColor px = image.pixelColor(p);
            if (px != white && px != grey)
                ++drawn;
        }
        EXPECT_EQ(drawn, 1);
    }
}

} // namespace

// The flag under the tabs is 80 wide, centred under its tab's half of the width: at the phone's width
// its edges lie on quarter points (53.75 and 133.75, under the major tab 241.25 and 321.25). At ratio 2
// it is drawn from the device pixel nearest each edge (108 and 268 for the school tab), not from the
// whole point before it.
TEST_F(TargetScreenshotTest, TheFlagIsDrawnFromItsQuarterPoint)
{
    open();
    RuleView *flag = target->selectedFlagView();
    ASSERT_NE(flag, nullptr);
    const QColor blue(0, 175, 240);
    struct Case
    {
        const char *what;
        bool majorTab;
        qreal left;
    } cases[] = {{"school tab", false, 53.75}, {"major tab", true, 53.75 + 187.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.majorTab)
            tap(target->rightButton());
        const QImage image = shoot(QStringLiteral("target_flag_") + (c.majorTab ? "major" : "school"));
        const QRectF frame = flag->frame();
        ASSERT_EQ(frame.left(), c.left);
        ASSERT_EQ(frame.width(), 80);
        QWidget *holder = flag->parentWidget();
        const QPoint origin = holder->mapTo(window.get(), QPoint(0, 0)) * 2;
        const int y = origin.y() + int(frame.center().y() * 2);
        const auto pixel = [&](int deviceX) { return image.pixelColor(origin.x() + deviceX, y); };
        const QColor background = pixel(qRound(2 * c.left) - 6);
        ASSERT_NE(background, blue);
        const int start = qRound(2 * frame.left());
        const int end = qRound(2 * frame.right());
        EXPECT_EQ(pixel(start - 1), background) << "before the start";
        EXPECT_EQ(pixel(start), blue) << "the start";
        EXPECT_EQ(pixel(end - 1), blue) << "the end";
        EXPECT_EQ(pixel(end), background) << "after the end";
    }
}
