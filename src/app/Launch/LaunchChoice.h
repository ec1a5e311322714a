#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class AppWindow;
class ViewController;
class WelcomeViewController;

// What the program is asked to show at launch: the root the welcome screen builds (the live two-tab
// root unless `--root NAME` or BRIGHTPATH_ROOT names another) and a screen no other screen opens,
// pushed over that root once it stands (`--open NAME`). Both are plain tables: a new root or screen
// is one more row.
class LaunchChoice
{
public:
    struct Root
    {
        QString name;
        QString summaryKey; // string-table key of the line `--help` shows
        std::function<void(WelcomeViewController &)> build;
    };
    struct Open
    {
        QString name;
        QString summaryKey;
        std::function<ViewController *()> make;
    };

    static const QList<Root> &roots();
    static const QList<Open> &opens();
    static const Root *root(const QString &name);
    static const Open *open(const QString &name);
    static QStringList rootNames();
    static QStringList openNames();

    // What the command line and the environment ask for. `arguments` are the program's arguments
    // without the program name; a `--root` given there wins over `environmentRoot`. Arguments that
    // are not ours are left alone: Qt takes its own (-platform, -style ...).
    struct Request
    {
        QString root = QStringLiteral("live");
        QString open;       // empty: nothing pushed
        bool help = false;  // `--help`: print usage() and leave
        QString error;      // not empty: refused, print it and leave with a failure
    };
    static Request parse(const QStringList &arguments, const QString &environmentRoot);
    static QString usage();

    // The request the running program follows (the live root with nothing pushed until set).
    static const Request &current();
    static void setCurrent(const Request &request);

    // Builds the current root on the welcome screen.
    static void buildRoot(WelcomeViewController &welcome);
    // Pushes the current `--open` screen on the navigation stack of the window's root as soon as
    // the root has one (the launch screens before it hand over first); nothing when none is asked.
    static void openOverRoot(AppWindow *window);
};
