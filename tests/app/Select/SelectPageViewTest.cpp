// The select screen's result page on its own: sort buttons, rows of each kind and their texts, the pie.
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "Model/SchoolMajorInfo.h"
#include "TempHome.h"
#include "TestUtil.h"
#include "Util/ToolsUtil.h"
#include "ui/ExactPlacement.h"
#include "View/Select/CommonPieView.h"
#include "View/Select/InfoTableViewCell.h"
#include "View/Select/SchoolUITableViewCell.h"
#include "View/Select/SelectPageView.h"
#include "View/Select/SelectPageViewDelegate.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/TableView.h"
#include "ui/PlainLabel.h"
#include "ui/Fonts.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <QAccessible>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Exercises one result page by itself, with no controller or server behind it. The fixture builds
// a page of a given kind; a test then fills that kind's list, calls reloadData and spins the event
// loop, so that the rows exist before it reads their texts, rects and colours. What the page asks
// of its owner lands in the recording delegate as one short word per call, so order and repeats
// can be compared. Kind, button count, titles and delegate are set before loadSubviews, and the
// saved user score before the page is made.
struct RecordingDelegate : SelectPageViewDelegate
{
    QStringList calls;
    void gotoSelectCondition() override { calls << "condition"; }
    void gotoLeftSort() override { calls << "left"; }
    void gotoMiddleSort() override { calls << "middle"; }
    void gotoRightSort() override { calls << "right"; }
    void openURL(const QString &address) override { calls << "open " + address; }
    void loadData() override { calls << "load"; }
    void loadMoreData() override { calls << "more"; }
};

// gtest builds a new fixture for each test, so the recorded calls start empty every time.
class SelectPage : public AppHomeTest
{
protected:
    // With animations off, a short spin is enough for a page to reach its final state. The switch
    // is static, so TearDown turns it on again for the tests that follow.
    void SetUp() override { Animations::setEnabled(false); }
    void TearDown() override { Animations::setEnabled(true); }

    // Returns a shown page with its buttons made but no rows; the caller fills the list and
    // reloads. Kinds 0, 1 and 2 are schools, majors and wishes, and another number gives a page
    // without rows.
    std::unique_ptr<SelectPageView> make(int kind)
    {
        auto page = std::make_unique<SelectPageView>();
        page->resize(375, 520);
        page->selectInfoType = kind;
        // Schools have two sorts and so no middle button. The middle title is still set below for
        // that kind, and no button shows it.
        page->sortButtonCount = kind == 0 ? 2 : 3;
        page->setLeftButtonTitle("L");
        page->setMiddleButtonTitle("M");
        page->setRightButtonTitle("R");
        page->delegate = &delegate;
        page->loadSubviews();
        page->show();
        return page;
    }
    // Only the admission ratio varies here. The other fields give a row with a ranking after its
    // name and three chips: place, 211 and type. A negative ratio stands for no known chance.
    static std::shared_ptr<SchoolInfo> school(double safeRatio)
    {
        auto s = std::make_shared<SchoolInfo>();
        s->schName = QStringLiteral("郑州大学");
        s->schRankName = QStringLiteral("综合排名第40名");
        s->schLoc = QStringLiteral("河南·郑州");
        s->is211 = true;
        s->schType = QStringLiteral("综合");
        s->safeRatio = safeRatio;
        s->url = QStringLiteral("http://x/school/1");
        return s;
    }

    // Pages hold a plain pointer to this. They are locals of the test body, so they are gone
    // before the fixture and its delegate are destroyed.
    RecordingDelegate delegate;
};

} // namespace

TEST_F(SelectPage, TheAdmissionTextAndWedgeComeFromTheDisplayOnly)
{
    struct Case
    {
        bool hasScore;
        double ratio;
        const char *text;
        double sweep;
    };
    const Case cases[] = {{true, 0.456, "46%", 164.16}, {true, -1, "-", 0}, {false, 0.9, "-", 0}, {true, 0, "0%", 0}, {true, 1, "100%", 360}};
    for (const Case &c : cases) {
        // The saved config outlives a single case, so the case without a score must write an empty
        // map to remove the score saved by the one before it.
        if (c.hasScore) {
            QVariantMap user = ToolsUtil::getUserConfig();
            user.insert("user_last_score", "560");
            ToolsUtil::saveUserConfigToNSUserDefaults(user);
        } else {
            ToolsUtil::saveUserConfigToNSUserDefaults({});
        }
        auto page = make(0);
        auto s = school(c.ratio);
        page->schoolList = {s};
        page->reloadData();
        TestUtil::spin(20);
        TableViewCell *cell = page->curTableView()->cellForRow({0, 0});
        ASSERT_NE(cell, nullptr);
        auto *pie = cell->findChild<CommonPieView *>("pieView");
        ASSERT_NE(pie, nullptr);
        EXPECT_EQ(pie->text(), QString::fromUtf8(c.text)) << c.ratio;
        // The pie paints its own figure, so a screen reader can learn it only through this
        // interface, which must give the same text.
        QAccessibleInterface *figure = QAccessible::queryAccessibleInterface(pie);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->role(), QAccessible::StaticText);
        EXPECT_EQ(figure->text(QAccessible::Name), QString::fromUtf8(c.text)) << c.ratio;
        EXPECT_NEAR(pie->sweepDegrees(), c.sweep, 0.01) << c.ratio;
        EXPECT_EQ(s->safeRatio, c.ratio) << "the school itself is never written by its row";
        // Left edge at 295 and 50 wide, which leaves 30 points to the row's right edge.
        EXPECT_EQ(pie->geometry(), QRect(375 - 80, 20, 50, 50));
    }
}

