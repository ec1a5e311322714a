/*
 * Builds the fixed option lists in code and the region list from two resource files, and tells
 * callers how to read an option. Two shapes are in use, plain texts and name/value maps, and the
 * static methods hide the difference so that a screen can treat the tables alike. The constructor
 * fills the hot city names before it calls buildAreaList, which matches places against them.
 * shipped() shares one constant instance.
 */
#include "TargetOptionTables.h"

#include "foundation/Logger.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"

#include <QVariantMap>

#include <functional>

namespace {

QVariantMap pair(const QString &name, const QString &value)
{
    return QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}

// Looked up on each call, so the tables and isAnyOption get the text from the same key.
QString anyText()
{
    return Strings::localized(QStringLiteral("any"));
}

// A pair table: "any" first, then (name, value) pairs.
QVariantList pairTable(std::initializer_list<std::pair<const char16_t *, const char16_t *>> pairs)
{
    // "any" goes in first, because callers may rely on it being at index 0.
    QVariantList table{pair(anyText(), QStringLiteral("all"))};
    for (const auto &[name, value] : pairs)
        table.append(pair(QString::fromUtf16(name), QString::fromUtf16(value)));
    return table;
}

// A text table: "any" first, then the texts.
QVariantList textTable(std::initializer_list<const char16_t *> texts)
{
    QVariantList table{anyText()};
    // fromUtf16 without a length reads up to the terminating zero, which the u"" literals supply.
    for (const char16_t *text : texts)
        table.append(QString::fromUtf16(text));
    return table;
}

} // namespace

TargetOptionTables::TargetOptionTables(const QString &provincePath, const QString &locPath)
{
    const QString any = anyText();
    leftTitleList = {u"地区" + any,     u"学校类型" + any, u"学校级别" + any,
                     u"读研比例" + any, u"出国比例" + any, u"男女比例" + any};
    rightTitleList = {u"专业类别" + any, u"男女比例" + any, u"出国难易程度" + any};
    leftIconList = {QStringLiteral("area_icon44x44"),    QStringLiteral("book_icon44x44"),
                    QStringLiteral("school_icon44x44"),  QStringLiteral("upgrade_icon44x44"),
                    QStringLiteral("fly_icon44X44"),     QStringLiteral("gender_icon44X44")};
    rightIconList = {QStringLiteral("book_icon44x44"), QStringLiteral("bag_icon44x44"),
                     QStringLiteral("gender_icon44X44")};

    for (const char16_t *city : {u"北京", u"上海", u"广州", u"武汉", u"西安", u"南京", u"天津", u"成都"})
        hotCityList.append(QString::fromUtf16(city));

    schoolTypeArr = textTable({u"工科", u"语言", u"综合", u"医药", u"体育", u"财经", u"艺术", u"民族", u"师范",
                               u"林业", u"农业", u"政法", u"军事", u"党政"});
    schoolLevelArr = pairTable({{u"985", u"985"}, {u"211", u"211"}, {u"普通院校", u"normal"}});
    masterRatioArr = pairTable({{u"小于20%", u"lt20"}, {u"20%-50%之间", u"in20-50"}, {u"大于50%", u"gt50"}});
    abroadRatioArr = pairTable({{u"小于5%", u"lt5"}, {u"5%-20%之间", u"in520"}, {u"大于20%", u"gt20"}});
    fmRatioArr = pairTable({{u"女生多", u"female_gt"}, {u"男生多", u"male_gt"}, {u"男女均衡", u"balanced"}});
    abroadDifficultArr = pairTable({{u"易出国，好就业", u"lv1"},
                                    {u"易出国，不好就业", u"lv2"},
                                    {u"较易出国，好就业", u"lv3"},
                                    {u"较易出国，不好就业", u"lv4"},
                                    {u"不易出国", u"lv5"}});
    bkMajorTypeArr = textTable({u"哲学", u"经济学", u"法学", u"教育学", u"文学", u"历史学", u"理学", u"工学",
                                u"农学", u"医学", u"管理学", u"艺术学"});
    zkMajorTypeArr = textTable({u"农林牧渔大类", u"交通运输大类", u"财经大类", u"生化与药品大类",
                                u"资源开发与测绘大类", u"材料与能源大类", u"土建大类", u"水利大类", u"制造大类",
                                u"电子信息大类", u"环保、气象与安全大类", u"轻纺食品大类", u"医药卫生大类",
                                u"旅游大类", u"公共事业大类", u"文化教育大类", u"艺术设计传媒大类", u"公安大类",
                                u"法律大类"});
    // Has to come after hotCityList is filled; with that list empty the region table would have no
    // rows under its hot city heading.
    buildAreaList(provincePath, locPath);
}

