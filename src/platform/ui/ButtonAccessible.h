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
};
