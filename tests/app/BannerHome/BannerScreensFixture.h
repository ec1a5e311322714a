/*
 * Gives the banner tests a scripted server, a window built on demand and helpers to drive and read
 * the screens. SetUp switches process-wide settings to their test state and installs a responder
 * that looks up each "/api/data" request by its id; TearDown removes the window before putting the
 * settings back. A test usually scripts its answers and stored settings first, then calls push(),
 * which builds the window and its navigation stack if needed. Addresses opened in the app are read
 * back through openedPage().
 */
#pragma once

#include "../Network/NetworkTestFixture.h"

#include "Controller/BaseViewController.h"
#include "Controller/HTML5/WebContentViewController.h"
#include "FakeLocationProvider.h"
#include "Util/ToolsUtil.h"
#include "foundation/RepeatingTimer.h"
#include "foundation/Strings.h"
#include "foundation/SystemURLOpener.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/ProgressHUD.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QMutex>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

#include <memory>

// The banner home, the rankings list and the score-line look-up in a phone window against a fake
// server whose "data?id=banner" and "data?id=rank" answers each test scripts; no real location, no
// real browser, animations off and the carousel's clock moved by hand.
class BannerScreenTest : public NetworkTest
{
protected:
    // The base setup comes first because json() and the responder use its server. The switches set
    // here are static and outlive the fixture object, so anything added needs its counterpart in
    // TearDown.
    void SetUp() override
    {
        NetworkTest::SetUp();
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
        RepeatingTimer::setManualClockForTesting(true);
        SystemURLOpener::setRecordingForTesting(true);
        // A person whose last move was with the pointer: a Tab in an earlier test would leave the
        // keyboard's ring drawn over every control that takes the focus here.
        QWidget anywhere;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(), QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&anywhere, &press);
        // The factory captures this fixture, so TearDown must clear it before the fixture is gone.
        // Each fake is also noted in locations, where a test can reach it.
        LocationProvider::setFactory([this](QObject *parent) {
            auto *fake = new FakeLocationProvider(parent);
            fake->setNoLocationAnswer();
            locations.append(fake);
            return fake;
        });
        setAnswer("banner", json(kBanners));
        setAnswer("rank", json(kRanks));
        // The reply is looked up when the request arrives, so a test can change an answer between
        // two requests. An id with no scripted reply gets code 10001 instead of a missing answer.
        server.setResponder(QStringLiteral("/api/data"), [this](const FakeServer::Request &request) {
            QMutexLocker lock(&m_mutex);
            return m_replies.value(request.queryValue(QStringLiteral("id")),
                                   FakeServer::Reply::json(QJsonObject{{"code", 10001}, {"msg", "unknown"}}));
        });
    }

    void TearDown() override
    {
        // The screens go while the fake location and the recorded browser are still in place.
        // Objects marked with deleteLater() are then deleted at once, so that none lives on into
        // the restored settings or the next test.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LocationProvider::setFactory({});
        SystemURLOpener::setRecordingForTesting(false);
        RepeatingTimer::setManualClockForTesting(false);
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        Animations::setEnabled(true);
        NetworkTest::TearDown();
    }

    // Addresses are the fake web host's ("<base>web/...").
    QJsonObject json(const char *text) const
    {
        // Every "WEB/" in the text is replaced, so "WEB/banner/guide" becomes the server's base
        // followed by "web/banner/guide". Text that does not parse yields an empty object, not an
        // error, so a typo in a script shows up as an answer without code or data.
        QByteArray bytes(text);
        bytes.replace("WEB/", (server.baseUrl() + QStringLiteral("web/")).toUtf8());
        return QJsonDocument::fromJson(bytes).object();
    }
    void setAnswer(const QString &id, const QJsonObject &answer) { setReply(id, FakeServer::Reply::json(answer)); }
    // Replaces any earlier reply for the id. Unlike setAnswer(), it takes a whole reply, not just
    // a JSON body.
    void setReply(const QString &id, const FakeServer::Reply &reply)
    {
        QMutexLocker lock(&m_mutex);
        m_replies.insert(id, reply);
    }
    int requestsFor(const QString &id) const
    {
        int n = 0;
        for (const auto &r : server.requests())
            n += r.path == QLatin1String("/api/data") && r.queryValue(QStringLiteral("id")) == id ? 1 : 0;
        return n;
    }

    static QString text(const char *key) { return Strings::localized(QString::fromLatin1(key)); }
    // A short fixed wait, not tied to any event; what depends on a server's answer needs
    // waitUntil() instead.
    static void settle() { TestUtil::spin(30); }
    static void setApp(const QString &key, const QVariant &value)
    {
        // The whole map is read, changed and saved back, so the other stored keys keep their
        // values.
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(key, value);
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    }
    static void setUser(const QString &key, const QVariant &value)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }

    FadingNavigationController *stack()
    {
        // The window is made at the first call, which leaves a test time to script answers before
        // any screen exists. The plain root controller stays beneath the pushed screens.
        if (!window) {
            window = std::make_unique<AppWindow>();
            nav = new FadingNavigationController(new BaseViewController);
            window->setRootViewController(nav);
            window->makeKeyAndVisible();
            settle();
        }
        return nav;
    }
    template <typename T>
    T *push(T *screen)
    {
        stack()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Null when no stack has been built or when the top screen is not a T.
    template <typename T>
    T *top() const
    {
        return nav ? qobject_cast<T *>(nav->topViewController()) : nullptr;
    }
    // The address the in-app page on top was opened with (without the student's track, province and
    // history flag that the page adds to every address), or "" when none was pushed.
    std::string openedPage() const
    {
        auto *page = top<WebContentViewController>();
        if (!page)
            return {};
        QUrl url(page->url);
        QUrlQuery query(url);
        // A query "pid=42&wenli=w&wl=x" comes back as "pid=42&wenli=w". A parameter of the same
        // name in the opened address itself would be dropped too.
        for (const char *added : {"wl", "loc_name", "clear_visit_history"})
            query.removeAllQueryItems(QString::fromLatin1(added));
        // A null string removes the query altogether, while an empty one would leave a lone "?"
        // and break comparisons with plain addresses.
        url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
        return url.toString(QUrl::FullyEncoded).toStdString();
    }
    // Needs an earlier push(), since nav is used without a null check.
    void back()
    {
        nav->popViewController(false);
        settle();
    }

    // The entries differ on purpose in their optional fields: the first has a mask, the second a
    // null h_pic, the third neither.
    static constexpr const char *kBanners = R"json({"code":0,"msg":"","data":[
        {"id":"b1","title":"指南","pic":"WEB/static/banner/1.svg","web_url":"WEB/banner/guide","mask":0},
        {"id":"b2","title":"分数","pic":"WEB/static/banner/2.svg","web_url":"WEB/banner/score_table","h_pic":null},
        {"id":"b3","title":"开放日","pic":"WEB/static/banner/3.svg","web_url":"WEB/banner/open_day"}]})json";
    // Mixes plain rankings with a foreign host, script and file addresses, a missing picture, a
    // missing address and a section without ranks. HomeDrawingTest takes row (0, 2) as the first
    // section's last, so that section must keep three ranks.
    static constexpr const char *kRanks = R"json({"code":0,"msg":"","data":[
        {"section":{"title":"院校排行","web_url":"WEB/ranking_list?type=school"},
         "ranks":[{"title":"本科院校","pic":"WEB/static/rank/1.svg","web_url":"WEB/rank/1"},
                  {"title":"专科院校","pic":"WEB/static/rank/2.svg","web_url":"WEB/rank/2"},
                  {"title":"外站排行","pic":"WEB/static/rank/3.svg","web_url":"https://elsewhere.example/rank"}]},
        {"section":{"title":"专业排行","web_url":"WEB/ranking_list?type=major"},
         "ranks":[{"title":"本科专业","pic":"WEB/static/rank/4.svg","web_url":"WEB/rank/4"},
                  {"title":"专科专业","web_url":"WEB/rank/5"},
                  {"title":"脚本","web_url":"javascript:alert(1)"},
                  {"title":"文件","web_url":"file:///etc/passwd"},
                  {"title":"空"}]},
        {"section":{"title":"空排行"}}]})json";

    std::unique_ptr<AppWindow> window;
    // Becomes null by itself when the controller is deleted, so top() stays usable after the
    // window is gone.
    QPointer<FadingNavigationController> nav;
    QList<QPointer<FakeLocationProvider>> locations;

private:
    // Guards m_replies, which the responder reads and setReply() writes.
    QMutex m_mutex;
    QHash<QString, FakeServer::Reply> m_replies;
};
