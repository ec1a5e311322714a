// The career page: what it shows from its answer, the heart (debounce, sign-in, count, failures)
// and the notification it posts when it leaves with a changed state.
#include "CareerFixture.h"
#include "Screenshot.h"

#include "Controller/Career/CareerListViewController.h"
#include "Controller/Career/CareerViewController.h"
#include "Controller/School/MajorViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "View/EducationDistCellNode.h"
#include "View/IntroTextCellNode.h"
#include "View/MaleFemaleRatioCellNode.h"
#include "View/ProspectAnalysisCellNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/TabListCellNode.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NodeTableView.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The three majors cover the three forms of the match ratio: a value, a zero and none at all. The
// career starts uncollected, and the gender counts add up to 400, which the page has to work out
// itself.
constexpr const char *kDetail = R"({"code":0,"data":{"zhineng_id":"C#开发工程师","job_cate":"IT|互联网|通信","is_mark":false,
    "job_content":"用C#语言开发桌面与服务端程序。",
    "major_list":[{"major_name":"软件工程","match_ratio":0.456,"major_id":"20002","diploma":"bk"},
                  {"major_name":"数学与应用数学","match_ratio":0,"major_id":"20019","diploma":"bk"},
                  {"major_name":"计算机科学与技术","major_id":"20001","diploma":"bk"}],
    "gender_info":{"male_count":300,"female_count":100,"male_ratio":0.75,"female_ratio":0.25},
    "bk_ratio":0.82,"bk_over_level":"本科","salary_ratio":0.7,
    "years_salary_list":[{"after_graduation_year":0,"salary":8000},{"after_graduation_year":5,"salary":15000}],
    "general_years_salary_list":[{"after_graduation_year":0,"salary":5000},{"after_graduation_year":5,"salary":9000}]}})";

// The detail is asked for on one path, while adding and removing have a path each, so the tests
// can count the two actions apart.
const QString kDetailPath = QStringLiteral("/api/native_get_zhineng_detail");
const QString kAdd = QStringLiteral("/api/native_add_zhineng");
const QString kRemove = QStringLiteral("/api/native_remove_zhineng");

// Every test starts with the full answer above in place. A test that needs another one sets its
// own reply for the same path before it opens the page.
class CareerDetailTest : public CareerTest
{
protected:
    void SetUp() override
    {
        CareerTest::SetUp();
        server.setReply(kDetailPath, FakeServer::Reply::json(json(kDetail)));
    }

    // Sets the id before the push, because the page's request carries it, and returns once rows
    // are there. It therefore suits only answers that give rows; a refused detail would run into
    // the timeout.
    CareerViewController *openCareer(const QString &id = QStringLiteral("C#开发工程师"))
    {
        auto *page = new CareerViewController;
        page->zhinengId = id;
        push(page);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return page->tableView()->count() > 0; }));
        settle();
        return page;
    }

    // Collects the rows of one type from top to bottom. Asking for a row with nodeAt also makes
    // it: the education row is found this way without scrolling, although it is not built after
    // opening. A test about which rows are built must not call this first.
    template <typename T>
    static QList<T *> nodes(NodeTableView *table)
    {
        QList<T *> out;
        for (int i = 0; i < table->count(); ++i)
            if (auto *n = qobject_cast<T *>(table->nodeAt(i)))
                out << n;
        return out;
    }

    // A tap on the heart, then the wait for the debounced action and its answer.
    void tapHeart(CareerViewController *page, const QString &path, int expectedRequests)
    {
        // The expected number is the total sent to that path since the requests were last cleared,
        // not the number for this tap. The count alone is not enough to wait for, as it is reached
        // while the answer is still under way; the button being enabled again marks the end.
        QTest::mouseClick(page->collectButton(), Qt::LeftButton);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(path).size() == expectedRequests && page->collectButton()->isEnabled(); }));
        settle();
    }
};

} // namespace

