#include "Screenshot.h"

#include "ui/AttributedLabel.h"
#include "ui/RichTextLabel.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTextLayout>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

QFont font(int size)
{
    QFont f;
    f.setPixelSize(size);
    return f;
}

} // namespace

TEST(AttributedStringTest, RangesAreClampedToTheText)
{
    struct Case
    {
        int start, length;
        bool applied;
        int firstRed, lastRed; // -1: none
    };
    // "abcdef": which characters turn red for each range.
    for (const Case c : {Case{1, 2, true, 1, 2}, Case{4, 10, true, 4, 5}, Case{-1, 3, false, -1, -1},
                         Case{6, 1, false, -1, -1}, Case{2, 0, false, -1, -1}, Case{0, -4, false, -1, -1}}) {
        AttributedString s(QStringLiteral("abcdef"), font(12), Qt::black);
        EXPECT_EQ(s.setColor(Qt::red, c.start, c.length), c.applied) << c.start << "," << c.length;
        int first = -1, last = -1;
        for (int i = 0; i < s.length(); ++i)
            if (s.colorAt(i) == QColor(Qt::red)) {
                if (first < 0)
                    first = i;
                last = i;
            }
        EXPECT_EQ(first, c.firstRed) << c.start << "," << c.length;
        EXPECT_EQ(last, c.lastRed) << c.start << "," << c.length;
    }
}

TEST(AttributedStringTest, LaterRunsWinAndSearchesThatMissChangeNothing)
{
    AttributedString s(QStringLiteral("62% 的职业"), font(12), Qt::gray);
    s.setFont(font(20), 0, 3);
    s.setFont(font(12), 2, 1); // the "%" back to the small size
    EXPECT_EQ(s.fontAt(0).pixelSize(), 20);
    EXPECT_EQ(s.fontAt(2).pixelSize(), 12);
    EXPECT_EQ(s.fontAt(5).pixelSize(), 12);
    EXPECT_FALSE(s.setColorOf(Qt::blue, QStringLiteral("99%")));
    EXPECT_TRUE(s.runs().size() == 2);
    EXPECT_TRUE(s.setColorOf(Qt::blue, QStringLiteral("职业")));
    EXPECT_EQ(s.colorAt(5), QColor(Qt::blue));
    EXPECT_EQ(s.colorAt(4), QColor(Qt::gray));
}

TEST(AttributedStringTest, WrapsAtTheWidthAndKeepsLineLimits)
{
    const AttributedString s(QStringLiteral("北京大学位于北京，是一所综合类本科院校，创办于一八九八年。"), font(14));
    const QSizeF oneLine = s.sizeForWidth(0);
    const QSizeF wrapped = s.sizeForWidth(100);
    EXPECT_LE(wrapped.width(), 100);
    EXPECT_GT(wrapped.height(), oneLine.height() * 3);
    EXPECT_DOUBLE_EQ(s.sizeForWidth(100, 2).height(), s.sizeForWidth(1000, 0).height() * 2);
    EXPECT_EQ(AttributedString().sizeForWidth(100), QSizeF(0, 0));
}

namespace {

// The columns with ink in an image drawn on white, and whether any pixel is mostly red.
struct Ink
{
    int left = -1;
    int right = -1;
    bool red = false;
};

Ink inkOf(const AttributedString &s, const QSize &size, Qt::Alignment alignment)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        s.draw(&painter, QRectF(QPointF(0, 0), size), alignment);
    }
    Ink ink;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() > 200)
                continue;
            if (ink.left < 0)
                ink.left = x;
            ink.right = x;
            if (c.red() > 150 && c.green() < 100)
                ink.red = true;
        }
    return ink;
}

} // namespace

