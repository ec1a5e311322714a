// The earliest home as drawn at the phone's ratio 2: the six tools' icons and titles at their
// (half-point) places, and each ranking section's "more" and arrow.
#include "BannerScreensFixture.h"

#include "PixelCount.h"
#include "Screenshot.h"

#include "Controller/HomePage/HomeViewController.h"
#include "View/BannerPageButton.h"
#include "View/ExactImageView.h"
#include "View/HXInfiniteScrollView.h"
#include "View/Form/PlacedLabel.h"
#include "View/HomeRankingsView.h"
#include "View/HomeToolsView.h"
#include "View/TintedBarButton.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

#include <algorithm>
#include <cstdlib>

namespace {

class HomeDrawingTest : public BannerScreenTest
{
protected:
    HomeViewController *open()
    {
        auto *screen = new HomeViewController;
        QSignalSpy built(screen, &HomeViewController::contentBuilt);
        push(screen);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return built.count() > 0; }));
        settle();
        return screen;
    }
};

// The widget's drawing at ratio 2 against the image alone drawn at its frame (both over white): the
// device pixels of the frame's upper part, above where a title could reach, are the same (but for
// the last bit of smoothing: an image a pixel off differs by far more).
void expectImageDrawnAt(QWidget *area, const QPixmap &image, const QRectF &frame)
{
    const QImage drawn = Screenshot::render(area);
    QPixmap expected(area->size() * 2);
    expected.setDevicePixelRatio(2);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(frame, image, QRectF(image.rect()));
    }
    const QImage want = expected.toImage();
    const QRect pixels(int(frame.x() * 2), int(frame.y() * 2), int(frame.width() * 2), int(frame.height() * 2 * 2 / 3));
    int differing = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor a = drawn.pixelColor(x, y), b = want.pixelColor(x, y);
            const int apart = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            differing += apart > 16 ? 1 : 0;
        }
    EXPECT_EQ(differing, 0) << "the image is not drawn at its frame";
}

TEST_F(HomeDrawingTest, EachToolsIconAndTitleStandAtTheirPlaces)
{
    HomeViewController *screen = open();
    // Three 85-point columns 30 apart; every button as tall as its 30-point icon, so the rows start
    // 30 and 90 down. The icon is centred on the button, raised 7.5 above its middle; the title's
    // line is centred 15 below the middle.
    struct Case
    {
        const char *image;
        qreal x, top;
    };
    const Case cases[] = {
        {"icon_home_quary_score@2x", 30, 30}, {"icon_home_scholl@2x", 145, 30},
        {"icon_home_major@2x", 260, 30},      {"icon_home_ranking@2x", 30, 90},
        {"icon_home_report@2x", 145, 90},     {"icon_home_school_recommend@2x", 260, 90},
    };
    HomeToolsView *tools = screen->actionView();
    ASSERT_EQ(tools->toolCount(), 6);
    EXPECT_EQ(tools->font().pixelSize(), 14);
    EXPECT_EQ(tools->font().family(), Fonts::systemFont(14).family());
    EXPECT_EQ(tools->titleColor(), QColor(Qt::black));
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(tools);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 6; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.image);
        EXPECT_EQ(tools->toolFrame(i), QRectF(c.x, c.top, 85, 30));
        EXPECT_EQ(tools->imageFrame(i), QRectF(c.x + 27.5, c.top - 7.5, 30, 30));
        EXPECT_DOUBLE_EQ(tools->titleFrame(i).center().y(), c.top + 30);
        EXPECT_DOUBLE_EQ(tools->titleFrame(i).center().x(), c.x + 42.5);
        // Announced and tapped where it draws (its icon reaches above the frame).
        const QRectF drawn = tools->toolFrame(i).united(tools->imageFrame(i)).united(tools->titleFrame(i));
        EXPECT_EQ(tools->paintedItemRect(i), drawn.toAlignedRect());
        ASSERT_NE(view->child(i), nullptr);
        EXPECT_EQ(view->child(i)->rect(), QRect(tools->mapToGlobal(drawn.toAlignedRect().topLeft()), drawn.toAlignedRect().size()));
        expectImageDrawnAt(tools, Images::named(QString::fromLatin1(c.image)), tools->imageFrame(i));
    }
    Screenshot::save(window.get(), QStringLiteral("banner_home_tools"));
}

