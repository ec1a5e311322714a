// Kept text lines ink every pixel where the painter's own drawing of the same text, flags and box does,
// at ratio 2 and from boxes on half points, and lay a text out again only when what it depends on changed.
#include "View/TextLines.h"

#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Points, not pixels: drawn() doubles it to 400 by 180 pixels, so a box that starts at 10.5 points
// starts on pixel 21.
const QSize kCanvas(200, 90);

// Both sides of a comparison go through here with the same canvas, ratio and pen, so two images
// made with one font can differ only by what paint does.
QImage drawn(const QFont &font, const std::function<void(QPainter &)> &paint)
{
    QImage image(kCanvas * 2, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens the image, so that paint works in points on the 200 by 90
    // canvas.
    image.setDevicePixelRatio(2);
    // A new QImage holds uninitialised pixels; without the fill, two equal drawings could differ
    // where there is no ink.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(QColor(57, 57, 74));
    paint(p);
    return image;
}

// One text to draw. The test that measures heights reads only the corner and width of box, which
// is why its boxes are 0 high.
struct Case
{
    std::string what;
    QString text;
    qreal fontSize;
    QRectF box;
    int flags;
};

} // namespace

// The painter's own drawText gives the wanted image, and the comparison is exact, pixel by pixel,
// with no tolerance for shifted or softer ink.
TEST(TextLinesTest, KeptLinesInkWhereThePaintersOwnDrawingDoes)
{
    const QString longText = QStringLiteral("你思维独立、目光长远，善于从复杂的信息中找出规律并制定长期计划。你对自己要求很高。");
    const std::vector<Case> cases{
        {"one line, left, centred in height", QStringLiteral("软件工程师"), 15, QRectF(10, 10, 150, 30),
         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight},
        {"one line centred on half points", QStringLiteral("测试结果仅供参考"), 14, QRectF(10.5, 20.5, 171, 20), Qt::AlignCenter},
        {"right-aligned at the bottom", QStringLiteral("匹配专业3个"), 14, QRectF(0, 0, 187.5, 60), Qt::AlignRight | Qt::AlignBottom},
        {"wrapped and centred, cut at the box", longText, 13, QRectF(22, 5, 160, 60), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap},
        {"wrapped, all its lines", longText, 13, QRectF(22, 0, 160, 90), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap},
        {"wrapped, not clipped", longText, 13, QRectF(22, 5, 160, 30), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextDontClip},
        {"wrapped and centred both ways", QStringLiteral("独立的战略思考者 独立的战略思考者"), 26, QRectF(0, 0, 200, 80),
         Qt::AlignCenter | Qt::TextWordWrap},
        {"wider than its box, clipped", QStringLiteral("人力资源管理与组织发展咨询顾问"), 16, QRectF(30, 30, 90, 20), Qt::AlignLeft | Qt::AlignVCenter},
        {"a line feed", QStringLiteral("前端\n开发"), 15, QRectF(5, 5, 150, 60), Qt::AlignLeft | Qt::AlignTop},
        {"a line feed on one line", QStringLiteral("前端\n开发"), 15, QRectF(5, 5, 150, 60), Qt::AlignLeft | Qt::TextSingleLine},
        {"an expanded tab", QStringLiteral("测试\t工程师"), 15, QRectF(5, 5, 190, 30), Qt::AlignLeft | Qt::TextExpandTabs},
        {"a tab not expanded", QStringLiteral("测试\t工程师"), 15, QRectF(5, 5, 190, 30), Qt::AlignHCenter | Qt::TextExpandTabs},
        {"a mnemonic, left to the painter", QStringLiteral("保存&退出"), 15, QRectF(5, 5, 190, 30), Qt::AlignLeft | Qt::TextShowMnemonic},
        {"trailing spaces, left to the painter", QStringLiteral("理科  "), 15, QRectF(5, 5, 190, 30), Qt::AlignRight},
    };
    for (const Case &c : cases) {
        const QFont font = Fonts::systemFont(c.fontSize);
        // A new object for each case, so its first draw has no text of its own to go by and only
        // the second meets lines it already holds.
        TextLines lines;
        const QImage want = drawn(font, [&](QPainter &p) { p.drawText(c.box, c.flags, c.text); });
        EXPECT_EQ(drawn(font, [&](QPainter &p) { lines.draw(&p, c.box, c.flags, c.text); }), want) << c.what;
        // Same object, same arguments: drawing from held lines must neither shift them nor leave
        // some out.
        EXPECT_EQ(drawn(font, [&](QPainter &p) { lines.draw(&p, c.box, c.flags, c.text); }), want) << c.what << ", drawn again";
    }
}

