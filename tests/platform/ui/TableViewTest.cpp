#include "EventCount.h"
#include "AccessibleTreeAudit.h"
#include "Screenshot.h"
#include "ui/AccessibleTraits.h"
#include "ui/Animations.h"
#include "ui/SectionIndexBar.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QPointer>

#include <cstdlib>
#include <functional>
#include <QLabel>
#include <QTest>
#include <QVariantAnimation>

#include "TestUtil.h"

#include <gtest/gtest.h>

namespace {

// Sections of named rows; counts how many cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    QList<QStringList> sections;
    QStringList titles;      // header titles (empty: none)
    QStringList indexTitles; // index bar
    QHash<int, int> indexToSection;
    QHash<TableViewIndexPath, qreal> heights;
    bool reuse = true;
    int made = 0;
    QList<TableViewIndexPath> selected;

    int numberOfSections(TableView *) override { return int(sections.size()); }
    int numberOfRows(TableView *, int s) override { return int(sections.at(s).size()); }
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &p) override
    {
        TableViewCell *cell = reuse ? table->dequeueReusableCell("Cell") : nullptr;
        if (!cell) {
            cell = new TableViewCell("Cell");
            ++made;
        }
        cell->textLabel()->setText(sections.at(p.section).at(p.row));
        return cell;
    }
    QString titleForHeader(TableView *, int s) override { return s < titles.size() ? titles.at(s) : QString(); }
    QStringList sectionIndexTitles(TableView *) override { return indexTitles; }
    int sectionForSectionIndexTitle(TableView *, const QString &, int i) override
    {
        return indexToSection.value(i, i);
    }
    qreal heightForRow(TableView *, const TableViewIndexPath &p) override { return heights.value(p, -1); }
    void didSelectRow(TableView *, const TableViewIndexPath &p) override { selected << p; }
};

QStringList numbered(const QString &prefix, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << prefix + QString::number(i);
    return out;
}

class TableViewTest : public ::testing::Test
{
protected:
    void show(int height = 440)
    {
        table.resize(375, height);
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.show();
    }

    Rows rows;
    TableView table;
};

} // namespace

TEST_F(TableViewTest, OnlyRowsInViewExistAndCellsAreReused)
{
    rows.sections = {numbered("a", 1000)};
    show(440);
    EXPECT_EQ(table.numberOfRows(0), 1000);
    EXPECT_DOUBLE_EQ(table.contentHeight(), 44000);
    ASSERT_EQ(table.visibleCells().size(), 10);
    EXPECT_EQ(table.cellForRow({0, 9})->text(), "a9");
    EXPECT_EQ(table.cellForRow({0, 10}), nullptr);

    for (int y = 0; y <= 44000; y += 100)
        table.setContentOffset(y);
    EXPECT_EQ(table.contentOffset(), 44000 - 440);
    EXPECT_EQ(table.indexPathsForVisibleRows().front(), (TableViewIndexPath{0, 990}));
    EXPECT_EQ(table.cellForRow({0, 999})->text(), "a999");
    EXPECT_EQ(table.cellForRow({0, 0}), nullptr);
    EXPECT_LE(rows.made, 12) << "scrolled-out cells are handed out again";
}

TEST_F(TableViewTest, CellsMadeNewEachTimeDoNotPileUp)
{
    rows.sections = {numbered("a", 500)};
    rows.reuse = false;
    show(440);
    for (int y = 0; y <= 22000; y += 200)
        table.setContentOffset(y);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LE(table.viewport()->findChildren<TableViewCell *>().size(), 10 + 1 + 24);
}

// Rows that scrolled out or were reloaded away are not left in the list's accessible tree, as hidden
// copies of rows: a screen reader finds the rows in view, each once, whether the cells are reused or
// made new each time.
TEST_F(TableViewTest, OnlyTheRowsInViewAreInTheAccessibleTree)
{
    for (const bool reuse : {true, false}) {
        SCOPED_TRACE(reuse ? "reused cells" : "new cells");
        rows.sections = {numbered("a", 100)};
        rows.reuse = reuse;
        show(440);
        table.setContentOffset(2000);
        table.reloadData();
        table.setContentOffset(0);
        table.reloadData();
        QStringList listed;
        for (QAccessibleInterface *node : AccessibleTreeAudit::allUnder(&table)) {
            if (node->role() != QAccessible::ListItem)
                continue;
            listed << node->text(QAccessible::Name);
            EXPECT_FALSE(node->state().invisible) << node->text(QAccessible::Name).toStdString();
            EXPECT_FALSE(node->rect().isEmpty()) << node->text(QAccessible::Name).toStdString();
        }
        QStringList inView;
        for (TableViewCell *cell : table.visibleCells())
            inView << cell->text();
        listed.sort();
        inView.sort();
        EXPECT_EQ(listed, inView);
        EXPECT_EQ(inView.size(), 10);
    }
}

