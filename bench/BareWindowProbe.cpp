// The launch benchmark's fair floor: a bare Qt window of phone size, linked as the program is (so the
// same libraries load) and drawing one Chinese label in the program's font, that prints, like the
// program under BRIGHTPATH_REPORT_FIRST_FRAME, when its first frame was drawn and the process's peak
// memory, then quits.
#include "ui/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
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
    Fonts::makeFamilyTheDefault();
    FirstFrameWindow window;
    window.resize(375, 667);
    QLabel label(QStringLiteral("高考志愿"), &window);
    label.setFont(Fonts::systemFont(15));
    label.move(20, 40);
    window.show();
    return app.exec();
}
