/*
 * Turns the program's arguments into a launch request and carries it out against two tables, one
 * of roots and one of screens to push. parse() only fills and checks a Request; setCurrent()
 * stores it in one shared place, from which buildRoot() and openOverRoot() read it, so it has to
 * be stored before either runs. Names are looked up in the same tables that supply the usage text
 * and the lists in error messages, so those stay in step with what is accepted.
 */
#include "LaunchChoice.h"

#include "Controller/Collect/CollectMainViewController.h"
#include "Controller/HomePage/HomeViewController.h"
#include "Controller/HomePage/ScoreHomeTabs.h"
#include "Controller/HomePage/SplashViewController.h"
#include "Controller/User/SubmitGaokaoInfoViewController.h"
#include "Controller/WelcomeViewController.h"
#include "View/SchoolMajorListView.h"
#include "ui/BarButtonItem.h"
#include "foundation/Strings.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

#include <QPointer>

#include <memory>

namespace {

// The one stored request, made on first use, so reading it before setCurrent() gives the defaults.
LaunchChoice::Request &currentRequest()
{
    static LaunchChoice::Request request;
    return request;
}

// The navigation stack a pushed screen goes on: the root's own, or the shown tab's.
NavigationController *rootNavigation(AppWindow *window)
{
    // A missing window or root passes through the casts as null, which the caller takes as "no
    // stack yet".
    ViewController *root = window ? window->rootViewController() : nullptr;
    if (auto *tabs = qobject_cast<TabBarController *>(root))
        root = tabs->selectedViewController();
    return qobject_cast<NavigationController *>(root);
}

// Takes the value of `--name VALUE` or `--name=VALUE` at arguments[i]; false when it is not that option.
bool optionValue(const QStringList &arguments, qsizetype &i, const QString &name, QString *value, bool *missing)
{
    const QString &arg = arguments.at(i);
    // The next argument is taken as the value whatever it looks like: `--root --open` yields the
    // root name "--open", which parse() then refuses as unknown. As the last argument the option
    // counts as recognised, but with its value missing.
    if (arg == name) {
        if (i + 1 >= arguments.size()) {
            *missing = true;
            return true;
        }
        *value = arguments.at(++i);
        return true;
    }
    // Including the "=" keeps longer option names from matching. For `--root=market` the name has
    // 6 characters, so the value starts at index 7: "market".
    if (arg.startsWith(name + QLatin1Char('='))) {
        *value = arg.mid(name.size() + 1);
        return true;
    }
    return false;
}

} // namespace

const QList<LaunchChoice::Root> &LaunchChoice::roots()
{
    // The table lives until the program ends, so pointers to its rows stay valid. The "live" row
    // has to remain, as buildRoot() falls back on it without a further check.
    static const QList<Root> table = {
        {QStringLiteral("live"), QStringLiteral("launch_root_live"),
         [](WelcomeViewController &welcome) { welcome.initLogic(); }},
        {QStringLiteral("market"), QStringLiteral("launch_root_market"),
         [](WelcomeViewController &welcome) { welcome.showMainPage(); }},
        {QStringLiteral("tools"), QStringLiteral("launch_root_tools"),
         [](WelcomeViewController &welcome) { welcome.installRoot(new SplashViewController); }},
        {QStringLiteral("intro"), QStringLiteral("launch_root_intro"),
         [](WelcomeViewController &welcome) { welcome.initIntrolView(); }},
        {QStringLiteral("animated-intro"), QStringLiteral("launch_root_animated_intro"),
         [](WelcomeViewController &welcome) { welcome.initAnimationIntrolView(); }},
        {QStringLiteral("banner"), QStringLiteral("launch_root_banner"),
         [](WelcomeViewController &welcome) {
             welcome.installRoot(new FadingNavigationController(new HomeViewController));
         }},
        {QStringLiteral("score"), QStringLiteral("launch_root_score"),
         [](WelcomeViewController &welcome) { welcome.installRoot(ScoreHomeTabs::make()); }},
    };
    return table;
}

const QList<LaunchChoice::Open> &LaunchChoice::opens()
{
    static const QList<Open> table = {
        {QStringLiteral("earlier-collections"), QStringLiteral("launch_open_earlier_collections"),
         [] { return static_cast<ViewController *>(new CollectMainViewController); }},
        {QStringLiteral("real-score"), QStringLiteral("launch_open_real_score"),
         [] { return static_cast<ViewController *>(new SubmitGaokaoInfoViewController); }},
    };
    return table;
}

