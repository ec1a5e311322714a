/*
 * Drives the score entry screen the way a user, a paste or a screen reader would, and checks the
 * widgets, the stored settings and the request that leaves the app. The tests set stored values,
 * open the screen, enter a score and province and press confirm; the request then arrives at a
 * local FakeServer. Since that server refuses the placement, the screen stays in place and the
 * score and track must remain unsaved. Requests and refusals arrive through the event loop, so
 * checks on them wait for a condition instead of looking at once. Two tests cover what
 * accessibility tools are told, and a last one checks the shortening of province names without a
 * screen.
 */
#include "ScoreEntryFixture.h"

#include "FakeServer.h"

#include "View/ScorePageContent.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

const QString kPlacementPath = QStringLiteral("/api/native_get_score_location");

// Score entry talking to a fake server that refuses every placement, so the screen stays open.
class InputViewControllerTest : public ScoreEntryTest
{
protected:
    // The base fixture goes first. The reply is registered before a test can send anything, and
    // the API base ends in api/ so that placement requests arrive at kPlacementPath.
    void SetUp() override
    {
        ScoreEntryTest::SetUp();
        server.setReply(kPlacementPath, FakeServer::Reply::json({{"code", 11003}, {"msg", "no data"}}));
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    }

    static QString errorText() { return Strings::localized(QStringLiteral("score_alert_score_error")); }

    // Being a member, the server exists before SetUp runs, which needs its address.
    FakeServer server;
};

} // namespace

TEST_F(InputViewControllerTest, ScoreIsCheckedAgainstTheChosenProvincesMaximum)
{
    struct Case
    {
        QString province;
        QString score;
        bool accepted;
    };
    // Limits are inclusive and differ by province: 480 for 江苏, 900 for 海南 and 750 for 河南. The
    // lowest score is 1, so 0 and an empty field are refused.
    const Case cases[] = {
        {"江苏", "480", true},  {"江苏", "481", false}, {"海南", "900", true}, {"河南", "0", false},
        {"河南", "751", false}, {"河南", "750", true},  {"河南", "", false},   {"广东", "1", true},
    };
    // One screen serves the whole table, so each round has to clear the message, the field and the
    // recorded requests left by the round before.
    openPushed();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.province.toStdString() + " " + c.score.toStdString());
        ProgressHUD::dismiss();
        // No row uses 9 as its score, so finding it unchanged later proves that confirming did not
        // store the typed one.
        setUser("user_last_score", "9");
        chooseProvince(c.province);
        // The province picker has to be closed again, otherwise the typing below would not go to
        // this screen.
        ASSERT_EQ(nav->topViewController(), input.data());
        clearScore();
        typeScore(c.score);
        if (c.score.isEmpty()) {
            EXPECT_FALSE(input->actionButton()->isEnabled());
            input->gotoDone(); // the button is off; the check still refuses an empty score
        } else {
            pressConfirm();
        }
        if (c.accepted) {
            EXPECT_NE(ProgressHUD::status(), errorText());
            // Sent for placement; stored only with a placement the server made (this one refuses).
            EXPECT_EQ(user("user_last_score").toString(), "9");
            EXPECT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() > 0; }));
            // The score and province are compared with the row's texts, so neither may be altered
            // on its way into the query.
            EXPECT_EQ(server.lastRequest().queryValue("score"), c.score);
            EXPECT_EQ(server.lastRequest().queryValue("loc_name"), c.province);
            // Let the refusal arrive before the next case, or it would cover that case's message.
            const QString refused = Strings::localized(QStringLiteral("http_response_province_not_support"));
            EXPECT_TRUE(TestUtil::waitUntil([&] { return ProgressHUD::status() == refused; }));
        } else {
            EXPECT_EQ(ProgressHUD::status(), errorText());
            EXPECT_TRUE(input->scoreTextField()->hasFocus());
            EXPECT_EQ(user("user_last_score").toString(), "9"); // nothing stored
        }
        // After this, a request count above zero can only come from the next case.
        server.clearRequests();
    }
}

TEST_F(InputViewControllerTest, FieldTakesDigitsOnlyAndConfirmFollowsProvinceAndText)
{
    openPushed();
    EXPECT_EQ(user("gaokao_max_score").toString(), "750"); // before any province is known
    EXPECT_FALSE(input->actionButton()->isEnabled());

    chooseProvince("河南");
    EXPECT_FALSE(input->actionButton()->isEnabled()); // the field is still empty

    // Characters are filtered one by one: a letter is dropped, while the digit typed with it in
    // "6x" stays.
    typeScore("a");
    EXPECT_EQ(input->scoreTextField()->text(), "");
    typeScore("6x");
    EXPECT_EQ(input->scoreTextField()->text(), "6");
    EXPECT_TRUE(input->actionButton()->isEnabled());
    EXPECT_EQ(input->actionButton()->backgroundColor(), ActionButton::kEnabledColor);

    // Three more digits after the 6 would make 6004. The field stops at three characters and keeps
    // 600.
    typeScore("004");
    EXPECT_EQ(input->scoreTextField()->text(), "600");
    typeScore("b");
    EXPECT_EQ(input->scoreTextField()->text(), "600");

    QTest::keyClick(input->scoreTextField(), Qt::Key_Backspace);
    EXPECT_EQ(input->scoreTextField()->text(), "60");
    clearScore();
    EXPECT_FALSE(input->actionButton()->isEnabled());
    EXPECT_EQ(input->actionButton()->backgroundColor(), ActionButton::kDisabledColor);
}

