#include "Util/ToolsUtil.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/HairlineBorder.h"
#include "View/RoundedGroundView.h"
#include "View/MeasuredLabelText.h"
#include "View/RuleView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

// The views that place a line or an image at half points, read from what they draw at ratio 2: a
// half-point line is one device pixel where it lies, an image at its own size lands pixel for pixel.
namespace {

const QColor kLine(200, 40, 40);

// The host, 40 x 20 points, with what make puts in it, drawn at ratio 2 over white.
QImage drawn(const std::function<void(QWidget *)> &make, const QSize &size = QSize(40, 20))
{
    QWidget host;
    host.resize(size);
    make(&host);
    QPixmap pix(size * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::white);
    host.render(&pix);
    return pix.toImage();
}

// The device rows (or columns) in which any pixel is of the line's colour.
QList<int> linesDrawn(const QImage &image, bool rows)
{
    QList<int> found;
    const int n = rows ? image.height() : image.width();
    for (int i = 0; i < n; ++i) {
        const int m = rows ? image.width() : image.height();
        for (int j = 0; j < m; ++j) {
            if (image.pixelColor(rows ? QPoint(j, i) : QPoint(i, j)) == kLine) {
                found.append(i);
                break;
            }
        }
    }
    return found;
}

} // namespace

TEST(HairlineBorderTest, DrawsOneDevicePixelInsideEachEdgeAskedFor)
{
    struct Case
    {
        const char *name;
        Qt::Edges edges;
        QList<int> rows;
        QList<int> columns;
    };
    auto upTo = [](int n) {
        QList<int> all;
        for (int i = 0; i < n; ++i)
            all.append(i);
        return all;
    };
    const QList<int> every40 = upTo(40), every80 = upTo(80);
    const Case cases[] = {
        {"all", HairlineBorder::kAllEdges, every40, every80},
        {"bottom", Qt::BottomEdge, {39}, every80},
        {"top and left", Qt::TopEdge | Qt::LeftEdge, every40, every80},
        {"right", Qt::RightEdge, every40, {79}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = drawn([&](QWidget *host) { new HairlineBorder(host, kLine, 0, c.edges); });
        EXPECT_EQ(linesDrawn(image, true), c.rows);
        EXPECT_EQ(linesDrawn(image, false), c.columns);
        // Inside the edges nothing is drawn.
        EXPECT_NE(image.pixelColor(40, 20), kLine);
    }
}

TEST(HairlineBorderTest, TheBottomLineFollowsTheViewAndStaysOverLaterChildrenUnlessToldNotTo)
{
    for (bool stays : {true, false}) {
        SCOPED_TRACE(stays);
        const QImage image = drawn([&](QWidget *host) {
            auto *strip = new QWidget(host);
            strip->resize(40, 10);
            auto *border = new HairlineBorder(strip, kLine, 0, Qt::BottomEdge);
            if (!stays)
                border->setStaysOverNewChildren(false);
            // A child added later: under the line, or over it and covering it.
            auto *label = new QLabel(strip);
            label->setAutoFillBackground(true);
            label->setGeometry(0, 0, 40, 10);
            label->show();
            strip->resize(40, 15);
            label->resize(40, 15);
        });
        EXPECT_EQ(linesDrawn(image, true), stays ? QList<int>{29} : QList<int>{});
    }
}

// A mark of a rounded ground lies where its frame says, over the ground and under a child placed
// over it; a mark moved later leaves its old place and one with no frame yet draws nothing.
TEST(RoundedGroundViewTest, AMarkLiesWhereItsFrameSaysOverTheGroundAndUnderTheChildren)
{
    struct Case
    {
        QRectF frame;
        bool horizontal;
        int at; // the device row or column of the mark
    };
    for (const Case &c : {Case{QRectF(0, 10.5, 40, 0.5), true, 21}, Case{QRectF(19.5, 2, 0.5, 16), false, 39},
                          Case{QRectF(0, 19, 40, 0.5), true, 38}}) {
        SCOPED_TRACE(c.at);
        const QImage image = drawn([&](QWidget *host) {
            auto *ground = new RoundedGroundView(QColor(230, 230, 230), 2, host);
            ground->resize(host->size());
            const int mark = ground->addMark(QRectF(), kLine);
            ground->addMark(QRectF(), Qt::blue); // never placed: nothing
            ground->setMarkFrame(mark, QRectF(0, 0, 40, 20)); // placed, then moved to the case's frame
            ground->setMarkFrame(mark, c.frame);
            EXPECT_EQ(ground->marks().at(mark).frame, c.frame);
        });
        EXPECT_EQ(linesDrawn(image, c.horizontal), QList<int>{c.at});
        EXPECT_EQ(image.pixelColor(c.horizontal ? QPoint(10, c.at - 2) : QPoint(c.at - 2, 10)), QColor(230, 230, 230))
            << "the ground beside the mark";
    }
    // A child over the mark hides it where it lies.
    const QImage covered = drawn([](QWidget *host) {
        auto *ground = new RoundedGroundView(Qt::white, 0, host);
        ground->resize(host->size());
        ground->addMark(QRectF(0, 10, 40, 1), kLine);
        auto *child = new QWidget(ground);
        child->setAutoFillBackground(true);
        child->setPalette(QPalette(Qt::black));
        child->setGeometry(0, 0, 20, 20);
    });
    EXPECT_EQ(covered.pixelColor(QPoint(10, 20)), QColor(Qt::black));
    EXPECT_EQ(covered.pixelColor(QPoint(60, 20)), kLine);
}

TEST(RuleViewTest, ARulePlacedLaterLiesWhereItsFrameSays)
{
    struct Case
    {
        QRectF frame;
        bool horizontal;
        int at; // the device row or column of the rule
    };
    for (const Case &c : {Case{QRectF(0, 10.5, 40, 0.5), true, 21}, Case{QRectF(19.75, 2, 0.5, 16), false, 40},
                          Case{QRectF(3, 0, 30, 0.5), true, 0}}) {
        SCOPED_TRACE(c.at);
        RuleView *kept = nullptr;
        const QImage image = drawn([&](QWidget *host) {
            kept = new RuleView(kLine, host);
            kept->setFrame(c.frame);
            EXPECT_EQ(kept->frame(), c.frame);
            EXPECT_EQ(kept->geometry(), c.frame.toAlignedRect());
        });
        EXPECT_EQ(linesDrawn(image, c.horizontal), QList<int>{c.at});
    }
}

TEST(ExactImageViewTest, AnImageFromAnOriginLandsPixelForPixelWithItsChildrenCentred)
{
    const QPixmap image = Images::named(QStringLiteral("Ranking_icon36x"));
    ASSERT_FALSE(image.isNull());
    const QImage source = image.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QPointF origin(10.5, 3.5);
    QRect geometry;
    QRect label;
    const QImage shot = drawn(
        [&](QWidget *host) {
            auto *view = new ExactImageView(image, host);
            view->setOrigin(origin);
            auto *child = new QLabel(view);
            child->setGeometry(view->rect());
            geometry = view->geometry();
            label = child->geometry();
        },
        QSize(120, 60));
    const QSizeF size = image.deviceIndependentSize();
    EXPECT_EQ(geometry, QRectF(origin, size).toAlignedRect());
    EXPECT_EQ(label.size(), geometry.size());
    // Where the source is opaque, the shot shows its very pixel (unsmoothed, in a square of them where the
    // drawing has fewer pixels than the shot) from the origin's device pixel on.
    const QPoint offset = (origin * 2).toPoint();
    const int scale = qRound(2 / image.devicePixelRatio());
    ASSERT_GE(scale, 1);
    int opaque = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QColor s = source.pixelColor(x, y);
            if (s.alpha() != 255)
                continue;
            ++opaque;
            for (int d = 0; d < scale * scale; ++d)
                ASSERT_EQ(shot.pixelColor(offset + QPoint(x, y) * scale + QPoint(d % scale, d / scale)), s) << x << "," << y;
        }
    }
    EXPECT_GT(opaque, 0);
}

