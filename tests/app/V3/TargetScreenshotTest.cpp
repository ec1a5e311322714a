#include "TargetFixture.h"

#include "Screenshot.h"

#include "View/RuleView.h"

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
