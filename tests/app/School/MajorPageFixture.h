/*
 * Extends the school page's fixture so that a test can open a major page, or one of its tabs
 * alone, against canned answers. SetUp registers an answer for each of the three requests, and a
 * test may replace one before the page asks. openMajor() and loneTab() both create the window on
 * first use and then share it through window and nav.
 */
#pragma once

#include "SchoolPageFixture.h"

#include "Controller/School/MajorViewController.h"

// The school page's fixture with answers for the major page and its three tabs.
class MajorPageTest : public SchoolPageTest
{
protected:
    // The base class must set up first, as it prepares the server that the answers are registered
    // with.
    void SetUp() override
    {
        SchoolPageTest::SetUp();
        server.setReply("/api/native_get_major_info_intro", FakeServer::Reply::json(json(kMajorInfo)));
        server.setReply("/api/native_get_major_employment", FakeServer::Reply::json(json(kMajorEmployment)));
        server.setReply("/api/native_get_major_recommond_sch", FakeServer::Reply::json(json(kRecommendSchools)));
    }

    // The third similar major has neither category nor diploma, which covers the row with an empty
    // second text.
    static constexpr const char *kMajorInfo =
        R"({"code":0,"data":{"major_id":"20001","major_name":"计算机科学与技术","major_code":"080901","is_collected":false,
            "major_intro":"计算机科学与技术专业培养具备计算机理论基础和实践能力的人才。",
            "gender_info":{"male_count":300,"female_count":100,"male_ratio":0.75,"female_ratio":0.25},
            "similar_major_list":[{"major_id":"20002","major_name":"软件工程","major_second_cate":"计算机类","diploma_type":"bk"},
                                  {"major_id":"20005","major_name":"网络工程","major_second_cate":"计算机类","diploma_type":"bk"},
                                  {"major_id":"20006","major_name":"信息安全"}]}})";
    // Carries two job lists with different names, so a test can tell from the rows which of them a
    // host used.
    static constexpr const char *kMajorEmployment =
        R"({"code":0,"data":{"stat_item":{"sample_count":120,"salary5":13800,"general_salary5":9000},
            "major_salary_year_list":[{"after_graduation_year":2,"salary":9000},{"after_graduation_year":5,"salary":13800}],
            "general_salary_year_list":[{"after_graduation_year":2,"salary":6000},{"after_graduation_year":5,"salary":9000}],
            "ind_info_list":[{"industry_name":"互联网/IT","ratio":0.45},{"industry_name":"金融","ratio":0.2}],
            "zhineng_list":[{"zhineng":"软件工程师","ratio":0.3},{"zhineng":"产品经理"}],
            "job_secondcate_list":[{"job_second_cate":"不应出现","ratio":0.9}],
            "city_list":[{"city_name":"北京","ratio":0.3}]}})";
    static constexpr const char *kRecommendSchools =
        R"({"code":0,"data":{"sch_list":[{"sch_id":"10001","sch_name":"北京大学","avg_score":668,"year":2016},
                                         {"sch_id":"10002","sch_name":"清华大学","avg_score":671,"year":2016}]}})";

    // Returns the answer with another sample count. toObject() hands out copies, so each changed
    // level is put back into the one around it, from the inside out; without that the change would
    // be lost.
    static QJsonObject withSample(const char *answer, int sample)
    {
        QJsonObject a = json(answer);
        QJsonObject data = a["data"].toObject();
        QJsonObject stat = data["stat_item"].toObject();
        stat["sample_count"] = sample;
        data["stat_item"] = stat;
        a["data"] = data;
        return a;
    }

    // Does nothing when a window exists, so the helpers can call it each time without replacing
    // pages that are already open.
    void ensureWindow()
    {
        if (window)
            return;
        window = std::make_unique<AppWindow>();
        nav = new FadingNavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }

    // Pushes a major page, as a list does, and waits for its intro tab.
    MajorViewController *openMajor(const QString &id = QStringLiteral("20001"), const QString &diploma = QStringLiteral("bk"))
    {
        // The id and diploma are set before the push, since the page sends them with its request.
        // A timeout is recorded with EXPECT, as ASSERT cannot be used in a function that returns a
        // value, so the page comes back even then.
        ensureWindow();
        auto *page = new MajorViewController;
        page->majorId = id;
        page->diplomaType = diploma;
        nav->pushViewController(page, false);
        settle();
        EXPECT_TRUE(TestUtil::waitUntil([&] { return page->introVC() && page->introVC()->reportedHeight() > 0; }, 10000));
        return page;
    }

    // A lone tab page in the window, its view loaded at phone size, as its page makes it.
    template <typename Tab>
    Tab *loneTab()
    {
        ensureWindow();
        auto *tab = new Tab;
        nav->topViewController()->addChildViewController(tab);
        // Reparenting hides a QWidget, so show() has to come after it.
        tab->view()->setParent(nav->topViewController()->view());
        tab->view()->setGeometry(0, 0, 375, 667);
        tab->view()->show();
        return tab;
    }
};
