// The career home: its three sections, the top lists it opens, and the collected-count button
// signed in and out.
#include "CareerFixture.h"

#include "Controller/Career/CareerListViewController.h"
#include "Controller/Career/CareerMainViewController.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "InkExtent.h"
#include "Screenshot.h"
#include "View/CareerCellView.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/AttributedString.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QSet>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr const char *kHome = R"({"code":0,"data":{"ranks":[
    {"type":"salary","title":"高薪职业榜","sub_title":"毕业五年月薪最高","logo":""},
    {"type":"educational_background","title":"高学历职业榜","sub_title":"研究生占比最高","logo":"file:///etc/passwd"},
    {"type":"female","title":"女生青睐职业榜","sub_title":"女生占比最高","logo":""},
    {"title":"无类型的榜单","sub_title":"","logo":""}],
    "mark":{"count":4}}})";

const QString kHomePath = QStringLiteral("/api/native_get_zhineng");

class CareerMainTest : public CareerTest
{
protected:
    CareerMainViewController *openHome(const char *answer = kHome)
    {
        server.setReply(kHomePath, FakeServer::Reply::json(json(answer)));
        server.setReply(QStringLiteral("/api/native_get_zhineng_list"),
                        FakeServer::Reply::json(json(R"({"code":0,"data":{"zhineng_list":[{"zhineng_id":"律师","job_cate":"金融"}]}})")));
        auto *home = push(new CareerMainViewController);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return !requestsTo(kHomePath).isEmpty() && !ProgressHUD::isVisible(); }));
        settle();
        return home;
    }

    static CareerCellView *rowView(CareerMainViewController *home, int section, int row)
    {
        // The row is its cell.
        return qobject_cast<CareerCellView *>(home->itemTableView()->cellForRow({section, row}));
    }

    CareerListViewController *tapRow(CareerMainViewController *home, int section, int row)
    {
        TableViewCell *cell = home->itemTableView()->cellForRow({section, row});
        EXPECT_NE(cell, nullptr);
        if (!cell)
            return nullptr;
        cell->tap();
        settle();
        return top<CareerListViewController>();
    }
};

} // namespace

TEST_F(CareerMainTest, ThreeSectionsFromTheAnswer)
{
    signIn();
    CareerMainViewController *home = openHome();
    const auto sent = requestsTo(kHomePath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().queryValue("wl"), "li");
    EXPECT_EQ(sent.first().queryValue("token"), "tok-1");

    TableView *table = home->itemTableView();
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRows(0), 1);
    EXPECT_EQ(table->numberOfRows(1), 1);
    EXPECT_EQ(table->numberOfRows(2), 4);
    struct Case { int section; int row; QString title; QString subtitle; };
    const Case cases[] = {
        {0, 0, Strings::localized("career_title_all"), Strings::localized("career_text_all")},
        {1, 0, Strings::localized("career_title_test"), Strings::localized("career_text_test")},
        {2, 0, QStringLiteral("高薪职业榜"), QStringLiteral("毕业五年月薪最高")},
        {2, 2, QStringLiteral("女生青睐职业榜"), QStringLiteral("女生占比最高")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        CareerCellView *row = rowView(home, c.section, c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->title, c.title);
        EXPECT_EQ(row->subtitle, c.subtitle);
        EXPECT_EQ(row->iconRect(), QRectF(16, (row->height() - 24) / 2, 24, 24));
        EXPECT_FALSE(row->icon().isNull()); // a bundle icon, or the placeholder for a logo
        EXPECT_FALSE(row->arrowRect().isEmpty());
        EXPECT_EQ(table->cellForRow({c.section, c.row})->accessibleName(), c.title + QStringLiteral(", ") + c.subtitle);
        // The row is as wide as the list, at its row height.
        EXPECT_EQ(row->size(), QSize(table->viewport()->width(), int(CareerMainViewController::kRowHeight)));
    }
    QStringList headers;
    for (int s = 0; s < 3; ++s) {
        auto *header = dynamic_cast<CareerSectionHeader *>(table->headerViewForSection(s));
        ASSERT_NE(header, nullptr) << s;
        headers << header->title();
    }
    EXPECT_EQ(headers, (QStringList{Strings::localized("career_section_title_all"), Strings::localized("career_section_title_test"),
                                    Strings::localized("career_section_title_ranking")}));
}

