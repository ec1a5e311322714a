#include "ScoreEntryFixture.h"

#include "Screenshot.h"

#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// Phone-size pictures of score entry and the picker for people to look at; a few pixels are checked.
class ScoreScreenshotTest : public ScoreEntryTest
{
protected:
    QImage shoot(const QString &name)
    {
        ProgressHUD::dismiss();
        settle();
        EXPECT_EQ(window->size(), QSize(375, 667));
        return Screenshot::save(window.get(), name);
    }

    // A pixel of a widget's centre, in the window's picture.
    QColor pixelAt(const QImage &image, QWidget *widget, QPoint offset = {})
    {
        const QPoint p = widget->mapTo(window.get(), widget->rect().center() + offset);
        return image.pixelColor(p * 2);
    }

    // The darkest pixel of the text inside the score field (its border left out), in the window's picture.
    QColor darkestIn(const QImage &image, QWidget *field)
    {
        const QRect r(field->mapTo(window.get(), QPoint(4, 4)), field->size() - QSize(8, 8));
        QColor darkest(Qt::white);
        for (int y = r.top() * 2; y <= r.bottom() * 2; ++y)
            for (int x = r.left() * 2; x <= r.right() * 2; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.lightness() < darkest.lightness())
                    darkest = c;
            }
        return darkest;
    }
};

} // namespace

TEST_F(ScoreScreenshotTest, ScoreEntryEmptyFilledAndWithTheProvinceError)
{
    openPushed();
    QImage empty = shoot("score_entry_empty");
    EXPECT_EQ(empty.size(), QSize(750, 1334));
    EXPECT_EQ(pixelAt(empty, input->actionButton(), {-100, 0}), ActionButton::kDisabledColor);
    EXPECT_EQ(pixelAt(empty, input->mainScrollView(), {0, 250}), QColor(246, 246, 246));
    // The placeholder is an idle grey, so it cannot pass for an entered score (which is blue).
    const QColor ink = darkestIn(empty, input->scoreTextField());
    EXPECT_LT(ink.blue() - ink.red(), 30) << qPrintable(ink.name());

    setApp("current_location", "西藏"); // shown but not usable: confirming shows the row's error
    setUser("user_last_score", "612");
    window.reset();
    flushDeletes();
    openPushed();
    tap(input->selectWenButton());
    input->gotoEndEditing();
    QImage filled = shoot("score_entry_filled");
    EXPECT_EQ(pixelAt(filled, input->actionButton(), {-100, 0}), ActionButton::kEnabledColor);

    const QColor typed = darkestIn(filled, input->scoreTextField());
    EXPECT_GT(typed.blue() - typed.red(), 100) << qPrintable(typed.name());

    pressConfirm();
    ASSERT_TRUE(input->locationItemButton()->isShouldShowError());
    shoot("score_entry_province_error");
}

TEST_F(ScoreScreenshotTest, ProvincePicker)
{
    setApp("current_true_location", "河南");
    openPushed();
    tap(input->locationItemButton());
    ASSERT_NE(picker(), nullptr);
    QImage image = shoot("province_picker");
    EXPECT_EQ(image.size(), QSize(750, 1334));
}
