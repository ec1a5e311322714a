#include "ui/RefusableTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
        field.setShouldChangeCharacters([this](const RefusableTextField::Range &r, const QString &text) {
            asked.push_back({r.location, r.length, text});
            return !refuse || !refuse(r, text);
        });
        field.show();
        field.setFocus();
    }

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
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].location, 1);
    EXPECT_EQ(asked[0].length, 0);
    EXPECT_EQ(asked[0].replacement, "23x");
}

TEST_F(RefusableTextFieldTest, ARefusedEditChangesNothingAndSignalsNothing)
{
    refuse = [](const RefusableTextField::Range &, const QString &text) { return text.contains('x'); };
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
    QTest::keySequence(&field, QKeySequence::Undo);
    EXPECT_EQ(field.text(), "1");
}

TEST(RefusableTextField, KeepsItsLeftViewInItsRect)
{
    RefusableTextField field;
    field.resize(200, 40);
    field.show();
    auto *icon = new QWidget;
    field.setLeftView(icon);
    EXPECT_EQ(field.leftView(), icon);
    EXPECT_EQ(icon->parentWidget(), &field);
    EXPECT_EQ(icon->geometry(), QRect(0, 0, 40, 40));
    field.resize(200, 48);
    EXPECT_EQ(icon->geometry(), QRect(0, 0, 48, 48));
}
