// The header, slot, edit-bar and placeholder views: their texts, states and what they ask of their owner.
#include "FormScreenFixture.h"

#include "Model/SchoolInfo.h"
#include "View/Form/AddInfoView.h"
#include "View/Form/FormEditView.h"
#include "View/Form/FormEditViewDelegate.h"
#include "View/Form/FormMajorLinesView.h"
#include "View/Form/FormSchoolViewDelegate.h"
#include "View/BarView.h"
#include "View/ExactImageView.h"
#include "View/ImageTextButton.h"
#include "View/Form/PlacedLabel.h"
#include "ui/Fonts.h"
#include "foundation/Clock.h"
#include "ui/ExactPlacement.h"
#include "ui/Images.h"

#include "InkExtent.h"
#include "Screenshot.h"

#include <QAccessible>
#include <QPainter>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct RecordingSlotDelegate : FormSchoolViewDelegate
{
    QStringList calls;
    void didSelectAddSchool(FormSchoolView *v) override { calls.append(QStringLiteral("add %1").arg(v->zyIndex)); }
    void didSelectChangeSchool(FormSchoolView *v) override { calls.append(QStringLiteral("change %1").arg(v->zyIndex)); }
    void didSelectChangeSequence(FormSchoolView *v, bool isUp) override
    {
        calls.append(QStringLiteral("%1 %2").arg(isUp ? "up" : "down").arg(v->zyIndex));
    }
    void didSelectDeleteSchool(FormSchoolView *v) override { calls.append(QStringLiteral("delete %1").arg(v->zyIndex)); }
    void didSelectShowDetail(FormSchoolView *v) override { calls.append(QStringLiteral("detail %1").arg(v->zyIndex)); }
};

struct RecordingEditDelegate : FormEditViewDelegate
{
    QStringList calls;
    void clickChange() override { calls.append("change"); }
    void clickUp() override { calls.append("up"); }
    void clickDown() override { calls.append("down"); }
    void clickDelegate() override { calls.append("delete"); }
};

std::shared_ptr<SchoolInfo> school(const char *name, bool acceptsAdjustment, double ratio)
{
    auto s = std::make_shared<SchoolInfo>();
    s->schId = QStringLiteral("1");
    s->schName = QString::fromUtf8(name);
    s->schLoc = QStringLiteral("北京");
    s->adjust = acceptsAdjustment;
    s->safeRatio = ratio;
    s->toudangYear = 2016;
    s->toudangScore = 601;
    return s;
}

QJsonArray majors(const QStringList &names)
{
    QJsonArray list;
    for (const QString &n : names)
        list.append(QJsonObject{{"major_id", n.isEmpty() ? QString() : QStringLiteral("x")}, {"major_name", n}});
    return list;
}

class FormViewsTest : public FormScreenTest
{
protected:
    // One group of `count` slot views in a host, as the editor lays them out.
    QList<FormSchoolView *> makeGroup(int count, int majorCount = 6)
    {
        host = std::make_unique<QWidget>();
        host->resize(375, 160 * count);
        QList<FormSchoolView *> views;
        for (int i = 0; i < count; ++i) {
            auto *v = new FormSchoolView(QRect(6, i * 157, 362, 152), host.get());
            v->delegate = &slotDelegate;
            v->zyIndex = i;
            v->majorCount = majorCount;
            v->setTag(20 + i);
            v->isLast = i == count - 1;
            v->loadSubviews();
            // All in view, as the editor makes the slots it shows.
            v->buildParts();
            views.append(v);
        }
        host->show();
        settle();
        return views;
    }

    RecordingSlotDelegate slotDelegate;
    std::unique_ptr<QWidget> host;
};

TEST_F(FormViewsTest, SlotLettersCoverFortyFourPlaces)
{
    const struct
    {
        int position;
        const char *letter;
    } cases[] = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "A1"}, {34, "A9"}, {35, "B1"}, {43, "B9"}, {44, "45"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormSchoolView::letterForPosition(c.position), QString::fromUtf8(c.letter)) << c.position;
}

