#include "TestUtil.h"

#include "View/AttachedCell.h"
#include "View/AttachedCellDelegate.h"
#include "View/DropdownCellView.h"
#include "View/MainCell.h"
#include "View/PickerTableViewDelegate.h"
#include "View/SinglePickerTableView.h"
#include "View/SwitchView.h"
#include "View/SwitchViewDelegate.h"
#include "ui/Animations.h"
#include "ui/ImageView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AnimationsOff : public ::testing::Test
{
protected:
    void SetUp() override { Animations::setEnabled(false); }
    void TearDown() override { Animations::setEnabled(true); }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// The strip as drawn over its white at the phone's ratio 2 (two device pixels per point).
QImage drawnStrip(SwitchView &strip)
{
    QPixmap pix(strip.size() * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::white);
    strip.render(&pix, QPoint(), QRegion(), QWidget::DrawChildren);
    return pix.toImage();
}

struct TabRecorder : SwitchViewDelegate
{
    std::vector<qint64> taps;
    void didSelectItem(qint64 index) override { taps.push_back(index); }
};

using SwitchViewTest = AnimationsOff;

TEST_F(SwitchViewTest, TabsShareTheWidthEquallyAndTheFirstStartsChosen)
{
    for (const int n : {1, 2, 3, 4}) {
        SCOPED_TRACE(n);
        QStringList titles;
        for (int i = 0; i < n; ++i)
            titles << QStringLiteral("标签%1").arg(i);
        SwitchView strip(QRect(0, 0, 375, 38));
        strip.setItemArr(titles);
        strip.loadSubviews();
        int covered = 0;
        for (int i = 0; i < n; ++i) {
            QPushButton *tab = strip.buttonAt(i);
            ASSERT_TRUE(tab);
            EXPECT_EQ(tab->x(), covered);
            EXPECT_NEAR(tab->width(), 375.0 / n, 1.0);
            EXPECT_EQ(tab->height(), 38);
            covered += tab->width();
            EXPECT_EQ(strip.titleColor(i), i == 0 ? SwitchView::kChosenColor : SwitchView::kFirstIdleColor);
        }
        EXPECT_EQ(covered, 375);
        EXPECT_FALSE(strip.buttonAt(n));
        const QRectF underline = strip.underlineRect();
        EXPECT_EQ(underline.size(), QSizeF(40, 3));
        EXPECT_EQ(underline.bottom(), 38);
        // Centred under the tab's exact share of the width.
        EXPECT_DOUBLE_EQ(underline.center().x(), 375.0 / n / 2);
    }
}

TEST_F(SwitchViewTest, TappedTabGetsTheUnderlineAndEveryTapReachesTheDelegateOnce)
{
    SwitchView strip(QRect(0, 0, 375, 38));
    TabRecorder recorder;
    strip.setItemArr({"开设专业", "院校简介", "就业情况"});
    strip.setDelegate(&recorder);
    strip.loadSubviews();
    strip.show();

    QTest::mouseClick(strip.buttonAt(2), Qt::LeftButton);
    EXPECT_EQ(recorder.taps, std::vector<qint64>({2}));
    EXPECT_NEAR(strip.underlineRect().center().x(), strip.buttonAt(2)->geometry().center().x(), 1.0);
    EXPECT_EQ(strip.underlineRect().y() + strip.underlineRect().height(), 38);
    EXPECT_EQ(strip.titleColor(2), SwitchView::kChosenColor);
    EXPECT_EQ(strip.titleColor(0), SwitchView::kIdleColor);
    EXPECT_EQ(strip.titleColor(1), SwitchView::kIdleColor);

    // The chosen tab again: heard again, nothing moves.
    const QRectF before = strip.underlineRect();
    QTest::mouseClick(strip.buttonAt(2), Qt::LeftButton);
    EXPECT_EQ(recorder.taps, std::vector<qint64>({2, 2}));
    EXPECT_EQ(strip.underlineRect(), before);

    // Keyboard and screen readers press the same tabs.
    strip.buttonAt(1)->setFocus();
    QTest::keyClick(strip.buttonAt(1), Qt::Key_Space);
    QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(strip.buttonAt(0));
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->text(QAccessible::Name), "开设专业");
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); // an animated click
    EXPECT_TRUE(TestUtil::waitUntil([&] { return recorder.taps.size() == 4; }));
    EXPECT_EQ(recorder.taps, std::vector<qint64>({2, 2, 1, 0}));
    EXPECT_NEAR(strip.underlineRect().center().x(), strip.buttonAt(0)->geometry().center().x(), 1.0);
}

