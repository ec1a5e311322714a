#pragma once

// What the benchmarks that open screens share: a measured stretch on the main thread's CPU clock (a
// callgrind dump of its own when run under callgrind), a recorded request sent again with a bare
// manager, and a watch over what a window paints.
#include "BenchSupport.h"
#include "FakeServer.h"
#include "TestUtil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_CALLGRIND 1
#endif

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <utility>

namespace OpenStretch {

// How many times longer a wall-clock wait lasts in this run. Under valgrind every step runs tens of
// times slower, while a wait for quiet (no answer, no paint for so long) keeps its length: tuned to a
// native run, it would end between an answer and its paint, and a screen's learnt frames would change
// from run to run.
inline int waitScale()
{
#ifdef BENCH_CALLGRIND
    return RUNNING_ON_VALGRIND ? 10 : 1;
#else
    return 1;
#endif
}

// A wait of ms milliseconds as this run needs it.
inline int scaledMs(int ms)
{
    return ms * waitScale();
}

// Sends a recorded request again, to base, with a bare manager.
inline QNetworkReply *replay(QNetworkAccessManager &manager, const QString &base, const FakeServer::Request &r)
{
    QUrl url(base + r.path.mid(1));
    url.setQuery(QString::fromLatin1(r.rawQuery), QUrl::StrictMode);
    QNetworkRequest request(url);
    for (const auto &[name, value] : r.headers)
        if (name.compare("content-type", Qt::CaseInsensitive) == 0)
            request.setRawHeader(name, value);
    return manager.sendCustomRequest(request, r.method.toLatin1(), r.body);
}

// The main thread's CPU time and the wall time of a stretch; cpuNs is -1 when it never ended.
struct Stretch
{
    long long cpuNs = -1;
    long long wallNs = 0;
};

// Starts counting under callgrind, or stops and writes what was counted as a dump named after the stretch.
inline void collect(bool start, const char *name = nullptr)
{
#ifdef BENCH_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
    if (!start)
        CALLGRIND_DUMP_STATS_AT(name);
#else
    Q_UNUSED(start);
    Q_UNUSED(name);
#endif
}

// Under `perf record -D -1 --control=fifo:<fifo>,<ack>`, with BENCH_PERF_CONTROL=<fifo>, BENCH_PERF_ACK=<ack>
// and BENCH_PERF_STRETCH=<end of a stretch's name>, only those stretches are sampled: a time profile (system calls and waits on memory
// included) to set beside callgrind's count of instructions.
inline void perfSample(bool on, const char *name)
{
    static const QByteArray fifo = qgetenv("BENCH_PERF_CONTROL");
    static const QByteArray which = qgetenv("BENCH_PERF_STRETCH");
    if (fifo.isEmpty() || !name || !QByteArray(name).endsWith(which))
        return;
    static const int fd = ::open(fifo.constData(), O_WRONLY);
    static const int ack = ::open(qgetenv("BENCH_PERF_ACK").constData(), O_RDONLY);
    if (fd < 0 || ack < 0)
        return;
    // perf reads its commands in its own time: the stretch starts once sampling has.
    const char *command = on ? "enable\n" : "disable\n";
    char reply[16];
    if (::write(fd, command, std::strlen(command)) > 0)
        [[maybe_unused]] const ssize_t read = ::read(ack, reply, sizeof reply);
}

// Runs fn, then sleeps in an event loop until done() holds (20 s at most).
//
// Under callgrind (started with --collect-atstart=no), only the stretches are counted, and each is
// written out as a dump named after it, so that a screen's instructions and its floor's can be set
// side by side where the clocks of a loaded machine cannot.
inline Stretch timed(const char *name, const std::function<void()> &fn, const std::function<bool()> &done)
{
#ifdef BENCH_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    perfSample(true, name);
    QElapsedTimer wall;
    wall.start();
    const long long t0 = BenchSupport::threadCpuNs();
    fn();
    const bool ok = TestUtil::waitUntil(done, scaledMs(20000));
    perfSample(false, name);
#ifdef BENCH_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
#else
    Q_UNUSED(name);
#endif
    Stretch s;
    s.wallNs = wall.nsecsElapsed();
    if (ok)
        s.cpuNs = BenchSupport::threadCpuNs() - t0;
    return s;
}

// The share of pixels (0..1) whose colour differs by more than a few levels in any channel: how far a
// floor's picture is from the screen's; 1 when the sizes differ.
inline double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    long long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 8 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 8
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > 8)
                ++differing;
        }
    }
    return double(differing) / double(qint64(x.width()) * x.height());
}

// Counts the paints of a window's widgets and gathers where they painted, in the window's coordinates.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void setWindow(QWidget *window) { m_window = window; }

    int paints = 0;
    QRegion region; // painted since it was last taken
    // Which paints count in lastStepPaints (none when null).
    std::function<bool(QWidget *)> lastStep;
    int lastStepPaints = 0;

    QRegion take() { return std::exchange(region, QRegion()); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !m_window || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() != m_window)
            return false;
        ++paints;
        if (lastStep && lastStep(widget))
            ++lastStepPaints;
        region += static_cast<QPaintEvent *>(event)->region().translated(widget->mapTo(m_window.data(), QPoint()));
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace OpenStretch
