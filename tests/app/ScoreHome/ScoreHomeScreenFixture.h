#pragma once

#include "../Network/NetworkTestFixture.h"

#include "Controller/HomePage/HomeMaskView.h"
#include "Controller/HomePage/HomeV2ViewController.h"
#include "Controller/HomePage/ScoreHomeTabs.h"
#include "Util/DBUtil.h"
#include "View/ScoreGraphView.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "foundation/SystemURLOpener.h"
#include "FakeLocationProvider.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBarController.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// The score root (the score home at tab 0, the select screen at tab 1) in a phone window against a
// fake server: a student of 河南 on the science track with a full mark of 750, no real location,
// animations off, info texts that stay until read, and a clock the test moves by hand.
class ScoreHomeScreenTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
        StepClock::setManualForTesting(true);
        SystemURLOpener::setRecordingForTesting(true);
        LocationProvider::setFactory([](QObject *parent) {
            auto *fake = new FakeLocationProvider(parent);
            fake->setNoLocationAnswer();
            return fake;
        });
        setProvince(QStringLiteral("河南"));
        setUser({{"gaokao_max_score", "750"}});
        server.setDefaultReply(FakeServer::Reply::json(json(R"({"code":0,"data":{}})")));
        server.setReply(QStringLiteral("/api/get_batch_score"),
                        FakeServer::Reply::json(json(R"({"code":0,"data":{"bk1":520,"bk2":450,"zk1":300,"zk2":0}})")));
    }

    void TearDown() override
    {
        if (AlertController *alert = AlertController::current())
            alert->close();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DBUtil::sharedInstance().closeDB();
        LocationProvider::setFactory({});
        SystemURLOpener::setRecordingForTesting(false);
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        StepClock::setManualForTesting(false);
        Animations::setEnabled(true);
        NetworkTest::TearDown();
    }

    static QJsonObject json(const char *text) { return QJsonDocument::fromJson(text).object(); }
    static QString text(const char *key) { return Strings::localized(QString::fromLatin1(key)); }
    static void settle() { TestUtil::spin(20); }

    // Sets (or, with an invalid value, removes) user settings.
    static void setUser(const QVariantMap &values)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value().isValid())
                user.insert(it.key(), it.value());
            else
                user.remove(it.key());
        }
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }

    // A student who has done the wizard's first step, and saved scores (score, rank) in order.
    static void returningStudent(const QList<QPair<int, int>> &scores = {})
    {
        setUser({{"user_wenli", "li"}, {"user_grade_count", "300"}});
        DBUtil &db = DBUtil::sharedInstance();
        db.openDB();
        qint64 time = 1719792000; // 1 July 2024
        for (const auto &[score, rank] : scores)
            db.insertUserScoreData({{"score_id", ""}, {"score", score}, {"grade_rank", rank}, {"grade_cnt", 300}, {"time", time += 86400}});
        db.closeDB();
        if (!scores.isEmpty())
            setUser({{"user_last_score", QString::number(scores.last().first)},
                     {"user_grade_ranking", QString::number(scores.last().second)}});
    }

    // The root in a phone window, the score home loaded and, when a track is stored, its batch lines drawn.
    HomeV2ViewController *launch()
    {
        window = std::make_unique<AppWindow>();
        tabs = ScoreHomeTabs::make();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        home = qobject_cast<HomeV2ViewController *>(homeNav()->viewControllers().value(0));
        settle();
        if (home && home->isContentLoaded()) {
            EXPECT_TRUE(TestUtil::waitUntil([this] { return !home->scoreGraphView()->bands().isEmpty(); }));
        }
        return home;
    }

    NavigationController *homeNav() const { return qobject_cast<NavigationController *>(tabs->viewControllers().value(0)); }
    ViewController *topOfHome() const { return homeNav()->topViewController(); }

    static void tap(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    int requestsTo(const QString &path) const
    {
        int n = 0;
        for (const auto &r : server.requests())
            n += r.path == QStringLiteral("/api/") + path ? 1 : 0;
        return n;
    }

    std::unique_ptr<AppWindow> window;
    TabBarController *tabs = nullptr;
    QPointer<HomeV2ViewController> home;
};
