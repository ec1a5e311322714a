#include "InkExtent.h"
#include "PixelCount.h"
#include "Screenshot.h"

#include "View/BarView.h"
#include "View/Form/PlacedLabel.h"
#include "ui/ExactPlacement.h"
#include "View/SubTitleBarCellNode.h"
#include "View/SubTitleBarView.h"
#include "View/TabListBarCellNode.h"
#include "View/TabListBarCellView.h"
#include "View/TabListCellNode.h"
#include "foundation/Strings.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kValue(102, 102, 118);
const QColor kName(57, 57, 74);

// A column as the row or bar paints it.
const ColumnText *column(const TabListCellNode *row, int i)
{
    return i >= 0 && i < row->columns().size() ? &row->columns().at(i) : nullptr;
}

const ColumnText *column(const SubTitleBarView *bar, int i)
{
    return i >= 0 && i < bar->columns().size() ? &bar->columns().at(i) : nullptr;
}

// The row's view rendered alone as the phone shows it (ratio 2), on white.
QImage rendered(QWidget *view)
{
    return Screenshot::render(view);
}

// The colour at a point of the view (in points) of such an image.
QColor pixelAt(const QImage &image, const QPoint &point)
{
    return image.pixelColor(point * image.devicePixelRatio());
}

// What screen readers read of the view's parts, in order: role and name of each.
QStringList readParts(QWidget *view)
{
    QStringList read;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; iface && i < iface->childCount(); ++i)
        read << QStringLiteral("%1:%2").arg(int(iface->child(i)->role())).arg(iface->child(i)->text(QAccessible::Name));
    return read;
}

std::unique_ptr<TabListCellNode> row(const QStringList &texts, qint64 index = 0, bool badge = false, bool noArrow = false)
{
    std::unique_ptr<TabListCellNode> node(TabListCellNode::initWithParam(texts, index, badge));
    node->isShouldNotShowArrow = noArrow;
    node->resize(375, 60);
    node->show();
    node->setNeedsLayout();
    node->layoutIfNeeded();
    return node;
}

class ColumnRowsTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST_F(ColumnRowsTest, ValueRowsShowTextsByTheDashAndMoneyRules)
{
    const QString fen = Strings::localized("score"), ren = Strings::localized("people");
    struct Case
    {
        QStringList texts;
        QStringList shown;
        QColor lastColor;
    };
    const QList<Case> cases{
        {{"北京大学", "5800"}, {"北京大学", "￥5,800"}, kBlue},
        {{"北京大学", "1000"}, {"北京大学", "1000"}, kValue},
        {{"1", "计算机科学与技术", "12500"}, {"1", "计算机科学与技术", "￥12,500"}, kBlue},
        {{"临床医学", "612" + fen, "40" + ren, "35%"}, {"临床医学", "612" + fen, "40" + ren, "35%"}, kValue},
        {{"法学", "-1", "-1" + fen, "-1"}, {"法学", "-", "-", "-"}, kValue},
        // Only "-1" itself (or before a unit) is "no value": other numbers keep their text.
        {{"法学", "2010-11", "-100", "-15"}, {"法学", "2010-11", "-100", "-15"}, kValue},
        // Money is the number the last text starts with, above 1000.
        {{"软件工程", "1500-1800"}, {"软件工程", "￥1,500"}, kBlue},
        {{"北京大学", "3000元"}, {"北京大学", "￥3,000"}, kBlue},
        {{"北京大学", "1500.5"}, {"北京大学", "￥1,500"}, kBlue},
        {{"北京大学", "1000元"}, {"北京大学", "1000元"}, kValue},
        {{"1", "3000元", "12"}, {"1", "3000元", "12"}, kValue}, // money is for the last column only
        // A score, a head count or a share is never money, however large.
        {{"临床医学", "1200" + fen}, {"临床医学", "1200" + fen}, kValue},
        {{"临床医学", "1500" + ren}, {"临床医学", "1500" + ren}, kValue},
        {{"临床医学", "1200%"}, {"临床医学", "1200%"}, kValue},
        {{"软件工程", "0"}, {"软件工程", "0"}, kValue},
        {{"软件工程", "-2000"}, {"软件工程", "-2000"}, kValue},
        {{"软件工程", "元3000"}, {"软件工程", "元3000"}, kValue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texts.join('|').toStdString());
        auto node = row(c.texts);
        TabListCellNode *view = node.get();
        ASSERT_EQ(view->columns().size(), c.texts.size());
        for (int i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(column(view, i)->text, c.shown.at(i)) << i;
        const ColumnText *last = column(view, int(c.texts.size()) - 1);
        EXPECT_EQ(last->color, c.lastColor);
        // The last text is painted in its colour inside its column; a row without money has no blue.
        const QImage image = rendered(view);
        EXPECT_GT(PixelCount::inRect(image, last->rect, c.lastColor), 5);
        if (c.lastColor != kBlue) {
            EXPECT_EQ(PixelCount::inRect(image, view->rect(), kBlue), 0);
        }
    }
}

TEST_F(ColumnRowsTest, ANameIsDarkAndLargerAndANumberInColumnZeroTakesTheValueStyle)
{
    auto named = row({"北京大学", "650"});
    EXPECT_EQ(column(named.get(), 0)->color, kName);
    EXPECT_EQ(column(named.get(), 0)->font.pixelSize(), 16);
    EXPECT_GT(PixelCount::inRect(rendered(named.get()), column(named.get(), 0)->rect, kName), 5);
    auto numbered = row({"2024", "650"});
    EXPECT_EQ(column(numbered.get(), 0)->color, kValue);
    EXPECT_EQ(column(numbered.get(), 0)->font.pixelSize(), 15);
    EXPECT_EQ(PixelCount::inRect(rendered(numbered.get()), column(numbered.get(), 0)->rect, kName), 0);
}

TEST_F(ColumnRowsTest, ColumnsFollowTheGeometryForTwoThreeAndFour)
{
    auto two = row({"北京大学", "650"}, 1, true);
    ASSERT_TRUE(two->badge().has_value());
    EXPECT_EQ(two->badge()->rect, QRect(10, 19, 22, 22));
    EXPECT_EQ(column(two.get(), 0)->rect.x(), 48);
    EXPECT_EQ(column(two.get(), 1)->rect.right() + 1, qRound(375 - 35.5));
    EXPECT_TRUE(column(two.get(), 1)->alignment & Qt::AlignRight);
    // Right-aligned: the value's ink ends near its column's right edge.
    const QImage twoImage = rendered(two.get());
    const QRect valueColumn = column(two.get(), 1)->rect;
    EXPECT_GT(PixelCount::inRect(twoImage, QRect(valueColumn.right() - 12, 0, 13, 60), kValue), 3);
    ASSERT_TRUE(two->arrowRect().has_value());
    EXPECT_EQ(two->arrowRect()->right() + 1, qRound(375 - 10.0));
    // The arrow's picture is painted at its place: something not white there.
    bool arrowInk = false;
    for (int y = two->arrowRect()->top(); y <= two->arrowRect()->bottom(); ++y)
        for (int x = two->arrowRect()->left(); x <= two->arrowRect()->right(); ++x)
            arrowInk = arrowInk || pixelAt(twoImage, QPoint(x, y)).lightness() < 235;
    EXPECT_TRUE(arrowInk);

    auto three = row({"1", "计算机", "12500"});
    EXPECT_EQ(column(three.get(), 0)->rect, QRect(10, 0, 30, 60));
    EXPECT_EQ(column(three.get(), 2)->rect, QRect(275, 0, 100, 60));
    EXPECT_EQ(column(three.get(), 1)->rect, QRect(40, 0, 235, 60));

    const qreal w = 375;
    auto four = row({"临床医学", "610", "615", "620"});
    EXPECT_EQ(column(four.get(), 0)->rect.width(), qRound(w / 2 - 10));
    EXPECT_NEAR(column(four.get(), 2)->rect.width(), (w / 2 - 35.5) / 3, 1);
    EXPECT_TRUE(column(four.get(), 3)->alignment & Qt::AlignHCenter);
    auto wide = row({"临床医学", "610", "615", "620"}, 0, false, true);
    EXPECT_EQ(column(wide.get(), 0)->rect.width(), qRound(w / 2 - 30));
    EXPECT_NEAR(column(wide.get(), 3)->rect.width(), (w / 2 + 20) / 3, 1);
    EXPECT_FALSE(wide->arrowRect().has_value());

    // The title bar above carries the same flag and gets the same column widths (its view is 11 narrower).
    std::unique_ptr<SubTitleBarCellNode> bar(SubTitleBarCellNode::initWithParam({"专业", "2023", "2024", "2025"}));
    bar->isShouldNotShowArrow = true;
    bar->resize(375, 30);
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    const qreal bw = ExactPlacement::frame(bar->cellView()).width();
    EXPECT_EQ(ExactPlacement::frame(bar->cellView()), QRectF(5.5, 0, 375 - 11, 30));
    EXPECT_EQ(column(bar->cellView(), 0)->frame.width(), bw / 2 - 30);
    EXPECT_EQ(column(bar->cellView(), 1)->color, QColor(181, 181, 181));
    EXPECT_EQ(column(bar->cellView(), 1)->font.pixelSize(), 14);
    EXPECT_EQ(column(bar->cellView(), 3)->rect.height(), 30);
    // The titles are painted in their grey, each in its column, and read as texts of the bar.
    const QImage titles = rendered(bar->cellView());
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(PixelCount::inRect(titles, column(bar->cellView(), i)->rect, QColor(181, 181, 181)), 3) << i;
    const QString text = QString::number(int(QAccessible::StaticText)) + QLatin1Char(':');
    EXPECT_EQ(readParts(bar->cellView()), (QStringList{text + "专业", text + "2023", text + "2024", text + "2025"}));
}

// The leftmost device column (ratio 2) holding a pixel of the colour itself (not a blend with what
// lies under it), or -1.
int leftmostInk(const QImage &image, const QColor &color)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue()) < 12)
                return x;
        }
    return -1;
}

