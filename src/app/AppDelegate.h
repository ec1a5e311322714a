#pragma once

#include "services/WeChatSDK.h"
#include "services/WeiboSDK.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class AppWindow;
class ViewController;

// The application object: the launch sequence, the window, the hand-off of return URLs to the social
// SDKs, the Weibo answer, the global HUD and the clean-up of the private temporary folder.
class AppDelegate : public QObject, public WeiboSDKDelegate, public WeChatSDKDelegate
{
    Q_OBJECT

public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The live application object (the one made last), or nullptr.
    static AppDelegate *shared();

    // Process entry: the application, this delegate, the launch and the event loop.
    static int run(int argc, char **argv);

    // Platform events.
    bool didFinishLaunching();
    void applicationWillResignActive() {}
    void applicationWillEnterForeground() {}
    void applicationDidBecomeActive();
    void applicationDidEnterBackground();
    void applicationWillTerminate();
    // A return URL from a social client; false when nobody handles it.
    bool openURL(const QUrl &url, const QString &sourceApplication, const QVariant &annotation = {});
    // The older entry: the same routing without the Weibo row.
    bool handleOpenURL(const QUrl &url);

    void configServerURL();
    void initConfig();
    void init3rdParty();
    void clearTmp();
    void didReceiveWeiboResponse(const WeiboResponse &response) override;
    void didReceiveWeiboRequest(const QVariantMap &request) override;
    void onResp(const WeChatResponse &response) override;
    void showHUD();
    // The screen on top: what the window presents last, else its root, followed down through the shown
    // tab and the top of each navigation stack (web pages and the share sheet present from it).
    ViewController *getCurrentVC() const;

    AppWindow *window() const;
    // The last Weibo access token received (null before the first).
    QString wbtoken() const;

    // The launch keeps its 1.0 s pause; tests shorten it, nothing else may.
    void setLaunchPauseMsForTesting(int ms);
    // Tests: called in place of the pause's sleep with what is left of it, to see what stands then.
    void setLaunchSleepForTesting(std::function<void(int ms)> sleep);

signals:
    // After the root's first frame was drawn (benchmarks).
    void rootFirstFramePainted();
    // On a first run, after the first frame of the first-run panel was drawn (benchmarks).
    void firstRunFirstFramePainted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchFirstFrame();
    bool route(const QUrl &url, bool withWeibo);

    std::unique_ptr<AppWindow> m_window;
    QString m_wbtoken;
    int m_launchPauseMs = 1000;
    std::function<void(int)> m_launchSleep;
    bool m_firstFrameSeen = false;
    bool m_firstRunAtLaunch = false;
};
