// Every screen a person reaches from the first launch, read as a screen reader reads it: the whole
// accessible tree of the window at each stop, against the stand-in server.
#include "ShellFixture.h"
#include "TabStrip.h"

#include "AccessibleTreeAudit.h"
#include "DevServerProcess.h"
#include "HomeTab.h"
#include "TestUtil.h"

#include "Controller/Career/CareerViewController.h"
#include "Controller/Collect/CollectionListViewController.h"
#include "Controller/Form/FormDetailViewController.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Controller/Form/NewForm/FirstNewFormView.h"
#include "Controller/HomePage/WellViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/Search/SearchTabPager.h"
#include "Controller/Search/SearchViewController.h"
#include "Controller/Test/TestContentViewController.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/Test/TestResultViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"
#include "View/SwitchView.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/NodeTableView.h"
#include "ui/TableView.h"
#include "ui/TabBarController.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pins where looksLikeKey draws the line, one string to a row. Underscores, camel case, an "@2x"
// suffix and a ".png" ending each mark a key; Chinese words, bare capitals such as "ESTP" and
// plain numbers do not. "A 喜欢人多热闹" is there because a Latin letter beside Chinese words must not
// turn an answer into a key.
TEST(AccessibleTreeAuditTest, KeysAndFileNamesAreToldFromWords)
{
    struct Case
    {
        const char *name;
        bool key;
    };
    const Case cases[] = {{"volunteer_progress_one", true}, {"analyzeEnroll", true}, {"icon_back@2x", true},
                          {"personal_time.png", true},      {"loadingGif", true},    {"收藏", false},
                          {"ESTP", false},                  {"A 喜欢人多热闹", false}, {"(3/3)", false},
                          {"640", false},                   {"已收藏", false},        {"北京大学 3", false}};
    for (const Case &c : cases)
        EXPECT_EQ(AccessibleTreeAudit::looksLikeKey(QString::fromUtf8(c.name)), c.key) << c.name;
}

// Builds one small window with four different faults, one control out of reach and one good
// button, then repairs the four and reads it again. The total of 4 shows that the hidden and the
// good button add nothing; the four filters show that each fault is reported once, in words of its
// own.
TEST(AccessibleTreeAuditTest, UnnamedControlsKeyNamesAndTabsWithoutStateAreFaultsHiddenPartsAreNot)
{
    QWidget screen;
    screen.resize(375, 667);
    auto *unnamed = new QPushButton(&screen);
    unnamed->setGeometry(0, 0, 44, 44);
    auto *keyed = new QLabel(QStringLiteral("volunteer_progress_one"), &screen);
    keyed->setGeometry(0, 50, 200, 20);
    // A single space is text, yet nothing to read out, so it is reported as "blank" and not as "no
    // name".
    auto *blank = new QLabel(QStringLiteral(" "), &screen);
    blank->setGeometry(0, 80, 200, 20);
    // Named and visible, so its height of 4 is the one thing wrong with it.
    auto *sliver = new QPushButton(QStringLiteral("收藏"), &screen);
    sliver->setGeometry(0, 110, 200, 4);
    auto *hidden = new QPushButton(&screen); // unnamed, but nobody can reach it
    hidden->setGeometry(0, 120, 44, 44);
    auto *fine = new QPushButton(QStringLiteral("开始测试"), &screen);
    fine->setGeometry(0, 170, 200, 44);
    // Showing the window shows its children too, so the unnamed button is hidden after that and
    // before the tree is read.
    screen.show();
    hidden->hide();
    const QStringList faults = AccessibleTreeAudit::faultsUnder(&screen);
    EXPECT_EQ(faults.size(), 4) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(faults.filter(QStringLiteral("no name")).size(), 1);
    EXPECT_EQ(faults.filter(QStringLiteral("volunteer_progress_one")).size(), 1);
    EXPECT_EQ(faults.filter(QStringLiteral("blank")).size(), 1);
    EXPECT_EQ(faults.filter(QStringLiteral("too small")).size(), 1);
    // Two faults are mended and two taken out of sight. The "0" also shows that a single digit is
    // enough for a label to count as named.
    unnamed->setAccessibleName(QStringLiteral("返回"));
    keyed->hide();
    blank->setText(QStringLiteral("0"));
    sliver->hide();
    EXPECT_TRUE(AccessibleTreeAudit::faultsUnder(&screen).isEmpty());
}