// The formats of a text's stretches are kept for the latest styles and shared between texts: every
// run, drawn one text after another in styles alike and not, must draw on exactly the pixels of a
// layout whose stretches each carry a format of their own made for their whole style.
TEST(AttributedStringTest, RunsDrawAsTheirWholeFontAndColourWould)
{
    const QFont base = font(15);
    QFont bold = base;
    bold.setBold(true);
    QFont bigger = base;
    bigger.setPixelSize(22);
    QFont points = base;
    points.setPointSizeF(9.5);
    QFont serif = base;
    serif.setFamilies({QStringLiteral("DejaVu Serif")});
    QFont slanted = base;
    slanted.setItalic(true);
    slanted.setUnderline(true);
    QFont spaced = base;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    QFont boldBigger = bold;
    boldBigger.setPixelSize(19);

    struct Case
    {
        const char *name;
        std::function<void(AttributedString &)> style;
    };
    const Case cases[] = {
        {"plain", [](AttributedString &) {}},
        {"bold", [&](AttributedString &s) { s.setFont(bold, 2, 3); }},
        {"larger pixels", [&](AttributedString &s) { s.setFont(bigger, 0, 4); }},
        {"points on pixels", [&](AttributedString &s) { s.setFont(points, 4, 6); }},
        {"another family", [&](AttributedString &s) { s.setFont(serif, 1, 5); }},
        {"italic underlined", [&](AttributedString &s) { s.setFont(slanted, 3, 4); }},
        {"letter spacing", [&](AttributedString &s) { s.setFont(spaced, 0, 10); }},
        {"the base font again", [&](AttributedString &s) { s.setFont(base, 2, 5); }},
        {"colour only", [](AttributedString &s) { s.setColor(Qt::red, 2, 4); }},
        {"the base colour again", [](AttributedString &s) { s.setColor(Qt::darkBlue, 0, 6); }},
        {"background", [](AttributedString &s) { s.setBackground(Qt::yellow, 1, 3); }},
        {"overlapping", [&](AttributedString &s) {
             s.setFont(boldBigger, 0, 8);
             s.setColor(Qt::red, 4, 6);
             s.setFont(slanted, 6, 4);
         }},
    };
    const QSize size(320, 40);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AttributedString s(QStringLiteral("Ab 12 xyQ gap W"), base, Qt::darkBlue);
        c.style(s);

        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            s.draw(&painter, QRectF(QPointF(0, 0), size), Qt::AlignLeft | Qt::AlignTop);
        }

        // The same text with the whole resolved style on each stretch between the runs' ends.
        QTextLayout whole(s.string(), base);
        QList<int> cuts{0, s.length()};
        for (const AttributedString::Run &r : s.runs())
            cuts << r.start << r.start + r.length;
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        QList<QTextLayout::FormatRange> formats;
        for (int i = 0; i + 1 < cuts.size(); ++i) {
            QTextLayout::FormatRange range;
            range.start = cuts[i];
            range.length = cuts[i + 1] - cuts[i];
            range.format.setFont(s.fontAt(range.start));
            range.format.setForeground(s.colorAt(range.start));
            if (const auto bg = s.backgroundAt(range.start))
                range.format.setBackground(*bg);
            formats.append(range);
        }
        whole.setFormats(formats);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        whole.setTextOption(option);
        whole.beginLayout();
        QTextLine line = whole.createLine();
        line.setLineWidth(1.0e6);
        line.setPosition(QPointF(0, 0));
        whole.endLayout();
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            whole.draw(&painter, QPointF(0, 0));
        }
        EXPECT_EQ(drawn, expected);
    }
}

// A text keeps its layouts between measuring and drawing: every change must be seen by the next
// measure or draw, and a copy changed apart must not change the original.
TEST(AttributedStringTest, KeptLayoutsFollowEveryChange)
{
    AttributedString s(QStringLiteral("abc"), font(12));
    const qreal plain = s.sizeForWidth(0).width();
    s.setFont(font(24), 0, 3);
    const qreal larger = s.sizeForWidth(0).width();
    EXPECT_GT(larger, plain * 1.5);
    s.append(QStringLiteral("defg"));
    const qreal appended = s.sizeForWidth(0).width();
    EXPECT_GT(appended, larger);
    s.setBaseFont(font(30)); // the appended part has no run of its own
    EXPECT_GT(s.sizeForWidth(0).width(), appended);
    EXPECT_GT(s.sizeForWidth(0).height(), 30);

    AttributedString copy = s;
    copy.setFont(font(8), 0, copy.length());
    EXPECT_LT(copy.sizeForWidth(0).width(), s.sizeForWidth(0).width() / 2);
    AttributedString assigned;
    assigned = copy;
    EXPECT_DOUBLE_EQ(assigned.sizeForWidth(0).width(), copy.sizeForWidth(0).width());

    // Drawn, then recoloured: the next drawing is in the new colour.
    AttributedString word(QStringLiteral("HHHH"), font(20));
    EXPECT_FALSE(inkOf(word, QSize(200, 30), Qt::AlignCenter).red);
    word.setColor(Qt::red, 0, word.length());
    EXPECT_TRUE(inkOf(word, QSize(200, 30), Qt::AlignCenter).red);
}

