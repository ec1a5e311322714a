/*
 * Passes each navigation request to the hook its owner set; without a hook, every navigation is
 * accepted.
 */
#include "WebPage.h"

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

void WebPage::setNavigationHook(NavigationHook hook) { m_hook = std::move(hook); }

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_hook ? m_hook(url, type, isMainFrame) : true;
}
