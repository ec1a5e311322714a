// What the school finder, the keyword search and the major catalogue draw: the finder's card in its
// runs (faces, sizes, colours), at its half-point place inside a hairline edge, its logo cut round and
// its figures behind their pictures; the tab rows' divider and underline one device pixel thick; the
// catalogue's headers and rows inside hairline edges, the header's arrow at its size and turn.
#include "SearchFixture.h"
#include "TestUtil.h"
#include "Screenshot.h"

#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/Search/SearchTabPager.h"
#include "Controller/Search/SearchViewController.h"
#include "View/SchoolCardView.h"
#include "View/MainCell.h"
#include "View/MajorCatalogueHeaderView.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QImage>
#include <optional>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Run colours and rendered pixels are compared with these for equality, so a shade one step off
// fails. The card's captions are kGrey and its figures kBlue, which is also the current tab's
// colour; kGround is the grey around the cards, and kEdge the hairline between that grey and the
// white.
const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);
const QColor kName(57, 57, 74);
const QColor kGround(246, 246, 246);
const QColor kEdge(238, 238, 238);

// One school as the server sends it. Rank and salary vary because 0 in either makes the card draw
// a dash. The rest is fixed and feeds the filing line: year 2016 shows as 16, score 605 as it is,
// and ratio 0.995 as 99%, cut down and not rounded up to 100.
QJsonObject school(const QString &name, qint64 rank, double salary, const QString &logo = {})
{
    return QJsonObject{{"sch_id", "1000"},          {"sch_name", name},   {"sch_loc", QStringLiteral("江苏·南京")},
                       {"toudang_year", 2016},      {"toudang_score", 605}, {"safe_ratio", 0.995},
                       {"sch_rank_index", rank},    {"salary_ratio", salary}, {"sch_logo", logo}};
}

// The count stays 2 however many schools are passed, so openFinder waits for the length of its own
// array and not for this number.
QJsonObject finderPage(const QJsonArray &schools)
{
    return QJsonObject{{"code", 0}, {"data", QJsonObject{{"sch_list", schools}, {"count", 2}}}};
}

// Two categories: the first holds a single second category, so opening it must give exactly one
// row, and the second holds none.
QJsonObject catalogue()
{
    const QJsonObject computing{{"major_second_cate", "计算机类"},
                                {"major_count", 1},
                                {"major_list", QJsonArray{QJsonObject{{"major_id", "1"}, {"major_name", "软件工程"}, {"diploma_type", "bk"}}}}};
    return QJsonObject{{"code", 0},
                       {"data", QJsonObject{{"major_cate_list", QJsonArray{QJsonObject{{"major_cate", "工学"},
                                                                                       {"major_second_cate_list", QJsonArray{computing}}},
                                                                           QJsonObject{{"major_cate", "理学"},
                                                                                       {"major_second_cate_list", QJsonArray()}}}}}}};
}

// Every character of the part: its face (family and weight), pixel size and colour.
void expectRun(const AttributedString &text, const QString &part, const QString &face, qreal size, const QColor &colour,
               bool bold = false)
{
    // The first occurrence is the one checked, so a part must not also stand earlier in the text
    // in another run.
    const int start = int(text.string().indexOf(part));
    // A failed ASSERT returns from this function only; the caller's loop goes on with its next
    // case.
    ASSERT_GE(start, 0) << part.toStdString() << " in " << text.string().toStdString();
    // The expected font goes through the same lookup by face name, so family and weight are
    // compared with what that name resolves to on this machine, not with a literal family.
    const QFont expected = Fonts::fontWithName(face, size);
    // Going character by character catches a run that starts late or stops early, which a look at
    // the first character would miss.
    for (int i = start; i < start + part.size(); ++i) {
        SCOPED_TRACE(text.string().toStdString() + " @" + std::to_string(i));
        const QFont font = text.fontAt(i);
        EXPECT_EQ(font.family(), expected.family());
        EXPECT_EQ(font.pixelSize(), expected.pixelSize());
        // Bold replaces the face's own weight. The filing score needs this: it keeps the family of
        // its neighbours but is drawn bold.
        EXPECT_EQ(font.weight(), bold ? QFont::Bold : expected.weight());
        EXPECT_EQ(text.colorAt(i), colour);
    }
}