// A text measured, or a copy of it handed out to be measured, is drawn from the same layout: it is
// shaped once. A copy changed is laid out anew and draws its change; the original draws as it was.
TEST(AttributedStringTest, ACopyMeasuredAndTheOriginalDrawnAreLaidOutOnce)
{
    AttributedString::forgetSharedLayouts(); // counted from no layouts kept for any text
    AttributedString s(QStringLiteral("HHHH"), font(20));
    const quint64 before = AttributedString::layoutsMade();
    const QSizeF size = s.sizeForWidth(0);
    const AttributedString copy = s;
    EXPECT_EQ(copy.sizeForWidth(0), size);
    // One line, drawn in a box that holds it, at most one line or as many as it takes.
    EXPECT_GE(inkOf(s, QSize(200, 30), Qt::AlignCenter).left, 0);
    QImage image(200, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    copy.draw(&painter, QRectF(0, 0, 200, 30), Qt::AlignLeft | Qt::AlignVCenter, 1);
    painter.end();
    EXPECT_EQ(AttributedString::layoutsMade() - before, 1u);

    AttributedString changed = copy;
    changed.setColor(Qt::red, 0, changed.length());
    EXPECT_TRUE(inkOf(changed, QSize(200, 30), Qt::AlignCenter).red);
    EXPECT_FALSE(inkOf(s, QSize(200, 30), Qt::AlignCenter).red);
    EXPECT_FALSE(inkOf(copy, QSize(200, 30), Qt::AlignCenter).red);
    EXPECT_EQ(AttributedString::layoutsMade() - before, 2u);

    // A text of two lines measured whole still gives a one-line drawing a layout of its own.
    AttributedString twoLines(QStringLiteral("HH\nHH"), font(20));
    const qreal whole = twoLines.sizeForWidth(0).height();
    EXPECT_LT(twoLines.sizeForWidth(0, 1).height(), whole * 0.75);
    EXPECT_EQ(twoLines.sizeForWidth(0, 2).height(), whole);
}

// A line that fits is placed by its alignment, in a box wider or narrower than it was measured in.

// Texts made apart with the same content, style and runs (a row's title made for each paint) share
// one layout; a text that differs in any of them, or drawn at another width, is laid out for itself
// and draws its own look.
TEST(AttributedStringTest, EqualTextsMadeApartShareTheirLayout)
{
    AttributedString::forgetSharedLayouts();
    const auto make = [](const QColor &runColor) {
        AttributedString s(QStringLiteral("收藏 12"), font(16));
        s.setColor(runColor, 3, 2);
        return s;
    };
    const quint64 before = AttributedString::layoutsMade();
    const QSizeF size = make(Qt::red).sizeForWidth(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(make(Qt::red).sizeForWidth(0), size);
    EXPECT_TRUE(inkOf(make(Qt::red), QSize(200, 30), Qt::AlignCenter).red);
    EXPECT_EQ(AttributedString::layoutsMade() - before, 1u) << "one layout for all the equal texts";

    // Another colour in the run: a layout of its own, drawn in its own colour.
    EXPECT_FALSE(inkOf(make(Qt::blue), QSize(200, 30), Qt::AlignCenter).red);
    EXPECT_EQ(AttributedString::layoutsMade() - before, 2u);
    // Another text, another base font, another width: each laid out anew.
    AttributedString other(QStringLiteral("收藏 13"), font(16));
    other.setColor(Qt::red, 3, 2);
    other.sizeForWidth(0);
    AttributedString bigger(QStringLiteral("收藏 12"), font(18));
    bigger.setColor(Qt::red, 3, 2);
    bigger.sizeForWidth(0);
    make(Qt::red).sizeForWidth(30);
    EXPECT_EQ(AttributedString::layoutsMade() - before, 5u);
    EXPECT_GT(bigger.sizeForWidth(0).width(), size.width());
}

TEST(AttributedStringTest, ALineThatFitsIsPlacedByItsAlignment)
{
    AttributedString s(QStringLiteral("HHHH"), font(20));
    const qreal width = s.sizeForWidth(0).width();
    ASSERT_GT(width, 20);
    const struct
    {
        Qt::Alignment alignment;
        int boxWidth;
        qreal expectedLeft; // where the line starts in the box
    } cases[] = {
        {Qt::AlignLeft | Qt::AlignVCenter, 200, 0},
        {Qt::AlignHCenter | Qt::AlignVCenter, 200, (200 - width) / 2},
        {Qt::AlignRight | Qt::AlignVCenter, 200, 200 - width},
        {Qt::AlignHCenter | Qt::AlignVCenter, 120, (120 - width) / 2},
    };
    for (const auto &c : cases) {
        const Ink ink = inkOf(s, QSize(c.boxWidth, 30), c.alignment);
        ASSERT_GE(ink.left, 0);
        // "H" has even side bearings: the ink's middle is the line's.
        EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, c.expectedLeft + width / 2, 1.5) << c.boxWidth << " " << int(c.alignment);
    }
    // Too narrow for the line: it wraps, and a point on its second line finds a character there.
    const QRectF narrow(0, 0, s.sizeForWidth(0).width() * 0.6, 100);
    EXPECT_EQ(s.sizeForWidth(narrow.width()).height(), s.sizeForWidth(0).height() * 2);
    EXPECT_GE(s.characterAt(QPointF(4, s.sizeForWidth(0).height() * 1.5), narrow, Qt::AlignLeft | Qt::AlignTop), 2);
}

TEST(AttributedStringTest, ElidesAtTheTailKeepingTheRunsAndStylingTheEllipsisAsTheLastKeptCharacter)
{
    AttributedString s(QStringLiteral("匹配专业：计算机科学与技术、软件工程等12个专业"), font(12), Qt::gray);
    s.setFont(font(14), 5, 13);
    s.setColor(Qt::blue, 5, 13);
    const qreal whole = s.sizeForWidth(0).width();
    EXPECT_EQ(s.elided(whole + 1).string(), s.string()); // fits: unchanged
    EXPECT_EQ(AttributedString().elided(10).string(), QString());

    struct Case
    {
        qreal width;
        QColor ellipsisColor;
        int ellipsisSize;
    };
    // Cut inside the blue 14-pixel run, and inside the grey 12-pixel head.
    for (const Case c : {Case{whole * 0.6, Qt::blue, 14}, Case{40, Qt::gray, 12}}) {
        const AttributedString cut = s.elided(c.width);
        ASSERT_GT(cut.length(), 1) << c.width;
        EXPECT_TRUE(cut.string().endsWith(QChar(0x2026))) << c.width;
        EXPECT_TRUE(s.string().startsWith(cut.string().chopped(1))) << c.width;
        EXPECT_LE(cut.sizeForWidth(0).width(), std::ceil(c.width)) << c.width;
        const int last = cut.length() - 1;
        EXPECT_EQ(cut.colorAt(last), c.ellipsisColor) << c.width;
        EXPECT_EQ(cut.fontAt(last).pixelSize(), c.ellipsisSize) << c.width;
        for (int i = 0; i < last; ++i) {
            EXPECT_EQ(cut.colorAt(i), s.colorAt(i)) << i;
            EXPECT_EQ(cut.fontAt(i).pixelSize(), s.fontAt(i).pixelSize()) << i;
        }
        // The cut line draws on one line at that width.
        EXPECT_DOUBLE_EQ(cut.sizeForWidth(c.width).height(), cut.sizeForWidth(0).height()) << c.width;
    }
}

TEST(AttributedLabelTest, DrawsEachRunInItsColourAndNamesItselfByItsText)
{
    AttributedLabel label;
    AttributedString s(QStringLiteral("██"), font(20), QColor(0, 0, 255));
    s.setColor(QColor(255, 0, 0), 1, 1);
    label.setAttributedText(s);
    label.resize(label.sizeHint());
    const QImage image = Screenshot::render(&label);
    bool blue = false, red = false;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, image.height() / 2);
        blue |= c.blue() > 200 && c.red() < 60;
        red |= c.red() > 200 && c.blue() < 60;
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("██"));
}