TEST_F(FormViewsTest, ProbabilityAndFilingTexts)
{
    const struct
    {
        double ratio;
        const char *text;
    } ratios[] = {{-1, "暂无概率"}, {-0.01, "暂无概率"}, {0, "录取概率0%"}, {0.5, "录取概率50%"}, {0.995, "录取概率99%"}, {1.0, "录取概率99%"}};
    for (const auto &c : ratios)
        EXPECT_EQ(FormSchoolView::probabilityText(c.ratio), QString::fromUtf8(c.text)) << c.ratio;

    const struct
    {
        qint64 year;
        bool predict;
        qint64 score;
        const char *text;
    } lines[] = {{2016, false, 601, "16年投档线 601"}, {2005, true, 590, "5年预测投档线 590"}, {0, false, 0, "-年投档线 -"}};
    for (const auto &c : lines)
        EXPECT_EQ(FormSchoolView::filingLineText(c.year, c.predict, c.score), QString::fromUtf8(c.text)) << c.text;
}

TEST_F(FormViewsTest, AnEmptySlotShowsItsLetterOverThePlaceholderAndAsksForASchool)
{
    FormSchoolView *v = makeGroup(1).first();
    EXPECT_TRUE(v->addSchoolView()->isVisible());
    EXPECT_EQ(v->indexView()->text(), "A");
    EXPECT_EQ(v->addSchoolView()->accessibleName(), "A 添加学校");
    tap(v->addSchoolView());
    EXPECT_EQ(slotDelegate.calls, QStringList{"add 0"});
}

TEST_F(FormViewsTest, ASchoolShowsItsTextsAndATapAsksForTheDetail)
{
    FormSchoolView *v = makeGroup(1).first();
    v->setMajorList(majors({"计算机科学与技术", "数学与应用数学", "物理学", "", "", ""}));
    v->setSchInfo(school("北京大学", false, 0.5));
    EXPECT_FALSE(v->addSchoolView()->isVisible());
    EXPECT_EQ(v->schoolLineText(FormSchoolView::NameLine), "北京大学");
    EXPECT_EQ(v->schoolLineText(FormSchoolView::LocationLine), "北京");
    EXPECT_EQ(v->schoolLineText(FormSchoolView::AdjustLine), "不服从调剂");
    EXPECT_EQ(v->schoolLineText(FormSchoolView::FilingLine), "16年投档线 601");
    EXPECT_EQ(v->schoolLineText(FormSchoolView::ChanceLine), "录取概率50%");
    EXPECT_DOUBLE_EQ(v->bar()->ratio(), 0.5);
    EXPECT_TRUE(v->majorListView()->lineText(0).contains("计算机科学与技术"));
    EXPECT_FALSE(v->addMajorView()->isVisible());
    EXPECT_TRUE(v->accessibleName().contains("北京大学"));
    tap(v->majorListView());
    EXPECT_EQ(slotDelegate.calls, QStringList{"detail 0"});

    v->updateAdjustLabel(false);
    EXPECT_EQ(v->schoolLineText(FormSchoolView::AdjustLine), "服从调剂");
}

