#include "AppDelegate.h"

#include "BuildConfig.h"
#include "Controller/WelcomeViewController.h"
#include "Launch/LaunchChoice.h"
#include "Network/ServerUtil.h"
#include "Service/WebCookies.h"
#include "Util/ToolsUtil.h"
#include "foundation/AppFolders.h"
#include "foundation/Logger.h"
#include "foundation/NotificationCenter.h"
#include "services/AnalyticsRecorder.h"
#include "services/QQSDK.h"
#include "services/SocialClientBridge.h"
#include "ui/AppWindow.h"
#include "ui/ApplicationSetup.h"
#include "ui/StatusBar.h"
#include "ui/Appearance.h"
#include "ui/Fonts.h"
#include "ui/FrameLog.h"
#include "ui/LaunchImage.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBarController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <link.h>

namespace {

const QString kShowGlobalHud = QStringLiteral("Notification_Show_Global_HUD");
const QString kLoginByWeibo = QStringLiteral("Notification_Login_By_Weibo");
const QString kEnterApp = QStringLiteral("Notification_Enter_App");

QPointer<AppDelegate> g_shared;

} // namespace

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent)
{
    g_shared = this;
    connect(&SocialClientBridge::instance(), &SocialClientBridge::openUrlRequested, this,
            [this](const QUrl &url, const QString &source) { openURL(url, source); });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationDidBecomeActive();
            else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
                applicationDidEnterBackground();
        });
        connect(app, &QCoreApplication::aboutToQuit, this, &AppDelegate::applicationWillTerminate);
    }
}

AppDelegate::~AppDelegate()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

AppDelegate *AppDelegate::shared()
{
    return g_shared;
}

