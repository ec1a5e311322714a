/*
 * Puts a SchoolViewController into a shown window and plays canned JSON to it from a fake server,
 * so that a test can check both what was sent and what appears. SetUp stores the user values and
 * registers the replies before a page exists; openSchool then pushes the page, and requestsTo
 * reads back what the server received. To get a different answer, a test replaces the reply for
 * that path before the request goes out: ahead of openSchool for the first load, ahead of the
 * click for a reload. Pages opened in one test share its window and navigation controller.
 */
#pragma once

#include "../Network/NetworkTestFixture.h"

#include "Controller/BaseViewController.h"
#include "Controller/School/SchoolEmploymentViewController.h"
#include "Controller/School/SchoolEnrollViewController.h"
#include "Controller/School/SchoolIntroViewController.h"
#include "Controller/School/SchoolMajorViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Util/ToolsUtil.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/ProgressHUD.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

#include <memory>

// A school page pushed in a phone window against a fake server that answers all five requests,
// with animations off and info texts that stay until read.
class SchoolPageTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Animations::setEnabled(false);
        // The scale, like the animation switch, is static and outlives the test, so TearDown has
        // to put both back.
        ProgressHUD::setDurationScaleForTesting(100.0);
        // Stored before a page is opened because they travel in its requests, as wl=li, score=640
        // and token=tok-1.
        setUser("user_wenli", "li");
        setUser("user_last_score", "640");
        setUser("user_token", "tok-1");
        setUser("gaokao_max_score", "750");
        server.setReply("/api/native_get_sch_info", FakeServer::Reply::json(json(kInfo)));
        server.setReply("/api/native_get_sch_enroll", FakeServer::Reply::json(json(kEnroll)));
        server.setReply("/api/native_get_sch_intro", FakeServer::Reply::json(json(kIntro)));
        server.setReply("/api/native_get_sch_major", FakeServer::Reply::json(json(kMajors)));
        server.setReply("/api/native_get_sch_employment", FakeServer::Reply::json(json(kEmployment)));
    }

    void TearDown() override
    {
        window.reset();
        // Objects released with deleteLater wait for an event loop that does not run between
        // tests; this destroys them now, before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        Animations::setEnabled(true);
        NetworkTest::TearDown();
    }

    static constexpr const char *kInfo =
        R"({"code":0,"data":{"sch_id":"10001","sch_name":"北京大学","sch_logo":"","is_985":1,"is_211":1,"sch_type":"综合","sch_rank_index":2,"is_collected":false}})";
    // The two majors lack a 2015 score in different ways: m1 has an entry of 0, m2 has no entry.
    // Both must come out as "-".
    static constexpr const char *kEnroll =
        R"({"code":0,"data":{"safe_ratio":0.85,"toudang_score":652,"toudang_year":2016,"is_predict":false,
            "score_list":[{"year":2016,"avg_score":660},{"year":2015,"avg_score":655}],
            "major_list":[{"major_id":"m1","major_name":"计算机科学与技术","score_list":[{"year":2016,"avg_score":668},{"year":2015,"avg_score":0}]},
                          {"major_id":"m2","major_name":"数学与应用数学","score_list":[{"year":2016,"avg_score":662}]}]}})";
    static constexpr const char *kIntro =
        R"({"code":0,"data":{"sch_intro":"北京大学创办于1898年。","male_ratio":0.52,"female_ratio":0.48,"sample_cnt":1200}})";
    static constexpr const char *kMajors =
        R"({"code":0,"data":{"major_list":[{"cate_name":"工学","major_list":[{"major_id":"m1","major_name":"计算机科学与技术","year":2016,"score":612,"enroll_year":2016,"people_cnt":0},
            {"major_id":"m3","major_name":"软件工程","year":0,"score":600,"enroll_year":2015,"people_cnt":-1},{"major_id":"","major_name":"电子信息工程","year":2016,"score":601,"enroll_year":2016,"people_cnt":3}]},
            {"cate_name":"理学","major_list":[{"major_id":"m2","major_name":"数学与应用数学","year":2016,"score":606,"enroll_year":2016,"people_cnt":12}]}]}})";
    static constexpr const char *kEmployment =
        R"({"code":0,"data":{"stat_item":{"sample_count":1500,"salary5":12000,"general":8000},
            "sch_salary_year_list":[{"year":1,"salary":6000},{"year":3,"salary":9000},{"year":5,"salary":12000}],
            "general_salary_year_list":[{"year":1,"salary":4000},{"year":3,"salary":6000},{"year":5,"salary":8000}],
            "salary_major_list":[{"major_id":"m1","major_name":"计算机科学与技术","salary":15000},{"major_id":"m2","major_name":"数学与应用数学","salary":11000}],
            "ind_info_list":[{"industry_name":"互联网","ratio":0.4}],"city_list":[{"city_name":"北京","ratio":0.6}]}})";

    static void setUser(const QString &key, const QVariant &value)
    {
        // Reads the whole map and writes it back with one key changed, so the other stored values
        // survive.
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }
    // Malformed text gives an empty object, not an error, so a typo in a literal shows up only as
    // a page without data.
    static QJsonObject json(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }
    static void settle() { TestUtil::spin(30); }

    // Pushes a school page over a root screen, as a list does, and waits for its tabs.
    SchoolViewController *openSchool(const QString &id = QStringLiteral("10001"), bool waitForTabs = true)
    {
        // A second call reuses the window and pushes on top of the first page, which gives a test
        // two live pages.
        if (!window) {
            window = std::make_unique<AppWindow>();
            nav = new FadingNavigationController(new BaseViewController);
            window->setRootViewController(nav);
            window->makeKeyAndVisible();
        }
        auto *page = new SchoolViewController;
        page->schId = id;
        nav->pushViewController(page, false);
        settle();
        if (waitForTabs) {
            // Waits for the enrolment tab alone; the other tabs may still be loading on return.
            // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
            EXPECT_TRUE(TestUtil::waitUntil([&] { return page->enrollVC() && page->enrollVC()->reportedHeight() > 0; }, 10000));
        }
        return page;
    }

    QList<FakeServer::Request> requestsTo(const QString &path) const
    {
        QList<FakeServer::Request> out;
        for (const auto &r : server.requests())
            if (r.path == path)
                out << r;
        return out;
    }

    std::unique_ptr<AppWindow> window;
    QPointer<FadingNavigationController> nav;
};
