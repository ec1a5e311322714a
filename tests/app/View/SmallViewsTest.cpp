#include "Screenshot.h"

#include "View/BarView.h"
#include "View/BaseCustomView.h"
#include "View/CommonCircleView.h"
#include "View/CustomUITextField.h"
#include "View/ExactImageView.h"
#include "View/HomeGuide1View.h"
#include "View/HomeItemButton.h"
#include "View/Form/PlacedLabel.h"
#include "View/ImageTextButton.h"
#include "View/SearchNoDataView.h"
#include "View/SpringCircle.h"
#include "foundation/Strings.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <cmath>

#include <gtest/gtest.h>

namespace {

bool isBlue(const QColor &c)
{
    return c.blue() > 200 && c.red() < 100;
}

} // namespace

TEST(BarViewTest, FillsTheRatioOfTheWidthAndNothingAtZero)
{
    BarView bar;
    bar.resize(200, 6);
    struct Case
    {
        double ratio;
        int blueUpTo; // last blue column (in points), -1 for none
    };
    for (const Case c : {Case{0, -1}, Case{0.5, 99}, Case{1, 199}, Case{1.7, 199}}) {
        bar.setRatio(c.ratio);
        const QImage image = Screenshot::render(&bar);
        int last = -1;
        for (int x = 0; x < 200; ++x)
            if (isBlue(image.pixelColor(x * 2 + 1, 6)))
                last = x;
        EXPECT_EQ(last, c.blueUpTo) << c.ratio;
    }
}

TEST(CommonCircleViewTest, ArcRunsClockwiseFromTheTop)
{
    CommonCircleView circle;
    circle.resize(60, 60);
    auto ringPixel = [&](qreal dx, qreal dy) {
        // The most saturated pixel near that point of the one-point ring.
        const QImage image = Screenshot::render(&circle);
        QColor best = Qt::white;
        for (int ox = -2; ox <= 2; ++ox)
            for (int oy = -2; oy <= 2; ++oy) {
                const QColor c = image.pixelColor(qRound((30 + dx) * 2) + ox, qRound((30 + dy) * 2) + oy);
                if (c.red() < best.red())
                    best = c;
            }
        return best;
    };
    circle.setPercentage(0);
    EXPECT_FALSE(isBlue(ringPixel(25, 0)));
    circle.setPercentage(0.25); // top to 3 o'clock
    EXPECT_TRUE(isBlue(ringPixel(17.7, -17.7)));
    EXPECT_FALSE(isBlue(ringPixel(-17.7, -17.7)));
    circle.setPercentage(1);
    EXPECT_TRUE(isBlue(ringPixel(-17.7, -17.7)));
    EXPECT_TRUE(isBlue(ringPixel(0, 25)));
}

TEST(SpringCircleTest, DashedCircleHasRadiusHalfTheHeightLessTwo)
{
    SpringCircle circle;
    circle.resize(40, 40);
    circle.setBgColor(Qt::black);
    EXPECT_EQ(circle.circleRadius(), 18);
    const QImage image = Screenshot::render(&circle);
    int onRing = 0, inside = 0;
    for (int i = 0; i < 360; i += 3) {
        const qreal a = qDegreesToRadians(qreal(i));
        if (image.pixelColor(qRound((20 + 18 * qCos(a)) * 2), qRound((20 + 18 * qSin(a)) * 2)).lightness() < 160)
            ++onRing;
        if (image.pixelColor(qRound((20 + 10 * qCos(a)) * 2), qRound((20 + 10 * qSin(a)) * 2)).lightness() < 160)
            ++inside;
    }
    EXPECT_GT(onRing, 20);      // drawn on the ring ...
    EXPECT_LT(onRing, 120);     // ... with gaps
    EXPECT_EQ(inside, 0);
}

TEST(SearchNoDataViewTest, PictureFollowsTheScreenNotTheViewFrame)
{
    SearchNoDataView small;
    small.resize(375, 400);
    SearchNoDataView large;
    large.resize(375, 667);
    const QRect image = SearchNoDataView::imageRect().toAlignedRect();
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.topLeft(), QPoint(375 / 3 - image.width(), 667 / 4));
    const QImage a = Screenshot::render(&small).copy(QRect(image.topLeft() * 2, image.size() * 2));
    const QImage b = Screenshot::render(&large).copy(QRect(image.topLeft() * 2, image.size() * 2));
    EXPECT_EQ(a, b);
    EXPECT_NE(a.pixelColor(a.width() / 2, a.height() / 2), QColor(Qt::white)); // the image is there
}

