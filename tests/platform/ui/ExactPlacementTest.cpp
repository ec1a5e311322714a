#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

// Where a view placed between pixels draws, read from what it draws at ratio 2, and the frame that
// places, touches and announces it.
namespace {

const QColor kInk(30, 90, 200);

// Fills where it is asked to paint.
class Patch : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(ExactPlacement::drawnRect(this), kInk);
    }
};

// The device pixels of the ink in the host drawn at ratio 2, as one rectangle.
QRect inkIn(QWidget &host)
{
    QPixmap pix(host.size() * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::white);
    host.render(&pix);
    const QImage image = pix.toImage();
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kInk)
                found |= QRect(x, y, 1, 1);
    return found;
}

QRect devicePixels(const QRectF &points)
{
    return QRectF(points.topLeft() * 2, points.size() * 2).toAlignedRect();
}

} // namespace

TEST(ExactPlacementTest, AViewDrawsAtItsFrameAndCoversTheWholePointsAroundIt)
{
    for (const QRectF &frame : {QRectF(6.5, 3, 20, 10.5), QRectF(0.5, 0.5, 0.5, 0.5), QRectF(10, 4, 12, 6)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()).toStdString());
        QWidget host;
        host.resize(40, 20);
        Patch view(&host);
        ExactPlacement::place(&view, frame);
        EXPECT_TRUE(ExactPlacement::isPlaced(&view));
        EXPECT_EQ(view.geometry(), frame.toAlignedRect());
        EXPECT_EQ(ExactPlacement::frame(&view), frame);
        EXPECT_EQ(inkIn(host), devicePixels(frame));
    }
}

TEST(ExactPlacementTest, MovedTheFrameFollowsWithItsFractionResizedItIsForgotten)
{
    QWidget host;
    host.resize(40, 20);
    Patch view(&host);
    ExactPlacement::place(&view, QRectF(2.5, 1.5, 10, 5));

    // A whole-point move (a row scrolled, a group shifted) keeps the half point.
    view.move(view.pos() + QPoint(7, 3));
    EXPECT_EQ(ExactPlacement::frame(&view), QRectF(9.5, 4.5, 10, 5));
    EXPECT_EQ(inkIn(host), devicePixels(QRectF(9.5, 4.5, 10, 5)));

    // Laid out another way, the view is its geometry again.
    view.setGeometry(0, 0, 8, 4);
    EXPECT_FALSE(ExactPlacement::isPlaced(&view));
    EXPECT_EQ(ExactPlacement::frame(&view), QRectF(0, 0, 8, 4));
    EXPECT_EQ(inkIn(host), devicePixels(QRectF(0, 0, 8, 4)));
}

TEST(ExactPlacementTest, ADrawingMovedAsAWholeShowsAtItsFrameAndIsTouchedOnWholePoints)
{
    QWidget host;
    host.resize(40, 20);
    auto *list = new Patch(&host);
    auto *row = new QWidget(list); // children laid out in whole points move with the drawing
    row->setGeometry(0, 0, 4, 4);
    ExactPlacement::placeDrawingAt(list, QRectF(5.5, 2.5, 20, 10));

    EXPECT_EQ(list->geometry(), QRect(5, 2, 20, 10));
    EXPECT_EQ(ExactPlacement::frame(list), QRectF(5.5, 2.5, 20, 10));
    // It paints in its own whole points; the move puts the drawing at the frame, once.
    EXPECT_EQ(ExactPlacement::drawnRect(list), QRectF(0, 0, 20, 10));
    EXPECT_EQ(ExactPlacement::shownRect(list), QRectF(0.5, 0.5, 20, 10));
    EXPECT_EQ(inkIn(host), devicePixels(QRectF(5.5, 2.5, 20, 10)));

    // Placed again on whole points, and back between them: drawn where each frame says.
    for (const QRectF &frame : {QRectF(3, 4, 20, 10), QRectF(7.5, 1, 20, 10)}) {
        ExactPlacement::placeDrawingAt(list, frame);
        EXPECT_EQ(ExactPlacement::shownRect(list).translated(list->pos()), frame);
        EXPECT_EQ(inkIn(host), devicePixels(frame));
    }
    // Past half a point the whole points are the next ones, and the drawing moves back to the frame:
    // never more than half a point from where it is touched and announced.
    ExactPlacement::placeDrawingAt(list, QRectF(7.75, 1.875, 20, 10));
    EXPECT_EQ(list->geometry(), QRect(8, 2, 20, 10));
    EXPECT_EQ(ExactPlacement::shownRect(list), QRectF(-0.25, -0.125, 20, 10));
}

TEST(ExactPlacementTest, AnImageIsDrawnAtItsExactPlaceInsideTheLabelThatCoversIt)
{
    QPixmap ink(4, 4);
    ink.fill(kInk);
    const QRectF frame(3.5, 1.5, 4, 4);
    const QPixmap out = ExactPlacement::imageAt(ink, frame);
    EXPECT_EQ(out.devicePixelRatio(), 2.0);
    EXPECT_EQ(out.deviceIndependentSize(), QSizeF(frame.toAlignedRect().size()));
    const QImage image = out.toImage();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(1, 1), kInk);
    EXPECT_EQ(image.pixelColor(8, 8), kInk);
    EXPECT_EQ(image.pixelColor(9, 9).alpha(), 0);
}
