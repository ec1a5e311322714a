/*
 * Reads JSON values into model fields as a model's mapFields calls for them. A first pass in
 * describing mode records the key paths of a class, and planFor caches them as a plan for the
 * thread. A mapping reader with a plan matches the object's keys to the plan's first steps once,
 * on construction; each field call then finds its planned call, fetches the value by position and
 * coerces it. Without a matching planned call the path is walked key by key, with the same result.
 * Lists of models recurse through readModels, one reader for each item.
 */
#include "ModelReader.h"

#include "JsonModel.h"
#include "ModelMapper.h"

#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeindex>
#include <unordered_map>

ModelReader::ModelReader(const JsonModel &owner, const QJsonObject &source, int depth)
    : m_owner(owner), m_source(source), m_depth(depth)
{
}

ModelReader::ModelReader(const JsonModel &owner, const QJsonObject &source, int depth, const Plan &plan)
    : m_owner(owner), m_source(source), m_depth(depth), m_plan(&plan)
{
    // Positions index into m_source, so they hold only while this reader's own copy stays
    // unchanged.
    locateFirstSteps();
}

// m_source stays empty: describe() stops each field call before it reads or writes.
ModelReader::ModelReader(const JsonModel &owner) : m_owner(owner), m_describing(true) {}

ModelReader::~ModelReader() = default;

struct ModelReader::PlannedCall
{
    QByteArray keyPath;
    qsizetype firstStep = 0;    // index into the plan's firstSteps
    // Points into keyPath's own buffer, so keyPath must not be changed once this is set.
    const char *rest = nullptr; // the path after the first step, or nullptr for a single key
};

struct ModelReader::Plan
{
    QList<PlannedCall> calls;     // in the order the table makes them
    QList<QByteArray> firstSteps; // distinct, ascending
};

// The plan is keyed by the model's dynamic type and recorded from the first instance seen on the
// thread. Calls that another instance makes differently still work, through the slower path walk.
const ModelReader::Plan &ModelReader::planFor(JsonModel &model)
{
    // Plans are never erased and live on the heap, so a returned reference stays valid until the
    // thread ends, even when the map rehashes.
    thread_local std::unordered_map<std::type_index, std::unique_ptr<Plan>> plans;
    std::unique_ptr<Plan> &slot = plans[std::type_index(typeid(model))];
    if (slot)
        return *slot;

    ModelReader describing(model);
    model.mapFields(describing);
    auto plan = std::make_unique<Plan>();
    for (const QByteArray &path : std::as_const(describing.m_calls)) {
        const qsizetype dot = path.indexOf('.');
        const QByteArray first = dot < 0 ? path : path.left(dot);
        if (!plan->firstSteps.contains(first))
            plan->firstSteps.append(first);
        plan->calls.append({path, 0, nullptr});
    }
    // Sorting moves the steps, so the indexes in firstStep can only be taken afterwards. For "msg"
    // and "data.sch_list" the steps become data, msg; the second call gets firstStep 0 and rest
    // "sch_list".
    std::sort(plan->firstSteps.begin(), plan->firstSteps.end());
    for (PlannedCall &call : plan->calls) {
        const qsizetype dot = call.keyPath.indexOf('.');
        const QByteArray first = dot < 0 ? call.keyPath : call.keyPath.left(dot);
        call.firstStep = plan->firstSteps.indexOf(first);
        call.rest = dot < 0 ? nullptr : call.keyPath.constData() + dot + 1;
    }
    slot = std::move(plan);
    return *slot;
}

// QJsonObject keeps its keys in ascending order, and so does the plan: one walk over both finds every
// first step the object holds.
void ModelReader::locateFirstSteps()
{
    const QList<QByteArray> &steps = m_plan->firstSteps;
    const qsizetype count = steps.size();
    m_positions.resize(count);
    std::fill(m_positions.begin(), m_positions.end(), -1);
    qsizetype step = 0;
    int index = 0;
    // With steps code, data, msg and keys data, extra, msg: data passes code and takes position 0,
    // extra sorts before msg and is skipped, msg takes 2. The result is -1, 0, 2.
    for (auto it = m_source.constBegin(), end = m_source.constEnd(); it != end && step < count; ++it, ++index) {
        const QString key = it.key();
        while (step < count) {
            const int order = key.compare(QLatin1StringView(steps.at(step)));
            if (order > 0) {
                ++step; // the object lacks this step
                continue;
            }
            if (order == 0)
                m_positions[step++] = index;
            break;
        }
    }
}

bool ModelReader::isDescribing() const
{
    return m_describing;
}

QList<ModelReader::Entry> ModelReader::entries() const
{
    return m_entries;
}