// A section's title is painted by its header: a screen reader still meets it as the header's one
// text, with its words, where it is drawn.
TEST_F(CareerMainTest, SectionTitlesAreReadWhereTheyAreDrawn)
{
    CareerMainViewController *home = openHome();
    TableView *table = home->itemTableView();
    const QString titles[] = {Strings::localized("career_section_title_all"), Strings::localized("career_section_title_test"),
                              Strings::localized("career_section_title_ranking")};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        auto *header = dynamic_cast<CareerSectionHeader *>(table->headerViewForSection(s));
        ASSERT_NE(header, nullptr);
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(header);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->childCount(), 1);
        QAccessibleInterface *title = view->child(0);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->role(), QAccessible::StaticText);
        EXPECT_EQ(title->text(QAccessible::Name), titles[s]);
        EXPECT_FALSE(title->state().invisible);
        // On screen, over the drawn words: from the whole point before 21.5, the box's height.
        const QRect onScreen(header->mapToGlobal(QPoint(21, 0)), QSize(header->width() - 21, 30));
        EXPECT_EQ(title->rect().intersected(header->rect().translated(header->mapToGlobal(QPoint()))), onScreen);
    }
}

// The fixed rows and the section titles are the same at every reload: a reload shows the same rows
// and titles again rather than new ones, and they still read and open what they did.
TEST_F(CareerMainTest, AReloadKeepsTheFixedRowsAndTheSectionTitles)
{
    CareerMainViewController *home = openHome();
    TableView *table = home->itemTableView();
    const QPointer<TableViewCell> all = table->cellForRow({0, 0});
    const QPointer<TableViewCell> test = table->cellForRow({1, 0});
    ASSERT_TRUE(all && test);
    QList<QPointer<QWidget>> headers;
    for (int s = 0; s < 3; ++s)
        headers << QPointer<QWidget>(table->headerViewForSection(s));

    table->reloadData();
    settle();
    EXPECT_EQ(table->cellForRow({0, 0}), all.data());
    EXPECT_EQ(table->cellForRow({1, 0}), test.data());
    ASSERT_TRUE(all && test);
    EXPECT_TRUE(all->isVisible());
    EXPECT_EQ(all->accessibleName(), Strings::localized("career_title_all") + QStringLiteral(", ") + Strings::localized("career_text_all"));
    EXPECT_EQ(rowView(home, 2, 0)->title, QStringLiteral("高薪职业榜"));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(table->headerViewForSection(s), headers.at(s).data()) << s;

    CareerListViewController *list = tapRow(home, 0, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataTyle, QStringLiteral("all"));
}

TEST_F(CareerMainTest, EachRowOpensItsListWithItsEvent)
{
    CareerMainViewController *home = openHome();
    struct Case { int section; int row; QString type; const char *event; };
    const Case cases[] = {
        {0, 0, "all", "career_all"},
        {2, 0, "salary", "career_top_salary"},
        {2, 1, "educational_background", "career_top_education"},
        {2, 2, "female", "career_top_mm"},
        {2, 3, "all", nullptr}, // a list without a type is the whole list
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        const int eventsBefore = int(AnalyticsRecorder::recordedEvents().size());
        CareerListViewController *list = tapRow(home, c.section, c.row);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->dataTyle, c.type);
        EXPECT_TRUE(list->hidesBottomBarWhenPushed());
        const auto events = AnalyticsRecorder::recordedEvents();
        if (c.event) {
            ASSERT_GT(events.size(), eventsBefore);
            EXPECT_EQ(events.at(eventsBefore).eventId, QString::fromLatin1(c.event));
        }
        nav->popViewController(false);
        settle();
    }
    // The test row leads to the personality test's intro.
    home->itemTableView()->cellForRow({1, 0})->tap();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<TestMainViewController>() != nullptr; }));
    const auto events = AnalyticsRecorder::recordedEvents();
    EXPECT_TRUE(std::any_of(events.cbegin(), events.cend(),
                            [](const AnalyticsRecorder::Event &e) { return e.eventId == QLatin1String("career_mbti_test"); }));
}

