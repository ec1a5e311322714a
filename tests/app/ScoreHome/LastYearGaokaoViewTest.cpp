// The score home's panel of last year's statistics read at ratio 2: the applicants' row stands 32.5
// from the panel's top (a half point), the admitted row 13.5 under it, the rings 36 under that, and
// each row's bar lies level with its caption.
#include "InkExtent.h"
#include "Screenshot.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "View/ApplyColumnView.h"
#include "View/CircleView.h"
#include "View/Form/PlacedLabel.h"
#include "View/LastYearGaokaoView.h"
#include "ui/AppWindow.h"
#include "ui/ViewController.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

class LastYearGaokaoPanel : public ::testing::Test
{
protected:
    void TearDown() override { window.reset(); }

    LastYearGaokaoView *showPanel(const QVariantMap &info)
    {
        window = std::make_unique<AppWindow>();
        // In a screen's view, as the score home shows it, under the status bar drawn over every screen.
        auto *screen = new ViewController;
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        auto *panel = new LastYearGaokaoView(screen->view()->rect(), screen->view());
        panel->infoDict = info;
        panel->loadSubviews();
        panel->show();
        TestUtil::spin(10);
        return panel;
    }

    TempHome home;
    std::unique_ptr<AppWindow> window;
};

} // namespace

TEST_F(LastYearGaokaoPanel, TheRowsStandOnTheirHalfPointsWithTheirBarsLevelWithThem)
{
    LastYearGaokaoView *panel = showPanel({{"people_cnt", 500000},
                                           {"enroll_cnt", 400000},
                                           {"bk_touch_ratio", 0.4},
                                           {"outside_touch_ratio", 0.2}});
    PlacedLabel *apply = panel->label(QStringLiteral("home_mask_apply_count"));
    PlacedLabel *enroll = panel->label(QStringLiteral("home_mask_enroll_count"));
    ASSERT_TRUE(apply && enroll);
    EXPECT_EQ(apply->frame().topLeft(), QPointF(18, 32.5));
    EXPECT_EQ(enroll->frame().topLeft(), QPointF(18, apply->frame().bottom() + 13.5));
    EXPECT_EQ(enroll->frame().size(), apply->frame().size());

    const QImage image = Screenshot::save(window.get(), QStringLiteral("last_year_gaokao_panel"));
    const QPoint origin = panel->mapTo(window.get(), QPoint(0, 0)) * 2;
    // Inked rows, from a top given in the panel's points (a half point names a device row).
    const auto inkRows = [&](qreal left, qreal top, qreal width, qreal height) {
        return InkExtent::rows(image, QRect(origin.x() + int(left * 2), origin.y() + int(top * 2), int(width * 2), int(height * 2)));
    };

    struct Row
    {
        const char *what;
        PlacedLabel *label;
        ApplyColumnView *bar;
    } rows[] = {{"applicants", apply, panel->bar(2001)}, {"admitted", enroll, panel->bar(2002)}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.bar, nullptr);
        const QRectF frame = r.label->frame();
        // The caption is inked from its top where the same caption is inked when drawn alone.
        PlacedLabel copy;
        copy.setFont(r.label->font());
        copy.setTextColor(r.label->textColor());
        copy.setPlainText(r.label->text());
        copy.setFrame(QRectF(QPointF(), frame.size()));
        const QImage alone = InkExtent::alone(&copy, Qt::white);
        const auto own = InkExtent::rows(alone, alone.rect());
        ASSERT_GE(own.first, 0) << "the caption is inked";
        EXPECT_EQ(inkRows(frame.left(), frame.top(), frame.width(), frame.height()), own);
        // The bar (a tint of blue, half the column for half a million) fills the caption's rows from
        // its top: the pixel row over the caption's top stays white, the one at its top is tinted.
        const qreal barX = frame.right() + 18 + 4;
        const QColor over = image.pixelColor(origin.x() + int(barX * 2), origin.y() + int(frame.top() * 2) - 1);
        const QColor first = image.pixelColor(origin.x() + int(barX * 2), origin.y() + int(frame.top() * 2));
        const QColor last = image.pixelColor(origin.x() + int(barX * 2), origin.y() + int(frame.bottom() * 2) - 1);
        const QColor under = image.pixelColor(origin.x() + int(barX * 2), origin.y() + int(frame.bottom() * 2));
        EXPECT_EQ(over, QColor(Qt::white)) << over.name().toStdString();
        EXPECT_NE(first, QColor(Qt::white)) << "the bar's first row";
        EXPECT_GT(first.blue(), first.red()) << first.name().toStdString();
        EXPECT_NE(last, QColor(Qt::white)) << "the bar's last row";
        EXPECT_EQ(under, QColor(Qt::white)) << under.name().toStdString();
    }

    // The rings 36 under the admitted row: the blue arc starts at the top of each ring, on that row.
    const qreal ringTop = enroll->frame().bottom() + 36;
    for (int tag : {2003, 2004}) {
        CircleView *ring = panel->ring(tag);
        ASSERT_NE(ring, nullptr) << tag;
        const QRectF at(ring->geometry());
        EXPECT_EQ(at.top(), ringTop) << tag;
        const int x = origin.x() + int(at.center().x() * 2);
        int firstBlue = -1;
        for (int y = origin.y() + int((ringTop - 2) * 2); y < origin.y() + int((ringTop + 4) * 2) && firstBlue < 0; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 100)
                firstBlue = y - origin.y();
        }
        EXPECT_EQ(firstBlue, int(ringTop * 2)) << tag;
    }
}