class SearchDrawingTest : public SearchScreenTest
{
protected:
    // Opens the finder and returns it once its schools are in and the network is quiet. The checks
    // are EXPECTs because ASSERT cannot be used in a function that returns a value, so after a
    // failed wait the page still comes back and the test's own asserts must catch what is lacking.
    SearchSchoolViewController *openFinder(const QJsonArray &schools)
    {
        // Both answers are registered before the page is pushed, so its first requests already
        // find them.
        reply(QStringLiteral("/api/major_category_list"), catalogue());
        reply(QStringLiteral("/api/native_get_filter_sch"), finderPage(schools));
        auto *page = new SearchSchoolViewController;
        nav->pushViewController(page, false);
        settle();
        EXPECT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == schools.size(); }));
        EXPECT_TRUE(idle());
        // The list's size tells that the data came, not that it is laid out; this last turn of the
        // event loop lets the rows settle before they are measured.
        settle();
        return page;
    }
    // Gives null when the table has no cell for the row or the cell holds no card, so callers
    // assert on the result before using it.
    static SchoolCardView *card(SearchSchoolViewController *page, int row)
    {
        TableViewCell *cell = page->tableView()->cellForRow({0, row});
        return cell ? cell->findChild<SchoolCardView *>() : nullptr;
    }
};

} // namespace

