// The launched program's home tab against the stand-in server, as a person uses it: the campaign once,
// the counts signed out and signed in, a form saved signed out and uploaded at sign-in, then the road
// home → dashboard → score entry → back → forms → new form → the school picker of a slot.
#include "HomeFixture.h"

#include "DevServerProcess.h"

#include "AppDelegate.h"
#include "Controller/Form/FormDetailViewController.h"
#include "Controller/Form/FormListViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Model/FormInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/UserNetworkUtil.h"
#include "Service/FormRecord.h"
#include "View/ActivityAlertView.h"
#include "View/Form/FormSchoolView.h"
#include "View/HomeItemButton.h"
#include "ui/AlertController.h"
#include "ui/AttributedLabel.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Used for the code request, the lookup of the sent code and the registration, which have to name
// the same number.
const QString kMobile = QStringLiteral("13912345670");

class HomeRoadTest : public HomeTest
{
public:
    void SetUp() override
    {
        HomeTest::SetUp();
        // A server that does not start ends the setup here, and the test body is then skipped;
        // what the server printed goes into the message.
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        const QString base = devServer.baseUrl();
        // The paths are appended without a slash of their own, so the base has to end in one.
        ServerUtil::setApiBase(base + "api/");
        ServerUtil::setWebHost(base);
        ServerUtil::setAccountSite(base + "account/");
        ServerUtil::setAccountApiHost(base + "account/");
        setProvince(QStringLiteral("河南"));
        HomeTab::storeProfile("600", "li");
        ToolsUtil::setAppVersion();
    }
    void TearDown() override
    {
        // The program and its window go first, and their deferred deletes run while the base
        // fixture is still in place.
        delegate.reset();
        flushDeletes();
        HomeTest::TearDown();
    }

    // Launches the program (not a first run: straight to the tabs) and answers its home tab.
    WellViewController *launch()
    {
        // The fixture's window and an earlier launch are removed completely before the new one is
        // built, so a second call in one test starts a fresh program on the same stored settings.
        window.reset();
        delegate.reset();
        flushDeletes();
        delegate = std::make_unique<AppDelegate>();
        delegate->setLaunchPauseMsForTesting(0);
        delegate->didFinishLaunching();
        tabs = qobject_cast<TabBarController *>(delegate->window()->rootViewController());
        if (!tabs)
            return nullptr;
        // value(0) of an empty list is null and the casts pass null on, so a broken launch returns
        // null instead of crashing; callers assert on it.
        homeNav = qobject_cast<NavigationController *>(tabs->viewControllers().value(0));
        home = homeNav ? qobject_cast<WellViewController *>(homeNav->topViewController()) : nullptr;
        settle();
        return home;
    }
    // Needs a launch first, since the delegate makes the window.
    AppWindow *appWindow() const { return delegate->window(); }

    QStringList counts() const
    {
        return home->collectCountTexts();
    }

    // Asks for a code, reads it back from the server process and registers with it. Returns the
    // token, or an empty string when no usable answer came, which the caller has to check.
    QString registerAccount()
    {
        // The callbacks write to these locals, so each request is waited for before the next step
        // uses its result.
        bool sent = false;
        UserNetworkUtil().userGetAuthCode({{"mobile", kMobile}, {"authtype", "reg"}},
                                          [&](const std::optional<QJsonObject> &) { sent = true; });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return sent; }));
        const QString code = devServer.smsCodeFor(kMobile);
        QString token;
        bool done = false;
        UserNetworkUtil().userRegister({{"account", kMobile}, {"password", "secret123"}, {"authCode", code}},
                                       [&](const std::optional<QJsonObject> &answer) {
                                           done = true;
                                           if (answer)
                                               token = answer->value("data").toObject().value("token").toString();
                                       });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        return token;
    }

    // A form made by hand and saved while signed out: kept on the device for later.
    void saveFormSignedOut(const QString &name)
    {
        FormRecord record;
        record.isManually = true;
        bool built = false;
        // The slots come with the configuration, so a school can be chosen only after this
        // callback.
        record.getFormConfig([&] { built = true; });
        ASSERT_TRUE(TestUtil::waitUntil([&] { return built; }));
        SchoolInfo peking;
        peking.schId = QStringLiteral("10001");
        peking.schName = QStringLiteral("北京大学");
        peking.schLoc = QStringLiteral("北京");
        ASSERT_TRUE(record.didFinishSelectSchool(FormRecord::SlotIndex{0, 0, 0}, peking));
        record.handleUpdateFormInfo(QVariantList{name, QStringLiteral("离线保存")});
        // Empty means no answer yet, which keeps it apart from an answer of false. False is the
        // expected answer here: signed out, the form goes to the pending saves and not to the
        // server.
        std::optional<bool> saved;
        record.saveFormInfo([&](bool ok, const QString &) { saved = ok; });
        ASSERT_TRUE(TestUtil::waitUntil([&] { return saved.has_value(); }));
        EXPECT_FALSE(*saved);
    }

    template <class T>
    T *top() const
    {
        // Null when another kind of page is on top, so comparing with null checks the page's type.
        return homeNav ? qobject_cast<T *>(homeNav->topViewController()) : nullptr;
    }

    // Declared before the delegate, so the server outlives the program when members are destroyed.
    DevServerProcess devServer;
    std::unique_ptr<AppDelegate> delegate;
};

} // namespace

