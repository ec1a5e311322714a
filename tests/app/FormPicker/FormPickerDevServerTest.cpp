// A person fills one form against the stand-in server through every picker: a recommended school,
// a collected school and a searched school for three slots, then in the first slot's detail a
// recommended major and a collected major.
#include "FormPickerFixture.h"

#include "DevServerProcess.h"

#include "Controller/Form/ChoiceDetailViewController.h"
#include "Controller/Form/FormSearchSchoolViewController.h"
#include "Controller/Form/FormSelectCollectedMajViewController.h"
#include "Controller/Form/FormSelectCollectedSchViewController.h"
#include "Controller/Form/FormSelectMajorViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "Network/CollectNetworkUtil.h"
#include "Network/UserNetworkUtil.h"
#include "View/Form/AddInfoView.h"
#include "View/Form/ChoiceDetailMajorView.h"
#include "View/Form/FormSchoolView.h"
#include "ui/SearchBar.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The code request, the SMS lookup and the registration all use this one number, so the code read
// back belongs to the account being registered.
const QString kMobile = QStringLiteral("13912340016");

// Each test gets a server process of its own, a fresh account on it and the account's token in the
// user data. The helpers below read either the form's record or its views, so a test can check
// what was stored apart from what is shown.
class FormPickerDevServerTest : public FormPickerTest
{
protected:
    // The base set-up runs first, so the addresses written here are the ones that hold. An ASSERT
    // that fails here ends SetUp and googletest then skips the test body.
    void SetUp() override
    {
        FormPickerTest::SetUp();
        ASSERT_FALSE(DevServerProcess::program().isEmpty()) << "BRIGHTPATH_DEVSERVER is not set";
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        // The parts are joined without a slash between them, so baseUrl() has to end in one. All
        // three addresses are in place before registerAccount() sends its first request.
        ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
        ServerUtil::setAccountSite(devServer.baseUrl() + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(devServer.baseUrl() + QStringLiteral("account/"));
        setUser("user_token", registerAccount());
    }

    // Registers in two requests: the first makes the server issue a code, which is read from the
    // server process instead of a phone, and the second spends it. ASSERT works only in functions
    // returning void, so failures are EXPECTs and the caller may get an empty token.
    QString registerAccount()
    {
        bool sent = false;
        // The callback ignores its answer, so a refused request also counts as sent; it shows
        // later, when registration yields no token.
        UserNetworkUtil().userGetAuthCode({{"mobile", kMobile}, {"authtype", "reg"}},
                                          [&](const std::optional<QJsonObject> &) { sent = true; });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return sent; }));
        const QString code = devServer.smsCodeFor(kMobile);
        QString token;
        bool done = false;
        UserNetworkUtil().userRegister({{"account", kMobile}, {"password", "secret123"}, {"authCode", code}},
                                       [&](const std::optional<QJsonObject> &answer) {
                                           // Set even when no answer came, so a failed request
                                           // ends the wait at once and is reported by the empty
                                           // token. A missing "data" or "token" gives an empty
                                           // string too.
                                           done = true;
                                           if (answer)
                                               token = answer->value("data").toObject().value("token").toString();
                                       });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        EXPECT_FALSE(token.isEmpty());
        return token;
    }

    // Adds one id to the account's collection and waits for the reply, so a list opened afterwards
    // already includes it. Target is "sch" or "major".
    bool collect(const QString &target, const QString &id)
    {
        bool ok = false, done = false;
        CollectNetworkUtil().operateCollect({{"token", user("user_token")}, {"target", target}, {"operate", "add"}, {"ids", id}},
                                            [&](const std::optional<QJsonObject> &answer) {
                                                done = true;
                                                // The default of -1 makes a reply without a numeric
                                                // code count as a failure, where a plain toInt()
                                                // would give 0 and pass for success.
                                                ok = answer && answer->value("code").toInt(-1) == 0;
                                            });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        return ok;
    }

    // Finds the view by its indices within the first group of the first batch, not by its place in
    // the list. It gives null when there is none, and the test uses the result directly, so the
    // slot must already be shown.
    FormSchoolView *slotView(FormDetailViewController *detail, int i) const
    {
        for (FormSchoolView *v : detail->schoolViews())
            if (v->batchIndex == 0 && v->groupIndex == 0 && v->zyIndex == i)
                return v;
        return nullptr;
    }
    // Reads the form's record and not the view, so it proves the choice was stored. A slot without
    // a school gives an empty string.
    QString slotSchool(FormDetailViewController *detail, int i) const
    {
        return detail->record()->slotAt(FormRecord::SlotIndex{0, 0, i}).value("sch_id").toString();
    }

    DevServerProcess devServer;
};

