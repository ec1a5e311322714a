/*
 * Keeps a student's scores and share settings in step between the settings map, the local database
 * and the server. A submission stores its score locally first and uploads it only for a signed-in
 * user; a sign-in later sends the rows still unacknowledged one at a time, then takes the server's
 * list in place of the acknowledged ones. Both paths share one process-wide record of running
 * uploads, which holds back the list request until none is left. The settings sync runs beside the
 * score sync and reports through its own signal. Answers come back in callbacks that hold the
 * object by QPointer, so its signals stop once it is destroyed, while the bookkeeping of uploads
 * carries on.
 */
#include "ScoreHomeSync.h"

#include "Network/BaseNetworkUtil.h"
#include "Network/BaseRequestInfo.h"
#include "Network/UserNetworkUtil.h"
#include "Util/DBUtil.h"
#include "Util/SettingText.h"
#include "Util/ToolsUtil.h"
#include "foundation/Clock.h"
#include "foundation/Logger.h"
#include "foundation/NotificationCenter.h"

#include <QJsonArray>
#include <QPointer>
#include <QSet>

#include <cmath>
#include <optional>

namespace {

const QString kAddScore = QStringLiteral("Notification_Add_Score");
const QString kGetBatchScore = QStringLiteral("Notification_Get_Batch_Score");

std::optional<QString> textOf(const QVariant &value)
{
    return SettingText::of(value);
}

std::optional<QString> textOf(const QJsonValue &value)
{
    return textOf(value.toVariant());
}

// A missing key yields an invalid QVariant, which goes through the same conversion as a stored
// value.
std::optional<QString> setting(const QVariantMap &config, const char *key)
{
    return textOf(config.value(QLatin1String(key)));
}

// Turns an absent setting into empty text, for table rows and parameter maps where the key should
// be present either way.
QString settingOrEmpty(const QVariantMap &config, const char *key)
{
    return setting(config, key).value_or(QStringLiteral(""));
}

bool signedIn(const QVariantMap &user)
{
    return user.value(QStringLiteral("user_didLogin")).toBool();
}

// No answer at all counts as failure. The code is the one getErrorCode derives, unlike
// serverConfigOf, which reads the raw field.
bool succeeded(const std::optional<QJsonObject> &answer)
{
    return answer && BaseNetworkUtil::getErrorCode(answer).code == 0;
}

// Keeps the milliseconds as a fraction: 1700000000600 ms becomes 1700000000.6.
double nowSeconds()
{
    return double(Clock::now().toMSecsSinceEpoch()) / 1000.0;
}

// The step-5 shares were saved (not skipped): both the share and the flag say so.
bool sharesSaved(const QVariantMap &user)
{
    return !ToolsUtil::checkIsNull(user.value(QStringLiteral("user_school_bk_ratio")))
           && setting(user, "user_school_no_bk_ratio") == QStringLiteral("false");
}

// The scores being sent right now (row ids), for the whole process: a sign-in sync neither sends one
// of them a second time nor asks for the server's list before they have answered.
struct Uploads
{
    // An id enters before its request goes out and leaves only after the upload's done callback
    // has run.
    QSet<qint64> rows;
    // Work put off by whenNoUploads, run in order once rows becomes empty.
    QList<std::function<void()>> waiting;
    quint64 acknowledged = 0; // grows with every score the server acknowledged
};

// One record for all ScoreHomeSync objects, built on first use. It has no lock, so its users must
// stay on one thread.
Uploads &uploads()
{
    static Uploads u;
    return u;
}

// Runs fn before returning when nothing is being sent; otherwise the last upload to finish runs
// it.
void whenNoUploads(std::function<void()> fn)
{
    if (uploads().rows.isEmpty())
        fn();
    else
        uploads().waiting.append(std::move(fn));
}

// Sends one saved score under its save key; its row gets the server's id when acknowledged.
// done(acknowledged).
void uploadScore(const DBUtil::StoredRow &row, const QString &track, const QString &token,
                 std::function<void(bool)> done)
{
    const qint64 rowId = row.rowId;
    // The key is stored with the row before anything is sent (a row kept before keys existed gets its
    // own now), so a resend after a lost answer or a restart is the same score to the server.
    const std::optional<QString> key =
        row.saveId.isEmpty() ? DBUtil::sharedInstance().userScoreSaveId(rowId) : std::optional<QString>(row.saveId);
    // Without a key a resend could not be recognised as the same score, so nothing is sent. Here
    // done(false) runs before uploadScore returns, and the row never enters the uploads record.
    if (!key || key->isEmpty()) {
        LOG_WARN(QStringLiteral("score %1 has no save key; it waits for the next sign-in").arg(rowId));
        if (done)
            done(false);
        return;
    }
    BaseRequestInfo info;
    info.wenli = track;
    info.score = textOf(row.values.value(QStringLiteral("score")));
    info.gradeRank = textOf(row.values.value(QStringLiteral("grade_rank")));
    info.gradeCount = textOf(row.values.value(QStringLiteral("grade_cnt")));
    info.token = token;
    info.saveId = key;
    // Registered before the request starts, so a sign-in sync beginning at any later moment
    // already sees the row as taken.
    uploads().rows.insert(rowId);
    UserNetworkUtil().addUserScoreInfo(info, [rowId, done = std::move(done)](const std::optional<QJsonObject> &answer) {
        bool acknowledged = false;
        if (succeeded(answer)) {
            const auto id = textOf(answer->value(QStringLiteral("data")).toObject().value(QStringLiteral("score_id")));
            // A successful answer without a score_id does not count as acknowledged, since there
            // would be no server id to store with the row.
            if (id && !id->isEmpty()) {
                acknowledged = true;
                // Counted even if the local row has vanished, because the server's list has
                // changed either way.
                ++uploads().acknowledged;
                if (!DBUtil::sharedInstance().updateUserScoreId(rowId, *id))
                    LOG_WARN(QStringLiteral("score %1 acknowledged, but its row is gone").arg(rowId));
            }
        }
        if (!acknowledged)
            LOG_WARN(QStringLiteral("score %1 not acknowledged; it waits for the next sign-in").arg(rowId));
        // done must run before the row is removed below. In a chain of rows 7 and 8, done for 7
        // registers 8 first, so the set never looks empty between them and waiting work does not
        // start halfway through.
        if (done)
            done(acknowledged);
        uploads().rows.remove(rowId);
        if (uploads().rows.isEmpty()) {
            // The list is emptied before its callbacks run, so one that queues new work adds to a
            // fresh list and not to the one being walked.
            const auto waiting = std::exchange(uploads().waiting, {});
            for (const auto &fn : waiting)
                fn();
        }
    });
}

} // namespace

