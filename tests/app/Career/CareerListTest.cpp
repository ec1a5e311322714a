// The career list: list types, sorting by condition, the trade filter, the row values, failures and
// the collected list kept in step with the career pages.
#include "CareerFixture.h"
#include "WindowAudit.h"

#include "Controller/Career/CareerListViewController.h"
#include "Controller/Career/CareerViewController.h"
#include "Screenshot.h"
#include "View/CareerListCell.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "InkExtent.h"
#include "View/ReloadDataView.h"
#include "View/RuleView.h"
#include "View/SinglePickerTableView.h"
#include "ui/RefreshControl.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/AttributedLabel.h"
#include "ui/BackdropView.h"
#include "ui/BarButtonItem.h"
#include "ui/ExactPlacement.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TapGestureRecognizer.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Server order: A, B, C, D, E.
constexpr const char *kList = R"({"code":0,"data":{"zhineng_list":[
    {"zhineng_id":"软件开发工程师","job_cate":"IT|互联网|通信","salary5":16000,"master_ratio":0.30,"female_ratio":0.25},
    {"zhineng_id":"会计师","job_cate":"财务|人力资源|行政","salary5":"9000","master_ratio":0.12,"female_ratio":0.62},
    {"zhineng_id":"C#开发工程师","job_cate":"IT|互联网|通信","salary5":15000,"master_ratio":0.289,"female_ratio":0.20},
    {"zhineng_id":"律师","job_cate":"咨询|法律|教育|翻译","salary5":12000,"master_ratio":0.53,"female_ratio":0.48},
    {"zhineng_id":"证券分析师","job_cate":"金融","salary5":20000,"master_ratio":0.45,"female_ratio":0.31}]}})";

constexpr const char *kMarked = R"({"code":0,"data":{"zhineng_list":[
    {"zhineng_id":"律师","job_cate":"咨询|法律|教育|翻译","salary5":12000,"master_ratio":0.53,"female_ratio":0.48},
    {"zhineng_id":"会计师","job_cate":"财务|人力资源|行政","salary5":9000,"master_ratio":0.12,"female_ratio":0.62},
    {"zhineng_id":"C#开发工程师","job_cate":"IT|互联网|通信","salary5":15000,"master_ratio":0.289,"female_ratio":0.20}]}})";

const QString kPath = QStringLiteral("/api/native_get_zhineng_list");

class CareerListTest : public CareerTest
{
protected:
    CareerListViewController *openList(const QString &type, const char *answer = kList)
    {
        server.setReply(kPath, FakeServer::Reply::json(json(answer)));
        auto *list = new CareerListViewController;
        list->dataTyle = type;
        push(list);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return list->hasAnswer() || list->reloadDataView(); }));
        settle();
        return list;
    }

    static CareerListCell *cellAt(CareerListViewController *list, int row)
    {
        return qobject_cast<CareerListCell *>(list->tableView()->cellForRow({0, row}));
    }

    // The names of the rows as the table shows them.
    static QStringList shownNames(CareerListViewController *list)
    {
        QStringList names;
        for (int i = 0; i < list->tableView()->numberOfRows(0); ++i) {
            CareerListCell *cell = cellAt(list, i);
            names << (cell ? cell->text(CareerListCell::Part::Name) : QStringLiteral("<not shown>"));
        }
        return names;
    }

    static bool tradeButtonInBar(CareerListViewController *list)
    {
        return list->tradeButton() && list->navigationItem()->rightBarButtonItems().contains(list->tradeButton());
    }

    void chooseTrade(CareerListViewController *list, int index)
    {
        QTest::mouseClick(list->tradeButton(), Qt::LeftButton);
        settle();
        ASSERT_TRUE(list->pickerTableView()->isShow());
        TableViewCell *row = list->pickerTableView()->cellForRow({0, index});
        ASSERT_NE(row, nullptr) << index;
        row->tap();
        settle();
    }
};

} // namespace