// The editor gives a slot its school before building it: the slot is built showing the school, with
// no placeholder fading over it even while animations run, and a removal still brings the
// placeholder back.
TEST_F(FormViewsTest, ASlotGivenItsSchoolFirstIsBuiltShowingIt)
{
    Animations::setEnabled(true);
    host = std::make_unique<QWidget>();
    host->resize(375, 160);
    auto *v = new FormSchoolView(QRect(6, 0, 362, 152), host.get());
    v->delegate = &slotDelegate;
    v->majorCount = 6;
    v->setTag(20);
    v->isLast = true;
    v->setMajorList(majors({"计算机科学与技术", "数学与应用数学", "", "", "", ""}));
    v->setSchInfo(school("北京大学", false, 0.5));
    v->loadSubviews();
    v->buildParts();
    host->show();
    EXPECT_TRUE(v->findChildren<QVariantAnimation *>().isEmpty());
    EXPECT_FALSE(v->addSchoolView()->isVisible());
    EXPECT_TRUE(v->contentView()->isVisible());
    EXPECT_TRUE(v->majorListView()->isVisible());
    EXPECT_FALSE(v->addMajorView()->isVisible());
    EXPECT_EQ(v->indexView()->text(), "A");
    EXPECT_EQ(v->schoolLineText(FormSchoolView::NameLine), "北京大学");
    EXPECT_EQ(v->schoolLineText(FormSchoolView::AdjustLine), "不服从调剂");
    EXPECT_EQ(v->schoolLineText(FormSchoolView::FilingLine), "16年投档线 601");
    EXPECT_EQ(v->schoolLineText(FormSchoolView::ChanceLine), "录取概率50%");
    EXPECT_DOUBLE_EQ(v->bar()->ratio(), 0.5);
    EXPECT_TRUE(v->majorListView()->lineText(1).endsWith("数学与应用数学"));
    // Named once its parts are all made, from everything they show; the placeholder made with them
    // is named too.
    EXPECT_EQ(v->accessibleName(), "A 北京大学 北京 不服从调剂 录取概率50% 计算机科学与技术 数学与应用数学");
    EXPECT_EQ(v->addSchoolView()->accessibleName(), "A 添加学校");
    // Placed as when filled after building: the location 12 after the name's frame.
    EXPECT_DOUBLE_EQ(v->schoolLines()->lineRect(FormSchoolView::LocationLine).left(),
                     v->schoolLines()->lineRect(FormSchoolView::NameLine).right() + 12);
    tap(v->majorListView());
    EXPECT_EQ(slotDelegate.calls, QStringList{"detail 0"});

    v->deleteSchool();
    for (int guard = 0; guard < 20; ++guard) {
        QVariantAnimation *running = nullptr;
        for (QVariantAnimation *a : v->findChildren<QVariantAnimation *>())
            if (a->state() == QAbstractAnimation::Running)
                running = a;
        if (!running)
            break;
        Animations::finishNow(running);
    }
    Animations::setEnabled(false);
    settle();
    EXPECT_TRUE(v->addSchoolView()->isVisible());
    EXPECT_FALSE(v->contentView()->isVisible());
    EXPECT_EQ(v->accessibleName(), "A 添加学校");
}

// The major lines are painted in one view, in two columns of the card: each "n. name" with its
// number lighter, each read by a screen reader as static text where it is drawn.
TEST_F(FormViewsTest, MajorLinesArePaintedInColumnsAndReadEachAsText)
{
    FormSchoolView *v = makeGroup(1).first();
    v->setMajorList(majors({"计算机科学与技术", "数学与应用数学", "物理学", "", "", ""}));
    v->setSchInfo(school("北京大学", true, 0.3));
    settle();
    FormMajorLinesView *lines = v->majorListView();
    ASSERT_EQ(lines->lineCount(), 6);
    const AttributedString first = lines->lineRuns(0);
    EXPECT_EQ(first.string(), "1. 计算机科学与技术");
    EXPECT_EQ(first.colorAt(0), QColor(210, 210, 210));
    EXPECT_EQ(first.colorAt(3), QColor(158, 158, 174));
    EXPECT_EQ(first.fontAt(3).pixelSize(), 13);
    EXPECT_EQ(lines->lineText(3), "4. ");
    // In the card's points: the left column 31.5 in, the right one half the card plus 10, rows 21.5 apart.
    const QPointF card = v->cardRect().topLeft() - QPointF(lines->mapTo(v, QPoint(0, 0)));
    const qreal w = v->cardRect().width();
    EXPECT_EQ(lines->lineRect(0), QRectF(31.5, 78, w / 2 - 30, 13.5).translated(card));
    EXPECT_EQ(lines->lineRect(1), QRectF(w / 2 + 10, 78, w / 2 - 15, 13.5).translated(card));
    EXPECT_EQ(lines->lineRect(2), QRectF(31.5, 99.5, w / 2 - 30, 13.5).translated(card));

    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(lines);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 6);
    QAccessibleInterface *second = node->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->role(), QAccessible::StaticText);
    EXPECT_EQ(second->text(QAccessible::Name), "2. 数学与应用数学");
    const QRect box = lines->lineRect(1).toAlignedRect();
    EXPECT_EQ(second->rect(), QRect(lines->mapToGlobal(box.topLeft()), box.size()));
}

