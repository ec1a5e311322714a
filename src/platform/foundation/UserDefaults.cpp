#include "UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <mutex>

#include "AppFolders.h"
#include "AtomicFile.h"
#include "Logger.h"

namespace {

const QString kFileName = QStringLiteral("settings.json");

bool removes(const QVariant &value)
{
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

bool sameAsRead(const QVariant &value, const QVariant &read);

// Whether a dictionary is, entry by entry and type by type, the one read from what is stored: it is
// then stored as it stands, known without making its JSON. One that only converts to it (a number
// for a flag, a whole number for a double) is left to the JSON's own comparison.
bool sameAsRead(const QVariantMap &value, const QVariantMap &read)
{
    if (value.size() != read.size())
        return false;
    for (auto v = value.cbegin(), r = read.cbegin(); v != value.cend(); ++v, ++r) {
        if (v.key() != r.key() || !sameAsRead(v.value(), r.value()))
            return false;
    }
    return true;
}

bool sameAsRead(const QVariant &value, const QVariant &read)
{
    if (value.typeId() != read.typeId())
        return false;
    if (value.typeId() == QMetaType::QVariantMap)
        return sameAsRead(*static_cast<const QVariantMap *>(value.constData()),
                          *static_cast<const QVariantMap *>(read.constData()));
    if (value.typeId() == QMetaType::QVariantList) {
        const auto &v = *static_cast<const QVariantList *>(value.constData());
        const auto &r = *static_cast<const QVariantList *>(read.constData());
        if (v.size() != r.size())
            return false;
        for (qsizetype i = 0; i < v.size(); ++i) {
            if (!sameAsRead(v.at(i), r.at(i)))
                return false;
        }
        return true;
    }
    return value == read;
}

} // namespace

struct UserDefaults::Private
{
    QString path;
    mutable std::mutex mutex;
    QJsonObject document;
    // Whether the file holds the document: a change that leaves the document as it is skips the write
    // (screens store the same counts and configs at every open) unless an earlier write failed.
    bool written = true;
    // Dictionaries as readers get them, made once per change: screens read the same few many times.
    mutable QHash<QString, QVariantMap> dictionaries;

    void load()
    {
        document = QJsonObject();
        dictionaries.clear();
        written = true;
        // A write killed half way leaves its temporary file; the settings file itself is whole.
        AtomicFile::removeLeftovers(path);
        QFile file(path);
        if (!file.exists())
            return;
        if (!file.open(QIODevice::ReadOnly)) {
            LOG_ERROR(QStringLiteral("settings file %1 cannot be read: %2").arg(path, file.errorString()));
            return;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (doc.isObject()) {
            document = doc.object();
            return;
        }
        // Keep the damaged file for a person to look at, and start empty.
        const QString base = path + QStringLiteral(".damaged-")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        QString aside = base;
        for (int n = 2; QFile::exists(aside); ++n)
            aside = base + QStringLiteral("~") + QString::number(n);
        const bool moved = QFile::rename(path, aside);
        LOG_ERROR(QStringLiteral("settings file %1 is damaged (%2); %3, starting with empty settings")
                      .arg(path,
                           error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an object"),
                           moved ? QStringLiteral("kept as ") + aside : QStringLiteral("could not be set aside")));
        if (!moved)
            QFile::remove(path);
    }

    bool save()
    {
        written = false;
        const QFileInfo info(path);
        const QString dir = info.absolutePath();
        if (!AppFolders::ensure(dir)) {
            LOG_ERROR(QStringLiteral("settings folder %1 cannot be made").arg(dir));
            return false;
        }
        if (QDir(dir) == QDir(AppFolders::home()))
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const bool ok = AtomicFile::write(path, QJsonDocument(document).toJson(QJsonDocument::Indented), true);
        written = ok;
        if (!ok)
            LOG_ERROR(QStringLiteral("settings file %1 could not be written").arg(path));
        return ok;
    }
};

UserDefaults &UserDefaults::standard()
{
    static std::mutex mutex;
    // Kept for the whole process: a reference handed out stays valid when a test changes the home.
    static auto *stores = new QHash<QString, UserDefaults *>();
    static QString lastPath;
    const QString path = AppFolders::inHome(kFileName);
    std::lock_guard lock(mutex);
    auto it = stores->find(path);
    if (it == stores->end()) {
        it = stores->insert(path, new UserDefaults(path));
    } else if (path != lastPath) {
        (*it)->reload(); // coming back to an earlier home: read what is there now
    }
    lastPath = path;
    return **it;
}

UserDefaults::UserDefaults(const QString &filePath)
    : d(std::make_unique<Private>())
{
    d->path = filePath;
    d->load();
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::filePath() const
{
    return d->path;
}

QVariant UserDefaults::value(const QString &key) const
{
    std::lock_guard lock(d->mutex);
    const auto it = d->document.constFind(key);
    if (it == d->document.constEnd() || it->isNull() || it->isUndefined())
        return QVariant();
    return it->toVariant();
}

bool UserDefaults::contains(const QString &key) const
{
    std::lock_guard lock(d->mutex);
    return d->document.contains(key);
}

QStringList UserDefaults::keys() const
{
    std::lock_guard lock(d->mutex);
    return d->document.keys();
}

QVariantMap UserDefaults::dictionary(const QString &key) const
{
    std::lock_guard lock(d->mutex);
    const auto made = d->dictionaries.constFind(key);
    if (made != d->dictionaries.constEnd())
        return *made;
    const QJsonValue v = d->document.value(key);
    const QVariantMap map = v.isObject() ? v.toObject().toVariantMap() : QVariantMap();
    d->dictionaries.insert(key, map);
    return map;
}

bool UserDefaults::setValue(const QString &key, const QVariant &value)
{
    std::lock_guard lock(d->mutex);
    const auto it = d->document.constFind(key);
    const bool present = it != d->document.constEnd();
    if (removes(value)) {
        if (!present && d->written)
            return true;
        d->dictionaries.remove(key);
        d->document.remove(key);
        return d->save();
    }
    if (present && d->written && value.typeId() == QMetaType::QVariantMap && (*it).isObject()) {
        // A dictionary read, changed and stored back unchanged (as screens store their configs at
        // every open) is known to be stored without converting it.
        const auto read = d->dictionaries.constFind(key);
        if (read != d->dictionaries.constEnd()
            && sameAsRead(*static_cast<const QVariantMap *>(value.constData()), *read))
            return true;
    }
    const QJsonValue stored = QJsonValue::fromVariant(value);
    if (present && *it == stored && d->written)
        return true;
    d->dictionaries.remove(key);
    d->document.insert(key, stored);
    return d->save();
}

bool UserDefaults::remove(const QString &key)
{
    return setValue(key, QVariant());
}

bool UserDefaults::synchronize()
{
    std::lock_guard lock(d->mutex);
    return d->save();
}

void UserDefaults::reload()
{
    std::lock_guard lock(d->mutex);
    d->load();
}
