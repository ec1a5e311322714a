/*
 * Drives a drop-down menu bar with mouse clicks, key presses and accessibility actions, then
 * checks its geometry, colours, stacking and the calls its delegate gets. A scripted host is both
 * data source and delegate: it answers from a list of column specs and records what it hears
 * together with the menu's state at that moment, which is how a test tells whether the panel
 * closed before or after the call. A test builds the bar, taps a column to open its panel, and
 * then taps a row or item that the panel shows. Animations are off by default so results can be
 * checked straight after a tap; the reopening test turns them on and waits instead.
 */
#include "ScriptedMenuHost.h"

#include "InkExtent.h"
#include "Screenshot.h"
#include "TestUtil.h"

#include "View/Form/PlacedLabel.h"
#include "View/JSCollectionViewCell.h"
#include "View/JSDropDownMenuPanels.h"
#include "View/StringSize.h"
#include "ui/AttributedString.h"
#include "ui/ExactPlacement.h"
#include "ui/Animations.h"
#include "ui/CollectionViewCell.h"
#include "ui/ImageView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewHierarchy.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

using Spec = ScriptedMenuHost::ColumnSpec;
// Expected for the title of the open or last tapped column, for the text of a chosen row and for
// the confirm button.
const QColor kBlue(0, 175, 240);
// Given to the menu in build() and expected back on titles and rows that are not chosen.
const QColor kTextColor(202, 200, 212);

// A phone-size host view with its list under a menu bar at y 64, as the list screens build it;
// animations off, so every call leaves the final state.
class JSDropDownMenuTest : public ::testing::Test
{
protected:
    // The list starts at 64 + 38 = 102, right under the bar, and fills the remaining 565 points.
    // It is created before the menu, so the stacking test can check that the backdrop goes above
    // content that was already there.
    void SetUp() override
    {
        Animations::setEnabled(false);
        screen.resize(375, 667);
        list = new QWidget(&screen);
        list->setGeometry(0, 102, 375, 565);
        screen.show();
    }
    // The switch is global to the process, so it is put back for whatever test runs next.
    void TearDown() override { Animations::setEnabled(true); }

    // The host gets its columns first, because the bar reads titles and the number of filter
    // categories from it while being set up; a category added afterwards has no entry in
    // selectedIndexes(). With compound set, the last column acts as a filter that stays open until
    // it is confirmed.
    JSDropDownMenu *build(std::vector<Spec> columns, bool compound = false)
    {
        host.columns = std::move(columns);
        menu = JSDropDownMenu::initWithOrigin(QPointF(0, 64), 38);
        menu->indicatorColor = QColor(175, 175, 175);
        menu->separatorColor = QColor(235, 235, 235);
        menu->textColor = kTextColor;
        menu->isShouldShowActionButton = compound;
        menu->setDataSource(&host);
        menu->setDelegate(&host);
        // The menu becomes a child of the screen, which then owns it. A test that builds twice
        // deletes the first menu itself, or two bars would share the screen.
        ViewHierarchy::addSubview(&screen, menu);
        return menu;
    }

    // Clicks near the middle of a column, halfway down the 38-point bar. The integer width is
    // close enough: with four columns it is 93, so column 2 is clicked at 186 + 46 = 232, inside
    // its real span of 187.5 to 281.25.
    void tapColumn(int column)
    {
        const int w = menu->width() / int(menu->numOfMenu());
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(w * column + w / 2, 19));
    }
    TableViewCell *row(TableView *table, int r) { return table->cellForRow(TableViewIndexPath{0, r}); }
    // The row has to be in view, so a test scrolls first when it wants one further down. ASSERT_NE
    // returns from this helper alone: the calling test carries on after the failure is reported.
    void tapRow(TableView *table, int r)
    {
        TableViewCell *cell = row(table, r);
        ASSERT_NE(cell, nullptr) << "row " << r << " not shown";
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    }
    void tapItem(int item)
    {
        CollectionViewCell *cell = menu->collectionView()->cellForItem(TableViewIndexPath{0, item});
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    }
    // Finds the text label by its object name, "1". Without a cell or label the result is an
    // invalid colour, which equals neither of the expected ones, so a missing row fails the
    // comparison instead of crashing.
    static QColor labelColor(TableViewCell *cell)
    {
        auto *label = cell ? cell->findChild<QLabel *>("1") : nullptr;
        return label ? label->palette().color(QPalette::WindowText) : QColor();
    }
    // A cell that is missing, has no tick image or has it hidden counts as not ticked.
    static bool ticked(QWidget *cell)
    {
        auto *tick = cell ? cell->findChild<ImageView *>("confirm_icon") : nullptr;
        return tick && !tick->isHidden();
    }
    // Both conditions matter: closing takes a panel out of its parent, while switching to another
    // column leaves the compound buttons hidden.
    bool inScreen(QWidget *w) const { return w && w->parentWidget() == &screen && !w->isHidden(); }
    // Gives the first exact match, or -1. Clear the log before the action under test, or an equal
    // entry from an earlier step is found instead.
    int indexOfLog(const std::string &entry) const
    {
        for (size_t i = 0; i < host.log.size(); ++i)
            if (host.log[i] == entry)
                return int(i);
        return -1;
    }

    ScriptedMenuHost host; // outlives the menu, as a host screen does
    // Declared after the host because members are destroyed in reverse order: the screen, and the
    // menu it owns, go first.
    QWidget screen;
    // Stands for the content behind the menu; the tests use it for stacking order alone.
    QWidget *list = nullptr;
    // Set by build() and owned by the screen; null until then.
    JSDropDownMenu *menu = nullptr;
};

