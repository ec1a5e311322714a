// Forms saved while signed out are uploaded by the home tab at sign-in. The app may die at any moment of
// that upload (after the server stored a form, before the app heard so): started again, it sends what
// is still pending, and the server still ends up with each form once.
#include "HomeFixture.h"

#include "DevServerProcess.h"
#include "KillWhileSaving.h"

#include "Network/FormNetworkUtil.h"
#include "Network/UserNetworkUtil.h"

#include <QJsonArray>
#include <QMap>

#include <gtest/gtest.h>

namespace {

const QString kMobile = QStringLiteral("13912345671");
const char *kApiVariable = "BRIGHTPATH_CHILD_SERVER";

// A pending save as a signed-out save leaves it, for a form with this name.
QJsonObject pendingForm(const QString &name)
{
    const QJsonObject info{{"name", name},
                           {"remarks", ""},
                           {"batch_list", QJsonArray{QJsonObject{{"batch", "bk1"}, {"zy_list", QJsonArray{}}}}}};
    return QJsonObject{{"loc_name", QStringLiteral("河南")},
                       {"wl", "li"},
                       {"token", ""},
                       {"score", "600"},
                       {"zyb_info", QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact))},
                       {"Content-Type", "application/json"}};
}

class PendingUploadKillTest : public HomeTest
{
public:
    void SetUp() override
    {
        HomeTest::SetUp();
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        ServerUtil::setApiBase(devServer.baseUrl() + "api/");
        ServerUtil::setAccountSite(devServer.baseUrl() + "account/");
        ServerUtil::setAccountApiHost(devServer.baseUrl() + "account/");
        setProvince(QStringLiteral("河南"));
        HomeTab::storeProfile("600", "li");
    }
    void TearDown() override
    {
        qunsetenv(kApiVariable);
        HomeTest::TearDown();
    }

    QString registerAccount()
    {
        bool sent = false;
        UserNetworkUtil().userGetAuthCode({{"mobile", kMobile}, {"authtype", "reg"}},
                                          [&](const std::optional<QJsonObject> &) { sent = true; });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return sent; }));
        QString token;
        bool done = false;
        UserNetworkUtil().userRegister(
            {{"account", kMobile}, {"password", "secret123"}, {"authCode", devServer.smsCodeFor(kMobile)}},
            [&](const std::optional<QJsonObject> &answer) {
                done = true;
                if (answer)
                    token = answer->value("data").toObject().value("token").toString();
            });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        return token;
    }

    // How many forms of each name the server holds for the account.
    QMap<QString, int> formsOnServer(const QString &token)
    {
        QMap<QString, int> count;
        bool done = false;
        FormNetworkUtil().getFormList({{"token", token}}, [&](const std::optional<QJsonObject> &answer) {
            done = true;
            if (!answer)
                return;
            for (const QJsonValue &form : answer->value("data").toObject().value("zyb_list").toArray())
                ++count[form.toObject().value("title").toString()];
        });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }, 20000));
        return count;
    }

    DevServerProcess devServer;
};

// The child: the program's home tab hears of a sign-in and uploads what is pending, once; the parent
// kills it somewhere along the way.
TEST(PendingUploadChild, UploadAtSignIn)
{
    if (!KillWhileSaving::isChild("upload"))
        GTEST_SKIP() << "runs only as the child of PendingUploadKillTest";
    KillWhileSaving::childLoop([](int i) {
        if (i > 0) {
            TestUtil::spin(5);
            return;
        }
        const QString base = qEnvironmentVariable(kApiVariable);
        ServerUtil::setApiBase(base + "api/");
        ServerUtil::setAccountSite(base + "account/");
        ServerUtil::setAccountApiHost(base + "account/");
        Animations::setEnabled(false);
        static AppWindow window;
        auto *home = new WellViewController;
        window.setRootViewController(new FadingNavigationController(home));
        window.makeKeyAndVisible();
        bool finished = false;
        QObject::connect(home, &WellViewController::cachedFormUploadFinished, [&] { finished = true; });
        NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
        TestUtil::waitUntil([&] { return finished; }, 20000);
    });
}

TEST_F(PendingUploadKillTest, EveryFormSavedSignedOutIsOnTheServerOnceHoweverOftenTheUploadIsKilled)
{
    const QString token = registerAccount();
    ASSERT_FALSE(token.isEmpty());
    setUser("user_token", token);
    setUser("user_didLogin", true);
    qputenv(kApiVariable, devServer.baseUrl().toUtf8());

    QStringList names;
    for (int round = 0; round < 30; ++round) {
        // A few more forms saved signed out before each sign-in, the older ones still pending or not.
        for (int k = 0; k < 3; ++k) {
            names << QStringLiteral("离线%1-%2").arg(round).arg(k);
            PendingFormSaves::add(pendingForm(names.last()));
        }
        // Strikes spread over the upload: before it, while requests are out, after some answers.
        const int settleMs = (round * 7) % 60;
        ASSERT_TRUE(KillWhileSaving::runAndKill("PendingUploadChild.UploadAtSignIn", "upload", qEnvironmentVariable("BRIGHTPATH_HOME"), settleMs,
                                                KillWhileSaving::Moment::FirstSave))
            << "round " << round;
    }

    // The app comes back once more and finishes the upload.
    std::optional<std::pair<int, int>> result;
    PendingFormSaves::uploadAll(token, [&](int saved, int failed) { result = {saved, failed}; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result.has_value(); }, 20000));
    EXPECT_EQ(result->second, 0);
    EXPECT_TRUE(PendingFormSaves::entries().isEmpty());

    const QMap<QString, int> onServer = formsOnServer(token);
    for (const QString &name : names)
        EXPECT_EQ(onServer.value(name), 1) << name.toStdString();
    EXPECT_EQ(onServer.size(), names.size());
}

} // namespace
