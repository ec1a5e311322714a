#include "View/ScaledPictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A picture with a coloured left half, so that a scaling shows in its pixels.
QPixmap halves(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, side / 2, side, QColor(0, 170, 240));
    return QPixmap::fromImage(image);
}

// The icons are scaled once: the same picture asked again at the same size comes from memory, another
// size or ratio is scaled anew, and a picture that has its size and ratio already is handed back.
TEST(ScaledPictures, ScalesOnceAndKeepsTheScaledPicture)
{
    const QPixmap picture = halves(60);
    const QPixmap first = ScaledPictures::scaled(picture, QSize(104, 104), 2);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(104, 104));
    EXPECT_EQ(first.devicePixelRatio(), 2);
    EXPECT_EQ(first.deviceIndependentSize(), QSizeF(52, 52));
    // Scaled, not cut: the left half still coloured, the right one white.
    const QImage drawn = first.toImage();
    EXPECT_EQ(drawn.pixelColor(10, 52), QColor(0, 170, 240));
    EXPECT_EQ(drawn.pixelColor(94, 52), QColor(Qt::white));

    const int kept = ScaledPictures::keptCount();
    const QPixmap again = ScaledPictures::scaled(picture, QSize(104, 104), 2);
    EXPECT_EQ(again.cacheKey(), first.cacheKey()) << "the scaled picture is reused";
    EXPECT_EQ(ScaledPictures::keptCount(), kept);

    const QPixmap other = ScaledPictures::scaled(picture, QSize(52, 52), 1);
    EXPECT_NE(other.cacheKey(), first.cacheKey());
    EXPECT_EQ(other.size(), QSize(52, 52));
    EXPECT_EQ(other.devicePixelRatio(), 1);

    QPixmap asIs = halves(40);
    asIs.setDevicePixelRatio(2);
    EXPECT_EQ(ScaledPictures::scaled(asIs, QSize(40, 40), 2).cacheKey(), asIs.cacheKey());
    EXPECT_TRUE(ScaledPictures::scaled(QPixmap(), QSize(10, 10), 2).isNull());
}

// However many pictures are asked for, only so many are kept.
TEST(ScaledPictures, KeepsABoundedNumber)
{
    QList<QPixmap> pictures;
    for (int i = 0; i < ScaledPictures::kKept + 5; ++i) {
        pictures << halves(10 + i);
        ScaledPictures::scaled(pictures.last(), QSize(8, 8), 1);
        EXPECT_LE(ScaledPictures::keptCount(), ScaledPictures::kKept);
    }
}

} // namespace