// Column 1 of four spans 93.75 to 187.5, so its title centres on 140.625. The index of -1 means
// that no column has been opened yet; it does not come back when a panel closes.
TEST_F(JSDropDownMenuTest, BarShowsTheColumnTitlesAndStartsClosed)
{
    build(ScriptedMenuHost::finderColumns());
    ASSERT_EQ(menu->numOfMenu(), 4);
    EXPECT_EQ(menu->geometry(), QRect(0, 64, 375, 38));
    EXPECT_EQ(menu->columnTitle(0), "省份");
    EXPECT_EQ(menu->columnTitle(3), "更多");
    EXPECT_EQ(menu->columnTitleColor(1), kTextColor);
    EXPECT_EQ(menu->indicatorFill(0), QColor(175, 175, 175));
    EXPECT_EQ(menu->currentSelectedMenudIndex(), -1);
    EXPECT_FALSE(menu->isShow());
    // Titles centred in their quarter; the triangle 8 points right of the title's right edge.
    EXPECT_DOUBLE_EQ(menu->columnTitleFrame(1).center().x(), 375.0 / 8 * 3);
    EXPECT_DOUBLE_EQ(menu->indicatorCenter(1).x(), menu->columnTitleFrame(1).right() + 8);
    // The compound filter has one choice per category of the last column, all first values.
    EXPECT_EQ(menu->selectedIndexes(), QList<qint64>({0, 0, 0, 0, 0}));
    // Having no parent widget is how these tests recognise a backdrop or panel that is not shown.
    EXPECT_FALSE(menu->backGroundView()->parentWidget());
}

// A bar makes its panels, backdrop and buttons only when a column first opens: the screen holds
// the bar alone until then, and the first open, of a table or of a grid, shows its rows at once
// and takes a choice.
TEST_F(JSDropDownMenuTest, PanelsAreMadeWhenAColumnFirstOpens)
{
    struct Case
    {
        int column;
        bool grid;
        const char *chosen;
    };
    // Column 0 opens a table and column 2 a grid. Each needs a fresh menu, since the panels are
    // made once per bar and a second column on the same bar would find them ready.
    for (const Case &c : {Case{0, false, "上海"}, Case{2, true, "211"}}) {
        SCOPED_TRACE(c.column);
        build(ScriptedMenuHost::finderColumns());
        // Counted with the bar already in place, so any growth after the tap comes from opening
        // the column.
        const qsizetype before = screen.children().size();
        EXPECT_FALSE(menu->panelsMade());
        tapColumn(c.column);
        ASSERT_TRUE(menu->panelsMade());
        ASSERT_TRUE(menu->isShow());
        EXPECT_TRUE(inScreen(menu->backGroundView()));
        EXPECT_GT(screen.children().size(), before);
        if (c.grid) {
            EXPECT_TRUE(inScreen(menu->collectionView()));
            EXPECT_EQ(menu->collectionView()->numberOfItems(0), 4);
            tapItem(2);
        } else {
            EXPECT_TRUE(inScreen(menu->leftTableView()));
            // This counts the rows in the data, not those in view: a panel has room for six rows
            // of 54 points.
            EXPECT_EQ(menu->leftTableView()->numberOfRows(0), 7);
            tapRow(menu->leftTableView(), 2);
        }
        EXPECT_EQ(menu->columnTitle(c.column), c.chosen);
        EXPECT_FALSE(menu->isShow());
        // Deleting the bar also takes it out of the screen's children, so the next pass starts its
        // count afresh. The host is shared by both passes, hence the clearing of its records.
        delete menu;
        host.heard.clear();
        host.log.clear();
    }
}

// With centred left rows a row's text starts at (the left table's share of the bar - its width) / 2:
// for the 0.3 share of a 375-point bar and texts of whole points that is a quarter point. Each text is
// inked, at ratio 2, where the same text drawn alone from that place is, and a chosen row's tick
// stands 10 after the text's exact end.
TEST_F(JSDropDownMenuTest, CentredLeftRowsAreDrawnFromTheirQuarterPoints)
{
    build(ScriptedMenuHost::finderColumns());
    menu->isElementAlignCenter = true;
    // Column 1 shares the bar with a right table, so its rows centre within 112.5 points; column 0
    // has the whole 375. A text 28 points wide would start at (112.5 - 28) / 2 = 42.25 in the
    // first and at (375 - 28) / 2 = 173.5 in the second.
    const struct
    {
        int column;
        int row;
        qreal share;
    } cases[] = {{1, 0, 0.3}, {1, 2, 0.3}, {0, 0, 1.0}, {0, 3, 1.0}};
    const QFont font = JSDropDownMenuPanels::titleFont();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
        tapColumn(c.column);
        ASSERT_TRUE(menu->isShow());
        TableViewCell *cell = row(menu->leftTableView(), c.row);
        ASSERT_NE(cell, nullptr);
        auto *label = cell->findChild<PlacedLabel *>("1");
        ASSERT_NE(label, nullptr);
        const qreal textWidth = StringSize::textSizeWithFont(label->text(), font, QSizeF(0, 0)).width();
        const QRectF frame((c.share * 375 - textWidth) / 2, 0, textWidth, cell->height());
        // Guards the test itself: if the text started on a whole point, a layout that rounds
        // positions would pass unnoticed.
        ASSERT_NE(frame.left(), std::round(frame.left())) << "a place between pixels";
        EXPECT_EQ(label->frame(), frame);

        // Twice the size at device pixel ratio 2 lets the painter work in points, as the cell
        // does, while a half point still falls on a device column.
        QPixmap alone(cell->size() * 2);
        alone.setDevicePixelRatio(2);
        alone.fill(Qt::white);
        {
            // The inner block ends the painter before the pixmap is read back.
            QPainter p(&alone);
            AttributedString(label->text(), font, label->textColor()).draw(&p, frame, Qt::AlignLeft | Qt::AlignVCenter, 1);
        }
        // In device pixels, with 6 spare columns either side so that text drawn slightly off is
        // still measured. On the right that is 3 points, short of a tick standing 10 points after
        // the text. Both corners belong to the rectangle: for a 54-point row the last line is 108
        // - 3 = 105, which leaves out the bottom two.
        const QRect area(QPoint(std::max(0, int(frame.left() * 2) - 6), 0), QPoint(int(std::ceil(frame.right() * 2)) + 6, cell->height() * 2 - 3));
        const auto ink = InkExtent::columns(Screenshot::render(cell), area);
        // Requires that some ink was found, otherwise two blank pictures would compare as equal.
        ASSERT_GE(ink.first, 0);
        EXPECT_EQ(ink, InkExtent::columns(alone.toImage(), area));
        tapColumn(c.column); // closed again
    }

    // A chosen row of a column without a right table: its tick 10 after the text's end.
    tapColumn(0);
    // Choosing the row closes the panel, so the column is opened once more to look at the tick.
    tapRow(menu->leftTableView(), 3);
    tapColumn(0);
    TableViewCell *chosen = row(menu->leftTableView(), 3);
    ASSERT_NE(chosen, nullptr);
    auto *tick = chosen->findChild<ImageView *>("confirm_icon");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(ExactPlacement::frame(tick).left(), chosen->findChild<PlacedLabel *>("1")->frame().right() + 10);
}

