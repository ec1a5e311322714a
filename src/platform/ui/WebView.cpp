#include "WebView.h"

#include "WebCommandScheme.h"
#include "WebCommandSchemeHandler.h"
#include "WebPage.h"
#include "WebProfile.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "foundation/UrlOrigin.h"

#include <algorithm>

#include <QWebEngineLoadingInfo>

WebView::WebView(QWidget *parent)
    : QWebEngineView(parent)
{
    m_page = new WebPage(this);
    m_page->setNavigationHook([this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return acceptNavigation(url, type, isMainFrame);
    });
    setPage(m_page);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebView::handleLoading);
    connect(WebProfile::commandHandler(), &WebCommandSchemeHandler::commandRequested, this,
            &WebView::handleCommand);
}

void WebView::setDelegate(WebViewDelegate *delegate) { m_delegate = delegate; }

void WebView::loadAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        m_page->load(url);
        return;
    }
    // file:, data: and the like would show local files or made-up pages under the app's name.
    LOG_WARN(QStringLiteral("a page address with the scheme \"%1\" is refused").arg(scheme));
    QMetaObject::invokeMethod(
        this,
        [this, url] {
            WebLoadError error;
            error.code = WebLoadError::kUnsupportedURL;
            error.failingUrl = url;
            error.description = Strings::localized(QStringLiteral("web_unsupported_address"));
            if (m_delegate)
                m_delegate->didFailLoad(this, error);
            emit loadSettled();
        },
        Qt::QueuedConnection);
}

QUrl WebView::currentUrl() const { return m_page->url(); }

QString WebView::originOf(const QUrl &url) { return UrlOrigin::of(url); }

QString WebView::pageOrigin() const { return originOf(m_page->url()); }

void WebView::evaluateScript(const QString &script, std::function<void(const QString &)> done)
{
    if (done)
        m_page->runJavaScript(script, [done](const QVariant &result) { done(result.toString()); });
    else
        m_page->runJavaScript(script);
}

bool WebView::acceptNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    if (WebCommandScheme::isCommandAddress(url.toString())) {
        // Only the scheme handler learns which page started the navigation (the page last shown in the
        // main frame need not be the sender): let the request reach it, remembering how it came.
        constexpr qsizetype kMaxPending = 32;
        if (m_pendingCommands.size() >= kMaxPending)
            m_pendingCommands.removeFirst();
        m_pendingCommands.append(PendingCommand{url, isMainFrame, type == QWebEnginePage::NavigationTypeRedirect,
                                                m_lastOrigin[isMainFrame ? 1 : 0]});
        return true;
    }
    m_lastOrigin[isMainFrame ? 1 : 0] = UrlOrigin::of(url);
    if (!m_delegate)
        return true;
    return m_delegate->shouldStartLoad(this, WebNavigation{url, isMainFrame, isMainFrame ? pageOrigin() : QString()});
}

void WebView::handleCommand(const QUrl &url, const QString &initiatorOrigin)
{
    // The handler serves every page of the profile; a command belongs to the view that let it through.
    const auto it = std::find_if(m_pendingCommands.cbegin(), m_pendingCommands.cend(),
                                 [&](const PendingCommand &pending) { return pending.url == url; });
    if (it == m_pendingCommands.cend())
        return;
    const PendingCommand command = *it;
    m_pendingCommands.erase(it);
    // After a server's redirect the engine still names the page that started the navigation as the
    // sender, though another host answered on the way: the hop before the command tells.
    if (command.redirected && command.previousOrigin.compare(initiatorOrigin, Qt::CaseInsensitive) != 0) {
        LOG_WARN(QStringLiteral("a page command reached through a redirect is ignored (by way of %1)")
                     .arg(command.previousOrigin));
        return;
    }
    if (m_delegate)
        m_delegate->shouldStartLoad(this, WebNavigation{url, command.isMainFrame, initiatorOrigin});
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
