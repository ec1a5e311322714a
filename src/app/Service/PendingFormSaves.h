#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

// The forms saved while signed out, kept in the cache file "addForm.db" until the server confirms
// them: a JSON list of save requests (the six fields of "save_zyb_info", "token" always "", and the
// "save_id" made on this device for the save). A second signed-out save adds to the list; an entry
// goes only once its save is answered. The server stores a save once per account and "save_id", so
// sending an entry again (the app died before the answer) never makes a second form. A file holding
// one object (an older single save) reads as a list of one; entries written before "save_id" existed
// get theirs on first read. Safe to call from any thread.
class PendingFormSaves
{
public:
    PendingFormSaves() = delete;

    static const QString kFileName; // "addForm.db"
    static const QString kSaveId;   // "save_id"
    // Posted (no object) when the last answer of an upload came in, whatever it said.
    static const QString kNotificationUploadEnded; // "Notification_Pending_Forms_Uploaded"

    static QList<QJsonObject> entries();
    // The entries a file's bytes hold (a list, or one object of an older single save; anything else
    // holds none), each entry without a "save_id" given a new one; gaveIds tells whether any was.
    static QList<QJsonObject> fromFileData(const QByteArray &data, bool *gaveIds = nullptr);
    // Adds a save with a new "save_id" (unless it brings one); its "token" is emptied before it is
    // written. Answers the entry as kept.
    static QJsonObject add(const QJsonObject &entry);
    // Drops the entry with this entry's "save_id" (or, for one without, the first equal entry, token
    // left out of the comparison); the file goes with the last entry.
    static void remove(const QJsonObject &entry);

    // Sends every pending save with the signed-in user's token, one request each. An entry is dropped
    // once its answer's "data" holds "zyb_id", whether the server stored it now or had it already
    // ("Notification_Form_Added" is posted for it); a refused or failed one stays for the next time.
    // done(saved, failed) after the last answer, then kNotificationUploadEnded.
    static void uploadAll(const QString &token, std::function<void(int saved, int failed)> done = {});
    // Whether an upload is on its way: the server's list of forms may not hold these forms yet.
    static bool isUploading();
};
