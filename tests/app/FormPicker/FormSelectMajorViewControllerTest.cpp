// The major picker of a slot and the collected-item pickers: what is asked for, what is left out,
// the messages of empty lists, and the choice that reaches the opener as the pickers close together.
#include "FormPickerFixture.h"

#include "Controller/Form/FormSelectCollectedMajViewController.h"
#include "Controller/Form/FormSelectCollectedSchViewController.h"
#include "Controller/Form/FormSelectMajorViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "View/Form/FormPickerCardView.h"
#include "View/ReloadDataView.h"

#include <gtest/gtest.h>

namespace {

const QString kMajors = QStringLiteral("/api/zyb_recommend_major");
const QString kCollectedSch = QStringLiteral("/api/zyb_collected_sch");
const QString kCollectedMaj = QStringLiteral("/api/zyb_collected_major");

// Both helpers fill in the picker completely before opening it, because its first request is built
// from these fields.
class FormSelectMajorViewControllerTest : public FormPickerTest
{
protected:
    FormSelectMajorViewController *openMajorPicker(const QStringList &slotMajors)
    {
        auto *picker = new FormSelectMajorViewController;
        picker->schoolId = schoolId(7);
        picker->batch = QStringLiteral("bk1");
        // One entry per major of the slot, where an empty string marks a place not yet filled.
        picker->majorIds = slotMajors;
        picker->paramWl = QStringLiteral("wen");
        picker->paramScore = QStringLiteral("588");
        picker->paramLocName = QStringLiteral("河南");
        picker->delegate = &majorSink;
        return openOverOpener(picker);
    }

    // A null wl stands for a form without a track.
    FormSelectSchoolViewController *openSchoolPicker(const QStringList &group, const QString &wl)
    {
        auto *picker = new FormSelectSchoolViewController;
        picker->batch = QStringLiteral("bk1");
        picker->schoolIds = group;
        picker->paramWenli = wl;
        picker->paramScore = QStringLiteral("601");
        picker->paramLocName = QStringLiteral("河南");
        picker->delegate = &schoolSink;
        return openOverOpener(picker);
    }
};

// Of the five majors served, 2 and 4 are already in the slot, so 1, 3 and 5 remain in the server's
// order. The blank entries remove nothing.
TEST_F(FormSelectMajorViewControllerTest, SlotMajorsAreLeftOutAndTheRequestNamesTheSlot)
{
    server.setReply(kMajors, FakeServer::Reply::json(majorPage({1, 2, 3, 4, 5})));
    auto *picker = openMajorPicker({majorId(2), "", majorId(4), "", ""});
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->majorList.size() == 3; }));
    EXPECT_EQ(picker->tableView()->numberOfRows(1), 3);
    QStringList shown;
    for (const auto &m : picker->majorList)
        shown.append(*m->majorId);
    EXPECT_EQ(shown, ids({1, 3, 5}, majorId));

    const auto r = requestsTo(kMajors).first();
    // Compares the order of the first seven keys too; fields after them are not checked.
    EXPECT_EQ(queryKeys(r).mid(0, 7), (QStringList{"wl", "score", "batch", "token", "zhineng_id", "sch_id", "loc_name"}));
    EXPECT_EQ(r.queryValue("sch_id"), schoolId(7));
    EXPECT_EQ(r.queryValue("wl"), "wen");
    EXPECT_EQ(r.queryValue("token"), "tok-1");
    // A field without a value is not dropped but sent as the text "(null)".
    EXPECT_EQ(r.queryValue("zhineng_id"), "(null)");
}

TEST_F(FormSelectMajorViewControllerTest, SignedOutTheRequestStillGoesOutWithoutToken)
{
    // The token has to be cleared before the picker opens, as the request goes out on opening.
    setUser("user_token", QString());
    server.setReply(kMajors, FakeServer::Reply::json(majorPage({1})));
    auto *picker = openMajorPicker({});
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->majorList.size() == 1; }));
    EXPECT_EQ(requestsTo(kMajors).first().queryValue("token"), "(null)");
}