bool ModelReader::describe(const char *field, const char *keyPath)
{
    if (!m_describing)
        return false;
    // Recorded before the duplicate check: a field read from two paths makes two planned calls but
    // one entry, with its first path.
    m_calls.append(QByteArray(keyPath));
    const QString name = QString::fromLatin1(field);
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.field == name)
            return true;
    }
    m_entries.append({name, QString::fromLatin1(keyPath)});
    return true;
}

QJsonValue ModelReader::valueAtPath(const QJsonObject &object, const QString &keyPath)
{
    QJsonValue current(object);
    for (const QString &key : keyPath.split(QLatin1Char('.'))) {
        if (!current.isObject())
            return QJsonValue(QJsonValue::Undefined);
        current = current.toObject().value(key);
    }
    if (current.isNull())
        return QJsonValue(QJsonValue::Undefined);
    return current;
}

namespace {

// The value at a key path given as Latin-1 text, walked in slices and looked up without building a
// string per key: this runs for every field of every row of a list answer.
QJsonValue valueAtLatin1Path(const QJsonObject &object, const char *path)
{
    const QJsonObject *current = &object;
    // Owns the nested object that current points to after the first step.
    QJsonObject step;
    for (;;) {
        const char *dot = std::strchr(path, '.');
        const qsizetype length = dot ? qsizetype(dot - path) : qsizetype(std::strlen(path));
        const auto it = current->constFind(QLatin1StringView(path, length));
        if (it == current->constEnd())
            return QJsonValue(QJsonValue::Undefined);
        if (!dot) {
            QJsonValue value = it.value();
            return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
        }
        if (!it.value().isObject())
            return QJsonValue(QJsonValue::Undefined);
        step = it.value().toObject();
        current = &step;
        path = dot + 1;
    }
}

} // namespace

// Searches forward from the last match only, so a table that keeps its order finds each call at
// the first try. A repeated path matches its next occurrence. A path not found leaves m_nextCall
// alone, and the caller walks the path instead.
const ModelReader::PlannedCall *ModelReader::findCall(const char *keyPath)
{
    if (!m_plan)
        return nullptr;
    // The table's calls come in the order the plan recorded; a class whose table branches may skip some.
    const QList<PlannedCall> &calls = m_plan->calls;
    for (qsizetype i = m_nextCall; i < calls.size(); ++i) {
        if (calls.at(i).keyPath == keyPath) {
            m_nextCall = i + 1;
            return &calls.at(i);
        }
    }
    return nullptr;
}

QJsonValue ModelReader::read(const char *keyPath)
{
    return readCall(findCall(keyPath), keyPath);
}

QJsonValue ModelReader::readCall(const PlannedCall *call, const char *keyPath) const
{
    if (!call)
        return valueAtLatin1Path(m_source, keyPath);
    const int position = m_positions.at(call->firstStep);
    if (position < 0)
        return QJsonValue(QJsonValue::Undefined);
    const QJsonValueConstRef value = (m_source.constBegin() + position).value();
    if (!call->rest)
        return value.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(value);
    if (!value.isObject())
        return QJsonValue(QJsonValue::Undefined);
    // Only the path after the first step is left: for "data.sch_list" this looks up sch_list
    // inside data.
    return valueAtLatin1Path(value.toObject(), call->rest);
}

// Reads a field through coerce, which takes a QJsonValue or, for a single key the plan located, the
// object's own element (no copy of the value is made for it).
template <class Coerce>
auto ModelReader::readAs(const char *keyPath, Coerce coerce)
{
    using Result = decltype(coerce(std::declval<const QJsonValue &>()));
    const PlannedCall *call = findCall(keyPath);
    if (call && !call->rest) {
        const int position = m_positions.at(call->firstStep);
        if (position < 0)
            return Result();
        // A null needs no test here: the coercions switch on the type and give nothing for it.
        return coerce((m_source.constBegin() + position).value());
    }
    // Passes the call already found, since a second findCall would start past it.
    return coerce(readCall(call, keyPath));
}

namespace {

// The coercions, for a QJsonValue or an element of an object in place (QJsonValueConstRef).

template <class V>
std::optional<QString> textOf(const V &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Below 9.0e15 whole doubles are exact, so 100000000 reads as "100000000" and not as
        // "1e+08". Fractions such as 0.5 take the shortest form that reads back the same.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return std::nullopt;
    }
}

// Cuts toward zero: 2.7 gives 2 and -2.7 gives -2. The bounds lie just inside the qint64 range,
// since converting a double beyond it is undefined.
std::optional<qint64> truncated(double d)
{
    // Values outside the 64-bit range (or not numbers) cannot be an integer field.
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
        return std::nullopt;
    return qint64(d);
}