int AppDelegate::run(int argc, char **argv)
{
    // The launch choice is read before any window system is needed, so --help and a refused name
    // work on a machine without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const LaunchChoice::Request request = LaunchChoice::parse(arguments, qEnvironmentVariable("BRIGHTPATH_ROOT"));
    if (!request.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", request.error.toUtf8().constData(), LaunchChoice::usage().toUtf8().constData());
        return 2;
    }
    if (request.help) {
        std::fputs(LaunchChoice::usage().toUtf8().constData(), stdout);
        return 0;
    }
    LaunchChoice::setCurrent(request);

    ApplicationSetup::beforeApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brightpath"));
    // As on the phone, the launch image is on screen before any of the app's own work: fonts, settings,
    // the network and the root come after it, behind it.
    LaunchImage::showAtProcessStart();
    const bool reportFrames = qEnvironmentVariableIsSet("BRIGHTPATH_REPORT_FIRST_FRAME");
    if (reportFrames) {
        // Benchmarks: when the launch image's frame was drawn, on the clock every process shares.
        const auto at = LaunchImage::firstFrameDrawnAt().time_since_epoch();
        if (at.count() > 0)
            std::printf("first_pixels at_us=%lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(at).count()));
        std::fflush(stdout);
    }
    AppDelegate delegate;
    if (reportFrames) {
        // Benchmarks: say when the root was first drawn and how much memory the process peaked at.
        const auto report = [](const char *root) {
            long peakKb = -1;
            if (FILE *f = std::fopen("/proc/self/status", "r")) {
                char line[256];
                while (std::fgets(line, sizeof line, f))
                    if (std::sscanf(line, "VmHWM: %ld kB", &peakKb) == 1)
                        break;
                std::fclose(f);
            }
            // Segments of web engine libraries mapped now: none, the engine waits for the first web page.
            // Asked of the loader, not read from /proc/self/maps: that file is long and slow to make,
            // and reading it would be counted in the launch it reports.
            int webEngineMaps = 0;
            dl_iterate_phdr(
                [](dl_phdr_info *info, size_t, void *count) {
                    if (info->dlpi_name && std::strstr(info->dlpi_name, "libQt6WebEngine")) {
                        for (int i = 0; i < info->dlpi_phnum; ++i)
                            *static_cast<int *>(count) += info->dlpi_phdr[i].p_type == PT_LOAD;
                    }
                    return 0;
                },
                &webEngineMaps);
            std::printf("first_frame peak_rss_kb=%ld root=%s web_engine_maps=%d\n", peakKb, root, webEngineMaps);
            std::fflush(stdout);
            QCoreApplication::quit();
        };
        QObject::connect(&delegate, &AppDelegate::rootFirstFramePainted, &app, [report] { report("tabs"); });
        QObject::connect(&delegate, &AppDelegate::firstRunFirstFramePainted, &app, [report] { report("first_run"); });
    }
    delegate.didFinishLaunching();
    return app.exec();
}

bool AppDelegate::didFinishLaunching()
{
    configServerURL();
    initConfig();
    init3rdParty();
    // The web pages get the web host's session cookie from the account answers.
    WebCookies::startCapturingSessionCookie();

    Fonts::makeFamilyTheDefault();
    // The window the process showed the launch image in, or a new one (a launch without the image).
    m_window = LaunchImage::takeWindow();
    if (!m_window)
        m_window = std::make_unique<AppWindow>();

    Appearance::setNavigationBarBarTintColor(Qt::white);
    Appearance::setNavigationBarTitleColor(QColor(57, 57, 74));
    Appearance::setNavigationBarTitleFont(Fonts::systemFont(15));
    Appearance::setNavigationBarTintColor(QColor(0, 175, 240));
    Appearance::setTabBarTintColor(QColor(0, 175, 240));
    ProgressHUD::setBackgroundColor(QColor(0, 0, 0, int(0.7 * 255)));
    ProgressHUD::setForegroundColor(Qt::white);

    // The launch image stays this long. The live root is built behind it, during its second, and shown
    // when the second is up: the pause is shortened by the time the build took, so the student sees the
    // same thing at the same moment without waiting for the build after it. The earlier roots start
    // their timed steps as they load, so they are still built after the pause, as they always were.
    QElapsedTimer pause;
    pause.start();
    m_firstRunAtLaunch = ToolsUtil::isAppUpdated();
    const bool buildBehindImage = LaunchChoice::current().root == QLatin1String("live");
    if (buildBehindImage) {
        watchFirstFrame();
        m_window->setRootViewController(new WelcomeViewController);
        m_window->prepareFirstFrame();
    }
    const qint64 left = m_launchPauseMs - pause.elapsed();
    if (m_launchSleep)
        m_launchSleep(int(std::max<qint64>(0, left)));
    else if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
    FrameLog::mark("pause_end");

    if (!buildBehindImage) {
        watchFirstFrame();
        m_window->setRootViewController(new WelcomeViewController);
    }
    m_window->makeKeyAndVisible();
    LaunchChoice::openOverRoot(m_window.get());
    return true;
}

void AppDelegate::configServerURL()
{
    QString host = ServerUtil::webHost();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // An API base given at run time stands; otherwise the API lives under the web host.
    ServerUtil::setApiBase(ServerUtil::environmentEndpoint("BRIGHTPATH_API_BASE")
                               .value_or(QStringLiteral("%1/%2/").arg(host, QStringLiteral("api"))));
}

void AppDelegate::initConfig()
{
    Logger::setLevel(Logger::Level::Verbose);
    LOG_VERBOSE(QStringLiteral("##########当前应用的路径：%1").arg(AppFolders::documentsDirectory()));
    NotificationCenter::defaultCenter().addObserver(this, kShowGlobalHud, [this](const QVariant &) { showHUD(); });
}

void AppDelegate::init3rdParty()
{
    WeChatSDK::shared().registerApp(QString::fromUtf8(BuildConfig::kWeChatAppId));
    WeiboSDK::shared().registerApp(QString::fromUtf8(BuildConfig::kWeiboAppKey));
    // QQ answers come back under the app id, so the SDK has to know it before any screen uses it.
    QQSDK::shared().registerApp(QString::fromUtf8(BuildConfig::kQQAppId), nullptr);
    AnalyticsRecorder::shared().setAppVersion(ToolsUtil::getAppFullVerion());
    AnalyticsRecorder::shared().startWithAppKey(QString::fromUtf8(BuildConfig::kAnalyticsKey), 1, QString(""));
}

void AppDelegate::applicationDidBecomeActive()
{
    NotificationCenter::defaultCenter().post(kEnterApp);
}

void AppDelegate::applicationDidEnterBackground()
{
    clearTmp();
}

void AppDelegate::applicationWillTerminate()
{
    clearTmp();
}

void AppDelegate::clearTmp()
{
    // Only the app's own temporary folder: the system's is shared with everything else.
    const QString path = AppFolders::temporaryDirectory();
    QDir(path).removeRecursively();
    AppFolders::ensure(path);
}

bool AppDelegate::openURL(const QUrl &url, const QString &sourceApplication, const QVariant &annotation)
{
    Q_UNUSED(sourceApplication)
    Q_UNUSED(annotation)
    return route(url, true);
}

bool AppDelegate::handleOpenURL(const QUrl &url)
{
    return route(url, false);
}

bool AppDelegate::route(const QUrl &url, bool withWeibo)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    if (text.startsWith(QLatin1String("tencent")))
        return QQSDK::shared().handleOpenURL(url);
    if (withWeibo && text.startsWith(QLatin1String("wb")))
        return WeiboSDK::shared().handleOpenURL(url, this);
    if (text.startsWith(QLatin1String("wechat")) || text.startsWith(QLatin1String("wx")))
        return WeChatSDK::shared().handleOpenURL(url, this);
    return false;
}