ScoreHomeSync::ScoreHomeSync(QObject *parent)
    : QObject(parent)
{
    // Registration lets signals carrying these types also pass through queued connections.
    qRegisterMetaType<ScoreHomeSync::SignInOutcome>();
    qRegisterMetaType<ScoreHomeSync::ConfigSync>();
}

ScoreHomeSync::~ScoreHomeSync() = default;

void ScoreHomeSync::initDatabase()
{
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    db.createUserScoreTable();
    db.createUserEducationInfoTable();
    db.closeDB();
}

// Asks for the previous year's figures: in 2024 the request carries 2023. A good answer goes out
// twice, first as a notification and then as this object's signal; a failed one, or one whose data
// is not an object, is dropped silently.
void ScoreHomeSync::getBatchScore()
{
    BaseRequestInfo info;
    info.wenli = setting(ToolsUtil::getUserConfig(), "user_wenli");
    info.year = ToolsUtil::getCurrentYear() - 1;
    QPointer<ScoreHomeSync> self(this);
    UserNetworkUtil().getBatchScore(info, [self](const std::optional<QJsonObject> &answer) {
        if (!self || !succeeded(answer) || !answer->value(QStringLiteral("data")).isObject())
            return;
        const QJsonObject data = answer->value(QStringLiteral("data")).toObject();
        NotificationCenter::defaultCenter().post(kGetBatchScore, data.toVariantMap());
        // Checked again because an observer of the notification may have destroyed this object.
        if (self)
            emit self->batchScoreLoaded(data);
    });
}