// The first answer is an error, so the picker offers its reload view. The reply is then exchanged
// for a good one before the button is clicked, and the retry fills the list.
TEST_F(FormSelectMajorViewControllerTest, ChoiceReachesTheDelegateBeforeThePickerPopsAndFailureOffersReload)
{
    server.setReply(kMajors, FakeServer::Reply::json({}, 502));
    auto *picker = openMajorPicker({});
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->reloadDataView() != nullptr; }));
    server.setReply(kMajors, FakeServer::Reply::json(majorPage({8, 9})));
    picker->reloadDataView()->reloadButton()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->majorList.size() == 2; }));
    // Section 1 holds the majors, so this is the second one, M009, with salary 6000 + 9.
    tapRow(picker->tableView(), 1, 1);
    ASSERT_EQ(majorSink.got.size(), 1);
    EXPECT_EQ(majorSink.topAtCall.first(), picker);
    EXPECT_EQ(*majorSink.got.first().majorId, majorId(9));
    EXPECT_EQ(majorSink.got.first().salary, 6009);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == opener; }));
    // Runs the pending deletions of popped screens before the event check, so that an event logged
    // that late is still counted.
    flushDeletes();
    EXPECT_TRUE(events().contains("volunteer_detail_add_maj_back"));
}

TEST_F(FormSelectMajorViewControllerTest, CollectedSchoolChoicePopsBothPickersInOneStep)
{
    server.setReply("/api/zyb_recommend_sch", FakeServer::Reply::json(schoolPage(0, 3)));
    // Schools 50 to 54 are served and the group has 51 and 53, which leaves 50, 52 and 54. Row 2,
    // tapped below, is therefore S054.
    QJsonObject collected = schoolPage(50, 5);
    server.setReply(kCollectedSch, FakeServer::Reply::json(collected));
    auto *picker = openSchoolPicker(ids({51, 53}, schoolId), QString());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 3; }));
    tapRow(picker->tableView(), 0, 0);
    auto *second = qobject_cast<FormSelectCollectedSchViewController *>(top());
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return second->schoolList.size() == 3; }));
    EXPECT_EQ(second->tableView()->numberOfRows(0), 3);
    // The first three rows carry the badge whatever the server says.
    for (int row = 0; row < 3; ++row) {
        // The sample schools have no is_recommend field, so the badge can come only from the row's
        // position.
        TableViewCell *cell = second->tableView()->cellForRow(TableViewIndexPath{0, row});
        ASSERT_NE(cell, nullptr);
        auto *card = cell->findChild<FormPickerCardView *>(QStringLiteral("card"));
        ASSERT_NE(card, nullptr) << row;
        EXPECT_TRUE(card->hasPart(QStringLiteral("recommendBadge"))) << row;
    }
    // This request is a POST whose values are in the body's parts, so they are read with partValue
    // and not from the query.
    const auto sent = requestsTo(kCollectedSch).first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.partValue("wl"), ""); // no track: an empty text
    EXPECT_EQ(sent.partValue("token"), "tok-1");
    // The collected schools are not tied to one school, unlike the collected majors, whose request
    // names sch_id.
    EXPECT_FALSE(sent.partNames().contains("sch_id"));

    const QList<ViewController *> before = nav->viewControllers();
    // Root, opener, school picker and collected picker. The choice removes the last two.
    ASSERT_EQ(before.size(), 4);
    tapRow(second->tableView(), 0, 2);
    ASSERT_EQ(schoolSink.got.size(), 1);
    EXPECT_EQ(*schoolSink.got.first().schId, schoolId(54));
    EXPECT_EQ(schoolSink.topAtCall.first(), second);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == opener; }));
    EXPECT_EQ(nav->viewControllers().size(), 2);
}