// A row given no height shows nothing of its cell, so a screen reader does not find the cell either;
// given a height again, it comes back.
TEST_F(TableViewTest, ARowOfNoHeightIsNeitherShownNorRead)
{
    rows.sections = {numbered("a", 5)};
    rows.heights.insert({0, 2}, 0);
    show(440);
    for (TableViewCell *cell : table.viewport()->findChildren<TableViewCell *>())
        EXPECT_FALSE(cell->isVisible() && cell->height() == 0) << cell->text().toStdString();
    QStringList read;
    for (QAccessibleInterface *node : AccessibleTreeAudit::showingUnder(&table))
        if (node->role() == QAccessible::ListItem)
            read << node->text(QAccessible::Name);
    EXPECT_EQ(read, (QStringList{"a0", "a1", "a3", "a4"}));
    rows.heights.remove({0, 2});
    table.reloadData();
    ASSERT_NE(table.cellForRow({0, 2}), nullptr);
    EXPECT_TRUE(table.cellForRow({0, 2})->isVisible());
}

TEST_F(TableViewTest, HeightsHeadersAndEmptySectionsLayOutInOrder)
{
    rows.sections = {{"x"}, {}, {"b0", "b1"}};
    rows.titles = {"", "Empty", "B"};
    rows.heights.insert({2, 1}, 60);
    show(440);
    EXPECT_EQ(table.rectForRow({0, 0}), QRectF(0, 0, 375, 44));
    EXPECT_EQ(table.rectForHeader(1), QRectF(0, 44, 375, 28)) << "a titled header shows even over no rows";
    EXPECT_EQ(table.rectForRow({2, 0}), QRectF(0, 44 + 28 + 28, 375, 44));
    EXPECT_EQ(table.rectForRow({2, 1}).height(), 60);
    EXPECT_DOUBLE_EQ(table.contentHeight(), 44 + 28 + 28 + 44 + 60);
    EXPECT_TRUE(table.rectForRow({2, 2}).isNull());

    auto *header = qobject_cast<QLabel *>(table.headerViewForSection(2));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), "B");
    EXPECT_EQ(header->geometry(), QRect(0, 72, 375, 28));
    EXPECT_EQ(table.headerViewForSection(0), nullptr);
}

// A title's header draws its title in grey, on a light grey band in a plain list.
TEST(TableViewTitlesTest, TitledHeadersDrawTheirGroundAndTitleInTheirColours)
{
    for (const TableView::Style style : {TableView::Style::Plain, TableView::Style::Grouped}) {
        Rows rows;
        rows.sections = {{"x"}};
        rows.titles = {"HHHH"};
        TableView table(style);
        QFont large = table.font();
        large.setPixelSize(24); // stems wide enough for pixels wholly inked
        table.setFont(large);
        table.setSectionHeaderHeight(40);
        table.resize(375, 200);
        table.setDataSource(&rows);
        table.show();
        QWidget *header = table.headerViewForSection(0);
        ASSERT_NE(header, nullptr);
        const QImage image = header->grab().toImage();
        if (style == TableView::Style::Plain) {
            EXPECT_EQ(image.pixelColor(image.width() - 3, 2).rgb(), QColor(247, 247, 247).rgb());
        }
        QColor darkest = Qt::white;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 2; ++x)
                if (image.pixelColor(x, y).alpha() == 255 && image.pixelColor(x, y).lightness() < darkest.lightness())
                    darkest = image.pixelColor(x, y);
        EXPECT_EQ(darkest.rgb(), QColor(109, 109, 114).rgb()) << int(style);
    }
}

// The delegate and the heights change where rows stand, not what they show: the rows in view keep
// their cells and move to the new places; rows that come into view are asked for, once.
TEST_F(TableViewTest, ADelegateOrHeightSetLaterMovesTheRowsWithoutMakingThemAgain)
{
    int asked = 0;
    class Counting : public Rows
    {
    public:
        int *asked = nullptr;
        TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &p) override
        {
            ++*asked;
            return Rows::cellForRow(table, p);
        }
    } counting;
    counting.asked = &asked;
    counting.sections = {numbered("a", 20)};
    counting.titles = {"A"};
    counting.heights.insert({0, 0}, 100);
    table.resize(375, 440);
    table.show();
    table.setDataSource(&counting);
    ASSERT_EQ(asked, 10) << "rows 0-9 of 44 under a 28-high header fill 440";
    TableViewCell *first = table.cellForRow({0, 0});
    QWidget *header = table.headerViewForSection(0);

    table.setDelegate(&counting);
    EXPECT_EQ(table.cellForRow({0, 0}), first);
    EXPECT_EQ(table.cellForRow({0, 0})->geometry(), QRect(0, 28, 375, 100));
    EXPECT_EQ(table.cellForRow({0, 1})->geometry(), QRect(0, 128, 375, 44));
    EXPECT_NE(table.cellForRow({0, 8}), nullptr);
    EXPECT_EQ(table.cellForRow({0, 9}), nullptr) << "pushed out of view by the taller first row";
    EXPECT_EQ(asked, 10) << "no row in view was asked for again";
    EXPECT_NE(table.headerViewForSection(0), header) << "headers come again";

    table.setRowHeight(22);
    EXPECT_EQ(table.cellForRow({0, 1}), table.visibleCells().at(1));
    EXPECT_EQ(table.cellForRow({0, 1})->geometry(), QRect(0, 128, 375, 22));
    EXPECT_EQ(table.indexPathsForVisibleRows().size(), 16) << "28 + 100 + 15 x 22 reach past 440";
    EXPECT_EQ(asked, 17) << "only the rows that came into view (9, pushed out before, to 15) were asked for";
    EXPECT_EQ(table.cellForRow({0, 15})->text(), "a15");
}

