/*
 * Joins Qt's web widget to the interface the program calls: requests come in through the
 * overrides, and what the page does goes back through the callbacks stored at construction.
 */
#pragma once

#include "ui/WebEngineApi.h"

#include <QWebEngineView>

class QWebEngineLoadingInfo;
class WebPage;

// The engine's view of one page, as the platform's WebView sees it.
class EngineView : public QWebEngineView, public WebEngineApi::View
{
    Q_OBJECT

public:
    EngineView(QWebEngineProfile *profile, QWidget *parent, const WebEngineApi::ViewEvents &events);
    ~EngineView() override;

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    void stop() override;
    QUrl url() const override;
    QUrl requestedUrl() const override;
    QString title() const override;
    void setBackgroundColor(const QColor &color) override;
    void runJavaScript(const QString &script, const std::function<void(const QVariant &)> &done) override;

private:
    void handleLoading(const QWebEngineLoadingInfo &info);

    // Created in the constructor with this view as parent, so Qt deletes it with the view.
    WebPage *m_page = nullptr;
    WebEngineApi::ViewEvents m_events;
};
