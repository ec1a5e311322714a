/*
 * Drives LocationLookup through a scripted provider and checks the path it takes: ask for
 * permission if that is undecided, update until the first location, geocode it, then emit either
 * placemarksFound or failed, once. Most tests script the fake, call run() and compare the
 * collected Outcome with the provider's own counters. The last two use the system provider and the
 * factory that chooses which provider create() returns.
 */
#include "FakeLocationProvider.h"
#include "services/LocationLookup.h"
#include "services/LocationSystemProvider.h"

#include <QSignalSpy>

#include "TestUtil.h"

#include <gtest/gtest.h>

namespace {

const LocationPlacemark kNanning{QString::fromUtf8("广西壮族自治区"), QString::fromUtf8("南宁市"), "China"};

// Signals are counted, not flagged, so a lookup that ends twice shows up as 2 or as one of each.
struct Outcome
{
    int found = 0;
    int failed = 0;
    QList<LocationPlacemark> placemarks;
    QString error;
};

// Use a lookup for one run only: the handlers stay connected and write to this call's local
// Outcome, so the lookup must not emit again after the return.
Outcome run(LocationLookup &lookup, int settleMs = 30)
{
    Outcome out;
    QObject::connect(&lookup, &LocationLookup::placemarksFound,
                     [&](const LocationCoordinate &, const QList<LocationPlacemark> &p) {
                         ++out.found;
                         out.placemarks = p;
                     });
    QObject::connect(&lookup, &LocationLookup::failed, [&](const QString &e) {
        ++out.failed;
        out.error = e;
    });
    lookup.start();
    // The first signal of either kind ends the wait. If none comes within 3 seconds, both counts
    // stay 0 and the caller's expectations fail, so the result of the wait is not checked here.
    TestUtil::waitUntil([&] { return out.found + out.failed > 0; }, 3000);
    TestUtil::spin(settleMs); // anything arriving late would show up here
    return out;
}

} // namespace

TEST(LocationLookup, AsksWhileInUseLocatesOnceAndNamesThePlace)
{
    FakeLocationProvider provider;
    provider.setPlacemarks({kNanning});
    LocationLookup lookup(&provider);
    const Outcome out = run(lookup);
    EXPECT_EQ(out.found, 1);
    EXPECT_EQ(out.failed, 0);
    ASSERT_EQ(out.placemarks.size(), 1);
    EXPECT_EQ(out.placemarks.front().administrativeArea, kNanning.administrativeArea);
    EXPECT_EQ(out.placemarks.front().locality, kNanning.locality);
    EXPECT_EQ(provider.authorizationRequests(), 1);
    EXPECT_FALSE(provider.isUpdatingLocation()) << "updating stops at the first location";
    EXPECT_EQ(provider.geocodeRequests().size(), 1);
    EXPECT_FALSE(lookup.isRunning());

    // A provider that keeps sending changes nothing.
    emit provider.locationUpdated({31.2, 121.5});
    TestUtil::spin(20);
    EXPECT_EQ(provider.geocodeRequests().size(), 1);
}

TEST(LocationLookup, DoesNotAskAgainWhenAlreadyAllowed)
{
    FakeLocationProvider provider;
    // This sets the status held before the lookup starts, unlike setAuthorizationAnswer(), which
    // scripts the reply to a request. With permission already given, the request count must stay
    // 0.
    provider.setAuthorization(LocationProvider::Authorization::WhenInUse);
    provider.setPlacemarks({kNanning});
    LocationLookup lookup(&provider);
    EXPECT_EQ(run(lookup).found, 1);
    EXPECT_EQ(provider.authorizationRequests(), 0);
}

