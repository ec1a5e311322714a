/*
 * Checks how JSON objects turn into model instances: literal text is parsed into a QJsonObject,
 * wrapped in a QJsonValue and handed to ModelMapper::map, whose shared pointer is then inspected
 * field by field. The first tests cover scalar conversion and nested key paths, the middle ones
 * which key table applies to a class and how lists are built, and the last ones the key tables
 * themselves and a text description. Two small local classes stand in for an envelope that has no
 * key table. The tests share no state, so they can run in any order.
 */
#include "Model/BaseInfo.h"
#include "Model/FormBaseInfo.h"
#include "Model/FormInfo.h"
#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/ProvinceInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Model/UserInfo.h"
#include "foundation/ModelMapper.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Malformed text records a failure but does not stop the caller, which then gets an empty object.
// A typo in a literal can therefore also show up as fields left at their defaults; look for the
// parse failure first.
QJsonObject object(const char *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns an object.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

std::shared_ptr<SchoolInfo> school(const char *json)
{
    return ModelMapper::map<SchoolInfo>(QJsonValue(object(json)));
}

// A list envelope with no key table of its own whose "data" is a list of items, like the banner and
// ranking answers.
class EntryInfo;
// Leaves mapFields alone, so the table inherited from BaseInfo applies; the one thing it adds is
// the item class for a list.
class EntryBaseInfo : public BaseInfo
{
public:
    std::shared_ptr<JsonModel> makeItem(const QString &field) const override;
};
// Deriving from the list envelope gives each item the envelope's members too, such as code. The
// mapFields override does not call the base version, so those members keep their defaults.
class EntryInfo : public EntryBaseInfo
{
public:
    std::optional<QString> title;
    qint64 mask = 0;
    void mapFields(ModelReader &r) override
    {
        r.text("title", "title", title);
        r.integer("mask", "mask", mask);
    }
};
// Defined after EntryInfo because make_shared needs the complete type; inside the class above it
// is merely forward declared.
std::shared_ptr<JsonModel> EntryBaseInfo::makeItem(const QString &field) const
{
    // The answer depends on the field name: "data" gets a fresh, empty EntryInfo to fill, any
    // other name gets null, meaning no item class.
    return field == QLatin1String("data") ? std::make_shared<EntryInfo>() : nullptr;
}

} // namespace

TEST(ModelMapping, FieldsTakeTheirKindOrKeepTheirDefault)
{
    struct Case
    {
        const char *json;
        // Optional, so that a missing text and an empty one stay distinct: null expects nullopt,
        // while "" expects an empty string.
        std::optional<QString> schId;
        qint64 avgScore;
        double safeRatio;
        bool is985;
    };
    // Rows worth tracing: 600.9 gives 600, so the fraction is dropped, not rounded. 1e300 does not
    // fit a qint64 and leaves 0. A JSON true is not accepted as text, yet 1 and "true" both count
    // as true for a flag, while "maybe" leaves it false.
    const QList<Case> cases = {
        {R"({"sch_id":"10","avg_score":600,"safe_ratio":0.97,"is_985":true})", QStringLiteral("10"), 600, 0.97, true},
        // A number sent for a text field reads as its decimal text; numeric text reads as a number.
        {R"({"sch_id":10,"avg_score":"612","safe_ratio":"0.5","is_985":1})", QStringLiteral("10"), 612, 0.5, true},
        {R"({"sch_id":1.5,"avg_score":600.9,"safe_ratio":1,"is_985":0})", QStringLiteral("1.5"), 600, 1.0, false},
        {R"({"sch_id":null,"avg_score":null,"safe_ratio":null,"is_985":null})", std::nullopt, 0, 0.0, false},
        {R"({})", std::nullopt, 0, 0.0, false},
        {R"({"sch_id":{"a":1},"avg_score":[1],"safe_ratio":"high","is_985":"maybe"})", std::nullopt, 0, 0.0, false},
        {R"({"sch_id":true,"avg_score":1e300,"safe_ratio":{},"is_985":[]})", std::nullopt, 0, 0.0, false},
        {R"({"sch_id":"","avg_score":-3,"safe_ratio":-0.25,"is_985":"true"})", QString(""), -3, -0.25, true},
    };
    for (const Case &c : cases) {
        // Adds the row's JSON to every failure message in this pass, since the checks below do not
        // name it.
        SCOPED_TRACE(c.json);
        const auto info = school(c.json);
        // Must stop here on null, as the next lines dereference the pointer.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->schId, c.schId);
        EXPECT_EQ(info->avgScore, c.avgScore);
        EXPECT_DOUBLE_EQ(info->safeRatio, c.safeRatio);
        EXPECT_EQ(info->is985, c.is985);
    }
}