TEST_F(TableViewTest, TappingARowSelectsItAndTellsTheDelegate)
{
    rows.sections = {numbered("a", 3), numbered("b", 3)};
    show(440);
    TableViewCell *cell = table.cellForRow({1, 2});
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell->textLabel(), Qt::LeftButton);
    ASSERT_EQ(rows.selected.size(), 1);
    EXPECT_EQ(rows.selected.front(), (TableViewIndexPath{1, 2}));
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(table.indexPathForSelectedRow(), (TableViewIndexPath{1, 2}));

    table.deselectRow({1, 2}, true);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());

    // A press that leaves the row before release is no tap.
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 200), cell->mapToGlobal(QPointF(5, 200)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cell, &release);
    EXPECT_EQ(rows.selected.size(), 1);
    EXPECT_FALSE(cell->isHighlighted());
}

TEST_F(TableViewTest, TheIndexBarScrollsToTheSectionItLeadsTo)
{
    // Section 0 is a lone row without an index entry; letter i leads to section i + 1.
    rows.sections = {{"top"}, numbered("a", 8), {}, numbered("c", 8), numbered("d", 2)};
    rows.indexTitles = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        rows.indexToSection.insert(i, i + 1);
    show(440);
    SectionIndexBar *bar = table.sectionIndexBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->titles(), rows.indexTitles);
    EXPECT_EQ(bar->geometry().right(), table.viewport()->geometry().right());
    EXPECT_EQ(table.cellForRow({0, 0})->width(), 375 - bar->width()) << "rows leave the index bar free";

    struct Case
    {
        int index;
        int offset;
    };
    const Case cases[] = {
        {0, 44},          // A: after the lone row
        {2, 44 + 8 * 44}, // C: the empty B section takes no space
        {1, 44 + 8 * 44}, // B: empty, so the list shows where it would be
        {3, 19 * 44 - 440}, // D: near the end, as far as the list can scroll
    };
    for (const Case &c : cases) {
        table.setContentOffset(0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rectForIndex(c.index).center());
        EXPECT_EQ(table.contentOffset(), c.offset) << c.index;
    }
    table.setContentOffset(0);
    EXPECT_EQ(table.cellForRow({0, 0})->text(), "top");
}

TEST_F(TableViewTest, DraggingOverTheIndexBarFollowsTheFinger)
{
    SectionIndexBar bar;
    bar.resize(18, 400);
    bar.setTitles({"A", "B", "C"});
    QStringList seen;
    QObject::connect(&bar, &SectionIndexBar::indexSelected, [&](int, const QString &t) { seen << t; });
    QTest::mousePress(&bar, Qt::LeftButton, {}, bar.rectForIndex(0).center());
    QMouseEvent move(QEvent::MouseMove, QPointF(bar.rectForIndex(1).center()),
                     bar.mapToGlobal(QPointF(bar.rectForIndex(1).center())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &move);
    QCoreApplication::sendEvent(&bar, &move); // staying on B selects it once
    QMouseEvent below(QEvent::MouseMove, QPointF(9, 399), bar.mapToGlobal(QPointF(9, 399)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &below);
    EXPECT_EQ(seen, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(bar.indexAt(QPoint(9, 2)), -1) << "titles sit centred, 16 high each";
    EXPECT_EQ(bar.rectForIndex(1).height(), 16);
}

TEST_F(TableViewTest, IndexLettersAndRowsCanBeReadAndPressedThroughAccessibility)
{
    rows.sections = {numbered("a", 20), numbered("b", 20)};
    rows.indexTitles = {"A", "B"};
    show(440);
    QAbstractButton *letterB = table.sectionIndexBar()->buttonForIndex(1);
    ASSERT_NE(letterB, nullptr);
    // Reached as a screen reader reaches it: down the tree from the list, not by holding the widget.
    std::function<QAccessibleInterface *(QAccessibleInterface *, const QString &)> findByName =
        [&](QAccessibleInterface *node, const QString &name) -> QAccessibleInterface * {
        if (node->text(QAccessible::Name) == name)
            return node;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface *child = node->child(i))
                if (QAccessibleInterface *found = findByName(child, name))
                    return found;
        return nullptr;
    };
    QAccessibleInterface *iface = findByName(QAccessible::queryAccessibleInterface(&table), QStringLiteral("索引 B"));
    ASSERT_NE(iface, nullptr) << "the index letters are in the list's accessibility tree";
    EXPECT_EQ(iface->object(), letterB);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("索引 B")) << "spoken in Chinese, from the string table";
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(TestUtil::waitUntil([&] { return table.contentOffset() == 20 * 44; }));

    TableViewCell *cell = table.cellForRow({1, 1});
    ASSERT_NE(cell, nullptr);
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), "b1");
    // The press is answered before the row's tap runs (which may build a whole page), then tapped.
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(rows.selected.empty()) << "the press is answered first";
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !rows.selected.empty(); }));
    TestUtil::spin(20);
    ASSERT_EQ(rows.selected.size(), 1) << "tapped once";
    EXPECT_EQ(rows.selected.front(), (TableViewIndexPath{1, 1}));

    // A row that scrolls away before its press is carried out is not tapped, nor is the row its cell
    // shows by then.
    TableViewCell *pressed = table.cellForRow({1, 0});
    ASSERT_NE(pressed, nullptr);
    QAccessible::queryAccessibleInterface(pressed)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    table.setContentOffset(0);
    table.setContentOffset(int(table.contentHeight()));
    TestUtil::spin(20);
    EXPECT_EQ(rows.selected.size(), 1);
}

