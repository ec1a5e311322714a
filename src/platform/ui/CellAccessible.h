#pragma once

#include <QAccessibleWidget>

// The accessible interface a list's row or a grid's cell builds on: besides what the widget says, it
// names as controlled whoever follows the row's end (what is connected to its destroyed signal). That
// signal is handed to the base only when a screen reader first asks for relations: handing it over
// parses its signature and looks it up through every method of the row's classes, which cost every
// row at its first show, when its interface is made, though nearly no reader ever asks.
class CellAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        if (!m_controllingSignalAdded) {
            m_controllingSignalAdded = true;
            const_cast<CellAccessible *>(this)->addControllingSignal(QStringLiteral("destroyed(QObject*)"));
        }
        return QAccessibleWidget::relations(match);
    }

private:
    mutable bool m_controllingSignalAdded = false;
};
