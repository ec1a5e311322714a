/*
 * Answers from the current state of QNetworkInformation, asked anew at each call. Both methods get
 * the instance through information(), which tries to load the backend once, at the first question,
 * and both have an answer ready when there is none.
 */
#include "SystemReachability.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QThread>

#include <mutex>

namespace {

QNetworkInformation *information()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto *app = QCoreApplication::instance();
        if (!app)
            return;
        // The backend is loaded on the application's thread. Another thread waits until that is
        // done, so the application's event loop must be running; a blocking call from the
        // application's own thread would deadlock, hence the direct one.
        if (QThread::currentThread() == app->thread())
            QNetworkInformation::loadDefaultBackend();
        else
            QMetaObject::invokeMethod(app, [] { QNetworkInformation::loadDefaultBackend(); },
                                      Qt::BlockingQueuedConnection);
    });
    return QNetworkInformation::instance();
}

} // namespace

bool SystemReachability::isReachable() const
{
    const QNetworkInformation *info = information();
    if (!info)
        return true;
    switch (info->reachability()) {
    // Only a definite disconnection counts as offline; an unknown state or a local network still
    // counts as reachable.
    case QNetworkInformation::Reachability::Disconnected:
        return false;
    default:
        return true;
    }
}

Reachability::ConnectionType SystemReachability::connectionType() const
{
    const QNetworkInformation *info = information();
    if (!info)
        return ConnectionType::Unknown;
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return ConnectionType::None;
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return ConnectionType::WiFi;
    case QNetworkInformation::TransportMedium::Ethernet:
        return ConnectionType::Ethernet;
    case QNetworkInformation::TransportMedium::Cellular:
        return ConnectionType::LTE;
    default:
        return ConnectionType::Unknown;
    }
}
