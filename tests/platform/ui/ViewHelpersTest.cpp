/*
 * Checks the small interface helpers by drawing widgets offscreen and reading pixels back, by
 * comparing sizes with a plain QLabel set up the same way, and by sending clicks, polish events
 * and accessibility actions. For the paint cache, one helper draws straight onto an image and
 * another draws the same thing twice through the cache, while a counter in the drawing function
 * tells making from copying. Another helper lists the colours a button left on a backdrop. Kept
 * drawings, kept sizes and the application font outlive a single widget, so several tests repeat
 * their work in a second round or put back what they changed. Widgets, pixmaps and fonts need a
 * QApplication to exist before these tests run.
 */
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/BarButtonItem.h"
#include "ui/ChipLabel.h"
#include "ui/CustomData.h"
#include "ui/Fonts.h"
#include "ui/PaintCache.h"
#include "ui/PlainLabel.h"
#include "ui/StatusBar.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewExtension.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <tuple>

namespace {

// Goes through a filled chip, an outlined one and one with both, checking the extra width first
// and then three sampled pixels: a corner, the left edge and a spot just below the top edge.
TEST(ChipLabel, PaintsItsFillOrOutlineRoundedAndKeepsItsTextInsideThePadding)
{
    const QColor blue(0, 175, 240), grey(239, 239, 239);
    struct Case
    {
        QColor fill, outline;
        int padding;
        QColor inside; // just inside the top edge, over the text: the fill, or what lies behind
        QColor edge;   // the middle of the left edge: the outline, else the fill
    };
    // An invalid QColor() stands for no fill or no outline. Without a fill the inside shows the
    // white behind the chip, and without an outline the edge shows the fill.
    for (const Case &c : {Case{blue, QColor(), 0, blue, blue}, Case{QColor(), blue, 4, Qt::white, blue},
                          Case{grey, blue, 2, grey, blue}}) {
        ChipLabel chip;
        chip.setText(QStringLiteral("985"));
        chip.setTextColor(Qt::white);
        chip.setChip(c.fill, c.outline, 4, c.padding);
        chip.adjustSize();
        QLabel plain(QStringLiteral("985"));
        plain.adjustSize();
        // An outline takes one point on either side, and padding comes on top of it. The three
        // cases are therefore wider than the plain label by 0, 2 * (1 + 4) = 10 and 2 * (1 + 2) =
        // 6.
        const int border = c.outline.isValid() ? 1 : 0;
        EXPECT_EQ(chip.width(), plain.width() + 2 * (border + c.padding));
        EXPECT_EQ(chip.palette().color(QPalette::WindowText), QColor(Qt::white));

        // On white, at twice the points, without the label's own window background.
        QPixmap pix(chip.size() * 2);
        // With a ratio of 2 the label still paints in points, but the samples below count device
        // pixels, so a one point outline is two pixels thick.
        pix.setDevicePixelRatio(2);
        pix.fill(Qt::white);
        chip.render(&pix, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage image = pix.toImage();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "the corners are rounded off";
        // Halfway down the left side the sample is clear of the rounded corners, so column 0 shows
        // the full edge colour.
        EXPECT_EQ(image.pixelColor(0, image.height() / 2), c.edge);
        // With an outline this is row 3, past the outline's rows 0 and 1; without one it is row 1.
        // Both rows are near enough to the top to miss the digits.
        EXPECT_EQ(image.pixelColor(image.width() / 2, 2 * border + 1), c.inside);
    }
}

// A chip measures as a plain label of the same text, font and padding would, the first time and
// every time after (when its size is the one kept from an earlier chip of the same words).
TEST(ChipLabel, MeasuresAsAPlainLabelOfItsTextFontAndPaddingEveryTime)
{
    struct Case
    {
        QString text;
        int points;
        int padding;
        bool outlined;
    };
    // Neighbouring cases share their words but differ in font size, or in padding and outline. A
    // kept size looked up by text alone would come back wrong for one of them. The empty text
    // checks that a chip without words still measures like an empty label.
    const QList<Case> cases{{QStringLiteral("985"), 11, 4, true},       {QStringLiteral("综合"), 11, 4, true},
                            {QStringLiteral("综合"), 15, 4, true},      {QStringLiteral("综合"), 11, 0, false},
                            {QStringLiteral("师范类 211"), 12, 2, true}, {QString(), 11, 4, true}};
    // The first round meets the sizes in this order, and the second asks for them again after the
    // other cases have been measured in between.
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2pt padding %3, round %4").arg(c.text).arg(c.points).arg(c.padding).arg(round).toStdString());
            QFont font;
            font.setPointSize(c.points);
            ChipLabel chip;
            chip.setFont(font);
            chip.setText(c.text);
            chip.setChip(QColor(), c.outlined ? QColor(Qt::white) : QColor(), 3, c.padding);
            chip.adjustSize();

            QLabel plain;
            plain.setFont(font);
            // The reference must take the text literally; a QLabel otherwise guesses whether its
            // text is rich text, which is measured differently.
            plain.setTextFormat(Qt::PlainText);
            plain.setAlignment(Qt::AlignCenter);
            plain.setText(c.text);
            const int border = c.outlined ? 1 : 0;
            // Padding widens the sides only, while the outline counts on all four. An outlined
            // chip with padding 4 matches margins of 5 left and right and 1 above and below.
            plain.setContentsMargins(border + c.padding, border, border + c.padding, border);
            EXPECT_EQ(chip.sizeHint(), plain.sizeHint());
            EXPECT_EQ(chip.minimumSizeHint(), plain.minimumSizeHint());
            EXPECT_EQ(chip.size(), plain.sizeHint());
        }
    }
    // A new text is measured anew.
    ChipLabel chip;
    // The same chip is used for both texts, so a size remembered from the first must be dropped
    // when the text changes.
    chip.setText(QStringLiteral("985"));
    const QSize shortSize = chip.sizeHint();
    chip.setText(QStringLiteral("985 211 综合"));
    EXPECT_GT(chip.sizeHint().width(), shortSize.width());
}

