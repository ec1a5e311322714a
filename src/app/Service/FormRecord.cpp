/*
 * Builds, loads, edits and saves one application form kept as a tree of JSON values. A new form
 * grows from the configuration answer (getFormConfig, then composeFormConfigList), a stored one
 * from the detail answer (getFormDetail, then composeFormResult); both end in formResultList, the
 * tree the accessors read and a save sends. Slot edits pass through changeSlot, which checks the
 * index, writes the changed copies back and sets hadChangedData. Saving takes a snapshot with
 * saveJob and hands it to the static sendSave, which keeps an unconfirmed save in PendingFormSaves
 * and removes it on confirmation.
 */
#include "FormRecord.h"

#include "Model/SchoolInfo.h"
#include "Network/BaseRequestInfo.h"
#include "Network/FormNetworkUtil.h"
#include "Service/PendingFormSaves.h"
#include "Util/ToolsUtil.h"
#include "foundation/Clock.h"
#include "foundation/ModelReader.h"
#include "foundation/NotificationCenter.h"

#include <QJsonDocument>
#include <QPointer>

#include <charconv>

const QString FormRecord::kNotificationFormAdded = QStringLiteral("Notification_Form_Added");
const QString FormRecord::kNotificationUpdateFormInfo = QStringLiteral("Notification_Update_Form_Info");
const QString FormRecord::kNotificationChoiceUpdate = QStringLiteral("Notification_Choice_Update");

namespace {

const QString kBatch = QStringLiteral("batch");
const QString kGroupList = QStringLiteral("group_list");
const QString kZyList = QStringLiteral("zy_list");
const QString kZyNo = QStringLiteral("zy_no");
const QString kMajorNo = QStringLiteral("major_no");
const QString kMajorList = QStringLiteral("major_list");
// Runs parallel to "major_list": position i of one describes the same major as position i of the
// other, here as an object with id and name, there as the bare id.
const QString kOldMajorList = QStringLiteral("old_major_list");
const QString kMajorId = QStringLiteral("major_id");
const QString kMajorName = QStringLiteral("major_name");
const QString kSchId = QStringLiteral("sch_id");
const QString kSchName = QStringLiteral("sch_name");
const QString kSchLoc = QStringLiteral("sch_loc");
const QString kAdjust = QStringLiteral("adjust");

QString settingText(const QVariantMap &settings, const QString &key)
{
    const QVariant v = settings.value(key);
    // A missing setting goes into a request as empty text, so the field itself is still present.
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

int integerOf(const QJsonValue &value)
{
    // Clamped while still 64 bits wide, so the cast to int cannot overflow; an unreadable value
    // counts as 0. Negative figures pass through, and callers that need a count must deal with
    // them.
    return int(qBound<qint64>(qint64(-1000000), ModelReader::toInteger(value).value_or(0), qint64(1000000)));
}

QJsonObject emptyMajor()
{
    return QJsonObject{{kMajorId, QString()}, {kMajorName, QString()}};
}

QJsonArray emptyIds(int n)
{
    // A zero or negative n gives an empty list.
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QString());
    return list;
}

QJsonArray emptyMajors(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(emptyMajor());
    return list;
}

// The slot with as many entries in its id list as in its major list, and at least majorNo of each:
// every major position the slot detail can show, move or fill exists in both lists.
QJsonObject normalisedSlot(QJsonObject slot, int majorNo)
{
    QJsonArray ids = slot.value(kMajorList).toArray();
    QJsonArray majors = slot.value(kOldMajorList).toArray();
    // The longest of the three wins, so nothing received is cut off. With 2 ids, no majors and
    // majorNo 6, both lists end up 6 long; with 8 ids and majorNo 6 they end up 8 long.
    const int n = int(qMax(qMax(ids.size(), majors.size()), qsizetype(qMax(0, majorNo))));
    while (ids.size() < n)
        ids.append(QString());
    // Must run after the ids are padded: each added major takes the id at its own position, and
    // that position exists only once ids has n entries. Ids "11", "12" with no majors and n = 3
    // give majors with ids "11", "12" and "", all without names.
    while (majors.size() < n) {
        const QString id = ids.at(majors.size()).toString();
        majors.append(QJsonObject{{kMajorId, id}, {kMajorName, QString()}});
    }
    slot.insert(kMajorList, ids);
    slot.insert(kOldMajorList, majors);
    return slot;
}

// The id of a received major entry: its "major_id" as text; a bare text entry is taken as the id.
QString majorIdOf(const QJsonValue &entry)
{
    if (entry.isString())
        return entry.toString();
    // An entry that is neither text nor an object with a readable id gives empty text, so it still
    // holds its position in the list.
    return ModelReader::toText(entry.toObject().value(kMajorId)).value_or(QString());
}

// A float as the shortest decimal that reads back as the same float (0.85f writes 0.85, not
// 0.8500000238418579), as a JSON number.
double singlePrecision(double value)
{
    const float f = float(value);
    char buffer[32];
    // to_chars writes no terminating zero; the length of the text is taken from result.ptr below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (result.ec != std::errc())
        return double(f);
    bool ok = false;
    const double d = QByteArray(buffer, int(result.ptr - buffer)).toDouble(&ok);
    return ok ? d : double(f);
}

// Takes its values as arguments instead of reading a record. The default name applies only when no
// name was ever set: a name set to empty text is sent empty.
QJsonObject formTextObject(const std::optional<QString> &formId, const std::optional<QString> &name,
                           const std::optional<QString> &remarks, const QJsonArray &batches, bool withId)
{
    QJsonObject object;
    if (withId)
        object.insert(QStringLiteral("zyb_id"), formId.value_or(QString()));
    object.insert(QStringLiteral("name"), name.value_or(QStringLiteral("我的志愿表")));
    object.insert(QStringLiteral("remarks"), remarks.value_or(QString()));
    object.insert(QStringLiteral("batch_list"), batches);
    return object;
}

} // namespace