TEST_F(SwitchViewTest, NoTitlesGiveOnlyTheBottomLine)
{
    SwitchView strip(QRect(0, 0, 375, 38));
    strip.loadSubviews();
    EXPECT_TRUE(strip.underlineRect().isEmpty());
    EXPECT_FALSE(strip.buttonAt(0));
    EXPECT_TRUE(strip.findChildren<QWidget *>().isEmpty());
    const QImage image = drawnStrip(strip);
    // A hairline: the lowest device row only.
    for (const int x : {0, 374, 749}) {
        EXPECT_EQ(image.pixelColor(x, 75), QColor(220, 220, 220)) << x;
        EXPECT_EQ(image.pixelColor(x, 74), QColor(Qt::white)) << x;
    }
}

TEST_F(SwitchViewTest, TheUnderlineIsDrawnUnderTheChosenTabAndTheBottomLineOverIt)
{
    SwitchView strip(QRect(0, 0, 300, 38));
    strip.setItemArr({"开设专业", "院校简介", "就业情况"});
    strip.loadSubviews();
    // Tab 0 spans 0-100: the underline is 40 wide around its middle (device 60-140), points 35-38
    // (device rows 70-75), the bottom line's hairline over its lowest device row.
    QImage image = drawnStrip(strip);
    EXPECT_EQ(image.pixelColor(102, 70), SwitchView::kChosenColor);
    EXPECT_EQ(image.pixelColor(102, 74), SwitchView::kChosenColor);
    EXPECT_EQ(image.pixelColor(102, 75), QColor(220, 220, 220));
    EXPECT_EQ(image.pixelColor(302, 70), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(302, 74), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(302, 75), QColor(220, 220, 220));

    strip.clickItem(strip.buttonAt(1));
    image = drawnStrip(strip);
    EXPECT_EQ(image.pixelColor(102, 70), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(302, 70), SwitchView::kChosenColor);
    EXPECT_EQ(image.pixelColor(302, 75), QColor(220, 220, 220));
}

// ---- catalogue cells ----

struct MajorRecorder : AttachedCellDelegate
{
    std::vector<std::pair<QVariant, QVariant>> taps;
    void didSelectItem(const QVariant &majorId, const QVariant &diplomaType) override
    {
        taps.emplace_back(majorId, diplomaType);
    }
};

QVariantList majors(int n)
{
    static const QStringList names = {"计算机科学与技术", "软件工程", "网络工程", "信息安全", "物联网工程"};
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out << QVariantMap{{"major_name", names.at(i % names.size())}, {"major_id", 80901 + i}, {"diploma_type", "bk"}};
    return out;
}

int visibleChildren(QWidget *w, const char *className)
{
    int n = 0;
    for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->inherits(className) && !c->isHidden())
            ++n;
    return n;
}

using CatalogueCellTest = AnimationsOff;

TEST_F(CatalogueCellTest, AttachedCellReusedForFewerMajorsLeavesNothingBehind)
{
    AttachedCell cell;
    cell.resize(375, 51 * 5);
    struct Case
    {
        int items;
        int lines;
    };
    for (const Case c : {Case{5, 4}, Case{2, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.items);
        cell.setItemArr(majors(c.items));
        flushDeletes();
        EXPECT_EQ(cell.itemButtons().size(), c.items);
        EXPECT_EQ(cell.itemLines().size(), c.lines);
        EXPECT_EQ(visibleChildren(&cell, "QPushButton"), c.items);
        EXPECT_EQ(cell.findChildren<QPushButton *>().size(), c.items);
    }
    cell.setItemArr(majors(2));
    EXPECT_EQ(cell.itemButtons().at(1)->geometry(), QRect(52, 51, 325, 51));
    EXPECT_EQ(cell.itemButtons().at(1)->property("tag").toInt(), 1000);
    EXPECT_EQ(cell.itemLines().at(0)->y(), 50);
}

TEST_F(CatalogueCellTest, AttachedCellTapHandsOverTheMajorsIdAndDiplomaType)
{
    AttachedCell cell;
    MajorRecorder recorder;
    cell.setDelegate(&recorder);
    cell.resize(375, 153);
    cell.setItemArr(majors(3));
    cell.show();
    QTest::mouseClick(cell.itemButtons().at(1), Qt::LeftButton);
    ASSERT_EQ(recorder.taps.size(), 1u);
    EXPECT_EQ(recorder.taps[0].first.toInt(), 80902);
    EXPECT_EQ(recorder.taps[0].second.toString(), "bk");
    // Each major line is a named, pressable button for screen readers.
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(cell.itemButtons().at(2));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(QAccessible::Name), "网络工程");
    line->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); // an animated click
    ASSERT_TRUE(TestUtil::waitUntil([&] { return recorder.taps.size() == 2; }));
    EXPECT_EQ(recorder.taps[1].first.toInt(), 80903);
}

