/*
 * Checks the result page against a fake server: what it shows for a type, how its jobs unfold into
 * majors, and what leaving it or testing again stores. The type is kept in two places, the user
 * settings and the recommendation filter, and both have to change together with a single refresh
 * notification. In the page's table, section 0 is the summary and the sections after it are the
 * jobs. A tap can replace a section's header, so the tests look headers up again after one. The
 * last test needs no screen and reads the shipped descriptions directly.
 */
#include "TestScreenFixture.h"

#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "View/TestJobHeader.h"
#include "View/TestLettersView.h"
#include "foundation/ResourceReader.h"
#include "ui/AlertController.h"
#include "ui/AttributedLabel.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Stands for the career home, which the back button looks for by its class name.
class CareerMainViewController : public BaseViewController
{
    Q_OBJECT
};

// Q_OBJECT gives this class a name of its own, so a lookup that compared only an object's own
// class name would miss it. The CareerHomeSubclass case relies on that.
class CareerHomeSubclass : public CareerMainViewController
{
    Q_OBJECT
};

class TestResultTest : public TestScreenTest
{
protected:
    // Ask for the header again after a tap or reload instead of keeping the pointer, since a
    // header whose contents changed is deleted and made anew.
    QWidget *header(TestResultViewController *result, int section)
    {
        return result->tableView()->headerViewForSection(section);
    }
    // The header's button, scrolled into view.
    QPushButton *jobButton(TestResultViewController *result, int section)
    {
        result->tableView()->scrollToSection(section);
        settle();
        QWidget *h = header(result, section);
        // Null when the section has no header, or when its header holds no such button.
        return h ? h->findChild<QPushButton *>("testJobButton") : nullptr;
    }
    // Counts the refresh notifications seen by a test's own observer. Each test gets a new fixture
    // object, so it starts at 0.
    int refreshPosts = 0;
};

TEST_F(TestResultTest, BackStoresTheTypeInBothPlacesAndAnnouncesItOnce)
{
    // The other entries are here to be kept: after going back, the filter has to hold them
    // unchanged, the sch_type text included, with just cp_result added.
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"wl", "li"}, {"score", "600"}, {"sch_type", "[\"综合\",]"}});
    setUser("cp_result", "INTJ"); // already stored: stored again all the same
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, RecommendFilter::kRefreshNotification,
                                                    [this](const QVariant &) { ++refreshPosts; });
    openResult("ENFJ", {new BaseViewController});
    pressBack();
    // The observer is a local object, so it is taken off the centre while it still exists.
    NotificationCenter::defaultCenter().removeObserver(&observer);
    EXPECT_EQ(storedType(), QStringLiteral("ENFJ"));
    EXPECT_EQ(storedFilter(), (QVariantMap{{"wl", "li"}, {"score", "600"}, {"sch_type", "[\"综合\",]"}, {"cp_result", "ENFJ"}}));
    // Two places are written, but the listeners are to be told once.
    EXPECT_EQ(refreshPosts, 1);
    EXPECT_TRUE(events().contains("tested_finish"));
}

TEST_F(TestResultTest, BackWithNoFilterStoredStartsOneFromTheProfile)
{
    setProfile();
    openResult("ISTJ");
    pressBack();
    EXPECT_EQ(storedType(), QStringLiteral("ISTJ"));
    // With no filter to add to, the new one takes score, wl and loc_name from the profile. A
    // filter holding just cp_result would fail the checks below.
    const QVariantMap filter = storedFilter();
    EXPECT_EQ(filter.value("cp_result"), QStringLiteral("ISTJ"));
    EXPECT_EQ(filter.value("score"), QStringLiteral("600"));
    EXPECT_EQ(filter.value("wl"), QStringLiteral("li"));
    EXPECT_EQ(filter.value("loc_name"), QStringLiteral("河南"));
}

// The stack below the result, bottom up (the plain root first), and which of them the back button
// returns to (-1: the root).
enum Kind { Plain, SchMaj, Career, CareerSub, Recommend, Dashboard, Intro };
struct WalkCase
{
    const char *name;
    QList<Kind> below;
    // An index into below, which leaves out the root: 0 is the first screen above it.
    int target;
};

class BackWalkTest : public TestResultTest, public ::testing::WithParamInterface<WalkCase>
{
};

