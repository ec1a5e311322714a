/*
 * Checks that fonts handed over for delayed warming stay cold until the delay has passed, then all
 * become warm, and that destroying the owner first cancels the work.
 */
#include "ui/FontWarmer.h"
#include "ui/Fonts.h"

#include <QFont>
#include <QObject>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Sizes no screen uses, so that nothing warmed them before.
QFont unusedSize(const char *face, qreal size)
{
    return Fonts::fontWithName(QString::fromLatin1(face), size);
}

} // namespace

TEST(FontWarmerTest, WarmsEachFontAfterTheDelayOncePerProcess)
{
    const QList<QFont> fonts{unusedSize("STHeitiSC-Light", 37.25), unusedSize("HelveticaNeue-Thin", 41.75)};
    for (const QFont &f : fonts)
        ASSERT_FALSE(FontWarmer::isWarm(f));
    QObject owner;
    FontWarmer::warmLater(&owner, fonts, 30);
    EXPECT_FALSE(FontWarmer::isWarm(fonts.first())) << "warmed before its delay";
    // Runs the event loop until both fonts are warm and fails after five seconds; the delay is
    // only the earliest moment.
    QTRY_VERIFY_WITH_TIMEOUT(FontWarmer::isWarm(fonts.at(0)) && FontWarmer::isWarm(fonts.at(1)), 5000);
    // A font warmed now stays warm; warming it again is nothing.
    FontWarmer::warm(fonts.first());
    EXPECT_TRUE(FontWarmer::isWarm(fonts.first()));
}

TEST(FontWarmerTest, NothingIsWarmedOnceTheOwnerIsGone)
{
    const QFont font = unusedSize("STHeitiSC-Medium", 43.5);
    ASSERT_FALSE(FontWarmer::isWarm(font));
    auto owner = std::make_unique<QObject>();
    FontWarmer::warmLater(owner.get(), {font}, 20);
    owner.reset();
    // Waits far longer than the delay of 20, so that a warming still pending would show.
    QTest::qWait(150);
    EXPECT_FALSE(FontWarmer::isWarm(font));
}
