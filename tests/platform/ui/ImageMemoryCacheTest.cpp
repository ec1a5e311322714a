/*
 * Checks that ImageMemoryCache stays within a byte bound and a count bound at once, and that its
 * byte total matches what it holds after replacing, shrinking and clearing. Entries are equal
 * squares stored under numbered addresses, so the expected totals are multiples of one image's
 * size. Looking an entry up also counts as a use, so the order of the lookups matters.
 */
#include "ui/ImageMemoryCache.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QPixmap square(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::red);
    return pixmap;
}

QString nameOf(int i)
{
    return QStringLiteral("https://img.example/%1.png").arg(i);
}

TEST(ImageMemoryCache, KeepsWithinBothBoundsDroppingTheLeastRecentlyUsed)
{
    // Measured through the cache's own bytesOf, so the bounds below don't depend on the pixel
    // depth of the platform's pixmaps.
    const qint64 oneImage = ImageMemoryCache::bytesOf(square(10));
    ASSERT_GT(oneImage, 0);
    struct Case
    {
        const char *what;
        qint64 maxBytes;
        int maxCount;
        int kept;
    };
    const Case cases[] = {
        {"bytes bind first", oneImage * 3, 100, 3},
        {"count binds first", oneImage * 100, 2, 2},
        {"room for none", oneImage - 1, 100, 0},
    };
    for (const Case &c : cases) {
        ImageMemoryCache cache(c.maxBytes, c.maxCount);
        for (int i = 0; i < 6; ++i) {
            cache.insert(nameOf(i), square(10));
            // With room for three, the cache holds 1, 2, 3 here and the lookup makes the order 1,
            // 3, 2. Inserting 4 drops 1 and inserting 5 drops 3, leaving 2, 4, 5. With room for
            // two, 2 outlives 3 but goes when 5 comes.
            if (i == 3 && c.kept > 1) {
                EXPECT_FALSE(cache.object(nameOf(2)).isNull()) << c.what; // 2 becomes the most recent
            }
        }
        EXPECT_EQ(cache.count(), c.kept) << c.what;
        EXPECT_LE(cache.totalBytes(), c.maxBytes) << c.what;
        EXPECT_EQ(cache.totalBytes(), oneImage * c.kept) << c.what;
        if (c.kept == 0)
            continue;
        EXPECT_FALSE(cache.object(nameOf(5)).isNull()) << c.what << ": the newest stays";
        EXPECT_TRUE(cache.object(nameOf(0)).isNull()) << c.what << ": the oldest went";
        EXPECT_EQ(!cache.object(nameOf(2)).isNull(), c.kept >= 3) << c.what << ": a recently used one outlives newer ones";
    }
}

TEST(ImageMemoryCache, ReplacingOrShrinkingKeepsTheByteCountTrue)
{
    ImageMemoryCache cache(1 << 20, 10);
    cache.insert(nameOf(1), square(20));
    cache.insert(nameOf(1), square(10)); // the same address again
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.totalBytes(), ImageMemoryCache::bytesOf(square(10)));
    EXPECT_EQ(cache.object(nameOf(1)).width(), 10);

    cache.insert(nameOf(2), square(10));
    // Lowering the bound evicts at once, without waiting for an insert: entry 1 is the older, so 2
    // stays.
    cache.setLimits(ImageMemoryCache::bytesOf(square(10)), 10);
    EXPECT_EQ(cache.count(), 1);
    EXPECT_FALSE(cache.object(nameOf(2)).isNull());

    cache.insert(nameOf(3), square(40)); // larger than the whole bound: not kept, nothing else lost
    EXPECT_TRUE(cache.object(nameOf(3)).isNull());
    EXPECT_FALSE(cache.object(nameOf(2)).isNull());
    cache.clear();
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.totalBytes(), 0);
}

} // namespace
