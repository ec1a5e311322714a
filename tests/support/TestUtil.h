#pragma once

#include <QByteArray>
#include <QColor>
#include <QEvent>
#include <QObject>
#include <QSize>

#include <functional>

namespace TestUtil {

// Runs the Qt event loop until the condition holds or the time is up; returns the condition's last value.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Runs the event loop for a while (lets queued calls and timers fire).
void spin(int ms = 0);

// A PNG of one colour, as the server sends a picture (a logo, a banner).
QByteArray pngOf(const QColor &colour, const QSize &size = QSize(40, 40));

// Counts the shows, hides and paints a widget (or any object) goes through.
class ShowHideCounter : public QObject
{
public:
    explicit ShowHideCounter(QObject *watched) { watched->installEventFilter(this); }
    int shows = 0, hides = 0, paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        shows += e->type() == QEvent::Show;
        hides += e->type() == QEvent::Hide;
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

} // namespace TestUtil
