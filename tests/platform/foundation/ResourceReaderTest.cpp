/*
 * Checks the resource reader on property lists written in the tests and on data files built into
 * the program. A good document becomes a QVariant tree of maps, lists and typed scalars; one that
 * can't be read gives an invalid QVariant, so the failure cases look at isValid(). The later tests
 * load the address, province, batch and loc files and check that they fit together, with the names
 * of the province file looked up in batch and in loc.
 */
#include <QSet>

#include <gtest/gtest.h>

#include "foundation/ResourceReader.h"

namespace {

TEST(ResourceReader, PropertyListKeepsStructureAndTypes)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>name</key><string>北京</string>
  <key>count</key><integer>31</integer>
  <key>ratio</key><real>0.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key>
  <array>
    <dict><key>name</key><string>a</string></dict>
    <string>b</string>
    <array/>
  </array>
  <key>empty</key><dict/>
</dict>
</plist>)";
    const QVariant value = ResourceReader::parsePropertyList(xml);
    // Stops here if the root is not a map: toMap() would then give an empty one and the checks
    // below would fail for a misleading reason.
    ASSERT_EQ(value.typeId(), QMetaType::QVariantMap);
    const QVariantMap map = value.toMap();
    EXPECT_EQ(map.value(QStringLiteral("name")).toString(), QStringLiteral("北京"));
    // toInt() would succeed on the text "31" as well, so the stored type is checked apart from the
    // value.
    EXPECT_EQ(map.value(QStringLiteral("count")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(map.value(QStringLiteral("count")).toInt(), 31);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("ratio")).toDouble(), 0.5);
    EXPECT_EQ(map.value(QStringLiteral("on")), QVariant(true));
    EXPECT_EQ(map.value(QStringLiteral("off")), QVariant(false));
    const QVariantList list = map.value(QStringLiteral("list")).toList();
    // Guards the index accesses below. The empty array counts as an item, which makes three.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("a"));
    EXPECT_EQ(list[1].toString(), QStringLiteral("b"));
    EXPECT_TRUE(list[2].toList().isEmpty());
    EXPECT_TRUE(map.value(QStringLiteral("empty")).toMap().isEmpty());
    EXPECT_EQ(map.size(), 7);
}

TEST(ResourceReader, MalformedPropertyListsGiveNothing)
{
    // Each text must fail as a whole. For the dictionary with the unknown element, a map that
    // merely lacks "a" would be a wrong answer too.
    const char *bad[] = {
        "",
        "<plist><dict><key>a</key><string>x</string>",              // unclosed
        "<plist><dict><key>a</key></dict></plist>",                 // key without value
        "<plist><dict><string>x</string></dict></plist>",           // value without key
        "<plist><integer>twelve</integer></plist>",                 // not a number
        "<plist><dict><key>a</key><unknown/></dict></plist>",       // unknown element
        "<notplist><dict/></notplist>",
    };
    for (const char *xml : bad)
        EXPECT_FALSE(ResourceReader::parsePropertyList(QByteArray(xml)).isValid()) << xml;
}

TEST(ResourceReader, NestingBeyondTheDepthCapIsMalformedNotACrash)
{
    // Writes open depth times, then inner, then close depth times, within a plist element. With
    // "<array>", depth 2 and "<string>x</string>" the string ends up inside two arrays.
    const auto nested = [](const char *open, const char *close, int depth, const QByteArray &inner) -> QByteArray {
        QByteArray xml = "<plist>";
        for (int i = 0; i < depth; ++i)
            xml += open;
        xml += inner;
        for (int i = 0; i < depth; ++i)
            xml += close;
        // The stated return type turns the sum into a QByteArray even where Qt is built to make +
        // a lazy expression that refers to the local xml.
        return xml + "</plist>";
    };
    // 50,000 levels would overflow the stack of a reader that recursed without a cap.
    EXPECT_FALSE(ResourceReader::parsePropertyList(nested("<array>", "</array>", 50000, "")).isValid());
    // A dictionary needs a key before its value, so each level brings one and a final <true/>
    // closes the chain. That leaves the depth as the one thing wrong with this text.
    EXPECT_FALSE(ResourceReader::parsePropertyList(nested("<dict><key>k</key>", "</dict>", 50000, "<true/>")).isValid());
    // Up to the cap the list is read whole, its innermost value included.
    const QVariant deepest = ResourceReader::parsePropertyList(
        nested("<array>", "</array>", ResourceReader::kMaxDepth - 1, "<string>x</string>"));
    ASSERT_TRUE(deepest.isValid());
    QVariant at = deepest;
    // Each round takes off one list. The string sits inside kMaxDepth - 1 arrays, so that many
    // rounds reach it. value(0) gives an invalid variant for an empty list, which the type check
    // of the next round would catch.
    for (int i = 0; i < ResourceReader::kMaxDepth - 1; ++i) {
        ASSERT_EQ(at.typeId(), QMetaType::QVariantList) << i;
        at = at.toList().value(0);
    }
    EXPECT_EQ(at.toString(), QStringLiteral("x"));
    EXPECT_FALSE(ResourceReader::parsePropertyList(nested("<array>", "</array>", ResourceReader::kMaxDepth + 1, "")).isValid());
    // JSON resources are as deep-proof.
    EXPECT_FALSE(ResourceReader::parseJsonText(QByteArray(50000, '[') + QByteArray(50000, ']')).isValid());
}