TEST_F(CatalogueCellTest, MainCellArrowTurnsOnOpenAndBackOnClose)
{
    std::unique_ptr<MainCell> cell(MainCell::initWithStyle(0, "MainCell"));
    EXPECT_EQ(cell->reuseIdentifier(), "MainCell");
    EXPECT_EQ(cell->nameLabel()->geometry(), QRect(52, 0, 200, 51));
    EXPECT_NEAR(cell->leftImageView()->geometry().center().y(), 25.5, 1.0);
    EXPECT_DOUBLE_EQ(cell->leftImageView()->rotation(), 0);
    cell->setCellSelectedState(true);
    EXPECT_DOUBLE_EQ(cell->leftImageView()->rotation(), 90);
    cell->setCellSelectedState(false);
    EXPECT_DOUBLE_EQ(cell->leftImageView()->rotation(), 0);
}

TEST_F(CatalogueCellTest, MainCellArrowEndsWhereTheLastCallSaysWhileAnimating)
{
    Animations::setEnabled(true);
    MainCell cell;
    cell.setCellSelectedState(true);
    cell.setCellSelectedState(false); // closed again before the turn ended
    EXPECT_TRUE(TestUtil::waitUntil([&] { return qFuzzyIsNull(cell.leftImageView()->rotation()); }, 2000));
    TestUtil::spin(400);
    EXPECT_DOUBLE_EQ(cell.leftImageView()->rotation(), 0);
}

// ---- single-choice picker ----

struct PickRecorder : PickerTableViewDelegate
{
    std::vector<qint64> picks;
    void didSelectIndex(qint64 index) override { picks.push_back(index); }
};

QStringList options(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("行业%1").arg(i);
    return out;
}

class SinglePickerTest : public AnimationsOff
{
protected:
    void SetUp() override
    {
        AnimationsOff::SetUp();
        screen.resize(375, 667);
        screen.show();
    }
    SinglePickerTableView *make(const QStringList &data)
    {
        auto *picker = SinglePickerTableView::initWithPickerDate(data);
        picker->setPickerDelegate(&recorder);
        picker->setParent(&screen);
        picker->show();
        return picker;
    }
    static bool ticked(TableViewCell *cell)
    {
        auto *tick = cell ? cell->findChild<ImageView *>("confirm_icon") : nullptr;
        return tick && !tick->isHidden();
    }
    PickRecorder recorder;
    QWidget screen;
};

TEST_F(SinglePickerTest, OpenHeightIsOneRowPerOptionPlusTwoUpToFourHundredEighty)
{
    struct Case
    {
        int options;
        int height;
    };
    for (const Case c : {Case{3, 134}, Case{10, 442}, Case{11, 480}, Case{0, 2}}) {
        SCOPED_TRACE(c.options);
        SinglePickerTableView *picker = make(options(c.options));
        EXPECT_EQ(picker->height(), 0);
        EXPECT_FALSE(picker->isShow());
        picker->showPickerView();
        EXPECT_TRUE(picker->isShow());
        EXPECT_EQ(picker->geometry(), QRect(0, 64, 375, c.height));
        picker->hidePickerView();
        EXPECT_FALSE(picker->isShow());
        EXPECT_EQ(picker->geometry(), QRect(0, 64, 375, 0));
        delete picker;
    }
}