TEST_F(ColumnRowsTest, TitleBarLiesAtItsHalfPointWithItsTitlesPlacedFromThere)
{
    const QColor grey(181, 181, 181);
    struct Case
    {
        QStringList titles;
        bool noArrow;
        QList<qreal> lefts; // each title's frame's left edge in the cell
    };
    const Case cases[] = {
        {{"排名", "专业名称", "月薪"}, false, {15.5, 45.5, 275}},
        {{"专业", "2023", "2024", "2025"}, true, {15.5, 15.5 + 364 / 2.0 - 30, 0}},
        {{"专业", "最低分"}, false, {15.5, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.titles.join(' ').toStdString());
        std::unique_ptr<SubTitleBarCellNode> bar(SubTitleBarCellNode::initWithParam(c.titles));
        bar->isShouldNotShowArrow = c.noArrow;
        bar->resize(375, 30);
        bar->setNeedsLayout();
        bar->layoutIfNeeded();
        SubTitleBarView *view = bar->cellView();
        EXPECT_EQ(ExactPlacement::frame(view), QRectF(5.5, 0, 364, 30));
        for (int i = 0; i < c.lefts.size(); ++i)
            if (c.lefts.at(i) > 0) {
                EXPECT_DOUBLE_EQ(view->x() + column(view, i)->frame.left(), c.lefts.at(i)) << i;
            }
        // The first title is drawn from the half point: its ink starts one device pixel left of
        // where it would from the whole point 16.
        const ColumnText *first = column(view, 0);
        QPixmap alone(750, 60);
        alone.setDevicePixelRatio(2);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setFont(first->font);
            p.setPen(grey);
            p.drawText(QRectF(15.5, 0, first->frame.width(), 30), int(first->alignment), first->text);
        }
        EXPECT_EQ(leftmostInk(rendered(bar.get()), grey), leftmostInk(alone.toImage(), grey));
    }
}