TEST(CareerListRules, PercentIsTheRatioRoundedHalfUp)
{
    struct Case { double ratio; int percent; };
    const Case cases[] = {{0.289, 29}, {1.0, 100}, {0.53, 53}, {0.59, 59}, {0.57, 57}, {0.29, 29},
                          {0.285, 29}, {0.005, 1}, {0.0049, 0}, {0.0, 0}, {0.999, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(CareerListCell::percentForRatio(c.ratio), c.percent);
    }
    EXPECT_EQ(CareerListCell::ratioText(QStringLiteral("占比 %@%%"), 0.53), QStringLiteral("占比 53%"));
}

TEST(CareerListRules, AnyOtherTypeIsTheWholeList)
{
    for (const char *t : {"salary", "educational_background", "female", "mark", "all"})
        EXPECT_EQ(CareerListViewController::resolvedType(QString::fromLatin1(t)), QString::fromLatin1(t));
    for (const char *t : {"", "Salary", "top", "mark "})
        EXPECT_EQ(CareerListViewController::resolvedType(QString::fromLatin1(t)), QStringLiteral("all")) << t;
    EXPECT_EQ(CareerListViewController::resolvedType(QString()), QStringLiteral("all"));
}

TEST_F(CareerListTest, EachTypeAsksForItselfWithItsTitleAndRowValue)
{
    signIn();
    struct Case { const char *type; const char *sent; QString title; int condition; bool bar; QString firstValue; };
    const Case cases[] = {
        {"salary", "salary", Strings::localized("career_salary_title"), 1, false, QStringLiteral("￥16000")},
        {"educational_background", "educational_background", Strings::localized("career_educational_background_title"), 2, false,
         Strings::localizedFormat("career_text_graduate_rate", {"30"})},
        {"female", "female", Strings::localized("career_female_title"), 3, false, Strings::localizedFormat("career_text_female_ratio", {"25"})},
        {"mark", "mark", Strings::localized("career_mark_title"), 4, false, QString()},
        {"all", "all", Strings::localized("career_list_title"), 1, true, QStringLiteral("￥16000")},
        {"unknown", "all", Strings::localized("career_list_title"), 1, true, QStringLiteral("￥16000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        server.clearRequests();
        CareerListViewController *list = openList(QString::fromLatin1(c.type));
        const auto sent = requestsTo(kPath);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().queryValue("type"), QString::fromLatin1(c.sent));
        EXPECT_EQ(sent.first().queryValue("wl"), "li");
        EXPECT_EQ(sent.first().queryValue("token"), "tok-1");
        EXPECT_TRUE(sent.first().hasQueryKey("job_cate"));
        EXPECT_EQ(sent.first().queryValue("job_cate"), QString());
        EXPECT_EQ(list->title(), c.title);
        EXPECT_EQ(list->conditionIndex, c.condition);
        EXPECT_EQ(list->conditionButtons().size(), c.bar ? 3 : 0);
        EXPECT_TRUE(tradeButtonInBar(list));
        CareerListCell *first = cellAt(list, 0);
        ASSERT_NE(first, nullptr);
        using Part = CareerListCell::Part;
        EXPECT_EQ(first->text(Part::Name), QStringLiteral("软件开发工程师"));
        EXPECT_EQ(first->text(Part::Trade), QStringLiteral("IT|互联网|通信"));
        if (c.condition == 1) {
            ASSERT_TRUE(first->shows(Part::Salary));
            EXPECT_EQ(first->text(Part::Salary), c.firstValue);
            EXPECT_EQ(first->text(Part::Caption), Strings::localized("career_text_salary"));
            EXPECT_FALSE(first->shows(Part::Ratio));
            EXPECT_TRUE(first->arrowRect().isNull());
        } else if (c.condition == 4) {
            EXPECT_FALSE(first->arrowRect().isEmpty());
            EXPECT_FALSE(first->shows(Part::Ratio));
            EXPECT_FALSE(first->shows(Part::Salary));
            EXPECT_EQ(first->barValue(), -1);
        } else {
            ASSERT_TRUE(first->shows(Part::Ratio));
            EXPECT_EQ(first->text(Part::Ratio), c.firstValue);
            EXPECT_FALSE(first->shows(Part::Salary));
            EXPECT_FALSE(first->barRect().isEmpty());
        }
        // The row paints its texts: a screen reader hears every one of them in its name.
        for (Part part : {Part::Name, Part::Trade, Part::Salary, Part::Caption, Part::Ratio})
            if (first->shows(part))
                EXPECT_TRUE(first->accessibleName().contains(first->text(part))) << first->text(part).toStdString();
        nav->popViewController(false);
        settle();
    }
}

TEST_F(CareerListTest, FirstAnswerInServerOrderThenEachConditionSortsDescending)
{
    CareerListViewController *list = openList(QStringLiteral("all"));
    const QStringList serverOrder{"软件开发工程师", "会计师", "C#开发工程师", "律师", "证券分析师"};
    EXPECT_EQ(shownNames(list), serverOrder);

    struct Case { int button; QStringList order; QString caption; const char *event; };
    const Case cases[] = {
        {1, {"软件开发工程师", "会计师", "C#开发工程师", "律师", "证券分析师"}, Strings::localized("career_text_salary"), nullptr}, // already chosen
        {2, {"律师", "证券分析师", "软件开发工程师", "C#开发工程师", "会计师"}, Strings::localized("career_text_graduate_rate"), "career_all_sort_education"},
        {3, {"会计师", "律师", "证券分析师", "软件开发工程师", "C#开发工程师"}, Strings::localized("career_text_female_ratio"), "career_all_sort_female"},
        {1, {"证券分析师", "软件开发工程师", "C#开发工程师", "律师", "会计师"}, Strings::localized("career_text_salary"), "career_all_sort_salary"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        const int eventsBefore = int(AnalyticsRecorder::recordedEvents().size());
        QTest::mouseClick(list->conditionButtons().at(c.button - 1), Qt::LeftButton);
        settle();
        EXPECT_EQ(list->conditionIndex, c.button);
        EXPECT_EQ(list->rightText, c.caption);
        EXPECT_EQ(shownNames(list), c.order);
        for (QPushButton *b : list->conditionButtons())
            EXPECT_EQ(b->isChecked(), b == list->conditionButtons().at(c.button - 1));
        const auto events = AnalyticsRecorder::recordedEvents();
        if (c.event) {
            ASSERT_EQ(events.size(), eventsBefore + 1);
            EXPECT_EQ(events.last().eventId, QString::fromLatin1(c.event));
        } else {
            EXPECT_EQ(events.size(), eventsBefore);
        }
    }
    EXPECT_EQ(requestsTo(kPath).size(), 1); // sorting never asks again
}

TEST_F(CareerListTest, TheTradeFilterKeepsOneTradeInTheConditionsOrder)
{
    CareerListViewController *list = openList(QStringLiteral("salary"));
    EXPECT_FALSE(list->maskView()->isVisible());
    struct Case { int index; QStringList shown; };
    const Case cases[] = {
        {1, {"软件开发工程师", "C#开发工程师"}},
        {7, {"证券分析师"}},
        {6, {}}, // no career of that trade
        {0, {"证券分析师", "软件开发工程师", "C#开发工程师", "律师", "会计师"}}, // all trades again, sorted
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        chooseTrade(list, c.index);
        EXPECT_FALSE(list->pickerTableView()->isShow());
        EXPECT_FALSE(list->maskView()->isVisible());
        EXPECT_EQ(list->selectedTradeIndex(), c.index);
        EXPECT_EQ(shownNames(list), c.shown);
    }
    EXPECT_EQ(requestsTo(kPath).size(), 1);

    // The trade button opens the picker over a mask; a tap on the mask closes both.
    QTest::mouseClick(list->tradeButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(list->pickerTableView()->isShow());
    EXPECT_TRUE(list->maskView()->isVisible());
    EXPECT_DOUBLE_EQ(list->maskView()->dimAlpha(), 0.4);
    // Each trade a screen reader finds in the open picker is seen where it is announced.
    const QList<TableViewCell *> trades = list->pickerTableView()->visibleCells();
    ASSERT_FALSE(trades.isEmpty());
    for (TableViewCell *trade : trades) {
        QString why;
        EXPECT_TRUE(WindowAudit::isSeen(window.get(), trade, &why)) << trade->accessibleName().toStdString() << ": " << why.toStdString();
    }
    EXPECT_EQ(WindowAudit::seenAsAnnounced(window.get()), QStringList());
    TapGestureRecognizer::recognizerFor(list->maskView())->simulateTap(QPointF(10, 600));
    settle();
    EXPECT_FALSE(list->pickerTableView()->isShow());
    EXPECT_FALSE(list->maskView()->isVisible());
}

// The picker is made on the first press of the trade button, opens over the mask at once, and the
// same picker serves every press after.
TEST_F(CareerListTest, TheTradePickerIsMadeOnTheFirstPressAndKept)
{
    CareerListViewController *list = openList(QStringLiteral("salary"));
    EXPECT_EQ(list->pickerTableView(), nullptr);
    EXPECT_EQ(list->view()->findChild<SinglePickerTableView *>(), nullptr);

    QTest::mouseClick(list->tradeButton(), Qt::LeftButton);
    settle();
    SinglePickerTableView *picker = list->pickerTableView();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->parentWidget(), list->view());
    EXPECT_TRUE(picker->isShow());
    EXPECT_EQ(picker->geometry(), QRect(0, picker->topInSuperview(), Screen::width(), picker->openHeight()));
    // Over the mask, which lies over the list.
    const QObjectList layers = list->view()->children();
    EXPECT_GT(layers.indexOf(picker), layers.indexOf(list->maskView()));
    EXPECT_GT(layers.indexOf(list->maskView()), layers.indexOf(list->tableView()));
    // All trades, ticked from the start.
    EXPECT_EQ(picker->confrimImageView().value(0), true);
    EXPECT_EQ(picker->confrimImageView().count(true), 1);

    TapGestureRecognizer::recognizerFor(list->maskView())->simulateTap(QPointF(10, 600));
    settle();
    EXPECT_FALSE(picker->isShow());
    EXPECT_EQ(picker->height(), 0);
    chooseTrade(list, 7);
    EXPECT_EQ(list->pickerTableView(), picker);
    EXPECT_EQ(list->view()->findChildren<SinglePickerTableView *>().size(), 1);
    EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("证券分析师")});
}

TEST_F(CareerListTest, ARatioRowShowsTheSamePercentAsItsBar)
{
    CareerListViewController *list = openList(QStringLiteral("educational_background"));
    struct Case { int row; QString number; int bar; };
    const Case cases[] = {{0, "30", 30}, {2, "29", 29}, {3, "53", 53}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        CareerListCell *cell = cellAt(list, c.row);
        ASSERT_NE(cell, nullptr);
        const QString shown = Strings::localizedFormat("career_text_graduate_rate", {c.number});
        EXPECT_EQ(cell->text(CareerListCell::Part::Ratio), shown);
        EXPECT_EQ(cell->barValue(), c.bar);
        // The number stands out in the accent colour, the caption stays grey.
        const int at = int(shown.indexOf(c.number));
        EXPECT_EQ(cell->runs(CareerListCell::Part::Ratio).colorAt(at), QColor(0, 175, 240));
        EXPECT_EQ(cell->runs(CareerListCell::Part::Ratio).colorAt(0), QColor(184, 184, 203));
        EXPECT_TRUE(cell->accessibleName().contains(shown));
    }
}

TEST_F(CareerListTest, ARowOpensItsCareer)
{
    CareerListViewController *list = openList(QStringLiteral("salary"));
    QTest::mouseClick(cellAt(list, 2), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<CareerViewController>() != nullptr; }));
    EXPECT_EQ(top<CareerViewController>()->zhinengId, QStringLiteral("C#开发工程师"));
    ASSERT_TRUE(list->selectedIndexPath.has_value());
    EXPECT_EQ(list->selectedIndexPath->row, 2);
}

