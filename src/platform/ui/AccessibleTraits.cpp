#include "AccessibleTraits.h"

#include "ButtonAccessible.h"
#include "foundation/Strings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVariant>

#include <algorithm>

namespace {

const char *const kDecorative = "_bp_a11yDecorative";
const char *const kPageTab = "_bp_a11yPageTab";
const char *const kPageTabSelected = "_bp_a11yPageTabSelected";
const char *const kPageTabList = "_bp_a11yPageTabList";
const char *const kReadOnlyProgress = "_bp_a11yReadOnlyProgress";
const char *const kChoice = "_bp_a11yChoice";
const char *const kPicture = "_bp_a11yPicture";
// Not a property: what every other button gets.
const char *const kTapButton = "_bp_a11yTapButton";

// Marks an interface the traits made, with the trait it was made for.
struct TraitMade
{
    explicit TraitMade(const char *madeFor) : trait(madeFor) {}
    virtual ~TraitMade() = default;
    const char *trait;
};

bool flag(const QObject *object, const char *name)
{
    // Traits are dynamic properties, and this is asked for every widget a screen reader could meet:
    // asking by name would search the class's declared properties first.
    if (!object)
        return false;
    const QList<QByteArray> names = object->dynamicPropertyNames();
    return names.contains(QByteArrayView(name)) && object->property(name).toBool();
}

class DecorativeAccessible : public QAccessibleWidget, public TraitMade
{
public:
    explicit DecorativeAccessible(QWidget *view) : QAccessibleWidget(view, QAccessible::Graphic), TraitMade(kDecorative) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QStringList actionNames() const override { return {}; }
};

class PictureAccessible : public QAccessibleWidget, public TraitMade
{
public:
    explicit PictureAccessible(QWidget *view) : QAccessibleWidget(view, QAccessible::Graphic), TraitMade(kPicture) {}
};

// Pressing or toggling taps the button: the strip decides what shows, as for a click.
class PageTabAccessible : public ButtonAccessible, public TraitMade
{
public:
    explicit PageTabAccessible(QAbstractButton *button)
        : ButtonAccessible(button, QAccessible::PageTab)
        , TraitMade(kPageTab)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State s = ButtonAccessible::state();
        s.selectable = true;
        s.selected = flag(button(), kPageTabSelected);
        return s;
    }

    QStringList actionNames() const override
    {
        if (!button()->isEnabled())
            return {};
        return {pressAction()};
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
    }
};

// A tap whichever way it is asked for: the owner decides what is chosen.
class ChoiceAccessible : public ButtonAccessible, public TraitMade
{
public:
    explicit ChoiceAccessible(QAbstractButton *button)
        : ButtonAccessible(button, QAccessible::RadioButton)
        , TraitMade(kChoice)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State s = ButtonAccessible::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        if (!button()->isEnabled())
            return ButtonAccessible::actionNames();
        return QStringList{pressAction(), toggleAction()} + ButtonAccessible::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!tapFor(name))
            ButtonAccessible::doAction(name);
    }
};

// Every other push button, check box and radio button reads as Qt's own interface reads it (a check
// box, or a radio button when exclusive, while checkable; a menu button while it has a menu), but
// Press and Toggle tap it, as on the phone: its owner acts on the tap, which a bare toggle skips.
// Qt asks for it where its own would answer, below a class of the app's that has an interface of
// its own, and the button may become checkable after it was made, so all of it is read live.
class TapButtonAccessible : public ButtonAccessible, public TraitMade
{
public:
    explicit TapButtonAccessible(QAbstractButton *button)
        : ButtonAccessible(button, QAccessible::Button)
        , TraitMade(kTapButton)
    {}

