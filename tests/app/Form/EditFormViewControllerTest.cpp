// The name and remarks editor: the name rule over a table of names, the remarks hint, and what goes
// back to the form editor.
#include "FormScreenFixture.h"

#include "Screenshot.h"

#include "ui/TextField.h"
#include "ui/TextView.h"

#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// openEditor puts an editor on the screen and starts listening for what it posts, typeName retypes
// the name through key events, and the tests then compare `posted` with what the save button
// should have sent.
class EditFormViewControllerTest : public FormScreenTest
{
protected:
    // Typing any text, one character (one code point) per key, as an input method delivers it.
    static void typeText(QWidget *widget, const QString &text)
    {
        // A surrogate pair goes out as one key event, as halves sent apart would not be a
        // character. For "十" and an emoji (3 units) the pass at i = 1 sends 2 units and moves i to
        // 2, so the loop ends after two keys.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, n));
            QCoreApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text.mid(i, n));
            QCoreApplication::sendEvent(widget, &release);
            i += n - 1;
        }
    }

    // Name and remarks are set before the push, so the screen already holds them when it is shown.
    EditFormViewController *openEditor(const QString &name, const QString &remarks)
    {
        auto *screen = new EditFormViewController;
        screen->formName = name;
        screen->remarks = remarks;
        editor = openPushed(screen);
        // The table test opens one editor per case with the same observer. Removing it first keeps
        // a single handler, so one save adds one entry to `posted`.
        NotificationCenter::defaultCenter().removeObserver(&observer);
        NotificationCenter::defaultCenter().addObserver(&observer, FormRecord::kNotificationUpdateFormInfo,
                                                        [this](const QVariant &object) { posted.append(object.toList()); });
        return editor;
    }

    // Replaces the name the way a person would: select all, delete, type. An empty `name` stops
    // after the deletion, which leaves the field empty. An editor must already be in `editor`.
    void typeName(const QString &name)
    {
        QLineEdit *field = editor->nameTextField();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        typeText(field, name);
        settle();
    }

    // Turns null once the screen is deleted, so a popped editor leaves no dangling pointer here.
    QPointer<EditFormViewController> editor;
    QObject observer;
    // One entry per notification, each a list of the name and then the remarks.
    QList<QVariantList> posted;
};

TEST_F(EditFormViewControllerTest, TheNameRuleOverATableOfNames)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // The limit is 12 UTF-16 units, not 12 visible characters: ten characters and an emoji make 10
    // + 2 = 12 and pass, eleven and an emoji make 13 and are refused. Blanks alone count as no
    // name, while "null" and words containing it are ordinary names.
    const struct
    {
        const char *name;
        QString typed;
        const char *error; // nullptr: accepted
    } cases[] = {
        {"12 characters", QStringLiteral("一二三四五六七八九十一二"), nullptr},
        {"13 characters", QStringLiteral("一二三四五六七八九十一二三"), "form_alert_name_is_too_long"},
        {"an emoji as the 11th and 12th unit", QStringLiteral("一二三四五六七八九十") + emoji, nullptr},
        {"an emoji across the cut", QStringLiteral("一二三四五六七八九十一") + emoji, "form_alert_name_is_too_long"},
        {"blanks only", QStringLiteral("   "), "form_alert_name_is_null"},
        {"nothing", QString(), "form_alert_name_is_null"},
        {"a word holding null", QStringLiteral("Annulla"), nullptr},
        {"the word null", QStringLiteral("null"), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openEditor(QStringLiteral("旧名字"), QStringLiteral("备注"));
        typeName(c.typed);
        ASSERT_EQ(editor->nameTextField()->text(), c.typed); // the field takes what is typed
        tap(editor->saveItem());
        if (c.error) {
            // A refused name shows the error, posts nothing, and leaves the editor open with the
            // typed text still in it.
            EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Error);
            EXPECT_EQ(ProgressHUD::status(), Strings::localized(QString::fromUtf8(c.error)));
            EXPECT_TRUE(posted.isEmpty());
            EXPECT_EQ(top(), editor.data());
            EXPECT_EQ(editor->nameTextField()->text(), c.typed);
        } else {
            // An assertion that stops the test, because first() below needs an entry to read.
            ASSERT_EQ(posted.size(), 1);
            // The remarks were not touched, yet they travel with the name, as the notification
            // carries both.
            EXPECT_EQ(posted.first(), (QVariantList{c.typed, QStringLiteral("备注")}));
            EXPECT_NE(top(), editor.data());
        }
        // The cases share one fixture. An error still showing, or an entry left in `posted`, would
        // be taken for the next case's result, and the old window has to go before the next editor
        // is opened.
        ProgressHUD::dismiss();
        posted.clear();
        window.reset();
        flushDeletes();
    }
}

