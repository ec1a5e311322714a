// The four tab pages of the school page and the advice panel, filled from answers.
#include "SchoolPageFixture.h"
#include "TabStrip.h"

#include "Controller/School/SchMajViewController.h"
#include "View/IntroTextCellNode.h"
#include "View/SchoolEnrollCellNode.h"
#include "View/SchoolMajorCategoryNode.h"
#include "View/SchoolMajorRowNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/DropdownCellView.h"
#include "View/TabHeaderNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/SwitchView.h"
#include "View/TabListBarCellNode.h"
#include "View/TabListCellNode.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/BarChartView.h"
#include "ui/NodeTableView.h"
#include "ui/Screen.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <future>

#include <gtest/gtest.h>

namespace {

// Gathers the table's rows of one type in table order, so at(0) is the topmost of them. Rows of
// other types fail the cast and are skipped, and no match gives an empty list. The result is a
// snapshot of borrowed pointers: the tests that expand or collapse categories call this again
// after each click instead of keeping an earlier list.
template <typename T>
QList<T *> nodes(NodeTableView *table)
{
    QList<T *> out;
    for (int i = 0; i < table->count(); ++i)
        if (auto *n = qobject_cast<T *>(table->nodeAt(i)))
            out << n;
    return out;
}

} // namespace