// Starts the submission and the batch score request, then writes the local row without waiting for
// either answer. The callback runs only on success; of the error codes, only 11003 is reported,
// through provinceDataIncomplete.
void ScoreHomeSync::gotoSubmitEducationBasicInfo(DataCallback callback)
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    info.wenli = setting(user, "user_wenli");
    QPointer<ScoreHomeSync> self(this);
    UserNetworkUtil().submitEduBasicInfo(info, [self, callback](const std::optional<QJsonObject> &answer) {
        if (!self || !answer)
            return;
        if (succeeded(answer)) {
            if (callback)
                callback(answer->value(QStringLiteral("data")).toObject());
        } else if (BaseNetworkUtil::getErrorCode(answer).code == 11003) {
            emit self->provinceDataIncomplete();
        }
    });

    getBatchScore();

    QVariantMap row;
    // Every column starts as empty text, then the location and track overwrite theirs, so the
    // insert has a value for each column.
    for (const QString &column : DBUtil::kUserEducationInfoColumns)
        row.insert(column, QStringLiteral(""));
    row.insert(QStringLiteral("user_gaokao_location"), settingOrEmpty(ToolsUtil::getAppConfig(), "current_location"));
    row.insert(QStringLiteral("user_wenli"), settingOrEmpty(user, "user_wenli"));
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    db.insertUserEducationInfoData(row);
    db.closeDB();
}

// Builds the table row for the current score. score_id stays empty until uploadScore stores the
// server's id. The time is text rounded to whole seconds, so 1700000000.6 becomes "1700000001",
// and max_score is left out when the setting is absent.
QVariantMap ScoreHomeSync::scoreRowFromSettings(double now)
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    QVariantMap row{{QStringLiteral("score_id"), QStringLiteral("")},
                    {QStringLiteral("score"), settingOrEmpty(user, "user_last_score")},
                    {QStringLiteral("grade_rank"), settingOrEmpty(user, "user_grade_ranking")},
                    {QStringLiteral("grade_cnt"), settingOrEmpty(user, "user_grade_count")},
                    {QStringLiteral("time"), QString::asprintf("%.0f", now)}};
    if (const auto max = setting(user, "gaokao_max_score"))
        row.insert(QStringLiteral("max_score"), *max);
    return row;
}

// Unlike the table row, the time stays a number with its fraction. The option count is whatever
// the settings hold at this moment, not the result of a request still under way.
QVariantMap ScoreHomeSync::graphEntryFromSettings(double now)
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    return {{QStringLiteral("time"), now},
            {QStringLiteral("grade_rank"), settingOrEmpty(user, "user_grade_ranking")},
            {QStringLiteral("score"), settingOrEmpty(user, "user_last_score")},
            {QStringLiteral("school_option_numbers"), settingOrEmpty(user, "user_school_option_nums")}};
}

// Two separate requests may carry the score: submitLastScoreInfo, whose answer drives the callback
// and scoreAdded, and uploadScore, which gives the stored row its server id. The second needs a
// signed-in user and a row that was really inserted.
void ScoreHomeSync::gotoSubmitLastScoreInfo(DataCallback callback)
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    if (sharesSaved(user))
        getRecommendSchool();

    // One timestamp serves both the graph entry and the table row, so they describe the same
    // moment.
    const double now = nowSeconds();
    const QVariantMap entry = graphEntryFromSettings(now);
    BaseRequestInfo info;
    info.wenli = setting(user, "user_wenli");
    info.score = setting(user, "user_last_score");
    info.gradeRank = setting(user, "user_grade_ranking");
    info.gradeCount = setting(user, "user_grade_count");
    QPointer<ScoreHomeSync> self(this);
    UserNetworkUtil().submitLastScoreInfo(info, [self, callback, entry](const std::optional<QJsonObject> &answer) {
        if (!self || !succeeded(answer))
            return;
        if (callback)
            callback(answer->value(QStringLiteral("data")).toObject());
        // The callback may have destroyed this object, hence the second check. The settings are
        // read afresh because the shares may have changed since the request was sent.
        if (self)
            emit self->scoreAdded(entry, sharesSaved(ToolsUtil::getUserConfig()));
    });

    // Saved here first, so the score is kept whatever the server does.
    const QVariantMap row = scoreRowFromSettings(now);
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    const std::optional<qint64> rowId = db.insertUserScoreData(row);
    db.closeDB();
    // A signed-out user's row simply stays in the table; handleUserLoginSuccess looks for
    // unacknowledged rows at the next sign-in.
    if (rowId && signedIn(user)) {
        const QString token = settingOrEmpty(user, "user_token");
        // This StoredRow is given no save key, so uploadScore fetches the key from the database by
        // row id.
        uploadScore(DBUtil::StoredRow{*rowId, row}, settingOrEmpty(user, "user_wenli"), token,
                    [self, id = *rowId](bool acknowledged) {
                        if (self)
                            emit self->scoreUploadFinished(id, acknowledged);
                    });
    }

    // Posted without waiting for the server, and whether or not the score is being uploaded.
    NotificationCenter::defaultCenter().post(kAddScore, QVariantMap{{QStringLiteral("score"), row.value("score")},
                                                                    {QStringLiteral("grade_cnt"), row.value("grade_cnt")},
                                                                    {QStringLiteral("grade_rank"), row.value("grade_rank")}});
}