TEST(ExactImageViewTest, ATurnedImageIsCoveredAnnouncedAndDrawnWhereItTurnsTo)
{
    // A 6 x 10 arrow, its frame's centre at (20.5, 10).
    QPixmap arrow(12, 20);
    arrow.setDevicePixelRatio(2);
    arrow.fill(kLine);
    const QRectF frame(17.5, 5, 6, 10);
    struct Case
    {
        qreal degrees;
        QRectF drawn; // where the arrow lies, turned about its centre
    };
    for (const Case &c : {Case{0, frame}, Case{90, QRectF(15.5, 7, 10, 6)}, Case{180, frame}}) {
        SCOPED_TRACE(c.degrees);
        QRect geometry;
        QRectF kept;
        const QImage image = drawn([&](QWidget *host) {
            auto *view = new ExactImageView(arrow, host);
            view->setFrame(frame);
            view->setRotation(c.degrees);
            geometry = view->geometry();
            kept = view->frame();
        });
        EXPECT_EQ(geometry, c.drawn.toAlignedRect());
        EXPECT_EQ(kept, frame);
        const QList<int> rows = linesDrawn(image, true);
        const QList<int> columns = linesDrawn(image, false);
        ASSERT_FALSE(rows.isEmpty());
        ASSERT_FALSE(columns.isEmpty());
        EXPECT_EQ(QRect(QPoint(columns.first(), rows.first()), QPoint(columns.last(), rows.last())),
                  QRectF(c.drawn.topLeft() * 2, c.drawn.size() * 2).toAlignedRect());
    }
}