// Plain calculations from the scroll offset, tested without a page or a server.
TEST(CareerDetailGeometry, HeaderStretchesWhenPulledAndTheBarShowsOnceItIsGone)
{
    // The header is 165 high. Pulled down by 30 it starts at -30 and grows to 195, so its lower
    // edge stays at 165. Scrolled the other way its frame does not change, and the bar switches
    // between 101 and 102, where 165 - 102 = 63 is less than 64.
    struct Case { int y; QRect header; NavigationBarVisibility nv; };
    const Case cases[] = {
        {-30, QRect(0, -30, 375, 195), NavigationBarVisibility::CustomHidden},
        {0, QRect(0, 0, 375, 165), NavigationBarVisibility::CustomHidden},
        {101, QRect(0, 0, 375, 165), NavigationBarVisibility::CustomHidden}, // 64 of the header left
        {102, QRect(0, 0, 375, 165), NavigationBarVisibility::CustomShown},
        {400, QRect(0, 0, 375, 165), NavigationBarVisibility::CustomShown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(CareerViewController::headerFrameForOffset(c.y, 375), c.header);
        EXPECT_EQ(CareerViewController::visibilityForOffset(c.y), c.nv);
    }
}

TEST_F(CareerDetailTest, EverySectionIsFilledFromTheAnswer)
{
    signIn();
    CareerViewController *page = openCareer();
    // Exactly one request for one opening, with the account's token and track sent along with the
    // career.
    const auto sent = requestsTo(kDetailPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().queryValue("zhineng_id"), QStringLiteral("C#开发工程师"));
    EXPECT_EQ(sent.first().queryValue("token"), "tok-1");
    EXPECT_EQ(sent.first().queryValue("wl"), "li");

    EXPECT_EQ(page->title(), QStringLiteral("C#开发工程师"));
    EXPECT_EQ(page->headerView()->name(), QStringLiteral("C#开发工程师"));
    EXPECT_EQ(page->headerView()->trade(), QStringLiteral("IT|互联网|通信"));
    EXPECT_TRUE(page->headerView()->isVisible());

    NodeTableView *table = page->tableView();
    QStringList headers;
    for (SchoolSectionTitleNode *h : nodes<SchoolSectionTitleNode>(table))
        headers << h->title();
    // The order is part of the check, as the titles are gathered from the top row down.
    EXPECT_EQ(headers, (QStringList{Strings::localized("career_content"), Strings::localized("career_match_major"),
                                    Strings::localized("career_analysis"), Strings::localized("fm_ratio"),
                                    Strings::localized("career_education_dist")}));
    ASSERT_EQ(nodes<IntroTextCellNode>(table).size(), 1);
    EXPECT_EQ(nodes<IntroTextCellNode>(table).first()->textNode()->text(), QStringLiteral("用C#语言开发桌面与服务端程序。"));
    EXPECT_TRUE(nodes<IntroTextCellNode>(table).first()->showsWholeText());
    ASSERT_EQ(nodes<SubTitleBarCellNode>(table).size(), 1);
    EXPECT_EQ(nodes<SubTitleBarCellNode>(table).first()->titleArr,
              (QStringList{Strings::localized("major_name"), Strings::localized("career_match_ratio")}));
    // 0.456 is rounded to 46%. A ratio of zero and a missing one both show as a dash, so a reader
    // is not told 0%.
    const QList<TabListCellNode *> majors = nodes<TabListCellNode>(table);
    ASSERT_EQ(majors.size(), 3);
    EXPECT_EQ(majors[0]->titleArr, (QStringList{QStringLiteral("软件工程"), QStringLiteral("46%")}));
    EXPECT_EQ(majors[1]->titleArr, (QStringList{QStringLiteral("数学与应用数学"), QStringLiteral("-")}));
    EXPECT_EQ(majors[2]->titleArr, (QStringList{QStringLiteral("计算机科学与技术"), QStringLiteral("-")}));
    EXPECT_EQ(nodes<ProspectAnalysisCellNode>(table).size(), 1);
    ASSERT_EQ(nodes<MaleFemaleRatioCellNode>(table).size(), 1);
    const QVariantMap gender = nodes<MaleFemaleRatioCellNode>(table).first()->paramDict;
    // The sum of 300 and 100; the answer holds no total of its own.
    EXPECT_EQ(gender.value("sampleCount").toLongLong(), 400);
    EXPECT_DOUBLE_EQ(gender.value("maleRatio").toDouble(), 0.75);
    EXPECT_EQ(nodes<EducationDistCellNode>(table).size(), 1);

    // The page scrolls however short its content.
    EXPECT_GT(page->mainScrollView()->widget()->height(), page->view()->height());
    EXPECT_EQ(page->collectButton()->accessibleName(), Strings::localized("career_collect"));
}

// The band paints the name, the rule and the trade at the places their own views had; a screen reader
// still meets the two texts as static texts, each where it is drawn.
TEST_F(CareerDetailTest, TheHeaderTextsAreReadWhereTheyAreDrawn)
{
    CareerViewController *page = openCareer();
    CareerHeaderView *header = page->headerView();
    ASSERT_TRUE(header->hasTexts());
    ASSERT_EQ(header->width(), 375);
    // The rectangles are in the band's own coordinates. The rule is 200 wide and centred: (375 -
    // 200) / 2 = 87.5, hence a QRectF.
    EXPECT_EQ(header->nameRect(), QRect(0, 60, 375, 30));
    EXPECT_EQ(header->ruleRect(), QRectF(87.5, 103, 200, 1));
    EXPECT_EQ(header->tradeRect(), QRect(0, 124, 375, 20));

    QAccessibleInterface *band = QAccessible::queryAccessibleInterface(header);
    ASSERT_NE(band, nullptr);
    // Two children, the name first and then the trade; the rule is decoration and is not
    // announced.
    ASSERT_EQ(band->childCount(), 2);
    struct Case { QString name; QRect rect; };
    const Case cases[] = {{QStringLiteral("C#开发工程师"), header->nameRect()}, {QStringLiteral("IT|互联网|通信"), header->tradeRect()}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface *text = band->child(i);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->role(), QAccessible::StaticText);
        EXPECT_EQ(text->text(QAccessible::Name), cases[i].name);
        // Accessible rectangles are in screen coordinates, so the band's own ones are moved by its
        // place on the screen before they are compared.
        EXPECT_EQ(text->rect(), cases[i].rect.translated(header->mapToGlobal(QPoint(0, 0))));
    }

    // White strokes inside each text's box, the rule's grey on its one device row, the band's blue between.
    const QImage image = Screenshot::save(window.get(), QStringLiteral("career_detail_header"));
    // Looks for one pure white pixel in a box given in band coordinates, moved to the window and
    // doubled for the image. QRect's right and bottom are the last pixels inside, so both loops
    // include them.
    const auto whiteIn = [&](const QRect &box) {
        const QRect pixels(header->mapTo(window.get(), box.topLeft()) * 2, box.size() * 2);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::white))
                    return true;
        return false;
    };
    EXPECT_TRUE(whiteIn(header->nameRect()));
    EXPECT_TRUE(whiteIn(header->tradeRect()));
    // Kept to their boxes, as labels there were: nothing white between the name's box and the rule.
    EXPECT_FALSE(whiteIn(QRect(0, header->nameRect().bottom() + 1, header->width(), 12)));
    // x 187 lies well within the rule, which runs from 87.5 to 287.5. Measured from the band's
    // top, device row 206 is the rule's first; 205 above it and 208 below it must be the band's
    // blue again.
    const QPoint rule = header->mapTo(window.get(), QPoint(187, 103)) * 2;
    EXPECT_EQ(image.pixelColor(rule), QColor(220, 220, 220));
    EXPECT_EQ(image.pixelColor(rule + QPoint(0, 2)), QColor(0, 175, 240));
    EXPECT_EQ(image.pixelColor(rule - QPoint(0, 1)), QColor(0, 175, 240));

    // Scrolled until the bar shows, the texts lie under it: off screen until the band comes back. Just
    // before, the name is scrolled out of sight and the trade still shows under the clear bar.
    struct Scroll { int y; bool nameOff; bool tradeOff; };
    // At 101 the name, which ends at 90, has left the top, while the trade, from 124 to 144, is
    // still 23 below it. One step further the bar appears over the trade. The offsets run back to
    // 0 to show that the state is undone as well as set.
    for (const Scroll c : {Scroll{102, true, true}, Scroll{101, true, false}, Scroll{0, false, false}}) {
        SCOPED_TRACE(c.y);
        page->mainScrollView()->verticalScrollBar()->setValue(c.y);
        settle();
        EXPECT_EQ(band->child(0)->state().offscreen, c.nameOff);
        EXPECT_EQ(band->child(1)->state().offscreen, c.tradeOff);
    }
}

