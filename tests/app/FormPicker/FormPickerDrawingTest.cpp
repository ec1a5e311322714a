// What the slot pickers draw, read at ratio 2: the search strip's hairline edge, the cards at their
// half-point places with a one-pixel edge, the texts of the school and major cards at their places
// and in their runs (faces, sizes, colours), the pictures in their boxes and the logo cut round.
#include "FormPickerFixture.h"
#include "TestUtil.h"

#include "Screenshot.h"

#include "Controller/Form/FormSearchMajorViewController.h"
#include "Controller/Form/FormSearchSchoolViewController.h"
#include "Controller/Form/FormSelectCollectedMajViewController.h"
#include "Controller/Form/FormSelectCollectedSchViewController.h"
#include "Controller/Form/FormSelectMajorViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "ui/ExactPlacement.h"
#include "View/SearchNoDataView.h"
#include "View/Form/FormPickerCardView.h"
#include "View/Form/FormSearchStrip.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/SearchBar.h"

#include <QLineEdit>

#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// kEdge serves twice: for the one-pixel edges of cards and strip, and for the ground of the search
// field. kGround is the grey around the cards.
const QColor kGround(246, 246, 246);
const QColor kEdge(238, 238, 238);
const QColor kDark(57, 57, 74);
const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);

// Feeds the pickers fixed replies from the fake server, then checks them in two ways: by pixels of
// the rendered window, and by asking a card for the box, text or picture of a named part.
class FormPickerDrawingTest : public FormPickerTest
{
protected:
    void SetUp() override
    {
        FormPickerTest::SetUp();
        // Pictures kept from an earlier test would hide whether the logo is loaded, so each test
        // starts without them.
        ImageLoader::clearMemoryCache();
        // A plain single-colour logo lets one pixel tell whether it was drawn.
        server.setReply("/logos/red.png", FakeServer::Reply::text(TestUtil::pngOf(QColor(200, 30, 40)), "image/png"));
        // These values come back in the expected texts: 0.42 as 42, 0.26 as 26 with a percent
        // sign, 612 and 5 as they are. Changing one means changing the run cases too.
        QJsonObject first{{"sch_id", "10284"}, {"sch_name", "南京大学"}, {"sch_loc", "江苏·南京"},
                          {"safe_ratio", 0.42}, {"toudang_year", 2016}, {"toudang_score", 612},
                          {"sch_rank_index", 5}, {"salary_ratio", 0.26}, {"is_recommend", true},
                          {"sch_logo", server.url("/logos/red.png").toString()}};
        // A copy with its own id and no recommendation, so the lists hold two distinct schools,
        // one of each kind.
        QJsonObject second = first;
        second.insert("sch_id", "10335");
        second.insert("is_recommend", false);
        const QJsonObject schools{{"code", 0}, {"data", QJsonObject{{"sch_list", QJsonArray{first, second}}}}};
        // Recommended and collected lists get the same reply, so their rows can be held to the
        // same measures.
        server.setReply("/api/zyb_recommend_sch", FakeServer::Reply::json(schools));
        server.setReply("/api/zyb_collected_sch", FakeServer::Reply::json(schools));
        const QJsonObject major{{"major_id", "080901"}, {"major_name", "计算机科学与技术"}, {"salary", 9800},
                                {"people_cnt", 120}, {"avg_score", 628}, {"avg_year", 2016}, {"is_recommend", true}};
        const QJsonObject majors{{"code", 0}, {"data", QJsonObject{{"major_list", QJsonArray{major}}}}};
        server.setReply("/api/zyb_recommend_major", FakeServer::Reply::json(majors));
        server.setReply("/api/zyb_collected_major", FakeServer::Reply::json(majors));
    }

    // Takes the picture only after the progress overlay is dismissed and pending work has settled;
    // otherwise the overlay could cover the pixels being probed. Call it after the awaited data
    // has arrived.
    QImage drawn()
    {
        ProgressHUD::dismiss();
        settle();
        return Screenshot::render(window.get());
    }

