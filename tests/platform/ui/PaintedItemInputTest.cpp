/*
 * Runs a table of short input scripts against a three-item row that sits between two text fields,
 * and checks where the keyboard ended, which items were pressed and what was left to the row's own
 * handlers. A script is a list of Step closures built by small helpers and applied in order to a
 * fresh Host, so no state passes from one case to the next. The row supplies the items' geometry
 * and records presses, while PaintedItemInput holds the focused and the pressed item. A last test
 * reads the same focus through the accessibility interface.
 */
#include "ui/PaintedItemInput.h"
#include "ui/PaintedItems.h"

#include "TestUtil.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The pointer and keyboard of a row of painted items, as the rows of buttons they replace behaved.
namespace {

constexpr int kItemWidth = 40;

// Three items of 40 points side by side on a view 150 wide (the last 30 points are no item).
class Row : public QWidget, public PaintedItemSource
{
public:
    explicit Row(Qt::FocusPolicy policy)
    {
        setFixedSize(150, 30);
        setFocusPolicy(policy);
        // The second callback reads entry when it is called, not when the input is built, so
        // enterAt() can still change it later.
        input = new PaintedItemInput(this, this, [this](int index) { presses << index; }, [this] { return entry; });
    }

    int paintedItemCount() const override { return 3; }
    QRect paintedItemRect(int index) const override { return QRect(index * kItemWidth, 0, kItemWidth, 30); }
    QString paintedItemName(int index) const override { return QString::number(index); }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::PageTab; }
    // Taken from the input rather than kept here, so what screen readers are told cannot drift
    // from where the keys act.
    int paintedItemFocus() const override { return input->focusItem(); }

    PaintedItemInput *input = nullptr;
    QList<int> presses;
    int entry = 0;
    int ownPresses = 0; // presses the input left to the view
    int ownKeys = 0;

protected:
    // Counts what the input did not take, such as a right press or one beside the items. The base
    // handler then ignores the event, which lets it go on to the parent as usual.
    void mousePressEvent(QMouseEvent *event) override
    {
        ++ownPresses;
        QWidget::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        ++ownKeys;
        QWidget::keyPressEvent(event);
    }
};

// The row between two fields, in an active window.
struct Host
{
    // The fields on both sides give Tab and Backtab somewhere to go when they leave the row; alone
    // in the window, it could not show that it lets the keyboard go. The layout makes all three
    // children of the window, which deletes them.
    explicit Host(Qt::FocusPolicy policy)
    {
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit;
        row = new Row(policy);
        after = new QLineEdit;
        layout->addWidget(before);
        layout->addWidget(row);
        layout->addWidget(after);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }

    // Qt gives a widget the keyboard only in the active window, and activation may come later than
    // the request, so a test waits for this before its first step.
    bool active() const
    {
        return TestUtil::waitUntil([&] { return QApplication::activeWindow() == &window; });
    }

    QWidget window;
    QLineEdit *before = nullptr;
    Row *row = nullptr;
    QLineEdit *after = nullptr;
};

// The middle of the item: for item 1, x is 1 * 40 + 20 = 60.
QPoint inItem(int index)
{
    return QPoint(index * kItemWidth + kItemWidth / 2, 15);
}

using Step = std::function<void(Host &)>;

// The reason matters to the input: Tab enters on the first item, Backtab on the last, and another
// reason on the row's entry item.
Step focusBy(Qt::FocusReason reason)
{
    return [reason](Host &h) { h.row->setFocus(reason); };
}

Step key(Qt::Key k, bool autoRepeat = false)
{
    return [k, autoRepeat](Host &h) {
        // Looked up when the step runs, so that once Tab has left the row the next key goes to the
        // widget that now has the keyboard. With no focus widget, the row gets it.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : h.row;
        if (!autoRepeat) {
            QTest::keyClick(target, k);
            return;
        }
        // keyClick() sends a fresh press and release, so a held key is built by hand: the last
        // argument marks it as a repeat, and no release follows.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(target, &press);
    };
}

// Press and release are separate steps so that a case can release at another point or move the
// keyboard in between.
Step pressAt(QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    return [at, button](Host &h) { QTest::mousePress(h.row, button, Qt::NoModifier, at); };
}

Step releaseAt(QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    return [at, button](Host &h) { QTest::mouseRelease(h.row, button, Qt::NoModifier, at); };
}

// Takes effect only when it comes before the step that gives the row the keyboard.
Step enterAt(int entry)
{
    return [entry](Host &h) { h.row->entry = entry; };
}

