#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// The settings defaults store: one JSON document in the app home ("settings.json"), values keep
// their JSON types (number, boolean, text, nested dictionaries and lists). Every change is written
// at once, whole and atomically, readable by the owner only. Safe to use from several threads.
// A damaged file is set aside ("settings.json.damaged-<time>") and the store starts empty.
class UserDefaults
{
public:
    // The store of the current app home; follows BRIGHTPATH_HOME when a test changes it.
    static UserDefaults &standard();

    explicit UserDefaults(const QString &filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    QString filePath() const;

    // A null QVariant when the key is absent.
    QVariant value(const QString &key) const;
    bool contains(const QString &key) const;
    QStringList keys() const;
    // The dictionary stored under key, or an empty one.
    QVariantMap dictionary(const QString &key) const;

    // Stores and writes at once; a value equal to the one stored writes nothing, unless an earlier write
    // failed. A null (invalid) QVariant removes the key. false when the write failed (the value stays in
    // memory and is written with the next change or synchronize()).
    bool setValue(const QString &key, const QVariant &value);
    bool remove(const QString &key);

    // Writes the current document again (flush); false on failure.
    bool synchronize();
    // Drops what is in memory and reads the file again (a restart, as far as the store can tell).
    void reload();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