TEST_F(CareerDetailTest, WithoutMatchingMajorsOnlyTheColumnTitlesShow)
{
    // Just the id and the category are given, so each other section has to cope with absent
    // values.
    server.setReply(kDetailPath, FakeServer::Reply::json(json(R"({"code":0,"data":{"zhineng_id":"导游","job_cate":"服务业"}})")));
    CareerViewController *page = openCareer(QStringLiteral("导游"));
    NodeTableView *table = page->tableView();
    // One title fewer than the five of the full answer.
    EXPECT_EQ(nodes<SchoolSectionTitleNode>(table).size(), 4);
    EXPECT_EQ(nodes<SubTitleBarCellNode>(table).size(), 1);
    EXPECT_TRUE(nodes<TabListCellNode>(table).isEmpty());
    // Absent gender figures count as none.
    EXPECT_EQ(nodes<MaleFemaleRatioCellNode>(table).first()->paramDict.value("sampleCount").toLongLong(), 0);
}

TEST_F(CareerDetailTest, ARefusedDetailSaysWhyAndShowsNoRows)
{
    server.setReply(kDetailPath, FakeServer::Reply::json(json(R"({"code":11001,"msg":"unknown career"})")));
    // Pushed by hand, since openCareer waits for rows that do not come here.
    auto *page = new CareerViewController;
    page->zhinengId = QStringLiteral("不存在");
    push(page);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return ProgressHUD::mode() == ProgressHUD::Mode::Info; }));
    EXPECT_FALSE(ProgressHUD::status().isEmpty());
    EXPECT_EQ(page->tableView()->count(), 0);
    // The title is taken from the answer and not from the id asked for, so after a refusal it
    // stays empty.
    EXPECT_TRUE(page->title().isEmpty());
}

