#include "ui/SearchBar.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QColor kTint(0, 175, 240);

QImage drawn(SearchBar &bar)
{
    bar.setPlaceholder(QStringLiteral("搜索学校或专业"));
    bar.setCancelButtonTitle(QStringLiteral("取消"));
    bar.setShowsCancelButton(true);
    bar.setText(QStringLiteral("南京"));
    bar.textField()->selectAll();
    bar.resize(320, 44);
    return bar.grab().toImage();
}

bool holdsColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A bar made in its tint is the bar tinted after it was made: the cancel title and the selection in
// the tint, the field grey, nothing else moved.
TEST(SearchBarTest, ABarMadeInItsTintDrawsAsOneTintedAfterwards)
{
    SearchBar madeTinted(kTint);
    SearchBar tintedLater;
    tintedLater.setTintColor(kTint);
    const QImage a = drawn(madeTinted);
    const QImage b = drawn(tintedLater);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(holdsColour(madeTinted.cancelButton()->grab().toImage(), kTint)) << "the cancel title is in the tint";
    EXPECT_TRUE(holdsColour(a, QColor(238, 238, 238))) << "the field's grey ground";

    SearchBar plain;
    EXPECT_NE(drawn(plain), a) << "the default tint is another colour";
}

} // namespace
