// The launch benchmark's baseline: a bare Qt window of phone size that prints, like the program under
// BRIGHTPATH_REPORT_FIRST_FRAME, when its first frame was drawn and the process's peak memory, then quits.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstFrameWindow : public QWidget
{
protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                long peakKb = -1;
                if (FILE *f = std::fopen("/proc/self/status", "r")) {
                    char line[256];
                    while (std::fgets(line, sizeof line, f))
                        if (std::sscanf(line, "VmHWM: %ld kB", &peakKb) == 1)
                            break;
                    std::fclose(f);
                }
                std::printf("first_frame peak_rss_kb=%ld root=bare\n", peakKb);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return handled;
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstFrameWindow window;
    window.resize(375, 667);
    window.show();
    return app.exec();
}
