/*
 * Checks a line edit that asks a callback before a person's edit takes effect, and that paints its
 * placeholder from a layout it keeps. The fixture's callback writes each question into a shared
 * list and then lets an optional rule refuse it, so a test sets the text, clears the list, acts,
 * and reads both list and text. The placeholder tests put a plain QLineEdit and the field through
 * the same steps and compare their images, while a counter tells whether the kept layout was used
 * again.
 */
#include "ui/RefusableTextField.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Location and length refer to the text as it stood before the edit; length 0 is an insertion, an
// empty replacement a removal.
struct Asked
{
    int location;
    int length;
    QString replacement;
};

// A field that records every question and refuses what the test says.
class RefusableTextFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The question is noted before the rule is consulted, so refused edits are listed too. The
        // two answers have opposite senses: this callback returns true to let the edit through,
        // while refuse returns true to stop it. With no rule set, the edit passes.
        field.setShouldChangeCharacters([this](const RefusableTextField::Range &r, const QString &text) {
            asked.push_back({r.location, r.length, text});
            return !refuse || !refuse(r, text);
        });
        field.show();
        field.setFocus();
    }

    // The cursor is set after the text, because setText() moves it to the end. Clearing the list
    // last leaves it holding what the test itself provokes.
    void type(const QString &start, int cursor)
    {
        field.setText(start);
        field.setCursorPosition(cursor);
        asked.clear();
    }

    RefusableTextField field;
    std::vector<Asked> asked;
    std::function<bool(const RefusableTextField::Range &, const QString &)> refuse;
};

} // namespace

TEST_F(RefusableTextFieldTest, AsksWithTheRangeAndReplacementOfEachKindOfEdit)
{
    struct Case
    {
        const char *what;
        QString start;
        int cursor;
        int selectFrom; // -1: no selection
        int selectLength;
        std::function<void(QWidget *)> act;
        Asked expected;
        QString result;
    };
    // Repeating a digit is the hard one: "11" becomes "111" wherever the new 1 goes in, so the
    // place cannot come from comparing the texts. Typing over a selection is one question, not a
    // removal and an insertion: 9 over three characters from 1 in "12345" is {1, 3, "9"} and
    // leaves "195".
    const Case cases[] = {
        {"type at end", "12", 2, -1, 0, [](QWidget *w) { QTest::keyClick(w, Qt::Key_3); }, {2, 0, "3"}, "123"},
        {"type a repeated digit in the middle", "11", 1, -1, 0, [](QWidget *w) { QTest::keyClick(w, Qt::Key_1); },
         {1, 0, "1"}, "111"},
        {"backspace", "123", 3, -1, 0, [](QWidget *w) { QTest::keyClick(w, Qt::Key_Backspace); }, {2, 1, ""}, "12"},
        {"delete forward", "123", 0, -1, 0, [](QWidget *w) { QTest::keyClick(w, Qt::Key_Delete); }, {0, 1, ""}, "23"},
        {"type over a selection", "12345", 0, 1, 3, [](QWidget *w) { QTest::keyClick(w, Qt::Key_9); }, {1, 3, "9"},
         "195"},
        {"cut a selection", "12345", 0, 0, 2, [](QWidget *w) { QTest::keySequence(w, QKeySequence::Cut); },
         {0, 2, ""}, "345"},
    };
    for (const Case &c : cases) {
        type(c.start, c.cursor);
        if (c.selectFrom >= 0)
            field.setSelection(c.selectFrom, c.selectLength);
        asked.clear();
        c.act(&field);
        ASSERT_EQ(asked.size(), 1u) << c.what;
        EXPECT_EQ(asked[0].location, c.expected.location) << c.what;
        EXPECT_EQ(asked[0].length, c.expected.length) << c.what;
        EXPECT_EQ(asked[0].replacement, c.expected.replacement) << c.what;
        EXPECT_EQ(field.text(), c.result) << c.what;
    }
}