FormRecord::FormRecord(QObject *parent)
    : QObject(parent)
{
}

FormRecord::~FormRecord() = default;

// ------------------------------------------------------------------------------------------ building

void FormRecord::getFormConfig(std::function<void()> done)
{
    BaseRequestInfo info;
    info.wenli = settingText(ToolsUtil::getUserConfig(), QStringLiteral("user_wenli"));
    // The answer can arrive after the record was destroyed. The guarded pointer is then null and
    // the callback leaves without touching the record or calling done.
    QPointer<FormRecord> self(this);
    FormNetworkUtil().getFormConfig(info, [self, done](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        const QJsonValue cfg = answer ? answer->value(QStringLiteral("data")).toObject().value(QStringLiteral("cfg_list"))
                                      : QJsonValue();
        // A failed or malformed answer ends as an empty list. The form is then built with no
        // batches and done still runs, so the caller has to look at batchCount to tell the
        // difference.
        self->formConfigList = cfg.isArray() ? cfg.toArray() : QJsonArray();
        self->composeFormConfigList();
        if (done)
            done();
    });
}

void FormRecord::composeFormConfigList()
{
    // Built aside and assigned as a whole, which replaces any earlier working list. formName,
    // remarks and hadChangedData are left as they are; the default name goes only into the
    // header's "title".
    QJsonArray batches;
    for (const QJsonValue &cfgValue : formConfigList) {
        const QJsonObject cfg = cfgValue.toObject();
        QJsonArray groups;
        for (const QJsonValue &groupValue : cfg.value(kGroupList).toArray()) {
            const QJsonObject cfgGroup = groupValue.toObject();
            // A configuration is small; a figure beyond any province's table is a bad answer.
            const int n = qMin(integerOf(cfgGroup.value(kZyNo)), 100);
            // Like the slot count, capped at 100 but not raised to 0: a negative figure simply
            // makes the loops run zero times.
            const int m = qMin(integerOf(cfgGroup.value(kMajorNo)), 100);
            QJsonArray slotList;
            for (int i = 0; i < n; ++i)
                slotList.append(QJsonObject{{kMajorList, emptyIds(m)}, {kOldMajorList, emptyMajors(m)}});
            // The two figures are copied as received, not as capped, so they keep their JSON type
            // when the form is saved.
            groups.append(QJsonObject{{kZyList, slotList}, {kMajorNo, cfgGroup.value(kMajorNo)},
                                      {kZyNo, cfgGroup.value(kZyNo)}});
        }
        batches.append(QJsonObject{{kBatch, cfg.value(kBatch)}, {kGroupList, groups}});
    }
    formResultList = batches;

    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap app = ToolsUtil::getAppConfig();
    // raiseFormCount stores this setting as decimal text, so it is read through toInteger and not
    // as a plain number. Absent or unreadable counts as 0, which names the form with 01.
    const qint64 count = ModelReader::toInteger(QJsonValue::fromVariant(user.value(QStringLiteral("user_form_list_count"))))
                             .value_or(0);
    const QDate today = Clock::now().date();
    // Replaces the whole header. In "m_time" the month and day are padded to two digits, so 7
    // March gives "03" and "07".
    formDataDict = QJsonObject{
        {QStringLiteral("title"), defaultFormName(count)},
        {QStringLiteral("wl"), settingText(user, QStringLiteral("user_wenli"))},
        {QStringLiteral("loc_name"), settingText(app, QStringLiteral("current_location"))},
        {QStringLiteral("score"), settingText(user, QStringLiteral("user_last_score"))},
        {QStringLiteral("remarks"), QString()},
        {QStringLiteral("m_time"), QStringLiteral("%1-%2-%3")
                                       .arg(today.year(), 4, 10, QLatin1Char('0'))
                                       .arg(today.month(), 2, 10, QLatin1Char('0'))
                                       .arg(today.day(), 2, 10, QLatin1Char('0'))},
    };
    // Positions start at 1, unlike the 0-based indices of SlotIndex: three batches give "1", "2",
    // "3".
    selectedArr.clear();
    for (int p = 1; p <= formConfigList.size(); ++p)
        selectedArr.append(QString::number(p));
}

