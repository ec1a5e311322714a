/*
 * Measures text with StringSize and holds the table cell's label to that same width, so the place
 * of its accessory follows from the text, while the collection cell pins its accessory to the
 * right edge. The cells are never shown: frames are read right after the setters, so the children
 * must be in place by then without an event loop.
 */
#include "View/JSCollectionViewCell.h"
#include "View/JSTableViewCell.h"
#include "View/StringSize.h"
#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(StringSizeTest, NaturalOneLineSizeOrTheBoxWrappedWithin)
{
    const QFont font = Fonts::systemFont(14);
    const QString text = QStringLiteral("中国科学技术大学少年班学院");
    // A box of 0 by 0 sets no limit, and both sides are rounded up to whole points.
    const QSizeF natural = StringSize::textSizeWithFont(text, font, QSizeF(0, 0));
    EXPECT_DOUBLE_EQ(natural.width(), std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    EXPECT_DOUBLE_EQ(natural.height(), std::ceil(QFontMetricsF(font).height()));

    // Within a narrower box the text wraps: width at most the box, height of several lines.
    const QSizeF wrapped = StringSize::textSizeWithFont(text, font, QSizeF(60, 0));
    EXPECT_LE(wrapped.width(), 60);
    // Two points of slack, since the one-line height is already rounded up: if it is 20, two lines
    // may measure 38.
    EXPECT_GE(wrapped.height(), 2 * natural.height() - 2);
    // A height limit cuts the box as a truncated last line would.
    EXPECT_LE(StringSize::textSizeWithFont(text, font, QSizeF(60, 22)).height(), 22);
    EXPECT_EQ(StringSize::textSizeWithFont(QString(), font, QSizeF(0, 0)).width(), 0);
}

TEST(JSTableViewCellTest, TextLeftOrCentredWithTheAccessoryTenPointsAfterIt)
{
    JSTableViewCell cell;
    cell.resize(375, 54);
    const QString text = QStringLiteral("计算机类");
    const int w = int(std::ceil(StringSize::textSizeWithFont(text, Fonts::systemFont(14), QSizeF(0, 0)).width()));
    auto *tick = new QWidget;
    cell.setCellAccessoryView(tick);

    cell.setCellText(text, "left");
    EXPECT_EQ(cell.cellTextLabel()->geometry(), QRect(20, 0, w, 54));
    // Centred in the row: (54 - 12) / 2 = 21.
    EXPECT_EQ(tick->geometry(), QRect(20 + w + 10, 21, 16, 12));

    cell.setCellText(text, "center");
    // A width of 56 would start at 159.5, which a whole-point frame can't hold, so 159 and 160
    // both pass.
    EXPECT_NEAR(cell.cellTextLabel()->x(), (375 - w) / 2.0, 0.5);
    // QRect::right() is the last column inside the label, hence the 1 before the gap of 10.
    EXPECT_EQ(tick->x(), cell.cellTextLabel()->geometry().right() + 1 + 10);
    EXPECT_EQ(cell.accessibleName(), text);
    EXPECT_EQ(cell.cellTextLabel()->textFormat(), Qt::PlainText);
}

TEST(JSCollectionViewCellTest, AccessorySitsAtTheRightEdgeAndIsReplaced)
{
    JSCollectionViewCell cell;
    cell.resize(187, 38);
    auto *first = new QWidget;
    cell.setAccessoryView(first);
    EXPECT_EQ(first->geometry(), QRect(187 - 10 - 16, 13, 16, 12));
    auto *second = new QWidget;
    cell.setAccessoryView(second);
    EXPECT_EQ(cell.accessoryView(), second);
    // Read through the old pointer, so a replaced view must still exist after the call.
    EXPECT_TRUE(first->isHidden());
    cell.removeAccessoryView();
    EXPECT_FALSE(cell.accessoryView());
    cell.setText("双一流");
    EXPECT_EQ(cell.textLabel()->text(), "双一流");
    EXPECT_EQ(cell.accessibleName(), "双一流");
}

} // namespace