TEST_F(JSDropDownMenuTest, OneTableRowChangesTheTitleAndClosesBeforeTheDelegateHears)
{
    build(ScriptedMenuHost::finderColumns());
    tapColumn(0);
    ASSERT_TRUE(menu->isShow());
    EXPECT_EQ(menu->columnTitleColor(0), kBlue);
    EXPECT_TRUE(inScreen(menu->leftTableView()));
    EXPECT_TRUE(inScreen(menu->backGroundView()));
    EXPECT_DOUBLE_EQ(menu->indicatorRotation(0), 180);

    tapRow(menu->leftTableView(), 2);

    ASSERT_EQ(host.heard.size(), 1u);
    // The path reads as column, table (0 left, 1 right), left row and tapped row. In a left table
    // the last two are the same.
    EXPECT_EQ(host.heard[0].path, JSIndexPath(0, 0, 2, 2));
    EXPECT_EQ(host.heard[0].titleThen, "上海");
    // Recorded inside the delegate call, so it shows that the panel had already closed by then;
    // checking the menu now could not tell the order.
    EXPECT_FALSE(host.heard[0].isShowThen);
    EXPECT_EQ(menu->columnTitle(0), "上海");
    EXPECT_EQ(menu->columnTitleColor(0), kBlue);
    EXPECT_FALSE(menu->isShow());
    EXPECT_EQ(menu->lastTapMenuIndex(), 0);
    EXPECT_DOUBLE_EQ(menu->indicatorRotation(0), 0);
    // After closing, the triangle takes the menu's own constant, whereas a bar not yet opened
    // shows the indicatorColor set in build().
    EXPECT_EQ(menu->indicatorFill(0), JSDropDownMenu::kIndicatorClosedColor);
    EXPECT_DOUBLE_EQ(menu->indicatorCenter(0).x(), menu->columnTitleFrame(0).right() + 8);
    EXPECT_FALSE(menu->backGroundView()->parentWidget());
    EXPECT_FALSE(menu->leftTableView()->parentWidget());

    // Reopening marks the chosen row.
    tapColumn(0);
    EXPECT_EQ(labelColor(row(menu->leftTableView(), 2)), kBlue);
    EXPECT_TRUE(ticked(row(menu->leftTableView(), 2)));
    EXPECT_EQ(labelColor(row(menu->leftTableView(), 1)), kTextColor);
}

TEST_F(JSDropDownMenuTest, LeftRowOfTwoTablesTellsTheDelegateBeforeTheRightTableReloads)
{
    build(ScriptedMenuHost::finderColumns());
    tapColumn(1);
    ASSERT_EQ(menu->rightTableView()->numberOfRows(0), 4); // 工学's values
    // Opening the column has already asked the host for row counts, so the log is emptied to leave
    // the entries that this tap causes.
    host.log.clear();

    tapRow(menu->leftTableView(), 1);

    ASSERT_EQ(host.heard.size(), 1u);
    EXPECT_EQ(host.heard[0].path, JSIndexPath(1, 0, 1, 1));
    // The right table still held the four values of the old category when the delegate was told.
    EXPECT_EQ(host.heard[0].rightRowsThen, 4);
    EXPECT_TRUE(host.heard[0].isShowThen);
    const int told = indexOfLog("select 1 0 1 1");
    // The data source's row query for column 1, right table, left row 1. Both the delegate call
    // and this query go into one log, so their positions give the order.
    const int reloaded = indexOfLog("rows 1 1 1");
    ASSERT_GE(told, 0);
    EXPECT_GT(reloaded, told);
    // The panel stays open with 理学's values; the left row is blue without a tick.
    EXPECT_TRUE(menu->isShow());
    EXPECT_EQ(menu->rightTableView()->numberOfRows(0), 3);
    EXPECT_EQ(menu->columnTitle(1), "理学");
    EXPECT_EQ(labelColor(row(menu->leftTableView(), 1)), kBlue);
    EXPECT_FALSE(ticked(row(menu->leftTableView(), 1)));
    EXPECT_EQ(labelColor(row(menu->leftTableView(), 0)), kTextColor);

    // A value of the new category closes the column under that value's text.
    tapRow(menu->rightTableView(), 1);
    ASSERT_EQ(host.heard.size(), 2u);
    EXPECT_EQ(host.heard[1].path, JSIndexPath(1, 1, 1, 1));
    EXPECT_EQ(host.heard[1].titleThen, "数学类");
    EXPECT_FALSE(host.heard[1].isShowThen);
    EXPECT_FALSE(menu->isShow());
}

