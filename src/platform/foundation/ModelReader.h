#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <optional>

class JsonModel;

// What a model's key table talks to. In mapping mode each call reads the value at the key path and
// stores it into the field with the field's coercion; in describing mode it only records the table.
// A key path is one key or several joined by "." ("data.sch_list"). A missing key, a JSON null or a
// value of the wrong kind anywhere on the path leaves the field at its default.
class ModelReader
{
public:
    struct Entry
    {
        QString field;
        QString keyPath;
    };

    // A class's key table resolved for mapping many objects: each key path cut into Latin-1 steps and
    // the first steps sorted, so that an object's (sorted) keys are matched to the table in one pass.
    struct Plan;
    struct PlannedCall;

    // Mapping mode: fills fields of owner from source. depth counts nested items (guards recursion).
    ModelReader(const JsonModel &owner, const QJsonObject &source, int depth = 0);
    // Mapping mode with the owner class's plan (see planFor).
    ModelReader(const JsonModel &owner, const QJsonObject &source, int depth, const Plan &plan);
    ~ModelReader();
    // Describing mode: records the table only.
    explicit ModelReader(const JsonModel &owner);

    // Text: strings as they are; a number reads as its decimal text.
    void text(const char *field, const char *keyPath, std::optional<QString> &out);
    // Integer: numbers (fractions cut off) and numeric text.
    void integer(const char *field, const char *keyPath, qint64 &out);
    // Floating: numbers and numeric text.
    void real(const char *field, const char *keyPath, double &out);
    // Flag: booleans, numbers (0 is false), numeric text and "true"/"false".
    void flag(const char *field, const char *keyPath, bool &out);
    // Any non-null value, as sent.
    void value(const char *field, const char *keyPath, std::optional<QJsonValue> &out);
    // A JSON object, as sent.
    void object(const char *field, const char *keyPath, std::optional<QJsonObject> &out);
    // An array of JSON objects, kept raw and in order (elements that are not objects are skipped).
    void objects(const char *field, const char *keyPath, std::optional<QList<QJsonObject>> &out);
    // An array of any JSON values (objects, texts, numbers), kept raw and in order (nulls skipped).
    void values(const char *field, const char *keyPath, std::optional<QList<QJsonValue>> &out);

    // An array of objects mapped into items of the class owner.makeItem(field) names, in order.
    // Nothing is stored when the owner names no item class for the field.
    template <class T>
    void models(const char *field, const char *keyPath, std::optional<QList<std::shared_ptr<T>>> &out)
    {
        QList<std::shared_ptr<JsonModel>> items;
        if (!readModels(field, keyPath, items))
            return;
        QList<std::shared_ptr<T>> typed;
        typed.reserve(items.size());
        for (auto &item : items) {
            if (auto cast = std::dynamic_pointer_cast<T>(item))
                typed.append(std::move(cast));
        }
        out = std::move(typed);
    }

    bool isDescribing() const;
    QList<Entry> entries() const;

    // The value at a key path; Undefined when a key is missing, a value on the way is not an object,
    // or the value is null.
    static QJsonValue valueAtPath(const QJsonObject &object, const QString &keyPath);

    // The coercions, on their own (nothing for a value the field cannot take).
    static std::optional<QString> toText(const QJsonValue &value);
    static std::optional<qint64> toInteger(const QJsonValue &value);
    static std::optional<double> toReal(const QJsonValue &value);
    static std::optional<bool> toFlag(const QJsonValue &value);

    static constexpr int kMaxDepth = 16;

    // The plan of model's class, made on first use (per thread) from its table in describing mode.
    static const Plan &planFor(JsonModel &model);

private:
    // Describing: records the entry and answers true (the caller then stops).
    bool describe(const char *field, const char *keyPath);
    void locateFirstSteps();
    const PlannedCall *findCall(const char *keyPath);
    QJsonValue read(const char *keyPath);
    QJsonValue readCall(const PlannedCall *call, const char *keyPath) const;
    template <class Coerce>
    auto readAs(const char *keyPath, Coerce coerce);
    bool readModels(const char *field, const char *keyPath, QList<std::shared_ptr<JsonModel>> &items);

    const JsonModel &m_owner;
    QJsonObject m_source;
    int m_depth = 0;
    bool m_describing = false;
    QList<Entry> m_entries;
    QList<QByteArray> m_calls; // describing: every key path in call order, repeats included

    const Plan *m_plan = nullptr;
    qsizetype m_nextCall = 0;
    QVarLengthArray<int, 48> m_positions; // per first step of the plan: its index in m_source, or -1
};