// The confirm button follows the field's text whoever set it: a screen reader or automation
// (through the text value or the editable-text interface) or a paste, not only typing.
TEST_F(InputViewControllerTest, ConfirmFollowsTheFieldWhateverChangedIt)
{
    // One way of changing the field. The function must replace the whole content, because it is
    // called both with a score and with an empty text.
    struct Way
    {
        const char *name;
        std::function<void(QLineEdit *, const QString &)> set;
    };
    const Way ways[] = {
        {"accessible value",
         [](QLineEdit *f, const QString &t) { QAccessible::queryAccessibleInterface(f)->setText(QAccessible::Value, t); }},
        {"accessible editable text",
         [](QLineEdit *f, const QString &t) {
             QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f);
             // A fatal assertion leaves just this lambda; the test itself goes on and fails at its
             // own check of the field's text.
             ASSERT_NE(iface->editableTextInterface(), nullptr);
             // The range from 0 to the character count covers whatever is in the field, including
             // nothing.
             iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), t);
         }},
        {"paste",
         [](QLineEdit *f, const QString &t) {
             f->setFocus();
             f->selectAll();
             // An empty text cannot be delivered as a paste, so the selected content is deleted
             // with a key instead.
             if (t.isEmpty()) {
                 QTest::keyClick(f, Qt::Key_Delete);
                 return;
             }
             QGuiApplication::clipboard()->setText(t);
             QTest::keySequence(f, QKeySequence::Paste);
         }},
    };
    openPushed();
    chooseProvince("河南");
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts from a disabled button, so the enabling seen afterwards belongs to this
        // way.
        clearScore();
        ASSERT_FALSE(input->actionButton()->isEnabled());
        way.set(input->scoreTextField(), QStringLiteral("600"));
        // Checked before the button, so that a text which never reached the field is not mistaken
        // for a button that failed to follow.
        ASSERT_EQ(input->scoreTextField()->text(), "600");
        // The button is given time to react, since the change may not come through key presses.
        EXPECT_TRUE(TestUtil::waitUntil([&] { return input->actionButton()->isEnabled(); }));
        way.set(input->scoreTextField(), QString());
        EXPECT_TRUE(TestUtil::waitUntil([&] { return !input->actionButton()->isEnabled(); }));
    }

    // A score a screen reader set is the one confirmed and sent.
    QAccessible::queryAccessibleInterface(input->scoreTextField())->setText(QAccessible::Value, "612");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return input->actionButton()->isEnabled(); }));
    // Pressed through its accessible action, so the whole path from entering the score to sending
    // it works without keyboard or mouse.
    QAccessible::queryAccessibleInterface(input->actionButton())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() > 0; }));
    EXPECT_EQ(server.lastRequest().queryValue("score"), "612");
}

TEST_F(InputViewControllerTest, StoredProfileIsShownAndTrackChipsSwitch)
{
    // The profile has to be stored before openPushed(), since the screen shows what it finds when
    // it opens.
    setUser("user_last_score", "612");
    setUser("user_wenli", "wen");
    setApp("current_location", "山东");
    openPushed();
    EXPECT_EQ(input->scoreTextField()->text(), "612");
    EXPECT_EQ(input->locationItemButton()->text(), "山东");
    EXPECT_TRUE(input->actionButton()->isEnabled());
    SelectItemChips *chips = input->trackChips();
    EXPECT_TRUE(chips->isSelected(InputViewController::WenChip));
    EXPECT_FALSE(chips->isSelected(InputViewController::LiChip));

    // Tapping the chosen chip must not clear it: exactly one track stays selected.
    tapChip(InputViewController::WenChip); // already chosen: nothing changes
    EXPECT_TRUE(chips->isSelected(InputViewController::WenChip));
    EXPECT_EQ(input->selectWenli, "wen");
    tapChip(InputViewController::LiChip);
    EXPECT_TRUE(chips->isSelected(InputViewController::LiChip));
    EXPECT_FALSE(chips->isSelected(InputViewController::WenChip));
    // selectWenli holds the choice on the screen, and this is what the request carries as wl. The
    // stored user_wenli stays "wen" until a placement succeeds.
    EXPECT_EQ(input->selectWenli, "li");
    EXPECT_FALSE(chips->iconRect(InputViewController::LiChip).isNull()) << "the chosen chip shows its icon";
    EXPECT_TRUE(chips->iconRect(InputViewController::WenChip).isNull());

    pressConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() > 0; }));
    EXPECT_EQ(user("user_wenli").toString(), "wen") << "stored only with a placement (this server refuses)";
    EXPECT_EQ(server.lastRequest().queryValue("wl"), "li");
    EXPECT_EQ(server.lastRequest().queryValue("score"), "612");

    // Collects the event ids, as only the presence of score_done matters, not its position among
    // other events.
    QStringList events;
    for (const AnalyticsRecorder::Event &e : AnalyticsRecorder::recordedEvents())
        events << e.eventId;
    EXPECT_TRUE(events.contains("score_done"));
}

