/*
 * Drives a tab strip, two kinds of catalogue cell, a single-choice picker and a detail row as a
 * finger, a keyboard or a screen reader would, then checks geometry, drawn pixels and what the
 * delegate heard. The delegates are small recorders that append to a vector, so both the count and
 * the order of calls can be compared. Most tests sit on a fixture that turns animations off, which
 * lets them read end states straight after a call. Pixel checks draw at two device pixels per
 * point, so coordinates in points are doubled before an image is read.
 */
#include "InkExtent.h"
#include "TabStrip.h"
#include "TestUtil.h"

#include "View/AttachedCell.h"
#include "View/AttachedCellDelegate.h"
#include "View/DropdownCellView.h"
#include "View/MainCell.h"
#include "View/PickerTableViewDelegate.h"
#include "View/SinglePickerTableView.h"
#include "View/SwitchView.h"
#include "View/SwitchViewDelegate.h"
#include "ui/Animations.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/KeyboardFocus.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Base fixture shared through aliases and by the picker's fixture. The switch is static and
// outlives a test, so TearDown turns animations on again whatever the test body did with it.
class AnimationsOff : public ::testing::Test
{
protected:
    void SetUp() override { Animations::setEnabled(false); }
    void TearDown() override { Animations::setEnabled(true); }
    // Objects given to deleteLater() stay children of their parent until their DeferredDelete
    // event is handled. This delivers those events for all receivers at once, without running an
    // event loop, so child counts taken afterwards are final.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// The strip as drawn over its white at the phone's ratio 2 (two device pixels per point).
QImage drawnStrip(SwitchView &strip)
{
    // The pixmap has twice the strip's size and a ratio of 2, so painting stays in points. The
    // render flags leave out the window background: wherever the strip paints nothing, the white
    // fill remains and can be tested for.
    QPixmap pix(strip.size() * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::white);
    strip.render(&pix, QPoint(), QRegion(), QWidget::DrawChildren);
    return pix.toImage();
}

// Keeps every reported index in order, repeats included, so a tap on the already chosen tab shows
// up as a second entry.
struct TabRecorder : SwitchViewDelegate
{
    std::vector<qint64> taps;
    void didSelectItem(qint64 index) override { taps.push_back(index); }
};

using SwitchViewTest = AnimationsOff;

// Adds up the tab widths from the left: each tab must begin where the one before ended and the sum
// must be 375, so rounding leaves neither gap nor overlap. With two tabs the exact share is 187.5,
// hence the tolerance of one point on each width.
TEST_F(SwitchViewTest, TabsShareTheWidthEquallyAndTheFirstStartsChosen)
{
    for (const int n : {1, 2, 3, 4}) {
        SCOPED_TRACE(n);
        QStringList titles;
        for (int i = 0; i < n; ++i)
            titles << QStringLiteral("标签%1").arg(i);
        SwitchView strip(QRect(0, 0, 375, 38));
        strip.setItemArr(titles);
        strip.loadSubviews();
        ASSERT_EQ(strip.tabCount(), n);
        int covered = 0;
        for (int i = 0; i < n; ++i) {
            const QRect tab = strip.tabRect(i);
            EXPECT_EQ(tab.x(), covered);
            EXPECT_NEAR(tab.width(), 375.0 / n, 1.0);
            EXPECT_EQ(tab.height(), 38);
            covered += tab.width();
            // Before any tap the tabs that are not chosen have kFirstIdleColor; the tap test below
            // expects kIdleColor for them once a tab has been tapped.
            EXPECT_EQ(strip.titleColor(i), i == 0 ? SwitchView::kChosenColor : SwitchView::kFirstIdleColor);
        }
        EXPECT_EQ(covered, 375);
        // The index one past the last tab gives an empty rectangle.
        EXPECT_TRUE(strip.tabRect(n).isEmpty());
        // Painted, not made of a widget per tab.
        EXPECT_TRUE(strip.findChildren<QWidget *>().isEmpty());
        const QRectF underline = strip.underlineRect();
        EXPECT_EQ(underline.size(), QSizeF(40, 3));
        EXPECT_EQ(underline.bottom(), 38);
        // Centred under the tab's exact share of the width.
        EXPECT_DOUBLE_EQ(underline.center().x(), 375.0 / n / 2);
    }
}

// The darkest pixel of a tab's title, as drawn at ratio 2: the colour its glyphs are filled with.
QColor inkOf(const QImage &image, const QRect &tab)
{
    // Antialiased glyph edges are mixed with the white behind them, so they are lighter than the
    // pen. The pixel with the smallest channel sum is therefore the best reading of the pen's
    // colour. Only the top 33 points are scanned, because the underline starts at point 35 and
    // would win with its own colour.
    QColor darkest(Qt::white);
    for (int y = tab.top() * 2; y < (tab.top() + 33) * 2; ++y) // above the underline
        for (int x = tab.left() * 2; x < (tab.left() + tab.width()) * 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < darkest.red() + darkest.green() + darkest.blue())
                darkest = c;
        }
    return darkest;
}