TEST_F(CareerListTest, AFailedListShowsTheReloadViewKeepsTheTradeAndAsksAgain)
{
    signIn();
    CareerListViewController *list = openList(QStringLiteral("mark"), kMarked);
    chooseTrade(list, 1);
    ASSERT_EQ(shownNames(list), (QStringList{"C#开发工程师"}));

    // A career collected elsewhere makes the collected list ask again; the answer fails.
    server.setReply(kPath, FakeServer::Reply::closeConnection());
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Collect_Job"),
                                             QVariantMap{{"zhineng_id", QStringLiteral("护士")}, {"collected", true}});
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->reloadDataView() != nullptr; }));
    EXPECT_TRUE(tradeButtonInBar(list));
    EXPECT_EQ(list->selectedTradeIndex(), 1);
    // Rows that may be out of step are not counted when the list is covered.
    setUser("user_collect_job_count", "4");
    push(new BaseViewController);
    EXPECT_EQ(user("user_collect_job_count").toString(), "4");
    nav->popViewController(false);
    settle();

    server.setReply(kPath, FakeServer::Reply::json(json(kMarked)));
    const int before = requestsTo(kPath).size();
    QTest::mouseClick(list->reloadDataView()->reloadButton(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kPath).size() == before + 1 && !list->refreshHeader()->isRefreshing(); }));
    settle();
    EXPECT_EQ(list->reloadDataView(), nullptr);
    EXPECT_EQ(shownNames(list), (QStringList{"C#开发工程师"})); // the trade still applies
}

