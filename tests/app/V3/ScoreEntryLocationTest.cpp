/*
 * Checks what score entry does with the answer of the location service: whether the place becomes
 * the chosen province, what is stored, and which text or button state follows. A test first
 * scripts the fake provider and seeds the stored settings, then opens score entry, since the
 * fixture's factory runs the script at the moment the provider is created. Results are read from
 * the stored settings, the province row, the confirm button and the progress HUD.
 */
#include "ScoreEntryFixture.h"

#include "FakeServer.h"

#include "foundation/Logger.h"
#include "foundation/Strings.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class ScoreEntryLocationTest : public ScoreEntryTest
{
protected:
    void SetUp() override
    {
        ScoreEntryTest::SetUp();
        // The reply has a code and no data; the tests here look at the request that was sent, not
        // at a placement.
        server.setReply("/api/native_get_score_location", FakeServer::Reply::json({{"code", 11003}}));
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    }

    // The device is found in this place.
    void locateAt(const QString &province, const QString &city)
    {
        // Captured by value because the script runs later, when score entry creates its provider
        // and these arguments may be gone.
        scriptLocation = [province, city](FakeLocationProvider *fake) {
            fake->setLocation({30.0, 110.0});
            fake->setPlacemarks({LocationPlacemark{province, city, QStringLiteral("中国")}});
        };
    }
    void waitForLookup()
    {
        // location stays null until the factory has run, so it is tested first. The request only
        // marks the start of the lookup; settle() leaves time for its answer to reach the screen.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return location && !location->geocodeRequests().isEmpty(); }));
        settle();
    }

    // Destroyed with the fixture object, after TearDown has closed the window that sends requests
    // to it.
    FakeServer server;
};

} // namespace

// The names are stored in short form: 广西壮族自治区 becomes 广西 and 南宁市 becomes 南宁. The score is seeded
// so that confirm depends on the province alone.
TEST_F(ScoreEntryLocationTest, LocatedProvinceIsAdoptedWhenNoneIsStored)
{
    locateAt("广西壮族自治区", "南宁市");
    setUser("user_last_score", "500");
    openPushed();
    waitForLookup();
    EXPECT_EQ(app("current_location").toString(), "广西");
    EXPECT_EQ(app("current_true_location").toString(), "广西");
    EXPECT_EQ(app("current_true_city").toString(), "南宁");
    EXPECT_EQ(input->locationItemButton()->text(), "广西");
    EXPECT_EQ(input->selectLocaiton, "广西");
    EXPECT_EQ(user("gaokao_max_score").toString(), "750");
    EXPECT_TRUE(input->actionButton()->isEnabled());
    EXPECT_FALSE(ProgressHUD::isVisible());
}

TEST_F(ScoreEntryLocationTest, StoredProvinceStaysAndOnlyTheTrueLocationIsRecorded)
{
    locateAt("北京市", "北京市");
    setApp("current_location", "江苏");
    // Deliberately not 江苏's 480, so the check below can only pass if the value is written again
    // during the test.
    setUser("gaokao_max_score", "750");
    openPushed();
    waitForLookup();
    EXPECT_EQ(app("current_location").toString(), "江苏");
    EXPECT_EQ(app("current_true_location").toString(), "北京");
    EXPECT_EQ(app("current_true_city").toString(), "北京");
    EXPECT_EQ(input->selectLocaiton, "江苏");
    EXPECT_EQ(input->locationItemButton()->text(), "江苏");
    EXPECT_EQ(user("gaokao_max_score").toString(), "480"); // the stored province's maximum again
    EXPECT_FALSE(input->actionButton()->isEnabled());        // no score yet: as it was
    EXPECT_FALSE(ProgressHUD::isVisible());                  // no warning for a province not adopted
}

// The row shows the located name while the selection stays empty. With a score of 500 stored, the
// disabled button comes from the province and not from a missing score.
TEST_F(ScoreEntryLocationTest, AdoptedUnsupportedProvinceDisablesConfirmWithItsText)
{
    locateAt("西藏自治区", "拉萨市");
    setUser("user_last_score", "500");
    openPushed();
    waitForLookup();
    EXPECT_EQ(input->locationItemButton()->text(), "西藏");
    EXPECT_TRUE(input->selectLocaiton.isEmpty());
    EXPECT_FALSE(input->actionButton()->isEnabled());
    EXPECT_EQ(ProgressHUD::status(), Strings::localizedFormat("home_alert_province_no_data", {"西藏"}));
    EXPECT_TRUE(ProgressHUD::status().contains("西藏"));
}