// The school's texts are painted in one view over the card: a screen reader reads each as static
// text where it is drawn, in the order drawn, and a tap on one is the slot's own tap.
TEST_F(FormViewsTest, SchoolTextsArePaintedAndReadWhereTheyAreSeen)
{
    FormSchoolView *v = makeGroup(1).first();
    v->setMajorList(majors({"计算机科学与技术", "", "", "", "", ""}));
    v->setSchInfo(school("北京大学", false, 0.5));
    settle();
    FormMajorLinesView *lines = v->schoolLines();
    ASSERT_TRUE(lines->isVisible());
    struct Case
    {
        FormSchoolView::SchoolLine line;
        const char *text;
        QColor colour;
        int pixelSize;
    };
    const QColor grey(158, 158, 174);
    const Case cases[] = {
        {FormSchoolView::NameLine, "北京大学", QColor(57, 57, 74), 18},
        {FormSchoolView::LocationLine, "北京", QColor(184, 184, 203), 12},
        {FormSchoolView::AdjustLine, "不服从调剂", QColor(225, 64, 31), 13},
        {FormSchoolView::FilingLine, "16年投档线 601", grey, 13},
        {FormSchoolView::ChanceLine, "录取概率50%", grey, 13},
    };
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(lines);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), FormSchoolView::SchoolLineCount);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const AttributedString runs = lines->lineRuns(c.line);
        EXPECT_EQ(runs.string(), QString::fromUtf8(c.text));
        EXPECT_EQ(runs.colorAt(0), c.colour);
        EXPECT_EQ(runs.fontAt(0).pixelSize(), c.pixelSize);
        QAccessibleInterface *item = node->child(c.line);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::StaticText);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(c.text));
        const QRect seen = lines->lineRect(c.line).toAlignedRect();
        EXPECT_FALSE(seen.isEmpty());
        EXPECT_TRUE(lines->rect().contains(seen));
        EXPECT_EQ(item->rect(), QRect(lines->mapToGlobal(seen.topLeft()), seen.size()));
    }
    // In the card's points: the name 37.5 in and 17 down, its location 12 after it; the adjustment
    // line 46 down, the filing line 18.5 after it, the chance ending 12.5 inside the card's right.
    const QPointF card = v->cardRect().topLeft() - QPointF(lines->mapTo(v, QPoint(0, 0)));
    const qreal w = v->cardRect().width();
    const QRectF name = lines->lineRect(FormSchoolView::NameLine);
    EXPECT_EQ(name.topLeft(), QPointF(37.5, 17) + card);
    EXPECT_DOUBLE_EQ(lines->lineRect(FormSchoolView::LocationLine).left(), name.right() + 12);
    const QRectF adjust = lines->lineRect(FormSchoolView::AdjustLine);
    EXPECT_EQ(adjust.topLeft(), QPointF(37.5, 46) + card);
    EXPECT_DOUBLE_EQ(adjust.width(), lines->lineRuns(FormSchoolView::AdjustLine).sizeForWidth(0, 1).width());
    EXPECT_DOUBLE_EQ(lines->lineRect(FormSchoolView::FilingLine).left(), adjust.right() + 18.5);
    EXPECT_EQ(lines->lineRect(FormSchoolView::ChanceLine), QRectF(w / 2, 46, w / 2 - 12.5, 13.5).translated(card));

    // Accepting adjustment again rewrites the line in grey and moves nothing else.
    v->updateAdjustLabel(false);
    EXPECT_EQ(lines->lineRuns(FormSchoolView::AdjustLine).colorAt(0), grey);
    EXPECT_EQ(node->child(FormSchoolView::AdjustLine)->text(QAccessible::Name), "服从调剂");

    QTest::mouseClick(lines, Qt::LeftButton, {}, name.toAlignedRect().center());
    settle();
    EXPECT_EQ(slotDelegate.calls, QStringList{"detail 0"});
}