TEST(LocationLookup, EveryFailureEndsItOnceAndStopsUpdating)
{
    struct Case
    {
        const char *what;
        std::function<void(FakeLocationProvider &)> script;
        QString error;
    };
    // The cases follow the lookup's steps: permission, location, geocoding. A refusal gives the
    // same error whether it is fresh or was there before, and an empty list of placemarks counts
    // as a failure with its own text, not as a find with nothing in it.
    const Case cases[] = {
        {"person says no",
         [](FakeLocationProvider &p) { p.setAuthorizationAnswer(LocationProvider::Authorization::Denied); },
         "location access denied"},
        {"denied before",
         [](FakeLocationProvider &p) { p.setAuthorization(LocationProvider::Authorization::Denied); },
         "location access denied"},
        {"no fix", [](FakeLocationProvider &p) { p.setLocationError("no signal"); }, "no signal"},
        {"geocoder finds nothing", [](FakeLocationProvider &p) { p.setPlacemarks({}); },
         "no results were returned"},
        {"geocoder fails", [](FakeLocationProvider &p) { p.setGeocodeError("network down"); }, "network down"},
    };
    for (const Case &c : cases) {
        // A new provider for each case keeps one script from leaking into the next. It is declared
        // before the lookup that points to it, so it is destroyed after it.
        FakeLocationProvider provider;
        c.script(provider);
        LocationLookup lookup(&provider);
        const Outcome out = run(lookup);
        EXPECT_EQ(out.failed, 1) << c.what;
        EXPECT_EQ(out.found, 0) << c.what;
        EXPECT_EQ(out.error, c.error) << c.what;
        EXPECT_FALSE(provider.isUpdatingLocation()) << c.what;
        EXPECT_FALSE(lookup.isRunning()) << c.what;
    }
}

TEST(LocationLookup, GivesUpAfterItsTimeOut)
{
    FakeLocationProvider provider;
    provider.setNoLocationAnswer();
    LocationLookup lookup(&provider);
    // 20 ms is far below the 3 seconds run() waits, so the failure seen is the lookup's own
    // time-out.
    lookup.setTimeoutMs(20);
    const Outcome out = run(lookup);
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.error, "location timed out");
    EXPECT_FALSE(provider.isUpdatingLocation());

    // A location arriving after the time-out is not geocoded.
    emit provider.locationUpdated({31.2, 121.5});
    TestUtil::spin(20);
    EXPECT_TRUE(provider.geocodeRequests().isEmpty());
}

TEST(LocationLookup, CancelledOrDestroyedLookupsSayNothing)
{
    FakeLocationProvider provider;
    provider.setPlacemarks({kNanning});
    int heard = 0;
    auto lookup = std::make_unique<LocationLookup>(&provider);
    // Captures the unique_ptr by reference, so each call connects to the lookup held at that
    // moment. It has to be called again once a new lookup is made.
    auto listen = [&] {
        QObject::connect(lookup.get(), &LocationLookup::placemarksFound, [&] { ++heard; });
        QObject::connect(lookup.get(), &LocationLookup::failed, [&] { ++heard; });
    };
    listen();
    lookup->start();
    lookup->cancel();
    EXPECT_FALSE(provider.isUpdatingLocation());
    // Gives an answer that was already under way the time to arrive, so that silence means it was
    // dropped.
    TestUtil::spin(20);
    EXPECT_EQ(heard, 0);

    // Destroyed right after its location arrived, while the place is being named.
    lookup = std::make_unique<LocationLookup>(&provider);
    listen();
    QObject::connect(&provider, &LocationProvider::locationUpdated, [&] { lookup.reset(); });
    TestUtil::spin(0);
    // The handler above empties the unique_ptr as soon as a location arrives, so the start goes
    // through a plain pointer that does not depend on it.
    LocationLookup *raw = lookup.get();
    raw->start();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !lookup; }));
    // The request shows that the location had been handled and naming had begun before the lookup
    // was destroyed; the answer then has no one to report to.
    EXPECT_EQ(provider.geocodeRequests().size(), 1);
    TestUtil::spin(20);
    EXPECT_EQ(heard, 0);
}

TEST(LocationLookup, ThisMachineHasNoLocationSoTheLookupFails)
{
    LocationSystemProvider provider;
    LocationLookup lookup(&provider);
    const Outcome out = run(lookup);
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.found, 0);
    EXPECT_EQ(provider.authorizationStatus(), LocationProvider::Authorization::Denied);
    EXPECT_FALSE(provider.isUpdatingLocation());
}

TEST(LocationProvider, TestsCanPutInTheirOwnProvider)
{
    std::unique_ptr<LocationProvider> system(LocationProvider::create());
    EXPECT_NE(qobject_cast<LocationSystemProvider *>(system.get()), nullptr);

    LocationProvider::setFactory([](QObject *parent) { return new FakeLocationProvider(parent); });
    std::unique_ptr<LocationProvider> fake(LocationProvider::create());
    EXPECT_NE(qobject_cast<FakeLocationProvider *>(fake.get()), nullptr);
    // The factory is shared by the whole process. An empty one brings back the system provider,
    // and without this step later create() calls in this run would still get the fake.
    LocationProvider::setFactory({});
    std::unique_ptr<LocationProvider> again(LocationProvider::create());
    EXPECT_NE(qobject_cast<LocationSystemProvider *>(again.get()), nullptr);
}