// After each tap the same state is read from four sides: the delegate's record, the strip's
// getters, the drawn pixels and the accessible children. All must name the same tab.
TEST_F(SwitchViewTest, EveryTapChoosesItsTabForTheEyeTheDelegateAndScreenReaders)
{
    SwitchView strip(QRect(0, 0, 375, 38));
    TabRecorder recorder;
    strip.setItemArr({"招生", "简介", "开设专业", "就业"});
    strip.setDelegate(&recorder);
    strip.loadSubviews();
    strip.show();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&strip);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), 4);

    // The chosen tab again (0 after 0) is heard by the delegate again and changes nothing on screen.
    const int taps[] = {2, 0, 0, 3, 1};
    // Grows along with the taps, so each round compares the whole history and would notice a tap
    // reported twice or not at all.
    std::vector<qint64> expectedTaps;
    for (const int tapped : taps) {
        SCOPED_TRACE(tapped);
        ASSERT_TRUE(TabStrip::tap(&strip, tapped));
        expectedTaps.push_back(tapped);
        EXPECT_EQ(recorder.taps, expectedTaps);
        const QImage drawn = drawnStrip(strip);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const QColor expected = i == tapped ? SwitchView::kChosenColor : SwitchView::kIdleColor;
            EXPECT_EQ(strip.titleColor(i), expected);
            EXPECT_EQ(inkOf(drawn, strip.tabRect(i)), expected);
            QAccessibleInterface *tab = list->child(i);
            ASSERT_TRUE(tab);
            EXPECT_EQ(tab->role(), QAccessible::PageTab);
            EXPECT_EQ(tab->text(QAccessible::Name), strip.itemArr().at(i));
            EXPECT_TRUE(tab->state().selectable);
            EXPECT_EQ(tab->state().selected, i == tapped);
            // Accessible rectangles are in screen coordinates, so the tab's corner is mapped to
            // global first; the size needs no mapping.
            EXPECT_EQ(tab->rect(), QRect(strip.mapToGlobal(strip.tabRect(i).topLeft()), strip.tabRect(i).size()));
        }
        // Under the middle of the tapped tab's exact share, on the strip's bottom.
        EXPECT_DOUBLE_EQ(strip.underlineRect().center().x(), 375.0 * (tapped + 0.5) / 4);
        EXPECT_EQ(strip.underlineRect().bottom(), 38);
        // Device row 72 lies inside the underline (rows 70 to 75) and above the bottom line on row
        // 75. For tab 2 the centre is 375 * 2.5 / 4 = 234.375 points, which reads device column
        // 468.
        EXPECT_EQ(drawn.pixelColor(int(strip.underlineRect().center().x() * 2), 72), SwitchView::kChosenColor);
    }

    // A press on one tab released over another taps nothing, as with a button.
    QTest::mousePress(&strip, Qt::LeftButton, {}, strip.tabRect(0).center());
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, strip.tabRect(2).center());
    EXPECT_EQ(recorder.taps, expectedTaps);
    // Tab 1 was the last one tapped in the loop, so it must still be the chosen one after the
    // press that was released elsewhere.
    EXPECT_EQ(strip.titleColor(1), SwitchView::kChosenColor);

    // A screen reader's press taps the tab as a finger does.
    QAccessibleInterface *first = list->child(0);
    ASSERT_TRUE(first->actionInterface());
    EXPECT_EQ(first->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The strip answers this press before doAction returns: the record is compared at once, with
    // no waiting.
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    expectedTaps.push_back(0);
    EXPECT_EQ(recorder.taps, expectedTaps);
    EXPECT_TRUE(first->state().selected);
    EXPECT_DOUBLE_EQ(strip.underlineRect().center().x(), 375.0 / 8);
}