TEST_F(InputViewControllerTest, StoredUnsupportedProvinceIsShownButConfirmShowsTheRowsErrorState)
{
    setUser("user_last_score", "600");
    setApp("current_location", "西藏");
    openPushed();
    EXPECT_EQ(input->locationItemButton()->text(), "西藏");
    // The stored name is shown on the row but is not taken as the selection. With selectLocaiton
    // empty, confirm behaves as if no province had been chosen.
    EXPECT_TRUE(input->selectLocaiton.isEmpty());

    pressConfirm();
    ActionItemButton *row = input->locationItemButton();
    EXPECT_TRUE(row->isShouldShowError());
    ASSERT_NE(row->alertLabel(), nullptr);
    EXPECT_TRUE(row->alertLabel()->isVisible());
    EXPECT_EQ(row->alertLabel()->text(), Strings::localized("action_alert_no_select"));
    // Runs the event loop for a while, so that a request sent by mistake would have arrived before
    // the count is checked.
    TestUtil::spin(50);
    EXPECT_EQ(server.requestCount(), 0);

    chooseProvince("河北"); // a chosen province clears the error state
    EXPECT_FALSE(row->isShouldShowError());
    EXPECT_FALSE(row->alertLabel()->isVisible());
    EXPECT_EQ(row->text(), "河北");
}

TEST_F(InputViewControllerTest, ChoosingBeijingWarnsAndStillPlaces)
{
    openPushed();
    typeScore("650");
    chooseProvince("北京");
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("score_alert_cannot_calc_touch_ratio"));
    // The province is stored as soon as it is chosen, unlike the score and the track, which wait
    // for a placement.
    EXPECT_EQ(app("current_location").toString(), "北京");
    // The warning does not block anything: the same score and province are still sent on confirm.
    ProgressHUD::dismiss();
    pressConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() > 0; }));
    EXPECT_EQ(server.lastRequest().queryValue("loc_name"), "北京");
}

TEST_F(InputViewControllerTest, ChipsRowAndButtonCanBeReadAndPressedThroughAccessibility)
{
    setUser("user_last_score", "600");
    openPushed();
    auto iface = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w); };
    // The chips are painted by one view: each is still a button of its own where it is seen.
    SelectItemChips *chips = input->trackChips();
    QAccessibleInterface *chipsIface = iface(chips);
    ASSERT_NE(chipsIface, nullptr);
    // The chip constants are used directly as child indexes, so the accessible order has to follow
    // them.
    ASSERT_EQ(chipsIface->childCount(), 2);
    QAccessibleInterface *li = chipsIface->child(InputViewController::LiChip);
    QAccessibleInterface *wen = chipsIface->child(InputViewController::WenChip);
    ASSERT_TRUE(li && wen);
    EXPECT_EQ(li->role(), QAccessible::Button);
    EXPECT_EQ(li->text(QAccessible::Name), Strings::localized("like"));
    EXPECT_EQ(wen->text(QAccessible::Name), Strings::localized("wenke"));
    for (auto chip : {InputViewController::LiChip, InputViewController::WenChip}) {
        // chipRect is in the widget's own coordinates while accessibility uses screen coordinates,
        // hence the mapping. The lookup from the middle of a chip back to its child is what
        // pointer exploration relies on.
        const QRect drawn = chips->chipRect(chip);
        EXPECT_EQ(chipsIface->child(chip)->rect(), QRect(chips->mapToGlobal(drawn.topLeft()), drawn.size()));
        const QPoint middle = chips->mapToGlobal(drawn.center());
        EXPECT_EQ(chipsIface->childAt(middle.x(), middle.y()), chipsIface->child(chip));
    }
    // Which track is chosen is heard, not only seen.
    EXPECT_TRUE(li->state().checkable);
    EXPECT_TRUE(li->state().checked);
    EXPECT_FALSE(wen->state().checked);

    ASSERT_NE(wen->actionInterface(), nullptr);
    // Pressing through accessibility has to change selectWenli as a tap does, and both chips must
    // report the new state.
    wen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(input->selectWenli, "wen");
    EXPECT_TRUE(wen->state().checked);
    EXPECT_FALSE(li->state().checked);

    QAccessibleInterface *confirm = iface(input->actionButton());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(QAccessible::Name), Strings::localized("action_sure"));
    EXPECT_TRUE(confirm->state().disabled) << "no province yet";

    QAccessibleInterface *row = iface(input->locationItemButton());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::Button);
    // Without a province the row's name is its prompt; with one it would be the province itself.
    EXPECT_EQ(row->text(QAccessible::Name), Strings::localized("score_select_location"));
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The picker opens through the event loop, so it is looked for after things have settled.
    settle();
    EXPECT_NE(picker(), nullptr) << "pressing the province row opens the picker";
}