// Unescaped, the # would end the query, the & would begin another parameter and the = could be
// read as a separator. The id has to arrive whole and leave the token beside it intact.
TEST_F(CareerDetailTest, ACareerIdGoesOutAsOneValue)
{
    signIn();
    CareerViewController *page = openCareer(QStringLiteral("C# & .NET=开发"));
    const auto sent = requestsTo(kDetailPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().queryValue("zhineng_id"), QStringLiteral("C# & .NET=开发"));
    EXPECT_EQ(sent.first().queryValue("token"), "tok-1");
    // The raw query shows the escaping itself: %23 for #, %20 for a space, %26 for & and %3D for
    // =.
    EXPECT_TRUE(sent.first().rawQuery.contains("C%23%20%26%20.NET%3D")) << sent.first().rawQuery.constData();
    tapHeart(page, kAdd, 1);
    // The answer names another career, so this also shows that the heart sends the id the page was
    // opened with, not the one it got back.
    EXPECT_EQ(requestsTo(kAdd).first().queryValue("zhineng_id"), QStringLiteral("C# & .NET=开发"));
    EXPECT_EQ(requestsTo(kAdd).first().queryValue("token"), "tok-1");
}

TEST_F(CareerDetailTest, CollectAndUncollectChangeTheCountAndTheHeart)
{
    signIn();
    // The count is stored as text. An empty one is taken as 0 and becomes "1" after collecting,
    // while uncollecting at "0" leaves it there.
    struct Case { const char *stored; bool startCollected; QString path; const char *after; bool collectedAfter; };
    const Case cases[] = {
        {"2", false, kAdd, "3", true},
        {"", false, kAdd, "1", true},
        {"3", true, kRemove, "2", false},
        {"0", true, kRemove, "0", false}, // never below 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.startCollected ? " collected" : " not collected"));
        // Starts the counting anew, so that one request is the expected total in each case, though
        // the add path is used by several.
        server.clearRequests();
        // The heart's first state comes from is_mark in the answer, which decides whether the tap
        // adds or removes.
        server.setReply(kDetailPath, FakeServer::Reply::json(json(c.startCollected ? R"({"code":0,"data":{"zhineng_id":"律师","job_cate":"咨询|法律|教育|翻译","is_mark":true}})"
                                                                                    : R"({"code":0,"data":{"zhineng_id":"律师","job_cate":"咨询|法律|教育|翻译","is_mark":false}})")));
        setUser("user_collect_job_count", QString::fromLatin1(c.stored));
        CareerViewController *page = openCareer(QStringLiteral("律师"));
        EXPECT_EQ(page->isCollected, c.startCollected);
        tapHeart(page, c.path, 1);
        EXPECT_EQ(page->isCollected, c.collectedAfter);
        EXPECT_EQ(user("user_collect_job_count").toString(), QString::fromLatin1(c.after));
        EXPECT_EQ(page->collectButton()->accessibleName(),
                  Strings::localized(c.collectedAfter ? "career_collected" : "career_collect"));
        // The success text is compared for collecting alone.
        if (c.collectedAfter) {
            EXPECT_EQ(ProgressHUD::status(), Strings::localized("collect_alert_add_job_success"));
        }
        ProgressHUD::dismiss();
        // Closing the page here makes the next case load a new one, with its own answer and stored
        // count.
        nav->popViewController(false);
        settle();
    }
}