TEST(TextLinesTest, ATextIsLaidOutAgainOnlyWhenWhatItsLinesDependOnChanged)
{
    const QFont font = Fonts::systemFont(15);
    const QString text = QStringLiteral("数据分析师 机器学习工程师 算法研究员");
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    TextLines lines;
    // Each call draws on a new image but through the one lines object, so what that object keeps
    // carries over from call to call.
    auto draw = [&](const QFont &f, const QRectF &box, int fl, const QString &t) {
        return drawn(f, [&](QPainter &p) { lines.draw(&p, box, fl, t); });
    };
    draw(font, QRectF(10, 10, 120, 60), flags, text);
    // The counter is static and runs on through the whole process, so the tests compare
    // differences and not absolute numbers.
    const quint64 first = TextLines::layoutsMade();
    // The corner moves from (10, 10) to (40.5, 20) while the size stays 120 by 60, so where the
    // box lies must not count as a change.
    draw(font, QRectF(40.5, 20, 120, 60), flags, text);
    EXPECT_EQ(TextLines::layoutsMade(), first) << "moved, same size: the same lines";

    struct Change
    {
        std::string what;
        QFont font;
        QRectF box;
        int flags;
        QString text;
    };
    // The order matters: each row differs from the draw before it in one thing its lines depend
    // on. The width goes from 120 to 80, then the text changes, then the font size from 15 to 13,
    // then the flags. Lines are also shared between objects, as the last test shows, so a
    // combination used earlier in the process could add no layout; keep these texts apart from
    // those of the other tests.
    const std::vector<Change> changes{
        {"narrower", font, QRectF(10, 10, 80, 60), flags, text},
        {"another text", font, QRectF(10, 10, 80, 60), flags, QStringLiteral("产品经理")},
        {"another font", Fonts::systemFont(13), QRectF(10, 10, 80, 60), flags, QStringLiteral("产品经理")},
        {"other flags", Fonts::systemFont(13), QRectF(10, 10, 80, 60), Qt::AlignRight, QStringLiteral("产品经理")},
    };
    for (const Change &c : changes) {
        const quint64 before = TextLines::layoutsMade();
        const QImage image = draw(c.font, c.box, c.flags, c.text);
        // Exactly one more: 0 would mean a missed change, 2 a layout made twice for one draw.
        EXPECT_EQ(TextLines::layoutsMade(), before + 1) << c.what;
        // The count alone would not show lines made with the old width or font; the pixels do.
        EXPECT_EQ(image, drawn(c.font, [&](QPainter &p) { p.drawText(c.box, c.flags, c.text); })) << c.what;
    }
}


