/*
 * Checks the settings store, which keeps its values in a JSON file: types survive a restart,
 * unchanged values are not written again, and damaged or interrupted files leave a usable store. A
 * restart is played by a second UserDefaults on the same path, since a store reads the file when
 * it opens and then answers from memory. The file's inode tells whether a write took place. The
 * kill tests run the SaveLoop case as a child process, kill it, and then read the file both as raw
 * JSON and through a new store.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "KillWhileSaving.h"
#include "TempHome.h"
#include "foundation/Logger.h"
#include "foundation/UserDefaults.h"

namespace {

// StandardStoreFollowsTheAppHome checks that standard() uses this path too. The kill tests rely on
// that: the child saves through standard() and the parent reads here.
QString settingsPath(const TempHome &home)
{
    return home.filePath(QStringLiteral("settings.json"));
}

// Mixes texts that look like numbers with real numbers. sch_type is text that resembles a JSON
// array but has a trailing comma, so it must be stored as a string and come back character for
// character.
QVariantMap filterDictionary()
{
    return {{QStringLiteral("loc_name"), QStringLiteral("北京")},
            {QStringLiteral("wl"), QStringLiteral("li")},
            {QStringLiteral("score"), QStringLiteral("600")},
            {QStringLiteral("batch"), QStringLiteral("bk1")},
            {QStringLiteral("sch_type"), QStringLiteral("[\"985\",\"211\",]")},
            {QStringLiteral("start"), 0},
            {QStringLiteral("count"), 20}};
}

using UserDefaultsTest = AppHomeTest;

// A write replaces the file (a new one renamed over it), so the inode tells whether it was written.
ino_t inodeOf(const QString &path)
{
    // Compare across one write at a time. The new file exists beside the old one until the rename,
    // so their inodes differ, but after a second write the first number may be in use again. A
    // failed stat gives 0, which is why callers check their starting value against 0.
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(UserDefaultsTest, RoundTripAcrossARestartKeepsTypes)
{
    {
        UserDefaults store(settingsPath(home));
        ASSERT_TRUE(store.setValue(QStringLiteral("userConfig"),
                                   QVariantMap{{QStringLiteral("user_last_score"), QStringLiteral("600")},
                                               {QStringLiteral("gaokao_max_score"), 750},
                                               {QStringLiteral("ratio"), 0.25},
                                               {QStringLiteral("user_didLogin"), true},
                                               {QStringLiteral("recommend_filter_param_dict"), filterDictionary()},
                                               {QStringLiteral("list"), QVariantList{1, QStringLiteral("two")}}}));
    }
    // The first store is gone by now, so what this one returns can only have come from the file.
    UserDefaults restarted(settingsPath(home));
    const QVariantMap user = restarted.dictionary(QStringLiteral("userConfig"));

    // The text "600" and the number 750 would both pass toInt(), so types are checked apart from
    // values.
    EXPECT_EQ(user.value(QStringLiteral("user_last_score")).typeId(), QMetaType::QString);
    EXPECT_EQ(user.value(QStringLiteral("user_last_score")).toString(), QStringLiteral("600"));
    // Only text is ruled out here. JSON has a single number type, so whether 750 returns as an
    // integer or a double is left open.
    EXPECT_NE(user.value(QStringLiteral("gaokao_max_score")).typeId(), QMetaType::QString);
    EXPECT_EQ(user.value(QStringLiteral("gaokao_max_score")).toInt(), 750);
    EXPECT_DOUBLE_EQ(user.value(QStringLiteral("ratio")).toDouble(), 0.25);
    EXPECT_EQ(user.value(QStringLiteral("user_didLogin")).typeId(), QMetaType::Bool);
    EXPECT_TRUE(user.value(QStringLiteral("user_didLogin")).toBool());
    const QVariant filter = user.value(QStringLiteral("recommend_filter_param_dict"));
    ASSERT_EQ(filter.typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(filter.toMap().value(QStringLiteral("sch_type")).toString(), QStringLiteral("[\"985\",\"211\",]"));
    EXPECT_EQ(filter.toMap().value(QStringLiteral("loc_name")).toString(), QStringLiteral("北京"));
    EXPECT_EQ(filter.toMap().value(QStringLiteral("count")).toInt(), 20);
    EXPECT_NE(filter.toMap().value(QStringLiteral("count")).typeId(), QMetaType::QString);
    EXPECT_EQ(user.value(QStringLiteral("list")).toList().size(), 2);
}

TEST_F(UserDefaultsTest, SavingOneEntryLeavesTheOtherAsItWas)
{
    UserDefaults store(settingsPath(home));
    store.setValue(QStringLiteral("AppConfig"), QVariantMap{{QStringLiteral("current_location"), QStringLiteral("广东")}});
    store.setValue(QStringLiteral("userConfig"), QVariantMap{{QStringLiteral("user_wenli"), QStringLiteral("wen")}});
    // Only userConfig changes, yet a save replaces the whole file, so AppConfig has to be written
    // along with it or it would be lost.
    store.setValue(QStringLiteral("userConfig"), QVariantMap{{QStringLiteral("user_wenli"), QStringLiteral("li")}});

    UserDefaults restarted(settingsPath(home));
    EXPECT_EQ(restarted.dictionary(QStringLiteral("AppConfig")),
              (QVariantMap{{QStringLiteral("current_location"), QStringLiteral("广东")}}));
    EXPECT_EQ(restarted.dictionary(QStringLiteral("userConfig")).value(QStringLiteral("user_wenli")).toString(),
              QStringLiteral("li"));
}

TEST_F(UserDefaultsTest, SettingAnAbsentValueRemovesTheKey)
{
    UserDefaults store(settingsPath(home));
    store.setValue(QStringLiteral("a"), 1);
    store.setValue(QStringLiteral("b"), QStringLiteral("x"));
    ASSERT_TRUE(store.setValue(QStringLiteral("a"), QVariant()));
    // An invalid QVariant and one that holds nullptr both mean "no value". Each must remove its
    // key, in the running store and in the file that the reopened one reads.
    ASSERT_TRUE(store.setValue(QStringLiteral("b"), QVariant::fromValue(nullptr)));
    EXPECT_FALSE(store.contains(QStringLiteral("a")));
    EXPECT_FALSE(store.contains(QStringLiteral("b")));
    EXPECT_FALSE(store.value(QStringLiteral("a")).isValid());
    UserDefaults restarted(settingsPath(home));
    EXPECT_TRUE(restarted.keys().isEmpty());
}

TEST_F(UserDefaultsTest, StoringWhatIsStoredLeavesTheFileAloneUntilAWriteHasFailed)
{
    // A folder of its own can be deleted later to make writes fail. Nothing in the test creates
    // it, so the store has to do so.
    const QString folder = home.filePath(QStringLiteral("store"));
    const QString path = folder + QStringLiteral("/settings.json");
    UserDefaults store(path);
    const QString key = QStringLiteral("userConfig");
    const QVariantMap counts{{QStringLiteral("form_count"), 3}, {QStringLiteral("score"), QStringLiteral("600")}};
    ASSERT_TRUE(store.setValue(key, counts));
    const ino_t first = inodeOf(path);
    ASSERT_NE(first, ino_t(0));

    EXPECT_TRUE(store.setValue(key, counts));
    // Removing a key that is not there succeeds and, like storing an equal value, must not touch
    // the file.
    EXPECT_TRUE(store.remove(QStringLiteral("absent")));
    EXPECT_EQ(inodeOf(path), first) << "nothing changed, nothing written";

    QVariantMap retyped = counts;
    retyped.insert(QStringLiteral("score"), 600); // a number is not the text it reads as
    ASSERT_TRUE(store.setValue(key, retyped));
    EXPECT_NE(inodeOf(path), first);

    // A write that fails keeps the value in memory; storing it again must write it, not skip it.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        QFile blocker(folder); // a file where the folder was: nothing can be written under it
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QStringList logLines;
    Logger::setCaptureHook([&](Logger::Level, const QString &line) { logLines << line; }, false);
    EXPECT_FALSE(store.setValue(QStringLiteral("k"), 1));
    // The hook refers to the local logLines, so it has to come off before the test returns.
    Logger::setCaptureHook({});
    EXPECT_FALSE(logLines.isEmpty()) << "a failed write is reported";
    ASSERT_TRUE(QFile::remove(folder));
    // The same key and value as in the failed call. A store that compared only with its memory
    // would find them equal and skip the write, so it has to remember that its last write failed.
    EXPECT_TRUE(store.setValue(QStringLiteral("k"), 1));
    UserDefaults restarted(path);
    EXPECT_EQ(restarted.value(QStringLiteral("k")).toInt(), 1);
    // The folder was deleted with the old file in it. The score can be in the new file only
    // because a successful write saves what is held in memory, not just the key that was set.
    const QVariant score = restarted.dictionary(key).value(QStringLiteral("score"));
    EXPECT_NE(score.typeId(), QMetaType::QString);
    EXPECT_EQ(score.toInt(), 600);
}

// A dictionary read and stored back is known to be stored without its JSON being made: only a value
// equal to the one read, type for type, is; one that merely converts to it is stored as given.
TEST_F(UserDefaultsTest, ADictionaryStoredBackAsReadIsNotWrittenAndOneThatOnlyConvertsIs)
{
    const QString key = QStringLiteral("userConfig");
    const QVariantMap nested{{QStringLiteral("tags"), QVariantList{QStringLiteral("985"), 2.5}},
                             {QStringLiteral("filter"), QVariantMap{{QStringLiteral("wl"), QStringLiteral("li")}}}};
    // stored goes in first, given is stored over it, and written tells whether that must replace
    // the file. In "a number for a flag", true is stored and 1 is given: a comparison that
    // converts would call them equal and leave true in the file.
    const struct
    {
        const char *what;
        QVariant stored;
        QVariantMap given;
        bool written;
    } cases[] = {
        {"the same flags and texts", QVariantMap{{QStringLiteral("on"), true}, {QStringLiteral("wl"), QStringLiteral("li")}},
         {{QStringLiteral("on"), true}, {QStringLiteral("wl"), QStringLiteral("li")}}, false},
        {"the same lists and dictionaries within", nested, nested, false},
        {"a number for a flag", QVariantMap{{QStringLiteral("on"), true}}, {{QStringLiteral("on"), 1}}, true},
        {"a text for a number", QVariantMap{{QStringLiteral("n"), 3}}, {{QStringLiteral("n"), QStringLiteral("3")}}, true},
        {"one entry more", QVariantMap{{QStringLiteral("a"), 1}}, {{QStringLiteral("a"), 1.0}, {QStringLiteral("b"), 2.0}}, true},
        {"a list one item shorter", nested,
         {{QStringLiteral("tags"), QVariantList{QStringLiteral("985")}}, {QStringLiteral("filter"), nested.value(QStringLiteral("filter"))}},
         true},
        {"an empty dictionary where a text is stored", QStringLiteral("text"), {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = settingsPath(home);
        // Each case starts without a file, so nothing from the case before can be loaded.
        QFile::remove(path);
        UserDefaults store(path);
        ASSERT_TRUE(store.setValue(key, c.stored));
        store.dictionary(key); // read, as a screen reads its config before storing it
        const ino_t before = inodeOf(path);
        ASSERT_NE(before, ino_t(0));

        ASSERT_TRUE(store.setValue(key, c.given));
        EXPECT_EQ(inodeOf(path) != before, c.written);
        UserDefaults restarted(path);
        // Both sides are compared as JSON values, so a number that returns in another numeric type
        // still matches, while true and 1 do not.
        const QJsonValue given = QJsonValue::fromVariant(c.given);
        EXPECT_EQ(QJsonValue::fromVariant(restarted.value(key)), given) << "what is stored is what was given";
        // The running store has to agree with the file as well. A skipped write that should have
        // happened, or a cache that was not renewed, would show here.
        EXPECT_EQ(QJsonValue::fromVariant(store.value(key)), given);
    }
}

TEST_F(UserDefaultsTest, ADictionaryReadAfterAChangeIsTheOneNowStored)
{
    // Reads are served from memory; every kind of change must show in the next read.
    UserDefaults store(settingsPath(home));
    const QString key = QStringLiteral("userConfig");
    store.setValue(key, QVariantMap{{QStringLiteral("score"), QStringLiteral("600")}});
    // This read gives the store the chance to keep a ready dictionary. Without it, the checks
    // after the next change could pass even if an outdated copy were handed out.
    ASSERT_EQ(store.dictionary(key).value(QStringLiteral("score")).toString(), QStringLiteral("600"));

    store.setValue(key, QVariantMap{{QStringLiteral("score"), QStringLiteral("610")}});
    EXPECT_EQ(store.dictionary(key).value(QStringLiteral("score")).toString(), QStringLiteral("610"));

    store.remove(key);
    EXPECT_TRUE(store.dictionary(key).isEmpty());

    // A second store on the same path changes the file without the first one knowing. The first
    // keeps its own content until reload() is called, so two open stores do not see each other's
    // changes.
    UserDefaults other(settingsPath(home));
    other.setValue(key, QVariantMap{{QStringLiteral("score"), QStringLiteral("620")}});
    EXPECT_TRUE(store.dictionary(key).isEmpty()) << "no read of the file between reloads";
    store.reload();
    EXPECT_EQ(store.dictionary(key).value(QStringLiteral("score")).toString(), QStringLiteral("620"));

    // QVariantMap is implicitly shared, so copy may share its data with the store until the insert
    // detaches it.
    QVariantMap copy = store.dictionary(key);
    copy.insert(QStringLiteral("score"), QStringLiteral("1"));
    EXPECT_EQ(store.dictionary(key).value(QStringLiteral("score")).toString(), QStringLiteral("620"))
        << "a reader's change to its copy stays out of the store";
}

TEST_F(UserDefaultsTest, FileIsReadableByTheOwnerOnly)
{
    UserDefaults store(settingsPath(home));
    store.setValue(QStringLiteral("k"), 1);
    // The store made this file itself, so these are the permissions its own way of writing leaves
    // behind.
    const auto perms = QFile::permissions(settingsPath(home));
    EXPECT_TRUE(perms & QFileDevice::ReadOwner);
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

TEST_F(UserDefaultsTest, DamagedFileGivesAnEmptyStoreAndIsKeptAside)
{
    QStringList logLines;
    Logger::setCaptureHook([&](Logger::Level, const QString &line) { logLines << line; }, false);
    // Three kinds of damage: JSON that breaks off, valid JSON whose root is not an object, and
    // bytes that are no JSON. The last one needs its length of 9 spelled out because it begins
    // with a zero byte, where a C string would end.
    for (const QByteArray &damage : {QByteArray("{\"userConfig\": {\"user_last"), QByteArray("[1,2,3]"), QByteArray("\x00\x01garbage", 9)}) {
        QFile file(settingsPath(home));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damage);
        file.close();

        UserDefaults store(settingsPath(home));
        EXPECT_TRUE(store.keys().isEmpty());
        // Opening alone must move the damaged file out of the way, before a save could replace it
        // and lose its content.
        EXPECT_FALSE(QFile::exists(settingsPath(home)));
        const QStringList aside = QDir(home.path()).entryList({QStringLiteral("settings.json.damaged-*")});
        ASSERT_FALSE(aside.isEmpty());
        // The folder may still hold files set aside in earlier rounds, so the loop looks for one
        // whose bytes equal this round's damage.
        bool keptWhole = false;
        for (const QString &name : aside) {
            QFile kept(home.filePath(name));
            kept.open(QIODevice::ReadOnly);
            keptWhole = keptWhole || kept.readAll() == damage;
        }
        EXPECT_TRUE(keptWhole);

        // The store works again from empty.
        ASSERT_TRUE(store.setValue(QStringLiteral("fresh"), true));
        // A temporary store reads the file afresh, which shows that the value reached the disk and
        // not just the memory of store.
        EXPECT_TRUE(UserDefaults(settingsPath(home)).value(QStringLiteral("fresh")).toBool());
        QFile::remove(settingsPath(home));
    }
    Logger::setCaptureHook({});
    // Three rounds, so at least three log lines must mention the damage.
    EXPECT_GE(logLines.filter(QStringLiteral("damaged")).size(), 3);
}

TEST_F(UserDefaultsTest, StandardStoreFollowsTheAppHome)
{
    UserDefaults::standard().setValue(QStringLiteral("marker"), QStringLiteral("first home"));
    EXPECT_EQ(UserDefaults::standard().filePath(), settingsPath(home));
    {
        TempHome other;
        // A standard store tied to the path of its first use would still find the marker here.
        // Once other is gone, the first home's values must be back.
        EXPECT_FALSE(UserDefaults::standard().contains(QStringLiteral("marker")));
    }
    EXPECT_EQ(UserDefaults::standard().value(QStringLiteral("marker")).toString(), QStringLiteral("first home"));
}

// ---- kill while saving ----

QVariantMap generation(int i)
{
    // Large enough that a kill often lands inside a write.
    const QString filler(200000, QLatin1Char(i % 2 ? 'b' : 'a'));
    return {{QStringLiteral("generation"), i}, {QStringLiteral("filler"), filler}, {QStringLiteral("tail"), QStringLiteral("end")}};
}

TEST(UserDefaultsChild, SaveLoop)
{
    // An ordinary test run meets this case as well and must not enter the save loop, so only a
    // process marked as the "settings" child goes on.
    if (!KillWhileSaving::isChild("settings"))
        GTEST_SKIP() << "runs only as the child of KilledWhileSavingLeavesAWholeDocument";
    KillWhileSaving::childLoop([](int i) {
        UserDefaults::standard().setValue(QStringLiteral("userConfig"), generation(i));
    });
}

TEST_F(UserDefaultsTest, KilledWhileSavingLeavesAWholeDocument)
{
    for (int round = 0; round < 4; ++round) {
        // The delay grows with the round, 5, 20, 35 and 50, so that the kills fall at different
        // points of the saving.
        ASSERT_TRUE(KillWhileSaving::runAndKill(QStringLiteral("UserDefaultsChild.SaveLoop"), "settings", home.path(), 5 + round * 15));

        // Reads the raw file before a store opens it. Opening would move a damaged file aside, and
        // the fault would no longer be visible here.
        QFile file(settingsPath(home));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << "round " << round;
        const QJsonObject user = doc.object().value(QStringLiteral("userConfig")).toObject();
        // The default of -1 tells a missing number apart from generation 0, which is valid.
        const int gen = user.value(QStringLiteral("generation")).toInt(-1);
        ASSERT_GE(gen, 0);
        // The parent can't know which save was the last to finish, so it rebuilds the expected
        // filler from the number found in the file.
        EXPECT_EQ(user.value(QStringLiteral("filler")).toString(), generation(gen).value(QStringLiteral("filler")).toString());
        EXPECT_EQ(user.value(QStringLiteral("tail")).toString(), QStringLiteral("end"));
        UserDefaults reopened(settingsPath(home));
        EXPECT_EQ(reopened.dictionary(QStringLiteral("userConfig")).value(QStringLiteral("generation")).toInt(), gen);
    }
    // Each round also opened a store, which would have set a damaged file aside under such a name.
    // None may have appeared.
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("settings.json.damaged-*")}).isEmpty());
}

TEST_F(UserDefaultsTest, KilledAtStartUpOrInTheFirstWriteLeavesNoPartFileAndNoLeftover)
{
    using KillWhileSaving::Moment;
    // Says when to kill the child: a moment in its run, and a delay in milliseconds that goes with
    // it.
    struct Strike
    {
        Moment moment;
        int settleMs;
    };
    // The start-up strikes are spread over 200 ms, while those at the first save lie within 8 ms.
    const Strike strikes[] = {{Moment::StartUp, 0},   {Moment::StartUp, 60},  {Moment::StartUp, 200},
                              {Moment::FirstSave, 0}, {Moment::FirstSave, 1}, {Moment::FirstSave, 3},
                              {Moment::FirstSave, 8}};
    for (const Strike &strike : strikes) {
        SCOPED_TRACE(testing::Message() << "moment " << int(strike.moment) << ", " << strike.settleMs << " ms");
        // Each strike gets a home of its own, so the write it hits is the very first one there.
        QTemporaryDir fresh;
        ASSERT_TRUE(KillWhileSaving::runAndKill(QStringLiteral("UserDefaultsChild.SaveLoop"), "settings", fresh.path(),
                                                strike.settleMs, strike.moment));
        const QString path = QDir(fresh.path()).filePath(QStringLiteral("settings.json"));
        // -1 stands for "no settings file". A kill before the first save has finished may leave
        // none, and that is a valid outcome; a file that does exist must be whole.
        int gen = -1;
        if (QFile::exists(path)) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Text that does not parse gives an empty object, so gen stays at -1 and the next
            // check stops the test.
            const QJsonObject user = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("userConfig")).toObject();
            gen = user.value(QStringLiteral("generation")).toInt(-1);
            ASSERT_GE(gen, 0) << "a settings file that is not whole";
            EXPECT_EQ(user.value(QStringLiteral("tail")).toString(), QStringLiteral("end"));
        }
        // Opening the store clears what the killed write left beside the file, and loses nothing.
        UserDefaults reopened(path);
        const QVariantMap user = reopened.dictionary(QStringLiteral("userConfig"));
        // The store has to agree with the raw file: the same generation, or no entry at all where
        // no file was found.
        EXPECT_EQ(user.contains(QStringLiteral("generation")) ? user.value(QStringLiteral("generation")).toInt() : -1, gen);
        // The question mark asks for at least one more character, so settings.json itself is left
        // out while names that go on with ".tmp-" or ".damaged-" are caught.
        EXPECT_EQ(QDir(fresh.path()).entryList({QStringLiteral("settings.json?*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

TEST_F(UserDefaultsTest, OpeningRemovesTemporaryFilesLeftBesideTheSettings)
{
    {
        UserDefaults store(settingsPath(home));
        ASSERT_TRUE(store.setValue(QStringLiteral("kept"), 1));
    }
    const QString leftover = settingsPath(home) + QStringLiteral(".tmp-00c0ffee00c0ffee");
    // Shares the beginning "settings.json" with the leftover but not the ".tmp-" part, so a
    // cleanup that went by the beginning alone would delete it.
    const QString unrelated = home.filePath(QStringLiteral("settings.json-notes"));
    for (const QString &path : {leftover, unrelated}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"half");
    }
    UserDefaults reopened(settingsPath(home));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(unrelated)) << "only the store's own temporary files go";
    EXPECT_EQ(reopened.value(QStringLiteral("kept")).toInt(), 1);
}

} // namespace