TEST_F(SinglePickerTest, PickTicksTheRowClosesTheListAndTellsTheHost)
{
    SinglePickerTableView *picker = make({"不限", "互联网", "金融", "教育"});
    picker->showPickerView();
    auto cell = [&](int r) { return picker->cellForRow(TableViewIndexPath{0, r}); };
    EXPECT_TRUE(ticked(cell(0)));
    EXPECT_FALSE(ticked(cell(2)));

    QTest::mouseClick(cell(2), Qt::LeftButton, {}, QPoint(100, 22));
    EXPECT_EQ(recorder.picks, std::vector<qint64>({2}));
    EXPECT_EQ(picker->selectedIndex(), 2);
    EXPECT_FALSE(picker->isShow());
    EXPECT_EQ(picker->height(), 0);
    EXPECT_EQ(picker->confrimImageView(), QList<bool>({false, false, true, false}));

    // Reopened: the tick stays on the pick; the same option again reports the same index.
    picker->showPickerView();
    EXPECT_TRUE(ticked(cell(2)));
    EXPECT_FALSE(ticked(cell(0)));
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(cell(2));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QAccessible::Name), "金融");
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); // tapped right after
    ASSERT_TRUE(TestUtil::waitUntil([&] { return recorder.picks.size() == 2; }));
    EXPECT_EQ(recorder.picks, std::vector<qint64>({2, 2}));

    // Closed by the host: nothing reported, the tick kept.
    picker->showPickerView();
    picker->hidePickerView();
    EXPECT_EQ(recorder.picks.size(), 2u);
    EXPECT_EQ(picker->selectedIndex(), 2);
}

TEST_F(SinglePickerTest, MovingToAnotherSuperviewClosesItAndMakesTheTicksAgain)
{
    SinglePickerTableView *picker = make(options(4));
    picker->showPickerView();
    QTest::mouseClick(picker->cellForRow(TableViewIndexPath{0, 3}), Qt::LeftButton, {}, QPoint(100, 22));
    picker->showPickerView();
    QWidget other(&screen);
    other.setGeometry(0, 0, 320, 600);
    picker->setParent(&other);
    EXPECT_FALSE(picker->isShow());
    EXPECT_EQ(picker->geometry(), QRect(0, 0, 320, 0));
    EXPECT_EQ(picker->selectedIndex(), 3);
    // The new ticks start hidden; drawing the chosen row shows its tick again.
    picker->showPickerView();
    EXPECT_EQ(picker->confrimImageView(), QList<bool>({false, false, false, true}));
}

// ---- open-major row ----

TEST(DropdownCellViewTest, RowsOfTheOpenMajorsList)
{
    DropdownCellView row(QRect(0, 0, 375, 76));
    row.startX = 22;
    row.title = QStringLiteral("计算机科学与技术");
    row.subTitle = QString();
    row.tagText = QStringLiteral("本科");
    row.loadSubviews();
    EXPECT_EQ(row.titleLabel()->geometry(), QRect(22, 12, 375 - 10 - 22, 22));
    EXPECT_EQ(row.subTitleLabel()->geometry(), QRect(22, 46, 12, 22));
    // An empty subtitle: the tag starts 38 points right of the title's left edge.
    EXPECT_EQ(row.tagLabel()->x(), 22 + 38);
    EXPECT_EQ(row.tagLabel()->y(), row.subTitleLabel()->y());
    EXPECT_EQ(row.bottomLine()->y() + row.bottomLine()->height(), 76);
    EXPECT_EQ(row.titleLabel()->textFormat(), Qt::PlainText);

    DropdownCellView longRow(QRect(0, 0, 375, 76));
    longRow.startX = 42;
    longRow.subTitle = QStringLiteral("学制四年 授予工学学士学位 招生人数一百二十人 学费每年五千元");
    longRow.tagText = QStringLiteral("本科");
    longRow.loadSubviews();
    // A long subtitle is limited to its measuring box (375 - 20 - 76 - 26) plus 12.
    EXPECT_LE(longRow.subTitleLabel()->width(), 375 - 20 - 76 - 26 + 12);
    EXPECT_GT(longRow.subTitleLabel()->width(), 200);
}

} // namespace
