#include "ui/SearchBar.h"

#include "TestUtil.h"
#include "foundation/Strings.h"

#include <QImage>
#include <QLineEdit>
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

const QColor kTint(0, 175, 240);

QImage drawn(SearchBar &bar)
{
    bar.setPlaceholder(QStringLiteral("搜索学校或专业"));
    bar.setCancelButtonTitle(QStringLiteral("取消"));
    bar.setShowsCancelButton(true);
    bar.setText(QStringLiteral("南京"));
    bar.textField()->selectAll();
    bar.resize(320, 44);
    return bar.grab().toImage();
}

bool holdsColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A bar made in its tint is the bar tinted after it was made: the cancel title and the selection in
// the tint, the field grey, nothing else moved.
TEST(SearchBarTest, ABarMadeInItsTintDrawsAsOneTintedAfterwards)
{
    SearchBar madeTinted(kTint);
    SearchBar tintedLater;
    tintedLater.setTintColor(kTint);
    const QImage a = drawn(madeTinted);
    const QImage b = drawn(tintedLater);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(holdsColour(madeTinted.grab(madeTinted.cancelRect()).toImage(), kTint)) << "the cancel title is in the tint";
    EXPECT_TRUE(holdsColour(a, QColor(238, 238, 238))) << "the field's grey ground";

    SearchBar plain;
    EXPECT_NE(drawn(plain), a) << "the default tint is another colour";
}

// The field's grey ground is the bar's own painting, rounded at its corners, with the text inset as
// the padding was; neither the bar nor its field goes through the style-sheet machinery.
TEST(SearchBarTest, TheBarPaintsTheFieldsRoundedGroundAndNeitherChildCarriesAStyleSheet)
{
    SearchBar bar(kTint);
    bar.setPlaceholder(QStringLiteral("搜索学校或专业"));
    bar.setCancelButtonTitle(QStringLiteral("取消"));
    bar.setShowsCancelButton(true);
    bar.resize(320, 44);
    for (QWidget *child : {static_cast<QWidget *>(bar.textField()), static_cast<QWidget *>(&bar)}) {
        bar.ensurePolished();
        child->ensurePolished();
        EXPECT_FALSE(child->style()->inherits("QStyleSheetStyle")) << child->objectName().toStdString();
    }
    const QImage drawn = bar.grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    const QRect field = bar.textField()->geometry();
    const auto at = [&](qreal x, qreal y) { return drawn.pixelColor(int(x * ratio), int(y * ratio)); };
    const QColor grey(238, 238, 238);
    EXPECT_EQ(at(field.x() + 2, field.center().y()), grey) << "the ground reaches the field's left edge";
    EXPECT_EQ(at(field.right() - 1, field.center().y()), grey);
    EXPECT_NE(at(field.x(), field.y()), grey) << "the corner is rounded away";
    EXPECT_NE(at(field.right(), field.bottom()), grey);
    // The placeholder starts right of the six-point padding and the line edit's own margin.
    int firstInk = -1;
    for (int x = int(field.x() * ratio); x < int(field.center().x() * ratio) && firstInk < 0; ++x)
        for (int y = int(field.y() * ratio) + 4; y < int(field.bottom() * ratio) - 4 && firstInk < 0; ++y)
            if (drawn.pixelColor(x, y).red() < 200)
                firstInk = x;
    ASSERT_GE(firstInk, 0) << "the placeholder is drawn";
    EXPECT_GE(firstInk / ratio, field.x() + 6 + 2);
    EXPECT_LT(firstInk / ratio, field.x() + 6 + 2 + 4);
}

// The field's clear button is made with its first text, typed or set in code, and not before: then it
// is named, shows over the text, clears it as a person's edit (the bar reports the empty text), hides
// with it and comes back, the same button, with new text.
TEST(SearchBarTest, TheClearButtonIsMadeWithTheFirstTextAndClearsIt)
{
    const auto clearButtons = [](QLineEdit *field) { return field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly); };
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "set in code");
        SearchBar bar(kTint);
        bar.setPlaceholder(QStringLiteral("搜索学校或专业"));
        bar.resize(320, 44);
        bar.show();
        QLineEdit *field = bar.textField();
        EXPECT_TRUE(clearButtons(field).isEmpty()) << "nothing to clear yet";
        EXPECT_FALSE(field->isClearButtonEnabled());

        if (typed)
            QTest::keyClicks(field, QStringLiteral("nj"));
        else
            bar.setText(QStringLiteral("南京"));
        ASSERT_EQ(clearButtons(field).size(), 1);
        QToolButton *clear = clearButtons(field).first();
        EXPECT_EQ(clear->accessibleName(), Strings::localized(QStringLiteral("accessibility_clear_text")));
        EXPECT_TRUE(TestUtil::waitUntil([&] { return clear->isVisible(); }));

        QSignalSpy changes(&bar, &SearchBar::textDidChange);
        QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
        EXPECT_TRUE(bar.text().isEmpty());
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes.first().first().toString(), QString());
        EXPECT_TRUE(TestUtil::waitUntil([&] { return !clear->isVisible(); })) << "hidden with the text";

        QTest::keyClicks(field, QStringLiteral("b"));
        EXPECT_EQ(clearButtons(field).size(), 1) << "the same button, not a second one";
        EXPECT_TRUE(TestUtil::waitUntil([&] { return clear->isVisible(); }));
    }
}

