// Phone-size pictures of each slot picker with sample rows, for people to look at; a few pixels
// are checked.
#include "FormPickerFixture.h"

#include "Screenshot.h"

#include "Controller/Form/FormSearchMajorViewController.h"
#include "Controller/Form/FormSearchSchoolViewController.h"
#include "Controller/Form/FormSelectCollectedMajViewController.h"
#include "Controller/Form/FormSelectCollectedSchViewController.h"
#include "Controller/Form/FormSelectMajorViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "ui/SearchBar.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Carries the fields of the picker cards and those of the search rows together, so one object can
// serve either kind of answer.
QJsonObject realSchool(const char *id, const char *name, const char *loc, double ratio, int rank, bool recommend)
{
    return QJsonObject{{"sch_id", id}, {"sch_name", name}, {"sch_loc", loc}, {"safe_ratio", ratio},
                       {"toudang_year", 2016}, {"toudang_score", 612}, {"is_predict", false},
                       {"sch_rank_index", rank}, {"salary_ratio", 0.26}, {"is_recommend", recommend},
                       {"avg_score_li", 640}, {"avg_score_wen", 618}, {"score_year_li", 2016},
                       {"sch_rank_name", QStringLiteral("综合排名第%1名").arg(rank)}, {"sch_type", "综合"}};
}

QJsonArray realSchools()
{
    // The rows cover the special texts as well as plain ones: 0.995 reads 99% because fractions
    // are dropped, while the ratio of -1 and the rank of 0 in the last row both read "-".
    return QJsonArray{realSchool("10284", "南京大学", "江苏·南京", 0.42, 5, true),
                      realSchool("10335", "浙江大学", "浙江·杭州", 0.18, 3, false),
                      realSchool("10487", "华中科技大学", "湖北·武汉", 0.995, 8, false),
                      realSchool("10533", "中南大学", "湖南·长沙", -1, 0, false)};
}

QJsonArray realMajors()
{
    auto m = [](const char *id, const char *name, int salary, int people, int avg, bool recommend) {
        return QJsonObject{{"major_id", id}, {"major_name", name}, {"salary", salary}, {"people_cnt", people},
                           {"avg_score", avg}, {"avg_year", 2016}, {"is_recommend", recommend},
                           {"job_wide", "较宽"}};
    };
    // The second major has a head count of -1 and the third a salary and average of 0, values
    // whose texts fall back to "-".
    return QJsonArray{m("080901", "计算机科学与技术", 9800, 120, 628, true), m("070101", "数学与应用数学", 7600, -1, 615, false),
                      m("020101", "经济学", 0, 45, 0, false)};
}

// Serves the same four schools and three majors from every endpoint, so each screen's wait can
// name an exact row count.
class FormPickerScreenshotTest : public FormPickerTest
{
protected:
    void SetUp() override
    {
        FormPickerTest::SetUp();
        // The rows stand in the answer twice: the recommended and collected pickers read them from
        // under "data", the search pickers from the top-level "list". One reply therefore fits all
        // three school endpoints, and the next one all three major endpoints.
        const QJsonObject schools{{"code", 0}, {"data", QJsonObject{{"sch_list", realSchools()}}}, {"list", realSchools()}};
        const QJsonObject majors{{"code", 0}, {"data", QJsonObject{{"major_list", realMajors()}}}, {"list", realMajors()}};
        server.setReply("/api/zyb_recommend_sch", FakeServer::Reply::json(schools));
        server.setReply("/api/zyb_collected_sch", FakeServer::Reply::json(schools));
        server.setReply("/api/search_school", FakeServer::Reply::json(schools));
        server.setReply("/api/zyb_recommend_major", FakeServer::Reply::json(majors));
        server.setReply("/api/zyb_collected_major", FakeServer::Reply::json(majors));
        server.setReply("/api/search_major", FakeServer::Reply::json(majors));
    }

    // Dismisses the progress display and settles before saving, so that no spinner or message
    // covers the rows. The size check guards the pixel positions, which assume a window of 375 by
    // 667.
    QImage shoot(const QString &name)
    {
        EXPECT_EQ(window->size(), QSize(375, 667));
        ProgressHUD::dismiss();
        settle();
        return Screenshot::save(window.get(), name);
    }