// A table column and a grid column treat their first entry differently: the table goes back to the
// column's own title, the grid shows the entry's text.
TEST_F(JSDropDownMenuTest, AnyRowGivesBackTheColumnTitleButAGridItemKeepsItsOwnText)
{
    build(ScriptedMenuHost::finderColumns());
    tapColumn(0);
    // Another value is chosen first, so that the title has to change back and does not merely stay
    // as it was.
    tapRow(menu->leftTableView(), 3);
    ASSERT_EQ(menu->columnTitle(0), "江苏");
    tapColumn(0);
    tapRow(menu->leftTableView(), 0);
    EXPECT_EQ(menu->columnTitle(0), "省份");

    tapColumn(2);
    tapItem(0);
    EXPECT_EQ(menu->columnTitle(2), Strings::localized("any"));
}

TEST_F(JSDropDownMenuTest, GridItemTicksTheCurrentTitleAndClosesBeforeTheDelegateHears)
{
    build(ScriptedMenuHost::finderColumns());
    tapColumn(2);
    ASSERT_TRUE(menu->isShow());
    EXPECT_TRUE(inScreen(menu->collectionView()));
    EXPECT_FALSE(menu->leftTableView()->parentWidget());
    tapItem(2);
    ASSERT_EQ(host.heard.size(), 1u);
    // A grid has neither a left nor a right table, so those two places hold -1.
    EXPECT_EQ(host.heard[0].path, JSIndexPath(2, -1, -1, 2));
    EXPECT_EQ(host.heard[0].titleThen, "211");
    EXPECT_FALSE(host.heard[0].isShowThen);
    EXPECT_FALSE(menu->collectionView()->parentWidget());

    // The choice closed the grid, so it is reopened to look at the mark, which is the cell's
    // accessory view.
    tapColumn(2);
    auto *chosen = qobject_cast<JSCollectionViewCell *>(menu->collectionView()->cellForItem({0, 2}));
    auto *other = qobject_cast<JSCollectionViewCell *>(menu->collectionView()->cellForItem({0, 1}));
    ASSERT_TRUE(chosen && other);
    EXPECT_TRUE(chosen->accessoryView());
    EXPECT_FALSE(other->accessoryView());
    EXPECT_EQ(chosen->accessibleName(), "211");
}

TEST_F(JSDropDownMenuTest, CompoundColumnRecordsOneValuePerCategoryAndConfirmHandsThemOver)
{
    build(ScriptedMenuHost::finderColumns(), true);
    tapColumn(3);
    ASSERT_TRUE(menu->isShow());
    EXPECT_TRUE(inScreen(menu->resetButton()));
    EXPECT_TRUE(inScreen(menu->confirmButton()));
    // Before a choice every category ticks its first value.
    EXPECT_TRUE(ticked(row(menu->rightTableView(), 0)));

    // Unlike a row in an ordinary column, a value here neither closes the panel nor changes the
    // title, so that several categories can be set before confirming.
    tapRow(menu->rightTableView(), 2); // category 0, value 2
    ASSERT_EQ(host.heard.size(), 1u);
    EXPECT_EQ(host.heard[0].path, JSIndexPath(3, 1, 0, 2));
    EXPECT_EQ(host.heard[0].titleThen, Strings::localized("筛选"));
    EXPECT_EQ(host.heard[0].choicesThen.value(0), 0); // recorded after the delegate heard
    EXPECT_TRUE(menu->isShow());
    EXPECT_TRUE(ticked(row(menu->rightTableView(), 2)));
    EXPECT_FALSE(ticked(row(menu->rightTableView(), 0)));

    tapRow(menu->leftTableView(), 3); // category 3: the title stays
    EXPECT_EQ(host.heard.back().path, JSIndexPath(3, 0, 3, 3));
    EXPECT_EQ(menu->columnTitle(3), Strings::localized("筛选"));
    tapRow(menu->rightTableView(), 1);
    // The position is the category and the number is the chosen row: 2 in category 0 and 1 in
    // category 3. Untouched categories stay at 0, their first value.
    EXPECT_EQ(menu->selectedIndexes(), QList<qint64>({2, 0, 0, 1, 0}));

    // Back on category 0 its own choice is ticked.
    tapRow(menu->leftTableView(), 0);
    EXPECT_TRUE(ticked(row(menu->rightTableView(), 2)));

    QTest::mouseClick(menu->confirmButton(), Qt::LeftButton);
    ASSERT_EQ(host.confirmed.size(), 1u);
    EXPECT_EQ(host.confirmed[0], QList<qint64>({2, 0, 0, 1, 0}));
    EXPECT_FALSE(menu->isShow());
    EXPECT_FALSE(menu->resetButton()->parentWidget());
    EXPECT_FALSE(menu->rightTableView()->parentWidget());
}