// A screen reader meets each row as one pressable list item named by its texts, where the row is
// drawn, with nothing inside it read again; its press opens what a tap opens.
TEST_F(CareerMainTest, RowsAreReadAsOnePressableItem)
{
    CareerMainViewController *home = openHome();
    struct Case { int section; int row; QString name; QString type; };
    const Case cases[] = {
        {0, 0, Strings::localized("career_title_all") + QStringLiteral(", ") + Strings::localized("career_text_all"), "all"},
        {2, 1, QStringLiteral("高学历职业榜, 研究生占比最高"), "educational_background"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        CareerCellView *row = rowView(home, c.section, c.row);
        ASSERT_NE(row, nullptr);
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), c.name);
        EXPECT_EQ(item->childCount(), 0);
        EXPECT_EQ(item->rect(), QRect(row->mapToGlobal(QPoint(0, 0)), row->size()));
        ASSERT_NE(item->actionInterface(), nullptr);
        ASSERT_TRUE(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return top<CareerListViewController>() != nullptr; }));
        EXPECT_EQ(top<CareerListViewController>()->dataTyle, c.type);
        nav->popViewController(false);
        settle();
    }
}

TEST_F(CareerMainTest, TheButtonShowsTheCollectedCount)
{
    struct Case { const char *answer; QString title; const char *stored; };
    const Case cases[] = {
        {R"({"code":0,"data":{"ranks":[],"mark":{"count":3}}})", Strings::localized("career_had_collected") + QStringLiteral("(3)"), "3"},
        {R"({"code":0,"data":{"ranks":[],"mark":{"count":0}}})", Strings::localized("career_had_collected"), "0"},
        {R"({"code":0,"data":{"ranks":[],"mark":{"count":-2}}})", Strings::localized("career_had_collected"), "0"},
        {R"({"code":0,"data":{"ranks":[]}})", Strings::localized("career_had_collected"), "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        setUser("user_collect_job_count", "9");
        CareerMainViewController *home = openHome(c.answer);
        EXPECT_EQ(home->collectButton()->text(), c.title);
        EXPECT_EQ(home->collectButton()->accessibleName(), c.title);
        EXPECT_EQ(user("user_collect_job_count").toString(), QString::fromLatin1(c.stored));
        nav->popViewController(false);
        settle();
    }
}

TEST_F(CareerMainTest, AnAnswerWithoutDataKeepsTheStoredCount)
{
    setUser("user_collect_job_count", "6");
    CareerMainViewController *home = openHome(R"({"code":0})");
    EXPECT_EQ(home->collectButton()->text(), Strings::localized("career_had_collected") + QStringLiteral("(6)"));
    EXPECT_EQ(user("user_collect_job_count").toString(), "6");
    EXPECT_EQ(home->itemTableView()->numberOfRows(2), 0);
}

TEST_F(CareerMainTest, ACountChangedWhileCoveredShowsOnReturn)
{
    CareerMainViewController *home = openHome();
    EXPECT_EQ(home->collectButton()->text(), Strings::localized("career_had_collected") + QStringLiteral("(4)"));
    push(new BaseViewController);
    setUser("user_collect_job_count", "5");
    nav->popViewController(false);
    settle();
    EXPECT_EQ(home->collectButton()->text(), Strings::localized("career_had_collected") + QStringLiteral("(5)"));
    EXPECT_EQ(requestsTo(kHomePath).size(), 1);
}

TEST_F(CareerMainTest, SignedInTheButtonOpensTheCollectedList)
{
    signIn();
    CareerMainViewController *home = openHome();
    QTest::mouseClick(home->collectButton(), Qt::LeftButton);
    settle();
    auto *list = top<CareerListViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataTyle, QStringLiteral("mark"));
    EXPECT_EQ(AnalyticsRecorder::recordedEvents().first().eventId, QStringLiteral("career_collect"));
}