// Puts the strip between two buttons, so that entering and leaving it by keyboard can be seen from
// both sides. Moving the keyboard must never count as a tap; only Space, Return and Enter add to
// the record.
TEST_F(SwitchViewTest, TheKeyboardWalksTheTabsOneByOneBeforeItLeavesTheStrip)
{
    KeyboardFocus::install();
    QWidget window;
    window.resize(375, 120);
    auto *before = new QPushButton(QStringLiteral("前"), &window);
    before->setGeometry(0, 0, 100, 30);
    auto *strip = new SwitchView(QRect(0, 40, 375, 38), &window);
    TabRecorder recorder;
    strip->setItemArr({"招生", "简介", "开设专业", "就业"});
    strip->setDelegate(&recorder);
    strip->loadSubviews();
    auto *after = new QPushButton(QStringLiteral("后"), &window);
    after->setGeometry(0, 85, 100, 30);
    window.show();
    window.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the key helper below would
    // have no widget to send to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(strip);
    ASSERT_TRUE(list);

    // Looks up the focus widget for each key, so the same helper still works once the focus has
    // moved to one of the buttons.
    const auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
    // Where the keyboard is, for the eye (the ring over one tab) and for screen readers.
    const auto expectOn = [&](int tab) {
        // An ASSERT inside this lambda ends only the lambda, not the test; the failure is recorded
        // and the next key is still sent.
        ASSERT_EQ(QApplication::focusWidget(), strip);
        EXPECT_EQ(strip->keyboardTab(), tab);
        ASSERT_TRUE(list->child(tab));
        EXPECT_EQ(list->focusChild(), list->child(tab));
        EXPECT_TRUE(list->child(tab)->state().focused);
        ASSERT_TRUE(KeyboardFocus::ringWidget());
        // The ring is a child of the strip, so its geometry is in the strip's coordinates and can
        // be compared with tabRect directly.
        EXPECT_EQ(KeyboardFocus::ringWidget()->geometry(), strip->tabRect(tab));
    };

    before->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    expectOn(0);
    key(Qt::Key_Tab);
    expectOn(1);
    key(Qt::Key_Right);
    expectOn(2);
    key(Qt::Key_Left);
    expectOn(1);
    key(Qt::Key_Left);
    expectOn(0);
    key(Qt::Key_Left); // the first tab stays the first
    expectOn(0);
    // From tab 0 this moves to tab 1, and Space then taps it. The record holding only 1 also shows
    // that none of the moves before it were reported.
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    EXPECT_EQ(recorder.taps, std::vector<qint64>({1}));
    EXPECT_TRUE(list->child(1)->state().selected);
    EXPECT_EQ(strip->titleColor(1), SwitchView::kChosenColor);

    // The focus frame is drawn around the tab the keyboard is on, and nowhere else: what the strip
    // paints itself (the ring, a child of its own, left out) with the keyboard on tab 2, then on 1.
    key(Qt::Key_Right);
    // Tapping tab 2 before the first picture matters: it stays the chosen tab in both pictures, so
    // title colours and underline are equal and only the focus frame can differ.
    key(Qt::Key_Return);
    EXPECT_EQ(recorder.taps, std::vector<qint64>({1, 2}));
    const QImage on2 = InkExtent::alone(strip, Qt::white);
    key(Qt::Key_Left);
    const QImage on1 = InkExtent::alone(strip, Qt::white);
    // Bounds of the differing pixels, in points: index 0 collects those inside tab 1, index 1
    // those inside tab 2, and the last rectangle everything outside both. Joining into an empty
    // QRect gives just the added point, so no starting value is needed.
    QRect changedIn[2];
    QRect changedElsewhere;
    for (int y = 0; y < on2.height(); ++y)
        for (int x = 0; x < on2.width(); ++x) {
            if (on2.pixel(x, y) == on1.pixel(x, y))
                continue;
            // Two device pixels make one point, so integer division maps device columns 188 and
            // 189 both to point 94.
            const QRect point(x / 2, y / 2, 1, 1);
            if (strip->tabRect(1).contains(point))
                changedIn[0] |= point;
            else if (strip->tabRect(2).contains(point))
                changedIn[1] |= point;
            else
                changedElsewhere |= point;
        }
    EXPECT_TRUE(changedElsewhere.isEmpty());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const QRect tab = strip->tabRect(i + 1);
        // Around the tab: from edge to edge of its rectangle, within a point.
        EXPECT_LE(changedIn[i].left() - tab.left(), 1);
        // The collected points lie inside the tab, so these differences cannot be negative and one
        // upper bound per edge is enough. If nothing had changed, the empty rectangle's right edge
        // of -1 would fail here.
        EXPECT_LE(tab.right() - changedIn[i].right(), 1);
        EXPECT_LE(changedIn[i].top() - tab.top(), 1);
        EXPECT_LE(tab.bottom() - changedIn[i].bottom(), 1);
    }
    // Back from tab 1 to tab 2 with the arrow, then on to tab 3 with Tab: both keys move the same
    // position.
    key(Qt::Key_Right);
    key(Qt::Key_Tab);
    expectOn(3);
    key(Qt::Key_Enter);
    EXPECT_EQ(recorder.taps, std::vector<qint64>({1, 2, 3}));
    // On the last tab there is no further tab to walk to, so Tab hands the focus to the next
    // widget.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);

    // Backwards it enters on the last tab and walks back to the first before it leaves.
    key(Qt::Key_Backtab);
    expectOn(3);
    for (const int tab : {2, 1, 0}) {
        key(Qt::Key_Backtab);
        expectOn(tab);
    }
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);
    // The whole walk backwards has tapped nothing.
    EXPECT_EQ(recorder.taps, std::vector<qint64>({1, 2, 3}));

    // A pointer ends the keyboard's ring; the pressed tab takes the keyboard.
    ASSERT_TRUE(TabStrip::tap(strip, 2));
    // A mouse tap leaves keyboard mode but still moves the strip's keyboard position, so a later
    // key would start from the tapped tab.
    EXPECT_FALSE(KeyboardFocus::isKeyboardMode());
    EXPECT_EQ(strip->keyboardTab(), 2);
}