// Every step follows the same path: tap a slot, check which screen is on top, wait for its list,
// tap a row, wait for the earlier screen to return, then compare the record. The steps build on
// each other, since later ones rely on schools and majors already taken.
TEST_F(FormPickerDevServerTest, FillSlotsFromEveryPicker)
{
    auto *detail = new FormDetailViewController;
    detail->isManually = true;
    openPushed(detail);
    // The slot views appear some time after the push; steps 1 to 3 fill one each.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->schoolViews().size() >= 3; }));

    // 1. A recommended school.
    tap(slotView(detail, 0)->addSchoolView());
    auto *picker = qobject_cast<FormSelectSchoolViewController *>(top());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() >= 3; }));
    // Both ids are copied out before the tap, because choosing a row closes the picker that holds
    // the list.
    const QString recommended = *picker->schoolList.at(0)->schId;
    const QString toCollect = *picker->schoolList.at(1)->schId;
    // Section 1 holds the recommended schools; section 0 is the single row leading to the
    // collected ones.
    tapRow(picker->tableView(), 1, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == detail; }));
    EXPECT_EQ(slotSchool(detail, 0), recommended);

    // 2. A collected school, through the school picker's first row.
    ASSERT_TRUE(collect("sch", toCollect));
    ASSERT_TRUE(collect("sch", recommended)); // already in the group: not offered
    tap(slotView(detail, 1)->addSchoolView());
    picker = qobject_cast<FormSelectSchoolViewController *>(top());
    ASSERT_NE(picker, nullptr);
    tapRow(picker->tableView(), 0, 0);
    auto *collectedSch = qobject_cast<FormSelectCollectedSchViewController *>(top());
    ASSERT_NE(collectedSch, nullptr);
    // Two schools were collected but one is expected: the one already in slot 0 has to be left
    // out, which leaves toCollect.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return collectedSch->schoolList.size() == 1; }));
    tapRow(collectedSch->tableView(), 0, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == detail; }));
    EXPECT_EQ(slotSchool(detail, 1), toCollect);

    // 3. A searched school.
    tap(slotView(detail, 2)->addSchoolView());
    picker = qobject_cast<FormSelectSchoolViewController *>(top());
    ASSERT_NE(picker, nullptr);
    tap(picker->searchField());
    auto *search = qobject_cast<FormSearchSchoolViewController *>(top());
    ASSERT_NE(search, nullptr);
    search->searchBar()->textField()->setText(QStringLiteral("大学"));
    // Setting the text alone is not relied on to search; the Return key submits it.
    QTest::keyClick(search->searchBar()->textField(), Qt::Key_Return);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !search->schoolList.isEmpty(); }));
    // Search results may include schools already in the form, so the first free one is looked for.
    // With results recommended, toCollect, X the loop stops at row 2. The bound is tested before
    // the access, and the assertion after it fails if every result is taken.
    int row = 0;
    while (row < search->schoolList.size() && (*search->schoolList.at(row)->schId == recommended
                                               || *search->schoolList.at(row)->schId == toCollect))
        ++row;
    ASSERT_LT(row, search->schoolList.size());
    const QString searched = *search->schoolList.at(row)->schId;
    tapRow(search->tableView(), 0, row);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == detail; }));
    EXPECT_EQ(slotSchool(detail, 2), searched);
    EXPECT_FALSE(slotView(detail, 2)->schoolLineText(FormSchoolView::NameLine).isEmpty());

    // 4. In the first slot's detail: a recommended major, then a collected one.
    tap(slotView(detail, 0));
    auto *choice = qobject_cast<ChoiceDetailViewController *>(top());
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return choice->schoolView() != nullptr; }));
    // One major view is needed for the recommended major and one for the collected one.
    ASSERT_GE(choice->majorViews().size(), 2);
    tap(choice->majorViews().at(0)->addMajorView());
    auto *majorPicker = qobject_cast<FormSelectMajorViewController *>(top());
    ASSERT_NE(majorPicker, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return majorPicker->majorList.size() >= 2; }));
    const QString firstMajor = *majorPicker->majorList.at(0)->majorId;
    const QString collectedMajor = *majorPicker->majorList.at(1)->majorId;
    tapRow(majorPicker->tableView(), 1, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == choice; }));
    // value() gives a default instead of reading out of range, so a choice that was not stored
    // fails the comparison and does not crash.
    EXPECT_EQ(choice->majorIds.value(0), firstMajor);

    ASSERT_TRUE(collect("major", collectedMajor));
    ASSERT_TRUE(collect("major", firstMajor)); // already in the slot: not offered
    tap(choice->majorViews().at(1)->addMajorView());
    majorPicker = qobject_cast<FormSelectMajorViewController *>(top());
    ASSERT_NE(majorPicker, nullptr);
    tapRow(majorPicker->tableView(), 0, 0);
    auto *collectedMaj = qobject_cast<FormSelectCollectedMajViewController *>(top());
    ASSERT_NE(collectedMaj, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return collectedMaj->majorList.size() == 1; }));
    tapRow(collectedMaj->tableView(), 0, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == choice; }));
    EXPECT_EQ(choice->majorIds.value(1), collectedMajor);

    // The majors were checked on the detail screen so far; going back lets the test check that
    // they reached the form's record, in the same order.
    choice->gotoBack();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == detail; }));
    const QJsonObject slot = detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 0});
    EXPECT_EQ(slot["major_list"][0].toString(), firstMajor);
    EXPECT_EQ(slot["major_list"][1].toString(), collectedMajor);
}

} // namespace
