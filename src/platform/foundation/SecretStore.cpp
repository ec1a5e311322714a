/*
 * Stores small texts by key in the system keychain or in a JSON file, whichever decide() settles
 * on at first use. Public calls first check whether this thread can serve them; if not, they run
 * themselves again on the main thread, where keychain jobs belong. They then take g_mutex, settle
 * the backend and work through a memory copy: g_keychainCache per key, or g_fileCache for the
 * whole file. The lock must not be held by a worker that is waiting for the main thread.
 */
#include "SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>

#include <mutex>

#include <qt6keychain/keychain.h>

#include "AppFolders.h"
#include "AtomicFile.h"
#include "Logger.h"

namespace {

const QString kService = QStringLiteral("Brightpath");
const QString kFileName = QStringLiteral("secrets.json");
constexpr int kKeychainTimeoutMs = 3000;

// Recursive because runJob() runs an event loop with the lock held, and a store call queued to the
// main thread may be delivered inside it.
std::recursive_mutex g_mutex;
bool g_decided = false;
SecretStore::Backend g_backend = SecretStore::Backend::File;
// A key that is present with an empty optional is known to be absent from the keychain; a key not
// in the table has not been settled yet.
QHash<QString, std::optional<QString>> g_keychainCache;
// The file backend's secrets as last read or written, for the file at g_fileCachePath: the file is
// written only through this store, so after the first read every read is served from here.
QString g_fileCachePath;
std::optional<QJsonObject> g_fileCache;

struct JobResult
{
    // Keeps this value after a timeout, since the job is read only when it has finished.
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
    bool timedOut = false;
};

// Runs a keychain job to its end with a local loop. Jobs run on the main thread, where
// QtKeychain's executor lives.
JobResult runJob(QKeychain::Job *job, bool isRead)
{
    JobResult result;
    auto body = [&] {
        // The job must outlive its finished signal, because its error and text are read after the
        // loop returns.
        job->setAutoDelete(false);
        QEventLoop loop;
        QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        // With the loop as context the timer dies with it, so a late timeout cannot touch result
        // after this function has returned.
        QTimer::singleShot(kKeychainTimeoutMs, &loop, [&] {
            result.timedOut = true;
            loop.quit();
        });
        job->start();
        // Other events, such as timers and queued calls, are still handled here; clicks and key
        // presses wait.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!result.timedOut) {
            result.error = job->error();
            if (isRead)
                result.text = static_cast<QKeychain::ReadPasswordJob *>(job)->textData();
        }
        job->deleteLater();
    };
    auto *app = QCoreApplication::instance();
    // A blocking call to one's own thread would never return, so the main thread runs the body
    // directly. A worker waits for it, which keeps the captured references valid.
    if (!app || QThread::currentThread() == app->thread())
        body();
    else
        QMetaObject::invokeMethod(app, body, Qt::BlockingQueuedConnection);
    return result;
}

QString secretsPath()
{
    return AppFolders::inHome(kFileName);
}

// A file that cannot be opened gives an empty object silently, as on a first start; content that
// is not a JSON object does the same but is logged.
QJsonObject loadFileSecrets(const QString &path)
{
    AtomicFile::removeLeftoversOnce(path); // what a killed write left beside the file
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) {
        LOG_ERROR(QStringLiteral("secret file %1 is damaged; starting without secrets").arg(path));
        return {};
    }
    return doc.object();
}

// Called with g_mutex held.
QJsonObject readFileSecrets()
{
    const QString path = secretsPath();
    // The path is compared as well, so after a change of home folder the copy of the old file is
    // not used for the new one.
    if (!g_fileCache || g_fileCachePath != path) {
        g_fileCache = loadFileSecrets(path);
        g_fileCachePath = path;
    }
    return *g_fileCache;
}

// Called with g_mutex held. The memory copy follows the file only when the write succeeded.
bool writeFileSecrets(const QJsonObject &secrets)
{
    const QString home = AppFolders::home();
    if (!AppFolders::ensure(home))
        return false;
    // Sets the folder to owner-only before the file is written; the execute bit is what lets the
    // owner enter it.
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = secretsPath();
    const bool ok = AtomicFile::write(path, QJsonDocument(secrets).toJson(QJsonDocument::Compact), true);
    if (ok) {
        g_fileCache = secrets;
        g_fileCachePath = path;
    } else {
        LOG_ERROR(QStringLiteral("secret file %1 could not be written").arg(path));
    }
    return ok;
}

// The choice is made once and kept for the process. Callers hold g_mutex, and they are on the main
// thread whenever a probe is needed.
void decide()
{
    if (g_decided)
        return;
    // Set before the probe, whose event loop may bring in another store call that would otherwise
    // start a second probe.
    g_decided = true;
    // Without an application object there is no event loop for a keychain job, so the file is the
    // only choice.
    if (qEnvironmentVariableIsSet("BRIGHTPATH_HOME") || !QCoreApplication::instance()) {
        g_backend = SecretStore::Backend::File;
        return;
    }
    auto *probe = new QKeychain::ReadPasswordJob(kService);
    probe->setKey(QStringLiteral("user_token"));
    const JobResult r = runJob(probe, true);
    // A missing entry is a proper answer too: it shows that the service works.
    if (!r.timedOut && (r.error == QKeychain::NoError || r.error == QKeychain::EntryNotFound)) {
        g_backend = SecretStore::Backend::Keychain;
        // Keeps the probe's answer, present or absent, so the first read of this key needs no
        // second job.
        g_keychainCache.insert(QStringLiteral("user_token"),
                               r.error == QKeychain::NoError ? std::optional<QString>(r.text) : std::nullopt);
    } else {
        g_backend = SecretStore::Backend::File;
        LOG_INFO(QStringLiteral("no secret service answers; secrets are kept in an owner-only file"));
    }
}

