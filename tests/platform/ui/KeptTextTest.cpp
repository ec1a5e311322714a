// A line of text kept shaped between paints draws on exactly the pixels drawText draws it on, and
// is shaped again only when its text or font changes.
#include "ui/KeptTextLine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QFont fontOf(int pixels, QFont::Weight weight)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QImage blank()
{
    QImage image(760, 120, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(KeptTextLineTest, DrawsWhereDrawTextDrawsForEveryPlacementAndFallsBackWhereItMust)
{
    const QList<QString> texts = {QStringLiteral("12:34"), QStringLiteral("取消"), QStringLiteral("保存 "),
                                  QStringLiteral("Hello World"), QStringLiteral("&Save"), QStringLiteral("两\n行")};
    const QList<int> flags = {int(Qt::AlignCenter), int(Qt::AlignLeft | Qt::AlignVCenter), 0,
                              int(Qt::AlignCenter | Qt::TextShowMnemonic), int(Qt::AlignRight | Qt::AlignVCenter)};
    // Rects that hold the line, and ones too small for it (drawText then clips it).
    const QList<QRectF> rects = {QRectF(0, 0, 375, 20), QRectF(3, 2, 44, 30), QRectF(10.5, 0.5, 20, 10)};
    int compared = 0;
    for (const QString &text : texts)
        for (const QFont &font : {fontOf(12, QFont::Bold), fontOf(15, QFont::Normal)})
            for (const int f : flags)
                for (const QRectF &rect : rects) {
                    SCOPED_TRACE(QStringLiteral("%1 flags %2 at %3,%4 %5x%6").arg(text).arg(f, 0, 16).arg(rect.x()).arg(rect.y())
                                     .arg(rect.width()).arg(rect.height()).toStdString());
                    QImage expected = blank();
                    QImage drawn = blank();
                    KeptTextLine line;
                    {
                        QPainter p(&expected);
                        p.translate(7, 11);
                        p.setPen(QColor(0, 122, 255));
                        p.setFont(font);
                        p.drawText(rect, f, text);
                    }
                    {
                        QPainter p(&drawn);
                        p.translate(7, 11);
                        p.setPen(QColor(0, 122, 255));
                        p.setFont(font);
                        line.draw(p, rect, f, text);
                    }
                    EXPECT_EQ(drawn, expected);
                    ++compared;
                }
    EXPECT_EQ(compared, int(texts.size()) * 2 * int(flags.size()) * int(rects.size()));
}

TEST(KeptTextLineTest, TheNaturalWidthIsTheWidthTheFontMeasures)
{
    QImage image = blank();
    QPainter p(&image);
    KeptTextLine line;
    for (const QString &text : {QStringLiteral("取消"), QStringLiteral("Hello World"), QStringLiteral("保存 ")}) {
        p.setFont(fontOf(15, QFont::Normal));
        const QFontMetrics metrics(p.font());
        EXPECT_EQ(int(std::ceil(line.naturalWidth(p, text))), metrics.boundingRect(QRect(0, 0, 200, 30), 0, text).width())
            << text.toStdString();
    }
}

TEST(KeptTextLineTest, ALineIsShapedOncePerTextAndFont)
{
    QImage image = blank();
    QPainter p(&image);
    p.setFont(fontOf(12, QFont::Bold));
    KeptTextLine line;
    const QRectF bar(0, 0, 375, 20);
    for (int i = 0; i < 5; ++i)
        line.draw(p, bar.translated(0, i), Qt::AlignCenter, QStringLiteral("09:41"));
    EXPECT_EQ(line.shapings(), 1) << "drawn again, anywhere, from the same shaping";

    line.draw(p, bar, Qt::AlignCenter, QStringLiteral("09:42"));
    EXPECT_EQ(line.shapings(), 2) << "a new text is shaped";
    p.setFont(fontOf(13, QFont::Bold));
    line.draw(p, bar, Qt::AlignCenter, QStringLiteral("09:42"));
    EXPECT_EQ(line.shapings(), 3) << "so is the same text in another font";

    // What it draws after the changes is still what drawText draws.
    QImage expected = blank();
    QImage drawn = blank();
    {
        QPainter e(&expected);
        e.setFont(fontOf(13, QFont::Bold));
        e.drawText(bar, Qt::AlignCenter, QStringLiteral("09:42"));
        QPainter d(&drawn);
        d.setFont(fontOf(13, QFont::Bold));
        line.draw(d, bar, Qt::AlignCenter, QStringLiteral("09:42"));
    }
    EXPECT_EQ(drawn, expected);
}

