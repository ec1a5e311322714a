/*
 * Checks the file-backed secret store: values come back under their keys, a damaged file reads as
 * empty, and secrets stay within one app home. SecretStore is used through static calls alone, so
 * its state belongs to the whole process, and resetCacheForTesting makes the next reads go to the
 * file. The fixture cases work in the fixture's home, while the last case makes two homes itself.
 * The thread cases judge the store by futures that must be ready within ten seconds.
 */
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "TempHome.h"
#include "foundation/SecretStore.h"

namespace {

using SecretStoreTest = AppHomeTest;

TEST_F(SecretStoreTest, WritesReadsAndRemovesInAnOwnerOnlyFileUnderATestHome)
{
    EXPECT_EQ(SecretStore::backend(), SecretStore::Backend::File);
    EXPECT_FALSE(SecretStore::read(QStringLiteral("user_token")).has_value());
    ASSERT_TRUE(SecretStore::write(QStringLiteral("user_token"), QStringLiteral("tok-1")));
    ASSERT_TRUE(SecretStore::write(QStringLiteral("cookie"), QStringLiteral("c=1")));
    EXPECT_EQ(SecretStore::read(QStringLiteral("user_token")).value_or(QString()), QStringLiteral("tok-1"));

    EXPECT_TRUE(SecretStore::filePath().startsWith(home.path()));
    const auto perms = QFile::permissions(SecretStore::filePath());
    // The four group and other bits are tested together, so a single one that is set fails the
    // check.
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther));

    ASSERT_TRUE(SecretStore::remove(QStringLiteral("user_token")));
    EXPECT_FALSE(SecretStore::read(QStringLiteral("user_token")).has_value());
    EXPECT_EQ(SecretStore::read(QStringLiteral("cookie")).value_or(QString()), QStringLiteral("c=1"));
    // Removing a key that was never stored counts as success, so a caller need not ask first
    // whether it exists.
    EXPECT_TRUE(SecretStore::remove(QStringLiteral("never-there")));
}

TEST_F(SecretStoreTest, ADamagedFileReadsAsNoSecretsAndCanBeWrittenAgain)
{
    // Writes straight to the store's path before this test has saved anything, which works only if
    // the folder for it already exists in a new home.
    QFile file(SecretStore::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{broken");
    file.close();
    EXPECT_FALSE(SecretStore::read(QStringLiteral("user_token")).has_value());
    ASSERT_TRUE(SecretStore::write(QStringLiteral("user_token"), QStringLiteral("again")));
    EXPECT_EQ(SecretStore::read(QStringLiteral("user_token")).value_or(QString()), QStringLiteral("again"));
}

TEST_F(SecretStoreTest, TheFirstReadRemovesTemporaryFilesAKilledWriteLeft)
{
    // As a process killed while writing leaves them: the file whole, a half-written copy beside it.
    const auto writeRaw = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        // A failed ASSERT leaves only the lambda, not the test. The file closes when the lambda
        // returns, so the bytes are in place before the store reads.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    writeRaw(SecretStore::filePath(), R"({"user_token":"tok-9"})");
    // A half-written copy holds a secret too: it must not stay lying about.
    const QString leftover = SecretStore::filePath() + QStringLiteral(".tmp-fedcba9876543210");
    writeRaw(leftover, R"({"user_token":"tok-)");
    EXPECT_EQ(SecretStore::read(QStringLiteral("user_token")).value_or(QString()), QStringLiteral("tok-9"));
    EXPECT_FALSE(QFile::exists(leftover));
}

TEST_F(SecretStoreTest, ConcurrentWritersLoseNoSecretInMemoryOrOnDisk)
{
    constexpr int kWriters = 8;
    std::vector<std::future<bool>> writers;
    // launch::async gives each writer a thread of its own; the default policy could put the calls
    // off until get() and run them one by one. The keys differ, so a writer that saved an outdated
    // copy of the whole set would drop another's secret.
    for (int i = 0; i < kWriters; ++i)
        writers.push_back(std::async(std::launch::async, [i] {
            return SecretStore::write(QStringLiteral("key-%1").arg(i), QStringLiteral("value-%1").arg(i));
        }));
    for (auto &writer : writers) {
        ASSERT_EQ(writer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_TRUE(writer.get());
    }
    // The first pass may be answered from memory, the second must come from the file. A secret
    // that overlapping saves lost on disk would show only in the second.
    for (bool restarted : {false, true}) {
        if (restarted)
            SecretStore::resetCacheForTesting(); // read the file again, as after a restart
        for (int i = 0; i < kWriters; ++i)
            EXPECT_EQ(SecretStore::read(QStringLiteral("key-%1").arg(i)).value_or(QString()), QStringLiteral("value-%1").arg(i))
                << "key " << i << (restarted ? " from the file" : " from memory");
    }
}

TEST_F(SecretStoreTest, AWorkerIsServedWithoutWaitingForTheMainThread)
{
    // The main thread does not run its loop here: a worker that needed it would not finish.
    auto worker = std::async(std::launch::async, [] {
        const bool written = SecretStore::write(QStringLiteral("user_token"), QStringLiteral("from-worker"));
        const auto read = SecretStore::read(QStringLiteral("user_token"));
        return written && read.value_or(QString()) == QStringLiteral("from-worker");
    });
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(worker.get());
    // The main thread must see the worker's value too, so the store can't keep its state per
    // thread.
    EXPECT_EQ(SecretStore::read(QStringLiteral("user_token")).value_or(QString()), QStringLiteral("from-worker"));
}

TEST(SecretStoreHomes, SecretsDoNotFollowIntoAnotherHome)
{
    TempHome first;
    SecretStore::write(QStringLiteral("user_token"), QStringLiteral("first"));
    {
        // Homes nest: this one takes over as the app home while it lives, and its end gives the
        // first one back, on which the final read depends.
        TempHome second;
        EXPECT_FALSE(SecretStore::read(QStringLiteral("user_token")).has_value());
    }
    EXPECT_EQ(SecretStore::read(QStringLiteral("user_token")).value_or(QString()), QStringLiteral("first"));
}

} // namespace