TEST_F(CareerMainTest, SignedOutTheButtonAsksForSignInThenOpensTheCollectedList)
{
    CareerMainViewController *home = openHome();
    QTest::mouseClick(home->collectButton(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->presentedViewController() != nullptr; }));
    auto *presented = qobject_cast<NavigationController *>(home->presentedViewController());
    ASSERT_NE(presented, nullptr);
    auto *login = qobject_cast<LoginAndRegisterViewController *>(presented->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isLoginOrRegister);
    EXPECT_EQ(top<CareerListViewController>(), nullptr);

    // Given up: nothing opens. Signed in later: the collected list opens once.
    home->dismissViewController(false);
    settle();
    EXPECT_EQ(top<CareerListViewController>(), nullptr);
    signIn();
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Login_Success"));
    settle();
    auto *list = top<CareerListViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataTyle, QStringLiteral("mark"));
    const int depth = nav->viewControllers().size();
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Login_Success"));
    settle();
    EXPECT_EQ(nav->viewControllers().size(), depth);
}

// Each row view is white with a border of half a point: one device pixel at ratio 2, in RGB(235,235,235),
// and the pixel inside it already white.
TEST_F(CareerMainTest, RowsHaveAHairlineBorder)
{
    auto *home = openHome();
    const QImage image = Screenshot::save(window.get(), QStringLiteral("career_home_drawing"));
    struct Row
    {
        int section;
        int row;
    };
    for (const Row r : {Row{0, 0}, Row{1, 0}, Row{2, 0}}) {
        CareerCellView *view = rowView(home, r.section, r.row);
        ASSERT_NE(view, nullptr) << r.section;
        const QPoint topLeft = view->mapTo(window.get(), QPoint(0, 0)) * 2;
        const QPoint middle = view->mapTo(window.get(), view->rect().center()) * 2;
        EXPECT_EQ(image.pixelColor(middle.x(), topLeft.y()), CareerCellView::kBorderColor) << "top, section " << r.section;
        EXPECT_EQ(image.pixelColor(middle.x(), topLeft.y() + 1), QColor(Qt::white)) << "inside the top, section " << r.section;
        EXPECT_EQ(image.pixelColor(topLeft.x(), middle.y()), CareerCellView::kBorderColor) << "left, section " << r.section;
        EXPECT_EQ(image.pixelColor(topLeft.x() + 1, middle.y()), QColor(Qt::white)) << "inside the left, section " << r.section;
    }
}