// The compound filter's buttons, 128 x 36, stand 5 either side of the bar's centre: on the 375-point
// bar the reset button from 54.5 and the confirm button from 192.5, half points. At ratio 2 each one's
// colour starts on the device column of its half point.
TEST_F(JSDropDownMenuTest, TheCompoundButtonsStandAboutTheBarsHalfPointCentre)
{
    build(ScriptedMenuHost::finderColumns(), true);
    tapColumn(3);
    ASSERT_TRUE(menu->isShow());
    ASSERT_TRUE(inScreen(menu->confirmButton()));
    // The panel ends at 64 + 38 + 480 = 582. The buttons are 36 high and end 9 above that, so
    // their top is at 537.
    const qreal top = 64 + 38 + 480 - 9 - 36;
    const QImage drawn = Screenshot::render(&screen);
    const struct
    {
        const char *what;
        QPushButton *button;
        QRectF frame;
        QColor colour;
    } cases[] = {
        {"reset", menu->resetButton(), {375 / 2.0 - 5 - 128, top, 128, 36}, QColor(100, 185, 129)},
        {"confirm", menu->confirmButton(), {375 / 2.0 + 5, top, 128, 36}, kBlue},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExactPlacement::frame(c.button), c.frame);
        const int row = int(2 * (c.frame.top() + 6)); // above the title
        // The reset button covers 54.5 to 182.5, which is device columns 109 to 364; the confirm
        // button covers 192.5 to 320.5, columns 385 to 640. Checking the neighbours on both sides
        // as well catches a button that was moved or widened to whole points.
        const int first = int(2 * c.frame.left()), last = int(2 * c.frame.right()) - 1;
        EXPECT_EQ(drawn.pixelColor(first, row), c.colour) << "its first device column";
        EXPECT_NE(drawn.pixelColor(first - 1, row), c.colour) << "the one before it";
        EXPECT_EQ(drawn.pixelColor(last, row), c.colour) << "its last device column";
        EXPECT_NE(drawn.pixelColor(last + 1, row), c.colour) << "the one after it";
    }
}

TEST_F(JSDropDownMenuTest, ResetAloneTellsNothingAndResetThenConfirmSendsZeros)
{
    build(ScriptedMenuHost::finderColumns(), true);
    tapColumn(3);
    tapRow(menu->rightTableView(), 1);
    tapRow(menu->leftTableView(), 1);
    tapRow(menu->rightTableView(), 3);
    ASSERT_EQ(menu->selectedIndexes(), QList<qint64>({1, 3, 0, 0, 0}));
    // The taps above were themselves reported, so the count is compared with this value and not
    // with zero.
    const size_t heardBefore = host.heard.size();

    QTest::mouseClick(menu->resetButton(), Qt::LeftButton);
    EXPECT_EQ(host.heard.size(), heardBefore);
    EXPECT_TRUE(host.confirmed.empty());
    EXPECT_TRUE(menu->isShow());
    EXPECT_EQ(menu->columnTitle(3), Strings::localized("筛选"));
    EXPECT_TRUE(ticked(row(menu->rightTableView(), 0)));

    // Confirm sends the full list even when it holds nothing but zeros; reset itself reported
    // nothing.
    QTest::mouseClick(menu->confirmButton(), Qt::LeftButton);
    ASSERT_EQ(host.confirmed.size(), 1u);
    EXPECT_EQ(host.confirmed[0], QList<qint64>({0, 0, 0, 0, 0}));
}

// A choice is stored as soon as its row is tapped. Neither closing the panel nor visiting another
// column drops it, and the delegate gets the list on confirming.
TEST_F(JSDropDownMenuTest, ChoicesLeftByABackdropTapStayForTheNextConfirm)
{
    build(ScriptedMenuHost::finderColumns(), true);
    tapColumn(3);
    tapRow(menu->rightTableView(), 2);
    menu->hideMenu();
    EXPECT_TRUE(host.confirmed.empty());
    tapColumn(0); // another column hides the buttons
    EXPECT_TRUE(menu->resetButton()->isHidden());
    tapColumn(3);
    EXPECT_TRUE(inScreen(menu->confirmButton()));
    menu->clickConfirm();
    ASSERT_EQ(host.confirmed.size(), 1u);
    EXPECT_EQ(host.confirmed[0], QList<qint64>({2, 0, 0, 0, 0}));
}

TEST_F(JSDropDownMenuTest, PanelHeights)
{
    const QString any = Strings::localized("any");
    auto rows = [](int n) {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QStringLiteral("选项%1").arg(i);
        return out;
    };
    struct Case
    {
        const char *name;
        Spec column;
        bool compound;
        int expected; // points
    };
    // A left table shows at most 6 rows of 54 and a right one at most 5, and the taller of the two
    // sets the height: 2 left rows beside 6 right ones give 5 * 54 = 270. Grids of 10 and of 12
    // items share one height, so growth has stopped by then. In compound mode both table columns
    // open at 480 whatever their row count.
    const Case cases[] = {
        {"left table of 7 opens 6 rows", Spec{"a", rows(7), {}, 1.0, false, {}}, false, 6 * 54},
        {"left table of 4", Spec{"a", rows(4), {}, 1.0, false, {}}, false, 4 * 54},
        {"right table of 6 opens 5 rows", Spec{"a", rows(2), {rows(6), rows(1)}, 0.3, false, qint64(0)}, false, 5 * 54},
        {"taller of the two", Spec{"a", rows(3), {rows(2), rows(1), rows(1)}, 0.3, false, qint64(0)}, false, 3 * 54},
        {"grid of 3 items", Spec{"a", rows(3), {}, 1.0, true, {}}, false, 76},
        {"grid of 10 items", Spec{"a", rows(10), {}, 1.0, true, {}}, false, 190},
        {"grid of 12 items", Spec{"a", rows(12), {}, 1.0, true, {}}, false, 190},
        {"compound: a one-table column", Spec{"a", rows(2), {}, 1.0, false, {}}, true, 480},
        {"compound: a two-table column", Spec{"a", rows(2), {rows(2), rows(2)}, 0.3, false, qint64(0)}, true, 480},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The second column is there because compound mode makes the last column the filter; the
        // column being measured must not be that one.
        build({c.column, Spec{"last", rows(2), {rows(2), rows(2)}, 0.3, false, qint64(0)}}, c.compound);
        tapColumn(0);
        if (c.column.grid) {
            EXPECT_EQ(menu->collectionView()->height(), c.expected);
        } else {
            EXPECT_EQ(menu->leftTableView()->height(), c.expected);
            // Both tables get the same height, even where the column has no right-hand values.
            EXPECT_EQ(menu->rightTableView()->height(), c.expected);
            // Split at the share of the width (0.3 of 375 is 112.5): the right table from there to the end.
            const QRectF left = ExactPlacement::frame(menu->leftTableView());
            const QRectF right = ExactPlacement::frame(menu->rightTableView());
            EXPECT_EQ(left.left(), 0);
            EXPECT_EQ(left.width(), c.column.ratio * 375);
            // With a ratio of 1.0 the left table takes all 375 points and the right one is left
            // with zero width at the far edge, so the same checks hold for one-table columns.
            EXPECT_EQ(right.left(), left.right());
            EXPECT_EQ(right.right(), 375);
            EXPECT_EQ(left.height(), c.expected);
            EXPECT_EQ(right.height(), c.expected);
        }
        // The next case builds a new bar on the same screen, so this one has to go first.
        delete menu;
        menu = nullptr;
    }
}