// Without a track the collected majors are asked for with "li", whereas the collected schools send
// an empty text.
TEST_F(FormSelectMajorViewControllerTest, CollectedMajorChoicePopsBothPickersAndDefaultsTheTrack)
{
    server.setReply(kMajors, FakeServer::Reply::json(majorPage({1})));
    server.setReply(kCollectedMaj, FakeServer::Reply::json(majorPage({20, 21})));
    // M020 is in the slot already, so only M021 of the two collected majors is left, at row 0.
    auto *picker = openMajorPicker({majorId(20), ""});
    // Cleared before the collected picker is opened, which takes its track from this one.
    picker->paramWl = QString(); // opened with no track
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->majorList.size() == 1; }));
    tapRow(picker->tableView(), 0, 0);
    auto *second = qobject_cast<FormSelectCollectedMajViewController *>(top());
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return second->majorList.size() == 1; }));
    const auto sent = requestsTo(kCollectedMaj).first();
    EXPECT_EQ(sent.partValue("wl"), "li");
    EXPECT_EQ(sent.partValue("sch_id"), schoolId(7));
    EXPECT_TRUE(events().contains("volunteer_detail_add_maj_collect"));

    tapRow(second->tableView(), 0, 0);
    ASSERT_EQ(majorSink.got.size(), 1);
    EXPECT_EQ(*majorSink.got.first().majorId, majorId(21));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == opener; }));
}

// One run of the test below: what the server sends, which ids the group or slot already has, and
// the message expected.
struct EmptyCollectedCase
{
    const char *name;
    bool schools;
    QList<int> received;
    QList<int> alreadyThere;
    const char *info; // nullptr: no message
};

// Inherits the picker fixture for its server and stack and adds the case as a parameter.
class EmptyCollectedListTest : public FormSelectMajorViewControllerTest,
                               public ::testing::WithParamInterface<EmptyCollectedCase>
{
};

TEST_P(EmptyCollectedListTest, ShowsItsMessageOnlyWhenTheRuleSaysSo)
{
    const EmptyCollectedCase &c = GetParam();
    auto *root = openPushed(new BaseViewController);
    (void)root;
    // The collected picker is pushed directly, without the first-level one, so its ids are set
    // here by hand.
    BaseViewController *second = nullptr;
    if (c.schools) {
        QJsonArray list;
        for (int i : c.received)
            list.append(school(i));
        server.setReply(kCollectedSch, FakeServer::Reply::json(QJsonObject{{"code", 0}, {"data", QJsonObject{{"sch_list", list}}}}));
        auto *p = new FormSelectCollectedSchViewController;
        p->schoolIds = ids(c.alreadyThere, schoolId);
        second = p;
    } else {
        server.setReply(kCollectedMaj, FakeServer::Reply::json(majorPage(c.received)));
        auto *p = new FormSelectCollectedMajViewController;
        p->schoolId = schoolId(1);
        p->majorIds = ids(c.alreadyThere, majorId);
        second = p;
    }
    nav->pushViewController(second, false);
    // The request count is needed as well as the spinner: before the request starts there is no
    // spinner either, and the wait would end too early.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() >= 1 && ProgressHUD::mode() != ProgressHUD::Mode::Spinner; }));
    settle();
    if (c.info) {
        EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Info);
        EXPECT_EQ(ProgressHUD::status(), QString::fromUtf8(c.info));
    } else {
        EXPECT_FALSE(ProgressHUD::isVisible());
    }
    // The common base pointer is enough for both kinds of picker, as the table is found among the
    // view's children.
    auto *table = second->view()->findChild<TableView *>();
    ASSERT_NE(table, nullptr);
    // Holds in all four cases, whether nothing was received or everything was left out.
    EXPECT_EQ(table->numberOfRows(0), 0);
}

// The school list gives its message only when the server sent nothing: received {1, 2} with {1, 2}
// in the group stays silent. The major list gives its message whenever no row is left, so received
// {3} with {3} in the slot shows it. The names become part of the test names, where GoogleTest
// accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyCollectedListTest,
    ::testing::Values(EmptyCollectedCase{"NoCollectedSchool", true, {}, {}, "暂无收藏的学校"},
                      EmptyCollectedCase{"CollectedSchoolsAllInTheGroup", true, {1, 2}, {1, 2}, nullptr},
                      EmptyCollectedCase{"NoCollectedMajorOfTheSchool", false, {}, {}, "收藏的专业中没有对应该学校的专业"},
                      EmptyCollectedCase{"CollectedMajorsAllInTheSlot", false, {3}, {3}, "收藏的专业中没有对应该学校的专业"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