// The first school has every figure, the second has rank 0 and salary 0, so one page shows both
// the numbers and the dashes that stand in for them.
TEST_F(SearchDrawingTest, FinderCardLinesAreDrawnInTheirRuns)
{
    auto *page = openFinder(QJsonArray{school(QStringLiteral("东南大学"), 7, 0.356), school(QStringLiteral("河海大学"), 0, 0)});
    SchoolCardView *ranked = card(page, 0);
    SchoolCardView *unranked = card(page, 1);
    ASSERT_NE(ranked, nullptr);
    ASSERT_NE(unranked, nullptr);
    const QString light = QStringLiteral("STHeitiSC-Light");
    const QString medium = QStringLiteral("STHeitiSC-Medium");
    const QString latin = QStringLiteral("HelveticaNeue-Medium");
    // A salary ratio of 0.356 is 35.6 per cent and is expected as 35: the card drops the fraction
    // and does not round it to 36.
    const QString salary = Strings::localizedFormat("recommend_schmaj_salary_text_value", {35.0});
    // Asserted first because the table below cuts its caption out of this string by position, as
    // the first six characters.
    ASSERT_EQ(ranked->salary().string(), salary);
    // Each line of the table is one run: the text it lies in, the part to look for, and the face,
    // size, colour and weight that each character of the part must have.
    const struct
    {
        const char *what;
        AttributedString text;
        QString part;
        QString face;
        qreal size;
        QColor colour;
        bool bold;
    } cases[] = {
        {"name", ranked->name(), QStringLiteral("东南大学"), light, 18, kName, false},
        {"location", ranked->location(), QStringLiteral("江苏·南京"), light, 12, kGrey, false},
        {"filing caption", ranked->filing(), QStringLiteral("16") + Strings::localized("enroll_toudang_score"), latin, 12, kGrey, false},
        {"filing score", ranked->filing(), QStringLiteral("605"), latin, 18, kBlue, true},
        {"filing chance", ranked->filing(), QStringLiteral("99%"), latin, 16, kBlue, false},
        {"ranking caption", ranked->ranking(), Strings::localized("school_ranking") + u' ', light, 12, kGrey, false},
        {"rank", ranked->ranking(), QStringLiteral("7"), medium, 16, kBlue, false},
        {"no rank", unranked->ranking(), QStringLiteral("-"), medium, 16, kBlue, false},
        {"salary caption", ranked->salary(), salary.left(6), light, 12, kGrey, false},
        {"salary figure", ranked->salary(), QStringLiteral("35"), medium, 16, kBlue, false},
        {"salary per cent", ranked->salary(), QStringLiteral("%"), light, 12, kBlue, false},
        {"no salary caption", unranked->salary(), unranked->salary().string().left(6), light, 12, kGrey, false},
        {"no salary", unranked->salary(), QStringLiteral("-"), medium, 16, kBlue, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expectRun(c.text, c.part, c.face, c.size, c.colour, c.bold);
    }
}

// Checks the geometry in points first and then the same places in the rendered picture, where a
// point is two pixels, so a right rectangle that is painted wrongly fails too.
TEST_F(SearchDrawingTest, FinderCardSitsHalfAPointInInsideAHairlineEdge)
{
    // The logo must come from this test's server; a picture left in the cache could hide a load
    // that does not work.
    ImageLoader::clearMemoryCache();
    server.setReply("/logos/seu.png", FakeServer::Reply::text(TestUtil::pngOf(QColor(200, 30, 40)), "image/png"));
    auto *page = openFinder(QJsonArray{school(QStringLiteral("东南大学"), 7, 0.356, server.url("/logos/seu.png").toString())});
    SchoolCardView *view = card(page, 0);
    ASSERT_NE(view, nullptr);
    // The logo arrives after the row is shown, so the picture is taken only once the card has it.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !view->logo().isNull(); }));

    // The card 5.5 from either side of the page, 115 high in a row of 120, 8 of grey above the first.
    const QPointF origin = QPointF(view->mapTo(page->view(), QPoint(0, 0))) + view->cardRect().topLeft();
    // The view itself starts at 5 and the card lies 0.5 inside it, which is why the rectangles
    // below start from 0.5: the logo's left is 0.5 + 10 = 10.5.
    EXPECT_DOUBLE_EQ(origin.x(), 5.5);
    EXPECT_DOUBLE_EQ(view->cardRect().width(), 375 - 11);
    EXPECT_DOUBLE_EQ(view->cardRect().height(), 115);
    EXPECT_DOUBLE_EQ(page->tableView()->rectForRow({0, 0}).top(), 8);
    // Pictures and lines at their places: the logo 10 in and 12 down, the texts 10 after it, the
    // figures 16 above the row's bottom, each text 4 after its picture.
    EXPECT_EQ(view->logoRect(), QRectF(10.5, 12, 44, 44));
    // Logo left 10.5, plus its width 44, plus the gap of 10.
    EXPECT_DOUBLE_EQ(view->nameRect().left(), 64.5);
    EXPECT_DOUBLE_EQ(view->nameRect().top(), 12);
    EXPECT_DOUBLE_EQ(view->locationRect().left(), view->nameRect().right() + 14);
    // Both centres come out of divisions, so they are compared with a tolerance and not bit for
    // bit.
    EXPECT_NEAR(view->locationRect().center().y(), view->nameRect().center().y(), 1e-9);
    EXPECT_DOUBLE_EQ(view->filingRect().center().y(), 60);
    // The top follows from the row's height: 120 - 16 - 18 = 86.
    EXPECT_EQ(view->rankingIconRect(), QRectF(64.5, 86, 18, 18));
    EXPECT_DOUBLE_EQ(view->rankingRect().left(), 64.5 + 18 + 4);
    EXPECT_DOUBLE_EQ(view->rankingRect().top(), 86);
    EXPECT_EQ(view->salaryIconRect(), QRectF(view->rankingRect().right() + 24, 86, 18, 18));
    EXPECT_DOUBLE_EQ(view->salaryRect().left(), view->salaryIconRect().right() + 4);

    // At ratio 2: the grey, then one pixel of edge, then the white card; the same at the bottom.
    const QImage drawn = Screenshot::render(view);
    // In pixels, so 50 points down: well between the card's top and bottom edges.
    const int mid = 100;
    EXPECT_EQ(drawn.pixelColor(0, mid), kGround);
    EXPECT_EQ(drawn.pixelColor(1, mid), kEdge);
    EXPECT_EQ(drawn.pixelColor(2, mid), QColor(Qt::white));
    // The last pixel column. The view is 365 points wide, so this is 729; the card ends at 364.5
    // points, which puts its edge in column 728 and grey in 729.
    const int right = int(view->width() * 2) - 1;
    EXPECT_EQ(drawn.pixelColor(right, mid), kGround);
    EXPECT_EQ(drawn.pixelColor(right - 1, mid), kEdge);
    EXPECT_EQ(drawn.pixelColor(right - 2, mid), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(300, 0), kEdge);
    EXPECT_EQ(drawn.pixelColor(300, 1), QColor(Qt::white));
    // The card is 115 points high, so its pixel rows are 0 to 229: the last of them is edge, and
    // row 230 is already the list's grey.
    EXPECT_EQ(drawn.pixelColor(300, 229), kEdge);
    EXPECT_EQ(drawn.pixelColor(300, 230), kGround);
    // Below the last card the list's grey, not white.
    EXPECT_EQ(Screenshot::render(page->tableView()).pixelColor(300, 2 * 400), kGround);
    // The logo round: its colour in the middle, the white card at its square's corner.
    EXPECT_EQ(drawn.pixelColor((view->logoRect().center() * 2).toPoint()), QColor(200, 30, 40));
    // One point in from the square's corner lies 21 points from the centre both ways, about 29.7
    // in all, beyond the circle's radius of 22. A logo drawn square would show its red here.
    EXPECT_EQ(drawn.pixelColor(((view->logoRect().topLeft() + QPointF(1, 1)) * 2).toPoint()), QColor(Qt::white));
    // The pictures are the named ones: the ranking picture's blue where the card shows it.
    for (const QString &name : {SchoolCardView::rankingIconName(), SchoolCardView::salaryIconName()})
        EXPECT_TRUE(Images::exists(name)) << name.toStdString();
    // The picture has its own pixel ratio, so the same point is scaled by that ratio in the file
    // and by 2 in the drawing.
    const QImage icon = Images::named(SchoolCardView::rankingIconName()).toImage();
    // Half-way across and three quarters down the 18-point picture, 13.5 points from its top.
    const QPointF inIcon(9, 18 * 0.75);
    EXPECT_EQ(icon.pixelColor((inIcon * icon.devicePixelRatio()).toPoint()).blue(), 240);
    // Comparing the drawing at the same spot as the file shows that the picture is painted in its
    // rectangle and not shifted. The blue channel alone is compared.
    EXPECT_EQ(drawn.pixelColor(((view->rankingIconRect().topLeft() + inIcon) * 2).toPoint()).blue(), 240);
}

// Runs the same checks on both screens that use the pager, whose rows differ in height: 44 points
// in the search and 38 in the catalogue.
TEST_F(SearchDrawingTest, TabRowsDrawTheirDividerAndUnderlineOnePixelThick)
{
    // Alpha 102 of 255 is 0.4. Over white each channel becomes 220 * 0.4 + 255 * 0.6 = 241, and
    // that is the colour looked for in the picture.
    const QColor line(220, 220, 220, 102);
    // Each line as it shows on the white row: light grey at 0.4.
    const auto over = [&](const QColor &ground) {
        const qreal a = line.alphaF();
        return QColor(qRound(line.red() * a + ground.red() * (1 - a)), qRound(line.green() * a + ground.green() * (1 - a)),
                      qRound(line.blue() * a + ground.blue() * (1 - a)));
    };
    reply(QStringLiteral("/api/major_category_list"), catalogue());
    auto *search = new SearchViewController;
    nav->pushViewController(search, false);
    settle();
    // Made here but pushed only in the second turn of the loop, so the search screen is still on
    // top while its pager is drawn.
    auto *catalogueWithTabs = new SearchMajorViewController;
    const struct
    {
        const char *what;
        SearchTabPager *pager;
        int row;
    } cases[] = {{"search", search->tabPager(), 44}, {"catalogue", nullptr, 38}};
    // Taken by copy because the table is const and the catalogue's pager is filled in on its turn.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        // A null pager marks the screen that is still to be opened; its pager is read only after
        // the push and the network's rest.
        if (!c.pager) {
            nav->pushViewController(catalogueWithTabs, false);
            settle();
            ASSERT_TRUE(idle());
            settle();
            c.pager = catalogueWithTabs->tabPager();
        }
        ASSERT_NE(c.pager, nullptr);
        // The divider is 30 high and centred in the row: it starts 7 down in a row of 44 and 4
        // down in one of 38.
        EXPECT_EQ(c.pager->dividerRect(), QRectF(375 / 2.0, (c.row - 30) / 2.0, 0.5, 30));
        EXPECT_EQ(c.pager->hairlineRect(), QRectF(0, c.row, 375, 0.5));
        const QImage drawn = Screenshot::render(c.pager);
        const int x = 375; // the divider's one pixel at 187.5
        const int y = c.row; // half-way down the row, in points
        // White on both sides of the divider's pixel proves that it is one pixel thick and not
        // smeared over two, as half a point at a wrong offset would be.
        EXPECT_EQ(drawn.pixelColor(x - 1, y), QColor(Qt::white));
        EXPECT_EQ(drawn.pixelColor(x, y), over(Qt::white));
        EXPECT_EQ(drawn.pixelColor(x + 1, y), QColor(Qt::white));
        // The underline: one pixel under the row, away from the marker.
        const int under = 2 * c.row;
        // Pixel 600 is point 300, in the right half, while the marker stands under the left tab.
        // Row 2 * 44 = 88 is the first pixel row below the tabs.
        EXPECT_EQ(drawn.pixelColor(600, under), over(Qt::white));
        EXPECT_NE(drawn.pixelColor(600, under + 1), over(Qt::white));
    }
}

