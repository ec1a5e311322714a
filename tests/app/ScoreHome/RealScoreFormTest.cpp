// The real-score form: what it refuses before sending and why, what it sends, what it announces on
// the server's acceptance, and that skip and refusals announce nothing.
#include "../Network/NetworkTestFixture.h"

#include "Controller/BaseViewController.h"
#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Controller/User/SubmitGaokaoInfoViewController.h"
#include "Model/GaokaoInfo.h"
#include "foundation/NotificationCenter.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/SegmentedControl.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Runs the real-score form in a real window against a fake server and checks its refusals, its
// request and its announcements. SetUp stores a located province, a maximum score of 750 and a
// signed-in user, starts listening for the form's notification and presents the form. The tests
// type and click through small helpers, then compare the message on screen, the requests the
// server recorded and the payloads collected in heard. Signing in is imitated by storing a new
// token, closing the sign-in screen and posting the success notification, in that order.
class RealScoreForm : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // These three switches are static and outlive the test, so TearDown sets each of them
        // back. The scale of 100 keeps a message up long enough for a check made after waiting to
        // still find it.
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
        StepClock::setManualForTesting(true);
        // The settings are read, extended and written back as whole maps, so values already stored
        // under other keys are kept. They have to be stored before open(), because the form may
        // read them while it is built.
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("current_true_location"), QStringLiteral("河南"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(QStringLiteral("gaokao_max_score"), QStringLiteral("750"));
        user.insert(QStringLiteral("user_token"), QStringLiteral("token-9"));
        user.insert(QStringLiteral("user_didLogin"), true);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        NotificationCenter::defaultCenter().addObserver(&observer, SubmitGaokaoInfoViewController::kSubmitGaokaoInfo,
                                                        [this](const QVariant &o) { heard << o; });
        window = std::make_unique<AppWindow>();
        window->setRootViewController(new FadingNavigationController(new BaseViewController));
        window->makeKeyAndVisible();
        open();
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it is removed before the rest is taken down;
        // nothing posted while the window closes can then reach heard.
        NotificationCenter::defaultCenter().removeObserver(&observer);
        window.reset();
        // Runs the deletions that closing the window has queued while the fake server and the test
        // settings are still in place, before the base class takes them away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        StepClock::setManualForTesting(false);
        Animations::setEnabled(true);
        NetworkTest::TearDown();
    }

    // The form presented in a navigation controller of its own, as it is meant to be shown.
    void open()
    {
        form = new SubmitGaokaoInfoViewController;
        window->rootViewController()->presentViewController(new FadingNavigationController(form), false);
        settle();
    }
    // form is a QPointer and turns null when the controller is deleted, so a form that was closed
    // and destroyed counts as not open and is never dereferenced here.
    bool isOpen() const { return form && form->isViewInWindow(); }
    // The sign-in screen shown over the form, if any.
    LoginViewController *signInShown() const
    {
        // The last presented controller is taken as the topmost. With only the form presented, its
        // navigation controller has the form on top, the cast to LoginViewController fails and the
        // result is null.
        const QList<ViewController *> presented = window->presentedViewControllers();
        auto *nav = presented.isEmpty() ? nullptr : qobject_cast<NavigationController *>(presented.last());
        return nav ? qobject_cast<LoginViewController *>(nav->topViewController()) : nullptr;
    }
    // What the account screens do when a sign-in succeeds: the sign-in stored, the screen closed,
    // everyone told.
    void signInSucceeds()
    {
        // The token is stored before the success is posted, since a submission started by that
        // notification reads the stored user and is expected to carry "token-new".
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(QStringLiteral("user_token"), QStringLiteral("token-new"));
        user.insert(QStringLiteral("user_didLogin"), true);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        if (LoginViewController *login = signInShown())
            login->navigationController()->dismissViewController(false);
        // The closed sign-in screen is deleted here, so the notification below finds only the form
        // and not a screen that is on its way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
        settle();
    }
    static void settle() { TestUtil::spin(20); }
    static QString text(const char *key) { return Strings::localized(QString::fromLatin1(key)); }
    // Counts what has reached the server, so a request still travelling is not included; checks
    // for zero therefore follow a settle().
    int submissions() const
    {
        int n = 0;
        for (const auto &r : server.requests())
            n += r.path == QLatin1String("/api/save_gaokao_info") ? 1 : 0;
        return n;
    }
    void type(const QString &score)
    {
        // keyClicks adds to what the field holds, so without clearing it a second "600" would make
        // "600600".
        form->scoreField()->clear();
        QTest::keyClicks(form->scoreField(), score);
    }
    void submit()
    {
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        settle();
    }

    QObject observer;
    QVariantList heard;
    std::unique_ptr<AppWindow> window;
    QPointer<SubmitGaokaoInfoViewController> form;
};