// A key typed into a field inside the row, which the field lets go on to the row (as Return).
Step childKey(Qt::Key k)
{
    return [k](Host &h) {
        auto *field = new QLineEdit(h.row);
        // x 130 lies in the strip past the items, which end at 120, so the field covers none of
        // them. Focusing it takes the keyboard from the row, though the row's focus item is kept.
        field->setGeometry(130, 0, 20, 30);
        field->show();
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, k);
    };
}

// The item the pointer and the keyboard pass over (a text among the items).
Step passOver(int index)
{
    return [index](Host &h) { h.row->input->setPassedOver([index](int i) { return i == index; }); };
}

Step upAndDown()
{
    return [](Host &h) { h.row->input->setMovesUpAndDown(true); };
}

// A press that leaves the keyboard where it was (as on a view only Tab reaches).
Step pressTakesNoKeyboard()
{
    return [](Host &h) { h.row->input->setTakesFocusOnPress(false); };
}

Step focusAfter()
{
    return [](Host &h) { h.after->setFocus(Qt::OtherFocusReason); };
}

// Item and keyboard are checked apart because the input remembers its item after the keyboard
// leaves: Tab past the last item ends with focusItem 2 and rowHasKeyboard false. A focusItem of -1
// means no item. The two counts left at 0 are checked as well: the row's own handlers must then
// have got nothing.
struct Case
{
    const char *name;
    Qt::FocusPolicy policy;
    std::vector<Step> steps;
    int focusItem;       // where the keyboard is at the end
    QList<int> presses;  // items pressed, in order
    bool rowHasKeyboard; // whether the row still has the keyboard
    int ownPresses = 0;  // pointer presses the row's own handler got
    int ownKeys = 0;     // keys the row's own handler got
};

} // namespace