TEST_F(EditFormViewControllerTest, ANameIsCutAtACharacterBoundary)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Eleven characters and an emoji are 13 units. Cutting at 12 would keep only the first half of
    // the pair, so the whole emoji goes and 11 units remain. With ten characters before it the
    // emoji ends exactly at 12 and stays, and only the tail is dropped.
    const struct
    {
        QString name;
        QString cut;
    } cases[] = {
        {QStringLiteral("一二三四五六七八九十一二"), QStringLiteral("一二三四五六七八九十一二")},
        {QStringLiteral("一二三四五六七八九十一二三"), QStringLiteral("一二三四五六七八九十一二")},
        {QStringLiteral("一二三四五六七八九十一") + emoji, QStringLiteral("一二三四五六七八九十一")},
        {QStringLiteral("一二三四五六七八九十") + emoji + QStringLiteral("尾"), QStringLiteral("一二三四五六七八九十") + emoji},
    };
    for (const auto &c : cases) {
        const QString cut = EditFormViewController::cutName(c.name);
        EXPECT_EQ(cut, c.cut) << c.name.toStdString();
        // A string that ends in a high surrogate holds half a character. back() needs a non-empty
        // string, which every row of the table gives.
        EXPECT_FALSE(cut.back().isHighSurrogate());
    }
}

// A name too long for the field is set smaller until it fits, never below 9; a short one is 13 again.
TEST_F(EditFormViewControllerTest, ALongNameShrinksToFitTheField)
{
    openEditor(QStringLiteral("表"), QString());
    QLineEdit *field = editor->nameTextField();
    EXPECT_EQ(field->font().pixelSize(), EditFormViewController::kNameFontSize);
    // The width the text may take: the field's own, less the 17 at which the text starts and a
    // further 30.
    const qreal room = field->width() - 17 - 30;

    // A Han character is about as wide as its pixel size, so 30 of them need roughly 390 at size
    // 13 and 270 at size 9: too long for the full size, but not for every smaller one.
    typeName(QString(30, u'很'));
    const int shrunk = field->font().pixelSize();
    EXPECT_LT(shrunk, EditFormViewController::kNameFontSize);
    EXPECT_GE(shrunk, EditFormViewController::kNameMinimumFontSize);
    EXPECT_LE(QFontMetricsF(field->font()).horizontalAdvance(field->text()), room);
    // One size larger would not have fitted.
    QFont larger = field->font();
    // Proves that the size is the largest that fits. Without this check, dropping straight to the
    // minimum would pass as well.
    larger.setPixelSize(shrunk + 1);
    EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(field->text()), room);

    // 80 characters need about 720 even at size 9, more than the phone is wide, so the size stops
    // at the minimum although the text does not fit.
    typeName(QString(80, u'很'));
    EXPECT_EQ(field->font().pixelSize(), EditFormViewController::kNameMinimumFontSize);

    // The size has to follow the present text in both directions; code that only ever shrank would
    // stay at the minimum here.
    typeName(QStringLiteral("冲刺表"));
    EXPECT_EQ(field->font().pixelSize(), EditFormViewController::kNameFontSize);
}

TEST_F(EditFormViewControllerTest, TheRemarksHintFollowsTheRemarks)
{
    openEditor(QStringLiteral("表"), QString());
    QPlainTextEdit *remarks = editor->remarkTextView();
    EXPECT_EQ(editor->contentPlaceholderLabel()->text(), "备注");
    remarks->setFocus();
    QTest::keyClicks(remarks, "a");
    // The label is checked by its text: the hint is emptied while there are remarks and set again
    // when the last character goes.
    EXPECT_EQ(editor->contentPlaceholderLabel()->text(), "");
    QTest::keyClick(remarks, Qt::Key_Backspace);
    EXPECT_EQ(editor->contentPlaceholderLabel()->text(), "备注");

    // Return in the name moves on to the remarks.
    editor->nameTextField()->setFocus();
    QTest::keyClick(editor->nameTextField(), Qt::Key_Return);
    EXPECT_TRUE(remarks->hasFocus());

    tap(editor->saveItem());
    ASSERT_EQ(posted.size(), 1);
    // The typed "a" was deleted again, so empty remarks are handed back, and not the hint's text.
    EXPECT_EQ(posted.first(), (QVariantList{"表", ""}));
}

TEST_F(EditFormViewControllerTest, GivenTextsAreShownAndTheBackArrowHandsNothingBack)
{
    openEditor(QStringLiteral("冲刺表"), QStringLiteral("只报南方"));
    EXPECT_EQ(editor->nameTextField()->text(), "冲刺表");
    EXPECT_EQ(editor->remarkTextView()->toPlainText(), "只报南方");
    EXPECT_EQ(editor->contentPlaceholderLabel()->text(), "");
    // The name is changed first, so that there is something the back arrow could wrongly hand
    // back.
    typeName(QStringLiteral("改了"));
    nav->popViewController(false);
    settle();
    EXPECT_TRUE(posted.isEmpty());
}