TEST_F(FormViewsTest, MajorLinesBeyondTheListKeepTheirTextAndNoNamedMajorShowsThePlaceholder)
{
    FormSchoolView *v = makeGroup(1).first();
    v->setMajorList(majors({"一", "二", "三", "四", "五", "六"}));
    v->setSchInfo(school("北京大学", true, 0.3));
    v->setMajorList(majors({"甲", "乙", "丙"}));
    v->updateMajorData();
    EXPECT_TRUE(v->majorListView()->lineText(0).endsWith("甲"));
    EXPECT_TRUE(v->majorListView()->lineText(5).endsWith("六"));
    EXPECT_FALSE(v->addMajorView()->isVisible());

    v->setMajorList(majors({"", "", "null"}));
    v->updateMajorData();
    EXPECT_TRUE(v->addMajorView()->isVisible());
    // The unnamed lines lie under the placeholder: they are not shown, so not read either.
    EXPECT_FALSE(v->majorListView()->isVisible());
    v->setEditFlag(true);
    EXPECT_FALSE(v->addMajorView()->isVisible());
    EXPECT_TRUE(v->editView()->isVisible());
    EXPECT_FALSE(v->majorListView()->isVisible());
    v->setEditFlag(false);
    EXPECT_FALSE(v->editView()->isVisible());
    EXPECT_FALSE(v->majorListView()->isVisible());
    EXPECT_TRUE(v->addMajorView()->isVisible());
    v->setMajorList(majors({"甲"}));
    v->updateMajorData();
    EXPECT_TRUE(v->majorListView()->isVisible());
    EXPECT_FALSE(v->addMajorView()->isVisible());
}