TEST(PlacedLabelTest, ALabelMovedByWholePointsKeepsItsHalfPoint)
{
    QRectF frame;
    const QImage image = drawn([&](QWidget *host) {
        auto *label = new PlacedLabel(host);
        label->setRoundBackground(kLine);
        label->setFrame(QRectF(2.5, 2.5, 8, 8));
        label->move(label->pos() + QPoint(10, 4)); // a row scrolled, a group shifted
        frame = label->frame();
    });
    EXPECT_EQ(frame, QRectF(12.5, 6.5, 8, 8));
    // The round patch touches device columns 25 to 40 and rows 13 to 28, its edges smoothed.
    QRect touched;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != image.pixelColor(0, 0)) // the host's ground
                touched |= QRect(x, y, 1, 1);
    EXPECT_EQ(touched, QRect(25, 13, 16, 16));
}

// The kept hint is each label's own: labels of one text that differ in font, margin or indent each
// get theirs, the second time round as the first but without measuring again, and a text changed in
// place is measured anew.
TEST(MeasuredLabelTextTest, AKeptSizeHintIsTheHintOfTheLabelItIsAskedOf)
{
    struct Case
    {
        const char *what;
        QString text;
        QFont font;
        int margin;
        int indent;
    };
    const Case cases[] = {
        {"a title", QStringLiteral("院校"), Fonts::systemFont(15), 0, -1},
        {"the title larger", QStringLiteral("院校"), Fonts::systemFont(18), 0, -1},
        {"the title in bold", QStringLiteral("院校"), Fonts::boldSystemFont(15), 0, -1},
        {"the title with a margin", QStringLiteral("院校"), Fonts::systemFont(15), 3, -1},
        {"the title indented", QStringLiteral("院校"), Fonts::systemFont(15), 0, 6},
        {"a count", QStringLiteral("12"), Fonts::boldSystemFont(18), 0, -1},
        {"nothing", QString(), Fonts::systemFont(15), 0, -1},
    };
    QSet<QString> sizes;
    int measuredFirst = 0;
    for (int round = 0; round < 2; ++round) {
        const int before = MeasuredLabelText::measurementsForTesting();
        for (const Case &c : cases) {
            PlacedLabel label;
            label.setFont(c.font);
            label.setMargin(c.margin);
            label.setIndent(c.indent);
            label.setPlainText(c.text);
            const QSize kept = MeasuredLabelText::sizeHint(label);
            EXPECT_EQ(kept, label.sizeHint()) << c.what << ", round " << round;
            sizes.insert(QStringLiteral("%1x%2").arg(kept.width()).arg(kept.height()));
        }
        const int measured = MeasuredLabelText::measurementsForTesting() - before;
        if (round == 0)
            measuredFirst = measured;
        else
            EXPECT_EQ(measured, 0) << "the second round finds every hint kept";
    }
    EXPECT_GE(measuredFirst, 1);
    EXPECT_GE(sizes.size(), 5) << "the cases measure differently";

    PlacedLabel label;
    label.setFont(Fonts::systemFont(15));
    label.setPlainText(QStringLiteral("院校"));
    const QSize two = MeasuredLabelText::sizeHint(label);
    label.setPlainText(QStringLiteral("院校专业"));
    EXPECT_EQ(MeasuredLabelText::sizeHint(label), label.sizeHint());
    EXPECT_GT(MeasuredLabelText::sizeHint(label).width(), two.width());
}