// Switches tabs by mouse and then through the accessibility interface, and checks after each step
// that titles, marker and state agree.
TEST_F(SearchDrawingTest, TabTitlesAreDrawnInTheCurrentTabsColourAndFollowTheSwitch)
{
    reply(QStringLiteral("/api/major_category_list"), catalogue());
    auto *page = new SearchMajorViewController;
    nav->pushViewController(page, false);
    settle();
    ASSERT_TRUE(idle());
    settle();
    SearchTabPager *pager = page->tabPager();
    // How many pixels of a tab's area are drawn in the colour (its title's strokes).
    const auto inColour = [&](bool left, const QColor &colour) {
        const QImage drawn = Screenshot::render(pager);
        const QRect tab = pager->tabRect(left);
        // The marker under the current tab is blue too: only the title's part of the row counts.
        const QRect area(tab.topLeft() * 2, QSize(tab.width(), pager->markerRect().top()) * 2);
        int n = 0;
        // Only pixels of exactly this colour count. The blended ones at the strokes' edges are
        // left out, so the checks ask for a number above 20 and not for an exact one.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += drawn.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    };
    const QColor grey(202, 200, 212);
    const struct
    {
        const char *what;
        // Empty means no tap, so the first case sees the pager as it opens.
        std::optional<bool> tapLeft;
        bool currentLeft;
    } cases[] = {{"first open", std::nullopt, true}, {"right tapped", false, false}, {"left tapped again", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tapLeft)
            tapTab(pager, *c.tapLeft);
        settle();
        EXPECT_EQ(pager->isLeftShown(), c.currentLeft);
        EXPECT_GT(inColour(c.currentLeft, kBlue), 20);
        // Zero of the other colour, so a title painted twice or left in its old colour after the
        // switch fails.
        EXPECT_EQ(inColour(c.currentLeft, grey), 0);
        EXPECT_GT(inColour(!c.currentLeft, grey), 20);
        EXPECT_EQ(inColour(!c.currentLeft, kBlue), 0);
        // The marker lies under the current tab, at its place for the pages' offset.
        const QRect marker = pager->markerRect();
        // The marker's place is computed from the pages' scroll offset: 0 for the left page, one
        // pager width for the right.
        EXPECT_EQ(marker.left(), pager->markerLeftFor(c.currentLeft ? 0 : pager->width()));
        EXPECT_TRUE(pager->tabRect(c.currentLeft).contains(marker.center()));
        const QImage drawn = Screenshot::render(pager);
        EXPECT_EQ(drawn.pixelColor(marker.center() * 2), kBlue);
        const QRect otherTab = pager->tabRect(!c.currentLeft);
        // The same height under the other tab must not be blue, or a marker spanning both tabs
        // would pass.
        EXPECT_NE(drawn.pixelColor(QPoint(otherTab.center().x(), marker.center().y()) * 2), kBlue);
    }
    // Each tab reads as its title, a page tab selected while current, and a press taps it.
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(pager);
    ASSERT_NE(row, nullptr);
    const struct
    {
        int index;
        const char *title;
    } names[] = {{0, "search_major_bk"}, {1, "search_major_zk"}};
    // The taps above end on the left tab, so the first press must leave it there and the second
    // must switch to the right.
    for (const auto &n : names) {
        QAccessibleInterface *tab = row->child(n.index);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->text(QAccessible::Name), Strings::localized(n.title));
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        // Accessibility rectangles are in screen coordinates, so the tab's own rectangle is mapped
        // from the pager before comparing.
        EXPECT_EQ(tab->rect(), QRect(pager->mapToGlobal(pager->tabRect(n.index == 0).topLeft()), pager->tabRect(n.index == 0).size()));
        ASSERT_NE(tab->actionInterface(), nullptr);
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        EXPECT_EQ(page->isSelectLeftOrRight, n.index == 0);
        // The child is fetched again so that the state is read after the switch; exactly one of
        // the two tabs may report itself selected.
        EXPECT_TRUE(row->child(n.index)->state().selected);
        EXPECT_FALSE(row->child(1 - n.index)->state().selected);
    }
}

