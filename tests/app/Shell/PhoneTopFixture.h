/*
 * Gives tests of the phone screens' top edge a known starting state and a way to record what they
 * draw. SetUp() fills the fake server with answers for the school, major and career requests, then
 * stores the app version and an exam profile so that a launch goes straight to the tabs. The
 * helpers reach the live tabs through the base fixture's delegate, which must have a window by the
 * time they are called. Saving lets the event loop run first and then draws the whole window,
 * after scrolling if a position is given.
 */
#pragma once

#include "HomeTab.h"
#include "LaunchRootFixture.h"
#include "Screenshot.h"

#include "Controller/Career/CareerViewController.h"
#include "Controller/HomePage/MarketViewController.h"
#include "Controller/HomePage/WellViewController.h"
#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchoolTabViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Util/ToolsUtil.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NodeTableView.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// The live launch (or the market root) with a stored exam profile, against a fake server that
// answers the school, major and career pages; the screens whose top lies under the status bar are
// reached from it.
namespace PhoneTop {

// Text that does not parse gives an empty object and no error, so a typing slip in a reply below
// shows up as a page without data.
inline QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// An enrolment answer with many majors, so the school page scrolls well past its header.
inline QJsonObject longEnrolment()
{
    QJsonArray majors;
    // The ids run from m0 to m23 and the average scores from 600 to 623, so each row can be told
    // from the others.
    for (int i = 0; i < 24; ++i)
        majors.append(QJsonObject{{QStringLiteral("major_id"), QStringLiteral("m%1").arg(i)},
                                  {QStringLiteral("major_name"), QStringLiteral("专业%1").arg(i)},
                                  {QStringLiteral("score_list"), QJsonArray{QJsonObject{{QStringLiteral("year"), 2016}, {QStringLiteral("avg_score"), 600 + i}}}}});
    QJsonObject data = json(R"({"safe_ratio":0.85,"toudang_score":652,"toudang_year":2016,"is_predict":false,
        "score_list":[{"year":2016,"avg_score":660},{"year":2015,"avg_score":655}]})");
    // The majors are built in the loop and added here, as the literal above holds only the fixed
    // fields. The result is then wrapped with code 0 like the other replies.
    data.insert(QStringLiteral("major_list"), majors);
    return QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), data}};
}

} // namespace PhoneTop

class PhoneTopFixture : public LaunchRootFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, so its own set-up is complete before this one adds replies to the
        // server.
        LaunchRootFixture::SetUp();
        // Replies are registered by request path, so one answer serves that path whichever school
        // is asked for.
        server.setReply("/api/native_get_sch_info", FakeServer::Reply::json(PhoneTop::json(
            R"({"code":0,"data":{"sch_id":"10001","sch_name":"北京大学","sch_logo":"","is_985":1,"is_211":1,"sch_type":"综合","sch_rank_index":2,"is_collected":false}})")));
        server.setReply("/api/native_get_sch_enroll", FakeServer::Reply::json(PhoneTop::longEnrolment()));
        // The introduction repeats one sentence three times to make a text of several lines, and
        // two similar majors give that list more than one row.
        server.setReply("/api/native_get_major_info_intro", FakeServer::Reply::json(PhoneTop::json(
            R"({"code":0,"data":{"major_id":"20001","major_name":"计算机科学与技术","major_code":"080901","is_collected":false,
                "major_intro":"计算机科学与技术专业培养具备计算机理论基础和实践能力的人才。计算机科学与技术专业培养具备计算机理论基础和实践能力的人才。计算机科学与技术专业培养具备计算机理论基础和实践能力的人才。",
                "gender_info":{"male_count":300,"female_count":100,"male_ratio":0.75,"female_ratio":0.25},
                "similar_major_list":[{"major_id":"20002","major_name":"软件工程","major_second_cate":"计算机类","diploma_type":"bk"},
                                      {"major_id":"20005","major_name":"网络工程","major_second_cate":"计算机类","diploma_type":"bk"}]}})")));
        // One related major has a match_ratio and the other has none, so the page is given both
        // cases. The two salary lists use the same years, 0 and 5, so their points line up.
        server.setReply("/api/native_get_zhineng_detail", FakeServer::Reply::json(PhoneTop::json(
            R"({"code":0,"data":{"zhineng_id":"C#开发工程师","job_cate":"IT|互联网|通信","is_mark":false,
                "job_content":"用C#语言开发桌面与服务端程序。",
                "major_list":[{"major_name":"软件工程","match_ratio":0.456,"major_id":"20002","diploma":"bk"},
                              {"major_name":"计算机科学与技术","major_id":"20001","diploma":"bk"}],
                "gender_info":{"male_count":300,"female_count":100,"male_ratio":0.75,"female_ratio":0.25},
                "bk_ratio":0.82,"bk_over_level":"本科","salary_ratio":0.7,
                "years_salary_list":[{"after_graduation_year":0,"salary":8000},{"after_graduation_year":5,"salary":15000}],
                "general_years_salary_list":[{"after_graduation_year":0,"salary":5000},{"after_graduation_year":5,"salary":9000}]}})")));
        // Without the version a launch would offer the wizard, and without the profile score entry
        // would cover the home tab. Either would hide the screens these tests draw.
        ToolsUtil::setAppVersion();
        HomeTab::storeProfile();
    }

    // Gives pending layout and paint work a short time in the event loop, so that a screenshot
    // shows the finished screen.
    static void settle() { TestUtil::spin(30); }

    // Looks the root up at each call and keeps no pointer, so it stays right after a new launch.
    // Null means the root is not the tab controller.
    TabBarController *liveTabs()
    {
        return qobject_cast<TabBarController *>(delegate->window()->rootViewController());
    }
    FadingNavigationController *homeStack()
    {
        TabBarController *tabs = liveTabs();
        // Null comes back if there are no tabs, if the list is empty, or if the first entry is
        // another kind of controller, so callers need to check it.
        return tabs ? qobject_cast<FadingNavigationController *>(tabs->viewControllers().value(0)) : nullptr;
    }
    void save(const QString &name)
    {
        // Settling comes before the drawing, since a screen that has just been pushed or scrolled
        // may still have work queued. A name such as "school" is saved as "statusbar-school".
        settle();
        Screenshot::save(delegate->window(), QStringLiteral("statusbar-") + name);
    }
    // Scrolls a page's one scroll view to y and draws the window.
    void saveAt(QScrollArea *scroll, int y, const QString &name)
    {
        // The scroll bar limits the value to its range: asking for 300 on a page that scrolls only
        // to 180 leaves it at 180. The check below then fails with the picture's name, and the
        // picture is still saved.
        scroll->verticalScrollBar()->setValue(y);
        EXPECT_EQ(scroll->verticalScrollBar()->value(), y) << name.toStdString();
        save(name);
    }
};