// Each title is centred in its exact share of the width at ratio 2: a quarter of 375 is 93.75 and
// half of it 187.5, so the shares end between pixels. Each title is inked where the same title drawn
// centred in that share is, with two and with four tabs.
TEST_F(SwitchViewTest, TitlesAreInkedCentredInTheirExactShares)
{
    const QStringList cases[] = {{"招生", "简介", "开设专业", "就业"}, {"学校", "专业"}};
    for (const QStringList &titles : cases) {
        SCOPED_TRACE(titles.join(' ').toStdString());
        SwitchView strip(QRect(0, 0, 375, 38));
        strip.setItemArr(titles);
        strip.loadSubviews();
        const QImage drawn = drawnStrip(strip);
        const qreal share = 375.0 / titles.size();
        for (int i = 0; i < strip.tabCount(); ++i) {
            SCOPED_TRACE(i);
            const QRectF tab(share * i, 0, share, 38);
            // tabFrame gives the exact share with its fractions, while tabRect gives whole points.
            // For tab 1 of four the frame starts at 93.75.
            EXPECT_EQ(strip.tabFrame(i), tab);
            // Taps and screen readers keep the whole points about it.
            EXPECT_LE(std::abs(strip.tabRect(i).left() - tab.left()), 0.5);
            // The share in device pixels, widened outwards to whole columns. For tab 1 of four,
            // 187.5 to 375 becomes column 187 with a width of 188, so no inked column at a
            // fractional edge is lost.
            const QRect area(int(tab.left() * 2), 0, int(std::ceil(tab.right() * 2)) - int(tab.left() * 2), 33 * 2); // above the underline
            // The reference has the same size and ratio as the strip's picture and draws at the
            // same fractional position. Glyphs then fall on the pixel grid alike, and the ink
            // bounds can be compared exactly rather than within a tolerance.
            QPixmap alone(strip.size() * 2);
            alone.setDevicePixelRatio(2);
            alone.fill(Qt::white);
            {
                QPainter p(&alone);
                p.setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15));
                p.setPen(strip.titleColor(i));
                p.drawText(tab, Qt::AlignCenter, titles.at(i));
            }
            const QImage reference = alone.toImage();
            // First and last inked column, counted from the area's left edge. Their middle in
            // points is (first + last + 1) / 4: one half for the mean, one for the ratio. With the
            // area at column 187 and ink in 60 to 127, that is 93.5 + 47 = 140.5, against a centre
            // of 140.625.
            const auto columns = InkExtent::columns(drawn, area);
            const auto rows = InkExtent::rows(drawn, area);
            ASSERT_GE(columns.first, 0);
            EXPECT_EQ(columns, InkExtent::columns(reference, area));
            EXPECT_EQ(rows, InkExtent::rows(reference, area));
            // Centred in the share within a point either way (glyphs' side bearings are not even).
            EXPECT_NEAR(area.left() / 2.0 + (columns.first + columns.second + 1) / 4.0, tab.center().x(), 1.0);
            // The area starts at row 0, so no offset is added here. 19 is the middle of the
            // 38-point strip.
            EXPECT_NEAR((rows.first + rows.second + 1) / 4.0, 19.0, 2.0);
        }
    }
}

