#include "ui/ExactPlacement.h"

#include "TestUtil.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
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

namespace {

// A row of one colour that counts its paints.
class Row : public QWidget
{
public:
    Row(QWidget *parent, const QColor &colour) : QWidget(parent), m_colour(colour) {}
    int paints = 0;
    void setColour(const QColor &colour)
    {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter p(this);
        p.fillRect(rect(), m_colour);
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("8"));
    }

private:
    QColor m_colour;
};

QImage renderedAt2(QWidget &host, const QRegion &region = {})
{
    QPixmap pix(host.size() * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::white);
    // A region's drawing lands at the target offset: at its own place, as the window draws it.
    host.render(&pix, region.boundingRect().topLeft(), region);
    return pix.toImage();
}

} // namespace

TEST(ExactPlacementTest, APartOfAMovedDrawingRepaintedAloneLandsWhereTheWholeDrawingPutsIt)
{
    QWidget host;
    host.resize(60, 40);
    auto *list = new QWidget(&host);
    list->setAutoFillBackground(true);
    QPalette ground = list->palette();
    ground.setColor(QPalette::Window, QColor(250, 220, 0));
    list->setPalette(ground);
    auto *first = new Row(list, QColor(200, 40, 40));
    first->setGeometry(2, 0, 30, 10);
    auto *second = new Row(list, QColor(40, 160, 80));
    second->setGeometry(2, 12, 30, 10);
    ExactPlacement::placeDrawingAt(list, QRectF(5.5, 4.5, 40, 26));
    const QImage whole = renderedAt2(host);

    // Parts across the drawing's edges and its rows: each shows what the whole drawing shows there.
    for (const QRect &part : {QRect(0, 0, 20, 12), QRect(30, 20, 30, 20), QRect(10, 17, 20, 3), QRect(44, 29, 4, 4)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height()).toStdString());
        const QImage image = renderedAt2(host, part);
        const QRect inDevice(part.topLeft() * 2, part.size() * 2);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), inDevice.contains(x, y) ? whole.pixel(x, y) : QColor(Qt::white).rgb()) << x << "," << y;
    }
}

// A drawing moved by a fraction inside another one so moved (a button centred on a card that lies
// between pixels) is drawn, moved by both.
TEST(ExactPlacementTest, AMovedDrawingInsideAnotherIsDrawnMovedByBoth)
{
    QWidget host;
    host.resize(60, 40);
    auto *card = new QWidget(&host);
    auto *button = new Patch(card);
    ExactPlacement::placeDrawingAt(card, QRectF(4.5, 2.5, 40, 30));
    ExactPlacement::placeDrawingAt(button, QRectF(10.5, 6.5, 12, 8));
    EXPECT_EQ(inkIn(host), devicePixels(QRectF(4.5 + 10.5, 2.5 + 6.5, 12, 8)));
}

// The window repaints only the part of a moved drawing that changed: a row that changes is painted
// again, the rows beside it are not, and the window then shows what a whole drawing of it shows.
TEST(ExactPlacementTest, ARowChangedInAMovedDrawingRepaintsItselfAloneAndTheWindowShowsTheWhole)
{
    // A host holding a list placed between whole points, with two rows.
    struct Scene
    {
        QWidget host;
        Row *first = nullptr;
        Row *second = nullptr;
        explicit Scene(const QColor &firstColour)
        {
            host.resize(60, 40);
            host.setAutoFillBackground(true);
            auto *list = new QWidget(&host);
            list->setAutoFillBackground(true);
            first = new Row(list, firstColour);
            first->setGeometry(2, 0, 30, 10);
            second = new Row(list, QColor(40, 160, 80));
            second->setGeometry(2, 12, 30, 10);
            ExactPlacement::placeDrawingAt(list, QRectF(5.5, 4.5, 40, 26));
        }
        QImage shown()
        {
            return host.screen()->grabWindow(host.winId(), 0, 0, host.width(), host.height()).toImage().convertToFormat(
                QImage::Format_RGB32);
        }
        QImage drawnWhole(qreal ratio)
        {
            QPixmap pix(host.size() * ratio);
            pix.setDevicePixelRatio(ratio);
            host.render(&pix);
            return pix.toImage().convertToFormat(QImage::Format_RGB32);
        }
    };
    Scene scene(QColor(200, 40, 40));
    scene.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.host));
    const qreal ratio = scene.host.devicePixelRatio();
    const QImage before = Scene(QColor(200, 40, 40)).drawnWhole(ratio);
    const QImage after = Scene(QColor(30, 60, 220)).drawnWhole(ratio);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scene.shown() == before; }));

    scene.first->paints = 0;
    scene.second->paints = 0;
    scene.first->setColour(QColor(30, 60, 220));
    // The window comes to show what a whole drawing shows, the moved edges of the row included.
    EXPECT_TRUE(TestUtil::waitUntil([&] { return scene.shown() == after; }));
    EXPECT_GT(scene.first->paints, 0);
    EXPECT_EQ(scene.second->paints, 0);
    const QPoint inRow = ((QPointF(5.5 + 2, 4.5) + QPointF(3, 3)) * ratio).toPoint();
    EXPECT_EQ(scene.shown().pixelColor(inRow), QColor(30, 60, 220));
}