TEST_F(CareerListTest, AFirstFailureShowsNoTradeButton)
{
    server.setReply(kPath, FakeServer::Reply::closeConnection());
    auto *list = new CareerListViewController;
    list->dataTyle = QStringLiteral("all");
    push(list);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->reloadDataView() != nullptr; }));
    EXPECT_FALSE(tradeButtonInBar(list));
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
}

TEST_F(CareerListTest, AnEmptyCollectedListShowsItsViewAndItsImageGoesBack)
{
    signIn();
    CareerListViewController *list = openList(QStringLiteral("mark"), R"({"code":0,"data":{"zhineng_list":[]}})");
    ASSERT_NE(list->noneDataView(), nullptr);
    EXPECT_TRUE(list->noneDataView()->isVisible());
    EXPECT_FALSE(tradeButtonInBar(list));
    auto *image = list->noneDataView()->findChild<ExactImageView *>(QStringLiteral("careerNoneDataImage"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->accessibleName(), Strings::localized("collect_career"));
    TapGestureRecognizer::recognizerFor(image)->simulateTap(QPointF(5, 5));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->viewControllers().size() == 1; }));
}

// The empty collection's view, 200 x 200, is centred across the 375-point view (from 87.5), its centre
// 20 under the view's; inside it the picture is centred, the two lines above it (15, then 5 apart) and
// the career line 10 under it, each centred across it. The words are inked at ratio 2 where the same
// words drawn alone from those boxes are, right of where boxes centred in whole points draw them.
TEST_F(CareerListTest, TheEmptyCollectionLiesCentredOnItsHalfPoints)
{
    signIn();
    CareerListViewController *list = openList(QStringLiteral("mark"), R"({"code":0,"data":{"zhineng_list":[]}})");
    QWidget *none = list->noneDataView();
    ASSERT_NE(none, nullptr);
    const QSizeF page = list->view()->size();
    const QRectF frame = ExactPlacement::frame(none);
    EXPECT_EQ(frame, QRectF((page.width() - 200) / 2, page.height() / 2 + 20 - 100, 200, 200));
    EXPECT_EQ(frame.left(), 87.5);
    auto *image = none->findChild<ExactImageView *>(QStringLiteral("careerNoneDataImage"));
    ASSERT_NE(image, nullptr);
    const QRectF picture = image->frame();
    EXPECT_EQ(picture.center(), QPointF(100, 100));
    auto *first = none->findChild<PlacedLabel *>(QStringLiteral("collect_none_data_text_1"));
    auto *second = none->findChild<PlacedLabel *>(QStringLiteral("collect_none_data_text_2"));
    auto *third = none->findChild<PlacedLabel *>(QStringLiteral("collect_career"));
    ASSERT_TRUE(first && second && third);
    const struct
    {
        const char *what;
        PlacedLabel *label;
        qreal top;
        bool readInk; // the dark words; the pale grey ones lie too close to the page to read their ink
    } lines[] = {{"first line", first, picture.top() - 15 - first->sizeHint().height(), false},
                 {"second line", second, first->frame().top() - 5 - second->sizeHint().height(), false},
                 {"career line", third, picture.bottom() + 10, true}};
    const QImage shot = Screenshot::render(window.get());
    for (const auto &l : lines) {
        SCOPED_TRACE(l.what);
        const QSizeF size = l.label->sizeHint();
        EXPECT_EQ(l.label->frame(), QRectF(QPointF((200 - size.width()) / 2, l.top), size));
        if (!l.readInk)
            continue;
        // The first inked column in the window, against the words drawn alone from the box's place
        // on the screen (the view's frame plus the box) and from that place half a point to the left.
        const QPointF onScreen = QPointF(none->parentWidget()->mapTo(window.get(), QPoint(0, 0))) + frame.topLeft()
                                 + l.label->frame().topLeft();
        const QRect area(int(2 * onScreen.x()) - 4, int(2 * onScreen.y()), int(2 * size.width()) + 8, int(2 * size.height()));
        const int inked = InkExtent::columns(shot, area).first;
        ASSERT_GE(inked, 0) << "the words are inked";
        auto firstColumnFrom = [&](qreal left) {
            QImage ref(shot.size(), QImage::Format_ARGB32);
            ref.setDevicePixelRatio(2);
            ref.fill(Qt::white);
            QPainter p(&ref);
            p.setRenderHint(QPainter::Antialiasing);
            l.label->runs().draw(&p, QRectF(QPointF(left, onScreen.y()), size), l.label->alignment(), 1);
            p.end();
            return InkExtent::columns(ref, area).first;
        };
        EXPECT_EQ(inked, firstColumnFrom(onScreen.x()));
        // Where whole-point centring would draw them: the view at 87, the box at the whole point
        // before its centred place.
        const qreal rounded = onScreen.x() - frame.left() + std::floor(frame.left()) - l.label->frame().left()
                              + std::floor(l.label->frame().left());
        EXPECT_NE(rounded, onScreen.x());
        EXPECT_LT(firstColumnFrom(rounded), inked) << "not from the whole points before";
    }
}