TEST_F(SchoolPageTest, AdvicePanelTierColoursAndChanceByRatio)
{
    struct Case { double ratio; const char *tierKey; QColor colour; QString chance; };
    // A ratio of -1 stands for no data and shows a text, while 0 is a real ratio and reads 0%;
    // both share the grey. At the top the chance stops at 99%: 0.995 and 1.0 give the same text,
    // so an estimate is not shown as a certainty.
    const Case cases[] = {
        {-1, "no_data", QColor(184, 184, 203), Strings::localized("no_data")},
        {0, "nan", QColor(184, 184, 203), "0%"},
        {0.3, "nan", QColor(184, 184, 203), "30%"},
        {0.5, "chong", QColor(255, 0, 0), "50%"},
        {0.85, "wen", QColor(0, 175, 240), "85%"},
        {0.98, "bao", QColor(73, 186, 110), "98%"},
        {0.995, "bao", QColor(73, 186, 110), "99%"},
        {1.0, "bao", QColor(73, 186, 110), "99%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ratio);
        std::unique_ptr<SchoolEnrollCellNode> node(SchoolEnrollCellNode::initWithParamDict({{"safeRatio", c.ratio}}));
        // "nan" is a string key here, not a number, so the tier is compared after the lookup. The
        // chance column already holds finished texts.
        EXPECT_EQ(node->tierText(), Strings::localized(QString::fromLatin1(c.tierKey)));
        EXPECT_EQ(SchoolEnrollCellNode::tierColor(node->tierText()), c.colour);
        // The badge, centred at the top, draws its title in that colour (its picture: SchoolAdvicePanelTest).
        node->resizeAndLayout(375, 450);
        // The black fill and the lack of an own background (DrawChildren alone) keep unpainted
        // pixels black, which is none of the expected colours. RGB32 has no alpha, so a painted
        // pixel compares equal to a plain opaque QColor.
        QImage panel(node->size(), QImage::Format_RGB32);
        panel.fill(Qt::black);
        node->render(&panel, QPoint(), QRegion(), QWidget::DrawChildren);
        // At a width of 375 the badge starts at (375 - 145) / 2 = 115 and covers x 115 to 259 and
        // y 0 to 59. QRect's right() and bottom() are the last pixels inside, hence the <= in the
        // loops.
        const QRect badge((375 - 145) / 2, 0, 145, 60);
        // One exact match is enough: smoothed glyph edges are blends, so the full colour appears
        // just inside the strokes. The flag stands in both loop conditions to end the whole scan
        // at the first hit.
        bool titleInColour = false;
        for (int y = badge.top(); y <= badge.bottom() && !titleInColour; ++y)
            for (int x = badge.left(); x <= badge.right() && !titleInColour; ++x)
                titleInColour = panel.pixelColor(x, y) == c.colour;
        EXPECT_TRUE(titleInColour);
        EXPECT_EQ(node->chanceText(), c.chance);
        EXPECT_EQ(node->calculateSizeThatFits(320).height(), 450);
    }
}

TEST_F(SchoolPageTest, AdvicePanelCaptionsAndChartBars)
{
    // The stream is stored before the panel is built, because the expected chart title names it as
    // 文科.
    setUser("user_wenli", "wen");
    // The answer is written with the server's field names and goes through adviceParams before it
    // reaches the panel, so the renaming of keys is tested along with the drawing. The zero score
    // and zero year count as missing and must come out as "-", not as "0".
    std::unique_ptr<SchoolEnrollCellNode> node(SchoolEnrollCellNode::initWithParamDict(SchoolEnrollViewController::adviceParams(
        json(R"({"safe_ratio":0.6,"toudang_score":0,"toudang_year":0,"is_predict":true,
                 "score_list":[{"year":2016,"avg_score":660},{"year":2015,"avg_score":655}]})").toVariantMap())));
    EXPECT_EQ(node->scoreText(), QStringLiteral("-分"));
    EXPECT_EQ(node->scoreCaptionText(), QStringLiteral("-") + Strings::localized("enroll_predict_toudang_score"));
    EXPECT_TRUE(node->predictText().startsWith(QStringLiteral("-")));
    EXPECT_TRUE(node->chartTitleText().contains(QStringLiteral("（北京-文科）")));

    // Screen readers meet the painted parts in the order they show, then the chart.
    node->resizeAndLayout(375, 450);
    // Qt keeps accessible interfaces in its own cache, so this pointer is borrowed and must not be
    // deleted.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(node.get());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Grouping);
    // Each entry joins the numeric role and the name, so a single string comparison checks both,
    // and a failure prints them together.
    QStringList read;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        ASSERT_NE(child, nullptr);
        read << QStringLiteral("%1 %2").arg(int(child->role())).arg(child->text(QAccessible::Name));
        // Accessible rectangles are in screen coordinates. Subtracting the panel's global origin
        // brings them back into the panel's own coordinates before the containment check.
        EXPECT_TRUE(node->rect().contains(child->rect().translated(-node->mapToGlobal(QPoint())).center())) << i;
    }
    const QString text = QString::number(int(QAccessible::StaticText)) + QLatin1Char(' ');
    // Asserted, not just expected, because the at() calls below would be out of range on a shorter
    // list. The eight are the badge, six texts and the chart.
    ASSERT_EQ(read.size(), 8) << read.join(" | ").toStdString();
    EXPECT_EQ(read.at(0), QString::number(int(QAccessible::PushButton)) + QLatin1Char(' ') + node->tierText());
    EXPECT_EQ(read.at(1), text + QStringLiteral("-分"));
    EXPECT_EQ(read.at(2), text + QStringLiteral("60%"));
    EXPECT_EQ(read.at(3), text + node->scoreCaptionText());
    EXPECT_EQ(read.at(4), text + Strings::localized("touch_ratio"));
    EXPECT_EQ(read.at(5), text + node->predictText());
    EXPECT_EQ(read.at(6), text + node->chartTitleText());
    // The chart is compared by object, not by name: this child has to be the interface of the real
    // chart widget, so that a screen reader can go on into it.
    EXPECT_EQ(iface->child(7)->object(), node->scoreChart);
    QAccessibleActionInterface *press = iface->child(0)->actionInterface();
    ASSERT_NE(press, nullptr);
    EXPECT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The history keeps the order of the answer and the user's own score is appended after it: two
    // years plus one make three bars.
    const auto bars = node->scoreChart->bars();
    ASSERT_EQ(bars.size(), 3);
    EXPECT_EQ(bars.at(0).label, "2016");
    EXPECT_EQ(bars.at(0).value, 660);
    EXPECT_EQ(bars.at(1).label, "2015");
    EXPECT_EQ(bars.at(2).label, Strings::localized("school_my_score"));
    EXPECT_EQ(bars.at(2).value, 640);
    EXPECT_EQ(bars.at(2).color, QColor(245, 166, 35));
    EXPECT_EQ(node->scoreChart->yLabels(), (QStringList{"0", "750"}));

    // No stored top score: the axis tops at 750; an empty history leaves only "my score".
    setUser("gaokao_max_score", QVariant());
    std::unique_ptr<SchoolEnrollCellNode> bare(SchoolEnrollCellNode::initWithParamDict({}));
    EXPECT_EQ(bare->scoreChart->yMax(), 750);
    EXPECT_EQ(bare->scoreChart->bars().size(), 1);
    EXPECT_TRUE(bare->predictText().isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bare.get())->childCount(), 7) << "no predicted note to read";
}

TEST_F(SchoolPageTest, TappingABarPulsesIt)
{
    // This map uses the panel's own key, scoreList, and so bypasses adviceParams. With one year of
    // history, index 0 is 2016 and index 1 is the user's own score, which is the bar clicked
    // below.
    std::unique_ptr<SchoolEnrollCellNode> node(SchoolEnrollCellNode::initWithParamDict(
        {{"scoreList", QVariantList{QVariantMap{{"year", 2016}, {"avg_score", 600}}}}}));
    // The bars get their places from the chart's size, so the layout has to come before barRect is
    // asked.
    node->resizeAndLayout(375, 450);
    QSignalSpy spy(node->scoreChart, &BarChartView::barTapped);
    const QRectF second = node->scoreChart->barRect(1);
    ASSERT_FALSE(second.isEmpty());
    QTest::mouseClick(node->scoreChart, Qt::LeftButton, {}, second.center().toPoint());
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.first().first().toInt(), 1);
    QTest::keyClick(node->scoreChart, Qt::Key_Space); // the first bar, from the keyboard
    // The spy is not cleared between the click and the key, so the count runs on to 2 and the
    // newest signal is read with last().
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.last().first().toInt(), 0);
}

