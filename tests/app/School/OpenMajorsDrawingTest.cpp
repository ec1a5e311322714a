// What the school's open-majors tab draws: the title row in its two runs over 5 points of grey, its
// marker a third of the row, the category rows' arrows at their size and turn, their hairline under.
#include "SchoolPageFixture.h"
#include "InkExtent.h"
#include "Screenshot.h"
#include "TabStrip.h"

#include "View/SchoolMajorCategoryNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/SwitchView.h"
#include "ui/Fonts.h"
#include "ui/NodeTableView.h"

#include <QImage>
#include <QPushButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

template <typename T>
QList<T *> nodesOf(NodeTableView *table)
{
    QList<T *> out;
    for (int i = 0; i < table->count(); ++i)
        if (auto *n = qobject_cast<T *>(table->nodeAt(i)))
            out << n;
    return out;
}

} // namespace

TEST_F(SchoolPageTest, OpenMajorsTitleRowIsDrawnInItsRunsOverTheGreyBand)
{
    SchoolViewController *page = openSchool();
    TabStrip::tap(page->switchView(), 2);
    SchoolMajorViewController *tab = page->majorVC();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodesOf<SchoolMajorCategoryNode>(tab->tableView()).size() == 2; }));
    SchoolSectionTitleNode *title = nodesOf<SchoolSectionTitleNode>(tab->tableView()).value(0);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->attributedTitle().has_value());
    const AttributedString &runs = *title->attributedTitle();
    EXPECT_EQ(runs.string(), title->title());
    const int after = int(runs.string().indexOf(QStringLiteral("）"))) + 1;
    ASSERT_GT(after, 0);
    const struct
    {
        const char *what;
        int from, to;
        QFont font;
        QColor colour;
    } cases[] = {
        {"caption and count", 0, after, Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15), QColor(30, 30, 30)},
        {"province and track", after, runs.length(), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13), QColor(102, 102, 118)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.from, c.to);
        for (int i = c.from; i < c.to; ++i) {
            EXPECT_EQ(runs.fontAt(i).pixelSize(), c.font.pixelSize()) << i;
            EXPECT_EQ(runs.fontAt(i).weight(), c.font.weight()) << i;
            EXPECT_EQ(runs.colorAt(i), c.colour) << i;
        }
    }

    // 5 of grey, then the 50-high white row with its hairline edge; the marker a third of the row.
    EXPECT_EQ(title->height(), 55);
    EXPECT_EQ(title->markerRect(), QRectF(0, 5 + (50 - 50 / 3.0) / 2, 4, 50 / 3.0));
    const QImage drawn = Screenshot::render(title);
    const int x = 300;
    EXPECT_EQ(drawn.pixelColor(x, 0), QColor(246, 246, 246));
    EXPECT_EQ(drawn.pixelColor(x, 9), QColor(246, 246, 246));
    EXPECT_EQ(drawn.pixelColor(x, 10), QColor(220, 220, 220));
    EXPECT_EQ(drawn.pixelColor(x, 11), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(x, 109), QColor(220, 220, 220));
    EXPECT_EQ(drawn.pixelColor(4, 60), QColor(0, 175, 240));
}

// The title row's label is the table's width less 20 wide, from x 16: a title too long for it is cut
// at its last whole character before W - 4. Titles of several lengths (a run of digits before the
// words shifts where the words end) are each inked no further than W - 4, and one of them reaches past
// W - 10.
TEST_F(SchoolPageTest, OpenMajorsTitleIsCutAtTheTablesWidthLess20)
{
    SchoolViewController *page = openSchool();
    TabStrip::tap(page->switchView(), 2);
    SchoolMajorViewController *tab = page->majorVC();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodesOf<SchoolMajorCategoryNode>(tab->tableView()).size() == 2; }));
    SchoolSectionTitleNode *title = nodesOf<SchoolSectionTitleNode>(tab->tableView()).value(0);
    ASSERT_NE(title, nullptr);
    const int w = title->width();
    ASSERT_EQ(w, 375);
    EXPECT_EQ(title->paintedItemRect(0), QRect(16, 5, w - 20, 50)) << "where screen readers find the title";
    const QFont face = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15);
    int farthest = 0;
    for (int digits = 0; digits < 8; ++digits) {
        SCOPED_TRACE(digits);
        const QString text = QString(digits, u'1') + QString(40, u'专');
        title->setAttributedTitle(AttributedString(text, face, QColor(30, 30, 30)));
        const QImage drawn = Screenshot::render(title);
        const auto ink = InkExtent::columns(drawn, QRect(0, 2 * 10, drawn.width(), 2 * 40));
        ASSERT_GE(ink.first, 0) << "the title is drawn";
        EXPECT_LE(ink.second + 1, 2 * (w - 4));
        farthest = std::max(farthest, ink.second + 1);
    }
    EXPECT_GT(farthest, 2 * (w - 10)) << "the longest line fills the label";
}

TEST_F(SchoolPageTest, OpenMajorsCategoryArrowHasItsSizeAndTurnsDownWhenOpen)
{
    SchoolViewController *page = openSchool();
    TabStrip::tap(page->switchView(), 2);
    SchoolMajorViewController *tab = page->majorVC();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodesOf<SchoolMajorCategoryNode>(tab->tableView()).size() == 2; }));
    SchoolMajorCategoryNode *closed = nodesOf<SchoolMajorCategoryNode>(tab->tableView()).at(0);
    const qreal h = closed->height();
    EXPECT_EQ(closed->arrowRect(), QRectF(22, (h - 10) / 2, 5.5, 10));
    EXPECT_EQ(closed->arrowAngle(), 0);
    closed->button()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodesOf<SchoolMajorCategoryNode>(tab->tableView()).at(0)->isExpanded(); }));
    SchoolMajorCategoryNode *open = nodesOf<SchoolMajorCategoryNode>(tab->tableView()).at(0);
    EXPECT_EQ(open->arrowAngle(), 90); // animations end at once in tests
    EXPECT_EQ(nodesOf<SchoolMajorCategoryNode>(tab->tableView()).at(1)->arrowAngle(), 0);

    // Drawn: the arrow turned down (wider than high), the hairline one pixel at the bottom.
    const QImage drawn = Screenshot::render(open);
    QRect ink;
    for (int y = 0; y < drawn.height() - 2; ++y) // above the hairline
        for (int x = 30; x < 80; ++x)
            if (drawn.pixelColor(x, y).red() < 230)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.width(), ink.height());
    EXPECT_TRUE(QRectF(open->arrowRect().center() * 2 - QPointF(12, 12), QSizeF(24, 24)).contains(QRectF(ink).center()));
    const int bottom = drawn.height() - 1;
    EXPECT_EQ(drawn.pixelColor(300, bottom), QColor(220, 220, 220));
    EXPECT_EQ(drawn.pixelColor(300, bottom - 1), QColor(Qt::white));
}