TEST_F(ScoreEntryLocationTest, AdoptedBeijingWarnsAndConfirmStillProceeds)
{
    locateAt("北京市", "北京市");
    setUser("user_last_score", "650");
    openPushed();
    waitForLookup();
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("score_alert_cannot_calc_touch_ratio"));
    EXPECT_EQ(input->selectLocaiton, "北京");
    EXPECT_TRUE(input->actionButton()->isEnabled());
    // The fixture stretches info texts a hundredfold, so the warning would otherwise still be up
    // during the confirm.
    ProgressHUD::dismiss();
    pressConfirm();
    EXPECT_EQ(user("user_last_score").toString(), "650"); // accepted and sent
    // Exactly one request: locating and warning have sent none to this server.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.lastRequest().queryValue("loc_name"), "北京");
}

TEST_F(ScoreEntryLocationTest, AsksWhileInUseOnceAndStopsAfterTheFirstAnswer)
{
    locateAt("河南省", "郑州市");
    openPushed();
    waitForLookup();
    ASSERT_TRUE(location);
    EXPECT_EQ(location->authorizationRequests(), 1);
    EXPECT_FALSE(location->isUpdatingLocation());
    // The position differs from the first one, so an unchanged count does not come from equal
    // coordinates.
    location->deliverLocation({31.0, 112.0}); // a late update is not geocoded again
    settle();
    EXPECT_EQ(location->geocodeRequests().size(), 1);
    EXPECT_EQ(app("current_location").toString(), "河南");
}

TEST_F(ScoreEntryLocationTest, FailuresAndOtherLanguagesLeaveTheProvinceAlone)
{
    struct Case
    {
        const char *name;
        std::function<void(FakeLocationProvider *)> script;
        QLocale language;
        int errorLines; // only a place that could not be named is logged
    };
    // The English case does get a named place, yet it is neither stored nor logged as an error.
    const Case cases[] = {
        {"denied", [](FakeLocationProvider *f) { f->setAuthorizationAnswer(LocationProvider::Authorization::Denied); },
         QLocale(QLocale::Chinese, QLocale::China), 0},
        {"no fix", [](FakeLocationProvider *f) { f->setLocationError("no fix"); }, QLocale(QLocale::Chinese, QLocale::China),
         0},
        {"no placemark", [](FakeLocationProvider *f) { f->setLocation({30, 110}); f->setPlacemarks({}); },
         QLocale(QLocale::Chinese, QLocale::China), 1},
        {"english", [](FakeLocationProvider *f) {
             f->setLocation({30, 110});
             f->setPlacemarks({LocationPlacemark{"Henan", "Zhengzhou", "China"}});
         }, QLocale(QLocale::English, QLocale::UnitedStates), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new home in each pass keeps settings stored by one case out of the next.
        TempHome fresh;
        QLocale::setDefault(c.language);
        scriptLocation = c.script;
        QStringList errors;
        Logger::setCaptureHook(
            [&](Logger::Level level, const QString &line) {
                // Other components may log errors too; only lines naming this controller count.
                if (level == Logger::Level::Error && line.contains(QStringLiteral("InputViewController")))
                    errors << line;
            },
            false);
        openPushed();
        // A fixed wait, since the denied and no-fix cases have no position to geocode and
        // waitForLookup() would time out.
        TestUtil::spin(100);
        // The hook holds a reference to errors, so it is removed before that list goes out of
        // scope.
        Logger::setCaptureHook({});
        EXPECT_EQ(errors.size(), c.errorLines) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(app("current_location").isValid());
        EXPECT_FALSE(app("current_true_location").isValid());
        EXPECT_EQ(input->locationItemButton()->text(), Strings::localized("score_select_location"));
        ASSERT_TRUE(location);
        EXPECT_FALSE(location->isUpdatingLocation());
        // TearDown runs only once, after the loop, so each pass closes its own window and
        // completes the pending deletes before its home goes away.
        window.reset();
        flushDeletes();
    }
}