TEST(SchoolEnrolmentLists, RowsArePaddedOrCutToTheColumnTitles)
{
    // Builds one major as the server sends it. The years count down from 2016, so four scores
    // become 2016, 2015, 2014 and 2013.
    const auto major = [](const char *name, QList<int> scores) {
        QVariantList list;
        int year = 2016;
        for (int s : scores)
            list << QVariantMap{{"year", year--}, {"avg_score", s}};
        return QVariant(QVariantMap{{"major_name", name}, {"score_list", list}});
    };
    // The same two lists serve all the calls below, so makeLists has to replace their contents. If
    // it appended, rows.at(0) would still be the three-cell row of 甲 after the second call, and
    // the titles would not be empty after the last.
    QStringList titles;
    QList<QStringList> rows;
    // Three columns are the name plus two years, which is what 甲 has. 乙 has one score and is
    // padded with "-". 丙 has four: the -1 in second place turns into "-", and 580 and 570 are cut
    // off.
    SchoolEnrollViewController::makeLists({major("甲", {600, 590}), major("乙", {610}), major("丙", {620, -1, 580, 570})}, titles, rows);
    EXPECT_EQ(titles.size(), 3);
    EXPECT_EQ(rows.at(0), (QStringList{"甲", "600", "590"}));
    EXPECT_EQ(rows.at(1), (QStringList{"乙", "610", "-"}));
    EXPECT_EQ(rows.at(2), (QStringList{"丙", "620", "-"}));
    // Never more than four columns.
    SchoolEnrollViewController::makeLists({major("丁", {1, 2, 3, 4, 5})}, titles, rows);
    // A name and five scores would need six cells, so both the titles and the row must be cut to
    // the limit; cutting one alone would put scores under the wrong columns.
    EXPECT_EQ(titles.size(), SchoolEnrollViewController::kMaxColumns);
    EXPECT_EQ(rows.at(0).size(), SchoolEnrollViewController::kMaxColumns);
    SchoolEnrollViewController::makeLists({}, titles, rows);
    EXPECT_TRUE(titles.isEmpty());
}

TEST(SchoolOpenMajorTexts, YearScoreAndCount)
{
    struct Case { QVariantMap major; QString sub; QString tag; };
    // Years are shortened to their last two digits. Zero means different things by field: a people
    // count of 0 is a real count and -1 is the missing one, while a score of 0 is missing. A year
    // of 0 replaces the whole score text with the no-data text, even though a score of 612 is
    // present.
    const Case cases[] = {
        {{{"year", 2016}, {"score", 612}, {"enroll_year", 2016}, {"people_cnt", 0}},
         Strings::localizedFormat("school_open_major_avg_score", {"16", "612"}),
         Strings::localizedFormat("school_open_major_touch_people_count", {"16", "0"})},
        {{{"year", 0}, {"score", 612}, {"enroll_year", 0}, {"people_cnt", -1}},
         Strings::localized("school_open_major_no_touch_data"),
         Strings::localizedFormat("school_open_major_touch_people_count", {"-", "-"})},
        {{{"year", 2015}, {"score", 0}, {"enroll_year", 2015}, {"people_cnt", 7}},
         Strings::localizedFormat("school_open_major_avg_score", {"15", "-"}),
         Strings::localizedFormat("school_open_major_touch_people_count", {"15", "7"})},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SchoolMajorViewController::subTitleFor(c.major), c.sub);
        EXPECT_EQ(SchoolMajorViewController::tagTextFor(c.major), c.tag);
    }
}