TEST_P(BackWalkTest, BackReturnsPastTheTestToTheScreenItWasOpenedFor)
{
    setProfile();
    setUser("user_didLogin", false);
    QList<ViewController *> below;
    // The screens are made in the order listed, so an index into the case's list also finds the
    // screen in below.
    for (Kind k : GetParam().below) {
        switch (k) {
        case Plain: below.append(new BaseViewController); break;
        case SchMaj: below.append(new SchMajViewController); break;
        case Career: below.append(new CareerMainViewController); break;
        case CareerSub: below.append(new CareerHomeSubclass); break;
        case Recommend: below.append(new RecommendSchMajorViewController); break;
        case Dashboard: below.append(new HomeV3ViewController); break;
        case Intro: below.append(new TestMainViewController); break;
        }
    }
    ViewController *root = nav->viewControllers().value(0);
    openResult("INTJ", below);
    pressBack();
    const int t = GetParam().target;
    QList<ViewController *> expected{root};
    // Target 1 keeps the root and the first two screens; -1 asks for zero screens and leaves the
    // root alone. Only pointers up to the target are compared, since the screens above it may
    // already be deleted.
    expected += below.mid(0, t + 1);
    EXPECT_EQ(nav->viewControllers(), expected);
    EXPECT_EQ(storedType(), QStringLiteral("INTJ"));
    idle();
}

// Together the cases fix an order of choice. The lowest career home or school-major page wins,
// whichever of the two it is: {Plain, Career, SchMaj, Intro} gives 1 and {SchMaj, Career, Intro}
// gives 0. Without either, the highest recommended list is taken, even when a dashboard lies above
// it. After that comes the highest dashboard, and last the root.
INSTANTIATE_TEST_SUITE_P(
    Stacks, BackWalkTest,
    ::testing::Values(WalkCase{"SchoolMajorPage", {Plain, SchMaj, Plain, Intro}, 1},
                      WalkCase{"CareerHomePastOtherScreens", {Career, Plain, Plain, Intro}, 0},
                      WalkCase{"CareerHomeSubclass", {Plain, CareerSub, Intro}, 1},
                      WalkCase{"LowerOfCareerHomeAndSchoolMajorPage", {Plain, Career, SchMaj, Intro}, 1},
                      WalkCase{"LowerOfSchoolMajorPageAndCareerHome", {SchMaj, Career, Intro}, 0},
                      WalkCase{"CareerHomeBeforeTheLists", {Dashboard, Recommend, Career, Intro}, 2},
                      WalkCase{"RecommendedListsOverTheDashboard", {Dashboard, Recommend, Plain, Intro}, 1},
                      WalkCase{"RecommendedListsUnderTheDashboard", {Recommend, Dashboard, Intro}, 0},
                      WalkCase{"HighestRecommendedLists", {Recommend, Plain, Recommend, Intro}, 2},
                      WalkCase{"Dashboard", {Plain, Dashboard, Intro}, 1},
                      WalkCase{"HighestDashboard", {Dashboard, Plain, Dashboard, Plain, Intro}, 2},
                      WalkCase{"NoneOfThemGoesToTheRoot", {Plain, Intro}, -1},
                      WalkCase{"ResultRightOverTheRoot", {}, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TestResultTest, RetestClearsTheTypeInBothPlacesAndCloses)
{
    setUser("cp_result", "INTJ");
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"wl", "li"}, {"cp_result", "INTJ"}});
    TestMainViewController *intro = openIntro();
    // No answers are given here: the stored type makes the intro open the result by itself.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<TestResultViewController>() != nullptr; }));
    TestResultViewController *result = top<TestResultViewController>();

    // "No" changes nothing.
    tap(result->testAgainButton());
    ASSERT_NE(AlertController::current(), nullptr);
    EXPECT_EQ(AlertController::current()->title(), Strings::localized("test_result_clear_title"));
    ASSERT_TRUE(AlertController::current()->triggerAction(Strings::localized("action_no")));
    settle();
    EXPECT_EQ(top<TestResultViewController>(), result);
    EXPECT_EQ(storedType(), QStringLiteral("INTJ"));

    // Added after the "No" round, so the count covers the confirmed retest alone.
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, RecommendFilter::kRefreshNotification,
                                                    [this](const QVariant &) { ++refreshPosts; });
    tap(result->testAgainButton());
    ASSERT_TRUE(AlertController::current()->triggerAction(Strings::localized("action_yes")));
    settle();
    flushDeletes();
    NotificationCenter::defaultCenter().removeObserver(&observer);
    EXPECT_EQ(top<TestMainViewController>(), intro);
    // The settings keep the key with an empty value, while the filter loses its entry altogether.
    // Code that asks only whether the key is there would therefore still see one after a retest.
    EXPECT_TRUE(ToolsUtil::getUserConfig().contains("cp_result"));
    EXPECT_EQ(storedType(), QString());
    EXPECT_EQ(storedFilter(), (QVariantMap{{"wl", "li"}}));
    EXPECT_EQ(refreshPosts, 1);
    EXPECT_TRUE(events().contains("tested_retest"));
    // Back on the intro the type is gone: it stays and offers the start again.
    tap(intro->startButton());
    EXPECT_NE(top<TestContentViewController>(), nullptr);
}

