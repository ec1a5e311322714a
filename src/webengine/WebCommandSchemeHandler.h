#pragma once

#include <QObject>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// Receives the command addresses that sub frames navigate to. Only here does the engine tell which
// origin asked (a frame's own page, "null" for a data: frame), so the handler reports the address with
// that origin and fails the request: a command address never loads anything.
class WebCommandSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    explicit WebCommandSchemeHandler(QObject *parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob *job) override;

signals:
    void commandRequested(const QUrl &url, const QString &initiatorOrigin);
};
