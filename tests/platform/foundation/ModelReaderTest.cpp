#include "foundation/JsonModel.h"
#include "foundation/ModelMapper.h"
#include "foundation/ModelReader.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <thread>

namespace {

// A table that makes the mapper's one-pass matching work: its calls are not in key order, one key is a
// prefix of another, one path is dotted, one key is read twice and one call depends on a value read
// before it.
class ProbeInfo : public JsonModel
{
public:
    std::optional<QString> ab;
    std::optional<QString> a;
    std::optional<QString> deep;
    qint64 n = 0;
    std::optional<QString> tail;
    std::optional<QString> again;
    std::optional<QList<std::shared_ptr<ProbeInfo>>> items;

    void mapFields(ModelReader &r) override
    {
        r.text("ab", "ab", ab);
        r.text("a", "a", a);
        r.text("deep", "b.c", deep);
        r.integer("n", "n", n);
        if (r.isDescribing() || n > 0)
            r.text("tail", "z", tail);
        r.text("again", "a", again);
        r.models("items", "items", items);
    }

    std::shared_ptr<JsonModel> makeItem(const QString &field) const override
    {
        return field == QLatin1String("items") ? std::make_shared<ProbeInfo>() : nullptr;
    }

    QString summary() const
    {
        const auto show = [](const std::optional<QString> &v) { return v.value_or(QStringLiteral("-")); };
        QString out = QStringLiteral("ab=%1 a=%2 deep=%3 n=%4 tail=%5 again=%6")
                          .arg(show(ab), show(a), show(deep), QString::number(n), show(tail), show(again));
        if (items) {
            for (const auto &item : *items)
                out += QStringLiteral(" [") + item->summary() + QLatin1Char(']');
        }
        return out;
    }
};

QJsonObject object(const char *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

// The same table read key by key, without the class's plan: what the plan must agree with.
QString summaryWithoutPlan(const QJsonObject &source)
{
    ProbeInfo probe;
    ModelReader reader(probe, source);
    probe.mapFields(reader);
    return probe.summary();
}

} // namespace

TEST(ModelReaderPlan, MatchesTheKeyByKeyReadingOnEveryShapeOfObject)
{
    struct Case
    {
        const char *json;
        const char *expected;
    };
    const Case cases[] = {
        {R"({"a":"1","ab":"2","b":{"c":"3"},"n":1,"z":"4"})", "ab=2 a=1 deep=3 n=1 tail=4 again=1"},
        // Keys outside ASCII sort after every key of the table, upper case before it.
        {R"({"é":"x","中":"y","a":"1","Z":"0","z":"4","n":0,"😀":1})", "ab=- a=1 deep=- n=0 tail=- again=1"},
        {R"({"A":"no","a ":"no","a.b":"no","aa":"no","ab":"2"})", "ab=2 a=- deep=- n=0 tail=- again=-"},
        {R"({"b":"not an object","b.c":"no","n":"7","z":null})", "ab=- a=- deep=- n=7 tail=- again=-"},
        {R"({"b":{"c":null,"d":"no"},"n":2,"z":5})", "ab=- a=- deep=- n=2 tail=5 again=-"},
        {R"({})", "ab=- a=- deep=- n=0 tail=- again=-"},
        {R"({"a":"first","a":"last"})", "ab=- a=last deep=- n=0 tail=- again=last"},
        // Rows of one list have different keys: nothing found in one row carries over to the next.
        {R"({"items":[{"a":"1","n":1,"z":"t"},{"ab":"2","zz":1},{},"skip",{"b":{"c":"d"},"a":"3"}]})",
         "ab=- a=- deep=- n=0 tail=- again=- [ab=- a=1 deep=- n=1 tail=t again=1] [ab=2 a=- deep=- n=0 tail=- "
         "again=-] [ab=- a=- deep=- n=0 tail=- again=-] [ab=- a=3 deep=d n=0 tail=- again=3]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const QJsonObject source = object(c.json);
        const auto mapped = ModelMapper::map<ProbeInfo>(QJsonValue(source));
        ASSERT_TRUE(mapped);
        EXPECT_EQ(mapped->summary(), QString::fromUtf8(c.expected));
        EXPECT_EQ(mapped->summary(), summaryWithoutPlan(source));
    }
}

TEST(ModelReaderPlan, AWorkerThreadMapsWithItsOwnPlan)
{
    const QJsonObject source = object(R"({"items":[{"a":"1","b":{"c":"2"},"n":3,"z":"4"}]})");
    const QString onMain = ModelMapper::map<ProbeInfo>(QJsonValue(source))->summary();
    QString onWorker;
    std::thread worker([&] { onWorker = ModelMapper::map<ProbeInfo>(QJsonValue(source))->summary(); });
    worker.join();
    EXPECT_EQ(onWorker, onMain);
    EXPECT_TRUE(onMain.contains(QLatin1String("[ab=- a=1 deep=2 n=3 tail=4 again=1]"))) << onMain.toStdString();
}
