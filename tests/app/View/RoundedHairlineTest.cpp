#include "View/RoundedHairline.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QColor kGround(246, 246, 246);

struct Case
{
    const char *what;
    QSizeF size;
    qreal radius;
    QColor color;
    qreal ratio;
    QPointF at;          // where the outline lies, in points
    QTransform turn;     // the painter's own transform, besides the pixel ratio
    QColor told;         // the ground the caller names
};

enum class Drawn { Nothing, Stroke, Kept };

// The outline on a ground, drawn by the helper or by the stroke it stands for, on an image of the
// given ratio with a mark in the inside (a kept picture must leave what lies there alone).
QImage drawn(const Case &c, Drawn how)
{
    QImage image(QSize(200, 80) * c.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(c.ratio);
    image.fill(kGround);
    QPainter p(&image);
    p.fillRect(QRectF(c.at + QPointF(10, 10), QSizeF(20, 8)), Qt::darkMagenta);
    p.setTransform(c.turn);
    const QRectF rect(c.at, c.size);
    if (how == Drawn::Kept) {
        RoundedHairline::paint(p, rect, c.color, 0.5, c.radius, c.told);
    } else if (how == Drawn::Stroke) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c.color, 0.5));
        p.drawRoundedRect(rect.adjusted(0.25, 0.25, -0.25, -0.25), c.radius, c.radius);
    }
    return image;
}

} // namespace

// The kept picture gives the stroke's very pixels wherever it is put down, and a painter it cannot be
// put down for (moved by part of a pixel, turned, over an unnamed ground) strokes: the pixels are the
// same either way, drawn again from the kept picture as the first time.
TEST(RoundedHairlineTest, GivesTheStrokesPixelsWhereverItIsDrawn)
{
    const Case cases[] = {
        {"chip at ratio 2", {166, 36}, 3, QColor(202, 200, 212), 2, {20, 10}, {}, kGround},
        {"selected chip on a half point", {166, 36}, 3, QColor(0, 175, 240), 2, {20, 10.5}, {}, kGround},
        {"field at ratio 3", {150, 48}, 3, QColor(202, 200, 212), 3, {5, 5}, {}, kGround},
        {"at ratio 1", {120, 30}, 4, QColor(0, 175, 240), 1, {3, 4}, {}, kGround},
        {"a quarter pixel off", {120, 30}, 3, QColor(202, 200, 212), 2, {3.125, 4}, {}, kGround},
        {"turned", {120, 30}, 3, QColor(202, 200, 212), 2, {30, 20}, QTransform().rotate(3), kGround},
        {"ground not named", {120, 30}, 3, QColor(202, 200, 212), 2, {3, 4}, {}, QColor()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage stroked = drawn(c, Drawn::Stroke);
        ASSERT_NE(stroked, drawn(c, Drawn::Nothing)); // the outline is there to compare at all
        EXPECT_EQ(drawn(c, Drawn::Kept), stroked);
        EXPECT_EQ(drawn(c, Drawn::Kept), stroked); // again, from what was kept
    }
}

TEST(RoundedHairlineTest, TheGroundIsTheParentsOwnOpaqueFill)
{
    QWidget parent;
    auto *view = new QWidget(&parent);
    EXPECT_FALSE(RoundedHairline::groundUnder(view).isValid()); // the parent paints no ground

    QPalette palette = parent.palette();
    palette.setColor(parent.backgroundRole(), kGround);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    EXPECT_EQ(RoundedHairline::groundUnder(view), kGround);

    view->setAutoFillBackground(true); // the view lies on its own ground, not the parent's
    EXPECT_FALSE(RoundedHairline::groundUnder(view).isValid());
    view->setAutoFillBackground(false);

    palette.setColor(parent.backgroundRole(), QColor(246, 246, 246, 128));
    parent.setPalette(palette);
    EXPECT_FALSE(RoundedHairline::groundUnder(view).isValid());
    EXPECT_FALSE(RoundedHairline::groundUnder(&parent).isValid()); // no parent
}
