// The launch benchmark's fair floor: a bare Qt window of phone size, linked as the program is (so the
// same libraries load), that draws the texts of the program's first frame in their faces, sizes and
// colours at their places, and prints, like the program under BRIGHTPATH_REPORT_FIRST_FRAME, when its
// first frame was drawn and the process's peak memory, then quits.
//
// How the texts were recorded: bench_LaunchBench, at its start, has bench_launch_texts run the
// program's own launch in a home of the same kind (returning, or a first run), launch pause included.
// Once that launch's first frame is on screen, its window is drawn once more into a device that keeps
// each text drawn (place, font with its fallback families, weight and pixel size, colour) and nothing
// else; the status bar's clock, which the bar copies from a kept picture, is added as the bar draws it.
// The texts are written to a JSON file, whose name is this program's one argument. So the floor loads
// the faces the program's first frame is asked to draw, and no others.
#include "RecordedTexts.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstFrameWindow : public QWidget
{
public:
    QList<RecordedTexts::Text> texts;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        RecordedTexts::draw(p, texts);
    }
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TEXTS.json  (written by bench_launch_texts)\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    Fonts::makeFamilyTheDefault();
    FirstFrameWindow window;
    window.texts = RecordedTexts::fromJson(file.readAll());
    if (window.texts.isEmpty()) {
        std::fprintf(stderr, "no texts in %s\n", argv[1]);
        return 1;
    }
    window.resize(375, 667);
    window.show();
    return app.exec();
}