// The hint and the province's words are painted by the page, not labels of their own: screen readers
// still read them as texts, where they are drawn, in the order the page is seen between its controls.
TEST_F(InputViewControllerTest, PaintedHintAndProvinceWordsAreReadInPlaceBetweenTheControls)
{
    setApp("current_location", "山东");
    openPushed();
    ScorePageContent *page = input->pageContent();
    ASSERT_NE(page, nullptr);
    QAccessibleInterface *pageIface = QAccessible::queryAccessibleInterface(page);
    ASSERT_NE(pageIface, nullptr);
    // The expected reading order from top to bottom, with the painted texts placed between the
    // real widgets. Rows for widgets leave text and rectangle empty, because the widget's own
    // interface is compared instead.
    const struct
    {
        QWidget *control; // null for a painted text
        QString text;
        QRect drawn;
    } expected[] = {
        {input->scoreTextField(), {}, {}},
        {nullptr, Strings::localized("score_alert"), page->hintRect()},
        {input->trackChips(), {}, {}},
        {nullptr, QStringLiteral("所在省份"), page->wordsFrame().toAlignedRect()},
        {input->locationItemButton(), {}, {}},
        {input->actionButton(), {}, {}},
    };
    ASSERT_EQ(pageIface->childCount(), int(std::size(expected)));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface *child = pageIface->child(i);
        ASSERT_NE(child, nullptr);
        // Index and child have to agree in both directions, or a screen reader stepping to the
        // next item would lose its place.
        EXPECT_EQ(pageIface->indexOfChild(child), i);
        if (expected[i].control) {
            // A real widget must appear as its own interface, not as a copy made by the page.
            EXPECT_EQ(child, QAccessible::queryAccessibleInterface(expected[i].control));
            continue;
        }
        EXPECT_EQ(child->role(), QAccessible::StaticText);
        EXPECT_EQ(child->text(QAccessible::Name), expected[i].text);
        // An empty rectangle would make the position checks below meaningless.
        ASSERT_FALSE(expected[i].drawn.isEmpty());
        EXPECT_EQ(child->rect(), QRect(page->mapToGlobal(expected[i].drawn.topLeft()), expected[i].drawn.size()));
        EXPECT_EQ(pageIface->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
    // Placed as the labels were: the hint 9 under the field and 15 in, the words 6 after the picture.
    const QRect field = input->scoreTextField()->geometry();
    // QRect::bottom() is top + height - 1, so 1 is added to reach the lower edge before the gap of
    // 9.
    EXPECT_EQ(page->hintRect().topLeft(), QPoint(field.left() + 15, field.bottom() + 1 + 9));
    EXPECT_GT(page->hintRect().height(), 0);
    EXPECT_EQ(page->wordsFrame().left(), page->pictureFrame().right() + 6);
    EXPECT_DOUBLE_EQ(page->wordsFrame().center().y(), page->pictureFrame().center().y());
}

TEST(InputViewControllerTrimTest, ProvinceNamesLoseTheirAdministrativeSuffix)
{
    // The people's name goes with the suffix: cutting just 自治区 from 广西壮族自治区 would leave 广西壮族. The
    // suffix written in traditional characters is removed too, while a name that is already short
    // and an empty one come back unchanged.
    const std::pair<QString, QString> cases[] = {
        {"广西壮族自治区", "广西"}, {"新疆维吾尔自治区", "新疆"}, {"内蒙古自治区", "内蒙古"},
        {"北京市", "北京"},         {"黑龙江省", "黑龙江"},       {"香港特别行政区", "香港"},
        {"宁夏回族自治区", "宁夏"}, {"澳門特別行政區", "澳門"},   {"西藏自治区", "西藏"},
        {"江苏", "江苏"},           {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(InputViewController::trimProvinceName(in), out) << in.toStdString();
}
