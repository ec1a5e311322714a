// The launch benchmark's fair floors: a bare Qt window of phone size, linked as the program is (so the
// same libraries load), that draws the texts of the program's first frame in their faces, sizes and
// colours at their places, and prints, like the program under BRIGHTPATH_REPORT_FIRST_FRAME, when its
// first frame was drawn and the process's peak memory, then quits.
//
// With --picture in place of the texts, the floor of the launch image's first pixels: the same window
// shows the program's launch image (the same picture, drawn the same way) and prints, as the program
// does, "first_pixels at_us=" and when its frame was drawn on the steady clock, then quits.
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
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>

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

class PictureWindow : public QWidget
{
public:
    PictureWindow()
        : m_picture(QStringLiteral(":/images/LaunchImage.svg"))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    bool isValid() const { return m_picture.isValid(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_picture.render(&p, QRectF(rect()));
    }
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the frame is out, as the program reads its own time.
            QTimer::singleShot(0, [] {
                const auto at = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("first_pixels at_us=%lld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(at).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return handled;
    }

private:
    QSvgRenderer m_picture;
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TEXTS.json  (written by bench_launch_texts) | --picture\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "--picture") == 0) {
        PictureWindow window;
        if (!window.isValid()) {
            std::fprintf(stderr, "no launch image among the resources\n");
            return 1;
        }
        window.resize(375, 667);
        window.show();
        return app.exec();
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