// The cancel button is painted by the bar: screen readers meet a button after the field, named by its
// title, at the place it is drawn, whose press action cancels; a tap on it cancels (a press that
// leaves it does not); the keyboard reaches it after the field, whether the bar was made in its window
// or moved there (as a navigation bar takes its title view), and Space, Return and Enter press it.
// Hidden, it is neither announced nor a stop of the keyboard.
TEST(SearchBarTest, ThePaintedCancelButtonIsAButtonToScreenReadersThePointerAndKeys)
{
    for (const bool movedIn : {false, true}) {
        SCOPED_TRACE(movedIn ? "moved into its window" : "made in its window");
        QWidget window;
        window.resize(320, 120);
        auto *before = new QLineEdit(&window);
        before->setGeometry(0, 0, 320, 30);
        SearchBar *bar = movedIn ? new SearchBar(kTint) : new SearchBar(kTint, &window);
        bar->setPlaceholder(QStringLiteral("搜索学校或专业"));
        bar->setCancelButtonTitle(QStringLiteral("取消"));
        bar->setShowsCancelButton(true);
        if (movedIn)
            bar->setParent(&window);
        bar->setGeometry(0, 40, 320, 44);
        bar->show();
        auto *after = new QLineEdit(&window);
        after->setGeometry(0, 90, 320, 30);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QSignalSpy cancels(bar, &SearchBar::cancelButtonClicked);

        const QRect cancel = bar->cancelRect();
        ASSERT_FALSE(cancel.isEmpty());
        EXPECT_GT(cancel.left(), bar->textField()->geometry().right()) << "right of the field";
        EXPECT_TRUE(holdsColour(bar->grab(cancel).toImage(), kTint)) << "its title is drawn there";

        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->childCount(), 2);
        EXPECT_EQ(view->child(0)->object(), bar->textField());
        QAccessibleInterface *item = view->child(1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::Button);
        EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("取消"));
        EXPECT_EQ(item->rect(), QRect(bar->mapToGlobal(cancel.topLeft()), cancel.size()));
        const QPoint centre = bar->mapToGlobal(cancel.center());
        EXPECT_EQ(view->childAt(centre.x(), centre.y()), item);
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(cancels.size(), 1);

        QTest::mouseClick(bar, Qt::LeftButton, {}, cancel.center());
        EXPECT_EQ(cancels.size(), 2) << "a tap on the title";
        // The field's Return, which the field lets go on to the bar, asks for a search and no more.
        QSignalSpy searches(bar, &SearchBar::searchButtonClicked);
        bar->textField()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(bar->textField(), Qt::Key_Return);
        EXPECT_EQ(searches.size(), 1);
        EXPECT_EQ(cancels.size(), 2) << "Return in the field is no cancel";
        QTest::mousePress(bar, Qt::LeftButton, {}, cancel.center());
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(cancel.left() - 20, cancel.center().y()));
        EXPECT_EQ(cancels.size(), 2) << "a press let go beside it";
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(cancels.size(), 2) << "a tap on the bar's margin";

        const auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
        bar->textField()->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Tab);
        EXPECT_TRUE(bar->cancelHasKeyboard()) << "after the field";
        EXPECT_EQ(view->focusChild(), item);
        int presses = 2;
        for (const int k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            key(k);
            EXPECT_EQ(cancels.size(), ++presses) << k;
        }
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after) << "past it the keyboard leaves the bar";
        key(Qt::Key_Backtab);
        EXPECT_TRUE(bar->cancelHasKeyboard());
        key(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), bar->textField());

        // Hidden with the keyboard on it: the keyboard moves on; no item, no stop.
        key(Qt::Key_Tab);
        ASSERT_TRUE(bar->cancelHasKeyboard());
        bar->setShowsCancelButton(false);
        EXPECT_FALSE(bar->hasFocus());
        EXPECT_TRUE(bar->cancelRect().isEmpty());
        EXPECT_EQ(view->childCount(), 1);
        EXPECT_EQ(bar->textField()->geometry().right(), bar->width() - 8 - 1) << "the field takes the row";
        bar->textField()->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
        QTest::mouseClick(bar, Qt::LeftButton, {}, cancel.center());
        EXPECT_EQ(cancels.size(), presses);
    }
}

} // namespace