QString FormRecord::defaultFormName(qint64 count)
{
    const qint64 k = count + 1;
    // The zero sits in the text itself: a count of 8 gives k = 9 and the ending 09, a count of 9
    // gives k = 10 and the ending 10.
    return k > 9 ? QStringLiteral("我的志愿表%1").arg(k) : QStringLiteral("我的志愿表0%1").arg(k);
}

void FormRecord::getFormDetail(std::function<void(bool)> done)
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    QVariantMap params{
        {QStringLiteral("loc_name"), settingText(ToolsUtil::getAppConfig(), QStringLiteral("current_location"))},
        {QStringLiteral("wl"), settingText(user, QStringLiteral("user_wenli"))},
        {QStringLiteral("token"), settingText(user, QStringLiteral("user_token"))},
        {QStringLiteral("zyb_id"), formId.value_or(QString())},
    };
    // A form the wizard built on the first run is bound to the check it was built with (it asked without
    // a token): the same check reads it back.
    if (ToolsUtil::isAppUpdated())
        params.insert(QStringLiteral("check_sum"),
                      FormNetworkUtil::checkSum(params.value(QStringLiteral("wl")).toString(),
                                                settingText(user, QStringLiteral("user_last_score"))));
    // Same guard as in getFormConfig: a record destroyed before the answer arrives gets neither
    // the data nor the call to done.
    QPointer<FormRecord> self(this);
    FormNetworkUtil().getFormInfo(params, [self, done](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        const QJsonValue data = answer ? answer->value(QStringLiteral("data")) : QJsonValue();
        // Without an object under "data" nothing is assigned: the record keeps its former content
        // and done receives false.
        const bool loaded = data.isObject();
        if (loaded) {
            self->formDataDict = data.toObject();
            self->batchList = self->formDataDict.value(QStringLiteral("batch_list")).toArray();
            // A save sends formName and remarks, not the header, so both are taken over here;
            // otherwise saving a loaded form would lose its name. A value that is not text leaves
            // the earlier one in place.
            const QJsonValue title = self->formDataDict.value(QStringLiteral("title"));
            const QJsonValue remarks = self->formDataDict.value(QStringLiteral("remarks"));
            if (title.isString())
                self->formName = title.toString();
            if (remarks.isString())
                self->remarks = remarks.toString();
            self->composeFormResult();
        }
        if (done)
            done(loaded);
    });
}