// A two-table column whose left table takes 0.3 of the 375-point bar splits at 112.5: the right table
// is drawn from that half point, its rows' texts 20 into it (132.5). At ratio 2 each is inked where the
// same text drawn alone there is.
TEST_F(JSDropDownMenuTest, TheRightTableIsDrawnFromTheHalfPointSplit)
{
    build(ScriptedMenuHost::finderColumns());
    tapColumn(1);
    ASSERT_TRUE(menu->isShow());
    EXPECT_EQ(ExactPlacement::frame(menu->leftTableView()).width(), 112.5);
    EXPECT_EQ(ExactPlacement::frame(menu->rightTableView()).left(), 112.5);
    const QImage drawn = Screenshot::render(&screen);
    const QFont font = JSDropDownMenuPanels::titleFont();
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        TableViewCell *cell = row(menu->rightTableView(), r);
        ASSERT_NE(cell, nullptr);
        auto *label = cell->findChild<PlacedLabel *>("1");
        ASSERT_NE(label, nullptr);
        // Taken in screen coordinates, because the text is compared with a picture of the whole
        // screen and not of a single cell.
        const qreal top = cell->mapTo(&screen, QPoint(0, 0)).y();
        const qreal width = StringSize::textSizeWithFont(label->text(), font, QSizeF(0, 0)).width();
        const QRectF frame(112.5 + 20, top, width, cell->height());
        // As large as the whole screen, so that device columns in this picture and in the screen's
        // picture have the same numbers.
        QPixmap alone(screen.size() * 2);
        alone.setDevicePixelRatio(2);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            AttributedString(label->text(), font, label->textColor()).draw(&p, frame, Qt::AlignLeft | Qt::AlignVCenter, 1);
        }
        // Starts 2 device rows below the top of the row and stops short of its bottom edge, so
        // that what is drawn along the row's edges is not measured as text.
        const QRect area(QPoint(int(2 * frame.left()) - 6, int(2 * top) + 2), QPoint(int(std::ceil(2 * frame.right())) + 6, int(2 * frame.bottom()) - 3));
        const auto ink = InkExtent::columns(drawn, area);
        ASSERT_GE(ink.first, 0);
        EXPECT_EQ(ink, InkExtent::columns(alone.toImage(), area));
    }
}

TEST_F(JSDropDownMenuTest, BackdropTapClosesThePanelAndKeepsTheLastTappedColumn)
{
    build(ScriptedMenuHost::finderColumns());
    menu->hideMenu(); // before any opening: nothing
    EXPECT_FALSE(menu->backGroundView()->parentWidget());
    EXPECT_EQ(menu->currentSelectedMenudIndex(), -1);

    tapColumn(1);
    ASSERT_TRUE(menu->isShow());
    EXPECT_NEAR(menu->backGroundAlpha(), 0.6, 1e-9);
    // The bar lies above the backdrop, the panels above both.
    const QObjectList &order = screen.children();
    // Qt stacks sibling widgets in child order with later ones on top, so a smaller index means
    // further back.
    EXPECT_LT(order.indexOf(menu->backGroundView()), order.indexOf(menu));
    EXPECT_LT(order.indexOf(menu), order.indexOf(menu->leftTableView()));
    EXPECT_LT(order.indexOf(list), order.indexOf(menu->backGroundView()));

    // The point is in the backdrop's coordinates. The backdrop starts at the bar's top, 64, so
    // this is y 664 on the screen, well below the panel of four rows that ends at 102 + 216 = 318.
    QTest::mouseClick(menu->backGroundView(), Qt::LeftButton, {}, QPoint(200, 600));
    EXPECT_FALSE(menu->isShow());
    EXPECT_EQ(menu->lastTapMenuIndex(), 1);
    // Closing does not reset the index to -1, so isShow() is what tells an open column from a
    // closed one.
    EXPECT_EQ(menu->currentSelectedMenudIndex(), 1);
    EXPECT_TRUE(host.heard.empty());
    EXPECT_NEAR(menu->backGroundAlpha(), 0, 1e-9);
    EXPECT_FALSE(menu->backGroundView()->parentWidget());
    EXPECT_FALSE(menu->leftTableView()->parentWidget());
    // The column's title stays blue; a host closing with tapMenu only while isShow leaves it closed.
    EXPECT_EQ(menu->columnTitleColor(1), kBlue);
}

