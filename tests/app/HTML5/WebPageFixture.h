#pragma once

#include "DevServerProcess.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Service/WebCookies.h"
#include "Controller/HomePage/WellViewController.h"
#include "HomeTab.h"
#include "Network/ServerUtil.h"
#include "foundation/Logger.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/ClientProbe.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WebView.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The stand-in server as the web host, the home tab in a phone window, and helpers to wait on
// a web view's loads, run scripts in it and read the log.
class WebPageFixture : public AppHomeTest
{
protected:
    void SetUp() override
    {
        Animations::setEnabled(false);
        ASSERT_TRUE(server.start()) << server.output().toStdString();
        ServerUtil::setWebHost(server.baseUrl());
        Logger::setCaptureHook([this](Logger::Level, const QString &line) { log << line; }, false);
        HomeTab::storeProfile();
        showHome();
    }

    // A fresh window with the home tab at the root of its navigation stack.
    void showHome()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = std::make_unique<AppWindow>();
        window->resize(375, 667);
        home = new WellViewController;
        nav = new NavigationController(home);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        TestUtil::spin(10);
    }
    void TearDown() override
    {
        Logger::setCaptureHook({});
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The process has one web profile: a session cookie a test put into it would reach the next
        // test's pages.
        WebCookies::removeSessionCookies();
        ProgressHUD::dismiss();
        ClientProbe::resetForTesting();
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    QString host() const
    {
        QString h = server.baseUrl();
        h.chop(1);
        return h;
    }

    // Waits for the next load of the view to settle (finished or failed).
    static bool waitForLoad(WebView *view, int settledBefore, QSignalSpy &spy, int timeoutMs = 20000)
    {
        return TestUtil::waitUntil([&] { return spy.count() > settledBefore && !view->isLoading(); }, timeoutMs);
    }

    // Runs a script in the page and answers its result as text.
    static QString js(WebView *view, const QString &script)
    {
        bool done = false;
        QString result;
        view->evaluateScript(script, [&](const QString &r) {
            result = r;
            done = true;
        });
        TestUtil::waitUntil([&] { return done; }, 10000);
        return result;
    }

    // A person taps a link of the page (by its id).
    static void tapLink(WebView *view, const QString &id)
    {
        js(view, QStringLiteral("document.getElementById('%1').click(); 'ok'").arg(id));
    }

    // Whether the web view has drawn the page (more than its plain background).
    static bool painted(QWidget *view)
    {
        const QImage image = view->grab().toImage();
        if (image.isNull())
            return false;
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    }

    bool logged(const QString &part) const
    {
        for (const QString &line : log)
            if (line.contains(part))
                return true;
        return false;
    }

    // Taps an item of the home tab's tool grid.
    bool openItem(int index) const { return HomeTab::tapItem(home, index); }

    DevServerProcess server;
    std::unique_ptr<AppWindow> window;
    NavigationController *nav = nullptr;
    QPointer<WellViewController> home;
    QStringList log;
};
