#include "CollectFixture.h"

#include "Screenshot.h"

#include "ui/AppWindow.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "View/CommonPromptView.h"
#include "View/ExactImageView.h"
#include "View/RuleView.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace CollectPaths;
using namespace CollectAnswers;

namespace {

const QColor kGround(246, 246, 246);
const QColor kRule(220, 220, 220);
const QColor kBlue(0, 175, 240);
const QColor kCardEdge(238, 238, 238);
const QColor kWhite(Qt::white);

// What the collections screen draws at the phone's ratio 2, read pixel by pixel at places given in
// the screen view's points (half points fall on the device pixel they start).
class CollectDrawingTest : public CollectTest
{
protected:
    QColor pixel(const QImage &shot, QPointF inView) const
    {
        const QPointF at = inView + QPointF(list->view()->mapTo(window.get(), QPoint(0, 0)));
        return shot.pixelColor(int(at.x() * 2), int(at.y() * 2));
    }
};

} // namespace

TEST_F(CollectDrawingTest, TabRulesAndCardsAreHairlinesAtTheirHalfPointPlaces)
{
    server.setReply(kSchools, schools(twoSchools()));
    open(1);
    ASSERT_EQ(rows(), 2);
    const QImage shot = Screenshot::save(window.get(), "collect_drawing_schools");
    const qreal w = list->view()->width();
    ASSERT_EQ(w, 375);
    const struct
    {
        const char *what;
        QPointF at;
        QColor colour;
    } cases[] = {
        // The separator: one device pixel, its top half a point above the tabs' bottom (38).
        {"tab button above the separator", {200, 37.25}, kWhite},
        {"separator", {200, 37.75}, kRule},
        {"list ground under the separator", {200, 38.25}, kGround},
        // The underline of the first tab: 2.5 high over the separator, a quarter of the width.
        {"tab button above the underline", {40, 35.25}, kWhite},
        {"underline's top", {40, 35.75}, kBlue},
        {"underline over the separator", {40, 37.75}, kBlue},
        {"underline's right end", {93.25, 36.5}, kBlue},
        {"past the underline", {94.25, 36.5}, kWhite},
        // The first card: 6 below the list's top, 5.5 in from either edge, edged by a hairline.
        {"ground above the first card", {300, 43.75}, kGround},
        {"first card's top edge", {300, 44.25}, kCardEdge},
        {"inside the top edge", {300, 44.75}, kWhite},
        {"ground left of the card", {5.25, 60}, kGround},
        {"card's left edge", {5.75, 60}, kCardEdge},
        {"inside the left edge", {6.25, 60}, kWhite},
        {"inside the right edge", {w - 6.25, 60}, kWhite},
        {"card's right edge", {w - 5.75, 60}, kCardEdge},
        {"ground right of the card", {w - 5.25, 60}, kGround},
        {"card's bottom edge", {300, 44 + 75 - 0.25}, kCardEdge},
        {"gap between the cards", {300, 44 + 75 + 0.25}, kGround},
        {"second card's top edge", {300, 44 + 80 + 0.25}, kCardEdge},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pixel(shot, c.at), c.colour) << c.what;

    // On the card: the name 10 right of the 44-point logo at 16.5, the arrow's right end 20 before the
    // card's right edge, centred in the 80-point row.
    CollectionListCell *first = cell(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->titleLabel()->mapTo(list->view(), QPoint(0, 0)), QPoint(5 + 1 + 16 + 44 + 10, 38 + 6 + 16));
    EXPECT_EQ(first->logoView()->mapTo(list->view(), QPoint(0, 0)), QPoint(22, 38 + 6 + 18));
    const QRectF arrow = first->arrowView()->frame().translated(QPointF(first->cardView()->mapTo(list->view(), QPoint(0, 0))));
    EXPECT_EQ(arrow, QRectF(w - 5.5 - 20 - 5.5, 38 + 6 + 35, 5.5, 10));
    EXPECT_EQ(pixel(shot, {arrow.right() + 0.25, arrow.center().y()}), kWhite) << "nothing right of the arrow";
}