TEST_F(JSDropDownMenuTest, TappingTheOpenColumnClosesItAndAnotherSwitchesInOneStep)
{
    build(ScriptedMenuHost::finderColumns());
    tapColumn(0);
    // The second tap goes straight to the new column: the panel stays open and the backdrop stays
    // in the screen, while column 0 gets back its closed look.
    tapColumn(1);
    EXPECT_TRUE(menu->isShow());
    EXPECT_EQ(menu->currentSelectedMenudIndex(), 1);
    EXPECT_TRUE(inScreen(menu->backGroundView()));
    EXPECT_EQ(menu->columnTitleColor(0), kTextColor);
    EXPECT_EQ(menu->indicatorFill(0), JSDropDownMenu::kIndicatorClosedColor);
    EXPECT_DOUBLE_EQ(menu->indicatorRotation(0), 0);
    tapColumn(1);
    EXPECT_FALSE(menu->isShow());
    EXPECT_EQ(menu->columnTitleColor(1), kBlue);
    EXPECT_FALSE(menu->backGroundView()->parentWidget());
}

TEST_F(JSDropDownMenuTest, PanelsAndBackdropTakeTheBarsCurrentFrame)
{
    build(ScriptedMenuHost::finderColumns());
    menu->move(0, 120); // the host pins the bar elsewhere after making it
    tapColumn(1);
    EXPECT_EQ(menu->backGroundView()->y(), 120);
    // The bar's new top plus its height: 120 + 38 = 158. The position is taken when a column
    // opens, not when the bar is made.
    EXPECT_EQ(menu->leftTableView()->y(), 158);
    EXPECT_EQ(ExactPlacement::frame(menu->rightTableView()).topLeft(), QPointF(0.3 * 375, 158));
    tapColumn(2);
    EXPECT_EQ(menu->collectionView()->y(), 158);
}

TEST_F(JSDropDownMenuTest, LongTitleIsCutToTheColumnWidthLessTwentyFive)
{
    std::vector<Spec> columns = ScriptedMenuHost::finderColumns();
    // Makes an eighth row, index 7. build() receives a copy of the list, so this one can still
    // supply the expected text below.
    columns[0].left << QStringLiteral("新疆维吾尔自治区生产建设兵团直属院校");
    build(columns);
    tapColumn(0);
    menu->leftTableView()->setContentOffset(1000); // 8 rows in a 6-row panel: scroll to the last
    tapRow(menu->leftTableView(), 7);
    EXPECT_EQ(menu->columnTitle(0), columns[0].left.at(7));
    // The limit is 93.75 - 25 = 68.75 points. It cuts the title's frame alone: columnTitle() still
    // returns the whole text, and the triangle follows the shortened frame.
    EXPECT_DOUBLE_EQ(menu->columnTitleFrame(0).width(), 375.0 / 4 - 25);
    EXPECT_DOUBLE_EQ(menu->indicatorCenter(0).x(), menu->columnTitleFrame(0).right() + 8);
}

TEST_F(JSDropDownMenuTest, WithoutADelegateThatTakesChoicesARowTapOnlyRemembersTheLeftRow)
{
    // The host now answers as one that has neither of the two delegate methods.
    host.implementsSelect = false;
    host.implementsConfirm = false;
    build(ScriptedMenuHost::finderColumns(), true);
    tapColumn(0);
    tapRow(menu->leftTableView(), 2);
    // Closing and changing the title are part of handing over a choice, so without a taker the
    // panel stays open and only the left row is remembered.
    EXPECT_TRUE(menu->isShow());
    EXPECT_EQ(menu->columnTitle(0), "省份");
    EXPECT_EQ(menu->leftSelectedRow(), 2);
    tapColumn(3);
    tapRow(menu->rightTableView(), 1);
    EXPECT_EQ(menu->selectedIndexes(), QList<qint64>({0, 0, 0, 0, 0}));
    menu->clickConfirm(); // closes though nobody hears
    EXPECT_FALSE(menu->isShow());
    // rfind with position 0 tests for a prefix: the last thing in the log, if there is one, is a
    // row query from the data source side and not a delegate call.
    EXPECT_TRUE(host.log.empty() || host.log.back().rfind("rows", 0) == 0);
}

TEST_F(JSDropDownMenuTest, OutOfRangeColumnsAndCategoriesAreIgnored)
{
    std::vector<Spec> columns = ScriptedMenuHost::finderColumns();
    build(columns, true);
    // With four columns the valid numbers are 0 to 3, so these two lie just outside either end.
    menu->tapMenu(4);
    menu->tapMenu(-1);
    EXPECT_FALSE(menu->isShow());
    EXPECT_EQ(menu->currentSelectedMenudIndex(), -1);

    // The host grows the last column after the bar was built: the new category has no entry.
    host.columns[3].left << QStringLiteral("新类别");
    host.columns[3].right.push_back({QStringLiteral("甲"), QStringLiteral("乙")});
    // Opens the filter on the new category, 5, while the bar keeps entries for 0 to 4. The tap on
    // the right therefore has nowhere to be stored: it is neither recorded nor ticked.
    host.columns[3].currentLeft = 5;
    tapColumn(3);
    tapRow(menu->rightTableView(), 1);
    EXPECT_EQ(menu->selectedIndexes(), QList<qint64>({0, 0, 0, 0, 0}));
    EXPECT_FALSE(ticked(row(menu->rightTableView(), 1)));
    menu->clickConfirm();
    ASSERT_EQ(host.confirmed.size(), 1u);
    EXPECT_EQ(host.confirmed[0].size(), 5);
}

TEST_F(JSDropDownMenuTest, DataSourceWithoutAColumnCountGivesOneFullWidthColumn)
{
    host.answerColumnCount = false;
    build(ScriptedMenuHost::finderColumns());
    ASSERT_EQ(menu->numOfMenu(), 1);
    EXPECT_DOUBLE_EQ(menu->columnTitleFrame(0).center().x(), 375.0 / 2);
    // Near the right edge, where a four-column bar would have its last column, to show that the
    // single column takes clicks across the whole width.
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(370, 19));
    EXPECT_TRUE(menu->isShow());
}