void FormRecord::composeFormResult()
{
    // Batches and groups keep any further keys the server sent, as slotList do.
    QJsonArray batches;
    // Cleared because this can run again on the same record. batchList is only read, so each run
    // starts from the form as received.
    selectedArr.clear();
    int p = 0;
    for (const QJsonValue &batchValue : batchList) {
        ++p;
        QJsonObject batch = batchValue.toObject();
        QJsonArray groups;
        for (const QJsonValue &groupValue : batch.value(kGroupList).toArray()) {
            QJsonObject group = groupValue.toObject();
            // Caps only the padding; a slot that arrives with more majors than this keeps them
            // all.
            const int majorNo = qMin(integerOf(group.value(kMajorNo)), 100);
            QJsonArray slotList;
            for (const QJsonValue &slotValue : group.value(kZyList).toArray()) {
                QJsonObject slot = slotValue.toObject();
                const QJsonArray received = slot.value(kMajorList).toArray();
                // A filled "major_list" decides both lists and replaces any "old_major_list" that
                // came along. An object with id "7" gives "7" in the ids and stays whole in the
                // majors; a bare "7" gives an object with that id and an empty name. When the list
                // is empty, the received "old_major_list" stays and normalisedSlot evens out the
                // lengths.
                if (!received.isEmpty()) {
                    QJsonArray ids;
                    QJsonArray majors;
                    for (const QJsonValue &entry : received) {
                        ids.append(majorIdOf(entry));
                        majors.append(entry.isObject() ? entry
                                                       : QJsonValue(QJsonObject{{kMajorId, majorIdOf(entry)},
                                                                                {kMajorName, QString()}}));
                    }
                    slot.insert(kMajorList, ids);
                    slot.insert(kOldMajorList, majors);
                }
                slot = normalisedSlot(slot, majorNo);
                // Several slots of a batch may hold a school; the second test keeps the batch's
                // position in the list once.
                if (slotHasSchool(slot) && !selectedArr.contains(QString::number(p)))
                    selectedArr.append(QString::number(p));
                slotList.append(slot);
            }
            group.insert(kZyList, slotList);
            groups.append(group);
        }
        batch.insert(kGroupList, groups);
        batches.append(batch);
    }
    formResultList = batches;
}

// ------------------------------------------------------------------------------------------ slotList

int FormRecord::batchCount() const
{
    return int(formResultList.size());
}

int FormRecord::groupCount(int batchIndex) const
{
    // An index out of range needs no check here: batchAt gives an empty object, whose missing
    // group list counts as 0. slotCount relies on groupAt in the same way.
    return int(batchAt(batchIndex).value(kGroupList).toArray().size());
}

int FormRecord::slotCount(int batchIndex, int groupIndex) const
{
    return int(groupAt(batchIndex, groupIndex).value(kZyList).toArray().size());
}

bool FormRecord::isValid(const SlotIndex &index) const
{
    // Covers all three indices, since slotCount is 0 for a batch or group that does not exist.
    return index.zyIndex >= 0 && index.zyIndex < slotCount(index.batchIndex, index.groupIndex);
}

QJsonObject FormRecord::batchAt(int batchIndex) const
{
    if (batchIndex < 0 || batchIndex >= formResultList.size())
        return {};
    return formResultList.at(batchIndex).toObject();
}

QJsonObject FormRecord::groupAt(int batchIndex, int groupIndex) const
{
    const QJsonArray groups = batchAt(batchIndex).value(kGroupList).toArray();
    if (groupIndex < 0 || groupIndex >= groups.size())
        return {};
    return groups.at(groupIndex).toObject();
}

QJsonObject FormRecord::slotAt(const SlotIndex &index) const
{
    if (!isValid(index))
        return {};
    // The result is a copy. Changing it leaves the record as it was; edits have to go through
    // changeSlot.
    return groupAt(index.batchIndex, index.groupIndex).value(kZyList).toArray().at(index.zyIndex).toObject();
}

int FormRecord::majorCountOf(int batchIndex, int groupIndex) const
{
    // Negative figures become 0, but the cap of 100 is not applied here; didFinishSelectSchool
    // adds it.
    return qMax(0, integerOf(groupAt(batchIndex, groupIndex).value(kMajorNo)));
}

bool FormRecord::slotHasSchool(const QJsonObject &slot)
{
    return !ToolsUtil::checkIsNull(slot.value(kSchId).toVariant());
}