TEST(MeasuredLabelTextTest, AKeptTextRectIsTheRectMeasuredWithinItsWidth)
{
    struct Case
    {
        const char *what;
        QString text;
        QFont font;
        qreal width;
    };
    const QString name = QStringLiteral("北京航空航天大学 全国排名第十二位 教育部直属");
    const Case cases[] = {
        {"a long name, wrapped", name, Fonts::systemFont(14), 181},
        {"the same name, wider", name, Fonts::systemFont(14), 600},
        {"the same name, larger", name, Fonts::systemFont(18), 181},
        {"a short name", QStringLiteral("清华大学 1"), Fonts::systemFont(14), 181},
    };
    QSet<QString> sizes;
    for (int round = 0; round < 2; ++round) {
        const int before = MeasuredLabelText::measurementsForTesting();
        for (const Case &c : cases) {
            const QSizeF kept = MeasuredLabelText::textRectSize(c.font, c.text, c.width);
            EXPECT_EQ(kept, ToolsUtil::getTextRect(c.text, QSizeF(c.width, 100000), c.font).size())
                << c.what << ", round " << round;
            EXPECT_EQ(MeasuredLabelText::textRectWidth(c.font, c.text, c.width), kept.width()) << c.what;
            sizes.insert(QStringLiteral("%1x%2").arg(kept.width()).arg(kept.height()));
        }
        if (round == 1) {
            EXPECT_EQ(MeasuredLabelText::measurementsForTesting(), before) << "the second round finds every rect kept";
        }
    }
    EXPECT_EQ(sizes.size(), 4) << "the cases measure differently";
    EXPECT_GT(MeasuredLabelText::textRectSize(Fonts::systemFont(14), name, 181).height(),
              MeasuredLabelText::textRectSize(Fonts::systemFont(14), name, 600).height())
        << "the narrow rect wraps the name";
}

TEST(HairlineBorderTest, AViewPlacedBetweenPixelsHasItsBorderAtTheEdgesItDraws)
{
    const QImage image = drawn([&](QWidget *host) {
        auto *card = new QWidget(host);
        ExactPlacement::place(card, QRectF(4.5, 2.5, 20, 10));
        new HairlineBorder(card, kLine);
    });
    const QList<int> rows = linesDrawn(image, true);
    const QList<int> columns = linesDrawn(image, false);
    ASSERT_FALSE(rows.isEmpty());
    ASSERT_FALSE(columns.isEmpty());
    EXPECT_EQ(QList<int>({rows.first(), rows.last(), columns.first(), columns.last()}), QList<int>({5, 24, 9, 48}));
}

TEST(RuleViewTest, ARuleNotYetPlacedDrawsNothing)
{
    const QImage image = drawn([&](QWidget *host) {
        auto *rule = new RuleView(kLine, host);
        rule->resize(30, 10); // laid out before it was given its frame
    });
    EXPECT_TRUE(linesDrawn(image, true).isEmpty());
}

// A rounded border drawn again, after borders of other frames and radii, or at another place with the
// same size, draws the ring of its own frame and radius: one outline less the other, pixel for pixel.
TEST(HairlineBorderTest, ARoundedBorderDrawsTheRingOfItsOwnFrameAndRadiusEachTime)
{
    const auto onWhite = [](const std::function<void(QPainter &)> &paint) {
        QImage image(QSize(50, 30) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        QPainter p(&image);
        paint(p);
        return image;
    };
    struct Case
    {
        QRectF frame;
        qreal radius;
    };
    const Case cases[] = {
        {QRectF(1, 1, 30, 12), 4},     {QRectF(2.5, 3.5, 20, 20), 6}, {QRectF(10, 12, 30, 12), 4},
        {QRectF(1, 1, 30, 12), 2},     {QRectF(1, 1, 30, 12), 4},     {QRectF(2.5, 3.5, 20, 20), 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4 r%5").arg(c.frame.x()).arg(c.frame.y()).arg(c.frame.width())
                         .arg(c.frame.height()).arg(c.radius).toStdString());
        const QImage border = onWhite([&](QPainter &p) { HairlineBorder::paint(p, c.frame, kLine, c.radius); });
        const QImage ring = onWhite([&](QPainter &p) {
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath outer;
            outer.addRoundedRect(c.frame, c.radius, c.radius);
            QPainterPath inner;
            const qreal w = HairlineBorder::kWidth;
            inner.addRoundedRect(c.frame.adjusted(w, w, -w, -w), c.radius - w, c.radius - w);
            p.fillPath(outer.subtracted(inner), kLine);
        });
        EXPECT_EQ(border, ring);
        // The top edge's middle is on the line, the middle of the frame is not.
        EXPECT_EQ(border.pixelColor((c.frame.center().toPoint().x()) * 2, int(c.frame.top() * 2)), kLine);
        EXPECT_EQ(border.pixelColor((c.frame.center() * 2).toPoint()), QColor(Qt::white));
    }
}