// Each title is shaped once and drawn from that shape at every paint after.
TEST_F(HomeDrawingTest, EachToolsTitleIsShapedOnceHoweverOftenTheToolsPaint)
{
    HomeViewController *screen = open();
    HomeToolsView *tools = screen->actionView();
    ASSERT_EQ(tools->toolCount(), 6);
    const QImage first = Screenshot::render(tools);
    EXPECT_EQ(Screenshot::render(tools), first);
    tools->repaint();
    EXPECT_EQ(tools->titleShapings(), tools->toolCount()) << "one shaping per title";
    EXPECT_EQ(Screenshot::render(tools), first);
}

// The province in the bar: its pin and its name in blue, 4 points in from either side, measured and
// drawn as the style draws a flat push button given "border: none; color: rgb(0, 175, 240);
// padding: 0 4px", pressed or not, with or without a name.
TEST_F(HomeDrawingTest, TheLocationButtonDrawsAsItsSheetDid)
{
    HomeViewController *screen = open();
    auto *location = qobject_cast<TintedBarButton *>(screen->locationButton());
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->color(), QColor(0, 175, 240));
    for (const QString &province : {QStringLiteral("北京"), QStringLiteral("黑龙江"), QString()}) {
        for (const bool down : {false, true}) {
            SCOPED_TRACE(province.toStdString() + (down ? " down" : ""));
            QPushButton sheet;
            sheet.setFlat(true);
            sheet.setFont(location->font());
            sheet.setIcon(location->icon());
            sheet.setMinimumWidth(60);
            sheet.setStyleSheet(QStringLiteral("QPushButton{border:none;color:rgb(0,175,240);padding:0 4px;}"));
            sheet.setText(province);
            TintedBarButton painted(QColor(0, 175, 240), 4);
            painted.setFont(location->font());
            painted.setIcon(location->icon());
            painted.setMinimumWidth(60);
            painted.setText(province);
            EXPECT_EQ(painted.sizeHint(), sheet.sizeHint());
            const QSize size(std::max(60, sheet.sizeHint().width()), sheet.sizeHint().height());
            sheet.resize(size);
            painted.resize(size);
            sheet.setDown(down);
            painted.setDown(down);
            EXPECT_EQ(Screenshot::render(&painted), Screenshot::render(&sheet));
        }
    }
}

TEST_F(HomeDrawingTest, EachSectionHeaderDrawsItsMarkerAndItsMoreEightyLeftOfTheArrow)
{
    HomeViewController *screen = open();
    HomeRankingsView *rankings = screen->rankingsView();
    ASSERT_NE(rankings, nullptr);
    const QFont font = Fonts::systemFont(12);
    const qreal titleWidth = QFontMetricsF(font).horizontalAdvance(Strings::localized("home_more"));
    EXPECT_EQ(rankings->more().string(), Strings::localized("home_more"));
    EXPECT_EQ(rankings->more().baseColor(), QColor(51, 51, 51));
    EXPECT_EQ(rankings->more().baseFont().pixelSize(), 12);
    EXPECT_EQ(rankings->more().baseFont().family(), font.family());
    const QImage drawn = Screenshot::render(rankings);
    for (int section = 0; section < rankings->sectionCount(); ++section) {
        SCOPED_TRACE(section);
        const QRect header = rankings->headerRect(section);
        // Headers and rows at whole points: 35.6-point headers, half-screen rows.
        EXPECT_EQ(header.height(), 36);
        const QRectF arrow = rankings->arrowFrame(section);
        const QRectF more = rankings->moreFrame(section);
        // The 50-wide button starts 30 in from the right edge; arrow (8 wide) and title centred in it.
        const qreal start = rankings->width() - 30 + (50 - 8 - titleWidth) / 2;
        EXPECT_DOUBLE_EQ(arrow.x(), start);
        EXPECT_EQ(arrow.size(), QSizeF(8, 12));
        EXPECT_DOUBLE_EQ(arrow.center().y(), header.y() + HomeRankingsView::kHeaderHeight / 2);
        EXPECT_DOUBLE_EQ(more.x(), start + 8 - 80);
        expectImageDrawnAt(rankings, Images::named(QStringLiteral("icon_more@2x")), arrow);
        // "More" in its grey at its frame.
        EXPECT_GT(PixelCount::inRect(drawn, more.toAlignedRect(), QColor(51, 51, 51)), 10) << "its words drawn in its frame";
        // The blue marker 4 wide at the left edge (8 device pixels), white right of it.
        const int middle = 2 * header.y() + header.height();
        EXPECT_EQ(drawn.pixelColor(0, middle), QColor(0, 175, 240));
        EXPECT_EQ(drawn.pixelColor(7, middle), QColor(0, 175, 240));
        EXPECT_EQ(drawn.pixelColor(8, middle), QColor(Qt::white));
    }
    // The header after the last ranking of a section stands at the rows' end.
    EXPECT_EQ(rankings->headerRect(1).y(), rankings->rowRect(0, 2).bottom() + 1);
}