TEST_F(TableViewTest, ReloadAsksAgainAndKeepsAnOffsetThatStillFits)
{
    rows.sections = {numbered("a", 50)};
    show(440);
    table.setContentOffset(1000);
    table.selectRow({0, 25});
    rows.sections = {numbered("z", 30)};
    table.reloadData();
    EXPECT_EQ(table.contentOffset(), 30 * 44 - 440);
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
    EXPECT_EQ(table.cellForRow({0, 29})->text(), "z29");
    EXPECT_FALSE(table.cellForRow({0, 29})->isSelected());
}

// A reload keeps the headers the delegate finds current where they stand, and makes again those it
// does not, those of sections that came into view and none for sections that left it.
TEST_F(TableViewTest, AReloadKeepsTheHeadersThatStillShowWhatTheyShould)
{
    class Headed : public Rows
    {
    public:
        QStringList shown; // what each section's header shows
        int made = 0;
        qreal heightForHeader(TableView *, int) override { return 30; }
        QWidget *viewForHeader(TableView *, int s) override
        {
            ++made;
            auto *label = new QLabel(shown.at(s));
            label->setObjectName(QStringLiteral("header"));
            return label;
        }
        bool headerIsCurrent(TableView *, int s, QWidget *header) override
        {
            return static_cast<QLabel *>(header)->text() == shown.at(s);
        }
    } headed;
    headed.sections = {numbered("a", 2), numbered("b", 2), numbered("c", 20)};
    headed.shown = {"A", "B", "C"};
    table.resize(375, 300);
    table.setDelegate(&headed);
    table.setDataSource(&headed);
    table.show();
    ASSERT_EQ(headed.made, 3);
    const QPointer<QWidget> a = table.headerViewForSection(0);
    const QPointer<QWidget> b = table.headerViewForSection(1);
    const QPointer<QWidget> c = table.headerViewForSection(2);

    // A row more in the first section, the second header's text changed: the first and third are
    // kept (the third moved down a row), the second is made again.
    headed.sections[0] << "a2";
    headed.shown[1] = "B2";
    table.reloadData();
    EXPECT_EQ(headed.made, 4);
    EXPECT_EQ(table.headerViewForSection(0), a.data());
    EXPECT_EQ(table.headerViewForSection(2), c.data());
    ASSERT_NE(table.headerViewForSection(1), b.data());
    EXPECT_EQ(static_cast<QLabel *>(table.headerViewForSection(1))->text(), "B2");
    EXPECT_EQ(c->geometry(), QRect(0, 30 + 3 * 44 + 30 + 2 * 44, 375, 30));
    EXPECT_TRUE(c->isVisible());
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull()) << "the header that changed is gone";

    // Scrolled past the first two sections, a reload drops their headers and keeps the third's.
    table.setContentOffset(int(table.rectForSection(2).top()) + 44);
    ASSERT_EQ(table.headerViewForSection(2), nullptr) << "a header above the view is not shown";
    table.setContentOffset(int(table.rectForSection(2).top()) - 10);
    QWidget *third = table.headerViewForSection(2);
    ASSERT_NE(third, nullptr);
    const int before = headed.made;
    table.reloadData();
    EXPECT_EQ(table.headerViewForSection(2), third);
    EXPECT_EQ(headed.made, before) << "a header in view still current is not made again";
    QList<QLabel *> shownHeaders;
    for (QLabel *label : table.viewport()->findChildren<QLabel *>(QStringLiteral("header")))
        if (label->isVisible())
            shownHeaders << label;
    EXPECT_EQ(shownHeaders.size(), 1) << "no stale header is left standing";
}

