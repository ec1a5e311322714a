#pragma once

#include <QEvent>
#include <QObject>

// Counts the events of one type that reach the objects it is installed on.
struct EventCount : QObject
{
    explicit EventCount(QEvent::Type counted) : type(counted) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            ++count;
        return false;
    }

    QEvent::Type type;
    int count = 0;
};