TEST(ResourceReader, MissingFilesAndBadJsonGiveNothing)
{
    // A path that starts with ":/" names a file in Qt's resource system. The readers report a
    // missing one with an invalid value, pathForResource with an empty string.
    EXPECT_FALSE(ResourceReader::readPropertyList(QStringLiteral(":/data/none.plist")).isValid());
    EXPECT_FALSE(ResourceReader::readJsonText(QStringLiteral(":/data/none.txt")).isValid());
    EXPECT_TRUE(ResourceReader::pathForResource(QStringLiteral("none"), QStringLiteral("txt")).isEmpty());
    // A property list is not JSON.
    EXPECT_FALSE(ResourceReader::readJsonText(QStringLiteral(":/data/address.plist")).isValid());
}

// ---- the four data files shipped in the program ----

QVariantList namesOf(const QString &name, const QString &key)
{
    const QString path = ResourceReader::pathForResource(name, QStringLiteral("plist"));
    // ASSERT macros work only in functions that return void, so a missing file is reported here
    // and the read goes on. A result that is not a map, or lacks the key, turns into an empty
    // list, which the callers' size checks can notice.
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return ResourceReader::readPropertyList(path).toMap().value(key).toList();
}

TEST(DataFiles, AddressAndProvinceListEveryMainlandProvinceOnce)
{
    // Each of the two files keeps its list under a key equal to its own name, so name serves as
    // both arguments.
    for (const QString &name : {QStringLiteral("address"), QStringLiteral("province")}) {
        const QVariantList list = namesOf(name, name);
        EXPECT_EQ(list.size(), 31) << name.toStdString();
        QSet<QString> names;
        for (const QVariant &entry : list)
            names.insert(entry.toMap().value(QStringLiteral("name")).toString());
        // Repeated names collapse in the set, so 31 entries with 31 distinct names means that none
        // occurs twice.
        EXPECT_EQ(names.size(), 31);
        for (const char *p : {"北京", "上海", "广东", "新疆", "西藏", "内蒙古", "黑龙江", "重庆", "海南"})
            EXPECT_TRUE(names.contains(QString::fromUtf8(p))) << p;
        // An entry without a name would have gone in as an empty string and could still make up
        // the 31.
        EXPECT_FALSE(names.contains(QString()));
    }
}

TEST(DataFiles, BatchGivesEachProvinceItsBatchOptions)
{
    // The root maps a province name to its list of options. Its size is checked here and the names
    // are looked up in the loop, so an extra key and a missing one both show.
    const QVariantMap batch = ResourceReader::readJsonText(ResourceReader::pathForResource(QStringLiteral("batch"), QStringLiteral("txt"))).toMap();
    EXPECT_EQ(batch.size(), 31);
    const QSet<QString> codes = {QStringLiteral("bk1"), QStringLiteral("bk2"), QStringLiteral("bk2a"), QStringLiteral("bk2b"),
                                 QStringLiteral("bk3"), QStringLiteral("bk3a"), QStringLiteral("bk3b"), QStringLiteral("zk1"),
                                 QStringLiteral("zk2")};
    for (const QVariant &entry : namesOf(QStringLiteral("province"), QStringLiteral("province"))) {
        const QString province = entry.toMap().value(QStringLiteral("name")).toString();
        const QVariantList options = batch.value(province).toList();
        // A province that batch does not know gives an empty list, so this also catches a name
        // spelled differently in the two files. It must stop the test, because first() needs an
        // element.
        ASSERT_GE(options.size(), 3) << province.toStdString();
        EXPECT_EQ(options.first().toMap().value(QStringLiteral("value")).toString(), QStringLiteral("bk1"));
        for (const QVariant &option : options) {
            const QVariantMap o = option.toMap();
            EXPECT_TRUE(codes.contains(o.value(QStringLiteral("value")).toString()));
            EXPECT_FALSE(o.value(QStringLiteral("name")).toString().isEmpty());
        }
    }
}

TEST(DataFiles, LocGivesProvincesAndExactlyOneEntryPerHotCity)
{
    const QVariantList locations = ResourceReader::readJsonText(ResourceReader::pathForResource(QStringLiteral("loc"), QStringLiteral("txt")))
                                       .toMap().value(QStringLiteral("location")).toList();
    EXPECT_EQ(locations.size(), 40);
    QSet<QString> names;
    for (const QVariant &l : locations) {
        const QVariantMap m = l.toMap();
        names.insert(m.value(QStringLiteral("loc_namecn")).toString());
        const QVariant id = m.value(QStringLiteral("loc_id"));
        // toString() would turn a number into text as well, so the type is checked before the
        // length.
        EXPECT_EQ(id.typeId(), QMetaType::QString);
        EXPECT_EQ(id.toString().size(), 6);
    }
    for (const QVariant &entry : namesOf(QStringLiteral("province"), QStringLiteral("province")))
        EXPECT_TRUE(names.contains(entry.toMap().value(QStringLiteral("name")).toString()));
    for (const char *hot : {"北京", "上海", "广州", "武汉", "西安", "南京", "天津", "成都"}) {
        int matches = 0;
        // Counts names by prefix, since an entry may carry more text after the city. Zero would
        // mean that the city is absent, two that the prefix no longer picks one entry. as_const
        // keeps the loop from detaching the set.
        for (const QString &n : std::as_const(names))
            matches += n.startsWith(QString::fromUtf8(hot)) ? 1 : 0;
        EXPECT_EQ(matches, 1) << hot;
    }
}

} // namespace
