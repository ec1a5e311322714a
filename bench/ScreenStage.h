#pragma once

// A phone window in which screens are opened as the app opens them, against the stand-in server's
// answers recorded once (AnswerBook) and served by a loopback test server, signed in as a returning
// student with a score, a collected school, major and career and one built form. Each screen is learnt
// (its requests, in the order it sends them), recorded (its own drawing after each answer, and the
// region each answer made it repaint) and then opened again and again, each time beside its drawn
// floor (DrawnFloorWindow) in the same iteration.
#include "AnswerBook.h"
#include "DevServerProcess.h"
#include "DrawnFloorWindow.h"
#include "FakeServer.h"
#include "OpenStretch.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Network/CollectNetworkUtil.h"
#include "Network/FormNetworkUtil.h"
#include "Network/ServerUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/HttpClient.h"
#include "foundation/NetworkActivity.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ScreenStage
{
public:
    DevServerProcess standIn;
    FakeServer server;
    std::unique_ptr<AnswerBook> book;
    QNetworkAccessManager manager;
    std::unique_ptr<AppWindow> window;
    std::unique_ptr<OpenStretch::PaintWatch> watch;
    QPointer<FadingNavigationController> nav; // the host's: screens are pushed onto it
    QString token;
    QString formId;
    int idlePaints = 0; // the window's paints when the network last went idle
    QElapsedTimer idleClock; // since the network last went idle

    // An empty text when the stage is ready, else why not.
    std::string setUp()
    {
        if (!standIn.start())
            return "the stand-in server did not start: " + standIn.output().toStdString();
        book = std::make_unique<AnswerBook>(server, standIn.baseUrl());
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        ServerUtil::setAccountSite(server.baseUrl() + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(server.baseUrl() + QStringLiteral("account/"));
        Animations::setEnabled(false);

        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("current_location"), QStringLiteral("北京"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        ToolsUtil::setAppVersion(); // a returning student: this version ran before
        setUser({{QStringLiteral("user_wenli"), QStringLiteral("li")},
                 {QStringLiteral("user_last_score"), QStringLiteral("650")},
                 {QStringLiteral("gaokao_max_score"), QStringLiteral("750")}});
        if (!signIn())
            return "no account could be registered with the stand-in server";
        collect(QStringLiteral("sch"), QStringLiteral("10001"));
        collect(QStringLiteral("major"), QStringLiteral("20001"));
        formId = buildForm();
        if (formId.isEmpty())
            return "the stand-in server built no form";

        window = std::make_unique<AppWindow>();
        watch = std::make_unique<OpenStretch::PaintWatch>(window.get());
        QObject::connect(&NetworkActivity::shared(), &NetworkActivity::activeChanged, window.get(), [this](bool active) {
            if (!active) {
                idlePaints = watch->paints;
                idleClock.restart();
            }
        }, Qt::DirectConnection);
        reset();
        window->makeKeyAndVisible();
        TestUtil::spin(30);
        return {};
    }

    ~ScreenStage()
    {
        reset();
        watch.reset();
        window.reset();
        book.reset();
        HttpClient::shared().clearConnections();
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    // Nothing presented, a new host root: an empty screen in a navigation controller.
    void reset()
    {
        if (!window)
            return;
        const QList<ViewController *> presented = window->presentedViewControllers();
        if (!presented.isEmpty())
            presented.first()->dismissViewController(false);
        auto *host = new FadingNavigationController(new BaseViewController);
        window->setRootViewController(host);
        nav = host;
        ProgressHUD::dismiss();
        TestUtil::waitUntil([] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return NetworkActivity::shared().count() == 0;
        }, OpenStretch::scaledMs(20000));
        TestUtil::spin(5);
    }

    void push(ViewController *screen) { nav->pushViewController(screen, true); }
    void present(ViewController *screen) { nav->topViewController()->presentViewController(screen, true); }
    ViewController *top() const { return window->topViewController(); }

    // A press as a person's: a click at its middle.
    static void press(QWidget *widget)
    {
        if (!widget)
            return;
        pressAt(widget, widget->rect().center());
    }
    // A click at that point of the widget (an item it paints).
    static void pressAt(QWidget *widget, const QPoint &point)
    {
        if (widget)
            QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    }

    // Every request answered, nothing asked for 300 ms and nothing painted for 100 ms (10 s at most),
    // each quiet scale times as long (learning under valgrind waits longer, see OpenStretch::waitScale).
    void settle(int scale = 1)
    {
        int count = -1, paints = -1;
        QElapsedTimer quietRequests, quietPaints;
        quietRequests.start();
        quietPaints.start();
        TestUtil::waitUntil([&] {
            if (server.requestCount() != count || NetworkActivity::shared().count() != 0) {
                count = server.requestCount();
                quietRequests.restart();
            }
            if (watch->paints != paints) {
                paints = watch->paints;
                quietPaints.restart();
            }
            return quietRequests.elapsed() >= 300 * scale && quietPaints.elapsed() >= 100 * scale;
        }, OpenStretch::scaledMs(10000));
    }

private:
    static void setUser(const QVariantMap &values)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            user.insert(it.key(), it.value());
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }

    static std::optional<QJsonObject> await(const std::function<void(RequestCallback)> &send)
    {
        std::optional<QJsonObject> out;
        bool done = false;
        send([&](const std::optional<QJsonObject> &answer) {
            out = answer;
            done = true;
        });
        TestUtil::waitUntil([&] { return done; }, OpenStretch::scaledMs(20000));
        return out;
    }

    bool signIn()
    {
        const QString mobile = QStringLiteral("13912340083");
        await([&](RequestCallback done) { UserNetworkUtil().userGetAuthCode({{"mobile", mobile}, {"authtype", "reg"}}, done); });
        const QString code = standIn.smsCodeFor(mobile);
        const std::optional<QJsonObject> answer = await([&](RequestCallback done) {
            UserNetworkUtil().userRegister({{"account", mobile}, {"password", "secret123"}, {"authCode", code}}, done);
        });
        token = answer ? answer->value("data").toObject().value("token").toString() : QString();
        if (token.isEmpty())
            return false;
        setUser({{QStringLiteral("user_didLogin"), true},
                  {QStringLiteral("user_token"), token},
                  {QStringLiteral("user_nickName"), QStringLiteral("考生")},
                  {QStringLiteral("user_gender"), QStringLiteral("1")}});
        return true;
    }

    void collect(const QString &target, const QString &id)
    {
        await([&](RequestCallback done) {
            CollectNetworkUtil().operateCollect({{"token", token}, {"target", target}, {"operate", "add"}, {"ids", id}}, done);
        });
    }

    QString buildForm()
    {
        const std::optional<QJsonObject> answer = await([&](RequestCallback done) {
            FormNetworkUtil().createIntelligenceForm({{"loc_name", QStringLiteral("北京")}, {"wl", "li"}, {"score", "650"},
                                                      {"priority", "sch"}, {"zhineng_id", "30001"}, {"token", token}},
                                                     done);
        });
        return answer ? answer->value("data").toObject().value("zyb_id").toVariant().toString() : QString();
    }
};
