// The web engine module: loaded by the program when the first web page opens, so that a launch
// without one maps no web engine library and starts no engine process.
#include "EngineView.h"
#include "WebCommandSchemeHandler.h"

#include "ui/WebEngineApi.h"

#include <QCoreApplication>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

namespace {

class Engine : public WebEngineApi::Engine
{
public:
    Engine(const char *userAgent, const char *commandScheme)
    {
        // Registered before the first profile starts the engine; the engine reads its schemes then.
        QWebEngineUrlScheme scheme(commandScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);

        // Off the record: cookies and caches stay in memory; the app keeps what must outlive it.
        m_profile = new QWebEngineProfile(QCoreApplication::instance());
        m_profile->setHttpUserAgent(QString::fromLatin1(userAgent));
        m_profile->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        // No profile of the process hands an address it cannot load to the desktop.
        QWebEngineProfile::defaultProfile()->settings()->setUnknownUrlSchemePolicy(
            QWebEngineSettings::DisallowUnknownUrlSchemes);
        m_handler = new WebCommandSchemeHandler(m_profile);
        m_profile->installUrlSchemeHandler(QByteArray(commandScheme), m_handler);
    }

    int version() const override { return WebEngineApi::kVersion; }

    WebEngineApi::View *createView(QWidget *parent, const WebEngineApi::ViewEvents &events) override
    {
        return new EngineView(m_profile, parent, events);
    }

    void setCookie(const QNetworkCookie &cookie, const QUrl &origin) override
    {
        m_profile->cookieStore()->setCookie(cookie, origin);
    }

    void deleteCookie(const QNetworkCookie &cookie, const QUrl &origin) override
    {
        m_profile->cookieStore()->deleteCookie(cookie, origin);
    }

    void setCommandHandler(std::function<void(const QUrl &, const QString &)> handler) override
    {
        QObject::disconnect(m_handler, &WebCommandSchemeHandler::commandRequested, nullptr, nullptr);
        QObject::connect(m_handler, &WebCommandSchemeHandler::commandRequested, m_handler, std::move(handler));
    }

private:
    QWebEngineProfile *m_profile = nullptr;
    WebCommandSchemeHandler *m_handler = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT WebEngineApi::Engine *brightpath_web_engine(const char *userAgent, const char *commandScheme)
{
    static Engine *engine = new Engine(userAgent, commandScheme);
    return engine;
}