// The recommended count is refreshed for everyone; only a signed-in user's settings go to the
// server.
void ScoreHomeSync::gotoSaveUserConfig()
{
    getRecommendSchool();
    if (signedIn(ToolsUtil::getUserConfig()))
        saveUserConfigToServer();
}

void ScoreHomeSync::getRecommendSchool()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    info.wenli = setting(user, "user_wenli");
    info.score = setting(user, "user_last_score");
    info.gradeRank = setting(user, "user_grade_ranking");
    info.gradeCount = setting(user, "user_grade_count");
    info.vipBkRatio = setting(user, "user_school_vip_bk_ratio");
    info.bkRatio = setting(user, "user_school_bk_ratio");
    QPointer<ScoreHomeSync> self(this);
    UserNetworkUtil().getRecommendSchoolCount(info, [self](const std::optional<QJsonObject> &answer) {
        if (self && succeeded(answer))
            self->handleGetRecommendSchool(answer->value(QStringLiteral("data")).toObject());
    });
}

// Stores the count in the settings and the database before emitting, so a listener that reads
// either one finds the new value. A missing or empty count leaves the old one in place.
void ScoreHomeSync::handleGetRecommendSchool(const QJsonObject &data)
{
    const std::optional<QString> count = textOf(data.value(QStringLiteral("option_nums")));
    if (!count || count->isEmpty())
        return;
    // Read again now rather than kept from the request, so settings changed in the meantime are
    // not overwritten with old values.
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_school_option_nums"), *count);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    db.updateUserScoreSchoolOptionNumbers(*count);
    db.closeDB();
    emit recommendSchoolCountChanged(*count);
}

// Returns true when a request was started, not when the server has saved anything; the answer is
// not looked at. An absent user_school_no_bk_ratio differs from "false" too, so a device that
// never saved shares sends nothing.
bool ScoreHomeSync::saveUserConfigToServer()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QString token = settingOrEmpty(user, "user_token");
    if (setting(user, "user_school_no_bk_ratio") != QStringLiteral("false") || !signedIn(user) || token.isEmpty())
        return false;
    const QVariantMap params{
        {QStringLiteral("token"), token},
        {QStringLiteral("wl"), settingOrEmpty(user, "user_wenli")},
        {QStringLiteral("loc_name"), settingOrEmpty(ToolsUtil::getAppConfig(), "current_location")},
        {QStringLiteral("year"), ToolsUtil::getCurrentYear() - 1},
        {QStringLiteral("vip_bk_ratio"), settingOrEmpty(user, "user_school_vip_bk_ratio")},
        {QStringLiteral("bk_ratio"), settingOrEmpty(user, "user_school_bk_ratio")},
        {QStringLiteral("unknown"), settingOrEmpty(user, "user_school_no_bk_ratio")},
        {QStringLiteral("dream_sch_id"), settingOrEmpty(user, "user_dream_sch_id")},
    };
    UserNetworkUtil().saveUserConfig(params);
    return true;
}

// Without a token the sync ends at once with an outcome that counts nothing, and the settings are
// not synced either.
void ScoreHomeSync::handleUserLoginSuccess()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QString token = settingOrEmpty(user, "user_token");
    if (token.isEmpty()) {
        LOG_WARN(QStringLiteral("sign-in sync without a token: nothing to send"));
        emit signInSyncFinished(SignInOutcome{});
        return;
    }
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    // Only ids are collected; uploadPending reads each row again just before sending it, as its
    // state may change while earlier rows are under way.
    QList<qint64> pending;
    for (const DBUtil::StoredRow &row : db.selectUnacknowledgedUserScoreData())
        if (!uploads().rows.contains(row.rowId)) // a submission is sending it already
            pending.append(row.rowId);
    // Returns once the first request is out, so the settings sync below runs alongside the
    // uploads.
    uploadPending(token, pending, SignInOutcome{});
    syncUserConfig();
}