// The row paints its parts itself: the icon scaled into its 24-point square, the title in its dark
// grey (never the list's black text), the subtitle in its light grey, nothing of them outside their boxes.
TEST_F(CareerMainTest, RowsPaintTheirIconAndTextsInTheirColours)
{
    auto *home = openHome();
    const QImage image = Screenshot::save(window.get(), QStringLiteral("career_home_parts"));
    const auto colours = [&](QWidget *view, const QRectF &box) {
        QSet<QRgb> seen;
        const QRect pixels(view->mapTo(window.get(), box.topLeft().toPoint()) * 2, (box.size() * 2).toSize());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                seen.insert(image.pixel(x, y) & 0xffffff);
        return seen;
    };
    for (int section = 0; section < 2; ++section) {
        SCOPED_TRACE(section);
        CareerCellView *row = rowView(home, section, 0);
        ASSERT_NE(row, nullptr);
        const QSet<QRgb> title = colours(row, row->titleRect());
        EXPECT_TRUE(title.contains(QColor(57, 57, 74).rgb() & 0xffffff)) << "the title's strokes in its colour";
        EXPECT_FALSE(title.contains(0)) << "no black text";
        EXPECT_TRUE(colours(row, row->subtitleRect()).contains(QColor(158, 158, 174).rgb() & 0xffffff));

        const QRectF icon = row->iconRect();
        // Scaled smoothly into its square at the view's pixel ratio, as a label scaling its contents
        // draws it, and that square drawn over the screen's pixels (ratio 2).
        const qreal ratio = row->devicePixelRatio();
        const int side = qRound(24 * ratio);
        const QImage picture = row->icon().toImage().scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QPoint at = row->mapTo(window.get(), icon.topLeft().toPoint()) * 2;
        int opaque = 0;
        int same = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const QRgb expected = picture.pixel(int(x * ratio / 2), int(y * ratio / 2));
                if (qAlpha(expected) < 255)
                    continue;
                ++opaque;
                same += (image.pixel(at.x() + x, at.y() + y) & 0xffffff) == (expected & 0xffffff) ? 1 : 0;
            }
        ASSERT_GT(opaque, 100);
        EXPECT_EQ(same, opaque) << "the icon's opaque pixels where the icon lies";
        // Left of the icon and between the arrow and the edge: white.
        EXPECT_EQ(image.pixelColor(row->mapTo(window.get(), QPoint(8, row->height() / 2)) * 2), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(row->mapTo(window.get(), QPoint(row->width() - 10, row->height() / 2)) * 2), QColor(Qt::white));
    }
}