// What a drawing looks like drawn straight onto image at (5, 5), without counting it as made.
void drawDirectly(QImage &image, int &made, const std::function<void(QPainter &)> &paint)
{
    // The drawing functions raise the counter themselves through a reference. Putting the old
    // value back leaves the counter holding just the drawings made by way of the cache.
    const int counted = made;
    QPainter p(&image);
    // The drawing functions paint from their own origin, so the shift puts them where the cache
    // places a rectangle whose top left is (5, 5).
    p.translate(5, 5);
    paint(p);
    made = counted;
}

// The same drawing through the cache at (5, 5) onto two copies of image: the first makes it, the
// second copies what was kept.
std::pair<QImage, QImage> drawKeptTwice(const QImage &image, const QSize &size, const QString &key,
                                        const std::function<void(QPainter &)> &paint, const QColor &background)
{
    // Both copies start with the same backdrop and pixel ratio. QImage shares its pixels until one
    // copy is painted on, so the caller's image stays untouched and can take the direct drawing
    // afterwards.
    QImage first = image, second = image;
    for (QImage *target : {&first, &second}) {
        // The painter lives for one turn of the loop, so it has finished with its image before the
        // pair is returned.
        QPainter p(target);
        PaintCache::draw(p, QRect(QPoint(5, 5), size), key, paint, background);
    }
    return {first, second};
}

