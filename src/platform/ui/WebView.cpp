#include "WebView.h"

#include "WebCommandScheme.h"
#include "WebEngineApi.h"
#include "WebProfile.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "foundation/UrlOrigin.h"

#include <algorithm>

#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCommandEndWaitMs = 1000;
}

WebView::WebView(QWidget *parent)
    : QWidget(parent)
{
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    WebEngineApi::Engine *engine = WebProfile::shared();
    if (!engine)
        return;
    WebEngineApi::ViewEvents events;
    events.acceptNavigation = [this](const QUrl &url, bool redirected, bool isMainFrame) {
        return acceptNavigation(url, redirected, isMainFrame);
    };
    // A command's navigation is no page load: whether the engine reports its start and its abort
    // depends on timing, and a page that "loads" a command would tell the delegate it failed or
    // finished loading again.
    events.loadStarted = [this](const QUrl &url) {
        if (!WebCommandScheme::isCommandAddress(url.toString()))
            loadStarted();
        else
            ++m_commandNavigations;
    };
    events.loadSucceeded = [this](const QUrl &url) {
        if (!WebCommandScheme::isCommandAddress(url.toString()))
            loadSucceeded();
        else
            commandNavigationEnded();
    };
    events.loadFailed = [this](bool stopped, bool httpStatus, int engineCode, const QUrl &url, const QString &description) {
        if (!WebCommandScheme::isCommandAddress(url.toString()))
            loadFailed(stopped, httpStatus, engineCode, url, description);
        else
            commandNavigationEnded();
    };
    m_view = engine->createView(this, events);
    fill->addWidget(m_view->widget());
    setFocusProxy(m_view->widget());
    connect(WebProfile::commandRelay(), &WebCommandRelay::commandRequested, this, &WebView::handleCommand);
}

WebView::~WebView()
{
    delete m_view; // first: nothing it does on the way out reaches this half-gone view
}

void WebView::setDelegate(WebViewDelegate *delegate) { m_delegate = delegate; }

void WebView::loadAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (m_view && m_commandNavigations > 0) {
            m_deferredLoad = url;
            if (!m_deferredLoadTimer) {
                m_deferredLoadTimer = new QTimer(this);
                m_deferredLoadTimer->setSingleShot(true);
                connect(m_deferredLoadTimer, &QTimer::timeout, this, [this] {
                    // An end the engine never reported holds no load back for good.
                    m_commandNavigations = 0;
                    loadDeferred();
                });
            }
            m_deferredLoadTimer->start(kCommandEndWaitMs);
            return;
        }
        if (m_view) {
            m_deferredLoad.clear();
            m_view->load(url);
            return;
        }
        loadStarted();
        loadFailed(false, false, 0, url, QStringLiteral("no web engine"));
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

void WebView::commandNavigationEnded()
{
    m_commandNavigations = std::max(0, m_commandNavigations - 1);
    if (m_commandNavigations == 0)
        loadDeferred();
}

void WebView::loadDeferred()
{
    if (m_deferredLoadTimer)
        m_deferredLoadTimer->stop();
    if (m_deferredLoad.isEmpty() || !m_view)
        return;
    const QUrl url = m_deferredLoad;
    m_deferredLoad.clear();
    m_view->load(url);
}

void WebView::stop()
{
    m_deferredLoad.clear();
    if (m_deferredLoadTimer)
        m_deferredLoadTimer->stop();
    if (m_view)
        m_view->stop();
}

QUrl WebView::currentUrl() const { return m_view ? m_view->url() : QUrl(); }

QUrl WebView::requestedUrl() const { return m_view ? m_view->requestedUrl() : QUrl(); }

QString WebView::title() const { return m_view ? m_view->title() : QString(); }

void WebView::setBackgroundColor(const QColor &color)
{
    if (m_view)
        m_view->setBackgroundColor(color);
}

QString WebView::originOf(const QUrl &url) { return UrlOrigin::of(url); }

QString WebView::pageOrigin() const { return originOf(currentUrl()); }

void WebView::evaluateScript(const QString &script, std::function<void(const QString &)> done)
{
    if (!m_view)
        return;
    if (done)
        m_view->runJavaScript(script, [done](const QVariant &result) { done(result.toString()); });
    else
        m_view->runJavaScript(script, {});
}

bool WebView::acceptNavigation(const QUrl &url, bool redirected, bool isMainFrame)
{
    if (WebCommandScheme::isCommandAddress(url.toString())) {
        // Only the scheme handler learns which page started the navigation (the page last shown in the
        // main frame need not be the sender): let the request reach it, remembering how it came.
        constexpr qsizetype kMaxPending = 32;
        if (m_pendingCommands.size() >= kMaxPending)
            m_pendingCommands.removeFirst();
        m_pendingCommands.append(PendingCommand{url, isMainFrame, redirected, m_lastOrigin[isMainFrame ? 1 : 0]});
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
    // A delegate that lets a command "load" has no use for it: it is dropped, never loaded.
    if (!m_delegate || m_delegate->shouldStartLoad(this, WebNavigation{url, command.isMainFrame, initiatorOrigin}))
        LOG_INFO(QStringLiteral("a page command this page does not take is dropped"));
}

void WebView::followInputWidget()
{
    // The engine makes the widget that takes a page's input with the page's first render view: keys
    // and taps given to this view go straight to it.
    QWidget *input = m_view ? m_view->widget()->focusProxy() : nullptr;
    if (input && focusProxy() != input)
        setFocusProxy(input);
}

void WebView::loadStarted()
{
    followInputWidget();
    m_loading = true;
    if (m_delegate)
        m_delegate->didStartLoad(this);
}

void WebView::loadSucceeded()
{
    followInputWidget();
    m_loading = false;
    if (m_delegate)
        m_delegate->didFinishLoad(this);
    emit loadSettled();
}

void WebView::loadFailed(bool stopped, bool httpStatus, int engineCode, const QUrl &url, const QString &description)
{
    followInputWidget();
    m_loading = false;
    // A page that answered with an HTTP error status still shows what the server sent.
    if (!stopped && httpStatus) {
        if (m_delegate)
            m_delegate->didFinishLoad(this);
        emit loadSettled();
        return;
    }
    WebLoadError error;
    error.code = WebLoadError::platformCode(stopped, engineCode);
    error.failingUrl = url;
    error.description = description;
    if (m_delegate)
        m_delegate->didFailLoad(this, error);
    emit loadSettled();
}
