#include "WebView.h"

#include "WebCommandScheme.h"
#include "WebCommandSchemeHandler.h"
#include "WebPage.h"
#include "WebProfile.h"

#include <QWebEngineLoadingInfo>

WebView::WebView(QWidget *parent)
    : QWebEngineView(parent)
{
    m_page = new WebPage(this);
    m_page->setNavigationHook([this](const QUrl &url, QWebEnginePage::NavigationType, bool isMainFrame) {
        return acceptNavigation(url, isMainFrame);
    });
    setPage(m_page);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebView::handleLoading);
    connect(WebProfile::commandHandler(), &WebCommandSchemeHandler::commandRequested, this,
            &WebView::handleFrameCommand);
}

void WebView::setDelegate(WebViewDelegate *delegate) { m_delegate = delegate; }

void WebView::loadAddress(const QUrl &url) { m_page->load(url); }

QUrl WebView::currentUrl() const { return m_page->url(); }

QString WebView::originOf(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("null");
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                        | QUrl::StripTrailingSlash);
}

QString WebView::pageOrigin() const { return originOf(m_page->url()); }

void WebView::evaluateScript(const QString &script, std::function<void(const QString &)> done)
{
    if (done)
        m_page->runJavaScript(script, [done](const QVariant &result) { done(result.toString()); });
    else
        m_page->runJavaScript(script);
}

bool WebView::acceptNavigation(const QUrl &url, bool isMainFrame)
{
    if (!isMainFrame && WebCommandScheme::isCommandAddress(url.toString())) {
        // Only the scheme handler learns which frame asked: let the request reach it.
        m_pendingFrameCommands.append(url);
        return true;
    }
    if (!m_delegate)
        return true;
    return m_delegate->shouldStartLoad(this, WebNavigation{url, isMainFrame, isMainFrame ? pageOrigin() : QString()});
}

void WebView::handleFrameCommand(const QUrl &url, const QString &initiatorOrigin)
{
    // The handler serves every page of the profile; a command belongs to the view whose frame asked.
    const qsizetype index = m_pendingFrameCommands.indexOf(url);
    if (index < 0)
        return;
    m_pendingFrameCommands.removeAt(index);
    if (m_delegate)
        m_delegate->shouldStartLoad(this, WebNavigation{url, false, initiatorOrigin});
}

void WebView::handleLoading(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        if (m_delegate)
            m_delegate->didStartLoad(this);
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loading = false;
        if (m_delegate)
            m_delegate->didFinishLoad(this);
        emit loadSettled();
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        m_loading = false;
        // A page that answered with an HTTP error status still shows what the server sent.
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus
            && info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            if (m_delegate)
                m_delegate->didFinishLoad(this);
            emit loadSettled();
            return;
        }
        WebLoadError error;
        error.code = WebLoadError::platformCode(info.status() == QWebEngineLoadingInfo::LoadStoppedStatus,
                                                info.errorCode());
        error.failingUrl = info.url();
        error.description = info.errorString();
        if (m_delegate)
            m_delegate->didFailLoad(this, error);
        emit loadSettled();
        return;
    }
    }
}