    // Samples the widget's centre shifted by the offset, both in window units. The picture has two
    // pixels per unit, so the window point (100, 50) is read at pixel (200, 100).
    QColor pixel(const QImage &image, QWidget *w, QPoint offset = {}) const
    {
        return image.pixelColor(w->mapTo(window.get(), w->rect().center() + offset) * 2);
    }

    // Returns without waiting for the answer; callers wait for the row count themselves.
    void searchFor(FormSearchBaseViewController *screen, const QString &keyword)
    {
        screen->searchBar()->textField()->setText(keyword);
        QTest::keyClick(screen->searchBar()->textField(), Qt::Key_Return);
        settle();
    }
};

TEST_F(FormPickerScreenshotTest, SchoolPickerAndItsSecondLevelPickers)
{
    auto *picker = new FormSelectSchoolViewController;
    picker->batch = QStringLiteral("bk1");
    openOverOpener(picker);
    // No school ids were given to the picker, so none of the four served schools is left out.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 4; }));
    QImage image = shoot("form_select_school");
    EXPECT_EQ(image.size(), QSize(750, 1334));
    // Schools are in section 1. Section 0 holds the entry that opens the collected schools, tapped
    // further down.
    TableViewCell *card = picker->tableView()->cellForRow(TableViewIndexPath{1, 0});
    ASSERT_NE(card, nullptr);
    // In a cell 100 units high the centre is at y 49 and the offset is 49, so the sample is at y
    // 98, one unit above the last row.
    EXPECT_EQ(pixel(image, card, {0, card->height() / 2 - 1}), QColor(246, 246, 246)); // the grey between cards
    EXPECT_EQ(pixel(image, card, {-40, 20}), QColor(Qt::white));                      // inside the card

    tapRow(picker->tableView(), 0, 0);
    auto *collected = qobject_cast<FormSelectCollectedSchViewController *>(top());
    ASSERT_NE(collected, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return collected->schoolList.size() == 4; }));
    shoot("form_select_collected_school");
    // Back to the first-level picker, so that the search opens over it and not over the collected
    // list.
    nav->popViewController(false);
    settle();

    picker->gotoSearch();
    settle();
    auto *search = qobject_cast<FormSearchSchoolViewController *>(top());
    ASSERT_NE(search, nullptr);
    searchFor(search, QStringLiteral("大学"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return search->schoolList.size() == 4; }));
    shoot("form_search_school");
}

// Walks the same route as the school test: first-level picker, collected list, back, then keyword
// search.
TEST_F(FormPickerScreenshotTest, MajorPickerAndItsSecondLevelPickers)
{
    auto *picker = new FormSelectMajorViewController;
    picker->schoolId = QStringLiteral("10284");
    openOverOpener(picker);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->majorList.size() == 3; }));
    QImage image = shoot("form_select_major");
    TableViewCell *card = picker->tableView()->cellForRow(TableViewIndexPath{1, 0});
    ASSERT_NE(card, nullptr);
    // Six units above the cell's last row: with a height of 100, y is 49 + 44 = 93.
    EXPECT_EQ(pixel(image, card, {0, card->height() / 2 - 6}), QColor(Qt::white)); // the card, under its texts

    tapRow(picker->tableView(), 0, 0);
    auto *collected = qobject_cast<FormSelectCollectedMajViewController *>(top());
    ASSERT_NE(collected, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return collected->majorList.size() == 3; }));
    shoot("form_select_collected_major");
    nav->popViewController(false);
    settle();

    picker->gotoSearch();
    settle();
    auto *search = qobject_cast<FormSearchMajorViewController *>(top());
    ASSERT_NE(search, nullptr);
    searchFor(search, QStringLiteral("学"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return search->majorList.size() == 3; }));
    image = shoot("form_search_major");
    TableViewCell *row = search->tableView()->cellForRow(TableViewIndexPath{0, 0});
    ASSERT_NE(row, nullptr);
    // The badge is found by its object name, so renaming it in the row breaks this lookup.
    auto *badge = row->findChild<QLabel *>("salaryBadge");
    ASSERT_NE(badge, nullptr);
    // Sampled eight units above the badge's centre, away from its middle, where the first major's
    // 9800 would be drawn.
    EXPECT_EQ(pixel(image, badge, {0, -8}), QColor(0, 175, 240)); // the blue salary badge
}

} // namespace
