// The insight row of the school-major page: each of its four lines in its good, bad and none states,
// with the colours as values, the test link, and the lines as drawn.
#include "TempHome.h"
#include "TestUtil.h"

#include "Util/ToolsUtil.h"
#include "View/SchMajInsightCellNode.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using Cell = SchMajInsightCellNode;
using Verdict = Cell::Verdict;

QString loc(const char *key)
{
    return Strings::localized(QString::fromLatin1(key));
}

const QVariantMap kFilterWithIntent{{"loc_name", QStringLiteral("北京")}, {"major_type", QStringLiteral("工学")}};

struct Case
{
    const char *name;
    int line;
    QVariantMap dict;
    QVariantMap filter;
    QString cpResult;
    Verdict verdict;
    QString icon;
    QString verdictText;         // the text after the line's title
    QString colouredWord;        // the run in the good colour; empty for none
};

} // namespace

TEST(SchMajInsightCell, EachLineInItsGoodBadAndNoneStates)
{
    const QString chance = loc("schmaj_insight_enroll_touch_ratio");
    const Case cases[] = {
        // Admission: a tier is good whatever its chance; the chance as every screen shows it, 99 at most.
        {"chong", 0, {{"difficult_level", "chong"}, {"safe_ratio", 0.654}}, {}, "INTJ", Verdict::Good, "pay_right", loc("chong") + chance + "65%", loc("chong")},
        {"bao near certain", 0, {{"difficult_level", "bao"}, {"safe_ratio", 0.995}}, {}, "INTJ", Verdict::Good, "pay_right", loc("bao") + chance + "99%", loc("bao")},
        {"wen without chance", 0, {{"difficult_level", "wen"}, {"safe_ratio", -1}}, {}, "INTJ", Verdict::Good, "pay_right", loc("wen") + loc("no_touch_ratio"), loc("wen")},
        {"impossible", 0, {{"difficult_level", "impossible"}, {"safe_ratio", 0.02}}, {}, "INTJ", Verdict::Bad, "pay_wrong", loc("impossible") + chance + "2%", {}},
        {"impossible without chance", 0, {{"difficult_level", "impossible"}, {"safe_ratio", -1}}, {}, "INTJ", Verdict::None, "pay_ask", loc("no_touch_ratio"), {}},
        {"no level", 0, {{"safe_ratio", 0.3}}, {}, "INTJ", Verdict::None, "pay_ask", loc("schmaj_insight_enroll_text"), {}},
        // Prospect.
        {"top", 1, {{"prospect_level", "top"}, {"salary_ratio", 1.35}}, {}, "INTJ", Verdict::Good, "pay_right",
         loc("top") + Strings::localizedFormat("schmaj_insight_prospect_salary", {135.0}), loc("top")},
        {"low", 1, {{"prospect_level", "low"}, {"salary_ratio", 0.7}}, {}, "INTJ", Verdict::Bad, "pay_wrong",
         loc("low") + Strings::localizedFormat("schmaj_insight_prospect_salary", {70.0}), {}},
        {"low without salary", 1, {{"prospect_level", "low"}, {"salary_ratio", 0}}, {}, "INTJ", Verdict::None, "pay_ask", loc("no_salary_data"), {}},
        {"unknown prospect", 1, {{"prospect_level", "x"}, {"salary_ratio", 0.9}}, {}, "INTJ", Verdict::None, "pay_ask", loc("schmaj_insight_prospect_text"), {}},
        // Intention: no intent set is "any", whatever the server says.
        {"match", 2, {{"intent_match", true}}, kFilterWithIntent, "INTJ", Verdict::Good, "pay_right", loc("match"), loc("match")},
        {"not match", 2, {{"intent_match", false}}, kFilterWithIntent, "INTJ", Verdict::Bad, "pay_wrong", loc("not_match"), {}},
        {"no intent", 2, {{"intent_match", false}}, {{"loc_name", QStringLiteral("北京")}}, "INTJ", Verdict::Any, "pay_right", loc("any"), {}},
        // Character.
        {"fits", 3, {{"ceping_match", true}}, {}, "INTJ", Verdict::Good, "pay_right", loc("schmaj_insight_character_match"), loc("schmaj_insight_character_match")},
        {"does not fit", 3, {{"ceping_match", false}}, {}, "ESFP", Verdict::Bad, "pay_wrong",
         Strings::localizedFormat("schmaj_insight_character_no_match", {QStringLiteral("ESFP")}), {}},
        {"no test", 3, {{"ceping_match", true}}, {}, "", Verdict::None, "pay_ask", loc("schmaj_insight_character_no_test"), {}},
    };
    const char *const titles[] = {"schmaj_insight_enroll", "schmaj_insight_prospect", "schmaj_insight_intention", "schmaj_insight_character"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = Cell::linesFor(c.dict, c.filter, c.cpResult);
        ASSERT_EQ(lines.size(), 4);
        const Cell::Line &line = lines.at(c.line);
        EXPECT_EQ(line.text, loc(titles[c.line]) + c.verdictText);
        EXPECT_EQ(line.icon, c.icon);
        EXPECT_EQ(line.verdict, c.verdict);
        QList<Cell::Run> colourRuns;
        for (const auto &r : line.runs)
            if (!r.underline)
                colourRuns << r;
        if (c.verdict == Verdict::Bad) {
            // The whole text red.
            ASSERT_EQ(colourRuns.size(), 1);
            EXPECT_EQ(colourRuns.first(), (Cell::Run{0, int(line.text.size()), Cell::kBadColor, false}));
        } else if (!c.colouredWord.isEmpty()) {
            // Only the level word blue, where it first occurs.
            ASSERT_EQ(colourRuns.size(), 1);
            EXPECT_EQ(colourRuns.first(), (Cell::Run{int(line.text.indexOf(c.colouredWord)), int(c.colouredWord.size()), Cell::kGoodColor, false}));
        } else {
            EXPECT_TRUE(colourRuns.isEmpty()); // all grey
        }
    }
}

