// The select screen's tabs, pages, notifications, incomplete-data alert and row taps.
#include "SelectFixture.h"

#include "Screenshot.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "Model/SchoolMajorInfo.h"
#include "View/Select/SelectBatchView.h"
#include "View/Select/SelectMajorCoverView.h"
#include "View/Select/SelectMultiView.h"
#include "View/Select/SelectPageView.h"
#include "View/Select/SelectRadioButton.h"
#include "View/Select/SelectSchoolCoverView.h"
#include "View/Select/UIButtonWithRichLabel.h"
#include "foundation/NotificationCenter.h"
#include "foundation/SystemURLOpener.h"
#include "ui/AccessibleTraits.h"
#include "ui/PagingScrollView.h"
#include "ui/RichTextLabel.h"
#include "ui/TableViewCell.h"

#include <gtest/gtest.h>

namespace {

class SelectScreen : public SelectScreenTest
{
protected:
    UIButtonWithRichLabel *tab(int i) const
    {
        UIButtonWithRichLabel *tabs[] = {select->schoolTabButton(), select->majorTabButton(), select->wishTabButton()};
        return tabs[i];
    }
    int shownPage() const { return select->mainScrollView()->contentOffset() / qMax(1, select->mainScrollView()->width()); }
    void expectSelected(int page)
    {
        EXPECT_EQ(select->currentPage, page);
        EXPECT_EQ(shownPage(), page);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(AccessibleTraits::isSelectedPageTab(tab(i)), i == page) << i;
            const QColor colour = i == page ? QColor(0, 170, 240) : QColor(181, 181, 181);
            EXPECT_EQ(tab(i)->richLabel()->baseTextColor(), colour) << i;
            // Drawn in it: the title's first word is in the base colour.
            EXPECT_EQ(tab(i)->richLabel()->attributedText().colorAt(0), colour) << i;
        }
        EXPECT_EQ(select->tabSignView()->x(), tab(page)->x());
    }
};

} // namespace

TEST_F(SelectScreen, TabsSwipesAndTheNotificationShowTheirPage)
{
    open();
    expectSelected(0);
    tap(tab(2));
    expectSelected(2);
    tap(tab(2)); // a second tap on the selected tab keeps everything
    expectSelected(2);
    tap(tab(1));
    expectSelected(1);
    NotificationCenter::defaultCenter().post(SelectMainViewController::kSelectSchool, 2);
    settle();
    expectSelected(2);
    NotificationCenter::defaultCenter().post(SelectMainViewController::kSelectSchool, 0);
    settle();
    expectSelected(0);

    // A swipe that comes to rest on the major page selects its tab.
    PagingScrollView *pager = select->mainScrollView();
    pager->setContentOffset(pager->width(), false);
    emit pager->didEndDecelerating();
    settle();
    expectSelected(1);
}