// The callback runs before this returns, so the callers' lambdas may capture locals by reference.
// It is called only with a valid index and may use index.zyIndex on the list unchecked.
bool FormRecord::changeSlot(const SlotIndex &index, const std::function<void(QJsonArray &)> &change)
{
    if (!isValid(index))
        return false;
    // Each level taken out of the tree is a copy, so the change has to be put back from the inside
    // out: slots into group, group into batch, batch into the working list. Leaving out one step
    // would lose the edit.
    QJsonObject batch = formResultList.at(index.batchIndex).toObject();
    QJsonArray groups = batch.value(kGroupList).toArray();
    QJsonObject group = groups.at(index.groupIndex).toObject();
    QJsonArray slotList = group.value(kZyList).toArray();
    change(slotList);
    group.insert(kZyList, slotList);
    groups.replace(index.groupIndex, group);
    batch.insert(kGroupList, groups);
    formResultList.replace(index.batchIndex, batch);
    // Set whenever the callback ran, even if it wrote the values that were already there.
    hadChangedData = true;
    return true;
}

bool FormRecord::didSelectChangeSequence(const SlotIndex &index, bool isUp)
{
    const int other = isUp ? index.zyIndex - 1 : index.zyIndex + 1;
    // Both ends are caught by the second test: moving slot 0 up gives other = -1, moving the last
    // slot down gives other equal to slotCount.
    if (!isValid(index) || !isValid(SlotIndex{index.batchIndex, index.groupIndex, other}))
        return false;
    return changeSlot(index, [&](QJsonArray &slotList) {
        // Kept aside because the next line overwrites this position. Whole slot objects trade
        // places, so school, majors and "adjust" move together.
        const QJsonValue here = slotList.at(index.zyIndex);
        slotList.replace(index.zyIndex, slotList.at(other));
        slotList.replace(other, here);
    });
}

bool FormRecord::didSelectDeleteSchool(const SlotIndex &index)
{
    return changeSlot(index, [&](QJsonArray &slotList) {
        QJsonObject slot = slotList.at(index.zyIndex).toObject();
        // The number of ids is kept so that a school chosen later finds as many major positions as
        // before; didFinishSelectSchool takes its count from this list and creates
        // "old_major_list" anew.
        slot.insert(kMajorList, emptyIds(int(slot.value(kMajorList).toArray().size())));
        slot.insert(kSchId, QString());
        slot.insert(kSchName, QString());
        slot.insert(kSchLoc, QString());
        slot.remove(kOldMajorList);
        slotList.replace(index.zyIndex, slot);
    });
}

bool FormRecord::didFinishSelectSchool(const SlotIndex &index, const SchoolInfo &school)
{
    const int majorNo = majorCountOf(index.batchIndex, index.groupIndex);
    return changeSlot(index, [&](QJsonArray &slotList) {
        QJsonObject slot = slotList.at(index.zyIndex).toObject();
        slot.insert(kSchId, school.schId.value_or(QString()));
        // The model says "accepted with adjustment"; the slot says "does not accept" (1).
        slot.insert(kAdjust, school.adjust ? 0 : 1);
        slot.insert(kSchName, school.schName.value_or(QString()));
        slot.insert(kSchLoc, school.schLoc.value_or(QString()));
        slot.insert(QStringLiteral("safe_ratio"), singlePrecision(school.safeRatio));
        slot.insert(QStringLiteral("toudang_year"), school.toudangYear);
        slot.insert(QStringLiteral("toudang_score"), school.toudangScore);
        slot.insert(QStringLiteral("is_predict"), school.isPredict ? 1 : 0);
        // A slot that came with an empty major list still offers the group's major positions.
        const int n = qMax(int(slot.value(kMajorList).toArray().size()), qMin(majorNo, 100));
        // Both lists are replaced at the same length, so majors picked for the previous school do
        // not carry over to the new one.
        slot.insert(kMajorList, emptyIds(n));
        slot.insert(kOldMajorList, emptyMajors(n));
        slotList.replace(index.zyIndex, slot);
    });
}

bool FormRecord::handleUpdateChoice(const SlotIndex &index, const QVariant &object)
{
    const QVariantList list = object.toList();
    // An object that is not a list converts to an empty one and is turned away here too.
    if (list.size() < 2)
        return false;
    // Only the second element is used; the major ids in the first are not stored here,
    // setSlotMajors writes the majors.
    const bool accepted = list.at(1).toBool();
    return changeSlot(index, [&](QJsonArray &slotList) {
        QJsonObject slot = slotList.at(index.zyIndex).toObject();
        slot.insert(kAdjust, accepted ? 0 : 1);
        slotList.replace(index.zyIndex, slot);
    });
}