// A kept drawing looks as the drawing made directly (at the device's pixel ratio, blended over what
// lies behind) and is made once per key, size and ratio.
TEST(PaintCache, CopiesWhatItDrewOnceAsItWouldHaveBeenDrawn)
{
    int made = 0;
    const auto ring = [&made](QPainter &p) {
        ++made;
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is partly transparent and its edges are smoothed, so the result depends on how
        // the kept copy is blended with the backdrop.
        p.setPen(QPen(QColor(0, 175, 240, 200), 2.5));
        p.drawEllipse(QRectF(3, 3, 24, 24));
    };
    // A key already kept at the same size and ratio would be copied at once, leaving the counter
    // behind what the checks below expect. Both ratios use this one key, so the ratio alone has to
    // tell them apart.
    const QString key = QStringLiteral("test-ring:%1").arg(quintptr(&made));
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // The image measures 40 by 40 points at either ratio, which is 40 or 80 pixels a side.
        QImage direct(QSize(40, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
        direct.setDevicePixelRatio(ratio);
        direct.fill(QColor(250, 240, 200));
        const int before = made;
        // The cached drawings must come before the direct one, because they start from copies of
        // this image. In the other order their backdrop would already hold a ring. In the first
        // turn the counter goes from 0 to 1 here, stays there for the second copy, and is put back
        // to 1 after the direct drawing.
        const auto [kept, again] = drawKeptTwice(direct, QSize(30, 30), key, ring, Qt::transparent);
        drawDirectly(direct, made, ring);
        EXPECT_EQ(made, before + 1) << "drawn once, copied the second time";
        EXPECT_EQ(again, kept);
        int worst = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                const QColor a = direct.pixelColor(x, y), b = kept.pixelColor(x, y);
                // Keeps the largest difference found in a single colour channel, so one bad pixel
                // is enough to fail and cannot be averaged away.
                worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            }
        EXPECT_LE(worst, 1) << "at most a rounding apart";
        // Guards against two empty images agreeing. The ring's leftmost point is at (3, 15) in its
        // own coordinates, so with the shift it is (8, 20), or pixel (16, 40) at ratio 2.
        EXPECT_NE(direct.pixelColor(QPoint(5 + 3, 5 + 15) * ratio), QColor(250, 240, 200)) << "the ring was drawn";
    }
    EXPECT_EQ(made, 2) << "one drawing per pixel ratio";
    QImage other(20, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&other);
    // Key and ratio 1 were both used above at 30 by 30, so the size is what forces a new drawing.
    // The counter is what matters here; the pixels are not read.
    PaintCache::draw(p, QRect(0, 0, 20, 20), key, ring);
    EXPECT_EQ(made, 3) << "another size is another drawing";
}

// A drawing that covers its area on an opaque background is kept on that background and copies
// exactly as it would have been drawn; another background is another drawing.
TEST(PaintCache, AnOpaqueDrawingIsKeptOnItsBackgroundAndCopiesExactly)
{
    int made = 0;
    const auto bar = [&made](const QColor &background) {
        // The background is captured by value because the returned function runs after the call
        // that made it has ended. The counter is captured by reference so that the test sees it
        // rise.
        return [&made, background](QPainter &p) {
            ++made;
            p.setRenderHint(QPainter::Antialiasing);
            // Filling the whole 40 by 20 area is what makes the drawing opaque. Any part left
            // unfilled would depend on what lay behind it, and the exact comparison could fail
            // there.
            p.fillRect(QRect(0, 0, 40, 20), background);
            p.setPen(QPen(Qt::black, 1));
            p.drawRoundedRect(QRectF(20.5, 4.5, 15, 9), 2, 2);
            p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("9"));
        };
    };
    // Both backgrounds share the key, size and ratio, so a count of 2 at the end shows that the
    // background takes part in finding a kept drawing.
    const QString key = QStringLiteral("test-bar:%1").arg(quintptr(&made));
    for (const QColor &background : {QColor(Qt::white), QColor(0, 175, 240)}) {
        SCOPED_TRACE(background.name().toStdString());
        QImage direct(QSize(50, 30) * 2, QImage::Format_RGB32); // as a window's backing store
        direct.setDevicePixelRatio(2);
        direct.fill(QColor(250, 240, 200));
        const int before = made;
        const auto [kept, again] = drawKeptTwice(direct, QSize(40, 20), key, bar(background), background);
        drawDirectly(direct, made, bar(background));
        EXPECT_EQ(made, before + 1) << "drawn once, copied the second time";
        // Unlike the ring, which may be off by one per channel, this comparison allows no
        // difference in any pixel, including the smoothed edges of the outline and the digit.
        EXPECT_EQ(kept, direct);
        EXPECT_EQ(again, direct);
    }
    EXPECT_EQ(made, 2) << "one drawing per background";
}

// A plain label's colour is its palette's: its text is drawn in it over what lies behind, also inside a
// parent whose style sheet styles something else.
TEST(PlainLabel, DrawsItsTextInItsColourOverAClearBackground)
{
    QWidget parent;
    parent.setStyleSheet(QStringLiteral("#other { color: blue; }"));
    parent.resize(120, 40);
    // The full block character gives a solid patch of colour, so the pixel in the middle is pure
    // text colour and not a blend at the edge of a stroke.
    QLabel *label = PlainLabel::sized(&parent, QStringLiteral("█"), Fonts::systemFont(20), QColor(200, 30, 30));
    EXPECT_TRUE(label->styleSheet().isEmpty());
    EXPECT_FALSE(label->autoFillBackground());
    QPixmap pix(label->size());
    pix.fill(Qt::green);
    label->render(&pix, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage image = pix.toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(200, 30, 30)) << "the text";
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green)) << "no background of its own";

    PlainLabel::setColor(label, QColor(30, 30, 200));
    // The pixmap is cleared first, so the red of the previous drawing cannot linger under the new
    // one.
    pix.fill(Qt::green);
    label->render(&pix, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(pix.toImage().pixelColor(image.width() / 2, image.height() / 2), QColor(30, 30, 200));
}