namespace {

// A drawing made alone at ratio 2 from a whole point, over the background it stands on.
QImage drawnAlone(const QSizeF &size, const QColor &background, const std::function<void(QPainter &)> &draw)
{
    QImage image((size * 2).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

} // namespace

// Parts that stand at half points: the subtitle 5.5 under the title, the arrow's right edge 26.5
// inside the row's, the section titles 21.5 in. Each is inked at ratio 2 exactly where the same
// drawing made from a whole point is inked, shifted by its place: one device pixel off is a fault.
TEST_F(CareerMainTest, HalfPointPartsAreInkedAtTheirPlaces)
{
    auto *home = openHome();
    const QImage image = Screenshot::save(window.get(), QStringLiteral("career_home_half_points"));
    struct Case
    {
        std::string name;
        QRectF frame; // in the window's points
        QImage alone;
        QColor background;
        bool rowsToo = true; // false: only the columns (a place half a point across)
    };
    std::vector<Case> cases;
    const auto headerCase = [&](const std::string &name, CareerSectionHeader *header, const QColor &background) {
        const QRectF frame = header->titleFrame().translated(header->mapTo(window.get(), QPoint()));
        cases.push_back({name, frame, drawnAlone(frame.size(), background, [&](QPainter &p) {
                             header->runs().draw(&p, QRectF(QPointF(), frame.size()), Qt::AlignLeft | Qt::AlignVCenter, 1);
                         }), background, false});
    };
    for (int section = 0; section < 3; ++section) {
        CareerCellView *row = rowView(home, section, 0);
        ASSERT_NE(row, nullptr) << section;
        const QRectF subtitle = row->subtitleRect();
        ASSERT_FALSE(subtitle.isEmpty()) << section;
        EXPECT_EQ(subtitle.top(), row->titleRect().bottom() + 5.5) << section;
        const QRectF subtitleFrame = subtitle.translated(row->mapTo(window.get(), QPoint()));
        cases.push_back({"subtitle " + std::to_string(section), subtitleFrame,
                         drawnAlone(subtitleFrame.size(), Qt::white, [&](QPainter &p) {
                             AttributedString(row->subtitle, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12),
                                              QColor(158, 158, 174))
                                 .draw(&p, QRectF(QPointF(), subtitleFrame.size()), Qt::AlignLeft | Qt::AlignVCenter, 1);
                         }), Qt::white});
        const QRectF arrow = row->arrowRect();
        ASSERT_FALSE(arrow.isEmpty()) << section;
        EXPECT_EQ(arrow.right(), row->width() - 26.5) << section;
        const QPixmap arrowImage = Images::named(QStringLiteral("right_grey"));
        const QRectF frame = arrow.translated(row->mapTo(window.get(), QPoint()));
        cases.push_back({"arrow " + std::to_string(section), frame, drawnAlone(frame.size(), Qt::white, [&](QPainter &p) {
                             p.drawPixmap(QRectF(QPointF(), frame.size()), arrowImage, QRectF(arrowImage.rect()));
                         }), Qt::white});
        auto *title = dynamic_cast<CareerSectionHeader *>(home->itemTableView()->headerViewForSection(section));
        ASSERT_NE(title, nullptr) << section;
        EXPECT_EQ(title->titleFrame().left(), 21.5) << section;
        // Its top is a whole point; the grey under it changes its faintest descender pixels.
        headerCase("section title " + std::to_string(section), title, QColor(246, 246, 246));
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The frame's device pixels (whole at ratio 2), as far as the screen reaches.
        const QRect area = QRect((c.frame.topLeft() * 2).toPoint(), c.alone.size()).intersected(image.rect());
        const QRect own(QPoint(), area.size());
        const auto rows = InkExtent::rows(c.alone, own, c.background);
        const auto columns = InkExtent::columns(c.alone, own, c.background);
        ASSERT_GE(rows.first, 0);
        if (c.rowsToo) {
            EXPECT_EQ(InkExtent::rows(image, area, c.background), rows);
        }
        EXPECT_EQ(InkExtent::columns(image, area, c.background), columns);
    }
}

// A row measures its texts once, not at every paint: a text changed later, through its setter or
// straight in its field, is measured again, and the title gives the value the room it takes.
TEST(CareerCellViewTest, AChangedTextIsMeasuredAgain)
{
    CareerCellView row;
    row.resize(345, 60);
    row.setTitle(QStringLiteral("就业率"));
    row.setValueText(QStringLiteral("9%"));
    const QRectF shortValue = row.valueRect();
    const QRectF titleBeside = row.titleRect();
    ASSERT_GT(shortValue.width(), 0);
    EXPECT_EQ(row.valueRect(), shortValue) << "asked again, the same";

    row.setValueText(QStringLiteral("98765%"));
    EXPECT_GT(row.valueRect().width(), shortValue.width());
    EXPECT_LT(row.titleRect().right(), titleBeside.right()) << "the title ends before the wider value";

    row.valueText = QStringLiteral("9%");
    EXPECT_EQ(row.valueRect(), shortValue);
    EXPECT_EQ(row.titleRect(), titleBeside);
}

// Sizes are kept for each text in each font: the same words as the title and as the value are each
// measured in their own font, and a second row with the same words measures as the first.
TEST(CareerCellViewTest, TheSameTextIsMeasuredInEachFont)
{
    const QString words = QStringLiteral("平均月薪 8000");
    const QFont valueFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 15);
    const QFont titleFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        CareerCellView row;
        row.resize(345, 60);
        row.setTitle(words);
        row.setValueText(words);
        row.setSubtitle(QStringLiteral("x"));
        const QSize value = QFontMetrics(valueFont, &row).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, words).size();
        const QSize title = QFontMetrics(titleFont, &row).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, words).size();
        ASSERT_NE(value, title);
        EXPECT_EQ(row.valueRect().width(), value.width());
        EXPECT_EQ(row.titleRect().height(), title.height());
    }
}