template <class V>
std::optional<qint64> integerOf(const V &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return truncated(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::String: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // Tried before the double parse to keep all digits: "9007199254740993" would end in 2 as a
        // double. "3.7" fails here and becomes 3 below.
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        const double d = text.toDouble(&ok);
        if (ok)
            return truncated(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

template <class V>
std::optional<double> realOf(const V &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String: {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

template <class V>
std::optional<bool> flagOf(const V &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0.0;
    case QJsonValue::String: {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        // Other text counts only when numeric: "0.0" is false, "2" is true, "yes" gives nothing
        // and leaves the field alone.
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (ok)
            return d != 0.0;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QString> ModelReader::toText(const QJsonValue &value)
{
    return textOf(value);
}

std::optional<qint64> ModelReader::toInteger(const QJsonValue &value)
{
    return integerOf(value);
}

std::optional<double> ModelReader::toReal(const QJsonValue &value)
{
    return realOf(value);
}

std::optional<bool> ModelReader::toFlag(const QJsonValue &value)
{
    return flagOf(value);
}

// The scalar readers share this shape: describe() ends the call in describing mode, and out is
// assigned only when the coercion succeeded, so a default or an earlier value survives.
void ModelReader::text(const char *field, const char *keyPath, std::optional<QString> &out)
{
    if (describe(field, keyPath))
        return;
    if (auto v = readAs(keyPath, [](const auto &value) { return textOf(value); }))
        out = std::move(*v);
}

void ModelReader::integer(const char *field, const char *keyPath, qint64 &out)
{
    if (describe(field, keyPath))
        return;
    if (auto v = readAs(keyPath, [](const auto &value) { return integerOf(value); }))
        out = *v;
}

void ModelReader::real(const char *field, const char *keyPath, double &out)
{
    if (describe(field, keyPath))
        return;
    if (auto v = readAs(keyPath, [](const auto &value) { return realOf(value); }))
        out = *v;
}

void ModelReader::flag(const char *field, const char *keyPath, bool &out)
{
    if (describe(field, keyPath))
        return;
    if (auto v = readAs(keyPath, [](const auto &value) { return flagOf(value); }))
        out = *v;
}

void ModelReader::value(const char *field, const char *keyPath, std::optional<QJsonValue> &out)
{
    if (describe(field, keyPath))
        return;
    const QJsonValue v = read(keyPath);
    if (!v.isUndefined())
        out = v;
}

void ModelReader::object(const char *field, const char *keyPath, std::optional<QJsonObject> &out)
{
    if (describe(field, keyPath))
        return;
    const QJsonValue v = read(keyPath);
    if (v.isObject())
        out = v.toObject();
}

void ModelReader::objects(const char *field, const char *keyPath, std::optional<QList<QJsonObject>> &out)
{
    if (describe(field, keyPath))
        return;
    const QJsonValue v = read(keyPath);
    if (!v.isArray())
        return;
    // Built aside and stored even when empty: [] or [1, 2] gives an empty list, while a missing
    // key leaves out untouched.
    QList<QJsonObject> list;
    const QJsonArray array = v.toArray();
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (element.isObject())
            list.append(element.toObject());
    }
    out = std::move(list);
}

void ModelReader::values(const char *field, const char *keyPath, std::optional<QList<QJsonValue>> &out)
{
    if (describe(field, keyPath))
        return;
    const QJsonValue v = read(keyPath);
    if (!v.isArray())
        return;
    QList<QJsonValue> list;
    const QJsonArray array = v.toArray();
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isNull() && !element.isUndefined())
            list.append(element);
    }
    out = std::move(list);
}

// False tells models() to leave its out alone; true with no items makes it store an empty list.
bool ModelReader::readModels(const char *field, const char *keyPath, QList<std::shared_ptr<JsonModel>> &items)
{
    if (describe(field, keyPath))
        return false;
    const QJsonValue v = read(keyPath);
    // An item at depth 16 reads no further model lists, which ends the recursion for classes that
    // nest themselves.
    if (!v.isArray() || m_depth >= kMaxDepth)
        return false;
    const QString name = QString::fromLatin1(field);
    // A probe only: this item is dropped, and it settles whether the field has an item class
    // before the array is walked.
    if (!m_owner.makeItem(name))
        return false;
    const QJsonArray array = v.toArray();
    items.reserve(array.size());
    const Plan *plan = nullptr;
    const std::type_info *planClass = nullptr;
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        std::shared_ptr<JsonModel> item = m_owner.makeItem(name);
        JsonModel &model = *item;
        // The plan is looked up again only when the class changes from one item to the next, so a
        // uniform list costs one lookup.
        if (!planClass || typeid(model) != *planClass) {
            plan = &planFor(model);
            planClass = &typeid(model);
        }
        ModelReader reader(model, element.toObject(), m_depth + 1, *plan);
        model.mapFields(reader);
        items.append(std::move(item));
    }
    return true;
}