TEST_F(RefusableTextFieldTest, PastedTextIsAskedAboutWhole)
{
    type("1", 1);
    QGuiApplication::clipboard()->setText("23x");
    field.paste();
    // One question for the paste as a whole, not one for each character, so a rule can judge "23x"
    // by its x.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].location, 1);
    EXPECT_EQ(asked[0].length, 0);
    EXPECT_EQ(asked[0].replacement, "23x");
}

TEST_F(RefusableTextFieldTest, ARefusedEditChangesNothingAndSignalsNothing)
{
    refuse = [](const RefusableTextField::Range &, const QString &text) { return text.contains('x'); };
    // The text is set before the spies are made, since setText() emits textChanged and would spoil
    // the count of zero.
    type("12", 1);
    QSignalSpy changed(&field, &QLineEdit::textChanged);
    QSignalSpy edited(&field, &QLineEdit::textEdited);

    QTest::keyClicks(&field, "x");
    QGuiApplication::clipboard()->setText("3x");
    field.paste();
    EXPECT_EQ(field.text(), "12");
    EXPECT_EQ(field.cursorPosition(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(edited.count(), 0);

    // An allowed key still works afterwards and goes in where the cursor was left: 3 at position 1
    // of "12" gives "132".
    QTest::keyClicks(&field, "3");
    EXPECT_EQ(field.text(), "132");
    EXPECT_EQ(edited.count(), 1);
}

TEST_F(RefusableTextFieldTest, TextSetInCodeIsNotAskedAbout)
{
    refuse = [](const RefusableTextField::Range &, const QString &) { return true; };
    field.setText("abc");
    EXPECT_EQ(field.text(), "abc");
    EXPECT_TRUE(asked.empty());
    // ... and a later refusal still holds after it.
    QTest::keyClicks(&field, "d");
    EXPECT_EQ(field.text(), "abc");
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(RefusableTextFieldTest, UndoCannotBringBackTextThatWasNeverAskedAbout)
{
    type("", 0);
    QTest::keyClicks(&field, "12");
    QTest::keyClick(&field, Qt::Key_Backspace);
    ASSERT_EQ(field.text(), "1");
    // A plain line edit would bring "12" back here, a change made without a question, so undo must
    // leave the text alone.
    QTest::keySequence(&field, QKeySequence::Undo);
    EXPECT_EQ(field.text(), "1");
}

TEST(RefusableTextField, KeepsItsLeftViewInItsRect)
{
    RefusableTextField field;
    field.resize(200, 40);
    field.show();
    // Made without a parent: setLeftView() makes it a child of the field, which then deletes it.
    auto *icon = new QWidget;
    field.setLeftView(icon);
    EXPECT_EQ(field.leftView(), icon);
    EXPECT_EQ(icon->parentWidget(), &field);
    EXPECT_EQ(icon->geometry(), QRect(0, 0, 40, 40));
    field.resize(200, 48);
    EXPECT_EQ(icon->geometry(), QRect(0, 0, 48, 48));
}

namespace {

// The widget's own drawing at the phone's ratio, on white.
QImage drawnAtRatio2(QWidget &widget)
{
    // A 200 by 40 widget becomes 400 by 80 pixels. The image starts out uninitialised, so without
    // the white fill the see-through parts of two equal fields could differ.
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

} // namespace

// An empty field without focus draws its placeholder from a kept line, on exactly the pixels a plain
// line edit set up alike draws (its panel, the placeholder's place, elision, colour and clip).
TEST(RefusableTextFieldPlaceholder, DrawsThePixelsALineEditDrawsForEachSetUp)
{
    struct Case
    {
        const char *what;
        QSize size;
        std::function<void(QLineEdit &)> setUp;
    };
    const QString phone = QStringLiteral("请输入手机号");
    const auto accountField = [](QLineEdit &f) {
        f.setFrame(false);
        // In the 150-wide cases these margins leave 150 - 48 - 44 = 58 points, far less than nine
        // characters need at 14 pixels each, so the placeholder is elided.
        f.setTextMargins(48, 0, 44, 0);
        QPalette pal = f.palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
        f.setPalette(pal);
        QFont font = f.font();
        font.setPixelSize(14);
        f.setFont(font);
    };
    const Case cases[] = {
        {"framed, as made", QSize(200, 40), [](QLineEdit &) {}},
        {"frameless with margins and a palette", QSize(334, 48), accountField},
        {"centred", QSize(300, 48), [&](QLineEdit &f) { accountField(f); f.setAlignment(Qt::AlignCenter); }},
        {"at the top", QSize(300, 48), [&](QLineEdit &f) { accountField(f); f.setAlignment(Qt::AlignLeft | Qt::AlignTop); }},
        {"at the bottom", QSize(300, 48), [&](QLineEdit &f) { accountField(f); f.setAlignment(Qt::AlignLeft | Qt::AlignBottom); }},
        {"elided in a narrow field", QSize(150, 48), accountField},
        {"a secret field in a bold, larger font", QSize(334, 48),
         [&](QLineEdit &f) {
             accountField(f);
             f.setEchoMode(QLineEdit::Password);
             QFont font = f.font();
             font.setPixelSize(18);
             font.setBold(true);
             f.setFont(font);
         }},
        // As a screen opened again makes its fields again: the measures kept from the first field.
        {"the first set-up made again", QSize(200, 40), [](QLineEdit &) {}},
        {"the narrow one made again", QSize(150, 48), accountField},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit plain;
        RefusableTextField field;
        // Both widgets take the same steps in the same order, through QLineEdit, so a difference
        // in the images comes from the field's own painting.
        for (QLineEdit *f : {&plain, static_cast<QLineEdit *>(&field)}) {
            f->resize(c.size);
            f->setPlaceholderText(phone + (QStringLiteral("和密码")));
            c.setUp(*f);
        }
        const QImage expected = drawnAtRatio2(plain);
        EXPECT_EQ(drawnAtRatio2(field), expected);
        // Drawn from the kept line the second time.
        EXPECT_EQ(drawnAtRatio2(field), expected);
        // Two draws, one layout. The count belongs to the field, so it is 1 in the repeated cases
        // as well.
        EXPECT_EQ(field.placeholderLayouts(), 1);
    }
}

// The kept placeholder follows what changes it (its text, the font, the width) and gives way to
// typed text and back; each state draws as a plain line edit in the same state.
TEST(RefusableTextFieldPlaceholder, IsLaidOutAgainOnlyWhenItsTextFontOrWidthChange)
{
    struct Step
    {
        const char *what;
        std::function<void(QLineEdit &)> act;
        int layouts; // placeholder layouts after the step
    };
    // The steps act on the same two fields one after another, so the counts are running totals.
    // Covering the placeholder with text and clearing it again stays at 4, since the kept line
    // still fits.
    const Step steps[] = {
        {"first paint", [](QLineEdit &) {}, 1},
        {"repainted unchanged", [](QLineEdit &) {}, 1},
        {"moved without resizing", [](QLineEdit &f) { f.move(5, 7); }, 1},
        {"a new placeholder", [](QLineEdit &f) { f.setPlaceholderText(QStringLiteral("请输入密码")); }, 2},
        {"narrower", [](QLineEdit &f) { f.resize(60, 40); }, 3},
        {"a larger font", [](QLineEdit &f) { QFont font = f.font(); font.setPixelSize(20); f.setFont(font); }, 4},
        {"text typed in code", [](QLineEdit &f) { f.setText(QStringLiteral("138")); }, 4},
        {"emptied again", [](QLineEdit &f) { f.clear(); }, 4},
        {"wider", [](QLineEdit &f) { f.resize(240, 40); }, 5},
    };
    QLineEdit plain;
    RefusableTextField field;
    for (QLineEdit *f : {&plain, static_cast<QLineEdit *>(&field)}) {
        f->resize(240, 40);
        f->setPlaceholderText(QStringLiteral("手机号码"));
    }
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act(plain);
        step.act(field);
        EXPECT_EQ(drawnAtRatio2(field), drawnAtRatio2(plain));
        EXPECT_EQ(field.placeholderLayouts(), step.layouts);
    }
    // A screen reader is still told the placeholder as the empty field's description.
    field.clear();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(accessible, nullptr);
    // These are the words of the fourth step, which replaced the ones set at the start.
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("请输入密码"));
}