TEST_F(CareerListTest, TheCollectedListDropsExactlyTheUncollectedCareer)
{
    signIn();
    CareerListViewController *list = openList(QStringLiteral("mark"), kMarked);
    ASSERT_EQ(shownNames(list), (QStringList{"律师", "会计师", "C#开发工程师"}));

    // From a career page that was not opened from this list: no row was opened here.
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Collect_Job"),
                                             QVariantMap{{"zhineng_id", QStringLiteral("会计师")}, {"collected", false}});
    settle();
    EXPECT_EQ(shownNames(list), (QStringList{"律师", "C#开发工程师"}));

    // A career the list does not hold, uncollected: nothing to drop.
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Collect_Job"),
                                             QVariantMap{{"zhineng_id", QStringLiteral("护士")}, {"collected", false}});
    settle();
    EXPECT_EQ(shownNames(list), (QStringList{"律师", "C#开发工程师"}));
    EXPECT_EQ(requestsTo(kPath).size(), 1);

    // With a trade chosen the whole collected list still counts when the list is covered.
    chooseTrade(list, 1);
    EXPECT_EQ(shownNames(list), (QStringList{"C#开发工程师"}));
    setUser("user_collect_job_count", "7");
    push(new BaseViewController);
    EXPECT_EQ(user("user_collect_job_count").toString(), "2");
}