TEST(SchMajInsightCell, WithoutAnInsightEveryLineDescribesItselfInGrey)
{
    const auto lines = Cell::linesFor(std::nullopt, kFilterWithIntent, QStringLiteral("INTJ"));
    const char *const texts[] = {"schmaj_insight_enroll_text", "schmaj_insight_prospect_text", "schmaj_insight_intention_text",
                                 "schmaj_insight_character_text"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(lines.at(i).text.endsWith(loc(texts[i])));
        EXPECT_EQ(lines.at(i).icon, "pay_ask");
        EXPECT_TRUE(lines.at(i).runs.isEmpty());
        EXPECT_FALSE(lines.at(i).isTestLink);
    }
}

TEST(SchMajInsightCell, IntentCountsEachConditionAndTheRegionOnce)
{
    struct CountCase { QVariantMap filter; int count; };
    const CountCase cases[] = {
        {{}, 0},
        {{{"loc_name", "北京"}, {"wl", "li"}, {"score", 600}}, 0},
        {{{"loc_city", "北京"}}, 1},
        {{{"loc_province", "北京"}, {"loc_city", "北京"}}, 1},
        {{{"sch_type", ""}}, 1}, // present counts, even empty
        {{{"sch_type", "a"}, {"sch_level", "a"}, {"master_level", "a"}, {"sch_abroad_level", "a"}, {"sch_gender_level", "a"},
          {"major_type", "a"}, {"major_gender_level", "a"}, {"major_abroad_level", "a"}, {"loc_province", "a"}}, 9},
    };
    for (const CountCase &c : cases)
        EXPECT_EQ(Cell::calcTargetCount(c.filter), c.count) << QStringList(c.filter.keys()).join(',').toStdString();
}

class SchMajInsightCellUi : public AppHomeTest
{
};