    // A device pixel of the window's picture at a point of a widget (points, may be half points).
    QColor at(const QImage &image, QWidget *w, QPointF p) const
    {
        // The device pixel the point falls in.
        const QPointF inWindow = (QPointF(w->mapTo(window.get(), QPoint(0, 0))) + p) * 2;
        // Points are doubled to pixels and rounded down, so quarter points hit the middle of a
        // pixel. With the widget at the window's left edge, 5.25 gives 10.5 and pixel 10, while
        // 5.75 gives 11.5 and pixel 11.
        return image.pixelColor(int(std::floor(inWindow.x())), int(std::floor(inWindow.y())));
    }

    // Reports a missing card but still returns null, since a function with a result can't use
    // ASSERT. The helpers below therefore test the pointer before using it.
    static FormPickerCardView *card(TableViewCell *cell)
    {
        auto *view = cell->findChild<FormPickerCardView *>(QStringLiteral("card"));
        EXPECT_NE(view, nullptr);
        return view;
    }

    // A part's box in the points of its row.
    static QRectF inRow(TableViewCell *cell, const QString &name)
    {
        FormPickerCardView *view = card(cell);
        if (!view)
            return {};
        EXPECT_TRUE(view->hasPart(name)) << name.toStdString();
        // mapTo() works in whole points, so a half point in the result can only come from
        // partRect() itself. The sum puts parts of different cards on the same footing, the row's
        // top left corner.
        return view->partRect(name).translated(QPointF(view->mapTo(cell, QPoint(0, 0))));
    }

    // The text with its fonts and colours, or an empty one when the row has no card, so that the
    // caller's checks fail without a crash.
    static AttributedString runs(TableViewCell *cell, const QString &name)
    {
        FormPickerCardView *view = card(cell);
        EXPECT_TRUE(view && view->hasPart(name)) << name.toStdString();
        return view ? view->partText(name) : AttributedString();
    }

    // Gives a null pixmap both for a row without a card and for a part whose picture is null,
    // which lets a test poll it while a logo loads.
    static QPixmap picture(TableViewCell *cell, const QString &name)
    {
        FormPickerCardView *view = card(cell);
        EXPECT_TRUE(view && view->hasPart(name)) << name.toStdString();
        return view ? view->partPicture(name) : QPixmap();
    }

    // The card's edges at ratio 2: grey outside, its edge's colour on the one device pixel at the
    // half point, white inside.
    void expectCardEdges(const QImage &image, TableViewCell *cell, qreal top, qreal height)
    {
        // The side edges are probed at half height, well away from the corners.
        const qreal midY = top + height / 2;
        struct Edge
        {
            qreal x;
            QColor colour;
        };
        // The card's sides lie at 5.5 and at 375 - 5.5 = 369.5. On the left, pixel 10 is ground,
        // pixel 11 the edge and pixel 12 white; on the right, pixels 739, 738 and 737 mirror that.
        const Edge edges[] = {{5.25, kGround}, {5.75, kEdge}, {6.25, Qt::white},
                              {369.75, kGround}, {369.25, kEdge}, {368.75, Qt::white}};
        for (const Edge &e : edges) {
            SCOPED_TRACE(e.x);
            EXPECT_EQ(at(image, cell, QPointF(e.x, midY)), e.colour);
        }
        // 187 is close to the middle of the 375 wide row. For a 120 high row the card runs from 3
        // to 117, so 2.75 and 117.25 are ground while 3.25 and 116.75 lie on the edge.
        EXPECT_EQ(at(image, cell, QPointF(187, top - 0.25)), kGround);
        EXPECT_EQ(at(image, cell, QPointF(187, top + 0.25)), kEdge);
        EXPECT_EQ(at(image, cell, QPointF(187, top + 0.75)), Qt::white);
        EXPECT_EQ(at(image, cell, QPointF(187, top + height - 0.25)), kEdge);
        EXPECT_EQ(at(image, cell, QPointF(187, top + height + 0.25)), kGround);
    }
};