// A slot's placeholder and edit views fade over half a second; a school chosen, removed or an edit
// switched within that time starts the next fade over the running one. The slot ends as the last
// change says, with one fade at a time on each view.
TEST_F(FormViewsTest, ChangesWithinARunningFadeEndAsTheLastChangeSays)
{
    using Change = std::function<void(FormSchoolView *)>;
    const Change none = [](FormSchoolView *) {};
    const Change pku = [](FormSchoolView *v) { v->setSchInfo(school("北京大学", true, 0.3)); };
    const Change thu = [](FormSchoolView *v) { v->setSchInfo(school("清华大学", true, 0.4)); };
    const Change remove = [](FormSchoolView *v) { v->deleteSchool(); };
    const Change editOn = [](FormSchoolView *v) { v->setEditFlag(true); };
    const Change editOff = [](FormSchoolView *v) { v->setEditFlag(false); };
    struct Case
    {
        const char *name;
        Change before; // with animations off
        Change first;
        Change second;
        bool addSchoolShown;
        bool editShown;
    };
    const std::vector<Case> cases = {
        {"school then removed", none, pku, remove, true, false},
        {"removed then another school", pku, remove, thu, false, false},
        {"school then school", none, pku, thu, false, false},
        {"edit on then off", pku, editOn, editOff, false, false},
        {"edit off then on", [&](FormSchoolView *v) { pku(v); editOn(v); }, editOff, editOn, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormSchoolView *v = makeGroup(1).first();
        v->setMajorList(majors({"计算机科学与技术", "", "", "", "", ""}));
        c.before(v);
        Animations::setEnabled(true);
        c.first(v);
        // Part way into the first fades, the second change comes.
        for (QVariantAnimation *a : v->findChildren<QVariantAnimation *>())
            a->setCurrentTime(a->duration() / 2);
        c.second(v);
        // The edit bar exists only once edit mode has come on.
        for (QWidget *faded : std::initializer_list<QWidget *>{v->addSchoolView(), v->editView(), v->majorListView(), v->addMajorView()}) {
            if (!faded)
                continue;
            int running = 0;
            for (QVariantAnimation *a : faded->findChildren<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly))
                running += a->state() == QAbstractAnimation::Running;
            EXPECT_LE(running, 1);
        }
        for (int guard = 0; guard < 20; ++guard) {
            QList<QVariantAnimation *> running;
            for (QVariantAnimation *a : v->findChildren<QVariantAnimation *>())
                if (a->state() == QAbstractAnimation::Running)
                    running.append(a);
            if (running.isEmpty())
                break;
            Animations::finishNow(running.first());
        }
        Animations::setEnabled(false);
        EXPECT_EQ(v->addSchoolView()->isVisible(), c.addSchoolShown);
        EXPECT_EQ(v->editView() && v->editView()->isVisible(), c.editShown);
        // The majors show outside edit mode, and only while a school fills the slot.
        EXPECT_EQ(v->majorListView()->isVisible(), !c.editShown && !c.addSchoolShown);
        host.reset();
    }
}

// Most slots are never edited: the edit bar is made when edit mode first comes on and is kept for
// the next time.
TEST_F(FormViewsTest, TheEditBarIsMadeWhenEditModeFirstComesOnAndKeptAfter)
{
    QList<FormSchoolView *> views = makeGroup(2);
    FormSchoolView *v = views[0];
    v->setSchInfo(school("北京大学", true, 0.3));
    v->setEditFlag(false);
    EXPECT_EQ(v->editView(), nullptr);
    EXPECT_TRUE(v->editButtons().isEmpty());

    v->setEditFlag(true);
    QWidget *bar = v->editView();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    ASSERT_EQ(v->editButtons().size(), 4);
    EXPECT_TRUE(v->contentView()->isAncestorOf(bar));

    v->setEditFlag(false);
    EXPECT_FALSE(bar->isVisible());
    v->setEditFlag(true);
    EXPECT_EQ(v->editView(), bar);
    EXPECT_EQ(v->editButtons().size(), 4);

    // Its buttons act on the slot as before.
    tap(v->editButtons().at(3));
    EXPECT_EQ(slotDelegate.calls, QStringList{"delete 0"});
    // The other slot was never edited: it has no bar.
    EXPECT_EQ(views[1]->editView(), nullptr);
}

// A label keeps the text it measured and drew while nothing changes; any change of text (through
// either setter), font or colour is measured and drawn anew.
TEST_F(FormViewsTest, APlacedLabelMeasuresWhatItShowsNow)
{
    QWidget parent;
    auto *label = new PlacedLabel(&parent);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
    label->setPlainText(QStringLiteral("服从调剂"));
    const qreal small = label->naturalWidth();
    EXPECT_GT(small, 0);
    EXPECT_EQ(label->naturalWidth(), small);

    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18));
    const qreal large = label->naturalWidth();
    EXPECT_GT(large, small);

    label->setText(QStringLiteral("服从调剂服从调剂"));
    EXPECT_GT(label->naturalWidth(), large);
    EXPECT_EQ(label->runs().string(), QStringLiteral("服从调剂服从调剂"));

    label->setTextColor(QColor(225, 64, 31));
    EXPECT_EQ(label->runs().colorAt(0), QColor(225, 64, 31));

    // A text that breaks its own line is as wide as its widest line.
    auto *lines = new PlacedLabel(&parent);
    lines->setFont(label->font());
    lines->setPlainText(QStringLiteral("服从\n服从调剂服从调剂"));
    EXPECT_EQ(lines->naturalWidth(), label->naturalWidth());
}