// Opens the first category and looks at its header and its one row side by side, since both draw
// the same edge.
TEST_F(SearchDrawingTest, CatalogueHeadersAndRowsHaveHairlineEdgesAndTheArrowAtItsSize)
{
    reply(QStringLiteral("/api/major_category_list"), catalogue());
    auto *page = new SearchMajorViewController;
    nav->pushViewController(page, false);
    settle();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->leftDataList.size() == 2; }));
    ASSERT_TRUE(idle());
    settle();
    TableView *list = page->leftTableView();
    auto *closed = qobject_cast<MajorCatalogueHeaderView *>(list->headerViewForSection(0));
    ASSERT_NE(closed, nullptr);
    // The arrow is centred in a header 55 high: 22.5 + 10 / 2 = 27.5.
    EXPECT_EQ(closed->arrowRect(), QRectF(16, 22.5, 5.5, 10));
    EXPECT_EQ(closed->arrowAngle(), 0);
    closed->button()->click();
    settle();
    // Asked for again after the click, so the test does not depend on the table keeping the same
    // header widget.
    auto *open = qobject_cast<MajorCatalogueHeaderView *>(list->headerViewForSection(0));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->arrowAngle(), 90); // animations end at once in tests
    ASSERT_EQ(list->numberOfRows(0), 1);

    // Header and row: one device pixel of edge inside each, white inside it.
    TableViewCell *row = list->cellForRow({0, 0});
    // Also covers a missing row: the cast of null is null, and the test stops before anything is
    // rendered.
    ASSERT_NE(qobject_cast<MainCell *>(row), nullptr);
    // The casts give both views one type, which the braced list needs.
    for (QWidget *view : {static_cast<QWidget *>(open), static_cast<QWidget *>(row)}) {
        SCOPED_TRACE(view->metaObject()->className());
        const QImage drawn = Screenshot::render(view);
        const int midY = drawn.height() / 2;
        EXPECT_EQ(drawn.pixelColor(0, midY), kEdge);
        EXPECT_EQ(drawn.pixelColor(1, midY), QColor(Qt::white));
        // Pixel 600 is point 300, far from the side edges, so what shows here is the top edge
        // alone.
        EXPECT_EQ(drawn.pixelColor(600, 0), kEdge);
        EXPECT_EQ(drawn.pixelColor(600, 1), QColor(Qt::white));
        EXPECT_EQ(drawn.pixelColor(600, drawn.height() - 1), kEdge);
        EXPECT_EQ(drawn.pixelColor(600, drawn.height() - 2), QColor(Qt::white));
    }
    // The arrow's picture where the open header draws it turned down.
    const QImage drawn = Screenshot::render(open);
    // Searches a small area around the arrow's box, pixels 32 to 43 across and 45 to 65 down.
    // White is 255 and the edge 238 in red, so a value under 230 can come from neither and must be
    // the arrow.
    bool arrowDrawn = false;
    for (int y = 45; y < 66 && !arrowDrawn; ++y)
        for (int x = 30; x < 46 && !arrowDrawn; ++x)
            arrowDrawn = drawn.pixelColor(x, y).red() < 230;
    EXPECT_TRUE(arrowDrawn);
}
