/*
 * Puts a ScoreTextField through typed keys, input-method commits, deletion and pasting, and checks
 * that the same limit of three plain digits holds on each path. The fixture gives every such test
 * its own shown and focused field, and the tests then set the text and cursor they start from. The
 * last two tests leave the fixture aside: one calls the static acceptsChange with a text, a range
 * and an addition, the other checks where the left view and text margin land.
 */
#include "View/ScoreTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ScoreTextFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field.resize(335, 48);
        field.show();
        field.setFocus();
    }
    ScoreTextField field;
};

} // namespace

TEST_F(ScoreTextFieldTest, TakesAtMostThreeDigitsAndNoLetterAtAnyLength)
{
    struct Case
    {
        QString start;
        QString typed;
        QString result;
    };
    // Keys arrive one at a time, so a refused one does not spoil its neighbours: "7a5x0" loses
    // only a and x and gives "750", and "1234" stops at "123".
    const Case cases[] = {
        {"", "a", ""},      {"", "7a5x0", "750"}, {"12", "a", "12"},   {"750", "1", "750"},
        {"75", "0", "750"}, {"750", "b", "750"},  {"", "1234", "123"}, {"", "-1", "1"},
    };
    for (const Case &c : cases) {
        field.setText(c.start);
        field.end(false);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.text(), c.result) << c.start.toStdString() << " + " << c.typed.toStdString();
    }
}

TEST_F(ScoreTextFieldTest, InputMethodTextFollowsTheSameRule)
{
    field.setText("7");
    field.end(false);
    auto commit = [this](const QString &text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(&field, &event);
    };
    commit(QString::fromUtf8("１")); // full-width digits are not digits here
    EXPECT_EQ(field.text(), "7");
    commit("50");
    EXPECT_EQ(field.text(), "750");
}

TEST_F(ScoreTextFieldTest, DeletingIsAlwaysAllowed)
{
    field.setText("750");
    field.end(false);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "75");
    field.setText("750");
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), "");
}

TEST_F(ScoreTextFieldTest, PastingFollowsTheSameRule)
{
    field.setText("1");
    field.end(false);
    // A paste is judged as one change: "2x" is refused whole, not thinned to "2".
    QGuiApplication::clipboard()->setText("2x");
    field.paste();
    EXPECT_EQ(field.text(), "1");
    QGuiApplication::clipboard()->setText("23");
    field.paste();
    EXPECT_EQ(field.text(), "123");
    field.paste();
    EXPECT_EQ(field.text(), "123");
}

TEST(ScoreTextField, TheRuleLooksAtTheTextBeforeTheChange)
{
    // A range is a start and a length: {3, 0} inserts after the third character, {2, 1} covers the
    // last one.
    const RefusableTextField::Range end3{3, 0};
    EXPECT_FALSE(ScoreTextField::acceptsChange("750", end3, "1"));
    EXPECT_TRUE(ScoreTextField::acceptsChange("750", {2, 1}, ""));
    EXPECT_TRUE(ScoreTextField::acceptsChange("75", {2, 0}, "0"));
    // Three characters block any addition, also one replacing a selection.
    EXPECT_FALSE(ScoreTextField::acceptsChange("750", {0, 3}, "6"));
    EXPECT_FALSE(ScoreTextField::acceptsChange("", {0, 0}, " "));
}

TEST(ScoreTextField, PlacesItsLeftViewAndTextInset)
{
    ScoreTextField field;
    field.resize(335, 48);
    field.show();
    auto *icon = new QWidget;
    field.setLeftView(icon);
    // Centred in the field's height: (48 - 24) / 2 = 12.
    EXPECT_EQ(icon->geometry(), QRect(10, 12, 24, 24));
    EXPECT_EQ(field.textMargins().left(), 15);
}