// The value columns' frames fall between pixels on a 375-point row: a value column ends 35.5 before
// the right edge, four columns give the name half the width less 10 (or 30) and the others a third of
// the rest. Each text is inked, at ratio 2, in the device columns where it is inked when drawn alone
// in the frame the geometry gives.
TEST_F(ColumnRowsTest, ValueColumnsAreDrawnInTheirExactFrames)
{
    const qreal w = 375;
    struct Case
    {
        const char *what;
        QStringList texts;
        bool noArrow;
        int column;
        QRectF frame;
    };
    const qreal third = (w / 2 - 35.5) / 3, wideThird = (w / 2 + 20) / 3;
    const Case cases[] = {
        {"a value right-aligned 35.5 before the edge", {"法学", "612"}, false, 1, {0, 0, 0, 60}},
        {"the second of four", {"临床医学", "610", "615", "620"}, false, 1, {10 + w / 2 - 10, 0, third, 60}},
        {"the third of four", {"临床医学", "610", "615", "620"}, false, 2, {w / 2 + third, 0, third, 60}},
        {"the last of four", {"临床医学", "610", "615", "620"}, false, 3, {w / 2 + 2 * third, 0, third, 60}},
        {"the second of four without arrow", {"临床医学", "610", "615", "620"}, true, 1, {w / 2 - 20, 0, wideThird, 60}},
        {"the last of four without arrow", {"临床医学", "610", "615", "620"}, true, 3, {w / 2 - 20 + 2 * wideThird, 0, wideThird, 60}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto node = row(c.texts, 0, false, c.noArrow);
        const ColumnText *text = column(node.get(), c.column);
        ASSERT_NE(text, nullptr);
        QRectF frame = c.frame;
        if (c.texts.size() == 2) // from the name's end to 35.5 before the right edge
            frame = QRectF(QPointF(column(node.get(), 0)->frame.right(), 0), QPointF(w - 35.5, 60));
        EXPECT_NEAR(text->frame.left(), frame.left(), 1e-9);
        EXPECT_NEAR(text->frame.right(), frame.right(), 1e-9);
        ASSERT_TRUE(frame.left() != std::round(frame.left()) || frame.right() != std::round(frame.right()))
            << "a frame between pixels";

        QPixmap alone(node->size() * 2);
        alone.setDevicePixelRatio(2);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setFont(text->font);
            p.setPen(text->color);
            p.drawText(frame, int(text->alignment) | Qt::TextExpandTabs | Qt::TextForceLeftToRight, text->text);
        }
        // A frame ending at the row's right edge may round one pixel past it.
        const QRect area = QRect(QPoint(int(frame.left() * 2), 0), QPoint(int(std::ceil(frame.right() * 2)) - 1, 119))
                               .intersected(QRect(QPoint(0, 0), alone.size()));
        const auto drawn = InkExtent::columns(rendered(node.get()), area);
        ASSERT_GE(drawn.first, 0);
        EXPECT_EQ(drawn, InkExtent::columns(alone.toImage(), area));
    }
}

TEST_F(ColumnRowsTest, RankBadgesAreWhiteOnBlueForTheTopThreeAndBlueOnGreyAfter)
{
    for (const int rank : {1, 2, 3, 4, 12}) {
        auto node = row({"北京大学", "650"}, rank, true);
        const auto &badge = node->badge();
        ASSERT_TRUE(badge.has_value());
        EXPECT_EQ(badge->number.text, QString::number(rank));
        // As the phone shows it, at ratio 2.
        const QImage image = Screenshot::render(node.get()).copy(QRect(badge->rect.topLeft() * 2, badge->rect.size() * 2));
        const QColor fill = image.pixelColor(6, image.height() / 2); // inside the corner, left of the digit
        if (rank <= 3)
            EXPECT_EQ(fill, kBlue) << rank;
        else
            EXPECT_EQ(fill, QColor(239, 239, 239)) << rank;
        int white = 0, blue = 0;
        for (int x = 10; x < image.width() - 10; ++x)
            for (int y = 10; y < image.height() - 10; ++y) {
                const QColor c = image.pixelColor(x, y);
                white += c.red() > 245 && c.green() > 245 && c.blue() > 245;
                blue += c.red() < 60 && c.blue() > 200;
            }
        if (rank <= 3)
            EXPECT_GT(white, 5) << rank; // the digit
        else
            EXPECT_GT(blue, 5) << rank;
    }
}