TEST(RichTextLabelTest, FontTagsSetPointSizesColoursBoldAndBackground)
{
    const AttributedString s = RichTextLabel::parse(
        QStringLiteral("25年 <font style='font-weight:bold;' size=18 color=#00AFF0>612</font> 分"
                       "<font style='background-color:#ffffff' color=#ffffff>9</font><font color=red>文</font>"),
        font(12), QColor(181, 181, 181));
    EXPECT_EQ(s.string(), QStringLiteral("25年 612 分9文"));
    const int at = int(s.string().indexOf(QStringLiteral("612")));
    EXPECT_EQ(s.fontAt(at).pixelSize(), 18); // a size in points, not HTML's 1 to 7 scale
    EXPECT_TRUE(s.fontAt(at).bold());
    EXPECT_EQ(s.colorAt(at), QColor(0, 175, 240));
    EXPECT_EQ(s.fontAt(0).pixelSize(), 12);
    EXPECT_EQ(s.colorAt(0), QColor(181, 181, 181));
    EXPECT_EQ(s.colorAt(at + 3), QColor(181, 181, 181)); // back to the base after </font>
    const int hidden = int(s.string().indexOf(u'9'));
    EXPECT_EQ(s.backgroundAt(hidden), QColor(Qt::white));
    EXPECT_EQ(s.colorAt(hidden), QColor(Qt::white));
    EXPECT_EQ(s.colorAt(s.length() - 1), QColor(Qt::red));
}