TEST_F(SchoolPageTest, OpenMajorCategoriesExpandIndependentlyAndGrowTheTab)
{
    SchoolViewController *page = openSchool();
    TabStrip::tap(page->switchView(), 2);
    SchoolMajorViewController *tab = page->majorVC();
    // The categories come from an asynchronous answer, so both must be in the table before the
    // closed height is measured; otherwise the later growth could come from their arrival.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodes<SchoolMajorCategoryNode>(tab->tableView()).size() == 2; }));
    const double closed = tab->reportedHeight();
    // The first category holds three majors and the second one. The row counts therefore go from 0
    // to 3, to 3 + 1 = 4 with both open, and to 4 - 3 = 1 once the first is closed again.
    nodes<SchoolMajorCategoryNode>(tab->tableView()).at(0)->button()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodes<SchoolMajorRowNode>(tab->tableView()).size() == 3; }));
    EXPECT_GT(tab->reportedHeight(), closed);
    nodes<SchoolMajorCategoryNode>(tab->tableView()).at(1)->button()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodes<SchoolMajorRowNode>(tab->tableView()).size() == 4; }));
    nodes<SchoolMajorCategoryNode>(tab->tableView()).at(0)->button()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodes<SchoolMajorRowNode>(tab->tableView()).size() == 1; }));
    // A count of one does not tell whose row is left, so its title and the second category's state
    // confirm that closing the first left the second open.
    EXPECT_EQ(nodes<SchoolMajorRowNode>(tab->tableView()).first()->cellView()->title, QStringLiteral("数学与应用数学"));
    EXPECT_TRUE(nodes<SchoolMajorCategoryNode>(tab->tableView()).at(1)->isExpanded());
}

TEST_F(SchoolPageTest, OpenMajorsTabShowsItsTitleRowWithATotalOfZeroWhileItsRequestIsInFlight)
{
    // The majors' answer waits until the test lets it go, so what shows before it is certain.
    std::promise<void> release;
    // A shared future can be copied, which the stored responder needs, and can be waited on by
    // more than one request. Each copy keeps the shared state alive after the locals of this test
    // are gone.
    std::shared_future<void> gate = release.get_future().share();
    // The gate is opened from a destructor so that it also happens when a failed ASSERT returns
    // early. It is declared after the promise and therefore destroyed before it, so the reference
    // is still valid when the value is set.
    struct Opener
    {
        std::promise<void> &p;
        ~Opener() { p.set_value(); } // never leaves the server's thread waiting
    } opener{release};
    // Installed before the page opens, so that the page's own request for the majors already meets
    // the gate.
    server.setResponder("/api/native_get_sch_major", [gate](const FakeServer::Request &) {
        gate.wait();
        return FakeServer::Reply::json(json(kMajors));
    });
    SchoolViewController *page = openSchool();
    SchoolMajorViewController *tab = page->majorVC();
    ASSERT_NE(tab, nullptr);
    TabStrip::tap(page->switchView(), 2);
    settle();
    const QList<SchoolSectionTitleNode *> titles = nodes<SchoolSectionTitleNode>(tab->tableView());
    ASSERT_EQ(titles.size(), 1);
    // Together with the single title above, this shows that the title band is the whole table and
    // that no category has slipped in early.
    EXPECT_EQ(tab->tableView()->count(), 1);
    EXPECT_TRUE(titles.first()->title().startsWith(Strings::localized("school_tab_open_major") + QStringLiteral("（0）")))
        << titles.first()->title().toStdString();
    // A screen reader reads the band as a group holding its title's text, where the title shows.
    QAccessibleInterface *band = QAccessible::queryAccessibleInterface(titles.first());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->role(), QAccessible::Grouping);
    EXPECT_EQ(band->text(QAccessible::Name), titles.first()->title());
    ASSERT_EQ(band->childCount(), 1);
    EXPECT_EQ(band->child(0)->role(), QAccessible::StaticText);
    EXPECT_EQ(band->child(0)->text(QAccessible::Name), titles.first()->title());
    EXPECT_TRUE(band->rect().contains(band->child(0)->rect().center()));
    EXPECT_GT(tab->reportedHeight(), 0);
    // The page sizes itself by the reported height, so even before the answer it has to match what
    // the table really holds.
    EXPECT_DOUBLE_EQ(tab->reportedHeight(), tab->tableView()->contentHeight());
}

