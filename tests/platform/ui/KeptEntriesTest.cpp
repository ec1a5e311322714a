// The store kept laid-out texts are looked up in: an entry is found under its hash by what it is, the
// oldest match first, and once the store is full the entry kept longest goes, however often it was
// found.
#include "ui/KeptEntries.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Entry
{
    QString text;
    int width = 0;
};

std::shared_ptr<const Entry> entry(const QString &text, int width = 0)
{
    return std::make_shared<const Entry>(Entry{text, width});
}

std::function<bool(const Entry &)> textIs(const QString &text)
{
    return [text](const Entry &e) { return e.text == text; };
}

} // namespace

TEST(KeptEntriesTest, AnEntryIsFoundUnderItsHashByWhatItIsTheOldestMatchFirst)
{
    KeptEntries<Entry> store(8);
    const auto narrow = store.keep(1, entry(QStringLiteral("a"), 10));
    const auto other = store.keep(1, entry(QStringLiteral("b"), 10)); // the same hash, another text
    const auto wide = store.keep(1, entry(QStringLiteral("a"), 20));  // matches "a" too, kept later
    const auto apart = store.keep(2, entry(QStringLiteral("a"), 30));

    EXPECT_EQ(store.find(1, textIs(QStringLiteral("a"))), narrow) << "the oldest that matches";
    EXPECT_EQ(store.find(1, textIs(QStringLiteral("b"))), other);
    EXPECT_EQ(store.find(1, [](const Entry &e) { return e.width == 20; }), wide);
    EXPECT_EQ(store.find(2, textIs(QStringLiteral("a"))), apart) << "each hash holds its own";
    EXPECT_EQ(store.find(1, textIs(QStringLiteral("c"))), nullptr);
    EXPECT_EQ(store.find(3, textIs(QStringLiteral("a"))), nullptr);
    EXPECT_EQ(store.size(), 4);
}

TEST(KeptEntriesTest, OnceFullTheEntryKeptLongestGoesHoweverOftenItWasFound)
{
    struct Case
    {
        const char *what;
        size_t hashes[5];
    };
    // Entries under hashes of their own, all under one hash, and a mix: the same entries go either way.
    const Case cases[] = {{"each its own hash", {1, 2, 3, 4, 5}}, {"one hash", {7, 7, 7, 7, 7}}, {"a mix", {7, 8, 7, 8, 7}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KeptEntries<Entry> store(3);
        const QString texts[5] = {QStringLiteral("t0"), QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"),
                                  QStringLiteral("t4")};
        for (int i = 0; i < 3; ++i)
            store.keep(c.hashes[i], entry(texts[i]));
        for (int i = 0; i < 4; ++i)
            ASSERT_NE(store.find(c.hashes[0], textIs(texts[0])), nullptr) << "found, not kept longer for it";

        store.keep(c.hashes[3], entry(texts[3]));
        EXPECT_EQ(store.size(), 3);
        EXPECT_EQ(store.find(c.hashes[0], textIs(texts[0])), nullptr) << "the first kept went";
        for (int i = 1; i < 4; ++i)
            EXPECT_NE(store.find(c.hashes[i], textIs(texts[i])), nullptr) << i;

        store.keep(c.hashes[4], entry(texts[4]));
        EXPECT_EQ(store.size(), 3);
        EXPECT_EQ(store.find(c.hashes[1], textIs(texts[1])), nullptr) << "then the second";
        for (int i = 2; i < 5; ++i)
            EXPECT_NE(store.find(c.hashes[i], textIs(texts[i])), nullptr) << i;
    }
}