TEST_F(CareerListTest, TheCollectedListAsksAgainWhenItCannotTell)
{
    signIn();
    ASSERT_NE(openList(QStringLiteral("mark"), kMarked), nullptr);
    struct Case { const char *what; QVariant object; };
    const Case cases[] = {
        {"no object", QVariant()},
        {"no id", QVariantMap{{"collected", true}}},
        {"a career collected elsewhere", QVariantMap{{"zhineng_id", QStringLiteral("护士")}, {"collected", true}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = requestsTo(kPath).size();
        NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Collect_Job"), c.object);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kPath).size() == before + 1; }));
    }
    // A career already held, collected again: nothing to ask.
    TestUtil::spin(100);
    const int before = requestsTo(kPath).size();
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Collect_Job"),
                                             QVariantMap{{"zhineng_id", QStringLiteral("律师")}, {"collected", true}});
    TestUtil::spin(100);
    EXPECT_EQ(requestsTo(kPath).size(), before);

    // Other lists do not follow the collection.
    nav->popViewController(false);
    settle();
    CareerListViewController *salary = openList(QStringLiteral("salary"));
    const int salaryBefore = requestsTo(kPath).size();
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Collect_Job"),
                                             QVariantMap{{"zhineng_id", QStringLiteral("律师")}, {"collected", false}});
    TestUtil::spin(100);
    EXPECT_EQ(requestsTo(kPath).size(), salaryBefore);
    EXPECT_EQ(shownNames(salary).size(), 5);
}