// A person without a pointer: Tab reaches the list, the arrows move a highlighted row (across
// sections, scrolling it into view), Space or Enter picks it as a tap does.
TEST_F(TableViewTest, KeyboardMovesAHighlightedRowAndPicksIt)
{
    rows.sections = {numbered("a", 12), numbered("b", 12)};
    show(440);
    table.activateWindow();
    QApplication::setActiveWindow(&table);
    table.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return table.hasFocus(); }));

    QTest::keyClick(&table, Qt::Key_Down);
    ASSERT_EQ(table.keyboardRow(), (TableViewIndexPath{0, 0})) << "starts at the first row in view";
    EXPECT_TRUE(table.cellForRow({0, 0})->isHighlighted());
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&table, Qt::Key_Down);
    ASSERT_EQ(table.keyboardRow(), (TableViewIndexPath{1, 0})) << "moves on into the next section";
    ASSERT_NE(table.cellForRow({1, 0}), nullptr) << "scrolled into view";
    EXPECT_TRUE(table.cellForRow({1, 0})->isHighlighted());
    EXPECT_FALSE(table.cellForRow({0, 11})->isHighlighted());
    QTest::keyClick(&table, Qt::Key_Up);
    EXPECT_EQ(table.keyboardRow(), (TableViewIndexPath{0, 11}));
    QTest::keyClick(&table, Qt::Key_Return);
    QTest::keyClick(&table, Qt::Key_Space);
    EXPECT_EQ(rows.selected, (QList<TableViewIndexPath>{{0, 11}, {0, 11}}));

    // At the ends it stays put.
    table.setContentOffset(0);
    QTest::keyClick(&table, Qt::Key_Up); // the row is out of view: start again at the top
    EXPECT_EQ(table.keyboardRow(), (TableViewIndexPath{0, 0}));
    QTest::keyClick(&table, Qt::Key_Up);
    EXPECT_EQ(table.keyboardRow(), (TableViewIndexPath{0, 0}));
}

TEST_F(TableViewTest, IndexStripIsOneKeyboardStopWhoseArrowsJumpAndSpeak)
{
    rows.sections = {numbered("a", 20), numbered("b", 20), numbered("c", 20)};
    rows.indexTitles = {"A", "B", "C"};
    show(440);
    SectionIndexBar *bar = table.sectionIndexBar();
    EXPECT_EQ(bar->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("索引 A"));

    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("索引 B"));
    EXPECT_EQ(table.contentOffset(), 20 * 44) << "moving selects, as sliding a finger does";
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(bar->currentIndex(), 2);
    QTest::keyClick(bar, Qt::Key_Down); // already last
    EXPECT_EQ(bar->currentIndex(), 2);
    table.setContentOffset(0);
    QTest::keyClick(bar, Qt::Key_Return); // selects the current title again
    EXPECT_EQ(table.contentOffset(), 40 * 44);
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(table.contentOffset(), 0);
}

