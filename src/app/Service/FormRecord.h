#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class SchoolInfo;

// One application form as the editor, the smart wizard and the home tab's upload hold it: a tree of
// JSON objects and lists keyed by the server's own keys (batches -> groups -> lettered slots ->
// majors). Every key the server sent stays in the tree with its JSON type (integer, double, null) and
// goes back unchanged on save. No widgets here: screens call these operations and redraw.
//
// A slot is addressed by three 0-based indices (batch, group, slot). Operations given an index that
// does not exist change nothing and answer false.
class FormRecord : public QObject
{
    Q_OBJECT

public:
    struct SlotIndex
    {
        int batchIndex = 0;
        int groupIndex = 0;
        int zyIndex = 0;
    };

    explicit FormRecord(QObject *parent = nullptr);
    ~FormRecord() override;

    // --- inputs of the editor ---
    std::optional<QString> formId;   // the form loaded and saved; none for a new form
    bool isManually = false;         // a form made by hand: a confirmed save raises the form count

    // --- the record ---
    QJsonObject formDataDict;        // header keys of the form ("title", "m_time", "loc_name", ...)
    QJsonArray formResultList;       // the working batch list: what is shown, edited and saved
    QStringList selectedArr;         // open batches, as decimal texts of their 1-based positions
    std::optional<QString> formName; // the name the save sends (asked for when the editor is left)
    std::optional<QString> remarks;
    QJsonArray formConfigList;       // "cfg_list" of the configuration answer (new forms)
    QJsonArray batchList;            // "batch_list" of a loaded form, as received
    bool hadChangedData = false;

    // --- building ---
    // Asks the server for the form configuration of the user's track, then builds a new form.
    void getFormConfig(std::function<void()> done = {});
    // A new form from formConfigList: every slot empty with "major_no" empty majors, every batch open,
    // the default name and the user's profile in the header.
    void composeFormConfigList();
    // Loads the form formId; done(true) once the answer's "data" became the record.
    void getFormDetail(std::function<void(bool loaded)> done = {});
    // The loaded form dictionary's "batch_list" into the working list: a slot's major objects become
    // "major_list" ids and "old_major_list"; a batch opens when one of its slots holds a school.
    void composeFormResult();

    // "我的志愿表01" .. "我的志愿表09", "我的志愿表10", ... for the form after `count` forms.
    static QString defaultFormName(qint64 count);

    // --- the slots ---
    int batchCount() const;
    int groupCount(int batchIndex) const;
    int slotCount(int batchIndex, int groupIndex) const;
    bool isValid(const SlotIndex &index) const;
    QJsonObject batchAt(int batchIndex) const;
    QJsonObject groupAt(int batchIndex, int groupIndex) const;
    QJsonObject slotAt(const SlotIndex &index) const;
    // Integer value of the group's "major_no" (number or decimal text); 0 when unreadable.
    int majorCountOf(int batchIndex, int groupIndex) const;
    // Whether a slot holds a school (its "sch_id" is not empty text).
    static bool slotHasSchool(const QJsonObject &slot);

    // --- the five changes (each sets hadChangedData) ---
    // Swaps the slot with the one above (isUp) or below it in its group; false at either end.
    bool didSelectChangeSequence(const SlotIndex &index, bool isUp);
    // Empties the slot in place: ids cleared (as many empty ids as it had), school texts emptied,
    // "old_major_list" dropped; every other key stays.
    bool didSelectDeleteSchool(const SlotIndex &index);
    // Puts a school into the slot and empties its majors. The slot gets as many empty major entries as
    // it had, and never fewer than its group's "major_no", so every major position can be filled.
    bool didFinishSelectSchool(const SlotIndex &index, const SchoolInfo &school);
    // The slot detail's result, the object [major ids, adjustment accepted]: sets the slot's "adjust".
    bool handleUpdateChoice(const SlotIndex &index, const QVariant &object);
    // The name editor's result, the object [name, remarks].
    void handleUpdateFormInfo(const QVariant &object);
    // The slot detail's major lists written back (it edits copies of the slot's two lists).
    bool setSlotMajors(const SlotIndex &index, const QJsonArray &majorList, const QJsonArray &oldMajorList);

    // The slot as a school model. Note the two meanings of "adjust": in the slot (on the wire) 1 means
    // the student does NOT accept adjustment to other majors; SchoolInfo::adjust means the school is
    // accepted WITH adjustment. The conversion turns one into the other.
    static std::shared_ptr<SchoolInfo> convertSchoolDictToModel(const QJsonObject &slot);
    // The major id list as the server reads it, written out by hand: ["id1","","id3",] (the trailing
    // comma included). Nothing when an id holds a double quote or a backslash, which would end or
    // escape its text and change the list.
    static std::optional<QString> majorIdsText(const QStringList &majorIds);
    // The "sch_id" of every slot with a school in the slot's group, in slot order.
    QStringList composeSchoolIds(const SlotIndex &index) const;

    // --- saving ---
    // The "zyb_info" object: "zyb_id" (formId or ""), "name" (formName or "我的志愿表"), "remarks",
    // "batch_list" (the working list). withId false leaves "zyb_id" out (the signed-out cache).
    QJsonObject formTextObject(bool withId = true) const;
    // The save request's six fields, from a snapshot of the record and the user's current settings.
    QVariantMap saveParameters() const;
    // One save taken from the record: the request's fields, whether it raises the form count, and the
    // pending-save entry kept on the device until the server confirms it (none until one is stored).
    struct SaveJob
    {
        QVariantMap parameters;
        bool manual = false;
        std::optional<QJsonObject> pending;
    };
    using SaveDone = std::function<void(bool saved, const QString &message, const SaveJob &job)>;
    // A snapshot of the record for a save; signed out, the save is stored as pending at once.
    SaveJob saveJob() const;
    // Sends one save. Confirmed (the answer's "data" holds "zyb_id"): the pending entry goes, the
    // count rises for a form made by hand and "Notification_Form_Added" is posted. Refused or failed:
    // the message of the error table, and the save is kept as pending (the job given to done holds the
    // entry), so sending the same job again retries it and a confirmation removes it once.
    static void sendSave(const SaveJob &job, SaveDone done = {});

    // Sends the save ("save_zyb_info"). Signed out, the save is first added to the pending saves of
    // the device (see PendingFormSaves), so the form survives until a save is confirmed. done(true)
    // on a confirmed save (the answer's "data" holds "zyb_id"); done(false, message) otherwise.
    void saveFormInfo(std::function<void(bool saved, const QString &message)> done = {});
    // Signed out: adds the save to the pending saves and gives the entry stored: the save's fields
    // with "token" always "" and a "zyb_info" without "zyb_id".
    QJsonObject cacheFirstFormData(const QVariantMap &parameters) const;
    // A form made by hand: "user_form_list_count" + 1 (1 when absent).
    void updateFormCount() const;
    static void raiseFormCount();

    static const QString kNotificationFormAdded;      // "Notification_Form_Added"
    static const QString kNotificationUpdateFormInfo; // "Notification_Update_Form_Info"
    static const QString kNotificationChoiceUpdate;   // "Notification_Choice_Update"

private:
    bool changeSlot(const SlotIndex &index, const std::function<void(QJsonArray &slotList)> &change);
};