TEST_F(SwitchViewTest, NoTitlesGiveOnlyTheBottomLine)
{
    SwitchView strip(QRect(0, 0, 375, 38));
    strip.loadSubviews();
    EXPECT_TRUE(strip.underlineRect().isEmpty());
    EXPECT_EQ(strip.tabCount(), 0);
    // With no tab to stand on, the strip takes no focus, so Tab passes it by.
    EXPECT_EQ(strip.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(strip.findChildren<QWidget *>().isEmpty());
    // 375 by 38 points give 750 by 76 device pixels: column 749 is the last one, row 75 the
    // lowest.
    const QImage image = drawnStrip(strip);
    // A hairline: the lowest device row only.
    for (const int x : {0, 374, 749}) {
        EXPECT_EQ(image.pixelColor(x, 75), QColor(220, 220, 220)) << x;
        EXPECT_EQ(image.pixelColor(x, 74), QColor(Qt::white)) << x;
    }
}

TEST_F(SwitchViewTest, TheUnderlineIsDrawnUnderTheChosenTabAndTheBottomLineOverIt)
{
    SwitchView strip(QRect(0, 0, 300, 38));
    strip.setItemArr({"开设专业", "院校简介", "就业情况"});
    strip.loadSubviews();
    // Tab 0 spans 0-100: the underline is 40 wide around its middle (device 60-140), points 35-38
    // (device rows 70-75), the bottom line's hairline over its lowest device row.
    QImage image = drawnStrip(strip);
    // Column 102 is point 51, near the middle of tab 0; column 302 is point 151, near the middle
    // of tab 1. The same columns are read again after the choice moves, so the underline must both
    // appear in one place and vanish from the other.
    EXPECT_EQ(image.pixelColor(102, 70), SwitchView::kChosenColor);
    EXPECT_EQ(image.pixelColor(102, 74), SwitchView::kChosenColor);
    EXPECT_EQ(image.pixelColor(102, 75), QColor(220, 220, 220));
    EXPECT_EQ(image.pixelColor(302, 70), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(302, 74), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(302, 75), QColor(220, 220, 220));

    // Chooses the tab without a pointer event and with no delegate set.
    strip.clickItem(1);
    image = drawnStrip(strip);
    EXPECT_EQ(image.pixelColor(102, 70), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(302, 70), SwitchView::kChosenColor);
    EXPECT_EQ(image.pixelColor(302, 75), QColor(220, 220, 220));
}

// ---- catalogue cells ----

struct MajorRecorder : AttachedCellDelegate
{
    // One pair per tap: the major's id first, its diploma type second.
    std::vector<std::pair<QVariant, QVariant>> taps;
    void didSelectItem(const QVariant &majorId, const QVariant &diplomaType) override
    {
        taps.emplace_back(majorId, diplomaType);
    }
};

// Ids count up from 80901, so an id tells which row was tapped: row 1 is 80902. Names repeat after
// five entries, and the diploma type is the same for all.
QVariantList majors(int n)
{
    static const QStringList names = {"计算机科学与技术", "软件工程", "网络工程", "信息安全", "物联网工程"};
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out << QVariantMap{{"major_name", names.at(i % names.size())}, {"major_id", 80901 + i}, {"diploma_type", "bk"}};
    return out;
}

// Counts direct children only, subclasses of the named class included. isHidden() is asked instead
// of isVisible(), because the children of a cell that was never shown are not visible even when
// nothing has hidden them.
int visibleChildren(QWidget *w, const char *className)
{
    int n = 0;
    for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->inherits(className) && !c->isHidden())
            ++n;
    return n;
}