// A text measured for its height at a width gives what QFontMetrics::boundingRect gives, and is drawn
// into a box of that width and height from the lines measured, inking as the painter's own drawing does.
TEST(TextLinesTest, ATextMeasuredForItsHeightIsDrawnFromTheLinesMeasured)
{
    const QString longText = QStringLiteral("你思维独立、目光长远，善于从复杂的信息中找出规律并制定长期计划。你对自己要求很高。");
    const int wrapped = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextWordWrap;
    // The heights are 0 because the box to draw in is built below from the measured height.
    const std::vector<Case> cases{
        {"wrapped over lines", longText, 12, QRectF(15, 3, 160, 0), wrapped},
        {"one short line", QStringLiteral("请输入高考总分"), 12, QRectF(15, 3, 160, 0), wrapped},
        {"a narrow width", longText, 15, QRectF(0.5, 0, 97, 0), wrapped},
        {"a line feed", QStringLiteral("前端\n开发"), 15, QRectF(5, 5, 150, 0), Qt::AlignLeft | Qt::AlignTop},
    };
    for (const Case &c : cases) {
        const QFont font = Fonts::systemFont(c.fontSize);
        TextLines lines;
        // In the direction a painter on an image lays text out in (a view's painter takes the view's).
        const int height = lines.heightForWidth(font, c.box.width(), c.flags, Qt::LayoutDirectionAuto, c.text);
        // QRect holds whole points, and int() leaves 160, 97 and 150 as they are. A case with a
        // fractional width would be measured narrower here than by heightForWidth. The 2000 is
        // just far more height than these texts need.
        EXPECT_EQ(height, QFontMetrics(font).boundingRect(QRect(0, 0, int(c.box.width()), 2000), c.flags, c.text).height()) << c.what;
        // The width is the one measured at, so the lines fit unchanged, and the height is the one
        // measured, so the box has room for them all.
        const QRectF box(c.box.topLeft(), QSizeF(c.box.width(), height));
        // Read after heightForWidth, so the layout made for measuring is not counted and only draw
        // could raise the number.
        const quint64 before = TextLines::layoutsMade();
        const QImage image = drawn(font, [&](QPainter &p) { lines.draw(&p, box, c.flags, c.text); });
        EXPECT_EQ(TextLines::layoutsMade(), before) << c.what << ": not laid out again";
        EXPECT_EQ(image, drawn(font, [&](QPainter &p) { p.drawText(box, c.flags, c.text); })) << c.what;
    }
}

// A view made again (a screen opened anew) measures and draws its texts from the lines an earlier view
// laid out, inking as the painter does; a text no view laid out yet is laid out once.
TEST(TextLinesTest, AnotherViewOfTheSameTextTakesTheLinesLaidOutBefore)
{
    const QFont font = Fonts::systemFont(12);
    const QString text = QStringLiteral("高考总分请填写真实成绩，系统将据此为你分析可报考的院校");
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextWordWrap;
    const qreal width = 140;

    const quint64 before = TextLines::layoutsMade();
    int firstHeight = 0;
    {
        // This object is gone before the next one is made, so the lines have to outlive the view
        // that laid them out.
        TextLines first;
        firstHeight = first.heightForWidth(font, width, flags, Qt::LayoutDirectionAuto, text);
    }
    EXPECT_EQ(TextLines::layoutsMade(), before + 1);

    TextLines again;
    // No count is checked right after this; the one after the drawing covers measuring and drawing
    // together.
    EXPECT_EQ(again.heightForWidth(font, width, flags, Qt::LayoutDirectionAuto, text), firstHeight);
    const QRectF box(10.5, 4, width, firstHeight);
    const QImage image = drawn(font, [&](QPainter &p) { again.draw(&p, box, flags, text); });
    EXPECT_EQ(TextLines::layoutsMade(), before + 1) << "measured and drawn from the lines laid out before";
    EXPECT_EQ(image, drawn(font, [&](QPainter &p) { p.drawText(box, flags, text); }));

    // Anything its lines depend on being other, it is laid out anew, once.
    TextLines narrower;
    // Half the width, 70 against 140, breaks the text into more lines, so the height must grow as
    // well as the count.
    const int narrowHeight = narrower.heightForWidth(font, width / 2, flags, Qt::LayoutDirectionAuto, text);
    EXPECT_EQ(TextLines::layoutsMade(), before + 2);
    EXPECT_GT(narrowHeight, firstHeight);
    TextLines otherFont;
    // Only the font size differs, 14 against 12. The returned height is not needed: the count, now
    // 3 above the start, tells that a layout was made.
    otherFont.heightForWidth(Fonts::systemFont(14), width, flags, Qt::LayoutDirectionAuto, text);
    EXPECT_EQ(TextLines::layoutsMade(), before + 3);
}