TEST_F(CareerDetailTest, ABurstOfTapsSendsOneRequest)
{
    signIn();
    CareerViewController *page = openCareer();
    // The taps are some 20 ms apart, close enough to fall within one debounce, so they have to be
    // merged.
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(page->collectButton(), Qt::LeftButton);
        TestUtil::spin(20);
    }
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kAdd).size() == 1 && page->collectButton()->isEnabled(); }));
    // The wait above stops at the first request. This extra time gives a late second one the
    // chance to show up before the count is checked again.
    TestUtil::spin(400);
    EXPECT_EQ(requestsTo(kAdd).size(), 1);
    // Five separate changes would end collected as well, so it is the request count that proves
    // the merging, not this state.
    EXPECT_TRUE(page->isCollected);
}

TEST_F(CareerDetailTest, AFailedCollectKeepsTheHeartAndTheCountAndSaysWhy)
{
    signIn();
    setUser("user_collect_job_count", "5");
    CareerViewController *page = openCareer();

    // First an answer with an error code, then a connection closed without one. Both have to leave
    // the heart and the count as they were, and the heart ready for another tap.
    server.setReply(kAdd, FakeServer::Reply::json(json(R"({"code":11001,"msg":"参数错误"})")));
    tapHeart(page, kAdd, 1);
    EXPECT_FALSE(page->isCollected);
    EXPECT_EQ(user("user_collect_job_count").toString(), "5");
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Info);
    EXPECT_FALSE(ProgressHUD::status().isEmpty());
    EXPECT_NE(ProgressHUD::status(), Strings::localized("collect_alert_add_job_success"));

    server.setReply(kAdd, FakeServer::Reply::closeConnection());
    // The refused request counts too, so this one is the second on the path.
    tapHeart(page, kAdd, 2);
    EXPECT_FALSE(page->isCollected);
    EXPECT_EQ(user("user_collect_job_count").toString(), "5");

    // Nothing changed, so leaving reports nothing.
    CollectJobSpy spy;
    nav->popViewController(false);
    settle();
    EXPECT_TRUE(spy.objects.isEmpty());
}

TEST_F(CareerDetailTest, SignedOutTheHeartAsksForSignInAndThenUsesTheNewToken)
{
    // Opened without signing in; the page itself loads all the same, and the account is needed
    // only for the heart.
    CareerViewController *page = openCareer();
    QTest::mouseClick(page->collectButton(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->presentedViewController() != nullptr; }));
    auto *presented = qobject_cast<NavigationController *>(page->presentedViewController());
    ASSERT_NE(presented, nullptr);
    // The sign-in page comes inside a navigation controller of its own, so it is found as that
    // controller's top page.
    auto *login = qobject_cast<LoginAndRegisterViewController *>(presented->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isLoginOrRegister);
    EXPECT_TRUE(requestsTo(kAdd).isEmpty());

    // Signed in meanwhile: the heart is not replayed, the next tap carries the new token.
    signIn(QStringLiteral("tok-new"));
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Login_Success"));
    page->dismissViewController(false);
    settle();
    // Long enough for a tap that had been kept and replayed to reach the server; an immediate
    // check could miss it.
    TestUtil::spin(300);
    EXPECT_TRUE(requestsTo(kAdd).isEmpty());
    tapHeart(page, kAdd, 1);
    EXPECT_EQ(requestsTo(kAdd).first().queryValue("token"), "tok-new");
}