TEST(PaintedItemInputTest, PointerAndKeyboardActAsTheRowOfButtonsDid)
{
    // The case with item 1 passed over, step by step: Tab enters on 0, the next Tab goes to 2,
    // Left comes back to 0, and the press at x 60 goes to the row's own handler, giving one own
    // press and no item pressed. At the border, item 0 covers x 0 to 39, so a tap at 39 presses 0
    // and one at 40 presses 1.
    const QList<Case> cases = {
        {"Tab enters on the first item and walks the others before it leaves", Qt::StrongFocus,
         {focusBy(Qt::TabFocusReason), key(Qt::Key_Tab), key(Qt::Key_Tab)}, 2, {}, true},
        {"Tab from the last item leaves the row", Qt::StrongFocus,
         {focusBy(Qt::TabFocusReason), key(Qt::Key_Tab), key(Qt::Key_Tab), key(Qt::Key_Tab)}, 2, {}, false},
        {"Backtab enters on the last item and walks back", Qt::StrongFocus,
         {focusBy(Qt::BacktabFocusReason), key(Qt::Key_Backtab)}, 1, {}, true},
        {"Backtab from the first item leaves the row", Qt::StrongFocus,
         {focusBy(Qt::TabFocusReason), key(Qt::Key_Backtab)}, 0, {}, false},
        {"entered otherwise, the keyboard lands on the view's entry item", Qt::StrongFocus,
         {enterAt(2), focusBy(Qt::OtherFocusReason)}, 2, {}, true},
        {"Left and Right move one item and stop at the ends", Qt::StrongFocus,
         {focusBy(Qt::TabFocusReason), key(Qt::Key_Left), key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Right)},
         2, {}, true},
        {"Return, Enter, Space and Select press the item the keyboard is on", Qt::StrongFocus,
         {focusBy(Qt::TabFocusReason), key(Qt::Key_Return), key(Qt::Key_Right), key(Qt::Key_Enter),
          key(Qt::Key_Space), key(Qt::Key_Right), key(Qt::Key_Select)},
         2, {0, 1, 1, 2}, true},
        {"a held Space repeating presses nothing more", Qt::StrongFocus,
         {focusBy(Qt::TabFocusReason), key(Qt::Key_Space, true)}, 0, {}, true},
        {"other keys reach the view", Qt::StrongFocus,
         {focusBy(Qt::TabFocusReason), key(Qt::Key_A), key(Qt::Key_Up)}, 0, {}, true, 0, 2},
        {"a tap presses the item and takes the keyboard", Qt::StrongFocus,
         {pressAt(inItem(1)), releaseAt(inItem(1))}, 1, {1}, true},
        {"a tap takes the keyboard also where only Tab gives it", Qt::TabFocus,
         {pressAt(inItem(2)), releaseAt(inItem(2))}, 2, {2}, true},
        {"a release over another item presses nothing", Qt::StrongFocus,
         {pressAt(inItem(0)), releaseAt(inItem(1))}, 0, {}, true},
        {"a release beside the items presses nothing", Qt::StrongFocus,
         {pressAt(inItem(1)), releaseAt(QPoint(140, 15))}, 1, {}, true},
        {"an item's last whole point is the item's, the next point the next item's", Qt::StrongFocus,
         {pressAt(QPoint(39, 5)), releaseAt(QPoint(39, 5)), pressAt(QPoint(40, 5)), releaseAt(QPoint(40, 5))},
         1, {0, 1}, true},
        {"a right press is the view's own and puts the keyboard on no item", Qt::StrongFocus,
         {pressAt(inItem(1), Qt::RightButton), releaseAt(inItem(1), Qt::RightButton)}, -1, {}, true, 1},
        {"a first press beside the items takes the keyboard onto no item; Space presses nothing", Qt::StrongFocus,
         {pressAt(QPoint(140, 15)), releaseAt(QPoint(140, 15)), key(Qt::Key_Space)}, -1, {}, true, 1},
        {"an item passed over is skipped by Tab, the arrows and the pointer", Qt::StrongFocus,
         {passOver(1), focusBy(Qt::TabFocusReason), key(Qt::Key_Tab), key(Qt::Key_Left), pressAt(inItem(1)),
          releaseAt(inItem(1))},
         0, {}, true, 1},
        {"Backtab enters on the last item not passed over", Qt::StrongFocus,
         {passOver(2), focusBy(Qt::BacktabFocusReason)}, 1, {}, true},
        {"Up and Down move as Left and Right where asked", Qt::StrongFocus,
         {upAndDown(), focusBy(Qt::TabFocusReason), key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Up)}, 1, {},
         true},
        {"a press beside the items is the view's own", Qt::StrongFocus,
         {focusBy(Qt::TabFocusReason), pressAt(QPoint(140, 15)), releaseAt(QPoint(140, 15))}, 0, {}, true, 1},
        {"a key a field inside the row let go presses no item and reaches the view", Qt::StrongFocus,
         {focusBy(Qt::TabFocusReason), childKey(Qt::Key_Return)}, 0, {}, false, 0, 1},
        {"where a press takes no keyboard, a tap presses the item and the keyboard stays away", Qt::TabFocus,
         {pressTakesNoKeyboard(), pressAt(inItem(2)), releaseAt(inItem(2))}, -1, {2}, false},
        {"where a press takes no keyboard, a tap leaves the keyboard on its item", Qt::TabFocus,
         {pressTakesNoKeyboard(), focusBy(Qt::TabFocusReason), pressAt(inItem(2)), releaseAt(inItem(2))}, 0, {2},
         true},
        {"a press the row lost the keyboard during is no tap", Qt::StrongFocus,
         {pressAt(inItem(1)), focusAfter(), releaseAt(inItem(1))}, 1, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since focus item, counts and settings such as passed-over
        // items would otherwise carry over.
        Host host(c.policy);
        ASSERT_TRUE(host.active());
        for (const Step &step : c.steps)
            step(host);
        EXPECT_EQ(host.row->input->focusItem(), c.focusItem);
        EXPECT_EQ(host.row->presses, c.presses);
        EXPECT_EQ(host.row->hasFocus(), c.rowHasKeyboard);
        EXPECT_EQ(host.row->ownPresses, c.ownPresses);
        EXPECT_EQ(host.row->ownKeys, c.ownKeys);
        // Holds also where the press came to nothing: released over another item, beside the
        // items, or after the keyboard had gone to another field.
        EXPECT_EQ(host.row->input->pressedItem(), -1) << "nothing stays pressed";
    }
}

// A screen reader hears where the keyboard went and finds the item focused among the view's children.
TEST(PaintedItemInputTest, ScreenReadersFollowTheKeyboard)
{
    Host host(Qt::StrongFocus);
    ASSERT_TRUE(host.active());
    host.row->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return host.row->hasFocus(); }));
    // Tab entered on item 0, so Right moves to item 1, whose name is its index, "1".
    QTest::keyClick(host.row, Qt::Key_Right);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(host.row);
    ASSERT_NE(view, nullptr);
    QAccessibleInterface *focused = view->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("1"));
    EXPECT_TRUE(focused->state().focused);
    // The item left behind must lose the focused state too, or a reader would find two items
    // focused.
    EXPECT_FALSE(view->child(0)->state().focused);
}
