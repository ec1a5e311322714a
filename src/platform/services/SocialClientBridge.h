#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// The way back from a social client to this app: the client (here its stand-in) opens a return URL,
// which reaches the application object like an open-URL request of the platform. Always delivered
// later on the main loop, never inside the call that asked the client.
class SocialClientBridge : public QObject
{
    Q_OBJECT

public:
    static SocialClientBridge &instance();

    static void returnToApp(const QUrl &url, const QString &sourceApplication);

signals:
    void openUrlRequested(const QUrl &url, const QString &sourceApplication);

private:
    SocialClientBridge() = default;
};
