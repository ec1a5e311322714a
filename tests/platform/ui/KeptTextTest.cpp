// A line of text kept shaped between paints draws on exactly the pixels drawText draws it on, and
// is shaped again only when its text or font changes; a label that keeps its line draws what a
// QLabel draws.
#include "ui/KeptTextLabel.h"
#include "ui/KeptTextLine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Sized in pixels, so the glyphs don't depend on the device's dots per inch; the resolution test
// below uses a point size for just that reason.
QFont fontOf(int pixels, QFont::Weight weight)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// 760 by 120 device pixels at ratio 2 make a canvas of 380 by 60 logical units. Both images of a
// comparison start from it, so a difference can only come from the drawing.
QImage blank()
{
    QImage image(760, 120, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    return image;
}

} // namespace

// Draws each text twice with the same painter settings, once with drawText and once with
// KeptTextLine, and compares whole images, so a shift of one device pixel fails.
TEST(KeptTextLineTest, DrawsWhereDrawTextDrawsForEveryPlacementAndFallsBackWhereItMust)
{
    // The trailing space, the ampersand and the line break are the awkward ones: a space counts in
    // the width, an ampersand means something else under TextShowMnemonic, and a break gives two
    // lines.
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
                    // A new line object for each combination, so nothing it kept from the previous
                    // placement can hide a wrong one.
                    KeptTextLine line;
                    {
                        // The inner scope ends the painter before the image is compared.
                        QPainter p(&expected);
                        // Moves the origin, so a line that placed itself without regard to the
                        // painter's transform would land elsewhere than drawText does.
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
    // 6 texts, 2 fonts, 5 flags and 3 rects make 180 comparisons; the check catches loops that ran
    // short and so passed without comparing.
    EXPECT_EQ(compared, int(texts.size()) * 2 * int(flags.size()) * int(rects.size()));
}

TEST(KeptTextLineTest, TheNaturalWidthIsTheWidthTheFontMeasures)
{
    QImage image = blank();
    // Nothing is drawn with this painter; it hands naturalWidth the font and the device to measure
    // for.
    QPainter p(&image);
    KeptTextLine line;
    for (const QString &text : {QStringLiteral("取消"), QStringLiteral("Hello World"), QStringLiteral("保存 ")}) {
        p.setFont(fontOf(15, QFont::Normal));
        const QFontMetrics metrics(p.font());
        // The natural width is fractional while QFontMetrics answers in whole pixels, so it is
        // rounded up first: 29.3 would count as 30.
        EXPECT_EQ(int(std::ceil(line.naturalWidth(p, text))), metrics.boundingRect(QRect(0, 0, 200, 30), 0, text).width())
            << text.toStdString();
    }
}

// Lines of one text and font share a shaping only on devices of the same resolution: a font sized in
// points is shaped anew for another dots-per-inch or pixel ratio, each line drawing what drawText
// draws on its own device, however the lines before it were drawn.
TEST(KeptTextLineTest, LinesOfOneTextShareAShapingOnlyAtOneResolution)
{
    struct Device
    {
        const char *what;
        // QImage takes its resolution per metre: 3780 times 0.0254 is about 96 dots per inch, and
        // 5669 times 0.0254 about 144.
        int dotsPerMeter;
        qreal ratio;
    };
    // The first device comes back at the end, so a shaping made for one of the others in between
    // would show up if it were wrongly taken for this one.
    const Device devices[] = {{"96 dpi at 2", 3780, 2}, {"144 dpi at 2", 5669, 2}, {"96 dpi at 1", 3780, 1},
                              {"96 dpi at 2 again", 3780, 2}};
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // A point size turns into pixels through the device's resolution: 11 points are about 14.7
    // pixels at 96 dpi and 22 at 144.
    font.setPointSizeF(11);
    const QString text = QStringLiteral("请输入手机号");
    const QRectF rect(4, 3, 300, 40);
    for (const Device &d : devices) {
        SCOPED_TRACE(d.what);
        const auto made = [&d] {
            QImage image(640, 100, QImage::Format_ARGB32_Premultiplied);
            image.setDotsPerMeterX(d.dotsPerMeter);
            image.setDotsPerMeterY(d.dotsPerMeter);
            image.setDevicePixelRatio(d.ratio);
            image.fill(Qt::white);
            return image;
        };
        QImage expected = made();
        QImage drawn = made();
        {
            QPainter p(&expected);
            p.setFont(font);
            p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        // New for each device, so the count of 1 below is this device's alone.
        KeptTextLine line;
        {
            QPainter p(&drawn);
            p.setFont(font);
            line.draw(p, rect, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        EXPECT_EQ(line.shapings(), 1);
        EXPECT_EQ(drawn, expected);
    }
}

TEST(KeptTextLineTest, ALineIsShapedOncePerTextAndFont)
{
    QImage image = blank();
    QPainter p(&image);
    p.setFont(fontOf(12, QFont::Bold));
    KeptTextLine line;
    const QRectF bar(0, 0, 375, 20);
    // Each pass moves the bar down by one unit, so the count below also shows that the position is
    // no part of what a shaping depends on.
    for (int i = 0; i < 5; ++i)
        line.draw(p, bar.translated(0, i), Qt::AlignCenter, QStringLiteral("09:41"));
    EXPECT_EQ(line.shapings(), 1) << "drawn again, anywhere, from the same shaping";

    // Text and font are changed one at a time, so each rise of the count by one has a single
    // cause.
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
        // The line used above goes on here, on another image, so a leftover from its earlier texts
        // or fonts would show in the pixels.
        line.draw(d, bar, Qt::AlignCenter, QStringLiteral("09:42"));
    }
    EXPECT_EQ(drawn, expected);
}

namespace {

// The label as drawn at the phone's pixel ratio, on white.
QImage rendered(QLabel &label)
{
    // Twice the label's logical size to match the ratio of 2: a label of 180 by 44 fills 360 by 88
    // pixels.
    QImage image(label.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

} // namespace

TEST(KeptTextLabelTest, DrawsWhatAQLabelOfTheSameSettingsDraws)
{
    struct Case
    {
        const char *name;
        QString text;
        Qt::Alignment alignment;
        std::function<void(QLabel &)> set;
        // Whether the label is expected to draw from its own kept line. Cases that leave it out
        // expect true; right alignment, wrapping, the disabled state, a margin and a style sheet
        // expect false, though their pixels must match all the same.
        bool keptLine = true;
    };
    const QList<Case> cases = {
        {"left, centred down", QStringLiteral("设置"), Qt::AlignLeft | Qt::AlignVCenter, [](QLabel &) {}},
        {"centred", QStringLiteral("我的收藏 Collections"), Qt::AlignCenter, [](QLabel &) {}},
        {"top left", QStringLiteral("12:34"), Qt::AlignLeft | Qt::AlignTop, [](QLabel &) {}},
        {"right", QStringLiteral("右边"), Qt::AlignRight | Qt::AlignVCenter, [](QLabel &) {}, false},
        {"contents margins", QStringLiteral("A 组"), Qt::AlignLeft | Qt::AlignVCenter,
         [](QLabel &l) { l.setContentsMargins(15, 0, 15, 0); }},
        {"too long for it", QStringLiteral("一行放不下的很长很长很长的标题文字"), Qt::AlignCenter, [](QLabel &) {}},
        {"wrapped", QStringLiteral("一行放不下的很长很长很长的标题文字"), Qt::AlignLeft | Qt::AlignTop,
         [](QLabel &l) { l.setWordWrap(true); }, false},
        {"disabled", QStringLiteral("灰"), Qt::AlignCenter, [](QLabel &l) { l.setEnabled(false); }, false},
        {"margin", QStringLiteral("边"), Qt::AlignLeft | Qt::AlignVCenter, [](QLabel &l) { l.setMargin(4); }, false},
        {"style sheet", QStringLiteral("表"), Qt::AlignLeft | Qt::AlignVCenter,
         [](QLabel &l) { l.setStyleSheet(QStringLiteral("QLabel { color: #ff6600; padding-left: 6px; }")); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeptTextLabel kept;
        QLabel plain;
        // A QLabel left to itself guesses whether its text is rich; fixing the format keeps the
        // comparison about drawing plain text.
        plain.setTextFormat(Qt::PlainText);
        // Both labels go through the same settings in the same order, so only their class differs.
        // The cast gives the braced list a single element type.
        for (QLabel *label : {static_cast<QLabel *>(&kept), &plain}) {
            label->setFont(fontOf(17, QFont::Medium));
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(51, 51, 51));
            label->setPalette(palette);
            label->setAlignment(c.alignment);
            label->setText(c.text);
            label->resize(180, 44);
            // Applied last, so a case can change what the common settings above have set up.
            c.set(*label);
        }
        EXPECT_EQ(rendered(kept), rendered(plain));
        // The lines it can draw itself it draws from its kept line; the rest QLabel draws.
        EXPECT_EQ(kept.shapings() > 0, c.keptLine);
    }
}

TEST(KeptTextLabelTest, ItsLineIsShapedOnceAcrossPaintsAndAgainForANewText)
{
    KeptTextLabel label;
    label.setFont(fontOf(17, QFont::Medium));
    label.setText(QStringLiteral("设置"));
    label.resize(180, 44);
    // Left unfilled, as only the number of shapings is looked at here, not the pixels.
    QImage image(label.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (int i = 0; i < 3; ++i)
        label.render(&image);
    EXPECT_EQ(label.shapings(), 1);
    label.setText(QStringLiteral("我的"));
    label.render(&image);
    EXPECT_EQ(label.shapings(), 2);
}