TEST_F(FormPickerDrawingTest, SearchStripHasAHairlineEdge)
{
    auto *picker = openOverOpener(new FormSelectSchoolViewController);
    // The picture is taken only once both schools are in, so that loading can't change the screen
    // in between.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 2; }));
    const QImage image = drawn();
    QWidget *strip = picker->view()->findChild<QWidget *>(QStringLiteral("searchStrip"));
    ASSERT_NE(strip, nullptr);
    // The probe points below are written for exactly this size; with another one they would miss
    // the edges.
    ASSERT_EQ(strip->size(), QSize(375, 45));
    struct Probe
    {
        QPointF p;
        QColor colour;
    };
    // The edge on the outermost device pixel of each side, white on the next one in; the field
    // (238) in the middle.
    const Probe probes[] = {{{187, 0.25}, kEdge},  {{187, 0.75}, Qt::white}, {{187, 44.75}, kEdge},
                            {{187, 44.25}, Qt::white}, {{0.25, 22}, kEdge},  {{0.75, 22}, Qt::white},
                            {{374.75, 22}, kEdge},  {{374.25, 22}, Qt::white}, {{187, 22}, kEdge}};
    // Taking the bottom as an example, 44.75 is pixel 89, the last of the strip's 90, and 44.25 is
    // pixel 88, already inside.
    for (const Probe &probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.p.x() << "," << probe.p.y());
        EXPECT_EQ(at(image, strip, probe.p), probe.colour);
    }
}

// The strip paints the field, its glass and its hint; the button over the field, which a press
// reaches, covers just the field.
TEST_F(FormPickerDrawingTest, SearchFieldIsDrawnUnderItsButton)
{
    auto *picker = openOverOpener(new FormSelectSchoolViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 2; }));
    const QImage image = drawn();
    auto *strip = picker->view()->findChild<FormSearchStrip *>(QStringLiteral("searchStrip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(picker->searchField()->parentWidget(), strip);
    // 6 + 363 = 369, which leaves 6 points on either side of the 375 wide strip.
    EXPECT_EQ(picker->searchField()->geometry(), QRect(6, 8, 363, 28));
    EXPECT_EQ(picker->searchField()->accessibleName(), "搜索学校");
    // White beside the field, its grey ground inside it past the corners.
    EXPECT_EQ(at(image, strip, QPointF(3, 22)), Qt::white);
    // These two points lie 2 below the field's top and 3 before its right end, so they show that
    // the grey reaches close to both.
    EXPECT_EQ(at(image, strip, QPointF(187, 10)), kEdge);
    EXPECT_EQ(at(image, strip, QPointF(366, 22)), kEdge);
    // The glass (its ring's grey) and the hint lie after it inside the field, in the order drawn.
    const QRect glass = strip->glassRect();
    const QRect hint = strip->hintRect();
    EXPECT_EQ(glass.topLeft(), QPoint(8, 14));
    // QRect::right() is the last column inside the box, so adding 1 gives the true end of the
    // glass; the 2 is the gap before the hint.
    EXPECT_EQ(hint.left(), glass.right() + 1 + 2);
    EXPECT_TRUE(strip->fieldRect().contains(hint));
    // Counts the device pixels in a box that are clearly darker than the field. Its ground has a
    // red of 238, so the limit of 220 leaves out ground and white. Steps of half a point starting
    // at a quarter visit each pixel once, and the + 1 makes up for QRect's inclusive bottom and
    // right.
    auto inked = [&](const QRect &box) {
        int n = 0;
        for (qreal y = box.top() + 0.25; y < box.bottom() + 1; y += 0.5)
            for (qreal x = box.left() + 0.25; x < box.right() + 1; x += 0.5)
                if (at(image, strip, QPointF(x, y)).red() < 220)
                    ++n;
        return n;
    };
    // Lower bounds only: they prove that something is drawn there without fixing the shape of
    // glass or glyphs, which can differ with the font.
    EXPECT_GT(inked(glass), 10);
    EXPECT_GT(inked(hint), 40);
    // Nothing is drawn between the hint's end and the field's.
    EXPECT_EQ(inked(QRect(hint.right() + 2, 9, 360 - hint.right(), 26)), 0);
}

TEST_F(FormPickerDrawingTest, CardsLieAtTheirHalfPointsInEveryPicker)
{
    // One entry for each kind of card row. The two functions hide the concrete controller type, so
    // one loop can open, await and measure them all.
    struct Screen
    {
        const char *name;
        std::function<BaseViewController *()> open;
        // Each cast is valid only because the same entry's open() created that very type; keep the
        // two in step when adding a screen.
        std::function<bool(BaseViewController *)> loaded;
        TableViewIndexPath row;
        qreal rowHeight;
    };
    // In the two pickers section 0 is the entry row and the list is in section 1; the collected
    // screens have their list in section 0.
    const Screen screens[] = {
        {"school picker", [] { return new FormSelectSchoolViewController; },
         [](BaseViewController *s) { return static_cast<FormSelectSchoolViewController *>(s)->schoolList.size() == 2; },
         {1, 0}, 120},
        {"school picker entry", [] { return new FormSelectSchoolViewController; },
         [](BaseViewController *s) { return static_cast<FormSelectSchoolViewController *>(s)->schoolList.size() == 2; },
         {0, 0}, 50},
        {"collected schools", [] { return new FormSelectCollectedSchViewController; },
         [](BaseViewController *s) { return static_cast<FormSelectCollectedSchViewController *>(s)->schoolList.size() == 2; },
         {0, 1}, 120},
        {"major picker", [] { return new FormSelectMajorViewController; },
         [](BaseViewController *s) { return static_cast<FormSelectMajorViewController *>(s)->majorList.size() == 1; },
         {1, 0}, 81},
        {"collected majors", [] { return new FormSelectCollectedMajViewController; },
         [](BaseViewController *s) { return static_cast<FormSelectCollectedMajViewController *>(s)->majorList.size() == 1; },
         {0, 0}, 81},
    };
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.name);
        BaseViewController *picker = openOverOpener(screen.open());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return screen.loaded(picker); }));
        // The loop holds only a base pointer, so the table is found by its type in the view.
        auto *table = picker->view()->findChild<TableView *>();
        ASSERT_NE(table, nullptr);
        TableViewCell *cell = table->cellForRow(screen.row);
        ASSERT_NE(cell, nullptr);
        // The card's expected height is worked out from the row's: 120 gives 114, 81 gives 75 and
        // 50 gives 44. A wrong row height is caught here before it confuses the pixel checks.
        ASSERT_EQ(cell->height(), int(screen.rowHeight));
        const QImage image = drawn();
        // 3 from the row's top and bottom, 5.5 from its sides.
        expectCardEdges(image, cell, 3, screen.rowHeight - 6);
        // The next screen is opened over the same opener, so the stack is taken back to its root
        // and allowed to settle first.
        nav->popToRootViewController(false);
        settle();
    }
}