// The page opens before the form's answer and is built again with it, and again in and out of edit
// mode: the header stays in the page shown, says the answer's form, and its tap opens the editor.
TEST_F(EditFormViewControllerTest, TheHeaderOfEveryPageBuiltShowsTheFormAndOpensItsEditor)
{
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_id":"11","title":"冲刺表",
        "remarks":"稳一点","m_time":"2026-06-20","loc_name":"河南","wl":"li","score":601,"batch_list":[]}})")));
    auto *detail = new FormDetailViewController;
    detail->setFormId(QStringLiteral("11"));
    detail->isShowDetailFromList = true;
    openPushed(detail);
    // The header may be missing or still without the answer's name at first, so both are waited
    // for.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->headerView() && detail->headerView()->nameLabel()->text() == "冲刺表"; }));
    // Pass 0 looks at the page as loaded, pass 1 taps into edit mode and pass 2 taps out of it.
    for (int reload = 0; reload < 3; ++reload) {
        SCOPED_TRACE(reload);
        if (reload > 0)
            tap(detail->editItem());
        // Fetched again in each pass, because the tap builds the page anew and an earlier pointer
        // may belong to the old one.
        FormListHeaderView *header = detail->headerView();
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->isVisible());
        EXPECT_EQ(header->geometry(), QRect(0, 0, detail->view()->width(), 107));
        EXPECT_EQ(header->nameLabel()->text(), "冲刺表");
        EXPECT_TRUE(header->accessibleName().contains("冲刺表"));
        EXPECT_TRUE(header->accessibleName().contains("稳一点"));
        // The header lies on the page the scroll area shows, not on one it let go.
        auto *scroll = header->parentWidget() ? qobject_cast<QScrollArea *>(header->parentWidget()->parentWidget()->parentWidget()) : nullptr;
        // The climb goes from the header to the page, from there to the scroll area's viewport,
        // and then to the scroll area itself.
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->widget(), header->parentWidget());
    }
    tap(detail->headerView());
    // The form screen made this editor, so it is put in `editor` by hand; openEditor was not
    // called and `posted` stays unused.
    editor = qobject_cast<EditFormViewController *>(top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameTextField()->text(), "冲刺表");
}

TEST_F(EditFormViewControllerTest, TheFormEditorTakesTheNewNameAndSavesItWhenLeft)
{
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_id":"11","title":"冲刺表",
        "remarks":"","m_time":"2026-06-20","loc_name":"河南","wl":"li","score":601,"batch_list":[]}})")));
    server.setReply("/api/save_zyb_info", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_id":"11"}})")));
    auto *detail = new FormDetailViewController;
    detail->setFormId(QStringLiteral("11"));
    detail->isShowDetailFromList = true;
    openPushed(detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->headerView() && detail->headerView()->nameLabel()->text() == "冲刺表"; }));

    detail->gotoEditForm();
    settle();
    editor = qobject_cast<EditFormViewController *>(top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameTextField()->text(), "冲刺表");
    typeName(QStringLiteral("新名字"));
    tap(editor->saveItem());
    // Saving pops the editor, and the form screen under it already shows the new name before
    // anything is sent to the server.
    ASSERT_EQ(top(), detail);
    EXPECT_EQ(detail->headerView()->nameLabel()->text(), "新名字");

    // Drops the request that loaded the form, so that the one counted after the back tap is the
    // save.
    server.clearRequests();
    tap(detail->backItem());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    // The form travels as JSON text inside one part of the request. Its name is sent as "name",
    // although the server's answer calls it "title".
    const QJsonObject info = QJsonDocument::fromJson(server.lastRequest().partValue("zyb_info").toUtf8()).object();
    EXPECT_EQ(info.value("name").toString(), "新名字");
    EXPECT_EQ(info.value("zyb_id").toString(), "11");
}

} // namespace