    QAccessible::Role role() const override
    {
        if (menu())
            return QAccessible::ButtonMenu;
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
            QString shown = button()->text();
            shown.replace(mnemonic, QStringLiteral("\\1"));
            if (!shown.isEmpty())
                return shown;
        }
        return ButtonAccessible::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ButtonAccessible::state();
        const QAbstractButton *b = button();
        s.checkable = b->isCheckable();
        s.checked = b->isChecked();
        if (const auto *box = qobject_cast<const QCheckBox *>(b); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        s.pressed = b->isDown();
        if (const auto *push = qobject_cast<const QPushButton *>(b)) {
            s.defaultButton = push->isDefault();
            s.hasPopup = push->menu() != nullptr;
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled()) {
            if (menu())
                names << showMenuAction();
            else if (role() == QAccessible::RadioButton)
                names << toggleAction();
            else if (button()->isCheckable())
                names << toggleAction() << pressAction();
            else
                names << pressAction();
        }
        return names + ButtonAccessible::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (QPushButton *push = menu(); push && (name == showMenuAction() || name == pressAction())) {
            if (push->isEnabled())
                push->showMenu();
            return;
        }
        if (!tapFor(name))
            ButtonAccessible::doAction(name);
    }

private:
    QPushButton *menu() const
    {
        auto *push = qobject_cast<QPushButton *>(button());
        return push && push->menu() ? push : nullptr;
    }
};

// The classes at which Qt's own factory answers with its plain button interface.
bool isQtButtonClass(const QString &className)
{
    return className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox")
           || className == QLatin1String("QRadioButton") || className == QLatin1String("QAbstractButton");
}

class PageTabListAccessible : public QAccessibleWidget, public TraitMade
{
public:
    explicit PageTabListAccessible(QWidget *strip) : QAccessibleWidget(strip, QAccessible::PageTabList), TraitMade(kPageTabList) {}
};

class ProgressAccessible : public QAccessibleWidget, public TraitMade
{
public:
    explicit ProgressAccessible(QProgressBar *bar) : QAccessibleWidget(bar, QAccessible::ProgressBar), TraitMade(kReadOnlyProgress) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            const QProgressBar *b = bar();
            return QStringLiteral("%1/%2").arg(b->value() - b->minimum()).arg(b->maximum() - b->minimum());
        }
        return QAccessibleWidget::text(t);
    }
    // No value interface: a bridge would offer "increase" and "decrease" on it.

private:
    QProgressBar *bar() const { return static_cast<QProgressBar *>(widget()); }
};

// The trait whose interface an object gets, by precedence; null when none applies.
const char *chosenTrait(QObject *object)
{
    if (flag(object, kDecorative))
        return kDecorative;
    const bool button = qobject_cast<QAbstractButton *>(object) != nullptr;
    if (button && flag(object, kPageTab))
        return kPageTab;
    if (button && flag(object, kChoice))
        return kChoice;
    if (flag(object, kPageTabList))
        return kPageTabList;
    if (flag(object, kPicture))
        return kPicture;
    if (qobject_cast<QProgressBar *>(object) && flag(object, kReadOnlyProgress))
        return kReadOnlyProgress;
    return nullptr;
}

QAccessibleInterface *traitsFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (!AccessibleTraits::isOwnClassLevel(className, object)) {
        if (isQtButtonClass(className) && !chosenTrait(object))
            return new TapButtonAccessible(static_cast<QAbstractButton *>(object));
        return nullptr;
    }
    auto *widget = static_cast<QWidget *>(object);
    const char *trait = chosenTrait(object);
    if (trait == kDecorative)
        return new DecorativeAccessible(widget);
    if (trait == kPageTab)
        return new PageTabAccessible(static_cast<QAbstractButton *>(object));
    if (trait == kChoice)
        return new ChoiceAccessible(static_cast<QAbstractButton *>(object));
    if (trait == kPageTabList)
        return new PageTabListAccessible(widget);
    if (trait == kPicture)
        return new PictureAccessible(widget);
    if (trait == kReadOnlyProgress)
        return new ProgressAccessible(static_cast<QProgressBar *>(object));
    if (!trait && isQtButtonClass(className))
        return new TapButtonAccessible(static_cast<QAbstractButton *>(object));
    return nullptr;
}

// Asked before the factories of the widget kinds, whichever of them came first.
void installFactoryLast()
{
    QAccessible::removeFactory(traitsFactory);
    QAccessible::installFactory(traitsFactory);
}