TEST(ViewExtension, WritesChangeOneFrameValueAndKeepTheOthers)
{
    struct Case
    {
        const char *name;
        std::function<void(QWidget *)> write;
        QRect expected;
    };
    // An offset start with unequal sides makes a mix-up of x with y, or width with height, show in
    // the result.
    const QRect start(10, 20, 30, 40);
    // Right and bottom are positions plus sizes, and setting them moves the view without resizing
    // it: right 100 gives x = 100 - 30 = 70, and bottom 100 gives y = 100 - 40 = 60. A centre of
    // 50 gives x = 50 - 15 = 35 or y = 50 - 20 = 30.
    const std::vector<Case> cases = {
        {"x", [](QWidget *w) { ViewExtension::setX(w, 5); }, QRect(5, 20, 30, 40)},
        {"top", [](QWidget *w) { ViewExtension::setTop(w, 7); }, QRect(10, 7, 30, 40)},
        {"width", [](QWidget *w) { ViewExtension::setWidth(w, 50); }, QRect(10, 20, 50, 40)},
        {"height", [](QWidget *w) { ViewExtension::setHeight(w, 60); }, QRect(10, 20, 30, 60)},
        {"size", [](QWidget *w) { ViewExtension::setSize(w, QSize(1, 2)); }, QRect(10, 20, 1, 2)},
        {"origin", [](QWidget *w) { ViewExtension::setOrigin(w, QPoint(3, 4)); }, QRect(3, 4, 30, 40)},
        {"right moves", [](QWidget *w) { ViewExtension::setRight(w, 100); }, QRect(70, 20, 30, 40)},
        {"bottom moves", [](QWidget *w) { ViewExtension::setBottom(w, 100); }, QRect(10, 60, 30, 40)},
        {"centerX keeps y", [](QWidget *w) { ViewExtension::setCenterX(w, 50); }, QRect(35, 20, 30, 40)},
        {"centerY keeps x", [](QWidget *w) { ViewExtension::setCenterY(w, 50); }, QRect(10, 30, 30, 40)},
        {"leftAdd", [](QWidget *w) { ViewExtension::leftAdd(w, -4); }, QRect(6, 20, 30, 40)},
        {"topAdd", [](QWidget *w) { ViewExtension::topAdd(w, 4); }, QRect(10, 24, 30, 40)},
        {"widthAdd", [](QWidget *w) { ViewExtension::widthAdd(w, 5); }, QRect(10, 20, 35, 40)},
        {"heightAdd", [](QWidget *w) { ViewExtension::heightAdd(w, -5); }, QRect(10, 20, 30, 35)},
    };
    QWidget parent;
    for (const Case &c : cases) {
        // A new widget for each case keeps one write from carrying over into the next expectation.
        QWidget v(&parent);
        v.setGeometry(start);
        c.write(&v);
        EXPECT_EQ(v.geometry(), c.expected) << c.name;
    }
    QWidget v(&parent);
    v.setGeometry(start);
    // The right edge is x plus width, 10 + 30 = 40, where QRect::right() would say 39. The bottom
    // is 20 + 40 = 60 in the same way.
    EXPECT_EQ(ViewExtension::right(&v), 40);
    EXPECT_EQ(ViewExtension::bottom(&v), 60);
    EXPECT_DOUBLE_EQ(ViewExtension::centerX(&v), 25.0);
}

