#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// The request and storage half of the earlier score home (HomeV2ViewController): last year's batch
// lines, the submissions of the first-run wizard (province and track at step 1, score and grade rank
// at step 3, school-level shares at step 5), each submitted score saved in the local score store
// (DBUtil) and, when signed in, on the server; the sync after a sign-in; the recommended-school count;
// and the step-5 settings kept in line with the server's copy.
//
// It has no widgets: the screen owns one, calls the operations below from its own handlers (they keep
// the names the screen's handlers have), and does what is seen in answer to the signals. Every
// operation reads what it needs from the settings store at the moment it runs ("user_wenli",
// "user_last_score", "user_grade_ranking", "user_grade_count", "gaokao_max_score", "user_token",
// "user_didLogin", "user_school_vip_bk_ratio", "user_school_bk_ratio", "user_school_no_bk_ratio",
// "user_school_option_nums", "user_dream_sch_id"; app setting "current_location"), so the wizard
// stores its inputs first and then calls. Main thread only; answers come on the main thread.
//
// What is kept safe, whatever order the answers come in:
// - a score is saved on the device before anything is sent, with a save key made once; every upload
//   of it sends that key, which the server keeps once (a repeat is answered with the first id), so a
//   lost answer, a resend or a restart never makes a second copy; its row gets its server id only when
//   the server acknowledged that very score, and an acknowledged row is never sent again;
// - after a sign-in, the scores saved while signed out are uploaded one by one first; the server's list
//   is asked for only after every upload (and every submission still on its way) has answered, and it
//   replaces only the scores the server already holds: a score the server has not acknowledged is
//   never deleted (unless the list holds it under its save key: its answer was lost, and the listed
//   row takes its place), and a failed upload is tried again at the next sign-in;
// - a failed or refused answer changes nothing, here or on the device.
//
// Storage and server work goes on when the owner is destroyed while a request is out (a score's
// acknowledgement still reaches its row); signals are then not sent.
class ScoreHomeSync : public QObject
{
    Q_OBJECT

public:
    // The wizard's completion: the "data" of the answer it waits for.
    using DataCallback = std::function<void(const QJsonObject &data)>;

    // What the sign-in sync did with the scores saved on this device.
    struct SignInOutcome
    {
        int uploaded = 0;      // offline scores the server acknowledged in this sync
        int failed = 0;        // offline scores still waiting (refused or no answer)
        bool listed = false;   // the server's list arrived and replaced the acknowledged scores
    };

    // How the step-5 settings sync ended.
    enum class ConfigSync {
        TakenFromServer, // the server held settings: they replaced the device's
        SentToServer,    // the server held none: the device's settings went up
        Unchanged,       // no usable answer (failure, refusal, a "code" other than 0)
    };

    explicit ScoreHomeSync(QObject *parent = nullptr);
    ~ScoreHomeSync() override;

    // At the screen's load: makes the store's tables (at once, on the store's own thread).
    void initDatabase();

    // At load when a track is stored, and after the wizard's step 1: GET "get_batch_score" for the
    // stored track and the previous calendar year. On success posts "Notification_Get_Batch_Score"
    // (object: the answer's "data" as a QVariantMap, batch code to line score) and sends batchScoreLoaded.
    void getBatchScore();

    // The wizard's step 1 was submitted (the screen builds its content first): GET "get_bz_touch_ratio"
    // (success: callback with "data"; code 11003: provinceDataIncomplete), the batch lines, and a
    // user_education_info row with the province and the track. The three do not wait for one another.
    void gotoSubmitEducationBasicInfo(DataCallback callback = {});

    // The wizard's step 3 was submitted (the three inputs are stored):
    // 1. with saved shares (step 5 saved), the recommended-school count (getRecommendSchool);
    // 2. GET "get_bz_win_ratio"; on success the callback gets "data" and scoreAdded is sent;
    // 3. the score is saved on the device; when signed in it is sent with "add_self_score" and its row
    //    gets the server's id when acknowledged (scoreUploadFinished either way);
    // 4. "Notification_Add_Score" is posted ({"score", "grade_cnt", "grade_rank"} as texts), whatever
    //    the requests do.
    void gotoSubmitLastScoreInfo(DataCallback callback = {});