TEST_F(CareerDetailTest, LeavingPostsOncePerChangeWithTheCareerAndItsState)
{
    signIn();
    // One spy serves all three blocks and is emptied between them. The server's requests are not
    // cleared, so the totals for adding run on as 1, 2 and 3. Each page starts uncollected, as the
    // same detail answer is used throughout.
    CollectJobSpy spy;
    {
        // Collect, then go back: one post with the id and the new state.
        CareerViewController *page = openCareer();
        tapHeart(page, kAdd, 1);
        nav->popViewController(false);
        settle();
        ASSERT_EQ(spy.objects.size(), 1);
        const QVariantMap posted = spy.objects.first().toMap();
        EXPECT_EQ(posted.value("zhineng_id").toString(), QStringLiteral("C#开发工程师"));
        EXPECT_TRUE(posted.value("collected").toBool());
    }
    {
        // Collect and uncollect again: nothing to report.
        spy.objects.clear();
        CareerViewController *page = openCareer();
        // What counts is the difference from the state last reported, not the number of taps:
        // added and removed again, the page leaves as it came.
        tapHeart(page, kAdd, 2);
        tapHeart(page, kRemove, 1);
        nav->popViewController(false);
        settle();
        EXPECT_TRUE(spy.objects.isEmpty());
    }
    {
        // A major opened over the page is no leaving; a second disappearance with the state
        // already reported posts nothing more.
        spy.objects.clear();
        CareerViewController *page = openCareer();
        tapHeart(page, kAdd, 3);
        // The first major is tapped while a change is waiting to be reported, so a post made by
        // opening the next page would show up below.
        TabListCellNode *major = nodes<TabListCellNode>(page->tableView()).first();
        QTest::mouseClick(major, Qt::LeftButton);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->topViewController() != page; }));
        settle();
        auto *majorPage = top<MajorViewController>();
        ASSERT_NE(majorPage, nullptr);
        EXPECT_EQ(majorPage->majorId, QStringLiteral("20002"));
        EXPECT_EQ(majorPage->diplomaType, QStringLiteral("bk"));
        // The page under the career, the career and the major: the career is still on the stack,
        // which is why nothing is posted yet.
        EXPECT_EQ(nav->viewControllers().size(), 3);
        nav->popViewController(false);
        settle();
        EXPECT_TRUE(spy.objects.isEmpty());
        // A page presented over it does count as a disappearance and reports the waiting change.
        // The later pop then finds that state already reported, so the total stays at one.
        page->presentViewController(new BaseViewController, false);
        settle();
        EXPECT_EQ(spy.objects.size(), 1);
        page->dismissViewController(false);
        settle();
        nav->popViewController(false);
        settle();
        EXPECT_EQ(spy.objects.size(), 1);
    }
}

TEST_F(CareerDetailTest, AMatchingMajorOpensFromTheKeyboardAndScreenReadersToo)
{
    CareerViewController *page = openCareer();
    TabListCellNode *major = nodes<TabListCellNode>(page->tableView()).at(1);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(major);
    ASSERT_NE(a, nullptr);
    // The row is read as one text, its columns joined by a comma, with the dash for the ratio of
    // zero.
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("数学与应用数学, -"));
    ASSERT_NE(a->actionInterface(), nullptr);
    // The press action has to open the same page as a mouse click, without any pointer event.
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->topViewController() != page; }));
    ASSERT_NE(top<MajorViewController>(), nullptr);
    EXPECT_EQ(top<MajorViewController>()->majorId, QStringLiteral("20019"));
    nav->popViewController(false);
    settle();
    // The row outlives the visit to the major, so the same node takes the focus for the second way
    // in.
    major->setFocus();
    QTest::keyClick(major, Qt::Key_Return);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->topViewController() != page; }));
}