TEST_F(RealScoreForm, RefusesABadScoreAndSaysWhyBeforeSendingAnything)
{
    // The cases cover the edges of the range 1 to 750 and text that is not made of digits alone.
    // "-5" and "6 0" are refused for their characters, not their value. The twenty nines exceed a
    // 64-bit integer, yet they are digits, so the expected message is still the one about the
    // range.
    const struct
    {
        const char *typed;
        QString why;
    } cases[] = {
        {"", text("submit_gaokao_score_empty")},
        {"0", Strings::localizedFormat("submit_gaokao_score_out_of_range", {750})},
        {"751", Strings::localizedFormat("submit_gaokao_score_out_of_range", {750})},
        {"abc", text("submit_gaokao_score_not_number")},
        {"6 0", text("submit_gaokao_score_not_number")},
        {"-5", text("submit_gaokao_score_not_number")},
        {"99999999999999999999", Strings::localizedFormat("submit_gaokao_score_out_of_range", {750})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Takes down the message of the previous case; otherwise a submission that showed nothing
        // would pass on the old one.
        ProgressHUD::dismiss();
        type(QString::fromUtf8(c.typed));
        submit();
        EXPECT_TRUE(ProgressHUD::isVisible());
        EXPECT_EQ(ProgressHUD::status(), c.why);
        // Both the server's record and the announcements stay empty, so the refusal happened in
        // the form itself, and the form stays open for a correction.
        EXPECT_EQ(submissions(), 0);
        EXPECT_TRUE(heard.isEmpty());
        EXPECT_TRUE(isOpen());
    }
}

TEST_F(RealScoreForm, AcceptedScoreIsAnnouncedWithTheThreeValuesAndCloses)
{
    // Only a reply with code 0 counts as acceptance here; the next test uses another code to get a
    // refusal.
    server.setReply(QStringLiteral("/api/save_gaokao_info"), FakeServer::Reply::json(QJsonObject{{"code", 0}}));
    // Arts and back to science: "li" is sent.
    QTest::mouseClick(form->trackControl()->segment(0), Qt::LeftButton);
    // Segment 0 stands for "wen" and segment 1 for "li". Checking the value in between proves that
    // the first click took effect, so the "li" sent later comes from switching back and not from
    // an untouched default.
    EXPECT_EQ(form->gaokaoWenli, QStringLiteral("wen"));
    QTest::mouseClick(form->trackControl()->segment(1), Qt::LeftButton);
    type(QStringLiteral("600"));
    submit();
    ASSERT_TRUE(TestUtil::waitUntil([this] { return !heard.isEmpty(); }));
    const FakeServer::Request request = server.lastRequest();
    EXPECT_EQ(request.partValue("token"), QStringLiteral("token-9"));
    EXPECT_EQ(request.partValue("gaokao_loc_name"), QStringLiteral("河南"));
    EXPECT_EQ(request.partValue("wenli"), QStringLiteral("li"));
    EXPECT_EQ(request.partValue("real_score"), QStringLiteral("600"));
    ASSERT_EQ(heard.size(), 1);
    // The announcement carries a shared pointer to a GaokaoInfo inside the QVariant; value() gives
    // a null pointer if another type was posted, which the next assertion catches.
    const auto info = heard.first().value<std::shared_ptr<GaokaoInfo>>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->gaokaoLocName, QStringLiteral("河南"));
    EXPECT_EQ(info->wenli, QStringLiteral("li"));
    EXPECT_EQ(info->realScore, QStringLiteral("600"));
    // The reply held nothing but its code, so the two optional fields stay unset instead of being
    // filled with zero.
    EXPECT_FALSE(info->batch.has_value());
    EXPECT_FALSE(info->minScoreDiff.has_value());
    EXPECT_TRUE(TestUtil::waitUntil([this] { return !isOpen(); }));
}

// The two cases fail at different levels, one with a parsed answer whose code is not 0 and one
// with a connection closed without an answer. Both have to end the same way:
// submissionAnswered(false), no announcement, a visible message and the typed score still in its
// field.
TEST_F(RealScoreForm, RefusalOrNoAnswerKeepsTheFormAndItsValues)
{
    const struct
    {
        const char *name;
        FakeServer::Reply reply;
    } cases[] = {
        {"refused", FakeServer::Reply::json(QJsonObject{{"code", 10002}, {"msg", "分数超出范围"}})},
        {"no answer", FakeServer::Reply::closeConnection()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressHUD::dismiss();
        server.setReply(QStringLiteral("/api/save_gaokao_info"), c.reply);
        type(QStringLiteral("600"));
        // The spy is connected before the submission, so an answer cannot slip past it. It is made
        // anew in each pass, so its count starts at 0.
        QSignalSpy answered(form.data(), &SubmitGaokaoInfoViewController::submissionAnswered);
        submit();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return answered.count() == 1; }));
        EXPECT_FALSE(answered.first().first().toBool());
        EXPECT_TRUE(heard.isEmpty());
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(form->scoreField()->text(), QStringLiteral("600"));
        EXPECT_TRUE(ProgressHUD::isVisible());
    }
}