// The three samples lie 10 points off the centre (25, 25) on both axes. A quarter drawn
// anticlockwise from twelve would colour (15, 15), and one drawn clockwise from three would colour
// (35, 35).
TEST_F(SelectPage, TheWedgeIsDrawnClockwiseFromTwelve)
{
    CommonPieView pie;
    pie.resize(50, 50);
    pie.setPercentage(0.25);
    QImage image(50, 50, QImage::Format_ARGB32);
    pie.render(&image);
    const QColor wedge(200, 240, 255);
    EXPECT_EQ(image.pixelColor(35, 15), wedge) << "the first quarter, up and to the right";
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::white)) << "up and to the left stays empty";
    EXPECT_EQ(image.pixelColor(35, 35), QColor(Qt::white));
}

// The figure the pie paints is the one a centred label over the whole pie draws, pixel for pixel, at
// the phone's pixel ratio, over a wedge and over white.
TEST_F(SelectPage, ThePieDrawsItsFigureAsACentredLabelWould)
{
    const QFont font = Fonts::systemFont(18);
    const QColor blue(0, 170, 240);
    for (const QString &figure : {QStringLiteral("100%"), QStringLiteral("7%"), QStringLiteral("-")}) {
        SCOPED_TRACE(figure.toStdString());
        // 100 pixels at ratio 2 hold the pie's 50 points. The transparent fill gives both images
        // the same start, so a pixel neither pie paints still compares equal.
        auto render = [](QWidget &w) {
            QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(Qt::transparent);
            w.render(&image);
            return image;
        };
        CommonPieView painted;
        painted.resize(50, 50);
        // A wedge of 0.3 x 360 = 108 degrees ends below three o'clock, so a centred figure lies
        // partly over it and partly over white.
        painted.setPercentage(0.3);
        painted.setText(figure, font, blue);

        CommonPieView labelled;
        labelled.resize(50, 50);
        labelled.setPercentage(0.3);
        // The reference: same wedge, but the figure comes from a child label, which render draws
        // along with its parent.
        QLabel *label = PlainLabel::create(&labelled, figure, font, blue);
        label->setGeometry(0, 0, 50, 50);
        label->setAlignment(Qt::AlignCenter);

        const QImage a = render(painted);
        const QImage b = render(labelled);
        EXPECT_EQ(a, b);
        // Two pies without a figure would also be equal, so count pixels near the text blue. The
        // wedge (200, 240, 255) and white both have too much red to be counted.
        int blueish = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                blueish += a.pixelColor(x, y).blue() > 200 && a.pixelColor(x, y).red() < 100 ? 1 : 0;
        EXPECT_GT(blueish, 0) << "the figure is drawn";
    }
    CommonPieView pie;
    pie.setText(QStringLiteral("7%"), font, blue);
    EXPECT_EQ(pie.text(), QStringLiteral("7%"));
}