TEST_F(FormPickerDrawingTest, SchoolCardPlacesItsPartsAndSetsItsRuns)
{
    auto *picker = openOverOpener(new FormSelectSchoolViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 2; }));
    TableViewCell *cell = picker->tableView()->cellForRow(TableViewIndexPath{1, 0});
    ASSERT_NE(cell, nullptr);

    // The card starts 5.5 from the row's left and 3 from its top: every part keeps that half point.
    const QRectF name = inRow(cell, "schoolName");
    const QRectF place = inRow(cell, "schoolPlace");
    const QRectF admission = inRow(cell, "admissionLine");
    const QRectF rankIcon = inRow(cell, "rankingIcon");
    const QRectF ranking = inRow(cell, "rankingText");
    const QRectF moneyIcon = inRow(cell, "salaryIcon");
    const QRectF salary = inRow(cell, "salaryText");
    // The logo lies 10 and 12 into the card: 5.5 + 10 = 15.5 and 3 + 12 = 15. The texts then start
    // 10 after it, at 15.5 + 44 + 10 = 69.5.
    EXPECT_EQ(inRow(cell, "schoolLogo"), QRectF(15.5, 15, 44, 44));
    EXPECT_EQ(name.topLeft(), QPointF(69.5, 15));
    // The place follows the measured end of the name, so no fixed number can be given.
    // EXPECT_DOUBLE_EQ allows for the rounding in such sums.
    EXPECT_DOUBLE_EQ(place.left(), name.right() + 14);
    EXPECT_DOUBLE_EQ(place.center().y(), name.center().y());
    // The line is centred on 120 points counted from the card's top, not on the card's own 114. A
    // 20 high line would start at 3 + 50 = 53, with its middle at 63, 3 below the middle of the
    // row.
    EXPECT_EQ(admission.topLeft(), QPointF(69.5, 3 + (120 - admission.height()) / 2));
    EXPECT_EQ(rankIcon, QRectF(69.5, 3 + 86, 18, 18));
    EXPECT_EQ(ranking.topLeft(), QPointF(rankIcon.right() + 4, 89));
    // The bottom line is a chain: each part starts from the end of the one before, so a longer
    // ranking text pushes the salary to the right.
    EXPECT_EQ(moneyIcon, QRectF(ranking.right() + 24, 89, 18, 18));
    EXPECT_EQ(salary.topLeft(), QPointF(moneyIcon.right() + 4, 89));
    // The size in points, whatever pixel ratio the picture has, so it can be compared with boxes
    // in points.
    const QSizeF badge = Images::named(QStringLiteral("volunteer_recommend")).deviceIndependentSize();
    EXPECT_EQ(inRow(cell, "recommendBadge"), QRectF(QPointF(369.5 - badge.width(), 3), badge));
    // Copies of one pixmap share a cache key, so equal keys show that the card holds this very
    // picture without comparing pixels.
    EXPECT_EQ(picture(cell, "rankingIcon").cacheKey(),
              Images::named(QStringLiteral("Ranking_icon36x")).cacheKey());
    EXPECT_EQ(picture(cell, "salaryIcon").cacheKey(),
              Images::named(QStringLiteral("money_icon36X")).cacheKey());

    // Each run: which line, a character in it, its face's family part and weight, its size, its colour.
    struct Run
    {
        const char *line;
        QString part;
        QFont::Weight weight;
        int size;
        QColor colour;
    };
    // Several runs of one line are listed separately, because numbers stand out in size, weight
    // and colour from the words around them.
    const Run cases[] = {
        {"schoolName", "南京", QFont::Light, 18, kDark},
        {"schoolPlace", "江苏", QFont::Light, 12, kGrey},
        {"admissionLine", "年", QFont::Medium, 12, kGrey},
        {"admissionLine", "612", QFont::Bold, 18, kBlue},
        {"admissionLine", "42", QFont::Medium, 16, kBlue},
        {"rankingText", "综合", QFont::Light, 12, kGrey},
        {"rankingText", "5", QFont::Medium, 16, kBlue},
        {"salaryText", "26", QFont::Medium, 16, kBlue},
    };
    for (const Run &r : cases) {
        SCOPED_TRACE(std::string(r.line) + " " + r.part.toStdString());
        const AttributedString text = runs(cell, r.line);
        // The last occurrence is probed, and only its first character. A part that is not found
        // gives -1 and stops the test before fontAt() is asked for it.
        const int i = int(text.string().lastIndexOf(r.part));
        ASSERT_GE(i, 0) << text.string().toStdString();
        EXPECT_EQ(text.fontAt(i).weight(), r.weight);
        EXPECT_EQ(text.fontAt(i).pixelSize(), r.size);
        EXPECT_EQ(text.colorAt(i), r.colour);
    }
    const AttributedString salaryRuns = runs(cell, "salaryText");
    // The sign keeps the number's blue but is set at 12 beside the number's 16, so it is a run of
    // its own; the line's first character is still grey.
    const int percent = int(salaryRuns.string().indexOf(u'%'));
    ASSERT_GE(percent, 0);
    EXPECT_EQ(salaryRuns.fontAt(percent).pixelSize(), 12);
    EXPECT_EQ(salaryRuns.colorAt(percent), kBlue);
    EXPECT_EQ(salaryRuns.colorAt(0), kGrey);
}