// Under the condition buttons (38 high) lies a rule half a point high whose top is half a point above
// their bottom: one device row of RGB(220,220,220) at ratio 2, the buttons white right above it.
TEST_F(CareerListTest, TheConditionBarsLineIsAHairlineOverTheButtonsBottom)
{
    CareerListViewController *list = openList(QStringLiteral("all"));
    const QImage image = Screenshot::save(window.get(), QStringLiteral("career_list_all_drawing"));
    const QPoint origin = list->view()->mapTo(window.get(), QPoint(0, 0)) * 2;
    const int x = origin.x() + list->view()->width(); // the middle button's middle
    QList<int> ruleRows;
    for (int y = origin.y() + 2 * 30; y < origin.y() + 2 * 38; ++y)
        if (image.pixelColor(x, y) != QColor(Qt::white))
            ruleRows << y - origin.y();
    ASSERT_EQ(ruleRows.size(), 1);
    EXPECT_EQ(ruleRows.first(), 75); // the half point from 37.5 to 38
    EXPECT_EQ(image.pixelColor(x, origin.y() + 75), QColor(220, 220, 220));
}

// The three condition buttons are each a third of the view's width, side by side from the left. On a
// view 320 wide a third is 106.67: the buttons keep those places (the middle one from 106.67 to
// 213.33, not from 106 to 213), their taps and titles on the whole points around them.
TEST_F(CareerListTest, TheConditionButtonsAreEachAThirdOfTheWidth)
{
    CareerListViewController *list = openList(QStringLiteral("all"));
    const QList<QPushButton *> buttons = list->conditionButtons();
    ASSERT_EQ(buttons.size(), 3);
    for (const int w : {375, 320, 331}) {
        SCOPED_TRACE(w);
        list->view()->resize(w, list->view()->height());
        ASSERT_EQ(list->view()->width(), w);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QRectF frame = ExactPlacement::frame(buttons[i]);
            EXPECT_NEAR(frame.left(), i * w / 3.0, 1e-9);
            EXPECT_NEAR(frame.width(), w / 3.0, 1e-9);
            EXPECT_EQ(frame.height(), 38);
            EXPECT_EQ(buttons[i]->geometry(), frame.toAlignedRect()) << "taps on the whole points around it";
        }
        EXPECT_DOUBLE_EQ(ExactPlacement::frame(buttons[2]).right(), w) << "the last ends at the right edge";
    }
}