TEST(CustomData, EachControlKeepsItsOwnAttachment)
{
    // The host is declared first so that it is destroyed last. Its children on the stack have then
    // already left it, and it does not try to delete them.
    QWidget host;
    QPushButton button(&host);
    QLabel label(&host);
    TapGestureRecognizer tap(&host);
    EXPECT_FALSE(CustomData::customData(&button).isValid()) << "never attached";
    // A map, a number and a string are attached in turn, so a value landing on the wrong control
    // would also come back as the wrong type.
    CustomData::setCustomData(&button, QVariantMap{{"title", "志愿表"}});
    CustomData::setCustomData(&label, 7);
    tap.setCustomData(QStringLiteral("row"));
    EXPECT_EQ(CustomData::customData(&button).toMap().value("title").toString(), QStringLiteral("志愿表"));
    EXPECT_EQ(CustomData::customData(&label).toInt(), 7);
    EXPECT_EQ(tap.customData().toString(), QStringLiteral("row"));
    // A second write replaces the first, even with a value of another type, and must leave the
    // button's map alone.
    CustomData::setCustomData(&label, QStringLiteral("again"));
    EXPECT_EQ(CustomData::customData(&label).toString(), QStringLiteral("again"));
    EXPECT_EQ(CustomData::customData(&button).toMap().value("title").toString(), QStringLiteral("志愿表"));
}

TEST(TapGestureRecognizer, ReportsWhereATapLandedAndIgnoresDrags)
{
    QWidget host;
    host.resize(200, 200);
    // The host owns the tile, and the tile owns its caption. The recognizer is declared after the
    // host, so it goes away while the tile still exists.
    auto *tile = new QWidget(&host);
    tile->setGeometry(50, 60, 100, 80);
    auto *caption = new QLabel(QStringLiteral("标题"), tile); // a child that does not take touches
    caption->setGeometry(10, 10, 60, 20);
    int taps = 0;
    TapGestureRecognizer tap(tile, [&](TapGestureRecognizer *) { ++taps; });
    host.show();

    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(tap.locationInView(), QPointF(30, 40));
    // The position is converted to the view asked for: (30, 40) in a tile placed at (50, 60) is
    // (80, 100) in the host.
    EXPECT_EQ(tap.locationInView(&host), QPointF(80, 100));

    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(taps, 2) << "a tap on a plain child counts for the view";
    // The click was given in the caption's coordinates but is reported in the tile's: (5, 5) plus
    // the caption's offset of (10, 10).
    EXPECT_EQ(tap.locationInView(), QPointF(15, 15));

    // Press and release both fall inside the tile, 50 points apart, so it is the distance and not
    // leaving the view that rules out a tap.
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(taps, 2) << "a drag is not a tap";

    tap.setEnabled(false);
    // Repeats the very click that counted at the start, so being disabled is the one thing that
    // can stop it.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(taps, 2);
}

TEST(TapGestureRecognizer, ATappableViewIsAnAccessibleButtonWhosePressTapsIt)
{
    QWidget host;
    auto *tile = new QWidget(&host);
    tile->setGeometry(0, 0, 100, 50);
    tile->setAccessibleName(QStringLiteral("我的志愿表"));
    int taps = 0;
    TapGestureRecognizer tap(tile, [&](TapGestureRecognizer *) { ++taps; });
    // The recognizer has to be attached before the interface is asked for, since it is what turns
    // a bare QWidget into a button for a screen reader.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tile);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("我的志愿表"));
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
    // A press by accessibility has no pointer position, so the middle of the view is reported:
    // half of 100 by 50.
    EXPECT_EQ(tap.locationInView(), QPointF(50, 25));

    // A label that takes taps reads as a button too, whichever interface was set up first in the
    // program (this test's tap came before any label in its file).
    auto *label = new AttributedLabel(&host);
    label->setAccessibleName(QStringLiteral("我有1份志愿表"));
    TapGestureRecognizer labelTap(label, [&](TapGestureRecognizer *) { ++taps; });
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::Button);
    ASSERT_NE(line->actionInterface(), nullptr);
    // Both recognizers raise the same counter, so 2 means the label's press came through once and
    // did not set off the tile's tap again.
    line->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 2);
}

