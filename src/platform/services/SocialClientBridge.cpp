/*
 * Posts a return URL to the main loop and emits it from one shared bridge object.
 */
#include "SocialClientBridge.h"

#include <QTimer>

SocialClientBridge &SocialClientBridge::instance()
{
    // Never deleted, so it outlasts static objects destroyed at exit.
    static SocialClientBridge *bridge = new SocialClientBridge;
    return *bridge;
}

void SocialClientBridge::returnToApp(const QUrl &url, const QString &sourceApplication)
{
    SocialClientBridge *bridge = &instance();
    QTimer::singleShot(0, bridge, [bridge, url, sourceApplication] {
        emit bridge->openUrlRequested(url, sourceApplication);
    });
}
