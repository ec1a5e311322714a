// The school page under the pointer: pulled down at its top, the header stretches into what the pull
// uncovers and springs back when let go; dragged up, the page scrolls and the strip pins under the bar.
#include "PointerDrag.h"
#include "Screenshot.h"
#include "SchoolPageFixture.h"

#include "View/SwitchView.h"
#include "ui/PointerScroller.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

// Where a view's top lies, in the window.
int topInWindow(const QWidget *view, const QWidget *window)
{
    return view->mapTo(window, QPoint(0, 0)).y();
}

} // namespace

TEST_F(SchoolPageTest, APointerDragDownAtTheTopStretchesTheHeaderAndReleasedItSpringsBack)
{
    SchoolViewController *page = openSchool();
    ScrollView *scroll = page->mainScrollView();
    QWidget *content = scroll->widget();
    QWidget *header = page->headerView();
    ASSERT_EQ(header->height(), 210);
    // The header's top in the content's coordinates, as the page places it.
    const auto headerTop = [&] { return topInWindow(header, window.get()) - topInWindow(content, window.get()); };

    PointerDrag pull(header, QPointF(100, 150));
    pull.moveBy(QPointF(0, 40), 4);
    EXPECT_EQ(header->height(), 250) << "210 plus the pull";
    EXPECT_EQ(headerTop(), -40) << "its top at the (negative) offset";
    EXPECT_EQ(topInWindow(header, window.get()), topInWindow(scroll, window.get()))
        << "the stretched header fills what the pull uncovered at the page's top";
    EXPECT_EQ(topInWindow(page->switchView(), window.get()), topInWindow(header, window.get()) + 250)
        << "the strip comes down with the content, right under the header";
    Screenshot::save(window.get(), QStringLiteral("school-page-pulled-down"));

    pull.release();
    EXPECT_EQ(scroll->scroller()->contentOffset().y(), 0);
    EXPECT_EQ(header->height(), 210) << "let go, it springs back";
    EXPECT_EQ(headerTop(), 0);
    EXPECT_EQ(topInWindow(header, window.get()), topInWindow(scroll, window.get()));

    // The spring, animated, ends in the same place.
    Animations::setEnabled(true);
    PointerDrag again(header, QPointF(100, 150));
    again.moveBy(QPointF(0, 60), 4);
    EXPECT_EQ(header->height(), 270);
    again.release();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !scroll->scroller()->isDecelerating(); }, 5000));
    EXPECT_EQ(header->height(), 210);
    EXPECT_EQ(headerTop(), 0);
    Animations::setEnabled(false);
}

TEST_F(SchoolPageTest, DraggedUpThePageScrollsAndTheStripPinsUnderTheBar)
{
    SchoolViewController *page = openSchool();
    ScrollView *scroll = page->mainScrollView();
    // Tall enough to scroll past the header.
    scroll->widget()->resize(scroll->widget()->width(), 2000);
    QWidget *header = page->headerView();

    PointerDrag drag(header, QPointF(100, 190));
    drag.moveBy(QPointF(0, -180), 6);
    drag.release(500);
    const int y = scroll->scroller()->contentOffset().y();
    EXPECT_EQ(y, 180);
    EXPECT_EQ(page->switchView()->y(), SchoolViewController::switchViewYForOffset(y, page->barBottom()));
    EXPECT_EQ(topInWindow(header, window.get()), topInWindow(scroll, window.get()) - 180) << "the header scrolls with the page";
    EXPECT_EQ(header->height(), 210);
}