// The message wraps to more lines than its 50-point box holds: none of them is cut off.
TEST(SearchNoDataViewTest, EveryLineOfTheMessageIsDrawn)
{
    SearchNoDataView view;
    view.resize(375, 667);
    const QRectF box = SearchNoDataView::textRect();
    const QFontMetricsF metrics(Fonts::systemFont(15));
    const QString message = Strings::localized(QStringLiteral("search_alert_no_result"));
    const QRectF needed = metrics.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message);
    ASSERT_GT(needed.height(), box.height()) << "the message fits its box: nothing to show";
    const QImage shot = Screenshot::render(&view);
    // Ink in the band below the box, where the last line lies.
    int ink = 0;
    for (int y = int(box.bottom() * 2) + 1; y < int(needed.bottom() * 2); ++y)
        for (int x = int(box.left() * 2); x < int(box.right() * 2); ++x)
            ink += shot.pixelColor(x, y).lightness() < 200;
    EXPECT_GT(ink, 20);
}

// A drawing is drawn at the screens' pixel ratio, no finer, and keeps its size in points.
TEST(ImagesTest, ADrawingComesAtTheScreensPixelRatioWithItsSizeInPoints)
{
    const QPixmap icon = Images::named(QStringLiteral("icon_home_school"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.devicePixelRatio(), qApp->devicePixelRatio());
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(60, 60));
    const qreal ratio = icon.devicePixelRatio();
    EXPECT_EQ(icon.toImage().pixelColor(QPoint(30, 26) * ratio), QColor(0x00, 0xaf, 0xf0)) << "the cap is drawn";
}

TEST(ImageTextButtonTest, ImageSitsOnTheCentreLineWithTheTitleBelow)
{
    ImageTextButton button;
    button.resize(80, 90);
    button.setImage(Images::named("volunteer_selected"));
    button.setTitle("添加");
    const QRectF image = button.imageView()->frame();
    EXPECT_EQ(image.size(), QSizeF(14, 14));
    EXPECT_EQ(image.x(), (80 - 14) / 2);
    EXPECT_EQ(image.bottom(), 45);
    EXPECT_EQ(button.titleLabel()->frame(), QRectF(0, 45 + 4, 80, button.titleLabel()->sizeHint().height()));
    EXPECT_EQ(button.accessibleName().isEmpty() ? button.text() : button.accessibleName(), "添加");
}

// The leftmost and topmost device pixels (ratio 2) that are not white, or (-1, -1).
QPoint firstInk(const QImage &image)
{
    int left = -1, top = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                left = left < 0 ? x : std::min(left, x);
                top = top < 0 ? y : top;
            }
    return {left, top};
}