namespace {

// The name field shows its clear button and its caret only while it is edited, the caret in the
// blue the screen gives it (not in the text's black), read from what is drawn at ratio 2.
TEST_F(EditFormViewControllerTest, TheNameFieldShowsItsClearButtonAndBlueCaretOnlyWhileEdited)
{
    openEditor(QStringLiteral("冲刺表"), QString());
    auto *field = qobject_cast<TextField *>(editor->nameTextField());
    ASSERT_NE(field, nullptr);
    // The clear button shown, with its screen-reader name.
    auto shownClear = [field]() -> QToolButton * {
        // isVisibleTo asks whether the button would show if the field did, so the answer does not
        // hang on the state of the window.
        for (QToolButton *button : field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            if (button->isVisibleTo(field))
                return button;
        return nullptr;
    };
    const QColor blue(0, 175, 240);
    struct Case
    {
        bool editing;
        bool clearShown;
        bool caretShown;
    };
    // The idle case comes twice: the last pass proves that button and caret go away again after
    // editing.
    for (const Case c : {Case{false, false, false}, Case{true, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(c.editing);
        if (c.editing) {
            // A widget gets the keyboard focus only in an active window. end(false) then puts the
            // caret behind the text without selecting it.
            window->activateWindow();
            field->setFocus();
            field->end(false);
            ASSERT_TRUE(TestUtil::waitUntil([&] { return field->hasFocus(); }));
        } else {
            editor->gotoReleaseKeyboard();
        }
        settle();
        QToolButton *clear = shownClear();
        EXPECT_EQ(clear != nullptr, c.clearShown);
        if (clear) {
            EXPECT_FALSE(clear->accessibleName().isEmpty());
        }
        const QImage image = Screenshot::render(field);
        // Counts exact matches only; a blended edge pixel does not count as blue.
        int bluePixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                bluePixels += image.pixelColor(x, y) == blue ? 1 : 0;
        if (c.caretShown) {
            // Right after the text, which starts 17 in, across the middle of the field.
            const QRectF caret = field->caretRect();
            const qreal textEnd = 17 + QFontMetricsF(field->font()).horizontalAdvance(field->text());
            EXPECT_NEAR(caret.left(), textEnd, 2);
            EXPECT_LT(caret.top(), 22);
            EXPECT_GT(caret.bottom(), 22);
            // The picture has two pixels per unit, so the field's middle at 22 is row 44, and a
            // caret at 60.5 would be column 121.
            EXPECT_EQ(image.pixelColor(int(caret.left() * 2), 44), blue);
            // A caret 18 high covers 36 rows of the picture, and at least 34 blue pixels are asked
            // for; the 2 leave room for rounding at its ends.
            EXPECT_GE(bluePixels, int(caret.height() * 2) - 2);
        } else {
            EXPECT_TRUE(field->caretRect().isEmpty());
            EXPECT_EQ(bluePixels, 0);
        }
    }
}

// The remarks input shows its caret only while it is edited, in the same blue as the name field's,
// right after the text, which starts 15 in and 15 down; its own caret, in the text's black, is not drawn.
TEST_F(EditFormViewControllerTest, TheRemarksInputShowsABlueCaretOnlyWhileEdited)
{
    openEditor(QStringLiteral("冲刺表"), QStringLiteral("只报南方"));
    auto *remarks = qobject_cast<TextView *>(editor->remarkTextView());
    ASSERT_NE(remarks, nullptr);
    // Width 0 turns off the caret QPlainTextEdit draws itself, which would otherwise appear beside
    // the blue one.
    EXPECT_EQ(remarks->cursorWidth(), 0);
    const QColor blue(0, 175, 240);
    for (const bool editing : {false, true, false}) {
        SCOPED_TRACE(editing);
        if (editing) {
            window->activateWindow();
            remarks->setFocus();
            remarks->moveCursor(QTextCursor::End);
            ASSERT_TRUE(TestUtil::waitUntil([&] { return remarks->hasFocus(); }));
        } else {
            editor->gotoReleaseKeyboard();
        }
        settle();
        const QImage image = Screenshot::save(remarks, editing ? QStringLiteral("form_remarks_editing")
                                                               : QStringLiteral("form_remarks"));
        int bluePixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                bluePixels += image.pixelColor(x, y) == blue ? 1 : 0;
        // The caret is given in the viewport's coordinates, while the picture is of the whole
        // widget, so it is shifted by the viewport's place. An empty rectangle stays empty when
        // shifted, which the idle passes rely on.
        const QRectF caret = remarks->caretRect().translated(remarks->viewport()->pos());
        if (editing) {
            const qreal textEnd = 15 + QFontMetricsF(remarks->font()).horizontalAdvance(remarks->toPlainText());
            EXPECT_NEAR(caret.left(), textEnd, 2);
            EXPECT_NEAR(caret.top(), 15, 2);
            EXPECT_GE(caret.height(), 13);
            // Blue down the caret's device pixels, none of it black.
            const int x = int(caret.left() * 2);
            // Walks the caret's rows in the picture: from 15 to 31 in the widget would be rows 30
            // to 61.
            for (int y = int(caret.top() * 2); y < int(caret.bottom() * 2); ++y)
                EXPECT_EQ(image.pixelColor(x, y), blue) << y;
            EXPECT_GE(bluePixels, int(caret.height() * 2) - 2);
        } else {
            EXPECT_TRUE(caret.isEmpty());
            EXPECT_EQ(bluePixels, 0);
        }
    }
}

} // namespace