TEST(Fonts, PlatformNamesMapToARealFaceOfTheirWeight)
{
    // The face actually loaded (its style name) proves a weight is drawn by its own cut, not by the
    // regular face made lighter or bolder.
    struct Case
    {
        const char *name;
        QFont::Weight weight;
        const char *family;
        const char *style;
    };
    // The CJK names lead to one family and the Helvetica names to the other. A name that fits
    // neither, such as SomethingElse, gets the regular CJK face instead of failing.
    const std::vector<Case> table = {
        {"STHeitiSC-Light", QFont::Light, "Noto Sans CJK SC", "Light"},
        {"STHeitiSC-Medium", QFont::Medium, "Noto Sans CJK SC", "Medium"},
        {"PingFangSC-Regular", QFont::Normal, "Noto Sans CJK SC", "Regular"},
        {"SomethingElse", QFont::Normal, "Noto Sans CJK SC", "Regular"},
        {"HelveticaNeue", QFont::Normal, "Inter", "Regular"},
        {"HelveticaNeue-Light", QFont::Light, "Inter", "Light"},
        {"HelveticaNeue-Thin", QFont::Thin, "Inter", "Thin"},
        {"HelveticaNeue-Medium", QFont::Medium, "Inter", "Medium"},
        {"HelveticalNeue-Medium", QFont::Medium, "Inter", "Medium"},
        {"Helvetica-Bold", QFont::Bold, "Inter", "Bold"},
    };
    for (const Case &c : table) {
        const QFont f = Fonts::fontWithName(QString::fromLatin1(c.name), 15);
        EXPECT_EQ(f.weight(), c.weight) << c.name;
        EXPECT_EQ(f.pixelSize(), 15) << c.name;
        // QFont repeats what was asked for, while QFontInfo tells which installed face was
        // matched. Without it a missing weight would go unnoticed.
        const QFontInfo drawn(f);
        EXPECT_EQ(drawn.family(), QString::fromLatin1(c.family)) << c.name;
        EXPECT_EQ(drawn.styleName(), QString::fromLatin1(c.style)) << c.name;
    }
    EXPECT_EQ(Fonts::familyName(), QStringLiteral("Noto Sans CJK SC")) << "fonts-noto-cjk is a build dependency";
    EXPECT_EQ(Fonts::latinFamilyName(), QStringLiteral("Inter")) << "fonts-inter is a build dependency";
    EXPECT_EQ(Fonts::boldSystemFont(17).weight(), QFont::Bold);
}

TEST(Fonts, LightAndMediumDrawDifferentlyAndLatinDigitsKeepTheirChinese)
{
    // Counts the pixels darker than middle grey as a measure of stroke weight. Faint smoothing at
    // the edges is left out, and a heavier face gives a larger number for the same text and size.
    const auto inkOf = [](const QFont &font, const QString &text) {
        QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, text);
        p.end();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    const QString chinese = QStringLiteral("北京大学");
    EXPECT_LT(inkOf(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16), chinese),
              inkOf(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 16), chinese));
    EXPECT_LT(inkOf(Fonts::fontWithName(QStringLiteral("HelveticaNeue-Thin"), 16), QStringLiteral("2017")),
              inkOf(Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 16), QStringLiteral("2017")));
    // A Latin face given Chinese falls back to the CJK face, not to boxes.
    const QFont latin = Fonts::fontWithName(QStringLiteral("HelveticaNeue"), 16);
    EXPECT_TRUE(latin.families().contains(Fonts::familyName()));
    // Ink alone would not tell characters from boxes; together with the family list checked just
    // above, it shows that something is drawn with the CJK face on offer.
    EXPECT_GT(inkOf(latin, chinese), 0);
}

TEST(Fonts, WidgetsWithoutAFontOfTheirOwnTakeTheFamilyAtTheDefaultSize)
{
    const QFont before = QApplication::font();
    // The application font is shared by the whole process, so the destructor puts the old one back
    // when the test ends, and later tests measure with the font they expect.
    struct Restore
    {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{before};
    Fonts::makeFamilyTheDefault();
    QLabel made(QStringLiteral("1"));
    EXPECT_EQ(made.font().family(), Fonts::familyName());
    EXPECT_EQ(QFontInfo(made.font()).family(), Fonts::familyName()) << "the face drawn is that family's";
    // Making the family the default must change the face alone and keep the size that was in force
    // before.
    EXPECT_EQ(made.font().pointSizeF(), before.pointSizeF());
    QLabel own(QStringLiteral("1"));
    own.setFont(QFont(QStringLiteral("DejaVu Serif"), 30));
    EXPECT_EQ(own.font().family(), QStringLiteral("DejaVu Serif")) << "a font of its own stays";
}

// The colours a widget drew, other than the backdrop it was drawn on, by how many pixels show each.
QMap<QRgb, int> drawnColours(QWidget &w, QColor backdrop)
{
    // This format has no transparency, so each pixel reads as fully opaque and can be compared
    // directly with the backdrop's rgb() value.
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(backdrop);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QMap<QRgb, int> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != backdrop.rgb())
                ++colours[image.pixel(x, y)];
    return colours;
}