TEST(ImageTextButtonTest, AnOddDifferenceOfWidthsCentresTheImageAtAHalfPoint)
{
    // The image's own first inked pixels, on white at ratio 2.
    const QPixmap icon = Images::named("volunteer_selected");
    QImage own(icon.deviceIndependentSize().toSize() * 2, QImage::Format_ARGB32);
    own.setDevicePixelRatio(2);
    own.fill(Qt::white);
    {
        QPainter p(&own);
        p.drawPixmap(QRectF(QPointF(0, 0), icon.deviceIndependentSize()), icon, QRectF(icon.rect()));
    }
    const QPoint ownInk = firstInk(own);
    ASSERT_GE(ownInk.x(), 0);
    struct Case
    {
        QSize size;
        QPointF origin; // (width - 14) / 2, height / 2 - 14
    } const cases[] = {{{80, 90}, {33, 31}}, {{81, 90}, {33.5, 31}}, {{50, 50}, {18, 11}}, {{51, 51}, {18.5, 11.5}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        QWidget host;
        host.resize(c.size);
        auto *button = new ImageTextButton(&host);
        button->resize(c.size);
        button->setImage(icon);
        EXPECT_EQ(button->imageView()->frame(), QRectF(c.origin, QSizeF(14, 14)));
        // The button alone on white, at ratio 2 (no window background).
        QPixmap pix(c.size * 2);
        pix.setDevicePixelRatio(2);
        pix.fill(Qt::white);
        button->render(&pix, QPoint(), QRegion(), QWidget::DrawChildren);
        const QPoint drawn = firstInk(pix.toImage());
        EXPECT_EQ(drawn, (c.origin * 2).toPoint() + ownInk);
    }
}

TEST(CustomUITextFieldTest, TextStartsAfterASquareLeftView)
{
    CustomUITextField field;
    field.resize(300, 44);
    auto *icon = new QLabel;
    field.setLeftView(icon);
    field.show();
    EXPECT_EQ(icon->geometry(), QRect(0, 0, 44, 44));
    EXPECT_EQ(field.textMargins().left(), 48);
}

namespace {

// A custom view that counts a notification for as long as it observes it.
class CountingView : public BaseCustomView
{
public:
    explicit CountingView(QWidget *parent) : BaseCustomView(parent)
    {
        observe(QStringLiteral("Notification_Test_Ping"), [this](const QVariant &) { ++pings; });
    }
    int pings = 0;
};

} // namespace

TEST(BaseCustomViewTest, RemovedViewLivesOnWithoutObserversAndCanBeShownAgain)
{
    QWidget first;
    QWidget second;
    first.resize(100, 100);
    second.resize(100, 100);
    first.show();
    second.show();
    QPointer<CountingView> view = new CountingView(&first);
    view->show();
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Test_Ping"));
    ASSERT_EQ(view->pings, 1);

    view->removeFromSuperview();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(view.isNull()) << "removing is not destroying";
    EXPECT_EQ(view->parentWidget(), nullptr);
    EXPECT_TRUE(first.findChildren<CountingView *>().isEmpty());
    EXPECT_FALSE(view->isVisible());
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Test_Ping"));
    EXPECT_EQ(view->pings, 1) << "its observers went with the removal";

    view->setParent(&second);
    view->show();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(second.findChildren<CountingView *>().size(), 1);
    // Destroyed with its new parent, as any child.
}

TEST(HomeItemButtonTest, TheDrawnFaceFollowsEveryChangeOfLookAndSize)
{
    // The face is drawn once and kept: a kept face that missed a change would show the old look.
    HomeItemButton tile;
    tile.resize(112, 112);
    const auto centre = [&tile] {
        const QImage image = Screenshot::render(&tile);
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    const auto corner = [&tile] { return Screenshot::render(&tile).pixelColor(1, 1); };

    tile.setBGColor(QColor(255, 0, 0));
    EXPECT_EQ(centre(), QColor(255, 0, 0));
    EXPECT_NE(corner(), QColor(255, 0, 0)) << "the corners are rounded off";
    tile.setBGColor(QColor(0, 0, 255));
    EXPECT_EQ(centre(), QColor(0, 0, 255));

    tile.setEmptyLook();
    EXPECT_TRUE(tile.hasImage());
    EXPECT_NE(centre(), QColor(0, 0, 255));

    tile.setBGColor(QColor(0, 0, 255));
    tile.resize(160, 160);
    const QImage large = Screenshot::render(&tile);
    EXPECT_EQ(large.pixelColor(large.width() / 2, large.height() / 2), QColor(0, 0, 255));
    EXPECT_EQ(large.pixelColor(large.width() - 4, large.height() / 2), QColor(0, 0, 255))
        << "the face is drawn again at the new size, not the old one left in a corner";
}

// The score home's hint places its pictures in points of a 320-point screen scaled to this one: on the
// 375-point phone at fractions of a point (y 91.40625, 345.703125 wide, ...). Each picture is drawn in
// that exact frame: the device rows and columns it shows at ratio 2 are those of the picture drawn
// alone at that place in the same whole points, not of the picture stretched over them.
TEST(HomeGuide1ViewTest, PicturesLieAtTheirScaledFractionsAndAreDrawnThere)
{
    const qreal k = 375 / 320.0;
    HomeGuide1View guide(QRect(0, 0, 375, 667));
    const struct
    {
        const char *image;
        QLabel *picture;
        QRectF frame;
    } cases[] = {
        {"添加成绩提示@2x", guide.firstPicture(), {0, 78 * k, 375 - 25 * k, 113 * k}},
        {"滑动查看@2x", guide.secondPicture(), {0, 135 * k, 375, 121 * k}},
    };
    // First and last rows and columns holding anything drawn.
    const auto extent = [](const QImage &image) {
        QRect drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 0)
                    drawn |= QRect(x, y, 1, 1);
        return drawn;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(ExactPlacement::frame(c.picture), c.frame);
        ASSERT_NE(c.frame.top(), std::round(c.frame.top())) << "a frame between pixels";
        const QRect covered = c.frame.toAlignedRect();
        ASSERT_EQ(c.picture->geometry(), covered);
        QImage own(covered.size() * 2, QImage::Format_ARGB32_Premultiplied);
        own.setDevicePixelRatio(2);
        own.fill(Qt::transparent);
        {
            QPainter p(&own);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QPixmap picture = Images::named(QString::fromUtf8(c.image));
            p.drawPixmap(c.frame.translated(-QPointF(covered.topLeft())), picture, QRectF(picture.rect()));
        }
        const QImage shown = c.picture->pixmap().toImage();
        ASSERT_EQ(shown.size(), own.size());
        ASSERT_FALSE(extent(own).isEmpty());
        EXPECT_EQ(extent(shown), extent(own));
    }
}
