/*
 * Passes calls from the platform's view to a Qt web page and turns the page's signals into the
 * owner's callbacks. Navigation requests come in through the page's hook and wait for the owner's
 * answer, while load changes go through handleLoading(), which only reports. Both routes read the
 * same stored callbacks, and the destructor empties these before anything else is torn down.
 */
#include "EngineView.h"

#include "WebPage.h"

#include <QWebEngineLoadingInfo>

EngineView::EngineView(QWebEngineProfile *profile, QWidget *parent, const WebEngineApi::ViewEvents &events)
    : QWebEngineView(parent)
    , m_events(events)
{
    m_page = new WebPage(profile, this);
    // Set before the page is shown or loads anything, so the first navigation is asked about too.
    // Without a callback every navigation goes on.
    m_page->setNavigationHook([this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return m_events.acceptNavigation
                   ? m_events.acceptNavigation(url, type == QWebEnginePage::NavigationTypeRedirect, isMainFrame)
                   : true;
    });
    setPage(m_page);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &EngineView::handleLoading);
}

EngineView::~EngineView()
{
    // The owner is going away: nothing the page does from here on reaches it.
    m_events = {};
    // The page is a child of this view and outlives this body; a late signal would otherwise call
    // into an object already partly destroyed.
    disconnect(m_page, nullptr, this, nullptr);
    m_page->setNavigationHook({});
}

void EngineView::load(const QUrl &url) { m_page->load(url); }

void EngineView::stop() { QWebEngineView::stop(); }

QUrl EngineView::url() const { return m_page->url(); }

QUrl EngineView::requestedUrl() const { return m_page->requestedUrl(); }

QString EngineView::title() const { return QWebEngineView::title(); }

void EngineView::setBackgroundColor(const QColor &color) { m_page->setBackgroundColor(color); }

void EngineView::runJavaScript(const QString &script, const std::function<void(const QVariant &)> &done)
{
    if (done)
        m_page->runJavaScript(script, done);
    else
        m_page->runJavaScript(script);
}

void EngineView::handleLoading(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        if (m_events.loadStarted)
            m_events.loadStarted(info.url());
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        if (m_events.loadSucceeded)
            m_events.loadSucceeded(info.url());
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // Stopped and failed loads share one callback, told apart by its first argument. The error
        // code counts as an HTTP status only when the second is true: 404 in that domain is a
        // server's answer, not a network error.
        if (m_events.loadFailed)
            m_events.loadFailed(info.status() == QWebEngineLoadingInfo::LoadStoppedStatus,
                                info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain, info.errorCode(),
                                info.url(), info.errorString());
        return;
    }
}