TEST_F(SchoolPageTest, EmploymentShowsTheNoDataPanelBelowThreeHundredRecords)
{
    struct Case { int sample; bool panel; };
    // 300 is the first sample that shows the table and 299 the last that shows the panel. The
    // panel and the table swap, so one of the two is hidden in each case.
    for (const Case c : {Case{299, true}, Case{300, false}, Case{0, true}, Case{5000, false}}) {
        SCOPED_TRACE(c.sample);
        QJsonObject answer = json(kEmployment);
        // toObject returns a copy. The changed data has to be written back into the answer, or the
        // reply would still carry the sample's own count.
        QJsonObject data = answer["data"].toObject();
        data["stat_item"] = QJsonObject{{"sample_count", c.sample}};
        answer["data"] = data;
        server.setReply("/api/native_get_sch_employment", FakeServer::Reply::json(answer));
        auto tab = std::make_unique<SchoolEmploymentViewController>();
        tab->view()->resize(375, 667);
        tab->setSchId("10001");
        // A height above zero is the sign that the answer has been handled, and it is awaited in
        // the panel cases as well.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return tab->reportedHeight() > 0; }));
        // isHidden is asked instead of isVisible because this tab is not put on screen, and Qt
        // reports the children of an unshown window as not visible whatever their own setting.
        EXPECT_EQ(!tab->noDataView()->isHidden(), c.panel);
        EXPECT_EQ(tab->tableView()->isHidden(), c.panel);
    }
}

TEST_F(SchoolPageTest, EmploymentRankingCountsFromOneAndOpensTheSchoolMajor)
{
    SchoolViewController *page = openSchool();
    TabStrip::tap(page->switchView(), 3);
    settle();
    NodeTableView *table = page->employmentVC()->tableView();
    const auto ranked = nodes<TabListCellNode>(table);
    ASSERT_EQ(ranked.size(), 2);
    EXPECT_TRUE(nodes<TabHeaderNode>(table).first()->textLabel()->text().contains(Strings::localizedFormat("data_credibility_relatively_high", {1000})));
    QTest::mouseClick(ranked.first(), Qt::LeftButton);
    // The row passes on both ids: the major comes from the row and the school from the page, and
    // the opened page needs the pair to ask for its data.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<SchMajViewController *>(nav->topViewController()) != nullptr; }));
    auto *schMaj = qobject_cast<SchMajViewController *>(nav->topViewController());
    EXPECT_EQ(schMaj->majorId, "m1");
    EXPECT_EQ(schMaj->schId, "10001");
}

TEST_F(SchoolPageTest, ExpandingTheIntroRecordsItAndReportsALargerHeight)
{
    // Thirteen characters repeated 30 times make 390, long enough for the text to be folded and
    // the button to have something to reveal.
    server.setReply("/api/native_get_sch_intro", FakeServer::Reply::json(QJsonObject{
        {"code", 0}, {"data", QJsonObject{{"sch_intro", QString(QStringLiteral("北京大学是一所综合性大学。")).repeated(30)}}}}));
    SchoolViewController *page = openSchool();
    TabStrip::tap(page->switchView(), 1);
    SchoolIntroViewController *tab = page->introVC();
    // Waiting for the height as well as the text matters: with a collapsed height of 0, the
    // comparison after the click would pass without any expansion.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !nodes<IntroTextCellNode>(tab->tableView()).isEmpty() && tab->reportedHeight() > 0; }));
    const double collapsed = tab->reportedHeight();
    nodes<IntroTextCellNode>(tab->tableView()).first()->showAllButton()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return tab->reportedHeight() > collapsed; }));
    QStringList events;
    // Opening the page and switching tabs may record events too, so the id is looked for among all
    // of them instead of at a fixed place.
    for (const auto &e : AnalyticsRecorder::recordedEvents())
        events << e.eventId;
    EXPECT_TRUE(events.contains("sch_intro_show_all"));
    // The expected height uses the page's own formula, so this checks that the page took over the
    // tab's new height, not the formula itself.
    EXPECT_EQ(page->mainScrollView()->widget()->height(),
              SchoolViewController::contentHeightFor(tab->reportedHeight(), Screen::height()));
}