TEST(RichTextLabelTest, OtherMarkupIsDroppedAndEscapedTextStaysText)
{
    struct Case
    {
        const char *markup;
        const char *shown;
    };
    for (const Case c : {Case{"<img src=\"file:///etc/passwd\">a", "a"}, Case{"<script>x</script>", "x"},
                         Case{"a &lt;b&gt; &amp; c", "a <b> & c"}, Case{"1 < 2", "1 < 2"},
                         Case{"<font size=99999 color=nonsense>t</font>", "t"}, Case{"a<br>b", "a\nb"},
                         Case{"<font color=red>open", "open"}})
        EXPECT_EQ(RichTextLabel::parse(QString::fromUtf8(c.markup), font(12), Qt::black).string(), QString::fromUtf8(c.shown))
            << c.markup;
    const QString outside = QStringLiteral("<font color=red>x</font> & y");
    const AttributedString s = RichTextLabel::parse(QStringLiteral("<font size=16>") + RichTextLabel::escape(outside)
                                                        + QStringLiteral("</font>"),
                                                    font(12), Qt::black);
    EXPECT_EQ(s.string(), outside);
    EXPECT_EQ(s.colorAt(int(outside.indexOf(u'x'))), QColor(Qt::black));
}

TEST(RichTextLabelTest, AnUnusableFontSizeKeepsTheSizeInForce)
{
    for (const char *size : {"0", "0.3", "-4", "500", "nan", "1e9", "1.11111e+27", "-1e30", ""}) {
        const QString markup = QStringLiteral("<font size=16>a<font size=%1>b</font></font>").arg(QString::fromUtf8(size));
        const AttributedString s = RichTextLabel::parse(markup, font(12), Qt::black);
        ASSERT_EQ(s.string(), QStringLiteral("ab")) << size;
        EXPECT_EQ(s.fontAt(1).pixelSize(), 16) << size;
    }
    EXPECT_EQ(RichTextLabel::parse(QStringLiteral("<font size=0.6>b</font>"), font(12), Qt::black).fontAt(0).pixelSize(), 1);
}

TEST(RichTextLabelTest, PressingALinkReportsItsAddress)
{
    RichTextLabel label;
    label.setBaseFont(font(14));
    label.setMarkup(QStringLiteral("同意<a href='user_protocol'>用户协议</a>"));
    label.resize(300, 30);
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QSignalSpy spy(&label, &AttributedLabel::linkTapped);
    const qreal plainWidth = AttributedString(QStringLiteral("同意"), font(14)).sizeForWidth(0).width();
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(int(plainWidth) + 10, 15));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("user_protocol"));
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 15)); // plain text: no link
    EXPECT_EQ(spy.count(), 1);
}
