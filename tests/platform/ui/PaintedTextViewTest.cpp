// A view that paints one line of words draws them where drawText draws them in its rect less its
// insets, in its colour, and gives them to screen readers as its one text across the whole view.
#include "ui/PaintedTextView.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage rendered(QWidget &view)
{
    QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    // Its words alone, over white: not the window's ground a top-level view is rendered on.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(PaintedTextViewTest, DrawsItsWordsWhereDrawTextDrawsThemInsideItsInsets)
{
    const struct
    {
        const char *name;
        Qt::Alignment alignment;
        QMarginsF insets;
    } cases[] = {
        {"centred, no insets", Qt::AlignCenter, {}},
        {"left, 15 in from each side", Qt::AlignLeft | Qt::AlignVCenter, {15, 0, 15, 0}},
        {"right, uneven half-point insets", Qt::AlignRight | Qt::AlignBottom, {4.5, 2, 20.5, 3}},
    };
    const QString text = QStringLiteral("我的收藏 Saved");
    const QColor color(109, 109, 114);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PaintedTextView view(text, color);
        view.setAlignment(c.alignment);
        view.setInsets(c.insets);
        view.resize(200, 30);

        QImage expected(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(2);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setFont(view.font());
            p.setPen(color);
            p.drawText(QRectF(view.rect()).marginsRemoved(c.insets), int(c.alignment), text);
        }
        EXPECT_EQ(rendered(view), expected);
    }
}

TEST(PaintedTextViewTest, ScreenReadersMeetItsWordsAsItsOneTextAndHearThemChange)
{
    PaintedTextView view;
    view.resize(120, 24);
    view.setText(QStringLiteral("first"));
    view.show();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 1);
    QAccessibleInterface *words = face->child(0);
    EXPECT_EQ(words->role(), QAccessible::StaticText);
    EXPECT_EQ(words->text(QAccessible::Name), QStringLiteral("first"));
    EXPECT_EQ(words->rect(), QRect(view.mapToGlobal(QPoint(0, 0)), view.size()));

    const quint64 before = view.paintedItemsGeneration();
    view.setText(QStringLiteral("second"));
    EXPECT_GT(view.paintedItemsGeneration(), before) << "screen readers drop the words they held";
    EXPECT_EQ(face->child(0)->text(QAccessible::Name), QStringLiteral("second"));
    const quint64 after = view.paintedItemsGeneration();
    view.setText(QStringLiteral("second"));
    EXPECT_EQ(view.paintedItemsGeneration(), after) << "the same words change nothing";
}