TEST_F(SchoolPageTest, OpenMajorRowsOpenFromTheKeyboardAndAMajorWithoutIdSaysWhy)
{
    SchoolViewController *page = openSchool();
    TabStrip::tap(page->switchView(), 2);
    SchoolMajorViewController *tab = page->majorVC();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodes<SchoolMajorCategoryNode>(tab->tableView()).size() == 2; }));
    nodes<SchoolMajorCategoryNode>(tab->tableView()).at(0)->button()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodes<SchoolMajorRowNode>(tab->tableView()).size() == 3; }));

    // The third major of the sample has an empty id: nothing opens and the page says why.
    QTest::keyClick(nodes<SchoolMajorRowNode>(tab->tableView()).at(2), Qt::Key_Return);
    // There is no event to wait for when nothing should open, so the queue is given time to settle
    // before the page is checked to be still on top.
    settle();
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("schmaj_alert_no_major_data"));

    // Done after the refused row on purpose: the message must not stop the next row from opening.
    // Space is used here and Return above, so both keys are covered.
    QTest::keyClick(nodes<SchoolMajorRowNode>(tab->tableView()).at(0), Qt::Key_Space);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<SchMajViewController *>(nav->topViewController()) != nullptr; }));
    EXPECT_EQ(qobject_cast<SchMajViewController *>(nav->topViewController())->majorId, "m1");
}

TEST_F(SchoolPageTest, EnrolmentAndEmploymentRowsOpenFromTheKeyboardAndAScreenReader)
{
    SchoolViewController *page = openSchool();
    // Waits for the major's page, takes its id and goes back, so that each press starts from the
    // school page again. The id is copied before the pop and does not depend on the controller
    // outliving it. A timeout returns a readable text instead of asserting, since ASSERT macros
    // cannot be used in a function that returns a value; the caller's comparison then fails with
    // that text.
    auto openedMajor = [&]() -> QString {
        if (!TestUtil::waitUntil([&] { return qobject_cast<SchMajViewController *>(nav->topViewController()) != nullptr; }))
            return QStringLiteral("(nothing opened)");
        const QString id = qobject_cast<SchMajViewController *>(nav->topViewController())->majorId;
        nav->popViewController(false);
        settle();
        return id;
    };
    // Activates a row through its accessible action, with no mouse or key event, as a screen
    // reader does. The role is checked with EXPECT, so a wrong role is reported and the press
    // still goes ahead.
    auto press = [](QWidget *row) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(row);
        EXPECT_EQ(a->role(), QAccessible::ListItem);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };

    // These row pointers are used again after a page has been opened and closed, so the test
    // relies on the table keeping its rows during that trip. The second row is opened before the
    // first, which shows that the id follows the row and not the order of opening.
    const auto enrolment = nodes<TabListCellNode>(page->enrollVC()->tableView());
    ASSERT_EQ(enrolment.size(), 2);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(enrolment.at(1))->text(QAccessible::Name).startsWith(QStringLiteral("数学与应用数学")));
    press(enrolment.at(1));
    EXPECT_EQ(openedMajor(), "m2");
    enrolment.at(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(enrolment.at(0), Qt::Key_Return);
    EXPECT_EQ(openedMajor(), "m1");
    // The column titles above the rows open nothing and take no focus.
    for (SubTitleBarCellNode *titles : nodes<SubTitleBarCellNode>(page->enrollVC()->tableView()))
        EXPECT_EQ(titles->focusPolicy(), Qt::NoFocus);

    TabStrip::tap(page->switchView(), 3);
    settle();
    const auto ranked = nodes<TabListCellNode>(page->employmentVC()->tableView());
    ASSERT_EQ(ranked.size(), 2);
    press(ranked.at(0));
    EXPECT_EQ(openedMajor(), "m1");
    QTest::keyClick(ranked.at(1), Qt::Key_Space);
    EXPECT_EQ(openedMajor(), "m2");
    for (TabListBarCellNode *bar : nodes<TabListBarCellNode>(page->employmentVC()->tableView()))
        EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);

    // The open majors' rows answer a screen reader too.
    TabStrip::tap(page->switchView(), 2);
    SchoolMajorViewController *tab = page->majorVC();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodes<SchoolMajorCategoryNode>(tab->tableView()).size() == 2; }));
    // Just the second category is opened, so the single row that appears is its major, m2.
    nodes<SchoolMajorCategoryNode>(tab->tableView()).at(1)->button()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodes<SchoolMajorRowNode>(tab->tableView()).size() == 1; }));
    press(nodes<SchoolMajorRowNode>(tab->tableView()).at(0));
    EXPECT_EQ(openedMajor(), "m2");
}
