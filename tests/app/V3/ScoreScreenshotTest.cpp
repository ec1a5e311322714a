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

// Equal but for the rounding of an antialiased edge.
static bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

TEST_F(ScoreScreenshotTest, TheScoreFieldHasAHalfPointEdgeWithRoundCorners)
{
    openPushed();
    const QImage image = shoot("score_entry_field_edge");
    QWidget *field = input->scoreTextField();
    const QRect r(field->mapTo(window.get(), QPoint(0, 0)) * 2, field->size() * 2); // device pixels
    const QColor edge(202, 200, 212), grey(246, 246, 246);
    struct Case
    {
        const char *what;
        QPoint outside, onEdge, inside;
    };
    const int midY = r.center().y(), x = r.left() + 60;
    for (const Case &c : {Case{"left", {r.left() - 1, midY}, {r.left(), midY}, {r.left() + 1, midY}},
                          Case{"right", {r.right() + 1, midY}, {r.right(), midY}, {r.right() - 1, midY}},
                          Case{"top", {x, r.top() - 1}, {x, r.top()}, {x, r.top() + 1}},
                          Case{"bottom", {x, r.bottom() + 1}, {x, r.bottom()}, {x, r.bottom() - 1}}}) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(near(image.pixelColor(c.outside), grey)) << qPrintable(image.pixelColor(c.outside).name());
        EXPECT_TRUE(near(image.pixelColor(c.onEdge), edge)) << qPrintable(image.pixelColor(c.onEdge).name());
        EXPECT_TRUE(near(image.pixelColor(c.inside), grey)) << qPrintable(image.pixelColor(c.inside).name());
    }
    // The corners are rounded: the field's corner pixel is the page's grey.
    EXPECT_TRUE(near(image.pixelColor(r.topLeft()), grey));
    EXPECT_TRUE(near(image.pixelColor(r.bottomRight()), grey));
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