TEST_F(CollectDrawingTest, UnderlineMovesToItsTabsThirdFromTheHome)
{
    server.setReply(kCareers, careers(twoCareers()));
    open(4, true);
    const qreal third = list->view()->width() / 3;
    EXPECT_EQ(list->underline()->frame(), QRectF(2 * third, 35.5, third, 2.5));
    list->clickCondition(1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->underline()->frame().x() == 0; }));
    EXPECT_EQ(list->underline()->frame(), QRectF(0, 35.5, third, 2.5));
    EXPECT_EQ(list->separator()->frame(), QRectF(0, 37.5, list->view()->width(), 0.5));
}

TEST_F(CollectDrawingTest, TheEmptyBoxIsCentredOnTheScreenTwentyBelowItsMiddle)
{
    server.setReply(kCareers, careers({}));
    open(4);
    ASSERT_TRUE(list->noneDataView()->isVisible());
    const QImage shot = Screenshot::save(window.get(), "collect_drawing_empty_careers");
    const QPointF viewTop = list->view()->mapTo(window.get(), QPoint(0, 0));
    ASSERT_EQ(viewTop.y(), 64);
    // The 200-point box: centred across the screen, its centre 20 below the screen's middle.
    const QRectF box = ExactPlacement::frame(list->noneDataView()).translated(viewTop);
    EXPECT_EQ(box, QRectF((375 - 200) / 2.0, 667 / 2.0 + 20 - 100, 200, 200));
    // The picture in the box's middle, on its half points; the ground shows left of it.
    auto *picture = list->noneDataView()->findChild<ExactImageView *>();
    ASSERT_NE(picture, nullptr);
    const QRectF image = picture->frame().translated(QPointF(list->noneDataView()->mapTo(window.get(), QPoint(0, 0))));
    EXPECT_EQ(image.center(), box.center());
    EXPECT_NE(shot.pixelColor((image.center() * 2).toPoint()), kGround);
    EXPECT_EQ(shot.pixelColor(int(image.left() * 2) - 2, int(image.center().y() * 2)), kGround);
    // The title under the picture is centred on the box's middle.
    QLabel *title = list->noneDataTitleLabel();
    const QRectF titleRect(QPointF(title->mapTo(window.get(), QPoint(0, 0))), QSizeF(title->size()));
    EXPECT_EQ(titleRect.center().x(), box.center().x());
    EXPECT_GE(titleRect.top(), image.bottom() + 10 - 0.5);
}

// The empty state's text lies where, and as, drawText wraps it in its box: one that fits is drawn
// from the line kept for it, a longer one still wraps.
TEST(CommonPromptTextTest, TheTextIsDrawnAsItsBoxWrapsIt)
{
    const QFont font = Fonts::systemFont(15);
    const QPixmap picture = Images::named(QStringLiteral("icon_empty_girl@2x"));
    ASSERT_FALSE(picture.isNull());
    const QRectF box = CommonPromptView::textRect(picture.deviceIndependentSize());
    const struct
    {
        const char *text;
        bool wraps;
    } cases[] = {
        {"还没有收藏", false},
        {"还没有收藏的学校或专业，去看看推荐给你的学校和专业，收藏喜欢的吧", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(QFontMetricsF(font).horizontalAdvance(text) > box.width(), c.wraps);
        const auto blank = [] {
            QImage image(QSize(AppWindow::kPhoneWidth, AppWindow::kPhoneHeight) * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(Qt::transparent);
            return image;
        };
        CommonPromptView view;
        view.resize(AppWindow::kPhoneWidth, AppWindow::kPhoneHeight);
        view.promptText = text;
        view.promptImage = picture;
        QImage drawn = blank();
        view.render(&drawn);
        QImage expected = blank();
        {
            QPainter p(&expected);
            p.fillRect(QRect(0, 0, AppWindow::kPhoneWidth, AppWindow::kPhoneHeight), Qt::white);
            p.drawPixmap(CommonPromptView::imageOrigin(picture.deviceIndependentSize()), picture);
            p.setFont(font);
            p.setPen(QColor(128, 128, 128));
            p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        }
        // Some text is drawn: the box holds grey.
        bool inked = false;
        const QRect inBox = QRectF(box.topLeft() * 2, box.size() * 2).toAlignedRect() & expected.rect();
        for (int y = inBox.top(); y <= inBox.bottom() && !inked; ++y)
            for (int x = inBox.left(); x <= inBox.right() && !inked; ++x)
                inked = expected.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_TRUE(inked);
        EXPECT_EQ(drawn, expected);
    }
}