TEST_F(SelectPage, MajorAndWishRowsShowTheirFigures)
{
    auto majors = make(1);
    auto m = std::make_shared<MajorInfo>();
    m->majorName = QStringLiteral("软件工程");
    // A negative salary means not known and shows the incomplete-data text. The second major sets
    // no salary and shows ￥0, so zero counts as a figure.
    m->salary5 = -1;
    m->jobWide = QStringLiteral("较宽");
    auto zero = std::make_shared<MajorInfo>();
    zero->majorName = QStringLiteral("哲学");
    majors->majorList = {m, zero};
    majors->reloadData();
    TestUtil::spin(20);
    auto *row = qobject_cast<InfoTableViewCell *>(majors->curTableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->centerText(), Strings::localized("select_data_incompleted"));
    EXPECT_EQ(row->rightText(), QStringLiteral("较宽"));
    EXPECT_EQ(row->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
    auto *second = qobject_cast<InfoTableViewCell *>(majors->curTableView()->cellForRow({0, 1}));
    EXPECT_EQ(second->centerText(), QStringLiteral("￥0"));

    auto wishes = make(2);
    auto w = std::make_shared<SchoolMajorInfo>();
    w->schName = QStringLiteral("郑州大学");
    w->majorName = QStringLiteral("软件工程");
    w->avgScore = 583;
    w->salary5 = 9100;
    wishes->wishList = {w};
    wishes->reloadData();
    TestUtil::spin(20);
    auto *wishRow = qobject_cast<InfoTableViewCell *>(wishes->curTableView()->cellForRow({0, 0}));
    ASSERT_NE(wishRow, nullptr);
    EXPECT_EQ(wishRow->nameText(), QStringLiteral("郑州大学 - 软件工程"));
    EXPECT_EQ(wishRow->centerText(), QStringLiteral("583") + Strings::localized("score"));
    EXPECT_EQ(wishRow->rightText(), QStringLiteral("￥9100"));
    EXPECT_TRUE(wishRow->accessibleName().contains(QStringLiteral("软件工程")));
    // The wish page has no filter and its table reaches the bottom.
    EXPECT_EQ(wishes->selectConditionButton(), nullptr);
    // QRect's bottom is top + height - 1, so a table that fills the page ends at height - 1. The
    // major page's table stops higher, leaving at least 46 points for the filter button.
    EXPECT_EQ(wishes->curTableView()->geometry().bottom(), wishes->height() - 1);
    EXPECT_LT(majors->curTableView()->geometry().bottom(), majors->height() - 46);
}

TEST_F(SelectPage, SortButtonsRecolourAndAlwaysCallTheDelegate)
{
    auto page = make(1);
    EXPECT_TRUE(page->leftSortButton()->isChecked());
    QTest::mouseClick(page->rightSortButton(), Qt::LeftButton);
    EXPECT_TRUE(page->rightSortButton()->isChecked());
    EXPECT_FALSE(page->leftSortButton()->isChecked());
    EXPECT_FALSE(page->middleSortButton()->isChecked());
    // This button is already checked; the tap must still reach the delegate, which is why "right"
    // is expected twice.
    QTest::mouseClick(page->rightSortButton(), Qt::LeftButton);
    QTest::mouseClick(page->middleSortButton(), Qt::LeftButton);
    QTest::mouseClick(page->selectConditionButton(), Qt::LeftButton);
    // The whole list is compared, so a stray "load" or "more" from making the page or switching
    // sorts would fail here too.
    EXPECT_EQ(delegate.calls, (QStringList{"right", "right", "middle", "condition"}));
    // A quarter of 375 is 93.75, which a widget's whole-number geometry cannot hold; the exact
    // frame keeps the fraction.
    EXPECT_EQ(ExactPlacement::frame(page->rightSortButton()).width(), 375 / 4.0);

    // This local is a page and hides the fixture's school() helper for the rest of the test.
    auto school = make(0);
    EXPECT_EQ(school->middleSortButton(), nullptr);
    EXPECT_EQ(ExactPlacement::frame(school->rightSortButton()).width(), 375 / 2.0);
    // Before any count is told, the school filter reads 2 of 9; the update below changes the first
    // number on the button already made.
    EXPECT_EQ(school->selectConditionButton()->text(), Strings::localizedFormat("select_select_school", {2, 9}));
    school->updateSelectConditionButtonTitle(5);
    EXPECT_EQ(school->selectConditionButton()->text(), Strings::localizedFormat("select_select_school", {5, 9}));
}

TEST_F(SelectPage, ARowTapHandsItsAddressAndAnUnknownKindShowsNoRows)
{
    auto page = make(0);
    page->schoolList = {school(0.5)};
    page->reloadData();
    TestUtil::spin(20);
    auto *cell = qobject_cast<SchoolUITableViewCell *>(page->curTableView()->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->tagTexts(), (QStringList{QStringLiteral("河南·郑州"), "211", QStringLiteral("综合")}));
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    TestUtil::spin(20);
    EXPECT_EQ(delegate.calls, QStringList{"open http://x/school/1"});

    // Kind 3 matches none of the three lists, so even a filled school list must yield no rows.
    auto odd = make(3);
    odd->schoolList = {school(0.5)};
    odd->reloadData();
    EXPECT_EQ(odd->curTableView()->numberOfRows(0), 0);
}

TEST_F(SelectPage, RowsPaintTheirTextsWithNoViewPerLabelAndReadAsBefore)
{
    auto page = make(0);
    page->schoolList = {school(0.5)};
    page->reloadData();
    TestUtil::spin(20);
    auto *cell = qobject_cast<SchoolUITableViewCell *>(page->curTableView()->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    // The name and the chips are drawn by the row: no label, rich-text view or chip of their own.
    for (QWidget *child : cell->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(child->objectName().toStdString());
        EXPECT_NE(child->objectName(), QStringLiteral("nameLabel"));
        EXPECT_NE(child->objectName(), QStringLiteral("schoolTag"));
    }
    EXPECT_EQ(cell->nameText().string(), QStringLiteral("郑州大学 综合排名第40名"));
    // The name and the ranking share one string, so the first character shows the name's colour
    // and the last the ranking's.
    EXPECT_EQ(cell->nameText().colorAt(0), QColor(30, 30, 30));
    EXPECT_EQ(cell->nameText().colorAt(cell->nameText().length() - 1), QColor(0, 170, 240)) << "the ranking in blue";
    EXPECT_EQ(cell->nameRect().topLeft(), QPointF(79, 18.5));
    // The chips follow one another 5 points apart under the name, each its text's width plus 20.
    const QList<QRect> chips = cell->tagRects();
    ASSERT_EQ(chips.size(), 3);
    for (int i = 0; i < chips.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chips.at(i).height(), 15);
        EXPECT_GT(chips.at(i).top(), cell->nameRect().top());
        EXPECT_LE(chips.at(i).bottom(), 85);
        // 20 points of padding plus at least 8 for the text, so a chip whose text measured as
        // nothing fails.
        EXPECT_GE(chips.at(i).width(), 20 + 8);
        if (i > 0) {
            // QRect's right is the last column inside, hence the + 1 before the gap of 5: a chip
            // at 79 that is 50 wide ends at 128, and the next starts at 134.
            EXPECT_EQ(chips.at(i).left(), chips.at(i - 1).right() + 1 + 5);
        }
    }
    EXPECT_EQ(chips.first().left(), 79);
    // The row still reads as its name and its admission chance.
    const bool hasScore = ToolsUtil::getUserConfig().contains(QStringLiteral("user_last_score"));
    // The expected chance depends on whether this home has a saved score, so it is worked out with
    // the page's own function instead of being written as 50%.
    EXPECT_EQ(cell->accessibleName(), QStringLiteral("郑州大学，")
                                          + Strings::localizedFormat("select_pie", {SelectPageView::admissionText(hasScore, 0.5)}));

    auto majors = make(1);
    auto m = std::make_shared<MajorInfo>();
    m->majorName = QStringLiteral("软件工程");
    m->salary5 = 9100;
    m->jobWide = QStringLiteral("较宽");
    majors->majorList = {m};
    majors->reloadData();
    TestUtil::spin(20);
    auto *row = qobject_cast<InfoTableViewCell *>(majors->curTableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->findChildren<QLabel *>().isEmpty());
    EXPECT_EQ(row->accessibleName(), QStringLiteral("软件工程，￥9100，较宽"));
    EXPECT_EQ(row->nameRect(), QRectF(20, 0, 375 / 2.0 - 20, 55));
    // Unlike QRect, QRectF's right is left + width, so the + 1 is a true gap: the name ends at
    // 187.5 and the centre column starts at 188.5.
    EXPECT_EQ(row->centerRect().left(), row->nameRect().right() + 1);
    EXPECT_EQ(row->rightRect().left(), row->centerRect().right() + 1);
}

// The cell stands alone, without page or table, and is sized first so that the name has a width to
// wrap in. The full name, 12 x 8 = 96 characters, stays readable from nameText; only the shown
// text is cut and ends in an ellipsis.
TEST_F(SelectPage, ALongMajorNameIsCutAfterThreeLines)
{
    InfoTableViewCell cell;
    cell.resize(375, 55);
    const QString longName = QString(QStringLiteral("软件工程与计算机科学技术")).repeated(8);
    cell.setNameText(longName);
    EXPECT_EQ(cell.nameText(), longName);
    EXPECT_LT(cell.shownNameText().size(), longName.size());
    EXPECT_TRUE(cell.shownNameText().endsWith(QChar(0x2026)));
    // A short name set on the same cell must replace the cut text, as happens when a row is used
    // again.
    cell.setNameText(QStringLiteral("哲学"));
    EXPECT_EQ(cell.shownNameText(), QStringLiteral("哲学"));
}

TEST_F(SelectPage, ASchoolRowTakenAgainShowsOnlyItsNewSchool)
{
    // With a score saved, a "-" in this test can come only from the school's ratio of -1.
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert("user_last_score", "560");
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    auto page = make(0);
    // Every other school is a 985 without a place, with a chance; the others have no figure at all.
    for (int i = 0; i < 30; ++i) {
        // Neighbouring rows differ in ratio, 985 mark and place, yet both kinds have two chips.
        // Anything left over from a row's earlier school shows as a wrong text or a third chip.
        auto s = school(i % 2 ? 0.3 : -1);
        s->schName = QStringLiteral("学校%1").arg(i);
        s->is985 = i % 2 == 1;
        s->is211 = false;
        s->schLoc = i % 2 ? QString() : QStringLiteral("北京");
        page->schoolList << s;
    }
    page->reloadData();
    TestUtil::spin(20);
    // Remembers the cells of the first screen by address, to recognise them after the scroll.
    QSet<TableViewCell *> firstCells;
    for (TableViewCell *cell : page->curTableView()->visibleCells())
        firstCells << cell;
    page->curTableView()->scrollToRow({0, 21}, TableView::ScrollPosition::Top);
    TestUtil::spin(20);

    int reused = 0;
    for (const TableViewIndexPath &path : page->curTableView()->indexPathsForVisibleRows()) {
        SCOPED_TRACE(path.row);
        auto *cell = qobject_cast<SchoolUITableViewCell *>(page->curTableView()->cellForRow(path));
        ASSERT_NE(cell, nullptr);
        reused += firstCells.contains(cell) ? 1 : 0;
        const bool odd = path.row % 2 == 1;
        // The space after the number matters: without it, "学校2" would also match the start of
        // "学校21".
        EXPECT_TRUE(cell->nameText().string().startsWith(QStringLiteral("学校%1 ").arg(path.row)));
        EXPECT_EQ(cell->tagTexts(), odd ? (QStringList{"985", QStringLiteral("综合")}) : (QStringList{QStringLiteral("北京"), QStringLiteral("综合")}));
        EXPECT_EQ(cell->tagRects().size(), 2);
        EXPECT_EQ(cell->findChildren<CommonPieView *>("pieView").size(), 1) << "one pie however often the row is used";
        auto *pie = cell->findChild<CommonPieView *>("pieView");
        EXPECT_EQ(pie->text(), odd ? QStringLiteral("30%") : QStringLiteral("-"));
        // 0.3 x 360 = 108 degrees for odd rows; an even row taken over from an odd one must drop
        // its wedge again.
        EXPECT_NEAR(pie->sweepDegrees(), odd ? 108 : 0, 0.01);
        EXPECT_EQ(cell->captionText(), Strings::localized("select_enroll_rate"));
        EXPECT_EQ(cell->accessibleName(), QStringLiteral("学校%1，").arg(path.row)
                                              + Strings::localizedFormat("select_pie", {odd ? QStringLiteral("30%") : QStringLiteral("-")}));
    }
    // If every row after the scroll were a new cell, the checks above would pass without testing
    // reuse at all.
    EXPECT_GT(reused, 0) << "the rows that left the view are taken again";
}

// A page made out of sight keeps the filter count it is told and shows it on its filter button once
// the button is made; told nothing, the button shows the kind's own count.
TEST_F(SelectPage, AFilterCountToldBeforeTheButtonIsMadeShowsOnIt)
{
    struct Case
    {
        int kind;
        // Empty means the page is told nothing, which differs from being told 0.
        std::optional<int> told;
        const char *key;
        int count;
        int of;
    } cases[] = {
        {0, std::nullopt, "select_select_school", 2, 9},
        {0, 5, "select_select_school", 5, 9},
        {1, std::nullopt, "select_select_major", 0, 4},
        {1, 3, "select_select_major", 3, 4},
    };
    for (const Case &c : cases) {
        // Gives each case its own number: -1, 5, 9 and 13.
        SCOPED_TRACE(c.kind * 10 + c.told.value_or(-1));
        // Built by hand because make() calls loadSubviews itself, which would leave no moment to
        // tell the count before the button exists.
        SelectPageView page;
        page.resize(375, 520);
        page.selectInfoType = c.kind;
        page.sortButtonCount = c.kind == 0 ? 2 : 3;
        if (c.told)
            page.updateSelectConditionButtonTitle(*c.told);
        EXPECT_EQ(page.selectConditionButton(), nullptr);
        page.loadSubviews();
        ASSERT_NE(page.selectConditionButton(), nullptr);
        EXPECT_EQ(page.selectConditionButton()->text(), Strings::localizedFormat(QString::fromLatin1(c.key), {c.count, c.of}));
    }
}