using CatalogueCellTest = AnimationsOff;

// Fills one cell with fewer and fewer majors. Lines only separate rows, so there is one less than
// there are majors, and none for an empty list as well as for a single major.
TEST_F(CatalogueCellTest, AttachedCellReusedForFewerMajorsLeavesNothingBehind)
{
    AttachedCell cell;
    cell.resize(375, 51 * 5);
    struct Case
    {
        int items;
        int lines;
    };
    for (const Case c : {Case{5, 4}, Case{2, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.items);
        cell.setItemArr(majors(c.items));
        // Must come before the counts: a button that was dropped with deleteLater() would still be
        // found among the cell's children.
        flushDeletes();
        EXPECT_EQ(cell.itemButtons().size(), c.items);
        EXPECT_EQ(cell.itemLines().size(), c.lines);
        EXPECT_EQ(visibleChildren(&cell, "QPushButton"), c.items);
        EXPECT_EQ(cell.findChildren<QPushButton *>().size(), c.items);
    }
    // Filled again after the empty list, so the layout is also checked on a cell that had been
    // emptied. The second row starts at 51, and the line above it lies at 50, the last point of
    // the first row.
    cell.setItemArr(majors(2));
    EXPECT_EQ(cell.itemButtons().at(1)->geometry(), QRect(52, 51, 325, 51));
    EXPECT_EQ(cell.itemButtons().at(1)->property("tag").toInt(), 1000);
    EXPECT_EQ(cell.itemLines().at(0)->y(), 50);
}

TEST_F(CatalogueCellTest, AttachedCellTapHandsOverTheMajorsIdAndDiplomaType)
{
    AttachedCell cell;
    MajorRecorder recorder;
    cell.setDelegate(&recorder);
    cell.resize(375, 153);
    cell.setItemArr(majors(3));
    cell.show();
    QTest::mouseClick(cell.itemButtons().at(1), Qt::LeftButton);
    ASSERT_EQ(recorder.taps.size(), 1u);
    EXPECT_EQ(recorder.taps[0].first.toInt(), 80902);
    EXPECT_EQ(recorder.taps[0].second.toString(), "bk");
    // Each major line is a named, pressable button for screen readers.
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(cell.itemButtons().at(2));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(QAccessible::Name), "网络工程");
    line->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); // an animated click
    // An animated click holds the button down for a moment and releases it from a timer, so the
    // tap arrives only while events are processed. The plain mouse click above needs no wait.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return recorder.taps.size() == 2; }));
    EXPECT_EQ(recorder.taps[1].first.toInt(), 80903);
}

TEST_F(CatalogueCellTest, MainCellArrowTurnsOnOpenAndBackOnClose)
{
    // The caller owns the cell the factory returns, hence the unique_ptr.
    std::unique_ptr<MainCell> cell(MainCell::initWithStyle(0, "MainCell"));
    EXPECT_EQ(cell->reuseIdentifier(), "MainCell");
    EXPECT_EQ(cell->nameLabel()->geometry(), QRect(52, 0, 200, 51));
    // QRect::center() rounds to whole points, so the middle of the 51-point row, 25.5, can only be
    // met within a tolerance.
    EXPECT_NEAR(cell->leftImageView()->geometry().center().y(), 25.5, 1.0);
    EXPECT_DOUBLE_EQ(cell->leftImageView()->rotation(), 0);
    cell->setCellSelectedState(true);
    EXPECT_DOUBLE_EQ(cell->leftImageView()->rotation(), 90);
    cell->setCellSelectedState(false);
    EXPECT_DOUBLE_EQ(cell->leftImageView()->rotation(), 0);
}