TEST_F(ColumnRowsTest, ScreenReadersReadTheBadgeTheColumnsAndTheArrowAsTheRowsLabelsWere)
{
    auto node = row({"北京大学", "650", "3", "5800"}, 2, true);
    const QString text = QString::number(int(QAccessible::StaticText)) + QLatin1Char(':');
    const QString picture = QString::number(int(QAccessible::Graphic)) + QLatin1Char(':');
    EXPECT_EQ(readParts(node.get()),
              (QStringList{text + "2", text + "北京大学", text + "650", text + "3", picture, text + "￥5,800"}));
    // Each part is where it is painted.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(node.get());
    const QPoint origin = node->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(iface->child(0)->rect().translated(-origin), node->badge()->rect);
    EXPECT_EQ(iface->child(1)->rect().translated(-origin), column(node.get(), 0)->rect);
    EXPECT_EQ(iface->child(4)->rect().translated(-origin), *node->arrowRect());
    EXPECT_EQ(iface->child(5)->rect().translated(-origin), column(node.get(), 3)->rect);
}

// The row is one widget: a screen reader meets it as one list item, named after its texts, whose press
// action does what a tap does; its painted parts are the item's own children. A row nobody presses is
// a plain group that offers nothing.
TEST_F(ColumnRowsTest, ASelectableRowIsOneListItemThatAScreenReaderPresses)
{
    struct Case
    {
        bool selectable;
        QAccessible::Role role;
        QString name;
        QStringList actions;
    };
    const QList<Case> cases{
        {true, QAccessible::ListItem, QStringLiteral("2 北京大学 650 ￥5,800"), {QAccessibleActionInterface::pressAction()}},
        {false, QAccessible::Grouping, QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selectable ? "selectable" : "not selectable");
        auto node = row({"北京大学", "650", "5800"}, 2, true);
        int taps = 0;
        QObject::connect(node.get(), &CellNode::tapped, node.get(), [&] { ++taps; });
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(node.get());
        ASSERT_NE(iface, nullptr);
        node->setSelectable(c.selectable); // after the interface is made, as a lazy table does
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Name), c.name);
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_EQ(iface->actionInterface()->actionNames(), c.actions);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(taps, c.selectable ? 1 : 0);
        ASSERT_EQ(iface->childCount(), 5); // the badge, two columns, the arrow, the last column
        EXPECT_EQ(iface->child(0)->parent(), iface);
        EXPECT_EQ(iface->child(1)->text(QAccessible::Name), QStringLiteral("北京大学"));
        EXPECT_EQ(iface->indexOfChild(iface->child(3)), 3);
    }
}