// Deleted rows fade out where they stood while the table is already at its new state: the rows
// left take their places at once and answer touches there. With animations off nothing fades.
TEST_F(TableViewTest, DeletedRowsFadeOutWhereTheyStoodThenLeave)
{
    struct Case
    {
        bool animated;
        QList<int> deleted;
    };
    for (const Case &c : {Case{false, {1}}, Case{true, {1}}, Case{true, {0, 2}}}) {
        SCOPED_TRACE(c.animated);
        SCOPED_TRACE(c.deleted.size());
        Animations::setEnabled(c.animated);
        Rows data;
        data.sections = {numbered("a", 5)};
        TableView list;
        list.resize(375, 440);
        list.setDataSource(&data);
        list.setDelegate(&data);
        list.show();
        QList<TableViewIndexPath> paths;
        for (auto it = c.deleted.crbegin(); it != c.deleted.crend(); ++it)
            data.sections[0].removeAt(*it);
        for (int row : c.deleted)
            paths << TableViewIndexPath{0, row};
        list.deleteRows(paths);

        auto expectRowsLeft = [&] {
            EXPECT_EQ(list.numberOfRows(0), 5 - c.deleted.size());
            QStringList shown;
            for (int r = 0; r < list.numberOfRows(0); ++r) {
                TableViewCell *cell = list.cellForRow({0, r});
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->geometry(), QRect(0, 44 * r, 375, 44));
                shown << cell->text();
            }
            EXPECT_EQ(shown, data.sections[0]);
        };
        expectRowsLeft();
        if (c.animated) {
            // During: a picture of each deleted row over its old place, fading, not a jump.
            const QList<QWidget *> pictures = list.fadingRows();
            ASSERT_EQ(pictures.size(), c.deleted.size());
            for (int i = 0; i < pictures.size(); ++i) {
                EXPECT_TRUE(pictures[i]->isVisible());
                EXPECT_EQ(pictures[i]->geometry(), QRect(0, 44 * c.deleted[i], 375, 44));
            }
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(pictures[0]->graphicsEffect());
            ASSERT_NE(effect, nullptr);
            EXPECT_TRUE(TestUtil::waitUntil([&] { return effect->opacity() < 0.9 && effect->opacity() > 0.1; }, 2000));
            // A tap there reaches the row that now stands there.
            const QPoint there(100, 44 * c.deleted[0] + 20);
            QWidget *under = list.viewport()->childAt(there);
            ASSERT_NE(under, nullptr);
            EXPECT_FALSE(pictures.contains(under));
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(list.viewport(), there));
            ASSERT_EQ(data.selected.size(), 1);
            EXPECT_EQ(data.selected.front(), (TableViewIndexPath{0, c.deleted[0]}));
            ASSERT_TRUE(TestUtil::waitUntil([&] { return !list.isDeletingRows(); }, 3000));
        }

        // After: nothing of the deleted rows is drawn; the place of the last rows is bare table.
        EXPECT_FALSE(list.isDeletingRows());
        EXPECT_TRUE(list.fadingRows().isEmpty());
        expectRowsLeft();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int shownWidgets = 0;
        for (QWidget *w : list.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && w != list.sectionIndexBar())
                ++shownWidgets;
        EXPECT_EQ(shownWidgets, list.numberOfRows(0));
        const QImage image = list.viewport()->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(100, 44 * (5 - int(c.deleted.size())) + 20)), QColor(Qt::white));
    }
    Animations::setEnabled(true);
}

// Rows of their own colour, to find where each is drawn.
class ColouredRows : public Rows
{
public:
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &p) override
    {
        TableViewCell *cell = Rows::cellForRow(table, p);
        QPalette pal = cell->palette();
        pal.setColor(QPalette::Base, colourOf(sections.at(p.section).at(p.row)));
        cell->setPalette(pal);
        return cell;
    }
    static QColor colourOf(const QString &name) { return QColor(QColor::fromHsv(name.mid(1).toInt() * 50, 200, 200).rgb()); }
};

// While deleted rows fade, the rows below them are drawn sliding up from where they stood into
// their new places, on the fade's time and curve; the table's rows, touches and screen-reader rows
// are at the new state throughout. Time is stepped by hand on the running animation, then its end
// is forced; with animations off the end state comes at once.
TEST_F(TableViewTest, RowsBelowDeletedRowsSlideUpIntoTheirPlaces)
{
    struct Case
    {
        QList<int> deleted;
        int atMs;            // the animation's time read
        QString row;         // a row below a deleted one
        qreal newTop;        // its place after the deletion
        qreal drawnTop;      // where it is drawn at that time (InOutQuad over 300 ms)
    };
    const QList<Case> cases{
        {{1}, 150, "a2", 44, 44 + 44 * 0.5},       // halfway: half the row's height still to go
        {{1}, 75, "a3", 88, 88 + 44 * 0.875},      // a quarter of the time, 12.5% of the way: 126.5
        {{0, 2}, 150, "a1", 0, 0 + 44 * 0.5},      // between the gaps: up by one row
        {{0, 2}, 150, "a3", 44, 44 + 88 * 0.5},    // below both: up by two
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.toStdString() + " at " + std::to_string(c.atMs));
        Animations::setEnabled(true);
        ColouredRows data;
        data.sections = {numbered("a", 7)};
        TableView list;
        list.resize(375, 440);
        list.setDataSource(&data);
        list.setDelegate(&data);
        list.show();
        for (auto it = c.deleted.crbegin(); it != c.deleted.crend(); ++it)
            data.sections[0].removeAt(*it);
        QList<TableViewIndexPath> paths;
        for (int row : c.deleted)
            paths << TableViewIndexPath{0, row};
        list.deleteRows(paths);
        const int index = int(data.sections[0].indexOf(c.row));
        const QColor colour = ColouredRows::colourOf(c.row);

        QVariantAnimation *animation = nullptr;
        for (QVariantAnimation *a : list.findChildren<QVariantAnimation *>())
            if (a->state() == QAbstractAnimation::Running)
                animation = a;
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->duration(), TableView::kRowAnimationMs);
        animation->setCurrentTime(c.atMs);
        ASSERT_NE(list.slidingRows(), nullptr);
        EXPECT_TRUE(list.slidingRows()->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(AccessibleTraits::isDecorative(list.slidingRows()));
        // Drawn part way: the row's colour from its drawn top (device pixels at ratio 2), not above.
        QImage image = Screenshot::save(list.viewport(), QStringLiteral("table_rows_sliding_%1_%2").arg(c.row).arg(c.atMs));
        const int top = int(std::lround(c.drawnTop * 2));
        EXPECT_EQ(QColor(image.pixel(200, top)), colour);
        EXPECT_EQ(QColor(image.pixel(200, top + 40)), colour);
        EXPECT_NE(QColor(image.pixel(200, top - 1)), colour);
        // The row itself is at its new place already, and a touch there reaches it.
        TableViewCell *cell = list.cellForRow({0, index});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->geometry(), QRect(0, int(c.newTop), 375, 44));
        QWidget *touched = list.viewport()->childAt(100, int(c.newTop) + 2);
        EXPECT_TRUE(touched == cell || cell->isAncestorOf(touched));

        // The end forced: drawn at its new place, by the row itself, nothing of the pictures left.
        Animations::finishNow(animation);
        EXPECT_FALSE(list.isDeletingRows());
        EXPECT_EQ(list.slidingRows(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        image = Screenshot::render(list.viewport());
        EXPECT_EQ(QColor(image.pixel(200, int(c.newTop * 2))), colour);
        EXPECT_EQ(QColor(image.pixel(200, int(c.newTop * 2) + 86)), colour);
        if (c.newTop > 0) {
            EXPECT_NE(QColor(image.pixel(200, int(c.newTop * 2) - 1)), colour);
        }
        EXPECT_EQ(list.cellForRow({0, index}), cell);
    }
}