// Sets a trait's property; the first time, an interface made before it (a widget may report itself
// to screen readers while it is built, a progress bar does) is dropped, so the next reader gets one
// that knows the trait. Asking makes one when there was none, and that one knows the trait: it stays.
void applyTrait(QWidget *view, const char *property)
{
    const bool first = !flag(view, property);
    view->setProperty(property, true);
    installFactoryLast();
    if (!first)
        return;
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(view)) {
        const auto *traits = dynamic_cast<const TraitMade *>(made);
        if (!traits || traits->trait != chosenTrait(view))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

} // namespace

namespace AccessibleTraits {

void install()
{
    installFactoryLast();
}

void setDecorative(QWidget *view)
{
    if (!view)
        return;
    view->setFocusPolicy(Qt::NoFocus);
    applyTrait(view, kDecorative);
}

bool isDecorative(const QWidget *view)
{
    return flag(view, kDecorative);
}

void setPicture(QWidget *view)
{
    if (view)
        applyTrait(view, kPicture);
}

void setPageTab(QAbstractButton *button, bool selected)
{
    if (!button)
        return;
    const bool wasTab = flag(button, kPageTab);
    const bool was = flag(button, kPageTabSelected);
    button->setProperty(kPageTabSelected, selected);
    applyTrait(button, kPageTab);
    if (wasTab && was != selected && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(button, changed);
        QAccessible::updateAccessibility(&event);
    }
}

bool isSelectedPageTab(const QAbstractButton *button)
{
    return flag(button, kPageTab) && flag(button, kPageTabSelected);
}

void setPageTabList(QWidget *strip)
{
    if (!strip)
        return;
    applyTrait(strip, kPageTabList);
}

void setChoice(QAbstractButton *button)
{
    if (!button)
        return;
    button->setCheckable(true);
    applyTrait(button, kChoice);
}

void enableClearButton(QLineEdit *field)
{
    if (!field)
        return;
    field->setClearButtonEnabled(true);
    // The field draws the button itself: its only child button is the clear button.
    for (QToolButton *button : field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        button->setAccessibleName(Strings::localized(QStringLiteral("accessibility_clear_text")));
}

void enableClearButtonWithText(QLineEdit *field)
{
    if (!field)
        return;
    if (!field->text().isEmpty()) {
        enableClearButton(field);
        return;
    }
    auto *once = new QObject(field);
    QObject::connect(field, &QLineEdit::textChanged, once, [field, once](const QString &text) {
        if (text.isEmpty())
            return;
        enableClearButton(field);
        once->deleteLater();
    });
}

QString shownText(const QWidget *view)
{
    if (!view)
        return {};
    // A label whose middle lies within the first label of a line belongs to that line.
    QList<QPair<QRect, QString>> parts;
    for (const QLabel *label : view->findChildren<QLabel *>()) {
        const QString shown = label->accessibleName().isEmpty() ? label->text().trimmed() : label->accessibleName();
        if (label->isVisibleTo(view) && !shown.isEmpty() && !isDecorative(label))
            parts.append({QRect(label->mapTo(view, QPoint(0, 0)), label->size()), shown});
    }
    std::stable_sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) { return a.first.center().y() < b.first.center().y(); });
    QStringList texts;
    for (qsizetype start = 0; start < parts.size();) {
        qsizetype end = start + 1;
        while (end < parts.size() && parts.at(end).first.center().y() <= parts.at(start).first.bottom())
            ++end;
        std::stable_sort(parts.begin() + start, parts.begin() + end, [](const auto &a, const auto &b) { return a.first.x() < b.first.x(); });
        for (qsizetype i = start; i < end; ++i)
            texts << parts.at(i).second;
        start = end;
    }
    return texts.join(QLatin1Char(' '));
}

void setReadOnlyProgress(QProgressBar *bar, const QString &name)
{
    if (!bar)
        return;
    applyTrait(bar, kReadOnlyProgress);
    bar->setAccessibleName(name);
}

} // namespace AccessibleTraits
