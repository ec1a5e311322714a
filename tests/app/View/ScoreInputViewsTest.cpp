#include "Screenshot.h"
#include "TestUtil.h"

#include "View/ActionButton.h"
#include "View/ActionItemButton.h"
#include "View/SelectItemChips.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "foundation/Strings.h"

#include <QLabel>
#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QColor centrePixel(QWidget *w)
{
    const QImage image = Screenshot::render(w);
    return image.pixelColor(image.width() / 2, image.height() / 4);
}

// Whether any pixel inside box (in points) is near the given colour.
bool inks(const QImage &image, const QRect &box, const QColor &colour)
{
    const QRect inPixels(box.topLeft() * image.devicePixelRatio(), box.size() * image.devicePixelRatio());
    for (int y = inPixels.top(); y <= inPixels.bottom(); ++y)
        for (int x = inPixels.left(); x <= inPixels.right(); ++x)
            if (const QColor c = image.pixelColor(x, y); qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                                                              + qAbs(c.blue() - colour.blue()) <= 24)
                return true;
    return false;
}

} // namespace

TEST(ActionButtonTest, BackgroundFollowsTheEnabledStateWhateverWasSetBefore)
{
    ActionButton button;
    button.resize(335, 48);
    button.setBackgroundColor(Qt::red);
    button.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(centrePixel(&button), ActionButton::kDisabledColor);
    button.setEnabled(true);
    EXPECT_EQ(centrePixel(&button), ActionButton::kEnabledColor);

    QWidget parent; // disabling a container greys the button too
    auto *child = new ActionButton(&parent);
    child->setEnabled(true);
    parent.setEnabled(false);
    EXPECT_EQ(child->backgroundColor(), ActionButton::kDisabledColor);
}

// Held and let go, the button paints nothing before it says so (a repaint at once is a whole pass over
// the window): its held face, then its resting face, come with the next frame, and the tap does its work.
TEST(ActionButtonTest, HeldAndLetGoItPaintsWithTheNextFrameAndTheTapStillWorks)
{
    class PaintCounter : public QObject
    {
    public:
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    };
    QWidget host;
    host.resize(375, 100);
    auto *button = new ActionButton(&host);
    button->setGeometry(20, 20, 335, 48);
    button->setText(QStringLiteral("继续"));
    PaintCounter counter;
    button->installEventFilter(&counter);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return counter.paints > 0; }));

    int clicks = 0;
    int atPressed = -1;
    int atReleased = -1;
    QObject::connect(button, &QAbstractButton::pressed, [&] { atPressed = counter.paints; });
    QObject::connect(button, &QAbstractButton::released, [&] { atReleased = counter.paints; });
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    const QPoint centre = button->rect().center();

    counter.paints = 0;
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(atPressed, 0) << "painted at once when pressed";
    EXPECT_TRUE(button->isDown());
    EXPECT_TRUE(TestUtil::waitUntil([&] { return counter.paints > 0; })) << "the held face is never painted";
    // The held face: the fill a tenth darker (to the pixel's rounding).
    const QColor held = centrePixel(button);
    const QColor darker = ActionButton::kEnabledColor.darker(110);
    EXPECT_LE(qAbs(held.red() - darker.red()) + qAbs(held.green() - darker.green()) + qAbs(held.blue() - darker.blue()), 2)
        << held.name().toStdString();

    counter.paints = 0;
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(atReleased, 0) << "painted at once when let go";
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(TestUtil::waitUntil([&] { return counter.paints > 0; })) << "the resting face is never painted";
    EXPECT_EQ(centrePixel(button), ActionButton::kEnabledColor);
    EXPECT_TRUE(button->updatesEnabled());

    // A tap whose work takes the button away.
    button->removeEventFilter(&counter);
    QPointer<ActionButton> gone(button);
    QObject::connect(button, &QAbstractButton::clicked, [&] { delete gone.data(); });
    QTest::mouseClick(button, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(clicks, 2);
}