TEST_F(FormViewsTest, MovesSwapContentsWhileTheLettersStayInOrder)
{
    QList<FormSchoolView *> views = makeGroup(3);
    views[0]->setSchInfo(school("北京大学", true, 0.3));
    views[1]->setSchInfo(school("清华大学", true, 0.4));
    for (FormSchoolView *v : views)
        v->setEditFlag(true);
    ImageTextButton *up = views[0]->editButtons().at(1);
    tap(up); // the first slot cannot go up
    views[2]->downSchool(); // nor the last one down
    EXPECT_TRUE(slotDelegate.calls.isEmpty());

    const QRect topFrame = views[0]->geometry();
    tap(views[0]->editButtons().at(2)); // down
    EXPECT_EQ(slotDelegate.calls, QStringList{"down 0"}); // told before the view moves
    EXPECT_EQ(views[0]->zyIndex, 1);
    EXPECT_EQ(views[1]->zyIndex, 0);
    EXPECT_EQ(views[1]->geometry(), topFrame);
    EXPECT_EQ(views[1]->indexView()->text(), "A");
    EXPECT_EQ(views[1]->schoolLineText(FormSchoolView::NameLine), "清华大学");
    EXPECT_EQ(views[0]->indexView()->text(), "B");
    EXPECT_EQ(views[0]->schoolLineText(FormSchoolView::NameLine), "北京大学");

    slotDelegate.calls.clear();
    views[0]->clickAction(100);
    views[0]->clickAction(103);
    views[0]->clickAction(104);
    EXPECT_EQ(slotDelegate.calls, (QStringList{"change 1", "delete 1"}));
    EXPECT_TRUE(views[0]->addSchoolView()->isVisible());
    EXPECT_EQ(views[0]->schInfo(), nullptr);
}

TEST_F(FormViewsTest, EditBarButtonsGoToTheDelegateInOrder)
{
    QWidget parent;
    parent.resize(375, 100);
    RecordingEditDelegate d;
    auto *bar = new FormEditView(QRect(0, 0, 362, 100), &parent);
    bar->delegate = &d;
    bar->loadSubviews();
    parent.show();
    ASSERT_EQ(bar->buttons().size(), 4);
    for (ImageTextButton *b : bar->buttons())
        tap(b);
    bar->clickAction(99);
    EXPECT_EQ(d.calls, (QStringList{"change", "up", "down", "delete"}));
    EXPECT_EQ(bar->buttons().first()->accessibleName(), "修改专业");
}

// The bar's four buttons stand g + (g + 40) i from its left, g a fifth of the screen less 13 and the
// buttons' 160: on a 375-point screen 40.4, 120.8, 201.2 and 281.6. Each button's picture is drawn
// there at ratio 2, inked in the device columns where the same picture drawn alone at that place is.
TEST_F(FormViewsTest, EditBarButtonsStandAtFractionsOfAPointAndAreDrawnThere)
{
    QWidget parent;
    parent.resize(375, 100);
    auto *bar = new FormEditView(QRect(0, 0, 362, 100), &parent);
    bar->loadSubviews();
    parent.show();
    ASSERT_EQ(bar->buttons().size(), 4);
    const QImage drawn = Screenshot::render(bar);
    const struct
    {
        const char *image;
        qreal left;
    } cases[] = {{"volunteer_modify school", 40.4}, {"volunteer_up", 120.8}, {"volunteer_down", 201.2}, {"volunteer_delete", 281.6}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].image);
        ImageTextButton *button = bar->buttons().at(i);
        const QRectF frame = ExactPlacement::frame(button);
        EXPECT_NEAR(frame.left(), cases[i].left, 1e-9);
        EXPECT_EQ(frame.top(), 25);
        EXPECT_EQ(frame.size(), QSizeF(50, 50));

        // The picture alone, centred across the button with its bottom on the button's middle.
        const QPixmap picture = Images::named(QString::fromLatin1(cases[i].image));
        const QSizeF size = picture.deviceIndependentSize();
        QPixmap alone(bar->size() * 2);
        alone.setDevicePixelRatio(2);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setRenderHint(QPainter::Antialiasing);
            p.drawPixmap(QRectF(QPointF(cases[i].left + (50 - size.width()) / 2, 50 - size.height()), size), picture,
                         QRectF(picture.rect()));
        }
        // The picture's rows only (the title lies under the button's middle).
        const QRect area(int(cases[i].left - 5) * 2, 2 * 25, 2 * 60, 2 * 25);
        const auto columns = InkExtent::columns(drawn, area);
        ASSERT_GE(columns.first, 0);
        EXPECT_EQ(columns, InkExtent::columns(alone.toImage(), area));
    }
}