void FormRecord::handleUpdateFormInfo(const QVariant &object)
{
    const QVariantList list = object.toList();
    if (list.size() < 2)
        return;
    // The values are kept twice: formName and remarks feed the save, the header dictionary holds
    // them for display. Both have to change together or the two would disagree.
    formName = list.at(0).toString();
    remarks = list.at(1).toString();
    formDataDict.insert(QStringLiteral("title"), *formName);
    formDataDict.insert(QStringLiteral("remarks"), *remarks);
    hadChangedData = true;
}

bool FormRecord::setSlotMajors(const SlotIndex &index, const QJsonArray &majorList, const QJsonArray &oldMajorList)
{
    return changeSlot(index, [&](QJsonArray &slotList) {
        QJsonObject slot = slotList.at(index.zyIndex).toObject();
        // Stored as given, without padding, so the caller has to pass two lists that match
        // position by position.
        slot.insert(kMajorList, majorList);
        slot.insert(kOldMajorList, oldMajorList);
        slotList.replace(index.zyIndex, slot);
    });
}

std::shared_ptr<SchoolInfo> FormRecord::convertSchoolDictToModel(const QJsonObject &slot)
{
    auto info = std::make_shared<SchoolInfo>();
    info->schId = ModelReader::toText(slot.value(kSchId));
    info->schName = ModelReader::toText(slot.value(kSchName));
    info->schLoc = ModelReader::toText(slot.value(kSchLoc));
    // Slot "adjust" 1: adjustment not accepted.
    info->adjust = !ModelReader::toFlag(slot.value(kAdjust)).value_or(false);
    info->is211 = ModelReader::toFlag(slot.value(QStringLiteral("is_211"))).value_or(false);
    info->is985 = ModelReader::toFlag(slot.value(QStringLiteral("is_985"))).value_or(false);
    info->isPredict = ModelReader::toFlag(slot.value(QStringLiteral("is_predict"))).value_or(false);
    info->safeRatio = float(ModelReader::toReal(slot.value(QStringLiteral("safe_ratio"))).value_or(0.0));
    info->toudangYear = ModelReader::toInteger(slot.value(QStringLiteral("toudang_year"))).value_or(0);
    info->toudangScore = ModelReader::toInteger(slot.value(QStringLiteral("toudang_score"))).value_or(0);
    return info;
}

std::optional<QString> FormRecord::majorIdsText(const QStringList &majorIds)
{
    QString text = QStringLiteral("[");
    for (const QString &id : majorIds) {
        // Ids are written without escaping, so one such id rejects the whole list and not just
        // itself.
        if (id.contains(QLatin1Char('"')) || id.contains(QLatin1Char('\\')))
            return std::nullopt;
        text += QLatin1Char('"') + id + QStringLiteral("\",");
    }
    return text + QLatin1Char(']');
}

QStringList FormRecord::composeSchoolIds(const SlotIndex &index) const
{
    QStringList ids;
    // Only the batch and group of the index matter; zyIndex is not looked at. A school used in two
    // slots appears twice, and a group that does not exist gives an empty list.
    for (const QJsonValue &slot : groupAt(index.batchIndex, index.groupIndex).value(kZyList).toArray()) {
        if (slotHasSchool(slot.toObject()))
            ids.append(ModelReader::toText(slot.toObject().value(kSchId)).value_or(QString()));
    }
    return ids;
}

// ------------------------------------------------------------------------------------------ saving

QJsonObject FormRecord::formTextObject(bool withId) const
{
    // The leading :: is needed: inside the class the plain name means this method and hides the
    // free function.
    return ::formTextObject(formId, formName, remarks, formResultList, withId);
}

QVariantMap FormRecord::saveParameters() const
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    // The form travels as JSON text inside one field, not as a nested object.
    const QByteArray text = QJsonDocument(formTextObject()).toJson(QJsonDocument::Compact);
    return QVariantMap{
        {QStringLiteral("loc_name"), settingText(ToolsUtil::getAppConfig(), QStringLiteral("current_location"))},
        {QStringLiteral("wl"), settingText(user, QStringLiteral("user_wenli"))},
        {QStringLiteral("token"), settingText(user, QStringLiteral("user_token"))},
        {QStringLiteral("score"), settingText(user, QStringLiteral("user_last_score"))},
        {QStringLiteral("zyb_info"), QString::fromUtf8(text)},
        {QStringLiteral("Content-Type"), QStringLiteral("application/json")},
    };
}