// A scroll during the fade ends it: the pictures stand where rows no longer are.
TEST_F(TableViewTest, AScrollDuringADeletionEndsIt)
{
    Animations::setEnabled(true);
    rows.sections = {numbered("a", 30)};
    show(440);
    rows.sections[0].removeAt(0);
    table.deleteRows({{0, 0}});
    ASSERT_TRUE(table.isDeletingRows());
    table.setContentOffset(44);
    EXPECT_FALSE(table.isDeletingRows());
    EXPECT_TRUE(table.fadingRows().isEmpty());
    EXPECT_EQ(table.cellForRow({0, 1})->text(), "a2");
}

// A tick set with animation fades in, and one taken away fades out; screen readers hear the new
// state at once. Read from the drawn pixels at the tick's stroke once each fade ends.
TEST_F(TableViewTest, AnimatedTicksFadeInAndOut)
{
    auto tickDrawn = [](TableViewCell *cell) {
        const QImage image = cell->grab().toImage();
        int blue = 0;
        for (int x = cell->width() - 30; x < cell->width() - 10; ++x)
            for (int y = 10; y < cell->height() - 10; ++y)
                if (QColor c = image.pixelColor(x, y); c.blue() > 200 && c.red() < 150)
                    ++blue;
        return blue;
    };
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        Animations::setEnabled(animated);
        TableViewCell cell;
        cell.resize(375, 44);
        cell.show();
        cell.setAccessoryType(TableViewCell::AccessoryType::Checkmark, true);
        EXPECT_EQ(cell.accessoryType(), TableViewCell::AccessoryType::Checkmark);
        if (animated) {
            EXPECT_LT(cell.accessoryOpacity(), 0.5);
            ASSERT_TRUE(TestUtil::waitUntil([&] { return cell.accessoryOpacity() > 0.1 && cell.accessoryOpacity() < 0.9; }, 2000));
            ASSERT_TRUE(TestUtil::waitUntil([&] { return cell.accessoryOpacity() == 1.0; }, 3000));
        }
        EXPECT_DOUBLE_EQ(cell.accessoryOpacity(), 1.0);
        EXPECT_GT(tickDrawn(&cell), 10);

        cell.setAccessoryType(TableViewCell::AccessoryType::None, true);
        EXPECT_EQ(cell.accessoryType(), TableViewCell::AccessoryType::None);
        if (animated) {
            EXPECT_GT(tickDrawn(&cell), 10) << "still drawn as it starts to fade";
            ASSERT_TRUE(TestUtil::waitUntil([&] { return tickDrawn(&cell) == 0; }, 3000));
        }
        EXPECT_EQ(tickDrawn(&cell), 0);
    }
    Animations::setEnabled(true);
}

