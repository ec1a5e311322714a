#include "ScoreEntryFixture.h"

#include "InkExtent.h"
#include "Screenshot.h"

#include "View/ScorePageContent.h"
#include "ui/ExactPlacement.h"

#include <QScrollArea>

#include <cmath>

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
    tapChip(InputViewController::WenChip);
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

// The chips hang 18.5 under the hint's foot, a half point: the left chip from the field's left to its
// centre - 1.5 (187.5 - 1.5), the right one from the centre + 1.5; the province picture 20 under
// them, its words 6 after it and centred on it, the row 6 after those; the confirm button 25 under the
// picture, as wide and high as the field. Each is placed there, and at ratio 2 the selected chip's
// blue rim and the button's face start on the device pixel of their half point.
TEST_F(ScoreScreenshotTest, TheChipsProvinceRowAndConfirmHangFromTheHalfPointUnderTheHint)
{
    // A stored profile: the science chip is selected (blue) and the confirm button enabled (blue).
    setApp("current_location", "江苏");
    setUser("user_last_score", "612");
    openPushed();
    ASSERT_TRUE(input->trackChips()->isSelected(InputViewController::LiChip));
    const QImage image = shoot("score_entry_half_points");
    const QRect field = input->scoreTextField()->geometry();
    const ScorePageContent *page = input->pageContent();
    const qreal chipTop = page->hintRect().y() + page->hintRect().height() + 18.5;
    const qreal centre = field.x() + field.width() / 2.0;
    EXPECT_EQ(centre, 187.5);
    const QRectF picture(QPointF(field.x(), chipTop + 36 + 20), page->pictureSize());
    const QSizeF words = page->wordsSize();
    const QRectF title(QPointF(picture.right() + 6, picture.center().y() - words.height() / 2), words);
    const struct
    {
        const char *what;
        QRectF frame;
        QRectF expected;
    } frames[] = {
        {"science chip", input->trackChips()->frame(InputViewController::LiChip), {20, chipTop, 166, 36}},
        {"arts chip", input->trackChips()->frame(InputViewController::WenChip), {189, chipTop, 166, 36}},
        {"province picture", page->pictureFrame(), picture},
        {"province words", page->wordsFrame(), title},
        {"province row", ExactPlacement::frame(input->locationItemButton()),
         {title.right() + 6, picture.top(), field.right() + 1 - (title.right() + 6), picture.height()}},
        {"confirm", ExactPlacement::frame(input->actionButton()), {20, picture.bottom() + 25, 335, 48}},
    };
    for (const auto &f : frames)
        EXPECT_EQ(f.frame, f.expected) << f.what;
    EXPECT_NE(chipTop, std::floor(chipTop)) << "the chips hang from a half point";

    // Down a column through each: the page's grey above, its rim or face from the half point's pixel.
    const QColor grey(246, 246, 246);
    const QPoint origin = page->mapTo(window.get(), QPoint(0, 0)) * 2;
    // The page draws the hint and the province's words inside the boxes screen readers are given.
    for (const QRect &box : {page->hintRect(), page->wordsFrame().toAlignedRect()}) {
        SCOPED_TRACE(box.y());
        EXPECT_NE(InkExtent::rows(image, QRect(origin + box.topLeft() * 2, box.size() * 2), grey).first, -1);
    }
    const struct
    {
        const char *what;
        qreal x;
        qreal top;
    } edges[] = {{"science chip's rim", 100, chipTop}, {"confirm's face", 187, picture.bottom() + 25}};
    for (const auto &e : edges) {
        SCOPED_TRACE(e.what);
        const int row = origin.y() + int(2 * e.top);
        const QRect column(origin.x() + int(2 * e.x), row - 4, 1, 8);
        EXPECT_EQ(InkExtent::rows(image, column, grey).first, 4);
    }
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