void AppDelegate::didReceiveWeiboResponse(const WeiboResponse &response)
{
    switch (response.type) {
    case WeiboResponse::Type::SendMessage:
        if (!response.accessToken.isEmpty())
            m_wbtoken = response.accessToken;
        ProgressHUD::dismiss();
        break;
    case WeiboResponse::Type::Authorize: {
        m_wbtoken = response.accessToken;
        const QString uid = response.userId;
        if (ToolsUtil::checkIsNull(m_wbtoken) || ToolsUtil::checkIsNull(uid)) {
            ProgressHUD::dismiss();
            return;
        }
        NotificationCenter::defaultCenter().post(kLoginByWeibo, QVariantList{m_wbtoken, uid});
        break;
    }
    case WeiboResponse::Type::Other:
        ProgressHUD::dismiss();
        break;
    }
}

void AppDelegate::didReceiveWeiboRequest(const QVariantMap &) {}

void AppDelegate::onResp(const WeChatResponse &) {}

void AppDelegate::showHUD()
{
    std::fputs("no network\n", stderr);
    const QString title = ToolsUtil::getAppConfig().value(QStringLiteral("error_title")).toString();
    ProgressHUD::showInfo(title, ProgressHUD::MaskType::None);
}

ViewController *AppDelegate::getCurrentVC() const
{
    AppWindow *w = AppWindow::keyWindow();
    if (!w)
        w = m_window.get();
    if (!w)
        return nullptr;
    // From what the window shows on top, down through the containers to the screen a person sees:
    // the shown tab, the top of a navigation stack, and whatever any of them presents.
    ViewController *current = w->topViewController();
    while (current) {
        ViewController *next = nullptr;
        if (ViewController *presented = current->presentedViewController())
            next = presented;
        else if (auto *tabs = qobject_cast<TabBarController *>(current))
            next = tabs->selectedViewController();
        else if (auto *nav = qobject_cast<NavigationController *>(current))
            next = nav->topViewController();
        if (!next || next == current)
            break;
        current = next;
    }
    return current;
}

AppWindow *AppDelegate::window() const
{
    return m_window.get();
}

QString AppDelegate::wbtoken() const
{
    return m_wbtoken;
}

void AppDelegate::setLaunchPauseMsForTesting(int ms)
{
    m_launchPauseMs = ms;
}

void AppDelegate::setLaunchSleepForTesting(std::function<void(int)> sleep)
{
    m_launchSleep = std::move(sleep);
}

void AppDelegate::watchFirstFrame()
{
    m_firstFrameSeen = false;
    // The screens cover the whole window, which then paints nothing of its own: a frame is seen by
    // the status bar, which lies over them and is drawn with every whole frame.
    m_window->installEventFilter(this);
    m_window->statusBar()->installEventFilter(this);
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // A frame on screen: the window drawn ahead of being shown, or behind the launch image, does not count.
    const bool windowOrBar = m_window && (watched == m_window.get() || watched == m_window->statusBar());
    if (!m_firstFrameSeen && event->type() == QEvent::Paint && windowOrBar && m_window->isVisible()
        && !m_window->isShowingLaunchImage()) {
        ViewController *root = m_window->rootViewController();
        const bool tabs = qobject_cast<TabBarController *>(root);
        const bool firstRunPanel = !tabs && m_firstRunAtLaunch && qobject_cast<WelcomeViewController *>(root);
        if (tabs || firstRunPanel) {
            m_firstFrameSeen = true;
            m_window->removeEventFilter(this);
            m_window->statusBar()->removeEventFilter(this);
            QTimer::singleShot(0, this, tabs ? &AppDelegate::rootFirstFramePainted : &AppDelegate::firstRunFirstFramePainted);
        }
    }
    return QObject::eventFilter(watched, event);
}
