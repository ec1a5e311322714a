// The own back item of a detail page presented alone: the school page moves its picture 7.5 to the
// left (inset by 15 on its left only), the major page leaves it in place; both keep the same face,
// which alone takes taps.
#include "MajorPageFixture.h"

#include "InkExtent.h"
#include "Screenshot.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class DetailBackItemDrawingTest : public MajorPageTest
{
protected:
    // Presents the page alone and returns its own back item once its first tab has loaded.
    BarButtonItem *presentAlone(DetailPageViewController *page, const std::function<bool()> &loaded)
    {
        ensureWindow();
        nav->topViewController()->presentViewController(new FadingNavigationController(page), false);
        EXPECT_TRUE(TestUtil::waitUntil(loaded, 10000));
        settle();
        const QList<QWidget *> left = page->navigationItem()->leftBarButtonItems();
        return left.isEmpty() ? nullptr : qobject_cast<BarButtonItem *>(left.first());
    }
    void close()
    {
        nav->topViewController()->dismissViewController(false);
        settle();
    }

    struct Drawn
    {
        QRect face;              // in the bar
        std::pair<int, int> ink; // the picture's first and last inked device columns, in the bar
        std::pair<int, int> rows;
    };
    static Drawn drawn(BarButtonItem *back)
    {
        const QColor clear(1, 2, 3);
        const QImage alone = InkExtent::alone(back, clear);
        const auto columns = InkExtent::columns(alone, alone.rect(), clear);
        const int x = back->x() * 2;
        return {back->faceRect().translated(back->pos()), {x + columns.first, x + columns.second},
                InkExtent::rows(alone, alone.rect(), clear)};
    }
};

} // namespace

TEST_F(DetailBackItemDrawingTest, TheSchoolPageMovesItsBackPictureHalfItsInsetLeftAndKeepsTheFace)
{
    auto *major = new MajorViewController;
    major->majorId = QStringLiteral("20001");
    major->diplomaType = QStringLiteral("bk");
    BarButtonItem *majorBack = presentAlone(major, [&] { return major->introVC() != nullptr; });
    ASSERT_NE(majorBack, nullptr);
    Screenshot::save(window.get(), QStringLiteral("major_page_alone_back"));
    const Drawn reference = drawn(majorBack);
    ASSERT_GE(reference.ink.first, 0);
    close();

    auto *school = new SchoolViewController;
    school->schId = QStringLiteral("10001");
    BarButtonItem *schoolBack = presentAlone(school, [&] { return school->enrollVC() != nullptr; });
    ASSERT_NE(schoolBack, nullptr);
    Screenshot::save(window.get(), QStringLiteral("school_page_alone_back"));
    const Drawn moved = drawn(schoolBack);

    struct Case
    {
        const char *what;
        int got;
        int expected;
    } cases[] = {
        {"the picture's first column, 15 device pixels (7.5 points) further left", moved.ink.first, reference.ink.first - 15},
        {"the picture's last column", moved.ink.second, reference.ink.second - 15},
        {"the picture's first row", moved.rows.first, reference.rows.first},
        {"the picture's last row", moved.rows.second, reference.rows.second},
        {"the face's left", moved.face.left(), reference.face.left()},
        {"the face's width", moved.face.width(), reference.face.width()},
        {"the face's top", moved.face.top(), reference.face.top()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    // A tap beside the face, on the moved picture, does nothing; one on the face closes the page.
    ASSERT_GT(schoolBack->faceRect().left(), 0);
    QTest::mouseClick(schoolBack, Qt::LeftButton, {}, QPoint(schoolBack->faceRect().left() - 1, schoolBack->height() / 2));
    settle();
    EXPECT_NE(nav->topViewController()->presentedViewController(), nullptr);
    QTest::mouseClick(schoolBack, Qt::LeftButton, {}, schoolBack->faceRect().center());
    EXPECT_TRUE(TestUtil::waitUntil([&] { return nav->topViewController()->presentedViewController() == nullptr; }));
}
