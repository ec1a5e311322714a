#include "ApplicationSetup.h"

#include <QCoreApplication>

void ApplicationSetup::beforeApplication()
{
    // The web engine module, loaded with the first web page, shares the application's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt's own event loop rather than GLib's. GLib's wakes the loop with a system call for every event
    // posted, and every widget made posts one, so a screen of a hundred widgets made a hundred calls
    // into the kernel as it opened; Qt's wakes the loop once until it has run again.
    qputenv("QT_NO_GLIB", "1");
}
