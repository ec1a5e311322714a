#include "TestUtil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QDeadlineTimer>
#include <QTimer>

namespace TestUtil {

namespace {

// Handles what is pending, then sleeps until the next event or for at most `ms`. A test that waits
// sleeps rather than polling: on a machine of two cores, a waiting test that spins takes the CPU from
// the program and the server it waits for.
void processEventsFor(QTimer &wake, qint64 ms)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (ms <= 0)
        return;
    wake.start(int(ms));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.setSingleShot(true);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        // What the condition reads may change in another thread or process without an event here,
        // so it is asked again every few milliseconds as well.
        processEventsFor(wake, qMin<qint64>(5, deadline.remainingTime()));
    }
    return true;
}

void spin(int ms)
{
    QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    do {
        processEventsFor(wake, deadline.remainingTime());
    } while (!deadline.hasExpired());
}

QByteArray pngOf(const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace TestUtil
