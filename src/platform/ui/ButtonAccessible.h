#pragma once

#include <QAbstractButton>
#include <QAccessibleWidget>

// The accessibility of a button that reads as something other than a push button (a page tab):
// with no name of its own it is read by its text, as a push button would be.
class ButtonAccessible : public QAccessibleWidget
{
public:
    ButtonAccessible(QAbstractButton *button, QAccessible::Role role)
        : QAccessibleWidget(button, role)
    {}

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return button()->text();
        return own;
    }

protected:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    // Press and Toggle tap the button (a click, which its owner acts on; a bare toggle would flip it
    // past the owner); whether the action was one of them.
    bool tapFor(const QString &action) const
    {
        if (action != pressAction() && action != toggleAction())
            return false;
        if (button()->isEnabled())
            button()->click();
        return true;
    }
};