bool offMainThread()
{
    auto *app = QCoreApplication::instance();
    return app && QThread::currentThread() != app->thread();
}

// Whether a call can be served on this thread: the file backend, or a keychain value already cached.
// Anything else needs a keychain job, which runs on the main thread; a worker must not hold the lock
// while it waits for the main thread, or a main-thread caller waiting for the lock never returns.
bool servedHere(const QString &key, bool readOnly)
{
    std::lock_guard lock(g_mutex);
    if (!g_decided && (qEnvironmentVariableIsSet("BRIGHTPATH_HOME") || !QCoreApplication::instance()))
        decide(); // no job needed
    if (!g_decided)
        return false;
    // Writes and removals pass readOnly as false, since with the keychain a cached value does not
    // spare them the job.
    return g_backend == SecretStore::Backend::File || (readOnly && g_keychainCache.contains(key));
}

// Only for calls from a worker thread: it blocks until the main loop has run fn, which is why
// capturing locals by reference works.
template <class Result, class Fn>
Result onMainThread(Fn fn)
{
    Result result{};
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { result = fn(); }, Qt::BlockingQueuedConnection);
    return result;
}

} // namespace

namespace SecretStore {

Backend backend()
{
    if (offMainThread() && !servedHere(QString(), true))
        return onMainThread<Backend>([] { return backend(); });
    std::lock_guard lock(g_mutex);
    decide();
    return g_backend;
}

QString filePath()
{
    return secretsPath();
}

std::optional<QString> read(const QString &key)
{
    // The repeated call finds itself on the main thread, skips this branch and takes the lock
    // there, so the worker waits without holding it.
    if (offMainThread() && !servedHere(key, true))
        return onMainThread<std::optional<QString>>([&] { return read(key); });
    std::lock_guard lock(g_mutex);
    decide();
    if (g_backend == Backend::File) {
        const QJsonValue v = readFileSecrets().value(key);
        // A value in the file that is not a string reads as absent.
        return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    }
    const auto cached = g_keychainCache.constFind(key);
    if (cached != g_keychainCache.constEnd())
        return *cached;
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    const JobResult r = runJob(job, true);
    std::optional<QString> value;
    if (!r.timedOut && r.error == QKeychain::NoError)
        value = r.text;
    else if (r.timedOut || r.error != QKeychain::EntryNotFound)
        LOG_WARN(QStringLiteral("secret service read failed for a key"));
    // A timeout is not remembered, so the next read asks the service again.
    if (!r.timedOut)
        g_keychainCache.insert(key, value);
    return value;
}

bool write(const QString &key, const QString &value)
{
    if (offMainThread() && !servedHere(key, false))
        return onMainThread<bool>([&] { return write(key, value); });
    std::lock_guard lock(g_mutex);
    decide();
    if (g_backend == Backend::File) {
        QJsonObject secrets = readFileSecrets();
        // toString() gives an empty text for a missing key as well, so contains() is needed to let
        // an empty value be stored the first time.
        if (secrets.value(key).toString() == value && secrets.contains(key))
            return true;
        secrets.insert(key, value);
        return writeFileSecrets(secrets);
    }
    const auto cached = g_keychainCache.constFind(key);
    // An empty optional never equals a value, so a key known to be absent is still written.
    if (cached != g_keychainCache.constEnd() && *cached == value)
        return true;
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(value);
    const JobResult r = runJob(job, false);
    const bool ok = !r.timedOut && r.error == QKeychain::NoError;
    // The cache changes only after the service has accepted the value; after a failure, reads go
    // on giving what was cached before.
    if (ok)
        g_keychainCache.insert(key, value);
    else
        LOG_ERROR(QStringLiteral("secret service write failed for a key"));
    return ok;
}

bool remove(const QString &key)
{
    if (offMainThread() && !servedHere(key, false))
        return onMainThread<bool>([&] { return remove(key); });
    std::lock_guard lock(g_mutex);
    decide();
    if (g_backend == Backend::File) {
        QJsonObject secrets = readFileSecrets();
        // Removing an absent key succeeds without rewriting the file.
        if (!secrets.contains(key))
            return true;
        secrets.remove(key);
        return writeFileSecrets(secrets);
    }
    const auto cached = g_keychainCache.constFind(key);
    if (cached != g_keychainCache.constEnd() && !cached->has_value())
        return true;
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    const JobResult r = runJob(job, false);
    // A key the service does not have counts as removed.
    const bool ok = !r.timedOut && (r.error == QKeychain::NoError || r.error == QKeychain::EntryNotFound);
    // Remembers the absence, so later reads and removals of this key need no job.
    if (ok)
        g_keychainCache.insert(key, std::nullopt);
    return ok;
}

void resetCacheForTesting()
{
    // Only cached values are dropped; the chosen backend stays, and the next read goes back to the
    // file or the keychain.
    std::lock_guard lock(g_mutex);
    g_keychainCache.clear();
    g_fileCache.reset();
}

} // namespace SecretStore