const LaunchChoice::Root *LaunchChoice::root(const QString &name)
{
    // Names match exactly, case included, and the first match wins, so a second row with the same
    // name would never be reached.
    for (const Root &entry : roots())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

const LaunchChoice::Open *LaunchChoice::open(const QString &name)
{
    for (const Open &entry : opens())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

QStringList LaunchChoice::rootNames()
{
    QStringList names;
    for (const Root &entry : roots())
        names << entry.name;
    return names;
}

QStringList LaunchChoice::openNames()
{
    QStringList names;
    for (const Open &entry : opens())
        names << entry.name;
    return names;
}

// Later settings overwrite earlier ones: the default, then the environment, then each option in
// turn. A missing value ends the parsing at once, while the help flag does not, so a request can
// carry both help and an error.
LaunchChoice::Request LaunchChoice::parse(const QStringList &arguments, const QString &environmentRoot)
{
    Request request;
    if (!environmentRoot.isEmpty())
        request.root = environmentRoot;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        bool missing = false;
        QString value;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            request.help = true;
        } else if (optionValue(arguments, i, QStringLiteral("--root"), &value, &missing)) {
            if (missing) {
                request.error = Strings::localizedFormat(QStringLiteral("launch_missing_value"), {arg});
                return request;
            }
            request.root = value;
        } else if (optionValue(arguments, i, QStringLiteral("--open"), &value, &missing)) {
            if (missing) {
                request.error = Strings::localizedFormat(QStringLiteral("launch_missing_value"), {arg});
                return request;
            }
            request.open = value;
        }
        // Anything else is left to Qt (-platform, -style and the like).
    }
    // Only the final names are checked: an unknown environment root does no harm when `--root
    // score` replaces it. An empty `--root=` is refused, whereas an empty `--open=` means nothing
    // is pushed.
    if (!root(request.root)) {
        request.error = Strings::localizedFormat(QStringLiteral("launch_unknown_root"),
                                                 {request.root, rootNames().join(QStringLiteral(", "))});
    } else if (!request.open.isEmpty() && !open(request.open)) {
        request.error = Strings::localizedFormat(QStringLiteral("launch_unknown_open"),
                                                 {request.open, openNames().join(QStringLiteral(", "))});
    }
    return request;
}

QString LaunchChoice::usage()
{
    // The negative width pads on the right: "live" gets 18 spaces to fill 22 columns, so the
    // summaries line up.
    const auto column = [](const QString &name, const QString &key) {
        return QStringLiteral("  %1  %2\n").arg(name, -22).arg(Strings::localized(key));
    };
    QString text = Strings::localized(QStringLiteral("launch_usage")) + QLatin1Char('\n');
    text += Strings::localized(QStringLiteral("launch_usage_roots")) + QLatin1Char('\n');
    for (const Root &entry : roots())
        text += column(entry.name, entry.summaryKey);
    text += Strings::localized(QStringLiteral("launch_usage_opens")) + QLatin1Char('\n');
    for (const Open &entry : opens())
        text += column(entry.name, entry.summaryKey);
    return text;
}

const LaunchChoice::Request &LaunchChoice::current()
{
    return currentRequest();
}

void LaunchChoice::setCurrent(const Request &request)
{
    currentRequest() = request;
}

void LaunchChoice::buildRoot(WelcomeViewController &welcome)
{
    // A stored request need not have come from parse(), so an unknown name ends in the live root
    // instead of a null pointer.
    const Root *chosen = root(current().root);
    if (!chosen)
        chosen = root(QStringLiteral("live"));
    chosen->build(welcome);
}

// Tries once at once and then on each root change until a push succeeds. The request is read here
// only, so a later setCurrent() does not alter a push that is still waiting.
void LaunchChoice::openOverRoot(AppWindow *window)
{
    const Open *chosen = open(current().open);
    if (!window || !chosen)
        return;
    // Waits for the first root with a navigation stack: the welcome and start screens hand over first.
    auto pushed = std::make_shared<bool>(false);
    auto tryPush = [window = QPointer<AppWindow>(window), chosen, pushed] {
        if (*pushed || !window)
            return;
        NavigationController *nav = rootNavigation(window);
        if (!nav)
            return;
        *pushed = true;
        // The flag is already set at this point, so a root change raised while the screen is made
        // or pushed cannot push a second one.
        ViewController *screen = chosen->make();
        screen->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(screen, false);
    };
    // The handler needs its own connection to end it, but connect() returns that only after the
    // handler is built; the shared holder is filled in afterwards.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &AppWindow::rootViewControllerChanged, window, [tryPush, pushed, connection] {
        tryPush();
        if (*pushed)
            QObject::disconnect(*connection);
    });
    // The root may already stand, in which case no change signal need follow; on success the
    // handler is dropped right away.
    tryPush();
    if (*pushed)
        QObject::disconnect(*connection);
}
