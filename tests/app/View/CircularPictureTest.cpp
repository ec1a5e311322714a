#include "View/CircularPicture.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A wide picture with its middle third coloured: the circle is cut from the middle.
QPixmap banded(int width, int height, qreal ratio)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter(&image).fillRect(width / 3, 0, width / 3, height, QColor(0, 170, 240));
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace

// The largest centred circle, transparent outside it, at the picture's pixel ratio.
TEST(CircularPicture, CutsTheCentredCircle)
{
    const QPixmap circle = CircularPicture::of(banded(90, 60, 2));
    ASSERT_EQ(circle.size(), QSize(60, 60));
    EXPECT_EQ(circle.devicePixelRatio(), 2);
    const QImage drawn = circle.toImage();
    EXPECT_EQ(drawn.pixelColor(0, 0).alpha(), 0) << "outside the circle";
    EXPECT_EQ(drawn.pixelColor(59, 59).alpha(), 0);
    EXPECT_EQ(drawn.pixelColor(30, 30), QColor(0, 170, 240)) << "the picture's middle at the circle's";
    EXPECT_EQ(drawn.pixelColor(2, 30), QColor(Qt::white)) << "the circle's left edge is the middle square's";
    EXPECT_TRUE(CircularPicture::of(QPixmap()).isNull());
}

// A picture shown again gets the circle cut before; a changed picture is cut anew, never given the
// circle of what it showed before.
TEST(CircularPicture, KeepsTheCircleOfAPictureShownAgain)
{
    QPixmap picture = banded(40, 40, 1);
    const QPixmap first = CircularPicture::of(picture);
    const int kept = CircularPicture::keptCount();
    EXPECT_GE(kept, 1);
    const QPixmap copy = picture; // what an image cache hands out again
    EXPECT_EQ(CircularPicture::of(copy).cacheKey(), first.cacheKey());
    EXPECT_EQ(CircularPicture::of(picture).cacheKey(), first.cacheKey());
    EXPECT_EQ(CircularPicture::keptCount(), kept);

    picture.fill(QColor(250, 85, 0));
    const QPixmap changed = CircularPicture::of(picture);
    EXPECT_NE(changed.cacheKey(), first.cacheKey());
    EXPECT_EQ(changed.toImage().pixelColor(20, 20), QColor(250, 85, 0));
    EXPECT_EQ(first.toImage().pixelColor(20, 20), QColor(0, 170, 240)) << "the first circle is untouched";
}

// Only the last ones are kept: a long list of logos does not grow the memory without bound.
TEST(CircularPicture, KeepsABoundedNumber)
{
    for (int i = 0; i < CircularPicture::kKept + 10; ++i)
        CircularPicture::of(banded(8 + i % 5, 8, 1));
    EXPECT_EQ(CircularPicture::keptCount(), CircularPicture::kKept);
}
