#include "AppDelegate.h"

#include <QApplication>
#include <QLabel>

int AppDelegate::run(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brightpath"));
    QLabel window(QStringLiteral("Brightpath"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(375, 667);
    window.show();
    return app.exec();
}