TEST_F(TestResultTest, ThePageShowsTheTypeItsLettersAndItsDescription)
{
    TestResultViewController *result = openResult("INTJ");
    QWidget *summary = header(result, 0);
    ASSERT_NE(summary, nullptr);
    auto *title = summary->findChild<AttributedLabel *>("testResultTitle");
    ASSERT_NE(title, nullptr);
    const QString titleText = title->text();
    EXPECT_EQ(titleText, Strings::format(Strings::localized("test_result_my_result"), {"INTJ"}));
    // The place of the type in the title. Its letters are coloured one by one, so letter i is read
    // at this place plus i.
    const int at = int(titleText.indexOf("INTJ"));
    const QColor letters[] = {QColor(166, 206, 224), QColor(3, 169, 244), QColor(56, 115, 154), QColor(119, 81, 207)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(title->attributedText().colorAt(at + i), letters[i]) << i;
        EXPECT_EQ(result->getTextColor(i), letters[i]);
        auto *row = summary->findChild<TestLettersView *>();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->letters().size(), 4);
        EXPECT_EQ(row->letters().at(i).name, result->getText(i));
        EXPECT_EQ(row->letters().at(i).colour, letters[i]);
        // Read as the letter, then its name.
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(row);
        ASSERT_NE(view, nullptr);
        // Four letters with two texts each make 8 children: for i = 2, child 4 reads "T" and child
        // 5 reads its name.
        ASSERT_EQ(view->childCount(), 8);
        EXPECT_EQ(view->child(2 * i)->text(QAccessible::Name), QStringLiteral("INTJ").mid(i, 1));
        EXPECT_EQ(view->child(2 * i)->role(), QAccessible::StaticText);
        EXPECT_EQ(view->child(2 * i + 1)->text(QAccessible::Name), result->getText(i));
    }
    EXPECT_EQ(result->getText(0), Strings::localized("test_result_i"));
    // The title's first character comes before the type and keeps the plain text colour.
    EXPECT_EQ(title->attributedText().colorAt(0), QColor(102, 102, 118));
    EXPECT_EQ(summary->findChild<QLabel *>("testRole")->text(), QStringLiteral("独立的战略思考者\n善于规划"));
    // A role of two lines makes the summary 20 taller.
    EXPECT_DOUBLE_EQ(result->summaryHeaderBaseHeight(), 484 + 20);
    // The places run from 0 to 3; one past them gives an invalid colour.
    EXPECT_FALSE(result->getTextColor(4).isValid());
}

// Both texts are UTF-8 and are converted with fromUtf8, as the formats hold Chinese characters.
struct TitleCase
{
    const char *name;
    const char *format;
    const char *type;
};

class TitleRangeTest : public TestResultTest, public ::testing::WithParamInterface<TitleCase>
{
};

