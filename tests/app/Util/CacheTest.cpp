/*
 * Checks the on-disk cache behind FileOperateUtil and BaseCacheUtil: what a write leaves in the
 * folder, what a read gives for odd content, and what survives when the writing process is killed.
 * Tests on the CacheFolder fixture work in a temporary home and collect log lines through a
 * capture hook, while writeRaw plants files without going through the code under test. The kill
 * tests name CacheChild.WriteLoop to KillWhileSaving, which runs it as a child process, and then
 * read the file that child left. Both sides build the expected bytes with payload, so a file can
 * be recognised as one complete write or as something else.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <thread>

#include "KillWhileSaving.h"
#include "TempHome.h"
#include "Util/BaseCacheUtil.h"
#include "Util/FileOperateUtil.h"
#include "foundation/AppFolders.h"
#include "foundation/Logger.h"

namespace {

// The hook set here captures this fixture, so it has to be taken away in TearDown, before logLines
// is destroyed; a later log line would otherwise reach a list that no longer exists.
class CacheFolder : public AppHomeTest
{
protected:
    void SetUp() override
    {
        Logger::setCaptureHook([this](Logger::Level, const QString &line) { logLines << line; }, false);
    }
    void TearDown() override { Logger::setCaptureHook({}); }

    // Puts exact bytes under a cache name without the checks or logging of FileOperateUtil, so a
    // test can plant content that writeFile would not produce. It makes the folder itself, because
    // a fresh home has none, and relies on the folder path ending in a slash.
    static void writeRaw(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(FileOperateUtil::getCacheDirPath());
        QFile file(FileOperateUtil::getCacheDirPath() + name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }

    QStringList logLines;
};

TEST_F(CacheFolder, FirstWriteCreatesTheFolderAndTheFile)
{
    const QString dir = FileOperateUtil::getCacheDirPath();
    EXPECT_TRUE(dir.endsWith(QStringLiteral("/BrightpathCache/")));
    EXPECT_TRUE(dir.startsWith(AppFolders::cachesDirectory()));
    // Asking for the path must not create the folder; otherwise the creation checked after the
    // first write would prove nothing.
    EXPECT_FALSE(QDir(dir).exists());

    ASSERT_TRUE(FileOperateUtil::writeFile(QStringLiteral("第一"), QStringLiteral("addForm.db")));
    EXPECT_TRUE(QDir(dir).exists());
    EXPECT_TRUE(FileOperateUtil::checkFileExists(QStringLiteral("addForm.db")));
    EXPECT_FALSE(logLines.filter(QStringLiteral("Create dir success")).isEmpty());
    EXPECT_FALSE(logLines.filter(QStringLiteral("Create file success")).isEmpty());

    ASSERT_TRUE(FileOperateUtil::writeFile(QStringLiteral("第二"), QStringLiteral("addForm.db")));
    EXPECT_EQ(FileOperateUtil::readFile(QStringLiteral("addForm.db")).value_or(QString()), QStringLiteral("第二"));
    // Hidden entries are listed too, so a temporary file left by the overwrite would show up even
    // under a dot name.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("addForm.db")});
}

// Tells apart three things that look alike in the text: a JSON null, the string "null", and a word
// containing those letters. Any clean-up of the raw text that strips "null" would turn "Annulla"
// into "Ana" or lose the remarks key, which must stay present with a null value.
TEST_F(CacheFolder, CachedFormWithJsonNullAndTheWordNullReadsBackWhole)
{
    const QVariantMap form{
        {QStringLiteral("name"), QStringLiteral("null")},
        {QStringLiteral("remarks"), QVariant::fromValue(nullptr)},
        {QStringLiteral("school"), QStringLiteral("Annulla 学院")},
        {QStringLiteral("batches"), QVariantList{QVariantMap{{QStringLiteral("batch"), QStringLiteral("bk1")}, {QStringLiteral("sch"), QVariant::fromValue(nullptr)}}}},
        {QStringLiteral("score"), 600}};
    BaseCacheUtil::sharedInstance().storeLocalDataToCache(form, QStringLiteral("addForm.db"));
    const QVariant read = BaseCacheUtil::sharedInstance().getCachedLocalData(QStringLiteral("addForm.db"));
    ASSERT_EQ(read.typeId(), QMetaType::QVariantMap);
    const QVariantMap map = read.toMap();
    EXPECT_EQ(map.value(QStringLiteral("name")).toString(), QStringLiteral("null"));
    EXPECT_TRUE(map.contains(QStringLiteral("remarks")));
    EXPECT_EQ(map.value(QStringLiteral("remarks")).typeId(), QMetaType::Nullptr);
    EXPECT_EQ(map.value(QStringLiteral("school")).toString(), QStringLiteral("Annulla 学院"));
    EXPECT_EQ(map.value(QStringLiteral("batches")).toList().first().toMap().value(QStringLiteral("batch")).toString(), QStringLiteral("bk1"));
    EXPECT_EQ(map.value(QStringLiteral("score")).toInt(), 600);
}

TEST_F(CacheFolder, NothingForMissingBlankNonJsonOrBareNullFiles)
{
    EXPECT_FALSE(BaseCacheUtil::sharedInstance().getCachedLocalData(QStringLiteral("never.db")).isValid());
    // Each content gives an invalid QVariant for its own reason: no bytes, whitespace, plain text,
    // an object never closed, a bare null that is valid JSON but holds nothing, and bytes that are
    // not UTF-8 ahead of a well-formed {}.
    const std::pair<const char *, QByteArray> files[] = {
        {"empty.db", QByteArray()}, {"blank.db", QByteArray(" \n\t ")}, {"text.db", QByteArray("not json at all")},
        {"half.db", QByteArray("{\"name\":\"x\"")}, {"null.db", QByteArray("null")}, {"binary.db", QByteArray("\xff\xfe{}", 4)}};
    for (const auto &[name, bytes] : files) {
        writeRaw(QString::fromLatin1(name), bytes);
        EXPECT_FALSE(BaseCacheUtil::sharedInstance().getCachedLocalData(QString::fromLatin1(name)).isValid()) << name;
    }
    // The counterpart to the refusals above: a top-level array is accepted as well as an object.
    writeRaw(QStringLiteral("list.db"), QByteArray("[{\"id\":1}]"));
    EXPECT_EQ(BaseCacheUtil::sharedInstance().getCachedLocalData(QStringLiteral("list.db")).toList().size(), 1);
}

TEST_F(CacheFolder, ReadOfMissingOrNonUtf8FileIsNothing)
{
    EXPECT_FALSE(FileOperateUtil::readFile(QStringLiteral("missing.db")).has_value());
    // The byte E9 opens a three-byte UTF-8 sequence that the file never finishes, so reading as
    // text must give nothing, while readData hands back the same four bytes untouched.
    writeRaw(QStringLiteral("latin1.db"), QByteArray("caf\xe9", 4));
    EXPECT_FALSE(FileOperateUtil::readFile(QStringLiteral("latin1.db")).has_value());
    EXPECT_EQ(FileOperateUtil::readData(QStringLiteral("latin1.db")).value_or(QByteArray()), QByteArray("caf\xe9", 4));
}

TEST_F(CacheFolder, DeletingAMissingFileIsQuietAndAnExistingOneIsLogged)
{
    EXPECT_FALSE(FileOperateUtil::deleteFile(QStringLiteral("addForm.db")));
    EXPECT_TRUE(logLines.isEmpty());

    BaseCacheUtil::sharedInstance().storeNSDataToCache(QByteArray("{}"), QStringLiteral("addForm.db"));
    // Storing the file logs lines of its own; they are dropped so that what follows belongs to the
    // delete.
    logLines.clear();
    EXPECT_TRUE(FileOperateUtil::deleteFile(QStringLiteral("addForm.db")));
    EXPECT_FALSE(FileOperateUtil::checkFileExists(QStringLiteral("addForm.db")));
    ASSERT_EQ(logLines.filter(QStringLiteral("Remove file success")).size(), 1);
    EXPECT_TRUE(logLines.filter(QStringLiteral("Remove file success")).first().contains(QStringLiteral("addForm.db")));
}

TEST_F(CacheFolder, NamesOutsideTheFolderAreRefused)
{
    // A parent path, a subfolder, the parent itself and the empty name, which would point at the
    // folder. Writing and checking must both refuse each one, so neither can reach past the cache
    // folder.
    for (const char *name : {"../settings.json", "a/b.db", "..", ""}) {
        EXPECT_FALSE(FileOperateUtil::writeFile(QStringLiteral("x"), QString::fromLatin1(name))) << name;
        EXPECT_FALSE(FileOperateUtil::checkFileExists(QString::fromLatin1(name))) << name;
    }
    EXPECT_FALSE(QFile::exists(AppFolders::cachesDirectory() + QStringLiteral("/settings.json")));
}

TEST(BaseCacheUtilInstance, OneInstanceEvenWhenFirstAskedFromTwoThreads)
{
    BaseCacheUtil *a = nullptr;
    BaseCacheUtil *b = nullptr;
    // Each thread writes its own pointer and both are joined before the comparison, so the test
    // adds no data race to the one it looks for.
    std::thread t1([&] { a = &BaseCacheUtil::sharedInstance(); });
    std::thread t2([&] { b = &BaseCacheUtil::sharedInstance(); });
    t1.join();
    t2.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, &BaseCacheUtil::sharedInstance());
}

// ---- a write that dies half way ----

QByteArray payload(int i)
{
    // 300000 equal letters, then # and a digit, 300002 bytes in all. Even i gives x...#0 and odd i
    // gives y...#1, so a shortened file or a mix of two writes equals neither payload.
    return QByteArray(300000, i % 2 ? 'y' : 'x') + "#" + QByteArray::number(i % 2);
}

TEST(CacheChild, WriteLoop)
{
    // In an ordinary run this test skips itself. The word "cache" must match the one the kill
    // tests pass to runAndKill, or the child would skip too and write nothing.
    if (!KillWhileSaving::isChild("cache"))
        GTEST_SKIP() << "runs only as the child of AWriteKilledHalfWayLeavesTheOldFile";
    KillWhileSaving::childLoop([](int i) { FileOperateUtil::writeDataToFile(payload(i), QStringLiteral("addForm.db")); });
}

TEST_F(CacheFolder, AWriteKilledHalfWayLeavesTheOldFile)
{
    Logger::setCaptureHook({});
    // The rounds share one home, so from the second on the child starts over the file the previous
    // round left. The waits are 3, 14, 25 and 36 ms, which moves the kill to different points of
    // the writing.
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(KillWhileSaving::runAndKill(QStringLiteral("CacheChild.WriteLoop"), "cache", home.path(), 3 + round * 11));
        // A missing file becomes an empty array here, which equals neither payload, so losing the
        // file fails the round just as a torn one does.
        const QByteArray bytes = FileOperateUtil::readData(QStringLiteral("addForm.db")).value_or(QByteArray());
        EXPECT_TRUE(bytes == payload(0) || bytes == payload(1)) << "round " << round << ", " << bytes.size() << " bytes";
    }
}

TEST_F(CacheFolder, KilledAtStartUpOrInTheFirstWriteLeavesNoEmptyFileAndNoLeftover)
{
    Logger::setCaptureHook({});
    using KillWhileSaving::Moment;
    struct Strike
    {
        Moment moment;
        int settleMs;
    };
    // Moment says which stage of the child the kill is tied to, settleMs how long to wait beyond
    // it.
    const Strike strikes[] = {{Moment::StartUp, 0},   {Moment::StartUp, 60},  {Moment::StartUp, 200},
                              {Moment::FirstSave, 0}, {Moment::FirstSave, 1}, {Moment::FirstSave, 2},
                              {Moment::FirstSave, 5}};
    for (const Strike &strike : strikes) {
        SCOPED_TRACE(testing::Message() << "moment " << int(strike.moment) << ", " << strike.settleMs << " ms");
        // A home of its own per strike: the cache folder and the file do not exist before the child.
        TempHome fresh;
        ASSERT_TRUE(KillWhileSaving::runAndKill(QStringLiteral("CacheChild.WriteLoop"), "cache", fresh.path(),
                                                strike.settleMs, strike.moment));
        // Asked again in each pass, because the cache folder follows the home in force, which is
        // now the fresh one.
        const QString path = FileOperateUtil::getCacheDirPath() + QStringLiteral("addForm.db");
        // No file at all is a fair outcome of such an early kill, but an empty or partial one is
        // not. It is read with QFile because readData would already tidy the folder.
        if (QFile::exists(path)) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            EXPECT_TRUE(bytes == payload(0) || bytes == payload(1)) << bytes.size() << " bytes";
        }
        // Reading the file clears what a killed write left beside it.
        const auto read = FileOperateUtil::readData(QStringLiteral("addForm.db"));
        EXPECT_EQ(read.has_value(), QFile::exists(path));
        const QStringList rest = QDir(FileOperateUtil::getCacheDirPath()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_TRUE(rest.isEmpty() || rest == QStringList{QStringLiteral("addForm.db")}) << rest.join(u' ').toStdString();
    }
}

// Leftovers are cleared per file name: reading addForm.db removes its own stray copy and leaves
// that of other.db, which goes when other.db is written. Clearing every stray copy at once could
// take the temporary file of a write still under way for another name.
TEST_F(CacheFolder, TheFirstReadOrWriteRemovesTemporaryFilesLeftBesideTheFile)
{
    // As a process killed while writing leaves them: the file whole, half-written copies beside it.
    writeRaw(QStringLiteral("addForm.db"), "old");
    const QString leftover = FileOperateUtil::getCacheDirPath() + QStringLiteral("addForm.db.tmp-0123456789abcdef");
    const QString other = FileOperateUtil::getCacheDirPath() + QStringLiteral("other.db.tmp-0123456789abcdef");
    for (const QString &path : {leftover, other})
        writeRaw(QFileInfo(path).fileName(), "half");
    EXPECT_EQ(FileOperateUtil::readData(QStringLiteral("addForm.db")), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(other)) << "another file's leftovers wait for that file";
    ASSERT_TRUE(FileOperateUtil::writeDataToFile("new", QStringLiteral("other.db")));
    EXPECT_FALSE(QFile::exists(other));
}

} // namespace