// Skipping posts the notification once, with an invalid QVariant in place of a GaokaoInfo.
// Listeners can tell a skip from a submitted score by isValid().
TEST_F(RealScoreForm, SkipAnnouncesNothingSendsNothingAndCloses)
{
    QTest::mouseClick(form->skipButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(heard.size(), 1);
    EXPECT_FALSE(heard.first().isValid());
    EXPECT_EQ(submissions(), 0);
    EXPECT_TRUE(TestUtil::waitUntil([this] { return !isOpen(); }));
}

// A student who never signed in is asked to sign in before anything is sent (the server would only
// say the sign-in expired); giving up says a sign-in is needed, and a sign-in sends the score.
TEST_F(RealScoreForm, SignedOutAsksForASignInFirstAndSendsAfterIt)
{
    // Undoes the sign-in that SetUp stored. The form is already open by now, so this also relies
    // on it looking at the stored user when submitting, not only when it is built.
    QVariantMap user = ToolsUtil::getUserConfig();
    user.remove(QStringLiteral("user_token"));
    user.insert(QStringLiteral("user_didLogin"), false);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    server.setReply(QStringLiteral("/api/save_gaokao_info"), FakeServer::Reply::json(QJsonObject{{"code", 0}}));

    type(QStringLiteral("600"));
    submit();
    EXPECT_EQ(submissions(), 0);
    ASSERT_NE(signInShown(), nullptr);
    // Given up as a person does, with the sign-in's own back button: it says so while it still
    // covers the form, then closes. The form says a sign-in is needed once it is back on screen.
    ProgressHUD::dismiss();
    QTest::mouseClick(signInShown()->backButton(), Qt::LeftButton);
    // Waits for the sign-in to be gone and for the form to have appeared again, since the message
    // is due only at that point.
    EXPECT_TRUE(TestUtil::waitUntil([this] { return signInShown() == nullptr && form->hasAppeared(); }));
    EXPECT_TRUE(TestUtil::waitUntil([] {
        return ProgressHUD::isVisible() && ProgressHUD::status() == text("submit_gaokao_sign_in_needed");
    }));
    // A second look after more events have run: the first wait would already be satisfied by a
    // message that showed briefly and was then removed.
    settle();
    EXPECT_TRUE(ProgressHUD::isVisible()) << "the sign-in's closing took the message down";
    EXPECT_EQ(ProgressHUD::status(), text("submit_gaokao_sign_in_needed"));
    EXPECT_EQ(submissions(), 0);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(heard.isEmpty());

    // A sign-in finished elsewhere while the form waits for none sends nothing.
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    settle();
    // The earlier attempt was given up, so its score must no longer be pending; otherwise this
    // notification would have sent it.
    EXPECT_EQ(submissions(), 0);

    // The score is not typed again, so the "600" expected below also shows that giving up the
    // first sign-in left the field as it was.
    submit();
    ASSERT_NE(signInShown(), nullptr);
    signInSucceeds();
    ASSERT_TRUE(TestUtil::waitUntil([this] { return !heard.isEmpty(); }));
    // Exactly one request for the two attempts: the abandoned one was not sent along with the one
    // that followed the sign-in.
    EXPECT_EQ(submissions(), 1);
    EXPECT_EQ(server.lastRequest().partValue("token"), QStringLiteral("token-new"));
    EXPECT_EQ(server.lastRequest().partValue("real_score"), QStringLiteral("600"));
    EXPECT_TRUE(TestUtil::waitUntil([this] { return !isOpen(); }));
}

TEST_F(RealScoreForm, TakesOnlyTheProvincePickedForIt)
{
    // The payload is a pair of purpose and province. The form takes the province only when the
    // purpose is "submit_gaokao"; a pick made for "home" leaves 河南 in place.
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Selected_Location"), QVariantList{"home", "广东"});
    EXPECT_EQ(form->gaokaoLocName, QStringLiteral("河南"));
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Selected_Location"), QVariantList{"submit_gaokao", "湖北"});
    EXPECT_EQ(form->gaokaoLocName, QStringLiteral("湖北"));
    EXPECT_EQ(form->provinceButton()->text(), QStringLiteral("湖北"));

    // Without a located or picked province there is nothing to send: it says so.
    form->gaokaoLocName.clear();
    // The score itself is valid here, so the missing province is the only reason left for the
    // refusal.
    type(QStringLiteral("600"));
    submit();
    EXPECT_EQ(ProgressHUD::status(), text("submit_gaokao_province_empty"));
    EXPECT_EQ(submissions(), 0);
}

} // namespace