TEST_P(TitleRangeTest, TheTypeIsFoundInTheTitleWhateverTheFormatOrType)
{
    // The app's table with only the title's format replaced: the rest of the screen reads as shipped.
    QFile shipped(QStringLiteral(":/strings/zh-Hans.json"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QVariantMap table = Strings::parseTable(shipped.readAll()).value_or(QVariantMap());
    table.insert(QStringLiteral("test_result_my_result"), QString::fromUtf8(GetParam().format));
    // Has to be in place before the page opens, because the title is made from the table then.
    Strings::setTableForTesting(table);
    TestResultViewController *result = openResult(QString::fromUtf8(GetParam().type));
    auto *title = header(result, 0)->findChild<AttributedLabel *>("testResultTitle");
    // Put back before the assertion below, which can leave the test early and would otherwise hand
    // the changed table on to the tests that follow.
    Strings::setTableForTesting({});
    ASSERT_NE(title, nullptr);
    const QString type = QString::fromUtf8(GetParam().type);
    const int at = int(title->text().indexOf(type));
    // The colour is looked at only where the title really holds the type. The check for an empty
    // type comes first, because at(0) must not be called on an empty string.
    if (!type.isEmpty() && at >= 0 && type.at(0) == u'E') {
        EXPECT_EQ(title->attributedText().colorAt(at), QColor(255, 144, 0));
    }
    // No coloured run may reach past the title. With type "E" the title has 5 characters and the
    // type stands at 3, so colouring four letters regardless would end at 7.
    for (const AttributedString::Run &run : title->attributedText().runs()) {
        EXPECT_GE(run.start, 0);
        EXPECT_LE(run.start + run.length, title->text().size());
    }
}

// The formats put the type at index 0, at index 1, further in, or nowhere when there is no %@. The
// types are longer than four letters, shorter, or empty, so neither the place nor the length can
// be taken as fixed.
INSTANTIATE_TEST_SUITE_P(Formats, TitleRangeTest,
                         ::testing::Values(TitleCase{"TypeFirst", "%@", "ENTP"}, TitleCase{"ShortPrefix", "是%@", "ESTJ"},
                                           TitleCase{"LongType", "你属于%@型", "ENFJXX"},
                                           TitleCase{"ShortType", "你属于%@型", "E"}, TitleCase{"NoType", "你属于%@型", ""},
                                           TitleCase{"FormatWithoutArgument", "测试结果", "ENTJ"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TestResultTest, JobsUnfoldIntoTheirMajorsAndFoldAgain)
{
    // These settings are stored before the page opens, because its request carries them as wl,
    // token and diploma.
    setUser("user_wenli", "wen");
    setUser("user_token", "tok-9");
    setUser("user_diploma", "bk");
    TestResultViewController *result = openResult("ESTJ");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }));
    settle();
    // The server records other requests too, so those for the match path are picked out before
    // they are counted.
    QList<FakeServer::Request> asked;
    for (const FakeServer::Request &r : server.requests())
        if (r.path == kMatchPath)
            asked.append(r);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].queryValue("cp_result"), QStringLiteral("ESTJ"));
    EXPECT_EQ(asked[0].queryValue("cp_type"), QStringLiteral("simple"));
    EXPECT_EQ(asked[0].queryValue("wl"), QStringLiteral("wen"));
    EXPECT_EQ(asked[0].queryValue("diploma"), QStringLiteral("bk"));
    EXPECT_EQ(asked[0].queryValue("token"), QStringLiteral("tok-9"));
    // The height without the 20 that the two-line role of INTJ adds.
    EXPECT_DOUBLE_EQ(result->summaryHeaderBaseHeight(), 484);

    TableView *table = result->tableView();
    // The summary and three jobs, which start folded and so have no rows.
    ASSERT_EQ(table->numberOfSections(), 4);
    for (int section = 1; section <= 3; ++section)
        EXPECT_EQ(table->numberOfRows(section), 0);
    QPushButton *first = jobButton(result, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("tag").toInt(), 101);
    EXPECT_TRUE(first->accessibleName().startsWith(QStringLiteral("软件开发工程师")));
    tap(first);
    // Holds the numbers of the unfolded sections as text. Jobs unfold independently: tapping 1, 2
    // and then 1 again leaves just "2".
    EXPECT_EQ(result->selectedArr, QStringList{"1"});
    EXPECT_EQ(table->numberOfRows(1), 2);
    EXPECT_EQ(table->numberOfRows(2), 0);
    EXPECT_EQ(header(result, 1)->findChild<ImageView *>("testJobArrow")->rotation(), 90);
    tap(jobButton(result, 2));
    EXPECT_EQ(table->numberOfRows(2), 1);
    tap(jobButton(result, 1));
    EXPECT_EQ(result->selectedArr, QStringList{"2"});
    EXPECT_EQ(table->numberOfRows(1), 0);
    // header() does not scroll, so the section is brought back into view before its arrow is read.
    table->scrollToSection(1);
    settle();
    EXPECT_EQ(header(result, 1)->findChild<ImageView *>("testJobArrow")->rotation(), 0);

    // A major opens its page over the result, which stays as it was.
    table->scrollToRow({2, 0});
    TableViewCell *cell = table->cellForRow({2, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), QStringLiteral("统计学"));
    cell->tap();
    settle();
    // The major's page is presented over the result inside a navigation controller of its own and
    // is not pushed onto nav, so it is reached in two steps.
    ViewController *presented = result->presentedViewController();
    ASSERT_NE(presented, nullptr);
    auto *page = qobject_cast<NavigationController *>(presented);
    ASSERT_NE(page, nullptr);
    auto *major = qobject_cast<MajorViewController *>(page->topViewController());
    ASSERT_NE(major, nullptr);
    EXPECT_EQ(major->majorId, QStringLiteral("20023"));
    EXPECT_EQ(major->diplomaType, QStringLiteral("bk"));
    EXPECT_TRUE(events().contains("tested_show_major_detail"));
}