TEST_F(FormPickerDrawingTest, SchoolLogoIsDrawnRound)
{
    auto *picker = openOverOpener(new FormSelectSchoolViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 2; }));
    TableViewCell *cell = picker->tableView()->cellForRow(TableViewIndexPath{1, 0});
    ASSERT_NE(cell, nullptr);
    // The logo comes with a request of its own after the list, so the rows being there is not
    // enough.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !picture(cell, "schoolLogo").isNull(); }));
    const QImage image = drawn();
    // The logo's colour in the circle's middle, the white card at the square's corner.
    EXPECT_EQ(at(image, cell, QPointF(15.5 + 22, 15 + 22)), QColor(200, 30, 40));
    // The point is half a point inside the logo's square at 15.5, 15. It lies 21.5 from the centre
    // in both directions, about 30 away, and so outside a circle of radius 22.
    EXPECT_EQ(at(image, cell, QPointF(16, 15.5)), QColor(Qt::white));
}

TEST_F(FormPickerDrawingTest, EntryAndMajorCardsPlaceTheirTexts)
{
    auto *picker = openOverOpener(new FormSelectMajorViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->majorList.size() == 1; }));
    // Section 0 is the entry row, section 1 the majors; both kinds of card are measured on one
    // screen.
    TableViewCell *entry = picker->tableView()->cellForRow(TableViewIndexPath{0, 0});
    TableViewCell *cell = picker->tableView()->cellForRow(TableViewIndexPath{1, 0});
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(cell, nullptr);

    // The entry row: its title 15.5 into the card, the arrow 19.5 from the card's right, both
    // centred on the card (3 to 47).
    const QRectF title = inRow(entry, "entryTitle");
    const QRectF arrow = inRow(entry, "entryArrow");
    EXPECT_DOUBLE_EQ(title.left(), 5.5 + 15.5);
    EXPECT_DOUBLE_EQ(title.center().y(), 25);
    EXPECT_DOUBLE_EQ(arrow.right(), 369.5 - 19.5);
    EXPECT_DOUBLE_EQ(arrow.center().y(), 25);
    EXPECT_EQ(picture(entry, "entryArrow").cacheKey(),
              Images::named(QStringLiteral("right_grey")).cacheKey());
    // The title is a single run as far as this test goes: its first character stands for it.
    EXPECT_EQ(runs(entry, "entryTitle").fontAt(0).pixelSize(), 18);
    EXPECT_EQ(runs(entry, "entryTitle").colorAt(0), kDark);

    // The major card (3 to 78, centre 40.5): the name 17.5 and 17 into it, the salary 10 under the
    // name, the enrolment ending 23.5 from the card's right with its bottom 6 above the centre, the
    // average under it from 6 below the centre.
    const QRectF name = inRow(cell, "majorName");
    const QRectF salary = inRow(cell, "salaryText");
    const QRectF people = inRow(cell, "peopleText");
    const QRectF average = inRow(cell, "averageText");
    // In the row's points the name starts at 5.5 + 17.5 = 23 and 3 + 17 = 20.
    EXPECT_EQ(name.topLeft(), QPointF(23, 20));
    EXPECT_EQ(salary.topLeft(), QPointF(23, name.bottom() + 10));
    // Both right-hand texts end at 369.5 - 23.5 = 346, so their left ends move with their length.
    // Around the centre of 40.5 one ends at 34.5 and the other starts at 46.5.
    EXPECT_DOUBLE_EQ(people.right(), 346);
    EXPECT_DOUBLE_EQ(people.bottom(), 34.5);
    EXPECT_DOUBLE_EQ(average.right(), 346);
    EXPECT_DOUBLE_EQ(average.top(), 46.5);
    // The name grows from the left and the average from the right, so this makes sure that they
    // don't run into each other.
    EXPECT_LE(name.right(), average.left());

    struct Run
    {
        const char *line;
        QString part;
        int size;
        QColor colour;
    };
    // Weights are left out here; size and colour tell the numbers, 13 and blue, from the words, 12
    // and grey.
    const Run cases[] = {
        {"majorName", "计算机", 18, kDark}, {"salaryText", "9800", 12, kGrey}, {"peopleText", "招生", 12, kGrey},
        {"peopleText", "120", 13, kBlue},  {"averageText", "年平均分", 12, kGrey}, {"averageText", "628", 13, kBlue},
    };
    for (const Run &r : cases) {
        SCOPED_TRACE(std::string(r.line) + " " + r.part.toStdString());
        const AttributedString text = runs(cell, r.line);
        const int i = int(text.string().lastIndexOf(r.part));
        ASSERT_GE(i, 0) << text.string().toStdString();
        EXPECT_EQ(text.fontAt(i).pixelSize(), r.size);
        EXPECT_EQ(text.colorAt(i), r.colour);
    }
    const QSizeF badge = Images::named(QStringLiteral("volunteer_recommend")).deviceIndependentSize();
    EXPECT_EQ(inRow(cell, "recommendBadge"), QRectF(QPointF(369.5 - badge.width(), 3), badge));
}