// A section's title: its words at the left of its box, centred in its height, black, and blue while
// the keyboard is on it.
TEST_F(HomeDrawingTest, ASectionTitleDrawsItsWordsBlackAndBlueWhileFocused)
{
    HomeViewController *screen = open();
    HomeRankingsView *rankings = screen->rankingsView();
    ASSERT_NE(rankings, nullptr);
    const QRect title = rankings->titleRect(0);
    const QFontMetricsF metrics(Fonts::systemFont(12));
    const qreal wordsWidth = metrics.horizontalAdvance(rankings->sectionTitle(0));
    const QRect words(title.x(), title.y(), int(wordsWidth), title.height());
    // Right of its words up to "more", drawn over the end of its box.
    const int moreLeft = int(rankings->moreFrame(0).left());
    const QRect right(title.x() + int(wordsWidth) + 4, title.y(), moreLeft - 2 - title.x() - int(wordsWidth) - 4, title.height());
    auto titleOnly = [&](const QImage &image) { return image.copy(QRect(title.topLeft() * 2, title.size() * 2)); };

    const QImage plain = Screenshot::render(rankings);
    EXPECT_GT(PixelCount::inRect(plain, words, Qt::black, 40), 10) << "its words in black at its left edge";
    EXPECT_LT(PixelCount::bluest(titleOnly(plain)), 40);
    EXPECT_EQ(PixelCount::inRect(plain, right, Qt::black, 200), 0) << "nothing right of its words";

    rankings->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rankings->hasFocus());
    ASSERT_EQ(rankings->focusedItem(), rankings->titleItem(0));
    const QImage focused = Screenshot::render(rankings);
    EXPECT_GT(PixelCount::inRect(focused, words, QColor(0, 175, 240), 40), 10) << "blue while the keyboard is on it";
    EXPECT_EQ(PixelCount::inRect(focused, words, Qt::black, 40), 0);
    // On to the first ranking: the title black again.
    QTest::keyClick(rankings, Qt::Key_Tab);
    ASSERT_EQ(rankings->focusedItem(), rankings->rowItem(0, 0));
    EXPECT_EQ(titleOnly(Screenshot::render(rankings)), titleOnly(plain)) << "black again once the keyboard leaves";

    // A press on a ranking gives the keyboard to it, not to the first title; a press on a title to the
    // title. Lifted elsewhere, nothing opens.
    rankings->clearFocus();
    struct Press
    {
        QPoint at;
        int item;
        bool titleBlue;
    } presses[] = {
        {rankings->rowRect(0, 1).center(), rankings->rowItem(0, 1), false},
        {title.center(), rankings->titleItem(0), true},
    };
    for (const Press &p : presses) {
        SCOPED_TRACE(p.item);
        rankings->clearFocus();
        QTest::mousePress(rankings, Qt::LeftButton, {}, p.at);
        EXPECT_TRUE(rankings->hasFocus());
        EXPECT_EQ(rankings->focusedItem(), p.item);
        EXPECT_EQ(titleOnly(Screenshot::render(rankings)), titleOnly(p.titleBlue ? focused : plain));
        QTest::mouseRelease(rankings, Qt::LeftButton, {}, QPoint(2, rankings->height() - 2));
        settle();
        EXPECT_EQ(openedPage(), "");
    }
}