TEST_F(HomeRoadTest, CampaignCountsUploadAndTheRoadToASlotsSchoolPicker)
{
    // Saved before the first launch, so the pending form is already there when the account signs
    // in.
    saveFormSignedOut(QStringLiteral("离线志愿表"));
    ASSERT_EQ(PendingFormSaves::entries().size(), 1);

    // Signed out: no counts asked for; the server's campaign pops up once, its close mark closes it.
    ASSERT_NE(launch(), nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->activityAlertView() != nullptr; }, 10000));
    // A QPointer turns null once the alert is deleted, which is how the close mark's effect is
    // seen after the deletes are flushed.
    QPointer<ActivityAlertView> alert = home->activityAlertView();
    EXPECT_TRUE(alert->webUrl.startsWith(devServer.baseUrl() + "activity/summer"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !alert->contentImageView()->pixmap().isNull(); }, 10000))
        << "the campaign image comes from the web host";
    EXPECT_EQ(counts(), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(home->formTitleLabel()->text(), "我有0份志愿表");
    tap(alert->closeImageView());
    flushDeletes();
    EXPECT_TRUE(alert.isNull());
    ASSERT_NE(launch(), nullptr);
    // Something that must not appear cannot be waited for, so the program gets a fixed 300 ms to
    // show it.
    TestUtil::spin(300);
    EXPECT_EQ(home->activityAlertView(), nullptr) << "the same campaign is not shown twice";

    // Signing in uploads the cached form; the header then shows the server's counts.
    const QString token = registerAccount();
    ASSERT_FALSE(token.isEmpty());
    completeSignIn(token);
    // The pending list empties once the upload is done; the title follows when the new count has
    // been fetched, so the two are waited for separately.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return PendingFormSaves::entries().isEmpty(); }, 10000));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->formTitleLabel()->text() == "我有1份志愿表"; }, 10000));
    EXPECT_EQ(counts(), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(user("user_form_list_count").toString(), "1");

    // Home → dashboard → score entry → back.
    ASSERT_TRUE(HomeTab::tapItem(home, HomeTab::Dashboard));
    settle();
    auto *dashboard = top<HomeV3ViewController>();
    ASSERT_NE(dashboard, nullptr);
    tap(dashboard->itemButton(10));
    ASSERT_NE(top<InputViewController>(), nullptr);
    // Two pages lie over the home tab, score entry on top of the dashboard, so two pops lead back.
    // Flushing then deletes both before the top is compared.
    homeNav->popViewController(false);
    homeNav->popViewController(false);
    flushDeletes();
    settle();
    ASSERT_EQ(homeNav->topViewController(), home);
    // Back on the home tab the bar at the bottom has to be there again.
    EXPECT_FALSE(tabs->isTabBarHidden());

    // Forms: the header's form line lists the uploaded form; a new one by hand; a slot's school picker.
    tap(home->formTitleLabel());
    auto *list = top<FormListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->dataArr().size() == 1; }, 10000));
    EXPECT_EQ(list->dataArr().first()->title, QStringLiteral("离线志愿表"));
    tap(list->addButton());
    ASSERT_NE(AlertController::current(), nullptr);
    ASSERT_TRUE(AlertController::current()->triggerAction("手动填报"));
    settle();
    auto *detail = top<FormDetailViewController>();
    ASSERT_NE(detail, nullptr);
    // The slot views appear only after the form's configuration has arrived, and a slot is needed
    // for the next tap.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }, 10000));
    detail->schoolViews().first()->clickAddSchool();
    settle();
    auto *picker = top<FormSelectSchoolViewController>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !picker->schoolList.isEmpty(); }, 10000));
}
