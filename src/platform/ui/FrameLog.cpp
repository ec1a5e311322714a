#include "FrameLog.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QString folder()
{
    static const QString path = qEnvironmentVariable("BRIGHTPATH_FRAME_LOG");
    return path;
}

void writeLine(const QByteArray &line)
{
    QFile log(QDir(folder()).filePath(QStringLiteral("frames.log")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line + '\n');
}

// Frames come from two events: the window system's expose (the first, and after a cover is lifted)
// and the widgets' update request. Each is handled first and what is on screen read after it.
class Watcher : public QObject
{
public:
    explicit Watcher(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool frame = (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose);
        if (!frame || m_handling)
            return false;
        m_handling = true;
        // QObject::event is public: the event reaches its own handler, after which it is read.
        watched->event(event);
        m_handling = false;
        keepWhatIsShown();
        return true; // handled above

    }

private:
    void keepWhatIsShown()
    {
        if (!m_window || !m_window->isVisible() || !m_window->screen())
            return;
        const QImage shown = m_window->screen()->grabWindow(m_window->winId(), 0, 0, m_window->width(), m_window->height()).toImage();
        if (shown.isNull() || shown == m_last)
            return;
        m_last = shown;
        const QString name = QStringLiteral("frame-%1.png").arg(m_count, 2, 10, QLatin1Char('0'));
        shown.save(QDir(folder()).filePath(name));
        writeLine("frame " + QByteArray::number(m_count));
        ++m_count;
    }

    QPointer<QWidget> m_window;
    QImage m_last;
    int m_count = 0;
    bool m_handling = false;
};

} // namespace

bool FrameLog::isOn()
{
    return !folder().isEmpty();
}

void FrameLog::watch(QWidget *window)
{
    if (!isOn() || !window)
        return;
    QDir().mkpath(folder());
    auto *watcher = new Watcher(window);
    window->installEventFilter(watcher);
    window->winId(); // its window system window, to be watched as well
    if (QWindow *handle = window->windowHandle())
        handle->installEventFilter(watcher);
}

void FrameLog::mark(const char *what)
{
    if (isOn())
        writeLine(QByteArray(what));
}