TEST(ModelMapping, KeyPathsStopAtMissingNullOrNonObjectSteps)
{
    // The last input holds a token one level too deep: the path is data, then token, and nested
    // objects are not searched. In each case a model still comes back, with the field unset.
    for (const char *json : {R"({"data":null})", R"({"data":[]})", R"({"data":"x"})", R"({"data":{"token":null}})",
                             R"({})", R"({"data":{"nested":{"token":"t"}}})"}) {
        const auto user = ModelMapper::map<UserInfo>(QJsonValue(object(json)));
        ASSERT_TRUE(user) << json;
        EXPECT_FALSE(user->token.has_value()) << json;
        EXPECT_EQ(user->uid, 0) << json;
    }
    // The uid arrives as the text "42" and is read as a number. The code sent here is 0, the same
    // as the default, so msg is what proves the envelope's keys are ignored.
    const auto user = ModelMapper::map<UserInfo>(QJsonValue(object(
        R"({"code":0,"msg":"ok","data":{"gender":"f","token":"T","userLogo":"http://l","nickName":"N","uid":"42"}})")));
    EXPECT_EQ(user->token, QStringLiteral("T"));
    EXPECT_EQ(user->nickName, QStringLiteral("N"));
    EXPECT_EQ(user->uid, 42);
    // Its own table replaces the envelope's: code and msg stay unmapped.
    EXPECT_FALSE(user->msg.has_value());
}

TEST(ModelMapping, ASubclassTableReplacesItsBasesTable)
{
    // One input is mapped as three classes. The sch_id differs by place, "1" in list, "2" in
    // data.sch_list and "99" at the top, so the value found tells which path was read.
    const char *json = R"({"code":11004,"subcode":3,"msg":"m","list":[{"sch_id":"1"}],
                           "data":{"count":7,"sch_list":[{"sch_id":"2"}]},"sch_id":"99"})";
    const auto envelope = ModelMapper::map<BaseInfo>(QJsonValue(object(json)));
    EXPECT_EQ(envelope->code, 11004);
    EXPECT_EQ(envelope->subcode, 3);
    EXPECT_EQ(envelope->msg, QStringLiteral("m"));
    EXPECT_TRUE(envelope->data.has_value());
    // The input does hold data.count 7, but the envelope's table has no entry for it.
    EXPECT_EQ(envelope->count, 0);
    EXPECT_FALSE(envelope->list.has_value()); // the plain envelope names no item class

    // As a school list the same input fills count and two separate lists, while code stays 0
    // although 11004 was sent.
    const auto list = ModelMapper::map<SchoolBaseInfo>(QJsonValue(object(json)));
    EXPECT_EQ(list->code, 0);
    EXPECT_FALSE(list->msg.has_value());
    EXPECT_FALSE(list->data.has_value());
    EXPECT_EQ(list->count, 7);
    ASSERT_TRUE(list->schoolList.has_value());
    EXPECT_EQ(list->schoolList->first()->schId, QStringLiteral("2"));
    // Stops on a wrong size, because first() on an empty list is not allowed.
    ASSERT_EQ(list->listSchools().size(), 1);
    EXPECT_EQ(list->listSchools().first()->schId, QStringLiteral("1"));

    // As a single school just the top-level sch_id matters; the list and envelope members exist on
    // the object but stay untouched.
    const auto item = school(json);
    EXPECT_EQ(item->schId, QStringLiteral("99"));
    EXPECT_EQ(item->code, 0);
    EXPECT_EQ(item->count, 0);
    EXPECT_FALSE(item->msg.has_value());
    EXPECT_FALSE(item->schoolList.has_value());
    EXPECT_FALSE(item->list.has_value());
}

TEST(ModelMapping, AClassWithoutATableMapsWithTheEnvelopesAndItsDataTransformer)
{
    // Four entries give three items: the bare string is dropped, whereas the object with a null
    // title is kept with its title unset.
    const auto entries = ModelMapper::map<EntryBaseInfo>(QJsonValue(object(
        R"({"code":5,"msg":"x","data":[{"title":"a","mask":2},"skip me",{"title":null},{"title":"c","code":9}]})")));
    EXPECT_EQ(entries->code, 5);
    EXPECT_EQ(entries->msg, QStringLiteral("x"));
    ASSERT_TRUE(entries->dataList.has_value());
    ASSERT_EQ(entries->dataList->size(), 3);
    QStringList titles;
    for (const auto &item : *entries->dataList) {
        // The list holds pointers to a base type, so the cast also proves that makeItem chose the
        // class.
        auto entry = std::dynamic_pointer_cast<EntryInfo>(item);
        ASSERT_TRUE(entry);
        // The placeholder keeps an absent title visible in the comparison and distinct from an
        // empty one.
        titles.append(entry->title.value_or(QStringLiteral("<absent>")));
        // The third item sends code 9, which the item's own table does not read.
        EXPECT_EQ(entry->code, 0);
    }
    EXPECT_EQ(titles, QStringList({"a", "<absent>", "c"}));

    // An empty array is a present, empty list; a null "data" is no list.
    EXPECT_TRUE(ModelMapper::map<EntryBaseInfo>(QJsonValue(object(R"({"data":[]})")))->dataList->isEmpty());
    EXPECT_FALSE(ModelMapper::map<EntryBaseInfo>(QJsonValue(object(R"({"data":null})")))->dataList.has_value());
}

TEST(ModelMapping, ListsMapInOrderAndAcceptAppendedPages)
{
    const auto page = ModelMapper::map<SchoolBaseInfo>(QJsonValue(object(
        R"({"data":{"sch_list":[{"sch_id":"a","safe_ratio":0.97},{"sch_id":"b"},{"sch_id":"c","is_predict":true}]}})")));
    ASSERT_TRUE(page->schoolList.has_value());
    QStringList ids;
    // Dereferencing schId requires it to be set, which holds for the three ids in this input.
    for (const auto &s : *page->schoolList)
        ids.append(*s->schId);
    EXPECT_EQ(ids, QStringList({"a", "b", "c"}));
    EXPECT_DOUBLE_EQ(page->schoolList->at(0)->safeRatio, 0.97);
    // The second school sends no is_predict, so the flag keeps its default and takes nothing from
    // its neighbours.
    EXPECT_FALSE(page->schoolList->at(1)->isPredict);
    EXPECT_TRUE(page->schoolList->at(2)->isPredict);

    const auto next = ModelMapper::map<SchoolBaseInfo>(QJsonValue(object(R"({"data":{"sch_list":[{"sch_id":"d"}]}})")));
    // The second page is mapped into its own model and its items are added behind the first three,
    // giving four with "d" last.
    page->schoolList->append(*next->schoolList);
    EXPECT_EQ(page->schoolList->size(), 4);
    EXPECT_EQ(page->schoolList->last()->schId, QStringLiteral("d"));
}

TEST(ModelMapping, AnswerShapesOfTheListModels)
{
    // "data" null: no list and no count; the raw dictionary still reads 0 for the total.
    const QJsonObject empty = object(R"({"code":0,"data":null})");
    const auto noData = ModelMapper::map<SchoolBaseInfo>(QJsonValue(empty));
    EXPECT_FALSE(noData->schoolList.has_value());
    EXPECT_EQ(noData->count, 0);
    // Each step tolerates the null: toObject gives an empty object, the missing key an undefined
    // value, and toInteger its default of 0.
    EXPECT_EQ(empty.value(QStringLiteral("data")).toObject().value(QStringLiteral("sch_total")).toInteger(), 0);

    // A top-level "list" is reached through listSchools, while schoolList is filled from
    // data.sch_list and so stays unset.
    const auto search = ModelMapper::map<SchoolBaseInfo>(QJsonValue(object(R"({"list":[{"sch_name":"X"}]})")));
    EXPECT_EQ(search->listSchools().size(), 1);
    EXPECT_FALSE(search->schoolList.has_value());

    // Three lists of majors come from three places, told apart by ids 7, 8 and 9: the top-level
    // major_list, list, and data.major_list, which becomes selectMajorList.
    const auto majors = ModelMapper::map<MajorBaseInfo>(QJsonValue(object(
        R"({"major_list":[{"major_id":7,"diploma":"bk","salary":"8000"}],"list":[{"major_id":"8"}],
            "data":{"count":"2","major_list":[{"major_id":"9","is_standard":true}]}})")));
    ASSERT_TRUE(majors->majorList.has_value());
    EXPECT_EQ(majors->majorList->first()->majorId, QStringLiteral("7"));
    EXPECT_EQ(majors->majorList->first()->diplomaType, QStringLiteral("bk"));
    EXPECT_EQ(majors->majorList->first()->salary, 8000);
    EXPECT_EQ(majors->listMajors().first()->majorId, QStringLiteral("8"));
    EXPECT_TRUE(majors->selectMajorList->first()->isStandard);
    EXPECT_EQ(majors->count, 2);

    // The bare 7 among the schools is deliberate: unlike a list of models, which drops
    // non-objects, this one keeps its entries unconverted.
    const auto forms = ModelMapper::map<FormBaseInfo>(QJsonValue(object(
        R"({"data":{"count":3,"zyb_list":[{"zyb_id":12,"title":"T","m_time":"2016-06-01 10:00:00","score":"600",
            "sch_list":[{"sch_name":"A"},7,{"sch_name":"B"},{"sch_name":"C"}],"sch_loc":"北京","wl":"li"}]}})")));
    ASSERT_TRUE(forms->formList.has_value());
    const auto form = forms->formList->first();
    EXPECT_EQ(form->zybId, QStringLiteral("12"));
    EXPECT_EQ(form->score, 600);
    ASSERT_TRUE(form->schList.has_value());
    // Entries stay raw and in order, texts and numbers too; the names are read from either kind.
    ASSERT_EQ(form->schList->size(), 4);
    EXPECT_EQ(form->schList->at(3).toObject().value(QStringLiteral("sch_name")).toString(), QStringLiteral("C"));
    EXPECT_EQ(form->schoolNames(), (QStringList{"A", "7", "B", "C"}));
    EXPECT_EQ(forms->count, 0); // the form list maps nothing else
    EXPECT_FALSE(ModelMapper::map<FormBaseInfo>(QJsonValue(object(R"({"data":{}})")))->formList.has_value());
}