TEST_F(FormViewsTest, HeaderWithARecordAndWithoutOne)
{
    QWidget parent;
    auto *header = new FormListHeaderView(QRect(0, 0, 375, 107), &parent);
    header->tableViewFrame = QRect(0, 0, 375, 600);
    header->loadSubviews();
    header->setFormDataDict(json(R"({"title":"冲刺表","m_time":"2026-06-20","loc_name":"江苏","wl":"wen","score":601,"remarks":"只报南方"})"));
    EXPECT_EQ(header->nameLabel()->text(), "冲刺表");
    EXPECT_EQ(header->timeLabel()->text(), "更新于2026-06-20");
    EXPECT_EQ(header->scoreLabel()->text(), "成绩：江苏 文科 601");
    EXPECT_EQ(header->remarkLabel()->text(), "备注：只报南方");

    // 31 December 2024 lies in the first week of 2025: the calendar year is shown.
    const Clock::ScopedNow now(QDateTime(QDate(2024, 12, 31), QTime(9, 0)));
    header->setFormDataDict(std::nullopt);
    EXPECT_EQ(header->nameLabel()->text(), "我的志愿表");
    EXPECT_EQ(header->timeLabel()->text(), "更新于2024-12-31");
    EXPECT_EQ(header->scoreLabel()->text(), "成绩：河南 理科 588");
    EXPECT_EQ(header->remarkLabel()->text(), "备注：");
}

// The icon's top is (parent height - start - 41) / 2, half points kept; the caption 4.5 under it.
TEST_F(FormViewsTest, PlaceholderCentresItsIconInTheParentLessItsStart)
{
    struct Case
    {
        int parentHeight;
        qreal startY;
        qreal iconTop;
    };
    for (const Case c : {Case{152, 70, 20.5}, Case{75, 0, 17}, Case{152, 0, 55.5}}) {
        SCOPED_TRACE(c.parentHeight + c.startY);
        QWidget parent;
        parent.resize(362, c.parentHeight);
        auto *add = new AddInfoView(QRect(0, 0, 362, c.parentHeight), &parent);
        add->title = QStringLiteral("添加专业");
        add->startY = c.startY;
        add->loadSubviews();
        EXPECT_EQ(add->iconRect(), QRectF(169, c.iconTop, 24, 24));
        EXPECT_EQ(add->captionRect(), QRectF(131, c.iconTop + 24 + 4.5, 100, 12.5));
        EXPECT_EQ(add->accessibleName(), "添加专业");
        // The grey icon is drawn at its place: its ring crosses the middle of its top edge.
        const QImage drawn = add->grab().toImage();
        const qreal r = drawn.devicePixelRatio();
        const QColor ring = drawn.pixelColor((QPointF(181, c.iconTop + 0.75) * r).toPoint());
        EXPECT_LT(ring.red(), 240);
    }
}

} // namespace