TEST_F(SchMajInsightCellUi, WithoutATypeTheLastLineLinksToTheTestAndPostsItselfOnce)
{
    // The stored type is read as the cell is built.
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert("cp_result", QString());
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    std::unique_ptr<Cell> cell(Cell::initWithParamDict(QVariantMap{{"ceping_match", true}}));
    const Cell::Line link = cell->lines().at(3);
    ASSERT_TRUE(link.isTestLink);
    const QString words = loc("schmaj_insight_test_now");
    ASSERT_EQ(link.runs.size(), 1);
    EXPECT_EQ(link.runs.first(), (Cell::Run{int(link.text.indexOf(words)), int(words.size()), Cell::kLinkColor, true}));
    ASSERT_NE(cell->testButton(), nullptr);
    EXPECT_EQ(cell->testButton()->accessibleName(), link.text);

    QList<QObject *> senders;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, "Notification_Test_Character",
                                                    [&](const QVariant &object) { senders << object.value<QObject *>(); });
    cell->resize(375, 145);
    cell->show();
    QTest::mouseClick(cell->testButton(), Qt::LeftButton);
    ASSERT_EQ(senders.size(), 1);
    EXPECT_EQ(senders.first(), cell.get());

    // With a stored type there is no link.
    user.insert("cp_result", QStringLiteral("INTJ"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    std::unique_ptr<Cell> tested(Cell::initWithParamDict(QVariantMap{{"ceping_match", true}}));
    EXPECT_EQ(tested->testButton(), nullptr);
    EXPECT_FALSE(tested->lines().at(3).isTestLink);
}

namespace {

// A line as markup, the way the row once held it: a rich-text label per line, its runs as coloured
// (and underlined) spans over the grey, the text escaped.
QString markupOf(const Cell::Line &line)
{
    QList<Cell::Run> runs = line.runs;
    std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    QString html;
    int pos = 0;
    for (const auto &run : runs) {
        if (run.start < pos)
            continue;
        html += line.text.mid(pos, run.start - pos).toHtmlEscaped();
        QString words = line.text.mid(run.start, run.length).toHtmlEscaped();
        if (run.underline)
            words = "<u>" + words + "</u>";
        html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(run.colour.name(), words);
        pos = run.start + run.length;
    }
    html += line.text.mid(pos).toHtmlEscaped();
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(Cell::kTextColor.name(), html);
}

QImage onWhiteAtRatio2(QWidget *widget)
{
    QImage image(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// The row paints each line from a layout it keeps; what it draws is what a rich-text label of the
// line's markup over the line's box drew, pixel for pixel: grey with a blue level word, all red, and
// grey with the underlined link. Rows of the same lines share their layouts: a row made again, and one
// of another width made between, each still draws as the label over its own box.
TEST_F(SchMajInsightCellUi, EachLineDrawsAsARichTextLabelOfItsRunsDid)
{
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert("cp_result", QString());
    user.insert("recommend_filter_param_dict", kFilterWithIntent);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    const QVariantMap dict{{"difficult_level", "chong"}, {"safe_ratio", 0.654}, {"prospect_level", "low"},
                           {"salary_ratio", 0.7},         {"intent_match", true}, {"ceping_match", true}};
    const QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13);
    for (const int width : {375, 320, 375}) {
        SCOPED_TRACE(width);
        std::unique_ptr<Cell> cell(Cell::initWithParamDict(dict));
        cell->resize(width, int(Cell::kHeight));
        ASSERT_EQ(cell->lines().at(1).verdict, Verdict::Bad);
        ASSERT_TRUE(cell->lines().at(3).isTestLink);
        const QImage row = onWhiteAtRatio2(cell.get());
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Cell::Line line = cell->lines().at(i);
            const QRect box = cell->lineRect(i);
            EXPECT_EQ(box, QRect(37, 20 + 30 * i - 1, width - 50, 17));
            QLabel label;
            label.setTextFormat(Qt::RichText);
            label.setFont(font);
            label.setText(markupOf(line));
            label.resize(box.size());
            const QImage expected = onWhiteAtRatio2(&label);
            int differing = 0, inked = 0, runInk = 0;
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x) {
                    const QColor drawn = row.pixelColor(2 * box.x() + x, 2 * box.y() + y);
                    differing += drawn != expected.pixelColor(x, y);
                    inked += drawn != QColor(Qt::white);
                    for (const auto &run : line.runs)
                        runInk += drawn == run.colour;
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(inked, 100) << "the line is drawn";
            if (!line.runs.isEmpty()) {
                EXPECT_GT(runInk, 10) << "its runs in their colours";
            }
        }
    }
}