TEST(SelectItemChipsTest, SelectedLookIsKeptAndDeselectingGreysAndHidesTheIcon)
{
    QWidget host;
    host.resize(200, 60);
    auto *chips = new SelectItemChips({}, &host);
    const int chip = chips->addChip("理科");
    chips->setIconName("volunteer_selected");
    chips->setFrames({QRectF(10, 10.5, 166, 36)});
    host.show();
    // Its face in the view: the text and icon boxes are in the chip's own points.
    const auto inView = [&](const QRect &box) { return box.translated(chips->chipRect(chip).topLeft()); };

    chips->setSelected(chip, true);
    chips->setSelected(chip, true);
    EXPECT_TRUE(chips->isSelected(chip));
    ASSERT_FALSE(chips->iconRect(chip).isNull());
    EXPECT_EQ(chips->iconRect(chip).size(), Images::named("volunteer_selected").deviceIndependentSize().toSize());
    EXPECT_EQ(chips->borderColor(chip), SelectItemChips::kSelectedColor);
    EXPECT_EQ(chips->textColor(chip), SelectItemChips::kSelectedColor);
    // The text centred in the chip, the icon 4 left of it, centred on it.
    EXPECT_NEAR(chips->textRect(chip).center().x(), 166 / 2.0, 1);
    EXPECT_EQ(chips->iconRect(chip).right() + 1 + 4, chips->textRect(chip).x());
    EXPECT_NEAR(chips->iconRect(chip).center().y(), chips->textRect(chip).center().y(), 1);
    // Painted in the chip: the text's colour inside its box, the icon's ink inside its own.
    const QImage selected = Screenshot::render(chips);
    EXPECT_TRUE(inks(selected, inView(chips->textRect(chip)), SelectItemChips::kSelectedColor));
    const QRect icon = inView(chips->iconRect(chip));

    chips->setSelected(chip, false);
    EXPECT_TRUE(chips->iconRect(chip).isNull());
    EXPECT_EQ(chips->borderColor(chip), SelectItemChips::kIdleColor);
    EXPECT_EQ(chips->textColor(chip), SelectItemChips::kIdleColor);
    const QImage idle = Screenshot::render(chips);
    EXPECT_TRUE(inks(idle, inView(chips->textRect(chip)), SelectItemChips::kIdleColor));
    EXPECT_FALSE(inks(idle, inView(chips->textRect(chip)), SelectItemChips::kSelectedColor));
    EXPECT_NE(selected.copy(QRect(icon.topLeft() * selected.devicePixelRatio(), icon.size() * selected.devicePixelRatio())),
              idle.copy(QRect(icon.topLeft() * idle.devicePixelRatio(), icon.size() * idle.devicePixelRatio())))
        << "the icon is drawn only while selected";
}

// The view covers the whole points around its chips; each chip is hit and announced on the whole
// points around its own frame. A tap presses the chip under it and leaves the keyboard where it was;
// a tap between the chips presses none.
TEST(SelectItemChipsTest, ATapPressesTheChipUnderItOnlyAndLeavesTheKeyboardWhereItWas)
{
    QWidget host;
    host.resize(200, 60);
    auto *field = new QLineEdit(&host);
    field->setGeometry(0, 0, 200, 10);
    QList<int> pressed;
    auto *chips = new SelectItemChips([&](int i) { pressed.append(i); }, &host);
    chips->addChip("理科");
    chips->addChip("文科");
    chips->setFrames({QRectF(10, 10.5, 80, 36), QRectF(93, 10.5, 80, 36)});
    host.show();
    field->setFocus();
    EXPECT_EQ(chips->geometry(), QRect(10, 10, 163, 37));
    EXPECT_EQ(chips->chipRect(0), QRect(0, 0, 80, 37));
    EXPECT_EQ(chips->chipRect(1), QRect(83, 0, 80, 37));

    const struct
    {
        QPoint at; // in the view
        QList<int> presses;
    } cases[] = {{{40, 18}, {0}}, {{120, 18}, {1}}, {{81, 18}, {}}, {{162, 36}, {1}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at.x());
        pressed.clear();
        QTest::mouseClick(chips, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(pressed, c.presses);
        EXPECT_EQ(host.focusWidget(), field) << "the field keeps the keyboard";
    }
    // A screen reader's press is a tap.
    pressed.clear();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(chips);
    ASSERT_NE(iface, nullptr);
    ASSERT_EQ(iface->childCount(), 2);
    iface->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, QList<int>{1});
    chips->setSelected(1, true);
    EXPECT_TRUE(iface->child(1)->state().checkable);
    EXPECT_TRUE(iface->child(1)->state().checked);
    EXPECT_FALSE(iface->child(0)->state().checked);
}

TEST(ActionItemButtonTest, AlertIsReusedAndHidingANeverShownAlertChangesNothing)
{
    ActionItemButton row;
    row.resize(265, 18);
    row.setText("请选择省份");
    row.setIsShouldShowError(false);
    EXPECT_EQ(row.alertLabel(), nullptr);
    EXPECT_EQ(row.alertImageView(), nullptr);

    row.setIsShouldShowError(true);
    QLabel *label = row.alertLabel();
    QLabel *icon = row.alertImageView();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(label->text(), Strings::localized("action_alert_no_select"));
    EXPECT_EQ(label->geometry().right() + 1, row.width() - 52);
    EXPECT_EQ(icon->geometry().right() + 1 + 3, label->x());

    row.setAlertText("仅供参考"); // a grey note in the same place
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ActionItemButton::kNoteColor);
    row.setIsShouldShowError(false);
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(icon->isHidden());
    row.setIsShouldShowError(true);
    EXPECT_EQ(row.alertLabel(), label);
    EXPECT_EQ(row.alertImageView(), icon);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), Strings::localized("action_alert_no_select"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ActionItemButton::kAlertColor);
}