TEST_F(FormPickerDrawingTest, SalaryBadgesAreRoundedHoweverNarrow)
{
    // Builds one search result. The two rows differ only in id and salary, 9800 against 0, so any
    // difference between the badges comes from the salary.
    auto m = [](const char *id, int salary) {
        return QJsonObject{{"major_id", id}, {"major_name", "经济学"}, {"salary", salary}, {"job_wide", "较宽"}};
    };
    // The search reply has its list directly beside the code, unlike the picker replies in SetUp,
    // which nest theirs under "data".
    server.setReply("/api/search_major",
                    FakeServer::Reply::json(QJsonObject{{"code", 0}, {"list", QJsonArray{m("1", 9800), m("2", 0)}}}));
    auto *picker = openOverOpener(new FormSelectMajorViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->majorList.size() == 1; }));
    // The search screen is opened from a loaded picker, the way a person gets there, and not on
    // its own.
    picker->gotoSearch();
    settle();
    auto *search = qobject_cast<FormSearchMajorViewController *>(top());
    ASSERT_NE(search, nullptr);
    search->searchBar()->textField()->setText(QStringLiteral("经济"));
    QTest::keyClick(search->searchBar()->textField(), Qt::Key_Return);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return search->majorList.size() == 2; }));
    const QImage image = drawn();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        TableViewCell *cell = search->tableView()->cellForRow(TableViewIndexPath{0, row});
        ASSERT_NE(cell, nullptr);
        auto *badge = cell->findChild<QLabel *>("salaryBadge");
        ASSERT_NE(badge, nullptr);
        // Blue at the middle of its left side, the white row at its corner.
        EXPECT_EQ(at(image, badge, QPointF(1, badge->height() / 2.0)), kBlue);
        // A square badge would be blue here, half a point in from its corner. The check at
        // mid-height shows that the blue does reach the left side, so white here means a rounded
        // corner and not a badge drawn elsewhere.
        EXPECT_EQ(at(image, badge, QPointF(0.5, 0.5)), QColor(Qt::white));
    }
}