    // The wizard's step 5 was saved: the recommended-school count and, when signed in, the settings
    // to the server. The screen then opens the analysis page itself.
    void gotoSaveUserConfig();

    // GET "get_recommend_sch" with the stored score and shares; success: handleGetRecommendSchool.
    void getRecommendSchool();
    // Stores "option_nums" as "user_school_option_nums", gives it to the newest saved score and sends
    // recommendSchoolCountChanged. An answer without a number changes nothing.
    void handleGetRecommendSchool(const QJsonObject &data);

    // POST "save_user_cfg" with the step-5 settings; only while signed in and after step 5 was saved
    // ("user_school_no_bk_ratio" is "false"). No completion; a failure shows the global overlay.
    // True when it was sent.
    bool saveUserConfigToServer();

    // On "Notification_Login_Success": the offline scores go up, then the server's list comes down
    // (scoresReplaced, then signInSyncFinished); and the settings sync runs alongside.
    void handleUserLoginSuccess();

    // The "score_list" entries of a "get_self_score" answer as rows for the store (each with its
    // "save_id" when the server gives one); nothing for a failure or an answer without a list.
    static std::optional<QList<QVariantMap>> serverScoreRows(const std::optional<QJsonObject> &answer);

    // What a "get_user_cfg" answer says: nothing usable (no answer, or a raw "code" other than 0); the
    // server's settings ("data" with a non-empty "province_id"); or usable but none kept there.
    struct ServerConfig
    {
        bool usable = false;
        std::optional<QJsonObject> settings;
    };
    static ServerConfig serverConfigOf(const std::optional<QJsonObject> &answer);

    // GET "get_user_cfg"; only an answer whose raw "code" is 0 counts: with a non-empty "province_id"
    // the server's settings are taken (syncUserConfigToLocal), without one the device's go up
    // (saveUserConfigToServer). userConfigSynced tells which.
    void syncUserConfig();
    // The server's settings into the user settings: "dream_sch_id" always (absent: removed); the shares
    // and "user_school_no_bk_ratio" = "false" only when the server holds shares ("vip_bk_ratio" is a
    // number other than -1).
    static void syncUserConfigToLocal(const QJsonObject &config);

    // The row of a score just submitted, as the store is given it; and the graph's entry for it.
    static QVariantMap scoreRowFromSettings(double nowSeconds);
    static QVariantMap graphEntryFromSettings(double nowSeconds);

signals:
    void batchScoreLoaded(const QJsonObject &data);
    // "get_bz_touch_ratio" answered 11003: the screen hides the wizard and shows the text of
    // "home_alert_province_data_incompleted".
    void provinceDataIncomplete();
    // "get_bz_win_ratio" answered for a submitted score: the screen adds graphEntry ("time" in seconds
    // with fraction, "grade_rank", "score", "school_option_numbers") as a selected column, takes its score
    // and rank as the selected ones, switches the card to the edit button, shows the two halves, and
    // opens the analysis page when openAnalysis (the shares were saved).
    void scoreAdded(const QVariantMap &graphEntry, bool openAnalysis);
    // A score's "add_self_score" answered: acknowledged or not (the row then waits for the next sign-in).
    void scoreUploadFinished(qint64 rowId, bool acknowledged);
    void recommendSchoolCountChanged(const QString &optionNums);
    // The server's list replaced the acknowledged scores: rows are every saved score now, in the
    // graph's order (the scores still waiting for the server first). The screen redraws the graph
    // from them and switches the card to the edit button.
    void scoresReplaced(const QList<QVariantMap> &rows);
    void signInSyncFinished(const ScoreHomeSync::SignInOutcome &outcome);
    void userConfigSynced(ScoreHomeSync::ConfigSync result);

private:
    void uploadPending(const QString &token, QList<qint64> rowIds, SignInOutcome outcome);
    void listServerScores(const QString &token, SignInOutcome outcome);
};

Q_DECLARE_METATYPE(ScoreHomeSync::SignInOutcome)
Q_DECLARE_METATYPE(ScoreHomeSync::ConfigSync)
