#pragma once

#include <QWebEnginePage>

#include <functional>

// A page of the shared web profile that asks its owner about every navigation (main and sub frames).
class WebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    using NavigationHook = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;

    WebPage(QWebEngineProfile *profile, QObject *parent = nullptr);
    void setNavigationHook(NavigationHook hook);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    NavigationHook m_hook;
};