TEST(BarButtonItem, DrawsItsTitleInItsTintGreyWhileDisabledAndNothingBehindIt)
{
    const QColor backdrop(40, 80, 120);
    struct Case
    {
        const char *what;
        std::function<void(BarButtonItem &)> set;
        QColor title;
    };
    // The first case changes nothing, so it shows the colour a new item has by itself.
    const Case cases[] = {
        {"the bar's tint", [](BarButtonItem &) {}, QColor(0, 122, 255)},
        {"a tint of its own", [](BarButtonItem &b) { b.setTintColor(Qt::white); }, Qt::white},
        {"disabled", [](BarButtonItem &b) { b.setEnabled(false); }, QColor(0xc8, 0xc8, 0xcc)},
    };
    for (const Case &c : cases) {
        BarButtonItem button(QStringLiteral("完成"));
        c.set(button);
        button.resize(button.sizeHint().width(), 30);
        const QMap<QRgb, int> colours = drawnColours(button, backdrop);
        ASSERT_FALSE(colours.isEmpty()) << c.what << ": the title is drawn";
        EXPECT_TRUE(colours.contains(c.title.rgb())) << c.what << ": the title's own colour shows";
        for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
            // Every pixel lies between the backdrop and the title's colour: no frame, no background.
            const QColor p = QColor::fromRgb(it.key());
            // Smoothed glyph edges blend title and backdrop, so each channel has to lie between
            // the two, give or take 2 for rounding. For a white title red may run from 40 - 2 to
            // 255 + 2. For the default tint red falls from 40 to 0 while blue rises, which is why
            // the smaller end is picked per channel.
            for (auto [from, to, got] : {std::tuple{backdrop.red(), c.title.red(), p.red()},
                                         std::tuple{backdrop.green(), c.title.green(), p.green()},
                                         std::tuple{backdrop.blue(), c.title.blue(), p.blue()}})
                EXPECT_TRUE(got >= qMin(from, to) - 2 && got <= qMax(from, to) + 2) << c.what << ": " << qPrintable(p.name());
        }
    }
}

TEST(BarButtonItem, MeasuresItsTitleOrPictureWithItsPaddingAndHoldsAtLeastThirtyHigh)
{
    BarButtonItem title(QStringLiteral("完成"));
    // The text is measured with the mnemonic flag, as a push button does, so an ampersand in a
    // title would be treated alike on both sides.
    const int textWidth = title.fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("完成")).width();
    EXPECT_EQ(title.sizeHint().width(), textWidth + 8);
    EXPECT_EQ(title.minimumHeight(), 30);
    title.setText(QStringLiteral("完成了吗"));
    EXPECT_GT(title.sizeHint().width(), textWidth + 8) << "a longer title asks for more room";

    BarButtonItem picture(QStringLiteral("icon_back@2x"), QStringLiteral("返回"));
    ASSERT_FALSE(picture.icon().isNull());
    // A picture needs the same 8 as a title and 4 more besides. The icon was checked beforehand,
    // because a button without one would not make room for it.
    EXPECT_EQ(picture.sizeHint().width(), picture.iconSize().width() + 4 + 8);
    EXPECT_EQ(picture.accessibleName(), QStringLiteral("返回"));
}

// Items of one title in different fonts each take their own font's measure, the second time round
// (when the sizes are kept) as the first.
TEST(BarButtonItem, ItemsOfOneTitleMeasureInTheirOwnFont)
{
    const QString title = QStringLiteral("编辑");
    // The last two fonts differ in weight alone, so a size kept by title and point size would be
    // wrong for one of them.
    const struct
    {
        const char *what;
        QFont font;
    } cases[] = {{"12", Fonts::systemFont(12)}, {"17", Fonts::systemFont(17)}, {"17 bold", Fonts::boldSystemFont(17)}};
    QList<int> widths;
    for (int round = 0; round < 2; ++round) {
        for (const auto &c : cases) {
            BarButtonItem item(title);
            item.setFont(c.font);
            const QSize text = item.fontMetrics().size(Qt::TextShowMnemonic, title);
            // The hint's height is that of the text alone; the minimum of 30 is held separately as
            // the widget's minimum height.
            EXPECT_EQ(item.sizeHint(), QSize(text.width() + 8, text.height())) << c.what << ", round " << round;
            widths.append(item.sizeHint().width());
        }
    }
    // The list holds three widths per round in the order of the cases, so these are the sizes 12
    // and 17 from the first round.
    EXPECT_LT(widths[0], widths[1]) << "a larger font asks for more room";
}