// A page is grey until its picture comes.
TEST_F(HomeDrawingTest, ACarouselPageIsGreyUntilItsPictureComes)
{
    BannerPageButton page;
    page.resize(100, 40);
    const QImage grey = Screenshot::render(&page);
    EXPECT_EQ(grey.pixelColor(0, 0), QColor(235, 235, 235));
    EXPECT_EQ(grey.pixelColor(grey.width() - 1, grey.height() - 1), QColor(235, 235, 235));
    EXPECT_EQ(grey.pixelColor(grey.width() / 2, grey.height() / 2), QColor(235, 235, 235));
}

TEST_F(HomeDrawingTest, ACarouselPageGlowsWhilePressed)
{
    HomeViewController *screen = open();
    auto *page = qobject_cast<BannerPageButton *>(screen->bannerView()->currentView());
    ASSERT_NE(page, nullptr);
    const QPoint middle = page->rect().center();
    const QImage before = Screenshot::render(page);
    QTest::mousePress(page, Qt::LeftButton, {}, middle);
    const QImage pressed = Screenshot::render(page);
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(-5, -5)); // lifted outside: nothing opens
    const QImage released = Screenshot::render(page);
    const QPoint centre(page->width(), page->height()); // the middle, in device pixels
    const QPoint rim = centre + QPoint(2 * BannerPageButton::kGlowDiameter, 0);
    // Whiter at the middle while down; the picture beyond the glow's rim and after the release as it was.
    EXPECT_GT(qGray(pressed.pixel(centre)), qGray(before.pixel(centre)) + 10);
    EXPECT_EQ(pressed.pixel(rim), before.pixel(rim));
    EXPECT_EQ(released.pixel(centre), before.pixel(centre));
}

// The keyboard's frame: 2 points of blue inside a page's edge while the page has the focus, and the
// picture there again once the focus leaves; the glow is made only when a page is first pressed.
TEST_F(HomeDrawingTest, ACarouselPageIsFramedInBlueOnlyWhileTheKeyboardIsOnIt)
{
    HomeViewController *screen = open();
    auto *page = qobject_cast<BannerPageButton *>(screen->bannerView()->currentView());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isGlowing()) << "no glow before a press";
    const QPoint edge(1, page->height()); // a device pixel inside the left edge, halfway down
    const QImage before = Screenshot::render(page);
    ASSERT_NE(before.pixelColor(edge), QColor(0, 175, 240)) << "the picture's own colour at the edge";
    page->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(page->hasFocus());
    const QImage focused = Screenshot::render(page);
    EXPECT_EQ(focused.pixelColor(edge), QColor(0, 175, 240));
    EXPECT_EQ(focused.pixelColor(QPoint(page->width(), 3)), QColor(0, 175, 240)) << "the top edge too";
    page->clearFocus();
    const QImage after = Screenshot::render(page);
    EXPECT_EQ(after.pixel(edge), before.pixel(edge));
    EXPECT_EQ(after.pixel(QPoint(page->width(), 3)), before.pixel(QPoint(page->width(), 3)));
}

// The grey band between the tools and the rankings: 13 points (13.3 rounded) of RGB(245, 245, 245)
// across the whole page, from the tools' foot to the first header, with the page's white right above
// it and the rankings' own ground right below.
TEST_F(HomeDrawingTest, TheGreyBandSpansThePageBetweenTheToolsAndTheRankings)
{
    HomeViewController *screen = open();
    QWidget *content = screen->mainView()->widget();
    HomeRankingsView *rankings = screen->rankingsView();
    ASSERT_NE(rankings, nullptr);
    const int top = screen->actionView()->geometry().bottom() + 1;
    const int bottom = rankings->geometry().top();
    EXPECT_EQ(bottom - top, 13);
    const QImage drawn = Screenshot::render(content);
    const QColor grey(245, 245, 245);
    int off = 0;
    for (int y = 2 * top; y < 2 * bottom; ++y)
        for (int x = 0; x < drawn.width(); ++x)
            off += drawn.pixelColor(x, y) == grey ? 0 : 1;
    EXPECT_EQ(off, 0) << "device pixels of the band not grey";
    for (const int x : {0, drawn.width() / 2, drawn.width() - 1}) {
        EXPECT_EQ(drawn.pixelColor(x, 2 * top - 1), QColor(Qt::white)) << "above the band, at " << x;
        EXPECT_NE(drawn.pixelColor(x, 2 * bottom), grey) << "below the band, at " << x;
    }
}

} // namespace