FormRecord::SaveJob FormRecord::saveJob() const
{
    SaveJob job;
    // Everything the request needs is taken now, so the record may change or go away meanwhile.
    job.parameters = saveParameters();
    job.manual = isManually;
    // An empty token means signed out. The entry is stored before anything is sent, so the form is
    // kept even if no answer ever comes.
    if (ToolsUtil::checkIsNull(job.parameters.value(QStringLiteral("token"))))
        job.pending = cacheFirstFormData(job.parameters);
    return job;
}

void FormRecord::sendSave(const SaveJob &job, SaveDone done)
{
    // Works on its own copy of the job and touches no record, so the answer is handled properly
    // even when the record is gone.
    FormNetworkUtil().saveFormInfo(job.parameters, [job, done](const std::optional<QJsonObject> &answer) {
        // The captured job is constant inside the callback; this copy carries the new pending
        // state on to done.
        SaveJob after = job;
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        const QJsonObject data = answer ? answer->value(QStringLiteral("data")).toObject() : QJsonObject();
        // Both conditions count: an answer with code 0 but no "zyb_id" is treated as not saved.
        const bool saved = error.code == 0 && data.contains(QStringLiteral("zyb_id"));
        if (saved) {
            if (after.pending)
                PendingFormSaves::remove(*after.pending);
            // Cleared so that the job given to done no longer points at an entry already removed.
            after.pending.reset();
            // The count is raised before the notification goes out, so an observer that reads the
            // settings finds the new figure.
            if (after.manual)
                raiseFormCount();
            NotificationCenter::defaultCenter().post(kNotificationFormAdded);
        } else if (!after.pending) {
            // Not saved: the form stays on the device until a save of it is confirmed.
            QJsonObject entry = QJsonObject::fromVariantMap(after.parameters);
            entry.insert(QStringLiteral("token"), QString());
            // Reached only when the job has no entry yet, so retrying a job that was already kept
            // does not store it a second time.
            after.pending = PendingFormSaves::add(entry);
        }
        QString message;
        // With code 0 the error has no message of its own for this failure, so the text for a
        // missing answer is used.
        if (!saved)
            message = error.code != 0 ? error.message : BaseNetworkUtil::getErrorCode(std::nullopt).message;
        // Runs last, with pending entry and count settled. A retry has to send the job given here:
        // the original one may lack the entry, and another failure would store the form again.
        if (done)
            done(saved, message, after);
    });
}

void FormRecord::saveFormInfo(std::function<void(bool, const QString &)> done)
{
    // Each call takes a fresh snapshot and the resulting job is not passed on; a caller that wants
    // to retry the same save uses saveJob and sendSave directly.
    sendSave(saveJob(), [done](bool saved, const QString &message, const SaveJob &) {
        if (done)
            done(saved, message);
    });
}

QJsonObject FormRecord::cacheFirstFormData(const QVariantMap &parameters) const
{
    QJsonObject entry = QJsonObject::fromVariantMap(parameters);
    // The pending save never holds a token: the upload puts the signed-in user's in.
    entry.insert(QStringLiteral("token"), QString());
    // The form text is built again from the record, replacing the one in parameters. The two agree
    // only if the record has not changed since parameters was taken, which holds in saveJob.
    const QByteArray text = QJsonDocument(formTextObject(false)).toJson(QJsonDocument::Compact);
    entry.insert(QStringLiteral("zyb_info"), QString::fromUtf8(text));
    return PendingFormSaves::add(entry);
}

void FormRecord::updateFormCount() const
{
    // sendSave already raises the count on a confirmed save of a form made by hand; calling this
    // for the same save would count it twice.
    if (isManually)
        raiseFormCount();
}

void FormRecord::raiseFormCount()
{
    QVariantMap user = ToolsUtil::getUserConfig();
    const QString key = QStringLiteral("user_form_list_count");
    qint64 count = 1;
    // A stored "4" becomes 5; an unreadable value counts as 0 and becomes 1, the same as an absent
    // one.
    if (user.contains(key))
        count = ModelReader::toInteger(QJsonValue::fromVariant(user.value(key))).value_or(0) + 1;
    user.insert(key, QString::number(count));
    // The whole settings map is written back, so it must be the one just read, with the other
    // settings still in it.
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}