// Runs the real app against a server process of its own and walks it by pushing screens onto the
// home tab's stack. The helpers share `delegate`, so they follow whatever the window shows at the
// moment.
class AccessibleTreeTest : public ShellTest
{
protected:
    // The server has to be up before the addresses are set, since they are built from its
    // baseUrl(). That address must end in a slash: "api/" and "account/" are joined straight to
    // it. A failed start is fatal here, so gtest skips the test body.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        const QString base = devServer.baseUrl();
        ServerUtil::setApiBase(base + "api/");
        ServerUtil::setWebHost(base);
        ServerUtil::setAccountSite(base + "account/");
        ServerUtil::setAccountApiHost(base + "account/");
        // The config is saved as a whole map, so it is read first and one entry is added; saving a
        // fresh map would hand over nothing but the location.
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert("current_location", QStringLiteral("河南"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    }

    // The first spin lets queued work run and drop its old screens, the flush deletes them, and
    // the second spin handles what the deletions set off. It waits a fixed time, so anything that
    // depends on a server answer needs waitUntil first.
    static void settle()
    {
        TestUtil::spin(50);
        flushDeletes();
        TestUtil::spin(50);
    }

    // Reads the whole window at one stop; every fault is reported with the stop's name.
    void audit(const char *stop)
    {
        // Settling first keeps screens that are on their way out from being read. The check below
        // is an EXPECT, so a stop with faults does not keep the later stops from being read.
        settle();
        const QStringList faults = AccessibleTreeAudit::faultsUnder(delegate->window());
        EXPECT_TRUE(faults.isEmpty()) << stop << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }

    // Null while the root is something other than the tab bar, as it is during the welcome panel.
    // That makes it a check that the first launch is over as well as a getter.
    TabBarController *tabs() const { return qobject_cast<TabBarController *>(delegate->window()->rootViewController()); }
    NavigationController *homeNav() const { return tabs() ? qobject_cast<NavigationController *>(tabs()->viewControllers().value(0)) : nullptr; }

    // Null both when there is no home stack and when another kind of screen is on top, so a wait
    // can poll it until the expected screen arrives.
    template <class T>
    T *top() const
    {
        return homeNav() ? qobject_cast<T *>(homeNav()->topViewController()) : nullptr;
    }

    // Needs the tab bar as root. The screen goes onto the home tab's stack whichever tab is
    // selected, which is why the walk returns to tab 0 before it pushes. The push is not animated.
    template <class T>
    T *push(T *screen)
    {
        homeNav()->pushViewController(screen, false);
        settle();
        return screen;
    }

    void popToHome()
    {
        homeNav()->popToRootViewController(false);
        settle();
    }

    // Signs in without the sign-in screen: asks for a code, registers with the code the server
    // kept for that number, and stores the token where the app looks for it. The request must be
    // answered before smsCodeFor is called, or there may be no code to fetch yet.
    void signIn()
    {
        const QString mobile = QStringLiteral("13912345671");
        bool sent = false;
        UserNetworkUtil().userGetAuthCode({{"mobile", mobile}, {"authtype", "reg"}},
                                          [&](const std::optional<QJsonObject> &) { sent = true; });
        // Only tells that an answer came, whatever it says; a refused request shows up below as an
        // empty token.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return sent; }));
        QString token;
        bool done = false;
        UserNetworkUtil().userRegister({{"account", mobile}, {"password", "secret123"}, {"authCode", devServer.smsCodeFor(mobile)}},
                                       [&](const std::optional<QJsonObject> &answer) {
                                           // Set before the answer is looked at, so that a failed
                                           // registration ends the wait at once and is caught by
                                           // the token check instead of by a timeout.
                                           done = true;
                                           if (answer)
                                               token = answer->value("data").toObject().value("token").toString();
                                       });
        ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
        ASSERT_FALSE(token.isEmpty());
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert("user_didLogin", true);
        user.insert("user_token", token);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }

    // gtest makes a new fixture object for each test, so accounts and forms made in one test are
    // not on the server of the next.
    DevServerProcess devServer;
};

// One long walk whose order matters, since each stage leaves state for the next: no score, then a
// stored score, then a stored test result, then a signed-in user. Moving a stage changes what the
// screens after it show.
TEST_F(AccessibleTreeTest, EveryScreenFromTheFirstLaunchReadsWithNamesAndTabStates)
{
    // The first launch: the welcome panel, then the wizard's first step.
    AppDelegate *d = launch();
    auto *panel = qobject_cast<FirstNewFormView *>(d->window()->rootViewController()->view());
    ASSERT_NE(panel, nullptr);
    audit("welcome");
    // Its pictures only decorate: the words beside them are read instead, each a text where it is
    // drawn, and then the start button.
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(panel);
        ASSERT_NE(iface, nullptr);
        // The texts take indexes 0 to TextCount - 1 and the button comes last, at TextCount. The
        // exact count is what shows that no picture has slipped in as a child.
        ASSERT_EQ(iface->childCount(), FirstNewFormView::TextCount + 1);
        for (int i = 0; i < FirstNewFormView::TextCount; ++i) {
            QAccessibleInterface *text = iface->child(i);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->role(), QAccessible::StaticText);
            EXPECT_EQ(text->text(QAccessible::Name), panel->textRuns(FirstNewFormView::Text(i)).string());
            // textFrame is in the panel's coordinates while an accessible rect is in screen
            // coordinates, hence the shift by the panel's global origin. The one pixel of slack
            // below allows for rounding: a text rect starting at 21 still holds a frame rounded to
            // 20.
            const QRectF frame = panel->textFrame(FirstNewFormView::Text(i)).translated(panel->mapToGlobal(QPoint(0, 0)));
            EXPECT_TRUE(text->rect().adjusted(-1, -1, 1, 1).contains(frame.toRect())) << i;
        }
        EXPECT_EQ(iface->child(FirstNewFormView::TextCount)->object(), panel->startButton());
    }
    QTest::mouseClick(panel->startButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(d->window()->presentedViewControllers().size(), 1);
    auto *wizardNav = qobject_cast<NavigationController *>(d->window()->presentedViewControllers().first());
    ASSERT_NE(wizardNav, nullptr);
    auto *wizard = qobject_cast<AINewFormViewController *>(wizardNav->topViewController());
    ASSERT_NE(wizard, nullptr);
    audit("wizard, first step");

    // Leaving the wizard: score entry over the home tab, for there is no score yet.
    wizard->clickDoneToReturnHome();
    settle();
    ASSERT_NE(tabs(), nullptr);
    ASSERT_EQ(d->window()->presentedViewControllers().size(), 1);
    auto *modal = qobject_cast<NavigationController *>(d->window()->presentedViewControllers().first());
    ASSERT_NE(modal, nullptr);
    auto *input = qobject_cast<InputViewController *>(modal->topViewController());
    ASSERT_NE(input, nullptr);
    audit("score entry");
    input->gotoBack();
    settle();
    // Score entry was left by going back, so the profile is stored directly; the home tab and the
    // screens after it are then read with a score in place.
    HomeTab::storeProfile("600", "li");

    // The two tabs.
    audit("home tab");
    tabs()->setSelectedIndex(1);
    audit("me tab, signed out");
    tabs()->setSelectedIndex(0);
    settle();

    // The school finder and the search with its two tabs.
    push(new SearchSchoolViewController);
    audit("school finder");
    auto *search = push(new SearchViewController);
    ASSERT_NE(search->tabPager(), nullptr);
    SearchTabPager *pager = search->tabPager();
    // The right tab goes first and the left one second, so the second click has to move the
    // selection. The accessible children run from left to right: left is 0, right is 1.
    for (const bool left : {false, true}) {
        // Both tabs are areas of the one pager widget, so the click is sent to the pager and aimed
        // by tabRect.
        QTest::mouseClick(pager, Qt::LeftButton, {}, pager->tabRect(left).center());
        settle();
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(pager);
        ASSERT_NE(row, nullptr);
        QAccessibleInterface *a = row->child(left ? 0 : 1);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::PageTab);
        EXPECT_EQ(a->text(QAccessible::Name), pager->tabTitle(left));
        EXPECT_TRUE(a->state().selected) << pager->tabTitle(left).toStdString();
        audit(qPrintable(QStringLiteral("search, tab %1").arg(pager->tabTitle(left))));
    }
    popToHome();

    // The school page and each of its tabs.
    auto *school = new SchoolViewController;
    school->schId = QStringLiteral("10001");
    push(school);
    // The tabs come with the server's answer, so the strip may be missing or incomplete just after
    // the push. Tapping by index is meaningful only once all four are there.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return school->switchView() && school->switchView()->tabCount() == 4; }, 10000));
    for (int i = 0; i < 4; ++i) {
        TabStrip::tap(school->switchView(), i);
        settle();
        QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(school->switchView());
        ASSERT_NE(strip, nullptr);
        QAccessibleInterface *tab = strip->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_TRUE(tab->state().selected) << i;
        audit(qPrintable(QStringLiteral("school page, tab %1").arg(i)));
    }
    popToHome();

    // A career's page.
    auto *career = new CareerViewController;
    career->zhinengId = QStringLiteral("30001");
    push(career);
    // Without rows the audit would read an empty page and find nothing to fault.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return career->tableView() && career->tableView()->count() > 0; }, 10000));
    audit("career page");
    popToHome();

    // The personality test: its intro, a question, and the result once a type is stored.
    auto *intro = push(new TestMainViewController);
    audit("test intro");
    ASSERT_NE(intro->view()->findChild<QPushButton *>(QStringLiteral("testStartButton")), nullptr);
    QTest::mouseClick(intro->view()->findChild<QPushButton *>(QStringLiteral("testStartButton")), Qt::LeftButton);
    settle();
    ASSERT_NE(top<TestContentViewController>(), nullptr);
    audit("test question");
    popToHome();
    // With a stored type the same entry screen leads on to the result by itself, so the second
    // push is followed by a wait for the result screen and then for its first answer.
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert("cp_result", "INTJ");
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    push(new TestMainViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<TestResultViewController>() != nullptr; }, 10000));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<TestResultViewController>()->answersReceived() >= 1; }, 10000));
    audit("test result");
    popToHome();

    // Signed in: the me tab's counts, the collections with each of their tabs, a form made by hand
    // and the name asked for when leaving it.
    signIn();
    tabs()->setSelectedIndex(1);
    audit("me tab, signed in");
    tabs()->setSelectedIndex(0);
    settle();
    auto *collections = push(new CollectionListViewController);
    // Only direct children of the view are taken, which leaves out buttons deeper in the lists;
    // the role check then keeps the tabs among them.
    const QList<QPushButton *> buttons = collections->view()->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
    int tabsSeen = 0;
    for (QPushButton *button : buttons) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button);
        if (!button->isVisible() || !a || a->role() != QAccessible::PageTab)
            continue;
        ++tabsSeen;
        button->click();
        settle();
        EXPECT_TRUE(a->state().selected) << button->text().toStdString();
        audit(qPrintable(QStringLiteral("collections, tab %1").arg(button->text())));
    }
    // Without this the test would pass even if no button had the tab role and the loop had audited
    // nothing.
    EXPECT_GE(tabsSeen, 3);
    popToHome();

    auto *form = new FormDetailViewController;
    form->isManually = true;
    push(form);
    // The editor starts without form data; reading it before the data is in would miss the form's
    // rows.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !form->record()->formDataDict.isEmpty(); }, 10000));
    audit("form editor");
    // Going back from a form made by hand brings up the name prompt, which is the last stop. The
    // prompt is then answered by its localized title, so the test follows the strings table.
    form->gotoBack();
    settle();
    ASSERT_NE(AlertController::current(), nullptr);
    audit("form name prompt");
    AlertController::current()->triggerAction(Strings::localized("action_sure"));
    settle();

}

} // namespace