// One after another, so the server keeps them in the order they were saved.
void ScoreHomeSync::uploadPending(const QString &token, QList<qint64> rowIds, SignInOutcome outcome)
{
    QPointer<ScoreHomeSync> self(this);
    // Skips rows that need no sending until one is started; the rest of the list travels on in its
    // callback. With ids 4, 5, 6 and 5 acknowledged meanwhile, 4 is sent, its answer leads past 5
    // to 6, and the outcome counts two. A failed upload is counted and the chain goes on.
    while (!rowIds.isEmpty()) {
        const qint64 rowId = rowIds.takeFirst();
        std::optional<DBUtil::StoredRow> row;
        for (const DBUtil::StoredRow &r : DBUtil::sharedInstance().selectUnacknowledgedUserScoreData())
            if (r.rowId == rowId)
                row = r;
        if (!row || uploads().rows.contains(rowId))
            continue; // acknowledged or being sent meanwhile
        uploadScore(*row, settingOrEmpty(ToolsUtil::getUserConfig(), "user_wenli"), token,
                    [self, token, rowIds, outcome, rowId](bool acknowledged) mutable {
                        (acknowledged ? outcome.uploaded : outcome.failed) += 1;
                        if (self) {
                            emit self->scoreUploadFinished(rowId, acknowledged);
                            self->uploadPending(token, rowIds, outcome);
                        }
                    });
        // Leaves after starting one upload, because looping on would send the rows side by side
        // and lose their order.
        return;
    }
    // Also waits for uploads begun by a submission, not just this chain. After the chain's last
    // row this is normally queued, since that row is still registered while its done callback
    // runs.
    whenNoUploads([self, token, outcome] {
        if (self)
            self->listServerScores(token, outcome);
    });
}

void ScoreHomeSync::listServerScores(const QString &token, SignInOutcome outcome)
{
    BaseRequestInfo info;
    info.token = token;
    // Taken before the request so the answer can be checked against it. If it was 3 and a
    // submission is acknowledged in flight, it reads 4 and the list is fetched again instead of
    // replacing rows with an outdated copy.
    const quint64 acknowledgedBefore = uploads().acknowledged;
    QPointer<ScoreHomeSync> self(this);
    UserNetworkUtil().getUserScoreInfo(info, [self, token, outcome, acknowledgedBefore](
                                                 const std::optional<QJsonObject> &answer) mutable {
        const std::optional<QList<QVariantMap>> rows = serverScoreRows(answer);
        // Without a readable list the local rows stay untouched, and the sync still reports its
        // end with the upload counts.
        if (!rows) {
            if (self)
                emit self->signInSyncFinished(outcome);
            return;
        }
        if (uploads().acknowledged != acknowledgedBefore) {
            // A score was acknowledged while the list was on its way: the list may lack it, so ask again.
            whenNoUploads([self, token, outcome] {
                if (self)
                    self->listServerScores(token, outcome);
            });
            return;
        }
        DBUtil &db = DBUtil::sharedInstance();
        // Done before the check on self, so the table is brought up to date even if this object
        // has gone.
        outcome.listed = db.replaceAcknowledgedUserScoreData(*rows);
        const QList<QVariantMap> stored = db.selectUserScoreData();
        if (!self)
            return;
        if (outcome.listed)
            emit self->scoresReplaced(stored);
        // A listener of scoresReplaced may have destroyed the object.
        if (self)
            emit self->signInSyncFinished(outcome);
    });
}

