#include "ScoreEntryFixture.h"

#include "FakeServer.h"
#include "Screenshot.h"

#include "ui/KeyboardFocus.h"
#include "ui/NavigationBar.h"
#include "ui/SectionIndexBar.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Score entry driven with the keyboard alone, as a person without a pointer would.
class ScoreEntryKeyboardTest : public ScoreEntryTest
{
protected:
    void SetUp() override
    {
        ScoreEntryTest::SetUp();
        server.setReply("/api/native_get_score_location",
                        FakeServer::Reply::json({{"code", 0}, {"data", QJsonObject{{"batch", "bk2"}}}}));
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    }

    void activate()
    {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return window->isActiveWindow(); }));
    }
    // Tab from wherever the focus is; the widget it reaches.
    QWidget *tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *from = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
        settle();
        return QApplication::focusWidget();
    }
    static void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }

    FakeServer server;
};

} // namespace

TEST_F(ScoreEntryKeyboardTest, TabReachesTheControlsInReadingOrderAndSpaceOrEnterPressesThem)
{
    setUser("user_last_score", "520");
    setApp("current_location", "河南");
    openPushed();
    activate();
    tap(input->scoreTextField());

    // The chips are one view the keyboard walks through: a stop is a widget, and the chip on it.
    SelectItemChips *chips = input->trackChips();
    struct Stop
    {
        QWidget *widget;
        int chip; // -1 for a control of its own
    };
    const QList<Stop> order{{chips, InputViewController::LiChip}, {chips, InputViewController::WenChip},
                            {input->locationItemButton(), -1}, {input->actionButton(), -1}};
    const auto on = [&](const Stop &stop) {
        return QApplication::focusWidget() == stop.widget && (stop.chip < 0 || chips->focusChip() == stop.chip);
    };
    for (const Stop &stop : order) {
        QWidget *reached = tab();
        ASSERT_TRUE(on(stop)) << (reached ? reached->accessibleName().toStdString() : "nothing") << " chip "
                              << chips->focusChip();
        QWidget *ring = KeyboardFocus::ringWidget();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->parentWidget(), stop.widget) << "the focused control shows the ring";
        if (stop.chip >= 0)
            EXPECT_EQ(ring->geometry(), chips->chipRect(stop.chip)) << "over the chip the keyboard is on";
    }
    // Backwards too, back into the score field.
    for (int i = int(order.size()) - 2; i >= 0; --i) {
        tab(Qt::ShiftModifier);
        ASSERT_TRUE(on(order[i])) << i;
    }
    ASSERT_EQ(tab(Qt::ShiftModifier), input->scoreTextField());

    // Space and Enter press the chips as a tap does.
    tab();
    tab();
    ASSERT_TRUE(on(order[1]));
    press(Qt::Key_Space);
    EXPECT_EQ(input->selectWenli, "wen");
    EXPECT_TRUE(chips->isSelected(InputViewController::WenChip));
    tab(Qt::ShiftModifier);
    ASSERT_TRUE(on(order[0]));
    press(Qt::Key_Return);
    EXPECT_EQ(input->selectWenli, "li");
    EXPECT_FALSE(chips->isSelected(InputViewController::WenChip));

    // Enter on the province row opens the picker; Enter on confirm places the score.
    tab();
    ASSERT_TRUE(on(order[1]));
    ASSERT_EQ(tab(), input->locationItemButton());
    press(Qt::Key_Enter);
    ASSERT_NE(picker(), nullptr);
    nav->popViewController(false);
    settle();
    input->actionButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scoreEntryClosed(); }));
    EXPECT_EQ(user("batch").toString(), "bk2");
    EXPECT_EQ(server.lastRequest().queryValue("wl"), "li");
}

TEST_F(ScoreEntryKeyboardTest, APointerPressPutsTheRingAway)
{
    setUser("user_last_score", "520");
    setApp("current_location", "河南");
    openPushed();
    activate();
    tap(input->scoreTextField());
    EXPECT_EQ(KeyboardFocus::ringWidget(), nullptr) << "no ring before the keyboard is used";
    tab();
    ASSERT_NE(KeyboardFocus::ringWidget(), nullptr);
    EXPECT_TRUE(KeyboardFocus::isKeyboardMode());
    tap(input->scoreTextField());
    EXPECT_FALSE(KeyboardFocus::isKeyboardMode());
    EXPECT_EQ(KeyboardFocus::ringWidget(), nullptr);
}

// The picker by keyboard: the index strip jumps to 江 (J), the list's arrows reach 江苏, Enter picks it.
TEST_F(ScoreEntryKeyboardTest, ProvinceIsPickedThroughTheIndexAndTheListByKeyboard)
{
    openPushed();
    activate();
    input->locationItemButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    SelectLocationViewController *p = picker();
    ASSERT_NE(p, nullptr);
    TableView *list = p->locationTableView();
    SectionIndexBar *index = list->sectionIndexBar();
    index->setFocus(Qt::TabFocusReason);
    const int j = int(index->titles().indexOf("J"));
    ASSERT_GE(j, 0);
    while (index->currentIndex() < j)
        press(Qt::Key_Down);
    EXPECT_EQ(index->accessibleName(), QStringLiteral("索引 J"));

    QWidget *reached = tab(Qt::ShiftModifier);
    ASSERT_EQ(reached, list) << "back from the strip to the list";
    for (int i = 0; i < 10 && !(list->keyboardRow() && list->cellForRow(*list->keyboardRow())->text() == "江苏"); ++i)
        press(Qt::Key_Down);
    ASSERT_TRUE(list->keyboardRow().has_value());
    ASSERT_EQ(list->cellForRow(*list->keyboardRow())->text(), "江苏");
    press(Qt::Key_Return);
    EXPECT_EQ(picker(), nullptr) << "the picker closed with the choice";
    EXPECT_EQ(input->selectLocaiton, "江苏");
    EXPECT_EQ(app("current_location").toString(), "江苏");
    EXPECT_EQ(QApplication::focusWidget(), input->locationItemButton()) << "the keyboard is back on the row";
}

// Pictures of the focus mark, for people to look at: on a track chip (the ring's colour shows at its
// edge) and, in the launch tests, on a tab.
TEST_F(ScoreEntryKeyboardTest, FocusMarkOnATrackChip)
{
    openPushed();
    activate();
    tap(input->scoreTextField());
    SelectItemChips *chips = input->trackChips();
    ASSERT_EQ(tab(), chips);
    ASSERT_EQ(tab(), chips);
    ASSERT_EQ(chips->focusChip(), InputViewController::WenChip);
    const QImage shot = Screenshot::save(window.get(), "score_entry_focus_on_track");
    const QRect chip = chips->chipRect(InputViewController::WenChip);
    const QPoint leftEdge = chips->mapTo(window.get(), chip.topLeft() + QPoint(1, chip.height() / 2));
    const QColor ring = shot.pixelColor(leftEdge * 2);
    EXPECT_LT(qAbs(ring.blue() - KeyboardFocus::ringColor().blue()) + qAbs(ring.green() - KeyboardFocus::ringColor().green()), 60)
        << "ring colour at the chip's edge: " << ring.name().toStdString();
    const QRect other = chips->chipRect(InputViewController::LiChip);
    const QPoint otherEdge = chips->mapTo(window.get(), other.topLeft() + QPoint(1, other.height() / 2));
    EXPECT_GT(shot.pixelColor(otherEdge * 2).lightness(), 150) << "no ring on the chip without focus";
}