// The local static is built on the first call, and C++ makes that initialisation happen once even
// if several threads arrive together. Later calls return the same object.
const TargetOptionTables &TargetOptionTables::shipped()
{
    static const TargetOptionTables tables;
    return tables;
}

// Joins the two files by place name: the loc file supplies the ids, the province file says which
// names are provinces. An empty path selects the shipped resource.
void TargetOptionTables::buildAreaList(const QString &provincePath, const QString &locPath)
{
    const QString provinceFile =
        provincePath.isEmpty() ? ResourceReader::pathForResource(QStringLiteral("province"), QStringLiteral("plist"))
                               : provincePath;
    const QString locFile =
        locPath.isEmpty() ? ResourceReader::pathForResource(QStringLiteral("loc"), QStringLiteral("txt")) : locPath;
    provinceList = ResourceReader::readPropertyList(provinceFile).toMap().value(QStringLiteral("province")).toList();
    const QVariantList locations =
        ResourceReader::readJsonText(locFile).toMap().value(QStringLiteral("location")).toList();
    // The build goes on after logging. Without locations the table holds just "any" and the two
    // headings; without provinces the hot cities are still listed.
    if (provinceList.isEmpty() || locations.isEmpty())
        LOG_ERROR(QStringLiteral("region table: the province or loc resource is missing or unreadable"));

    // Each named place of the loc resource, in its order.
    const auto forEachLocation = [&locations](const std::function<void(const QString &name, const QString &id)> &take) {
        for (const QVariant &entry : locations) {
            const QVariantMap loc = entry.toMap();
            const QString name = loc.value(QStringLiteral("loc_namecn")).toString();
            const QString id = loc.value(QStringLiteral("loc_id")).toString();
            // A place lacking a name or an id is skipped, since it could not be shown or could not
            // be stored.
            if (!name.isEmpty() && !id.isEmpty())
                take(name, id);
        }
    };
    // Headings carry "no" as their value, which isHeading looks for; real places carry their
    // loc_id.
    areaList = {pair(anyText(), QStringLiteral("all")), pair(QStringLiteral("热门城市"), QStringLiteral("no"))};
    // A prefix match, so "北京市" is found by "北京" and is listed as "北京" after "市" is removed. The
    // rows follow the order of the loc file, not that of hotCityList.
    forEachLocation([this](const QString &name, const QString &id) {
        for (const QString &city : hotCityList)
            if (name.startsWith(city))
                areaList.append(pair(QString(name).remove(QStringLiteral("市")), id));
    });
    areaList.append(pair(QStringLiteral("全部省份"), QStringLiteral("no")));
    // Here the names must be equal, so a province spelled differently in the two files is left
    // out. The name is kept as it stands, and a place may appear under both headings with the same
    // id.
    forEachLocation([this](const QString &name, const QString &id) {
        for (const QVariant &province : provinceList)
            if (province.toMap().value(QStringLiteral("name")).toString() == name)
                areaList.append(pair(name, id));
    });
}

// A map gives its "name"; other variants are read as text, so in a text table the name and the
// value are the same string.
QString TargetOptionTables::optionName(const QVariant &option)
{
    if (option.typeId() == QMetaType::QVariantMap)
        return option.toMap().value(QStringLiteral("name")).toString();
    return option.toString();
}

QString TargetOptionTables::optionValue(const QVariant &option)
{
    if (option.typeId() == QMetaType::QVariantMap)
        return option.toMap().value(QStringLiteral("value")).toString();
    return option.toString();
}

// Both forms are needed: pair tables store "all", while text tables hold the localised text
// itself.
bool TargetOptionTables::isAnyOption(const QVariant &option)
{
    const QString value = optionValue(option);
    return value == QLatin1String("all") || value == anyText();
}

// The map check keeps a plain text "no" from counting as a heading.
bool TargetOptionTables::isHeading(const QVariant &option)
{
    return option.typeId() == QMetaType::QVariantMap && optionValue(option) == QLatin1String("no");
}