namespace {

// A row styled by a sheet of its own, with a child label; counts the restyles its label gets once built.
class StyledCell : public TableViewCell
{
public:
    StyledCell()
    {
        bornIn = parentWidget();
        setObjectName(QStringLiteral("styledRow"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#styledRow { background: rgb(20, 120, 220); } QLabel { color: white; }"));
        label = new QLabel(QStringLiteral("row"), this);
        label->setGeometry(15, 0, 100, 44);
        label->installEventFilter(&restyles);
    }

    EventCount restyles{QEvent::StyleChange};
    QWidget *bornIn = nullptr;
    QLabel *label = nullptr;
};

class StyledRows : public Rows
{
public:
    QList<QPointer<StyledCell>> cells;
    TableViewCell *cellForRow(TableView *, const TableViewIndexPath &) override
    {
        auto *cell = new StyledCell;
        cells << cell;
        return cell;
    }
};

} // namespace

// A row the data source makes is made inside the list's rows view and shown once placed there: it is
// not moved in afterwards, which would restyle its whole tree, and its own sheet still paints it.
TEST_F(TableViewTest, RowsAreMadeInTheListAndNotRestyledWhenPlaced)
{
    StyledRows styled;
    styled.sections = {numbered("a", 3)};
    table.resize(375, 200);
    table.setDelegate(&styled);
    table.setDataSource(&styled);
    table.show();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return table.isVisible() && table.visibleCells().size() == 3; }));
    ASSERT_EQ(styled.cells.size(), 3);
    for (const QPointer<StyledCell> &cell : styled.cells) {
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->bornIn, table.viewport());
        EXPECT_EQ(cell->parentWidget(), table.viewport());
        EXPECT_TRUE(cell->isVisible());
        EXPECT_EQ(cell->restyles.count, 0);
    }
    // Made outside a list's asking, a cell has the parent it is given.
    TableViewCell loose;
    EXPECT_EQ(loose.parentWidget(), nullptr);

    const QImage shot = Screenshot::render(&table);
    EXPECT_EQ(shot.pixelColor(2 * 300, 2 * 22), QColor(20, 120, 220));
    EXPECT_EQ(shot.pixelColor(2 * 300, 2 * (44 + 22)), QColor(20, 120, 220));
}

// A table's index bar is made when its data source first gives index titles, not with every table;
// made then, Tab still reaches it right after the table, before what the screen made after it.
TEST(TableViewIndexBarTest, MadeWithTheFirstTitlesAndReachedByTabRightAfterTheTable)
{
    Rows rows;
    QWidget host;
    host.resize(375, 480);
    auto *table = new TableView(TableView::Style::Plain, &host);
    table->setGeometry(0, 0, 375, 440);
    auto *after = new QPushButton(QStringLiteral("after"), &host);
    after->setGeometry(0, 440, 375, 40);
    rows.sections = {numbered("a", 20), numbered("b", 20)};
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    host.show();
    EXPECT_EQ(table->sectionIndexBar(), nullptr) << "no titles, no bar";
    EXPECT_EQ(table->cellForRow({0, 0})->width(), 375) << "the rows take the whole width";

    rows.indexTitles = {"A", "B"};
    table->reloadData();
    SectionIndexBar *bar = table->sectionIndexBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->titles(), rows.indexTitles);
    EXPECT_EQ(table->cellForRow({0, 0})->width(), 375 - bar->width()) << "rows leave the index bar free";

    // The next control Tab reaches after the table is the bar, then the button.
    QList<QWidget *> tabStops;
    for (QWidget *w = table->nextInFocusChain(); w && w != table && tabStops.size() < 2; w = w->nextInFocusChain())
        if (w == bar || w == after)
            tabStops << w;
    EXPECT_EQ(tabStops, (QList<QWidget *>{bar, after}));

    // Titles gone: the bar hides and the rows take the width again.
    rows.indexTitles.clear();
    table->reloadData();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(table->cellForRow({0, 0})->width(), 375);
}

// At the phone's pixel ratio a row's separator lands on exactly the pixels a half-point line along
// its bottom, from the inset to the right edge, lands on.
TEST(TableViewCellSeparatorTest, AtRatioTwoItCoversThePixelsOfTheHalfPointLine)
{
    for (const int inset : {0, 15, 62}) {
        for (const int height : {44, 45}) {
            SCOPED_TRACE(QStringLiteral("inset %1 height %2").arg(inset).arg(height).toStdString());
            TableViewCell cell(QStringLiteral("Cell"));
            cell.setSeparatorInset(inset);
            cell.resize(375, height);
            QImage drawn(750, height * 2, QImage::Format_ARGB32_Premultiplied);
            drawn.setDevicePixelRatio(2);
            drawn.fill(Qt::transparent);
            cell.render(&drawn);

            QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
            expected.setDevicePixelRatio(2);
            expected.fill(cell.palette().color(QPalette::Base));
            {
                QPainter p(&expected);
                QPen pen(cell.separatorColor());
                pen.setWidthF(0.5);
                p.setPen(pen);
                p.drawLine(QPointF(inset, height - 0.25), QPointF(375, height - 0.25));
            }
            EXPECT_EQ(drawn, expected);
            // The line itself: the bottom device row from a pixel before the inset (its square end).
            const int row = height * 2 - 1;
            EXPECT_EQ(QColor(drawn.pixel(749, row)), cell.separatorColor());
            EXPECT_EQ(QColor(drawn.pixel(749, row - 1)), cell.palette().color(QPalette::Base));
            if (inset > 0)
                EXPECT_EQ(QColor(drawn.pixel(inset * 2 - 2, row)), cell.palette().color(QPalette::Base));
        }
    }
}