TEST_F(FormPickerDrawingTest, EmptySearchIsCentredOnTheWholeScreen)
{
    // Code 0 with an empty list is a search that succeeded and found nothing, which is what brings
    // up the empty view.
    server.setReply("/api/search_school", FakeServer::Reply::json(QJsonObject{{"code", 0}, {"list", QJsonArray{}}}));
    auto *picker = openOverOpener(new FormSelectSchoolViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 2; }));
    picker->gotoSearch();
    settle();
    auto *search = qobject_cast<FormSearchSchoolViewController *>(top());
    ASSERT_NE(search, nullptr);
    search->searchBar()->textField()->setText(QStringLiteral("无"));
    QTest::keyClick(search->searchBar()->textField(), Qt::Key_Return);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return search->noDataView()->isVisible(); }));
    settle();
    // 400 high with its middle on the screen's middle: its top 133.5 from the screen's top, under
    // the bars, and its picture a quarter of the screen's height below that.
    QWidget *empty = search->noDataView();
    // A widget's own position is in whole points and can't express 133.5, so the exact rectangle
    // is taken from ExactPlacement and then moved into the window's points.
    const QRectF frame = ExactPlacement::drawnRect(empty).translated(QPointF(empty->mapTo(window.get(), QPoint(0, 0))));
    // The window is 375 by 667: (667 - 400) / 2 = 133.5 above and the same below, with the bars
    // not subtracted.
    EXPECT_EQ(frame, QRectF(0, (667 - 400) / 2.0, 375, 400));
    // Called for its effect only: it dismisses the overlay and settles the window before the
    // picture is saved; the returned image is not needed.
    drawn();
    const QImage image = Screenshot::save(window.get(), QStringLiteral("form_search_school_empty"));
    // imageRect() is relative to the empty view, so the frame's corner, half point included, is
    // added.
    const QRectF picture = SearchNoDataView::imageRect().translated(frame.topLeft());
    // Walks down the picture's centre line one device pixel at a time and stops at the first that
    // is not white. This proves that something is drawn inside the box, without depending on the
    // picture's content.
    bool drawnThere = false;
    for (qreal y = picture.top() + 1; y < picture.bottom() - 1 && !drawnThere; y += 0.5)
        drawnThere = at(image, window.get(), QPointF(picture.center().x(), y)) != QColor(Qt::white);
    EXPECT_TRUE(drawnThere);
    // Above the picture's top nothing of it shows.
    EXPECT_EQ(at(image, window.get(), QPointF(picture.center().x(), picture.top() - 1)), QColor(Qt::white));
}

} // namespace
