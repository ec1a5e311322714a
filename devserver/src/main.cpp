// brightpath-devserver: the local stand-in of the app's server.
//   brightpath-devserver --host 127.0.0.1 --port 8642 --data <folder> [--seed <folder>] [--allow-remote]
//                        [--token-lifetime <seconds>] [--sms-code-lifetime <seconds>]
#include "Accounts.h"
#include "Catalogue.h"
#include "Context.h"
#include "Database.h"
#include "DevServer.h"
#include "Seeder.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <iostream>

#include <sys/stat.h>

#ifndef BRIGHTPATH_DEVSERVER_SEED_DIR
#define BRIGHTPATH_DEVSERVER_SEED_DIR ""
#endif

namespace {

// A signal handler gets nothing but the signal number, so it reaches the server through this
// pointer. It is set only around the run call and null otherwise.
DevServer *g_server = nullptr;

void onSignal(int)
{
    if (g_server)
        g_server->stop();
}

// Returns 2, the exit code for bad arguments; failures while starting or running end with 1.
int usage()
{
    std::cerr << "usage: brightpath-devserver --host 127.0.0.1 --port 8642 --data <folder> [--seed <folder>] "
                 "[--allow-remote] [--token-lifetime <seconds>] [--sms-code-lifetime <seconds>]\n";
    return 2;
}

// Compares the text only and resolves nothing, so a host name that merely points to this machine
// counts as remote.
bool isLoopback(const QString &host)
{
    if (host == QLatin1String("localhost"))
        return true;
    return host == QLatin1String("::1") || host.startsWith(QLatin1String("127."));
}

} // namespace

int main(int argc, char **argv)
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 8642;
    QString dataDir;
    QString seedDir = QString::fromUtf8(BRIGHTPATH_DEVSERVER_SEED_DIR);
    bool allowRemote = false;
    qint64 tokenLifetime = Accounts::kDefaultTokenLifetimeSecs;
    // -1 stands for an option that was not given, since 0 is an accepted lifetime.
    int codeLifetimeSecs = -1;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == QLatin1String("--allow-remote")) {
            allowRemote = true;
        } else if (hasValue && arg == QLatin1String("--host")) {
            host = QString::fromLocal8Bit(argv[++i]);
        } else if (hasValue && arg == QLatin1String("--port")) {
            bool ok = false;
            port = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            // Port 0 is let through; the announced address uses the port that bind returns, not
            // this one.
            if (!ok || port < 0 || port > 65535)
                return usage();
        } else if (hasValue && arg == QLatin1String("--token-lifetime")) {
            bool ok = false;
            tokenLifetime = QString::fromLocal8Bit(argv[++i]).toLongLong(&ok);
            if (!ok || tokenLifetime <= 0)
                return usage();
        } else if (hasValue && arg == QLatin1String("--data")) {
            dataDir = QString::fromLocal8Bit(argv[++i]);
        } else if (hasValue && arg == QLatin1String("--sms-code-lifetime")) {
            bool ok = false;
            codeLifetimeSecs = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok || codeLifetimeSecs < 0)
                return usage();
        } else if (hasValue && arg == QLatin1String("--seed")) {
            seedDir = QString::fromLocal8Bit(argv[++i]);
        } else {
            return usage();
        }
    }
    // The data folder can come only from its option, while the seed folder may also come from the
    // build definition.
    if (dataDir.isEmpty() || seedDir.isEmpty())
        return usage();
    if (!allowRemote && !isLoopback(host)) {
        std::cerr << "refusing to listen on " << host.toStdString() << ": loopback only (--allow-remote to override)\n";
        return 2;
    }
    // Accounts, password digests and tokens live here: everything the server makes is the owner's alone,
    // also a folder or database an earlier start left readable.
    ::umask(077);
    if (!QDir().mkpath(dataDir)) {
        std::cerr << "cannot create " << dataDir.toStdString() << "\n";
        return 1;
    }
    const QString databasePath = QDir(dataDir).filePath(QStringLiteral("devserver.sqlite"));
    // The umask affects only what is created from now on, so existing items are changed
    // explicitly. The folder keeps its execute right because it could not be entered without it.
    QFile::setPermissions(dataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // SQLite's side files can hold database content too, so they get the same rights as the
    // database, before it is opened.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(databasePath + suffix))
            QFile::setPermissions(databasePath + suffix, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    Database db;
    QString error;
    // Seeding runs only if the database opened, and either step reports through the same error
    // text.
    if (!db.open(databasePath, &error)
        || !Seeder::run(db, seedDir, dataDir, &error)) {
        std::cerr << "database: " << error.toStdString() << "\n";
        return 1;
    }
    Catalogue catalogue;
    // Loaded after seeding, or a first start would serve a catalogue read from empty tables.
    catalogue.load(db);
    Accounts accounts(db, tokenLifetime);
    if (codeLifetimeSecs >= 0)
        accounts.setAuthCodeLifetimeSecs(codeLifetimeSecs);
    // The base address contains the port, which is known only after bind, so it starts empty and
    // is filled in below, before the server runs.
    Context context{db, catalogue, accounts, QString()};

    DevServer server(context, dataDir);
    const int bound = server.bind(host, port);
    if (bound <= 0) {
        std::cerr << "cannot listen on " << host.toStdString() << ":" << port << "\n";
        return 1;
    }
    // An IPv6 host needs brackets to keep its colons apart from the port: ::1 becomes [::1].
    const QString hostPart = host.contains(u':') ? u'[' + host + u']' : host;
    context.baseUrl = QStringLiteral("http://%1:%2/").arg(hostPart).arg(bound);
    // Printed once the port is taken, and flushed so that a program reading the output through a
    // pipe can start at once.
    std::cout << "listening on " << context.baseUrl.toStdString() << std::endl;

    // Set before the handlers are installed, so that a signal finds the server.
    g_server = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const bool ok = server.run();
    // Cleared before the server is destroyed, so that a late signal finds null and does nothing.
    g_server = nullptr;
    return ok ? 0 : 1;
}