TEST_F(CatalogueCellTest, MainCellArrowEndsWhereTheLastCallSaysWhileAnimating)
{
    // The fixture has just turned animations off; this test needs a turn that is still running
    // when the second call comes.
    Animations::setEnabled(true);
    MainCell cell;
    cell.setCellSelectedState(true);
    cell.setCellSelectedState(false); // closed again before the turn ended
    EXPECT_TRUE(TestUtil::waitUntil([&] { return qFuzzyIsNull(cell.leftImageView()->rotation()); }, 2000));
    // The rotation may already read 0 before the first turn has got going, so the wait above can
    // end early. Spinning on gives a leftover turn time to move the arrow, and the last check
    // would see it.
    TestUtil::spin(400);
    EXPECT_DOUBLE_EQ(cell.leftImageView()->rotation(), 0);
}

// ---- single-choice picker ----

struct PickRecorder : PickerTableViewDelegate
{
    std::vector<qint64> picks;
    void didSelectIndex(qint64 index) override { picks.push_back(index); }
};

QStringList options(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("行业%1").arg(i);
    return out;
}

// Gives the picker a visible 375 by 667 parent and a recorder. Members are destroyed in reverse
// order, so the screen goes first, with any picker still in it, while the recorder the picker
// points to still exists.
class SinglePickerTest : public AnimationsOff
{
protected:
    void SetUp() override
    {
        AnimationsOff::SetUp();
        screen.resize(375, 667);
        screen.show();
    }
    // setParent() hides a widget, so show() has to come after it. The screen then owns the picker;
    // a test may also delete it earlier, which takes it off the screen's list of children.
    SinglePickerTableView *make(const QStringList &data)
    {
        auto *picker = SinglePickerTableView::initWithPickerDate(data);
        picker->setPickerDelegate(&recorder);
        picker->setParent(&screen);
        picker->show();
        return picker;
    }
    // Finds the tick by its object name. A missing row or a missing tick counts as not ticked.
    // isHidden() reads the tick's own state, whether or not the list around it is showing.
    static bool ticked(TableViewCell *cell)
    {
        auto *tick = cell ? cell->findChild<ImageView *>("confirm_icon") : nullptr;
        return tick && !tick->isHidden();
    }
    PickRecorder recorder;
    QWidget screen;
};

// Rows are 44 points high: 3 options give 3 * 44 + 2 = 134 and 10 give 442. 11 would give 486 and
// is held at 480, while an empty list still opens to the 2 extra points. Closing must bring the
// height back to 0 with the place and width unchanged.
TEST_F(SinglePickerTest, OpenHeightIsOneRowPerOptionPlusTwoUpToFourHundredEighty)
{
    struct Case
    {
        int options;
        int height;
    };
    for (const Case c : {Case{3, 134}, Case{10, 442}, Case{11, 480}, Case{0, 2}}) {
        SCOPED_TRACE(c.options);
        SinglePickerTableView *picker = make(options(c.options));
        EXPECT_EQ(picker->height(), 0);
        EXPECT_FALSE(picker->isShow());
        picker->showPickerView();
        EXPECT_TRUE(picker->isShow());
        EXPECT_EQ(picker->geometry(), QRect(0, 64, 375, c.height));
        picker->hidePickerView();
        EXPECT_FALSE(picker->isShow());
        EXPECT_EQ(picker->geometry(), QRect(0, 64, 375, 0));
        delete picker;
    }
}