// The table stands 5.5 from the left, the view's width less 11 wide: each card's hairline edges are
// one device pixel on those half points, grey outside and white inside. Counted from them, the
// name (17 in) and the salary (top 19.5, its right 23 inside the screen's width) are inked where
// the same texts are inked when drawn alone from a whole point.
TEST_F(CareerListTest, TheCardsAndTheirTextsLieOnTheTablesHalfPoint)
{
    CareerListViewController *list = openList(QStringLiteral("salary"));
    CareerListCell *cell = cellAt(list, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->shows(CareerListCell::Part::Salary));
    const QImage image = Screenshot::save(window.get(), QStringLiteral("career_list_half_points"));
    const QPoint view = list->view()->mapTo(window.get(), QPoint(0, 0)) * 2;
    const int cardTop = cell->mapTo(window.get(), QPoint(0, 0)).y() * 2;
    const qreal W = list->view()->width();
    const QColor grey(246, 246, 246);
    const QColor border(238, 238, 238);
    const auto px = [&](qreal x, qreal y) { return image.pixelColor(view.x() + int(x * 2), cardTop + int(y * 2)).name(); };

    struct Probe
    {
        const char *what;
        qreal x;
        qreal y;
        QColor expected;
    } probes[] = {
        {"grey left of the card", 5, 40, grey},
        {"the card's left edge", 5.5, 40, border},
        {"white inside it", 6, 40, Qt::white},
        {"white inside the right edge", W - 6.5, 40, Qt::white},
        {"the card's right edge", W - 6, 40, border},
        {"grey right of the card", W - 5.5, 40, grey},
        {"the card's top edge", 100, 0, border},
        {"white under it", 100, 0.5, Qt::white},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(px(p.x, p.y), p.expected.name()) << p.what;

    struct Text
    {
        const char *what;
        CareerListCell::Part part;
        qreal x; // the left edge, or the right one
        bool fromRight;
        qreal top;
    } texts[] = {
        {"name", CareerListCell::Part::Name, 5.5 + 17, false, 17},
        {"salary", CareerListCell::Part::Salary, 5.5 + W - 23, true, 19.5},
    };
    for (const Text &t : texts) {
        SCOPED_TRACE(t.what);
        const QRectF frame = cell->frame(t.part);
        const AttributedString runs = cell->runs(t.part);
        PlacedLabel copy;
        copy.setFont(runs.baseFont());
        copy.setTextColor(runs.baseColor());
        copy.setText(runs.string());
        copy.setFrame(QRectF(QPointF(), QSizeF(std::ceil(frame.width()), frame.height())));
        const QImage alone = InkExtent::alone(&copy, Qt::white);
        const auto rows = InkExtent::rows(alone, alone.rect());
        const auto columns = InkExtent::columns(alone, alone.rect());
        ASSERT_GE(rows.first, 0) << "the text is inked";
        const qreal left = t.fromRight ? t.x - frame.width() : t.x;
        const QRect area(view.x() + int(std::round(left * 2)), cardTop + int(t.top * 2), int(std::ceil(frame.width() * 2)),
                         int(frame.height() * 2));
        EXPECT_EQ(InkExtent::rows(image, area), rows);
        if (!t.fromRight) { // a natural width puts the salary's left between pixels
            EXPECT_EQ(InkExtent::columns(image, area).first, columns.first);
        }
    }
}

// The table hangs from the condition line's bottom (from the view's top without the bar), 5.5 in,
// the view's width less 11 wide, down to the bottom; its content is inset 8 (W/375 x 8) at the top.
// The inset lies inside the table: the first card's top edge is drawn 8 under the table's top, and a
// list scrolled by 8 shows that card's edge right at the table's top.
TEST_F(CareerListTest, TheTableHangsFromTheLineAndItsRowsScrollThroughItsTopInset)
{
    QByteArray many = R"({"code":0,"data":{"zhineng_list":[)";
    for (int i = 0; i < 12; ++i)
        many += QByteArray(i ? "," : "") + R"({"zhineng_id":"职业)" + QByteArray::number(i)
                + R"(","job_cate":"金融","salary5":9000,"master_ratio":0.3,"female_ratio":0.4})";
    many += "]}}";
    const QColor grey(246, 246, 246);
    const QColor border(238, 238, 238);
    const qreal inset = Screen::width() / 375.0 * 8;

    struct Case
    {
        const char *type;
        bool conditionBar;
    } cases[] = {{"all", true}, {"salary", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        CareerListViewController *list = openList(QString::fromLatin1(c.type), many.constData());
        QWidget *view = list->view();
        const qreal W = view->width();
        const qreal H = view->height();
        qreal top = 0;
        if (c.conditionBar) {
            auto *line = view->findChild<RuleView *>(QStringLiteral("careerConditionLine"));
            ASSERT_NE(line, nullptr);
            top = line->parentWidget()->mapTo(view, QPoint(0, 0)).y() + line->frame().bottom();
        }
        EXPECT_EQ(ExactPlacement::frame(list->tableView()), QRectF(5.5, top, W - 11, H - top));

        // A column inside the cards, away from their texts: grey down to the first card's top edge.
        const QPoint origin = view->mapTo(window.get(), QPoint(0, 0)) * 2;
        const auto rowColor = [&](const QImage &image, qreal y) { return image.pixelColor(origin.x() + int(W), origin.y() + int(y * 2)).name(); };
        const QImage resting = Screenshot::save(window.get(), QStringLiteral("career_list_inset_%1").arg(c.type));
        EXPECT_EQ(rowColor(resting, top + inset - 0.5), grey.name()) << "the inset, grey";
        EXPECT_EQ(rowColor(resting, top + inset), border.name()) << "the first card's top edge";

        list->tableView()->setContentOffset(int(inset));
        settle();
        const QImage scrolled = Screenshot::save(window.get(), QStringLiteral("career_list_inset_scrolled_%1").arg(c.type));
        EXPECT_EQ(rowColor(scrolled, top), border.name()) << "scrolled by the inset, the card's edge at the table's top";
        EXPECT_EQ(rowColor(scrolled, top + 0.5), QColor(Qt::white).name()) << "the card under it";
        nav->popViewController(false);
        settle();
    }
}