TEST_F(ColumnRowsTest, ARowLaidOutAgainAfterItsFieldsChangedShowsOnlyTheNewFields)
{
    // A row keeps its parts across layouts; what a change of fields leaves behind must not show.
    auto node = row({"北京大学", "650", "3", "5800"}, 2, true);
    TabListCellNode *view = node.get();
    ASSERT_TRUE(view->badge().has_value());
    ASSERT_TRUE(view->arrowRect().has_value());
    ASSERT_NE(column(view, 3), nullptr);
    const QRect badgeRect = view->badge()->rect;
    const QColor topThree = pixelAt(rendered(view), QPoint(badgeRect.left() + 3, badgeRect.center().y()));

    view->titleArr = {"650", "-1"};
    view->index = 12;
    view->isShouldNotShowArrow = true;
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->columns().size(), 2);
    EXPECT_EQ(column(view, 2), nullptr);
    EXPECT_EQ(column(view, 0)->text, QStringLiteral("650"));
    EXPECT_EQ(column(view, 0)->color, kValue) << "a number in column 0 takes the value style";
    EXPECT_EQ(column(view, 1)->text, QStringLiteral("-"));
    EXPECT_EQ(column(view, 1)->color, kValue) << "no longer the last column of four with money";
    EXPECT_FALSE(view->arrowRect().has_value());
    ASSERT_TRUE(view->badge().has_value());
    EXPECT_EQ(view->badge()->number.text, QStringLiteral("12"));
    const QImage again = rendered(view);
    EXPECT_NE(pixelAt(again, QPoint(badgeRect.left() + 3, badgeRect.center().y())), topThree) << "rank 12 is blue on grey";
    EXPECT_EQ(PixelCount::inRect(again, QRect(275, 0, 100, 60), kBlue), 0) << "the money of the old last column is gone";
    const QString text = QString::number(int(QAccessible::StaticText)) + QLatin1Char(':');
    EXPECT_EQ(readParts(view), (QStringList{text + "12", text + "650", text + "-"}));

    view->isShouldShowIndex = false;
    view->isShouldNotShowArrow = false;
    view->titleArr = {"北京大学", "7200"};
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_FALSE(view->badge().has_value());
    EXPECT_TRUE(view->arrowRect().has_value());
    EXPECT_EQ(column(view, 0)->color, kName);
    EXPECT_EQ(column(view, 1)->color, kBlue);
    EXPECT_EQ(column(view, 1)->text, QStringLiteral("￥7,200"));
    EXPECT_EQ(PixelCount::inRect(rendered(view), badgeRect, kBlue), 0) << "no badge is painted";
}

TEST_F(ColumnRowsTest, BarRowsShowTheShareAsBarAndWholePercent)
{
    struct Case
    {
        QVariant value;
        QString percent;
        double ratio;
    };
    for (const Case &c : {Case{0.256, "26%", 0.256}, Case{QStringLiteral("0.5"), "50%", 0.5}, Case{QVariant(), "0%", 0}}) {
        std::unique_ptr<TabListBarCellNode> node(TabListBarCellNode::initWithParam({{"text", "互联网/IT"}, {"value", c.value}}));
        node->resize(375, 60);
        node->setNeedsLayout();
        node->layoutIfNeeded();
        auto *percent = node.get()->findChild<QLabel *>("percent");
        auto *bar = node.get()->findChild<BarView *>("bar");
        ASSERT_TRUE(percent && bar);
        EXPECT_EQ(percent->text(), c.percent);
        EXPECT_DOUBLE_EQ(bar->ratio(), c.ratio);
        // 120 wide, its centre 10 right of the row's: on the half point 137.5.
        EXPECT_EQ(ExactPlacement::frame(bar), QRectF(375 / 2.0 + 10 - 60, 27, 120, 6));
        EXPECT_EQ(ExactPlacement::frame(percent).left(), ExactPlacement::frame(bar).right() + 20);
        EXPECT_EQ(node.get()->findChild<QLabel *>("name")->text(), QStringLiteral("互联网/IT"));
        // Laying out again rebuilds, never piles up, the labels.
        node->setNeedsLayout();
        node->layoutIfNeeded();
        EXPECT_EQ(node.get()->findChildren<QLabel *>().size(), 2);
    }
}