// The major and wish answers name their counts on the tabs at once; their pages keep them as they
// came and make their sort buttons, list and rows when they come into view: by a tab, or by a drag
// that shows part of the page (and not of the one past it).
TEST_F(SelectScreen, PagesBesideTheShownOneMakeTheirRowsWhenTheyComeIntoView)
{
    open();
    SelectPageView *majors = select->page(1);
    SelectPageView *wishes = select->page(2);
    for (int list : {1, 2})
        EXPECT_EQ(select->list(list)->rowCount(), 20) << list;
    EXPECT_TRUE(majors->majorList.isEmpty()) << "kept as it came until the page comes into view";
    EXPECT_TRUE(wishes->wishList.isEmpty());
    EXPECT_TRUE(tab(1)->accessibleName().contains(QStringLiteral("(45)"))) << qPrintable(tab(1)->accessibleName());
    EXPECT_FALSE(select->page(0)->rowsHeld());
    EXPECT_GT(select->page(0)->curTableView()->numberOfRows(0), 0);
    EXPECT_NE(select->page(0)->leftSortButton(), nullptr);
    for (SelectPageView *p : {majors, wishes}) {
        EXPECT_TRUE(p->rowsHeld());
        EXPECT_EQ(p->curTableView(), nullptr) << "its list is made when it comes into view";
        EXPECT_EQ(p->leftSortButton(), nullptr);
    }

    PagingScrollView *pager = select->mainScrollView();
    pager->setContentOffset(pager->width() / 2, false);
    settle();
    EXPECT_FALSE(majors->rowsHeld());
    ASSERT_NE(majors->curTableView(), nullptr);
    ASSERT_EQ(majors->majorList.size(), 20);
    EXPECT_EQ(majors->majorList.first()->majorName, QStringLiteral("专业0"));
    EXPECT_EQ(majors->majorList.last()->majorName, QStringLiteral("专业19"));
    EXPECT_EQ(select->list(1)->rowCount(), 20) << "its rows are counted once";
    EXPECT_EQ(majors->curTableView()->numberOfRows(0), majors->majorList.size());
    EXPECT_FALSE(majors->curTableView()->visibleCells().isEmpty());
    ASSERT_NE(majors->middleSortButton(), nullptr);
    EXPECT_TRUE(majors->leftSortButton()->isChecked()) << "made with the first sort chosen";
    EXPECT_EQ(majors->selectConditionButton()->text(), Strings::localizedFormat("select_select_major", {0, 4}));
    // Made while the page is on screen, they show with it.
    for (QWidget *made : std::initializer_list<QWidget *>{majors->curTableView(), majors->leftSortButton(),
                                                         majors->middleSortButton(), majors->rightSortButton(),
                                                         majors->selectConditionButton()})
        EXPECT_TRUE(made->isVisible()) << qPrintable(made->objectName());
    EXPECT_TRUE(majors->curTableView()->visibleCells().first()->isVisible());
    EXPECT_TRUE(wishes->rowsHeld()) << "the wish page is still out of sight";
    EXPECT_EQ(wishes->curTableView(), nullptr);

    tap(tab(2));
    expectSelected(2);
    EXPECT_FALSE(wishes->rowsHeld());
    EXPECT_EQ(wishes->wishList.size(), 20);
    EXPECT_EQ(wishes->curTableView()->numberOfRows(0), wishes->wishList.size());
    TableViewCell *first = wishes->curTableView()->cellForRow({0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->accessibleName().isEmpty());
}

// A page out of sight keeps the answers of its latest first page only: a school hand-back asks for the
// wishes again, and the wish page, when it comes into view, shows the new answer's rows and no others.
TEST_F(SelectScreen, APageOutOfSightShowsTheRowsOfItsLatestAnswer)
{
    open();
    const int wishesBefore = int(requestsTo(kWishes).size());
    server.setResponder(kWishes, [](const FakeServer::Request &r) {
        QJsonObject answer = page(r, "sch_major_list", 5);
        QJsonObject data = answer.value(QStringLiteral("data")).toObject();
        QJsonArray rows = data.value(QStringLiteral("sch_major_list")).toArray();
        rows.append(QStringLiteral("not a row")); // only objects make rows
        data.insert(QStringLiteral("sch_major_list"), rows);
        answer.insert(QStringLiteral("data"), data);
        return FakeServer::Reply::json(answer);
    });
    select->gotoSelect({{"loc_name", "河南"}}, 0, 1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kWishes).size() > wishesBefore; }));
    ASSERT_TRUE(idle());
    settle();
    SelectPageView *wishes = select->page(2);
    ASSERT_TRUE(wishes->rowsHeld());
    EXPECT_EQ(select->list(2)->rowCount(), 5);
    EXPECT_TRUE(select->list(2)->isAtEnd()) << "a short page ends the list";
    EXPECT_TRUE(tab(2)->accessibleName().contains(QStringLiteral("(5)"))) << qPrintable(tab(2)->accessibleName());

    tap(tab(2));
    EXPECT_FALSE(wishes->rowsHeld());
    ASSERT_EQ(wishes->wishList.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(wishes->wishList.at(i)->majorName, QStringLiteral("专业%1").arg(i)) << i;
    EXPECT_EQ(select->list(2)->rowCount(), 5);
    EXPECT_EQ(wishes->curTableView()->numberOfRows(0), 5);
}

TEST_F(SelectScreen, TheAddScoreButtonOfTheScoreListGoesToTheScoreTab)
{
    open();
    ASSERT_EQ(tabs->selectedIndex(), 1);
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Goto_Add_Score"), QVariant());
    settle();
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(SelectScreen, TheIncompleteDataAlertShowsUntilAcknowledgedAndKeepsOtherSettings)
{
    struct Case
    {
        const char *province;
        bool alert;
    };
    for (const Case &c : {Case{"湖北", true}, Case{"北京", true}, Case{"新疆", true}, Case{"河南", false}}) {
        QVariantMap app = ToolsUtil::getAppConfig();
        app.remove("user_know_province_data_incompleted");
        app.insert("current_location", QString::fromUtf8(c.province));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        open();
        EXPECT_EQ(AlertController::current() != nullptr, c.alert) << c.province;
        EXPECT_EQ(select->noDataFlag, c.alert) << c.province;
        if (AlertController *alert = AlertController::current()) {
            EXPECT_EQ(alert->message(), Strings::localized("select_alert_province_data_incompleted"));
            // Another key is saved while the alert is up; acknowledging must not lose it.
            setApp("some_other_key", "kept");
            ASSERT_TRUE(alert->triggerAction(Strings::localized("action_i_know")));
            settle();
            const QVariantMap saved = ToolsUtil::getAppConfig();
            EXPECT_EQ(saved.value("user_know_province_data_incompleted"), "YES");
            EXPECT_EQ(saved.value("some_other_key"), "kept");
        }
        window.reset();
        settle();
    }
    // Acknowledged once: never again.
    setApp("current_location", QStringLiteral("湖北"));
    open();
    ASSERT_NE(AlertController::current(), nullptr);
    AlertController::current()->triggerAction(Strings::localized("action_i_know"));
    window.reset();
    settle();
    open();
    EXPECT_EQ(AlertController::current(), nullptr);
}

// The alert lies over the window: when the screen that showed it goes (the window's root replaced),
// the alert goes too, unanswered, so it does not stay over the next screen and is asked again.
TEST_F(SelectScreen, TheIncompleteDataAlertGoesWithItsScreenUnanswered)
{
    setApp("current_location", QStringLiteral("湖北"));
    open();
    QPointer<AlertController> alert = AlertController::current();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->window(), window.get());

    window->setRootViewController(new NavigationController(new BaseViewController));
    TestUtil::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return select.isNull();
    });
    ASSERT_TRUE(select.isNull());
    EXPECT_TRUE(alert.isNull());
    EXPECT_EQ(AlertController::current(), nullptr);
    EXPECT_TRUE(window->findChildren<AlertController *>().isEmpty());
    EXPECT_FALSE(ToolsUtil::getAppConfig().contains("user_know_province_data_incompleted"));

    window.reset();
    settle();
    open();
    EXPECT_NE(AlertController::current(), nullptr) << "unanswered, it is asked again";
}

