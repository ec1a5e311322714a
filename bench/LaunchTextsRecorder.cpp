// Records the texts of the program's first frame for the launch benchmark's floor. It runs the
// program's own launch (the application object, the launch root and whatever that shows first) in the
// app home that BRIGHTPATH_HOME names, launch pause included, so that whatever is due by then is drawn.
// Once the first frame is on screen, the window is drawn once more into a device that keeps each text
// drawn (its place, font and colour) and nothing else (DrawnTexts, which tests use too), and the texts
// are written to the file named by the one argument. Prints "tabs" or "first_run": what it saw drawn.
#include "DrawnTexts.h"
#include "RecordedTexts.h"

#include "AppDelegate.h"
#include "ui/AppWindow.h"
#include "ui/ApplicationSetup.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

bool record(AppWindow &window, const char *path)
{
    QList<RecordedTexts::Text> texts;
    for (const DrawnTexts::Text &t : DrawnTexts::ofWindow(window))
        texts.append({t.position, t.font, t.color, t.text});
    QFile file(QString::fromLocal8Bit(path));
    return !texts.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(RecordedTexts::toJson(texts)) >= 0 && file.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.json  (BRIGHTPATH_HOME names the app home to launch in)\n", argv[0]);
        return 2;
    }
    // As the program starts.
    ApplicationSetup::beforeApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brightpath"));
    AppDelegate delegate;
    int result = 1;
    const auto recordAs = [&](const char *root) {
        AppWindow *window = delegate.window();
        result = window && record(*window, argv[1]) ? 0 : 1;
        if (result == 0)
            std::printf("%s\n", root);
        QCoreApplication::exit(result);
    };
    QObject::connect(&delegate, &AppDelegate::rootFirstFramePainted, &app, [&] { recordAs("tabs"); });
    QObject::connect(&delegate, &AppDelegate::firstRunFirstFramePainted, &app, [&] { recordAs("first_run"); });
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(1); });
    delegate.didFinishLaunching();
    app.exec();
    return result;
}
