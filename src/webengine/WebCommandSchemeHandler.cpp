#include "WebCommandSchemeHandler.h"

#include <QWebEngineUrlRequestJob>

WebCommandSchemeHandler::WebCommandSchemeHandler(QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
{
}

void WebCommandSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const QUrl initiator = job->initiator();
    // An opaque origin (data:, sandboxed frames) has no host: it reads "null" like the page would.
    const QString origin = initiator.isEmpty() || initiator.host().isEmpty()
                               ? QStringLiteral("null")
                               : initiator.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                                                    | QUrl::StripTrailingSlash);
    job->fail(QWebEngineUrlRequestJob::RequestAborted);
    emit commandRequested(url, origin);
}