TEST_F(JSDropDownMenuTest, ColumnsRowsAndBackdropAnswerScreenReaders)
{
    build(ScriptedMenuHost::finderColumns());
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(menu);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->childCount(), 4);
    QAccessibleInterface *column = bar->child(1);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->text(QAccessible::Name), "学科");
    EXPECT_EQ(column->role(), QAccessible::Button);
    EXPECT_EQ(bar->indexOfChild(column), 1);
    QAccessibleActionInterface *press = column->actionInterface();
    ASSERT_TRUE(press);
    // The press on a column takes effect at once, so the state is checked without waiting.
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(menu->isShow());
    EXPECT_TRUE(column->state().expanded);

    // A row is a pressable list item named by its text.
    QAccessibleInterface *rowItem = QAccessible::queryAccessibleInterface(row(menu->rightTableView(), 2));
    ASSERT_TRUE(rowItem);
    EXPECT_EQ(rowItem->text(QAccessible::Name), "电子信息类");
    rowItem->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); // tapped right after
    // A row's press takes effect a little later, so the event loop has to run before the title
    // changes.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return menu->columnTitle(1) == "电子信息类"; }));
    EXPECT_FALSE(menu->isShow());

    press->doAction(QAccessibleActionInterface::pressAction());
    QAccessibleInterface *backdrop = QAccessible::queryAccessibleInterface(menu->backGroundView());
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->text(QAccessible::Name), Strings::localized("accessibility_close_menu"));
    backdrop->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(menu->isShow());

    // Keyboard: move to the grid column, open it, close it with escape.
    menu->setFocus();
    // Two steps right end on column 2, so the keyboard's position started at column 0 and not at
    // column 1, which was opened by the presses above.
    QTest::keyClick(menu, Qt::Key_Right);
    QTest::keyClick(menu, Qt::Key_Right);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(menu->currentSelectedMenudIndex(), 2);
    EXPECT_TRUE(menu->isShow());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isShow());
}

} // namespace

namespace {

// With animations running, a column reopened while its panel is still closing keeps its backdrop
// and tables: the end of the closing fade must not take away what the reopening put back.
TEST_F(JSDropDownMenuTest, ReopeningWhileThePanelStillClosesKeepsBackdropAndTables)
{
    build(ScriptedMenuHost::finderColumns());
    // Turned on after building, so that just the taps below are animated; TearDown() leaves
    // animations on as well.
    Animations::setEnabled(true);
    tapColumn(1);
    TestUtil::spin(50);
    tapColumn(1); // closing: fade and shrink under way
    EXPECT_FALSE(menu->isShow());
    tapColumn(1); // reopened before they ended
    EXPECT_TRUE(menu->isShow());
    // Column 1 has four left rows, so the full height is 4 * 54 = 216. Waiting for it shows that
    // the reopening ran through to its end.
    EXPECT_TRUE(TestUtil::waitUntil([&] { return menu->leftTableView()->height() == 4 * 54; }, 2000));
    // The wait goes on past the full height because the interrupted closing could still finish
    // late and remove the panels.
    TestUtil::spin(400); // every animation of both sequences has ended
    EXPECT_TRUE(inScreen(menu->backGroundView()));
    EXPECT_TRUE(inScreen(menu->leftTableView()));
    EXPECT_TRUE(inScreen(menu->rightTableView()));
    EXPECT_NEAR(menu->backGroundAlpha(), 0.6, 1e-9);
    EXPECT_EQ(menu->leftTableView()->height(), 4 * 54);

    tapColumn(1);
    // Animated closing takes the backdrop away when the fade ends, so its loss of a parent is the
    // sign to wait for.
    EXPECT_TRUE(TestUtil::waitUntil([&] { return !menu->backGroundView()->parentWidget(); }, 2000));
    EXPECT_FALSE(menu->leftTableView()->parentWidget());
    EXPECT_NEAR(menu->backGroundAlpha(), 0, 1e-9);
}

// A host that leaves the screen from inside the delegate call (the menu goes with it) must not
// have the menu touch itself afterwards.
TEST_F(JSDropDownMenuTest, DelegateMayDestroyTheMenuWhileHearingOfALeftRow)
{
    struct Leaving : ScriptedMenuHost
    {
        // Points at the fixture's own pointer, so that the callback can clear it and no test code
        // is left holding a deleted menu.
        JSDropDownMenu **menu = nullptr;
        void menuDidSelectRowAtIndexPath(JSDropDownMenu *m, const JSIndexPath &p) override
        {
            // The base class records the call first, since it reads the menu's state, which is
            // gone after the delete.
            ScriptedMenuHost::menuDidSelectRowAtIndexPath(m, p);
            delete *menu;
            *menu = nullptr;
        }
    } leaving;
    leaving.columns = ScriptedMenuHost::finderColumns();
    leaving.menu = &menu;
    // Wired by hand because build() would connect the fixture's host instead of this one. This
    // host is a local and dies before the screen, which is fine here because the callback has
    // already destroyed the menu.
    menu = JSDropDownMenu::initWithOrigin(QPointF(0, 64), 38);
    menu->setDataSource(&leaving);
    menu->setDelegate(&leaving);
    ViewHierarchy::addSubview(&screen, menu);
    tapColumn(1);
    TableView *left = menu->leftTableView();
    // Calls the cell's tap directly, so the menu, the table and the cell are destroyed while their
    // own call is still running. The left pointer must not be used after this line.
    left->cellForRow({0, 2})->tap();
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(leaving.heard.size(), 1u);
    // Its panels went with it.
    EXPECT_EQ(screen.findChildren<TableView *>().size(), 0);
}

} // namespace
