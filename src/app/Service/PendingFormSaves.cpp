/*
 * Keeps form saves in a local JSON file and sends them to the server later. add, remove and
 * entries each take one process-wide lock, read the whole list, and rewrite the file when it
 * changes. uploadAll works on a snapshot taken under that lock and holds no lock while requests
 * are out, so each confirmed answer can call remove, which locks again. The answers of one run
 * share a tally, and the last of them reports the totals and posts the end notification.
 */
#include "PendingFormSaves.h"

#include "Network/FormNetworkUtil.h"
#include "Util/FileOperateUtil.h"
#include "foundation/Logger.h"
#include "foundation/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QUuid>

#include <atomic>
#include <memory>

const QString PendingFormSaves::kFileName = QStringLiteral("addForm.db");
const QString PendingFormSaves::kSaveId = QStringLiteral("save_id");
const QString PendingFormSaves::kNotificationUploadEnded = QStringLiteral("Notification_Pending_Forms_Uploaded");

namespace {

// Guards each read-change-write of the file. QMutex is not recursive here, so code holding it must
// use readLocked and writeLocked and never entries, add or remove, which would wait for
// themselves.
QMutex &fileLock()
{
    static QMutex lock;
    return lock;
}

const QString kToken = QStringLiteral("token");

QString newSaveId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Uploads sent and not yet answered in full.
std::atomic<int> &uploadsOnTheirWay()
{
    // Counts runs of uploadAll, not single requests: a run adds one before its first request and
    // takes it off with its last answer.
    static std::atomic<int> count{0};
    return count;
}

bool hasSaveId(const QJsonObject &entry)
{
    const QJsonValue id = entry.value(PendingFormSaves::kSaveId);
    return id.isString() && !id.toString().isEmpty();
}

void writeLocked(const QList<QJsonObject> &list);

// Entries without a "save_id" get one, written back at once, so that every later send of the entry
// carries the same one.
QList<QJsonObject> readLocked()
{
    const auto data = FileOperateUtil::readData(PendingFormSaves::kFileName);
    if (!data)
        return {};
    bool gaveIds = false;
    const QList<QJsonObject> list = PendingFormSaves::fromFileData(*data, &gaveIds);
    if (gaveIds)
        writeLocked(list);
    return list;
}

void writeLocked(const QList<QJsonObject> &list)
{
    // An empty list is stored as no file at all, which readLocked reads back as an empty list.
    if (list.isEmpty()) {
        FileOperateUtil::deleteFile(PendingFormSaves::kFileName);
        return;
    }
    QJsonArray array;
    for (const QJsonObject &o : list)
        array.append(o);
    if (!FileOperateUtil::writeDataToFile(QJsonDocument(array).toJson(QJsonDocument::Compact), PendingFormSaves::kFileName))
        LOG_WARN(QStringLiteral("pending form saves could not be written"));
}

QJsonObject withoutToken(QJsonObject entry)
{
    // Sets the key even when the entry had none, so two entries compared after this call cannot
    // differ by their token.
    entry.insert(kToken, QString());
    return entry;
}

} // namespace

// Read with a plain JSON parse: a form whose texts hold "null", or a JSON null kept from the server,
// is still a form.
QList<QJsonObject> PendingFormSaves::fromFileData(const QByteArray &data, bool *gaveIds)
{
    QList<QJsonObject> list;
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    if (doc.isObject()) {
        list.append(doc.object());
    } else if (doc.isArray()) {
        for (const QJsonValue &v : doc.array())
            if (v.isObject())
                list.append(v.toObject());
    }
    bool gave = false;
    for (QJsonObject &entry : list) {
        if (!hasSaveId(entry)) {
            entry.insert(kSaveId, newSaveId());
            gave = true;
        }
    }
    if (gaveIds)
        *gaveIds = gave;
    return list;
}

QList<QJsonObject> PendingFormSaves::entries()
{
    QMutexLocker locker(&fileLock());
    return readLocked();
}

QJsonObject PendingFormSaves::add(const QJsonObject &entry)
{
    QMutexLocker locker(&fileLock());
    QList<QJsonObject> list = readLocked();
    QJsonObject kept = withoutToken(entry);
    if (!hasSaveId(kept))
        kept.insert(kSaveId, newSaveId());
    list.append(kept);
    writeLocked(list);
    return kept;
}

void PendingFormSaves::remove(const QJsonObject &entry)
{
    QMutexLocker locker(&fileLock());
    QList<QJsonObject> list = readLocked();
    const QJsonObject wanted = withoutToken(entry);
    const bool byId = hasSaveId(wanted);
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject other = withoutToken(list.at(i));
        // Every entry read from the file has an id by now, so it must come off before comparing
        // with an entry that has none; otherwise the two would never be equal.
        if (!byId)
            other.remove(kSaveId);
        const bool same = byId ? other.value(kSaveId) == wanted.value(kSaveId) : other == wanted;
        if (same) {
            list.removeAt(i);
            writeLocked(list);
            return;
        }
    }
}

void PendingFormSaves::uploadAll(const QString &token, std::function<void(int, int)> done)
{
    const QList<QJsonObject> list = entries();
    if (list.isEmpty()) {
        if (done)
            done(0, 0);
        return;
    }
    struct Tally
    {
        int left = 0;
        int saved = 0;
        int failed = 0;
    };
    // Shared by the callbacks, because they outlive this call. With three entries answered saved,
    // failed, saved, left goes 3, 2, 1, 0 and the last answer calls done(2, 1).
    auto tally = std::make_shared<Tally>();
    tally->left = int(list.size());
    ++uploadsOnTheirWay();
    for (const QJsonObject &entry : list) {
        QVariantMap params = entry.toVariantMap();
        params.insert(kToken, token);
        FormNetworkUtil().saveFormInfo(params, [entry, tally, done](const std::optional<QJsonObject> &answer) {
            const bool saved = answer && answer->value(QStringLiteral("data")).toObject().contains(QStringLiteral("zyb_id"));
            if (saved) {
                remove(entry);
                ++tally->saved;
                NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Form_Added"));
            } else {
                ++tally->failed;
            }
            if (--tally->left > 0)
                return;
            // Lowered before done and the notification, so a listener asking isUploading no longer
            // has this run counted.
            --uploadsOnTheirWay();
            if (done)
                done(tally->saved, tally->failed);
            NotificationCenter::defaultCenter().post(kNotificationUploadEnded);
        });
    }
}

bool PendingFormSaves::isUploading()
{
    return uploadsOnTheirWay() > 0;
}
