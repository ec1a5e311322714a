/*
 * Checks what assistive tools get to read once AccessibleTraits has marked a widget as a
 * decoration, page tab, choice, read-only progress bar or field with a clear button. Each test
 * marks real widgets, then reads role, state, name and actions through Qt's accessible interface
 * for them. Actions run the other way, from the interface to the button's clicked signal, and the
 * owner then updates what is selected or checked.
 */
#include "ui/AccessibleTraits.h"
#include "ui/AnimatedImageView.h"
#include "foundation/Strings.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Qt keeps and owns the returned interface, so it must not be deleted. Ask again after giving a
// widget a trait, because the trait may replace the interface read before.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

TEST(AccessibleTraits, ADecorationIsPassedOverWithWhatIsInsideIt)
{
    QWidget host;
    auto *picture = new QLabel(&host);
    AccessibleTraits::setDecorative(picture);
    // Set after the trait on purpose: a QLabel's text normally becomes its accessible name, and
    // here it must stay hidden even when it changes later.
    picture->setText(QStringLiteral("volunteer_progress_one"));
    new QLabel(QStringLiteral("里面的字"), picture);
    // Gets no setDecorative() call, yet is held to the same expectations below: this view has to
    // be a decoration from the start.
    auto *animation = new AnimatedImageView(&host);
    host.show();
    for (QWidget *w : {static_cast<QWidget *>(picture), static_cast<QWidget *>(animation)}) {
        QAccessibleInterface *a = accessible(w);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->state().invisible);
        EXPECT_EQ(a->childCount(), 0);
        EXPECT_TRUE(a->text(QAccessible::Name).isEmpty());
    }
    // Being passed over applies to the decoration and its contents and must not spread up to the
    // parent.
    EXPECT_FALSE(accessible(&host)->state().invisible);
}