// A reload keeps the headers whose contents did not change (the summary, the jobs not tapped) and
// makes again the one tapped, which turns its arrow and reads its new state.
TEST_F(TestResultTest, AReloadKeepsTheHeadersThatDidNotChange)
{
    TestResultViewController *result = openResult("ESTJ");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }));
    settle();
    TableView *table = result->tableView();
    // A QPointer turns null when its widget is deleted, which tells a kept header from a new one
    // that happens to get the same address.
    const QPointer<QWidget> summary = header(result, 0);
    ASSERT_NE(summary, nullptr);
    table->reloadData();
    flushDeletes();
    EXPECT_EQ(header(result, 0), summary.data());
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->findChild<QLabel *>("testRole")->text(), result->resultDict.value("ESTJ").toMap().value("role").toString());

    // The second job tapped: the one above it stays where it is, with its header.
    QPushButton *second = jobButton(result, 2);
    ASSERT_NE(second, nullptr);
    const QPointer<QWidget> secondHeader = header(result, 2);
    const QPointer<QWidget> first = header(result, 1);
    ASSERT_NE(first, nullptr);
    // Read before the tap, because the button goes away with its header.
    const QString foldedState = second->accessibleDescription();
    tap(second);
    flushDeletes();
    EXPECT_EQ(table->numberOfRows(2), 1);
    EXPECT_EQ(header(result, 1), first.data()) << "a job not tapped keeps its header";
    EXPECT_TRUE(secondHeader.isNull()) << "the tapped job's header is made again";
    ASSERT_NE(header(result, 2), nullptr);
    QPushButton *unfolded = header(result, 2)->findChild<QPushButton *>("testJobButton");
    ASSERT_NE(unfolded, nullptr);
    EXPECT_NE(unfolded->accessibleDescription(), foldedState);
    EXPECT_EQ(header(result, 2)->findChild<ImageView *>("testJobArrow")->rotation(), 90);
}

// A job's header paints its name and its count of majors; a screen reader reads each as a text where
// it is drawn, before the header's button, which unfolds the job.
TEST_F(TestResultTest, AJobHeaderReadsItsNameAndCountWhereTheyAreDrawn)
{
    TestResultViewController *result = openResult("ESTJ");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }));
    QPushButton *button = jobButton(result, 2);
    ASSERT_NE(button, nullptr);
    auto *band = dynamic_cast<TestJobHeader *>(header(result, 2));
    ASSERT_NE(band, nullptr);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(band);
    ASSERT_NE(a, nullptr);
    // The second job has one major, which is why the count is filled with 1.
    const QString count = Strings::format(Strings::localized("test_result_match_major"), {1});
    // Accessible rectangles are in screen coordinates, so those of the band are moved by its place
    // on the screen.
    const QPoint origin = band->mapToGlobal(QPoint(0, 0));
    const struct
    {
        QString name;
        // The name's area leaves 30 free at each side: in a band 375 wide it starts at 30 and is
        // 315 wide.
        QRect rect;
    } texts[] = {
        {QStringLiteral("数据分析师"), QRect(30, 0, band->width() - 60, band->height())},
        {count, band->matchFrame().toAlignedRect()},
    };
    ASSERT_GE(a->childCount(), 3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface *text = a->child(i);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->role(), QAccessible::StaticText);
        EXPECT_EQ(text->text(QAccessible::Name), texts[i].name);
        EXPECT_EQ(text->rect(), texts[i].rect.translated(origin));
    }
    QAccessibleInterface *press = nullptr;
    // Starts after the two texts, so a button that came before them would not be found.
    for (int i = 2; i < a->childCount() && !press; ++i)
        if (a->child(i)->object() == button)
            press = a->child(i);
    ASSERT_NE(press, nullptr) << "the button follows the texts";
    EXPECT_EQ(press->text(QAccessible::Name), QStringLiteral("数据分析师，") + count);
    ASSERT_NE(press->actionInterface(), nullptr);
    // Presses through the accessibility interface, as a screen reader would, instead of with the
    // mouse. The rows may come a little later, so they are waited for.
    press->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->tableView()->numberOfRows(2) == 1; }));
}