TEST(BarButtonItem, ASheetGivenByItsCallerDecidesItsLook)
{
    BarButtonItem button(QStringLiteral("注册"));
    button.setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(0,175,240); border: none; }"));
    button.resize(80, 30);
    const QMap<QRgb, int> colours = drawnColours(button, QColor(40, 80, 120));
    // More than 1200 of the 2400 pixels must be exactly this blue. The backdrop is another colour,
    // so bare areas cannot add to the count.
    EXPECT_GT(colours.value(QColor(0, 175, 240).rgb()), 80 * 30 / 2) << "the sheet's background fills the button";
    EXPECT_TRUE(colours.contains(QColor(Qt::white).rgb())) << "and its title is white";
}

// Its name is looked up when it is first polished, so a window made before the launch pause does not
// load the string table then; a screen reader finds it named as soon as it can reach it.
TEST(StatusBar, IsNamedOnceItIsPolished)
{
    StatusBar bar;
    EXPECT_TRUE(bar.accessibleName().isEmpty());
    bar.ensurePolished();
    EXPECT_EQ(bar.accessibleName(), Strings::localized(QStringLiteral("accessibility_status_bar")));
    // The comparison above would also hold if the lookup simply handed back its key; this makes
    // sure that real text was found.
    EXPECT_FALSE(bar.accessibleName().startsWith(QLatin1String("accessibility_")));
    bar.setAccessibleName(QStringLiteral("顶部"));
    // The event is sent by hand because ensurePolished() does nothing on a widget that is already
    // polished.
    QEvent polish(QEvent::Polish);
    QCoreApplication::sendEvent(&bar, &polish);
    EXPECT_EQ(bar.accessibleName(), QStringLiteral("顶部")) << "a name given meanwhile stays";
}

TEST(StatusBar, ItsClockReadsTheLocalTime)
{
    StatusBar bar;
    for (int i = 0; i < 3; ++i) {
        // The minute may turn while the test runs, so the time is taken on both sides of the call.
        // If it reads 09:59 before and 10:00 after, either answer is right.
        const QString before = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        const QString shown = bar.timeText();
        const QString after = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        EXPECT_TRUE(shown == before || shown == after) << qPrintable(shown);
    }
}

TEST(StatusBar, DrawsItsContentInItsStyleOverWhatLiesUnderIt)
{
    StatusBar bar;
    bar.resize(375, StatusBar::kHeight);
    // The signal bars and the battery; the clock in the middle may turn over between two draws.
    const QColor under(0, 175, 240);
    const auto drawn = [&bar, under] {
        QImage image(bar.size(), QImage::Format_RGB32);
        image.fill(under);
        // As it lies in the window: over the screen, without a window's ground of its own.
        bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The outer 60 columns on each side are joined into one picture 120 wide, leaving out the
        // clock. Its size does not depend on the bar's width, so pictures of bars of different
        // widths can be compared.
        QImage edges(120, image.height(), QImage::Format_RGB32);
        QPainter p(&edges);
        p.drawImage(0, 0, image, 0, 0, 60, image.height());
        p.drawImage(60, 0, image, image.width() - 60, 0, 60, image.height());
        return edges;
    };
    EXPECT_EQ(bar.style(), StatusBarStyle::Default);
    const QImage dark = drawn();
    EXPECT_EQ(dark.pixelColor(1, 1), under) << "no ground of its own";
    EXPECT_EQ(drawn(), dark) << "drawn again the same";

    bar.setStyle(StatusBarStyle::LightContent);
    const QImage light = drawn();
    EXPECT_EQ(light.pixelColor(1, 1), under);
    // The battery's right cap, in the content colour.
    EXPECT_EQ(light.pixelColor(60 + 60 - 7, 10), QColor(Qt::white));
    EXPECT_EQ(dark.pixelColor(60 + 60 - 7, 10), QColor(Qt::black));

    bar.setStyle(StatusBarStyle::Default);
    // Going back to the first style must give the first picture again, with nothing left over from
    // the light one.
    EXPECT_EQ(drawn(), dark);
    bar.resize(320, StatusBar::kHeight);
    EXPECT_EQ(drawn(), dark) << "a new width moves the battery with the edge";
}

} // namespace
