// Feeds arbitrary bytes through the answer envelope into every model class, the way a screen would
// read an answer: the whole answer, its "data" object, and every item of every list.
#include "Model/BaseInfo.h"
#include "Model/FormBaseInfo.h"
#include "Model/FormInfo.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Model/UserInfo.h"
#include "foundation/ModelMapper.h"

#include <QByteArray>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {

// An absent list is skipped. For a present one only the raw pointer of each item is fetched, never
// dereferenced, so a null item would pass here.
template <class T>
void touchList(const std::optional<QList<std::shared_ptr<T>>> &list)
{
    if (!list)
        return;
    for (const auto &item : *list)
        (void)item.get();
}

// Maps the one value into every model in turn, whatever its shape, so each mapping also meets
// input laid out for another model. Absent texts are read as empty strings.
void mapAll(const QJsonValue &value)
{
    if (auto envelope = ModelMapper::map<BaseInfo>(value)) {
        (void)envelope->msg.value_or(QString()).size();
        touchList(envelope->list);
    }
    if (auto schools = ModelMapper::map<SchoolBaseInfo>(value)) {
        touchList(schools->schoolList);
        touchList(schools->schList);
        // Unlike touchList, this dereferences each item, so it relies on listSchools() handing out
        // no null pointers.
        for (const auto &s : schools->listSchools())
            (void)s->schName.value_or(QString()).size();
    }
    if (auto majors = ModelMapper::map<MajorBaseInfo>(value)) {
        touchList(majors->majorList);
        touchList(majors->selectMajorList);
        (void)majors->listMajors().size();
    }
    if (auto forms = ModelMapper::map<FormBaseInfo>(value)) {
        // Both the form list and each form's own school list are optional, so each is tested
        // before it is read.
        if (forms->formList) {
            for (const auto &f : *forms->formList)
                (void)(f->schList ? f->schList->size() : 0);
        }
    }
    (void)ModelMapper::map<SchoolInfo>(value);
    (void)ModelMapper::map<MajorInfo>(value);
    (void)ModelMapper::map<FormInfo>(value);
    (void)ModelMapper::map<UserInfo>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QJsonObject> answer = ModelMapper::parseObject(bytes);
    if (!answer)
        return 0;
    mapAll(QJsonValue(*answer));
    // With no "data" key, value() gives an undefined QJsonValue, and with one it may be a string,
    // number or array, so mapAll must cope with more than objects.
    mapAll(answer->value(QStringLiteral("data")));
    return 0;
}