TEST(ModelMapping, OnlyAnObjectGivesAModel)
{
    EXPECT_FALSE(ModelMapper::map<SchoolBaseInfo>(QJsonValue(QJsonArray{1, 2})));
    // A default-constructed QJsonValue is null, and an unset optional is treated the same way
    // below: no model rather than an empty one.
    EXPECT_FALSE(ModelMapper::map<SchoolBaseInfo>(QJsonValue()));
    EXPECT_FALSE(ModelMapper::map<SchoolBaseInfo>(std::optional<QJsonObject>()));
    // Valid JSON with an array at the root is refused just like the truncated text after it.
    EXPECT_FALSE(ModelMapper::parseObject("[1]").has_value());
    EXPECT_FALSE(ModelMapper::parseObject("{\"a\":").has_value());
    EXPECT_TRUE(ModelMapper::parseObject("{\"a\":1}").has_value());
}

TEST(ModelKeyTables, EachClassDeclaresItsOwnFieldsAndKeyPaths)
{
    SchoolInfo school;
    const auto schoolTable = ModelMapper::keyTable(school);
    // The size and the two end entries pin the table, so adding, removing or moving a field there
    // means updating these numbers.
    EXPECT_EQ(schoolTable.size(), 36);
    EXPECT_EQ(schoolTable.first().field, QStringLiteral("schId"));
    EXPECT_EQ(schoolTable.last().field, QStringLiteral("isRecommend"));
    // Collected over the whole table because the position of this entry is not part of the check.
    bool diplomaFillsDiplomaType = false;
    for (const auto &entry : schoolTable)
        diplomaFillsDiplomaType |= entry.keyPath == QLatin1String("diploma") && entry.field == QLatin1String("diplomaType");
    EXPECT_TRUE(diplomaFillsDiplomaType);

    MajorInfo major;
    EXPECT_EQ(ModelMapper::keyTable(major).size(), 19);
    FormInfo form;
    EXPECT_EQ(ModelMapper::keyTable(form).size(), 8);

    SchoolBaseInfo list;
    QStringList paths;
    // Each entry becomes "field=path", where a dot steps into a nested object: count=data.count
    // reads count inside data.
    for (const auto &entry : ModelMapper::keyTable(list))
        paths.append(entry.field + QLatin1Char('=') + entry.keyPath);
    EXPECT_EQ(paths, QStringList({"schList=sch_major_list", "list=list", "schoolList=data.sch_list", "count=data.count"}));

    BaseInfo envelope;
    QStringList envelopeFields;
    for (const auto &entry : ModelMapper::keyTable(envelope))
        envelopeFields.append(entry.field);
    // There is no count here, which is why a plain envelope leaves it at 0.
    EXPECT_EQ(envelopeFields, QStringList({"code", "subcode", "msg", "data", "list"}));
}

TEST(ProvinceInfo, DescribesItselfByName)
{
    ProvinceInfo province;
    // An unset name is printed as "(null)" instead of leaving a gap.
    EXPECT_EQ(province.description(), QStringLiteral("####Province Info, provinceName:(null)"));
    province.provinceName = QStringLiteral("浙江");
    // The code is set as well to show that it does not appear in the text.
    province.provinceCode = QStringLiteral("33");
    EXPECT_EQ(province.description(), QStringLiteral("####Province Info, provinceName:浙江"));
}