// The row paints its text itself (no label of its own): in its colour, inside its text box, in the
// colour an owner sets later; screen readers read the text as the row's name.
TEST(ActionItemButtonTest, TextIsPaintedInItsColourInsideItsBoxAndReadAsTheRowsName)
{
    QWidget page;
    page.resize(300, 40);
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    page.setAutoFillBackground(true);
    auto *row = new ActionItemButton(&page);
    row->setGeometry(20, 0, 280, 40);
    row->setText("请选择省份");
    EXPECT_TRUE(row->findChildren<QLabel *>().isEmpty()) << "no label is made for the text";
    EXPECT_EQ(row->textColor(), ActionItemButton::kIdleTextColor);
    EXPECT_EQ(row->accessibleName(), "请选择省份");

    const QImage idle = Screenshot::render(&page);
    const QRect box = row->textRect().translated(row->pos());
    EXPECT_TRUE(inks(idle, box, ActionItemButton::kIdleTextColor));
    EXPECT_FALSE(inks(idle, QRect(0, 0, 20, 40), ActionItemButton::kIdleTextColor)) << "nothing left of the row";

    const QColor blue(0, 175, 240);
    row->setTextColor(blue);
    row->setText("河南");
    const QImage chosen = Screenshot::render(&page);
    EXPECT_TRUE(inks(chosen, box, blue));
    EXPECT_FALSE(inks(chosen, box, ActionItemButton::kIdleTextColor));
    EXPECT_EQ(row->accessibleName(), "河南");

    row->setText(QString(""));
    EXPECT_FALSE(inks(Screenshot::render(&page), box, blue)) << "an empty text paints nothing";
}

// A row placed between pixels moves its own text to the frame while it holds no parts, and is drawn as
// a row moved as a whole (the shifting effect) is; once a part is made it is moved as a whole itself,
// on the same whole points.
TEST(ActionItemButtonTest, PlacedBetweenPixelsItDrawsAsARowMovedAsAWholeAndIsOnceItHoldsParts)
{
    struct Scene
    {
        QWidget page;
        ActionItemButton *row = new ActionItemButton(&page);
        Scene()
        {
            page.resize(240, 60);
            QPalette white = page.palette();
            white.setColor(QPalette::Window, Qt::white);
            page.setPalette(white);
            page.setAutoFillBackground(true);
            row->setTextFont(Fonts::systemFont(15));
            row->setTextColor(QColor(0, 175, 240));
            row->setText(QStringLiteral("北京"));
        }
    };
    for (const QRectF &frame : {QRectF(20.5, 10.5, 200, 24), QRectF(20, 10.5, 200, 24), QRectF(20.5, 10, 200, 24),
                                QRectF(20.75, 9.875, 200, 24), QRectF(20, 10, 200, 24)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y()).toStdString());
        Scene self, moved;
        self.row->placeAt(frame);
        ExactPlacement::placeDrawingAt(moved.row, frame);
        EXPECT_EQ(self.row->graphicsEffect(), nullptr) << "no pass of its own";
        EXPECT_EQ(self.row->geometry(), moved.row->geometry());
        EXPECT_EQ(ExactPlacement::frame(self.row), frame);
        const QImage drawn = Screenshot::render(&self.page);
        ASSERT_TRUE(inks(drawn, self.row->geometry(), QColor(0, 175, 240)));
        EXPECT_EQ(drawn, Screenshot::render(&moved.page));

        self.row->setIsShouldShowError(true);
        moved.row->setIsShouldShowError(true);
        EXPECT_EQ(self.row->geometry(), moved.row->geometry());
        EXPECT_EQ(ExactPlacement::frame(self.row), frame);
        EXPECT_EQ(self.row->accessibleName(), moved.row->accessibleName());
        EXPECT_EQ(Screenshot::render(&self.page), Screenshot::render(&moved.page)) << "the alert moves with the text";
    }
}

TEST(ActionItemButtonTest, TextStartsAtTheLeftOrBesideACentredIcon)
{
    ActionItemButton plain;
    plain.resize(300, 40);
    plain.setText("河南");
    EXPECT_EQ(plain.textRect(), QRect(0, 0, 300, 40));

    ActionItemButton withIcon;
    withIcon.resize(300, 40);
    withIcon.setIconName("volunteer_achievement_address");
    withIcon.setText("广东"); // as wide as the reference text: starts 6.5 right of the centre
    EXPECT_NEAR(withIcon.textRect().x(), 150 + 6.5, 1);
    EXPECT_EQ(withIcon.iconImage()->geometry().right() + 1 + 13, withIcon.textRect().x());
    EXPECT_EQ(withIcon.textRect().right(), 299) << "the text runs to the row's right edge";
    const int twoCharacters = withIcon.textRect().x();
    withIcon.setText("黑龙江省");
    EXPECT_LT(withIcon.textRect().x(), twoCharacters); // longer texts shift left
}