// An empty array and an unreadable answer are different results: the first gives an empty list,
// meaning the server holds no scores, and the caller goes on to replace with it; the second gives
// nullopt and stops the replacement. Entries that are not objects are skipped.
std::optional<QList<QVariantMap>> ScoreHomeSync::serverScoreRows(const std::optional<QJsonObject> &answer)
{
    const QJsonValue list =
        answer ? answer->value(QStringLiteral("data")).toObject().value(QStringLiteral("score_list")) : QJsonValue();
    if (!succeeded(answer) || !list.isArray())
        return std::nullopt;
    QList<QVariantMap> rows;
    for (const QJsonValue &entry : list.toArray())
        if (entry.isObject())
            rows.append(entry.toObject().toVariantMap());
    return rows;
}

// Sorts the answer into three cases: not usable; usable without settings, when province_id is
// missing or empty; and usable with settings. syncUserConfig does nothing, sends the device's
// settings, or takes the server's, in that order.
ScoreHomeSync::ServerConfig ScoreHomeSync::serverConfigOf(const std::optional<QJsonObject> &answer)
{
    // The raw code: only 0 counts here (200 does not).
    const QJsonValue code = answer ? answer->value(QStringLiteral("code")) : QJsonValue();
    // The code may arrive as the number 0 or as the text "0"; a missing code is neither and so
    // fails.
    const bool zero = (code.isDouble() && code.toDouble() == 0) || (code.isString() && code.toString() == QLatin1String("0"));
    if (!zero)
        return {};
    ServerConfig config;
    config.usable = true;
    const QJsonObject data = answer->value(QStringLiteral("data")).toObject();
    const auto province = textOf(data.value(QStringLiteral("province_id")));
    if (province && !province->isEmpty())
        config.settings = data;
    return config;
}

// The server's settings win if it has any; otherwise the device offers its own. Each answer that
// finds the object alive emits userConfigSynced once, also on failure.
void ScoreHomeSync::syncUserConfig()
{
    BaseRequestInfo info;
    info.token = setting(ToolsUtil::getUserConfig(), "user_token");
    QPointer<ScoreHomeSync> self(this);
    UserNetworkUtil().getUserConfig(info, [self](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        const ServerConfig config = serverConfigOf(answer);
        if (!config.usable) {
            emit self->userConfigSynced(ConfigSync::Unchanged);
            return;
        }
        if (config.settings) {
            syncUserConfigToLocal(*config.settings);
            emit self->userConfigSynced(ConfigSync::TakenFromServer);
            return;
        }
        // With no saved shares, sign-in or token the save is refused, and the result is reported
        // as Unchanged.
        const bool sent = self->saveUserConfigToServer();
        emit self->userConfigSynced(sent ? ConfigSync::SentToServer : ConfigSync::Unchanged);
    });
}

// Takes over only the shares and the dream school; province_id served just as the test in
// serverConfigOf. All changes are made on one copy of the settings and saved together at the end.
void ScoreHomeSync::syncUserConfigToLocal(const QJsonObject &config)
{
    QVariantMap user = ToolsUtil::getUserConfig();
    // Accepts a JSON number or numeric text, so "0.4" gives 0.4. Text that does not parse, null
    // and non-finite values give nullopt.
    const auto number = [](const QJsonValue &v) -> std::optional<double> {
        bool ok = v.isDouble();
        double d = v.toDouble();
        if (v.isString())
            d = v.toString().toDouble(&ok);
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    };
    // No shares on the server (-1, or nothing readable as a number): the device keeps its own.
    const std::optional<double> vip = number(config.value(QStringLiteral("vip_bk_ratio")));
    // vip_bk_ratio decides for the whole group. With "0.4" and no readable bk_ratio, the flag
    // becomes "false", the first share 0.4, and the old user_school_bk_ratio is removed so that
    // shares from two sources are not mixed.
    if (vip && *vip != -1) {
        user.insert(QStringLiteral("user_school_no_bk_ratio"), QStringLiteral("false"));
        user.insert(QStringLiteral("user_school_vip_bk_ratio"), *vip);
        if (const auto bk = number(config.value(QStringLiteral("bk_ratio"))))
            user.insert(QStringLiteral("user_school_bk_ratio"), *bk);
        else
            user.remove(QStringLiteral("user_school_bk_ratio"));
    }
    // Unlike the shares, a dream school missing on the server is also cleared on the device.
    if (const auto dream = textOf(config.value(QStringLiteral("dream_sch_id"))))
        user.insert(QStringLiteral("user_dream_sch_id"), *dream);
    else
        user.remove(QStringLiteral("user_dream_sch_id"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}