TEST_F(TestResultTest, ShowAllUnfoldsTheDescriptionAndCollapsesIt)
{
    TestResultViewController *result = openResult("INTJ");
    // Kept to show at the end that collapsing gives back exactly the height the summary had at
    // first.
    const qreal folded = result->tableView()->rectForHeader(0).height();
    auto *button = header(result, 0)->findChild<QPushButton *>("testShowAllButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), Strings::localized("show_all"));
    EXPECT_EQ(header(result, 0)->findChild<QLabel *>("testDescription")->height(), 60);
    tap(button);
    EXPECT_TRUE(result->showAllFlag);
    EXPECT_GT(result->tableView()->rectForHeader(0).height(), folded);
    // The tap changed the summary's contents, so its header may be a new one; the label and the
    // button are both looked up again.
    auto *description = header(result, 0)->findChild<QLabel *>("testDescription");
    EXPECT_GT(description->height(), 60);
    button = header(result, 0)->findChild<QPushButton *>("testShowAllButton");
    EXPECT_EQ(button->text(), Strings::localized("collapse"));
    tap(button);
    EXPECT_FALSE(result->showAllFlag);
    EXPECT_DOUBLE_EQ(result->tableView()->rectForHeader(0).height(), folded);
}

TEST_F(TestResultTest, AFailedOrEmptyAnswerLeavesTheSummaryOnly)
{
    // One reply is an HTTP error, the other a successful answer without data. Both count as
    // received, so the wait ends in either round, and both leave dataArr unset instead of holding
    // an empty list.
    for (const FakeServer::Reply &reply : {FakeServer::Reply::text("{}", "application/json", 500), FakeServer::Reply::json(ok({}))}) {
        server.setReply(kMatchPath, reply);
        // Each round opens a page of its own, so waiting for a count of 1 works the second time as
        // well.
        TestResultViewController *result = openResult("ENFJ");
        ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }));
        EXPECT_EQ(result->tableView()->numberOfSections(), 1);
        EXPECT_FALSE(result->dataArr.has_value());
    }
}

TEST_F(TestResultTest, ATypeMissingFromTheDescriptionsShowsEmptyTexts)
{
    // ISFP is a proper type, but the descriptions this fixture uses do not have it. The page still
    // has to open, with both labels empty.
    TestResultViewController *result = openResult("ISFP");
    EXPECT_TRUE(header(result, 0)->findChild<QLabel *>("testRole")->text().isEmpty());
    EXPECT_TRUE(header(result, 0)->findChild<QLabel *>("testDescription")->text().isEmpty());
}

// Uses no fixture, so the texts read are the shipped ones and not a test's own.
TEST(TestDescriptionResourceTest, EverySixteenTypesHasARoleAndADescription)
{
    // Unreadable JSON would give an empty map here, and the checks below would then fail for each
    // type by name.
    const QVariantMap all =
        ResourceReader::readJsonText(ResourceReader::pathForResource("testDesc", "js")).toMap();
    int types = 0;
    for (QChar a : QStringLiteral("EI"))
        for (QChar b : QStringLiteral("NS"))
            for (QChar c : QStringLiteral("FT"))
                for (QChar d : QStringLiteral("JP")) {
                    // One letter from each pair makes 2 x 2 x 2 x 2 = 16 names, from ENFJ to ISTP.
                    const QString type = QString(a) + b + c + d;
                    const QVariantMap entry = all.value(type).toMap();
                    EXPECT_FALSE(entry.value("role").toString().isEmpty()) << type.toStdString();
                    // A length of more than 40 keeps out an entry that is there but holds only a
                    // word or two.
                    EXPECT_GT(entry.value("desc").toString().size(), 40) << type.toStdString();
                    ++types;
                }
    EXPECT_EQ(types, 16);
}

} // namespace

#include "TestResultTest.moc"