TEST(AccessibleTraits, APageTabStatesItsSelectionAndPressingItTapsIt)
{
    QWidget strip;
    AccessibleTraits::setPageTabList(&strip);
    auto *first = new QPushButton(&strip);
    auto *second = new QPushButton(&strip);
    AccessibleTraits::setPageTab(first, true);
    AccessibleTraits::setPageTab(second, false);
    // The labels come after the traits, so the names checked below must be read from the button at
    // the time of asking, not stored when the trait was set.
    first->setText(QStringLiteral("录取"));
    second->setText(QStringLiteral("简介"));
    strip.show();
    EXPECT_EQ(accessible(&strip)->role(), QAccessible::PageTabList);
    struct Case
    {
        QPushButton *button;
        bool selected;
        const char *name;
    };
    for (const Case &c : {Case{first, true, "录取"}, Case{second, false, "简介"}}) {
        QAccessibleInterface *a = accessible(c.button);
        EXPECT_EQ(a->role(), QAccessible::PageTab);
        EXPECT_TRUE(a->state().selectable);
        EXPECT_EQ(a->state().selected, c.selected);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
    // A press through accessibility must arrive as exactly one ordinary click, so the code that
    // handles a mouse click handles this too.
    QSignalSpy clicked(second, &QPushButton::clicked);
    accessible(second)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
    // Each tab is told its own state; the selection is moved with one call for the old tab and one
    // for the new.
    AccessibleTraits::setPageTab(first, false);
    AccessibleTraits::setPageTab(second, true);
    EXPECT_FALSE(accessible(first)->state().selected);
    EXPECT_TRUE(accessible(second)->state().selected);
    EXPECT_TRUE(AccessibleTraits::isSelectedPageTab(second));
}

// A choice of a row (a sort) reads as a radio button, checked while chosen; a press or a toggle
// through accessibility taps it, so its owner decides what is chosen, and a disabled one offers neither.
TEST(AccessibleTraits, ATraitGivenAfterAWidgetWasReadReplacesWhatWasReadAndPrecedenceHolds)
{
    QWidget strip;
    auto *tab = new QPushButton(QStringLiteral("录取"), &strip);
    auto *picture = new QLabel(QStringLiteral("图"), &strip);
    strip.show();
    // Read before they have traits: a plain button and a text.
    ASSERT_EQ(accessible(tab)->role(), QAccessible::PushButton);
    ASSERT_EQ(accessible(picture)->role(), QAccessible::StaticText);

    // Qt caches the interface it made for a widget, and the reads above have filled that cache.
    // Setting a trait has to displace the cached entry, or the tab would still read as a plain
    // button.
    AccessibleTraits::setPageTab(tab, true);
    AccessibleTraits::setDecorative(picture);
    EXPECT_EQ(accessible(tab)->role(), QAccessible::PageTab);
    EXPECT_TRUE(accessible(tab)->state().selected);
    EXPECT_TRUE(accessible(picture)->state().invisible);

    // A fresh tab gets its trait before anyone read it, and is read with it.
    auto *fresh = new QPushButton(QStringLiteral("简介"), &strip);
    AccessibleTraits::setPageTab(fresh, false);
    // A child added to a parent that is already on screen stays hidden until it is shown itself.
    fresh->show();
    EXPECT_EQ(accessible(fresh)->role(), QAccessible::PageTab);
    EXPECT_FALSE(accessible(fresh)->state().selected);

    // A decoration outranks a page tab, also over an interface made for the tab.
    AccessibleTraits::setDecorative(fresh);
    EXPECT_TRUE(accessible(fresh)->state().invisible);
    EXPECT_TRUE(accessible(fresh)->text(QAccessible::Name).isEmpty());
}

TEST(AccessibleTraits, AChoiceIsTappedByEitherActionAndReadsItsChoice)
{
    QWidget row;
    auto *first = new QPushButton(QStringLiteral("按录取概率"), &row);
    auto *second = new QPushButton(QStringLiteral("按综合排名"), &row);
    QList<QPushButton *> tapped;
    for (QPushButton *b : {first, second}) {
        AccessibleTraits::setChoice(b);
        // The owner chooses on a tap: the tapped one checked, the other not.
        QObject::connect(b, &QPushButton::clicked, &row, [&, b] {
            tapped << b;
            // A checkable button can flip its state before it emits clicked, so the chosen one may
            // arrive here unchecked. Setting both buttons from the one tapped puts that right and
            // keeps exactly one checked.
            first->setChecked(b == first);
            second->setChecked(b == second);
        });
    }
    // setChecked() has no effect on a button that is not checkable, so this relies on setChoice()
    // having run first.
    first->setChecked(true);
    row.show();
    EXPECT_TRUE(first->isCheckable());
    for (const QString &action : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        SCOPED_TRACE(action.toStdString());
        tapped.clear();
        // Puts the choice back on the first button, since the previous pass leaves it on the
        // second. Each pass then records first, second, second, which makes the 3 counted below.
        first->click();
        QAccessibleInterface *a = accessible(second);
        EXPECT_EQ(a->role(), QAccessible::RadioButton);
        EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("按综合排名"));
        EXPECT_TRUE(a->state().checkable);
        EXPECT_FALSE(a->state().checked);
        // value(0) gives an empty string for an empty list, so a missing action fails the
        // comparison instead of reading out of bounds.
        EXPECT_EQ(a->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        a->actionInterface()->doAction(action);
        EXPECT_EQ(tapped, (QList<QPushButton *>{first, second}));
        EXPECT_TRUE(accessible(second)->state().checked);
        EXPECT_FALSE(accessible(first)->state().checked) << "one choice at a time";
        // Toggling the chosen one again taps it too, and it stays chosen.
        accessible(second)->actionInterface()->doAction(action);
        EXPECT_EQ(tapped.size(), 3);
        EXPECT_TRUE(second->isChecked());
    }
    // Only the offered actions are checked: a disabled choice may still be read, but must not
    // advertise a press or a toggle.
    second->setEnabled(false);
    const QStringList offered = accessible(second)->actionInterface()->actionNames();
    EXPECT_FALSE(offered.contains(QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(offered.contains(QAccessibleActionInterface::toggleAction()));
}

TEST(AccessibleTraits, AProgressBarIsReadNeverSet)
{
    QProgressBar bar;
    // Only the name is given here. The range and value follow, so "3/28" has to be built from the
    // bar's current value and maximum when it is read.
    AccessibleTraits::setReadOnlyProgress(&bar, QStringLiteral("答题进度"));
    bar.setRange(0, 28);
    bar.setValue(3);
    bar.show();
    QAccessibleInterface *a = accessible(&bar);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("答题进度"));
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("3/28"));
    // A value interface is what makes a bridge offer "increase" and "decrease".
    EXPECT_EQ(a->valueInterface(), nullptr);
    // Having no action interface at all is fine too, as then there is nothing to offer.
    if (QAccessibleActionInterface *actions = a->actionInterface()) {
        EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
    }
}

TEST(AccessibleTraits, AFieldsClearButtonHasAName)
{
    QLineEdit field;
    AccessibleTraits::enableClearButton(&field);
    field.setText(QStringLiteral("北京"));
    field.show();
    // QLineEdit builds its clear button as an internal QToolButton child and has no accessor for
    // it, hence the search. The list must not be empty, or the loop would pass without checking
    // anything.
    const QList<QToolButton *> buttons = field.findChildren<QToolButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton *button : buttons)
        EXPECT_EQ(accessible(button)->text(QAccessible::Name), Strings::localized(QStringLiteral("accessibility_clear_text")));
}

} // namespace