TEST_F(SelectScreen, ARowOpensItsAddressWhereItBelongs)
{
    SystemURLOpener::setRecordingForTesting(true);
    ServerUtil::setWebHost(QStringLiteral("http://127.0.0.1:8642/"));
    open();
    // A page of the web host opens inside, on the screen's stack, without the tab bar.
    select->page(0)->schoolList.first()->url = QStringLiteral("http://127.0.0.1:8642/school/10001");
    select->page(0)->reloadData();
    TableView *table = select->page(0)->curTableView();
    table->scrollToRow({0, 0});
    settle();
    tap(table->cellForRow({0, 0}));
    auto *web = qobject_cast<WebContentViewController *>(select->navigationController()->topViewController());
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->url.startsWith(QStringLiteral("http://127.0.0.1:8642/school/10001"))) << qPrintable(web->url);
    EXPECT_TRUE(web->hidesBottomBarWhenPushed());
    select->navigationController()->popViewController(false);
    settle();

    // Any other address goes to the browser; one that is not http(s) opens nowhere.
    tap(tab(1));
    TableView *majors = select->page(1)->curTableView();
    tap(majors->cellForRow({0, 0}));
    EXPECT_EQ(SystemURLOpener::lastOpenedURLForTesting(), QUrl(QStringLiteral("http://127.0.0.1/row/0")));
    EXPECT_EQ(select->navigationController()->topViewController(), select.data());
    select->page(1)->majorList.first()->url = QStringLiteral("file:///etc/passwd");
    tap(majors->cellForRow({0, 0}));
    EXPECT_EQ(select->navigationController()->topViewController(), select.data());
    EXPECT_EQ(SystemURLOpener::lastOpenedURLForTesting(), QUrl(QStringLiteral("http://127.0.0.1/row/0")));
    SystemURLOpener::setRecordingForTesting(false);
}

TEST_F(SelectScreen, TheFilterButtonsOpenTheirPanelsWhoseOkNarrowsTheList)
{
    setApp("current_location", "湖北");
    open();
    tap(select->page(0)->selectConditionButton());
    auto *school = qobject_cast<SelectSchoolCoverView *>(select->coverView(0));
    ASSERT_NE(school, nullptr);
    EXPECT_TRUE(school->isVisible());
    ASSERT_NE(select->backgroundMaskView(), nullptr);
    EXPECT_TRUE(select->backgroundMaskView()->isVisible());

    // The band above the head bar closes the panel and asks for nothing.
    const int schoolsBefore = int(requestsTo(kSchools).size());
    tap(school->closeBand());
    EXPECT_FALSE(school->isVisible());
    EXPECT_EQ(int(requestsTo(kSchools).size()), schoolsBefore);

    tap(select->page(0)->selectConditionButton());
    EXPECT_EQ(select->coverView(0), school) << "the panel is kept with its choices";
    Screenshot::save(window.get(), QStringLiteral("select_screen_school_panel"));
    for (QPushButton *type : school->schoolTypeView->buttons())
        if (type->text() == QStringLiteral("师范"))
            tap(type);
    tap(school->batchView->radioButtons().last()); // a vocational batch of the student's province
    tap(school->okButton());
    ASSERT_TRUE(answered(kSchools, schoolsBefore));
    EXPECT_EQ(lastBody(kSchools).value("sch_type"), "师范");
    EXPECT_FALSE(school->isVisible());
    EXPECT_EQ(select->page(0)->selectConditionButton()->text(),
              Strings::localizedFormat("select_select_school", {4, 9}));

    // The major panel, made after the batch choice, offers that batch's categories.
    tap(tab(1));
    tap(select->page(1)->selectConditionButton());
    auto *major = qobject_cast<SelectMajorCoverView *>(select->coverView(1));
    ASSERT_NE(major, nullptr);
    EXPECT_TRUE(major->isVisible());
    EXPECT_EQ(major->typeView->buttons().size(), 19);
    Screenshot::save(window.get(), QStringLiteral("select_screen_major_panel"));
    EXPECT_EQ(select->page(2)->selectConditionButton(), nullptr) << "the wish page has no filter";
}