// Before anything is picked the first row carries the tick. A pick moves it, closes the list and
// reports the index; closing from outside does none of the reporting.
TEST_F(SinglePickerTest, PickTicksTheRowClosesTheListAndTellsTheHost)
{
    SinglePickerTableView *picker = make({"不限", "互联网", "金融", "教育"});
    picker->showPickerView();
    // Looks the row up at each use, so no cell pointer is held across closing and reopening the
    // list.
    auto cell = [&](int r) { return picker->cellForRow(TableViewIndexPath{0, r}); };
    EXPECT_TRUE(ticked(cell(0)));
    EXPECT_FALSE(ticked(cell(2)));

    // 22 is the middle of a 44-point row, and the x lies well inside its width.
    QTest::mouseClick(cell(2), Qt::LeftButton, {}, QPoint(100, 22));
    EXPECT_EQ(recorder.picks, std::vector<qint64>({2}));
    EXPECT_EQ(picker->selectedIndex(), 2);
    EXPECT_FALSE(picker->isShow());
    EXPECT_EQ(picker->height(), 0);
    EXPECT_EQ(picker->confrimImageView(), QList<bool>({false, false, true, false}));

    // Reopened: the tick stays on the pick; the same option again reports the same index.
    picker->showPickerView();
    EXPECT_TRUE(ticked(cell(2)));
    EXPECT_FALSE(ticked(cell(0)));
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(cell(2));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QAccessible::Name), "金融");
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); // tapped right after
    // The press through the accessible interface is given time to arrive, so the second pick is
    // waited for instead of read at once.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return recorder.picks.size() == 2; }));
    EXPECT_EQ(recorder.picks, std::vector<qint64>({2, 2}));

    // Closed by the host: nothing reported, the tick kept.
    picker->showPickerView();
    picker->hidePickerView();
    EXPECT_EQ(recorder.picks.size(), 2u);
    EXPECT_EQ(picker->selectedIndex(), 2);
}

TEST_F(SinglePickerTest, MovingToAnotherSuperviewClosesItAndMakesTheTicksAgain)
{
    SinglePickerTableView *picker = make(options(4));
    picker->showPickerView();
    QTest::mouseClick(picker->cellForRow(TableViewIndexPath{0, 3}), Qt::LeftButton, {}, QPoint(100, 22));
    picker->showPickerView();
    // Declared after the fixture's screen and on the stack, so it is destroyed first when the test
    // ends, together with the picker that has become its child.
    QWidget other(&screen);
    other.setGeometry(0, 0, 320, 600);
    picker->setParent(&other);
    EXPECT_FALSE(picker->isShow());
    // The closed frame is laid out for the new parent: its width of 320, at the top, where the
    // first screen had 375 at 64. The picked index survives the move.
    EXPECT_EQ(picker->geometry(), QRect(0, 0, 320, 0));
    EXPECT_EQ(picker->selectedIndex(), 3);
    // The new ticks start hidden; drawing the chosen row shows its tick again.
    picker->showPickerView();
    EXPECT_EQ(picker->confrimImageView(), QList<bool>({false, false, false, true}));
}

// ---- open-major row ----

TEST(DropdownCellViewTest, RowsOfTheOpenMajorsList)
{
    DropdownCellView row(QRect(0, 0, 375, 76));
    // The fields are set before loadSubviews(), which builds the labels from them.
    row.startX = 22;
    row.title = QStringLiteral("计算机科学与技术");
    row.subTitle = QString();
    row.tagText = QStringLiteral("本科");
    row.loadSubviews();
    EXPECT_EQ(row.titleLabel()->geometry(), QRect(22, 12, 375 - 10 - 22, 22));
    // An empty subtitle has no text width, so only the 12 extra points remain.
    EXPECT_EQ(row.subTitleLabel()->geometry(), QRect(22, 46, 12, 22));
    // An empty subtitle: the tag starts 38 points right of the title's left edge.
    EXPECT_EQ(row.tagLabel()->x(), 22 + 38);
    EXPECT_EQ(row.tagLabel()->y(), row.subTitleLabel()->y());
    EXPECT_EQ(row.bottomLine()->y() + row.bottomLine()->height(), 76);
    // With plain text, characters that look like markup in a title are shown as they are.
    EXPECT_EQ(row.titleLabel()->textFormat(), Qt::PlainText);

    DropdownCellView longRow(QRect(0, 0, 375, 76));
    longRow.startX = 42;
    longRow.subTitle = QStringLiteral("学制四年 授予工学学士学位 招生人数一百二十人 学费每年五千元");
    longRow.tagText = QStringLiteral("本科");
    longRow.loadSubviews();
    // A long subtitle is limited to its measuring box (375 - 20 - 76 - 26) plus 12.
    EXPECT_LE(longRow.subTitleLabel()->width(), 375 - 20 - 76 - 26 + 12);
    // The upper limit comes to 265 points. The lower one makes sure the label really holds a long
    // text, since a collapsed label would meet the limit too.
    EXPECT_GT(longRow.subTitleLabel()->width(), 200);
}

} // namespace
