#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

// The forms saved while signed out, kept in the cache file "addForm.db" until the server confirms
// them: a JSON list of save requests (the six fields of "save_zyb_info", "token" always ""). A second
// signed-out save adds to the list; an entry goes only once its save is confirmed. A file holding one
// object (an older single save) reads as a list of one. Safe to call from any thread.
class PendingFormSaves
{
public:
    PendingFormSaves() = delete;

    static const QString kFileName; // "addForm.db"

    static QList<QJsonObject> entries();
    // Adds a save; its "token" is emptied before it is written.
    static void add(const QJsonObject &entry);
    // Drops the first entry equal to this one (token left out of the comparison); the file goes with
    // the last entry.
    static void remove(const QJsonObject &entry);

    // Sends every pending save with the signed-in user's token, one request each. An entry is dropped
    // once its answer's "data" holds "zyb_id" ("Notification_Form_Added" is posted for it); a refused or
    // failed one stays for the next time. done(saved, failed) after the last answer.
    static void uploadAll(const QString &token, std::function<void(int saved, int failed)> done = {});
};
