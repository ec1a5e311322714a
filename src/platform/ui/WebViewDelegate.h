#pragma once

#include "WebLoadError.h"

#include <QString>
#include <QUrl>

class WebView;

// A navigation a page starts: its address, whether the main frame navigates, and the origin of the
// frame that asked ("scheme://host[:port]", "null" for an opaque one, empty when it is not known).
struct WebNavigation
{
    QUrl url;
    bool isMainFrame = true;
    QString senderOrigin;
};

// Hears what a web view does. Every operation is optional.
class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    // Whether the navigation may go on. Command addresses from sub frames arrive here once their sender
    // is known; they never load, whatever the answer.
    virtual bool shouldStartLoad(WebView *webView, const WebNavigation &navigation)
    {
        Q_UNUSED(webView) Q_UNUSED(navigation) return true;
    }
    virtual void didStartLoad(WebView *webView) { Q_UNUSED(webView) }
    virtual void didFinishLoad(WebView *webView) { Q_UNUSED(webView) }
    virtual void didFailLoad(WebView *webView, const WebLoadError &error) { Q_UNUSED(webView) Q_UNUSED(error) }
};