// The bar starts on the half point 137.5: the name, right-aligned, ends 20 before it (117.5) and the
// percentage starts 20 after its end (277.5). Each is inked, at ratio 2, where the same text drawn
// alone in that frame is.
TEST_F(ColumnRowsTest, BarRowTextsStand20FromTheBarsHalfPointEdges)
{
    std::unique_ptr<TabListBarCellNode> node(TabListBarCellNode::initWithParam({{"text", "互联网/IT"}, {"value", 0.256}}));
    node->resize(375, 60);
    node->setNeedsLayout();
    node->layoutIfNeeded();
    const QRectF bar = ExactPlacement::frame(node.get()->findChild<BarView *>("bar"));
    const struct
    {
        const char *name;
        QRectF frame;
        QFont font;
        QColor color;
    } cases[] = {
        {"name", {1, 0, 117.5 - 1, 60}, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16), kName},
        {"percent", {277.5, 0, 0, 60}, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14), kBlue},
    };
    ASSERT_EQ(bar.left() - 20, cases[0].frame.right());
    ASSERT_EQ(bar.right() + 20, cases[1].frame.left());
    const QImage drawn = rendered(node.get());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *label = node.get()->findChild<PlacedLabel *>(c.name);
        ASSERT_NE(label, nullptr);
        const AttributedString text(label->text(), c.font, c.color);
        QRectF frame = c.frame;
        if (frame.width() == 0) // as wide as its text
            frame.setWidth(text.sizeForWidth(0).width());
        EXPECT_EQ(label->frame(), frame);
        QPixmap alone(node->size() * 2);
        alone.setDevicePixelRatio(2);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            text.draw(&p, frame, Qt::AlignRight | Qt::AlignVCenter);
        }
        const QRect area(QPoint(std::max(0, int(frame.left() * 2) - 4), 0), QPoint(int(std::ceil(frame.right() * 2)) + 4, 119));
        const auto ink = InkExtent::columns(drawn, area);
        ASSERT_GE(ink.first, 0);
        EXPECT_EQ(ink, InkExtent::columns(alone.toImage(), area));
    }
}

TEST_F(ColumnRowsTest, ARowBuiltOnlyInViewReadsBeforehandAsItsNodeReads)
{
    struct Case
    {
        QStringList texts;
        qint64 index;
        bool badge;
    };
    const QList<Case> cases{
        {{"北京大学", "5800"}, 0, false},
        {{"法学", "-1", "-1" + Strings::localized("score"), "-1"}, 0, false},
        {{"计算机科学与技术", ""}, 3, true},
        {{"2024", "650", " 612 "}, 12, true},
    };
    for (const Case &c : cases) {
        const NodeTableView::LazyNode lazy = TabListCellNode::lazyRow(c.texts, c.index, c.badge, true);
        std::unique_ptr<CellNode> node(lazy.make());
        ASSERT_TRUE(node);
        node->resize(375, lazy.height);
        QAccessibleInterface *built = QAccessible::queryAccessibleInterface(node.get());
        EXPECT_EQ(lazy.accessibleName(), built->text(QAccessible::Name)) << c.texts.join('|').toStdString();
        EXPECT_EQ(built->role(), QAccessible::ListItem);
        EXPECT_TRUE(lazy.selectable);
        EXPECT_TRUE(node->isSelectable());
        EXPECT_EQ(lazy.height, node->height());
    }
}

TEST_F(ColumnRowsTest, ARowWhoseTextsAreWorkedOutLaterAsksForThemOnlyWhenBuiltOrRead)
{
    const QStringList texts{"计算机科学与技术", "668", "-"};
    int asked = 0;
    const NodeTableView::LazyNode later = TabListCellNode::lazyRow([&] { ++asked; return texts; }, 0, false, true);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(later.selectable);
    EXPECT_EQ(later.height, TabListCellNode::kHeight);

    const NodeTableView::LazyNode now = TabListCellNode::lazyRow(texts, 0, false, true);
    EXPECT_EQ(later.accessibleName(), now.accessibleName());
    EXPECT_EQ(asked, 1);
    std::unique_ptr<CellNode> node(later.make());
    EXPECT_EQ(asked, 2);
    auto *row = qobject_cast<TabListCellNode *>(node.get());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleArr, texts);
    EXPECT_TRUE(row->isSelectable());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), now.accessibleName());
}