// The rows far below the first frame are made only once the page scrolls to them; until then a
// screen reader still meets each in its place, a section title by its title.
TEST_F(CareerDetailTest, RowsFarBelowTheFirstFrameAreMadeWhenThePageScrollsToThem)
{
    CareerViewController *page = openCareer();
    NodeTableView *table = page->tableView();
    // Five section titles, the text, the column titles, three majors, the analysis, the gender
    // figures and the education row make 13.
    ASSERT_EQ(table->count(), 13);
    // The last two rows are the education title, 11, and its content, 12. Row 4 is the first
    // major, after two section titles, the text and the column titles.
    const int educationTitle = table->count() - 2;
    EXPECT_TRUE(table->isRowBuilt(0));
    EXPECT_TRUE(table->isRowBuilt(4)) << "a major in view";
    EXPECT_FALSE(table->isRowBuilt(educationTitle));
    EXPECT_FALSE(table->isRowBuilt(educationTitle + 1));

    QAccessibleInterface *content = QAccessible::queryAccessibleInterface(table->contentWidget());
    ASSERT_NE(content, nullptr);
    // The screen reader gets a child for every row, made or not, so row numbers and child numbers
    // agree.
    ASSERT_EQ(content->childCount(), table->count());
    QAccessibleInterface *title = content->child(educationTitle);
    ASSERT_NE(title, nullptr);
    // A row not made has no object behind it; its name and rectangle have to come from the table
    // instead.
    EXPECT_EQ(title->object(), nullptr) << "not made";
    EXPECT_EQ(title->text(QAccessible::Name), Strings::localized("career_education_dist"));
    EXPECT_EQ(title->rect().size(), table->rectForRow(educationTitle).size());
    EXPECT_EQ(title->rect().size(), QSize(table->width(), 50));

    // Heights given before the rows were made are the heights they have once made.
    QScrollBar *bar = page->mainScrollView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Waited for before nodeAt is called, since asking for the node would make the row and hide
    // whether scrolling had done so.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return table->isRowBuilt(educationTitle + 1); }));
    // Compares three sources for each row: the node's real geometry, the table's rectangle and the
    // height the node asks for. If an estimate differed from the made row, the rows below would
    // shift while the page scrolls.
    for (int row = 0; row < table->count(); ++row) {
        CellNode *node = table->nodeAt(row);
        ASSERT_NE(node, nullptr) << row;
        EXPECT_EQ(node->geometry(), table->rectForRow(row)) << row;
        EXPECT_EQ(node->heightForWidth(table->width()), table->rectForRow(row).height()) << row;
    }
    auto *education = qobject_cast<EducationDistCellNode *>(table->nodeAt(educationTitle + 1));
    ASSERT_NE(education, nullptr);
    EXPECT_TRUE(education->isVisible());
    EXPECT_EQ(content->child(educationTitle)->object(), table->nodeAt(educationTitle));
}

TEST_F(CareerDetailTest, AnOpenCollectedListDropsTheRowWhoseCareerWasUncollected)
{
    signIn();
    // Matches the three careers in the list, so removing one has to leave "2".
    setUser("user_collect_job_count", "3");
    server.setReply(QStringLiteral("/api/native_get_zhineng_list"), FakeServer::Reply::json(json(R"({"code":0,"data":{"zhineng_list":[
        {"zhineng_id":"律师","job_cate":"咨询|法律|教育|翻译"},{"zhineng_id":"C#开发工程师","job_cate":"IT|互联网|通信"},
        {"zhineng_id":"会计师","job_cate":"财务|人力资源|行政"}]}})")));
    auto *list = new CareerListViewController;
    list->dataTyle = QStringLiteral("mark");
    push(list);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->hasAnswer(); }));
    settle();

    // Opened from the list's middle row, uncollected, then back.
    server.setReply(kDetailPath, FakeServer::Reply::json(json(R"({"code":0,"data":{"zhineng_id":"C#开发工程师","job_cate":"IT|互联网|通信","is_mark":true}})")));
    QTest::mouseClick(list->tableView()->cellForRow({0, 1}), Qt::LeftButton);
    // Waits for the state as well as the page: until the answer's is_mark has arrived, a tap on
    // the heart could add instead of remove.
    ASSERT_TRUE(TestUtil::waitUntil([&] { auto *p = top<CareerViewController>(); return p && p->isCollected; }));
    CareerViewController *page = top<CareerViewController>();
    tapHeart(page, kRemove, 1);
    EXPECT_EQ(user("user_collect_job_count").toString(), "2");
    // Leaving posts the change, and the list underneath, still alive, has to drop the row from it
    // without being loaded again by the test.
    nav->popViewController(false);
    settle();
    QStringList ids;
    for (const QVariant &row : list->currentDataList)
        ids << row.toMap().value("zhineng_id").toString();
    EXPECT_EQ(ids, (QStringList{"律师", "会计师"}));
    EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
    // Checked a second time after the return: the page has already lowered the count from 3 to 2,
    // and the list must not lower it again when it drops the row.
    EXPECT_EQ(user("user_collect_job_count").toString(), "2");
}
