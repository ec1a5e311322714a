/*
 * Checks the "me" tab in its signed-out and signed-in forms: header, counters, rows, countdown,
 * and what each of them opens. Most tests first write the stored user settings, then open the tab,
 * then act on it by tap, key, accessibility action or notification, so the order of storing and
 * opening decides which form is built. Results are read from the views, the navigation stacks, the
 * recorded analytics events and the stored settings. Tests that involve the network point the
 * application at a local fake server before anything sends a request. Painted content is also
 * compared with its accessibility items, since no child widget stands for it.
 */
#include "MeTabFixture.h"

#include <QAccessible>
#include <QApplication>

#include "BuildConfig.h"
#include "View/ExactImageView.h"
#include "foundation/AppFolders.h"
#include "foundation/CookieStore.h"
#include "ui/AttributedLabel.h"
#include "ui/TableView.h"

#include <QFileInfo>

#include <QFile>
#include <QJsonArray>
#include <QNetworkCookie>

#include <gtest/gtest.h>

namespace {

// Sign-in completion asks for these two in this order: the profile first, then the collection
// counts.
const QString kGaokaoInfo = QStringLiteral("/api/load_gaokao_info");
const QString kCollectCount = QStringLiteral("/api/native_get_collect_count");

// Wraps the entries in the envelope of a successful answer: code 0, an empty message and the list
// under data.
FakeServer::Reply collectList(const QJsonArray &list)
{
    return FakeServer::Reply::json({{"code", 0}, {"msg", ""}, {"data", QJsonObject{{"collect_list", list}}}});
}

QJsonObject entry(const char *type, int count)
{
    return QJsonObject{{"collect_type", type}, {"count", count}};
}

// The location belongs to the application settings, the track and score to the user settings. Each
// map is read, changed and written back whole, so its other keys survive. An invalid wenli removes
// the key, which lets a test tell a missing track from a stored one.
void storeProfile(const QVariant &location, const QVariant &wenli, const QVariant &score)
{
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", location);
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    QVariantMap u = ToolsUtil::getUserConfig();
    if (wenli.isValid())
        u.insert("user_wenli", wenli);
    else
        u.remove("user_wenli");
    u.insert("user_last_score", score);
    ToolsUtil::saveUserConfigToNSUserDefaults(u);
}

// Needs four texts in column order: school, major, school with major, job. Fewer would read past
// the end of the list.
void storeCounts(const QStringList &counts)
{
    QVariantMap u = ToolsUtil::getUserConfig();
    // The third key is spelt scjmaj, while the server's type for the same counter is schmaj; the
    // two strings cannot be swapped.
    const char *keys[] = {"user_collect_sch_count", "user_collect_major_count", "user_collect_scjmaj_count",
                          "user_collect_job_count"};
    for (int i = 0; i < 4; ++i)
        u.insert(keys[i], counts[i]);
    ToolsUtil::saveUserConfigToNSUserDefaults(u);
}

} // namespace

TEST_F(MeTabTest, SignedOutHeaderOffersSignInAndHidesTheCountsEvenWhenCountsAreStored)
{
    // Stored counts must not show while signed out, so they are put there on purpose before the
    // tab opens.
    storeCounts({"3", "4", "5", "6"});
    auto *tab = showMeTab();
    EXPECT_TRUE(tab->loginButton()->isVisible());
    EXPECT_TRUE(tab->registerButton()->isVisible());
    EXPECT_TRUE(tab->noLoginLabel()->isVisible());
    EXPECT_FALSE(tab->nicknameLabel()->isVisible());
    EXPECT_FALSE(tab->profileLabel()->isVisible());
    EXPECT_FALSE(tab->editButton()->isVisible());
    // The tab's own array holds zeros too, so the stored numbers are not merely hidden behind the
    // labels.
    EXPECT_EQ(tab->collectionCount, QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(countLabels(tab), QStringList({"<hidden>", "<hidden>", "<hidden>", "<hidden>"}));
}

TEST_F(MeTabTest, SignedInHeaderShowsNicknameProfileAndStoredCountsWithZeroAsABlank)
{
    // Signing in and storing come before showMeTab(), because the tab builds its header and
    // counters from what it finds at opening.
    signInStored();
    storeProfile("江苏", "wen", "600");
    storeCounts({"3", "0", "12", "1"});
    auto *tab = showMeTab();
    EXPECT_FALSE(tab->loginButton()->isVisible());
    EXPECT_FALSE(tab->registerButton()->isVisible());
    EXPECT_FALSE(tab->noLoginLabel()->isVisible());
    EXPECT_TRUE(tab->nicknameLabel()->isVisible());
    EXPECT_EQ(tab->nicknameLabel()->text(), "13800138000");
    EXPECT_EQ(tab->profileLabel()->text(), "江苏  文科  600");
    EXPECT_TRUE(tab->editButton()->isVisible());
    // A zero is drawn as one space, which differs from "<hidden>", the helper's word for a counter
    // that shows no count at all.
    EXPECT_EQ(countLabels(tab), QStringList({"3", " ", "12", "1"}));
    // Each counter reads as one button with its title and count.
    EXPECT_EQ(tab->collectCell()->column(2)->accessibleName(), text("user_collect_volunteer") + " 12");
}

TEST_F(MeTabTest, ProfileLineNamesTheArtsTrackOnlyForWen)
{
    const struct
    {
        // The comparison is exact: "WEN" in capitals and a missing value both fall to the science
        // track, like "li".
        QVariant wenli;
        const char *shown;
    } cases[] = {{"wen", "文科"}, {"li", "理科"}, {QVariant(), "理科"}, {"WEN", "理科"}};
    signInStored();
    // One tab serves all four cases, so each new text proves that the open tab reads the settings
    // again.
    auto *tab = showMeTab();
    for (const auto &c : cases) {
        storeProfile("四川", c.wenli, "512");
        // The label is checked with no settle() in between, so the tab has to update within the
        // post itself.
        NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Submit_Gaokao_Info"));
        EXPECT_EQ(tab->profileLabel()->text(), QStringLiteral("四川  %1  512").arg(QString::fromUtf8(c.shown)))
            << c.wenli.toString().toStdString();
    }
}

TEST_F(MeTabTest, CountdownCountsToTheNextSeventhOfJuneOnAFixedClock)
{
    // Whole days up to midnight at the start of 7 June. From 12 December 2026 that is 19 + 31 + 28
    // + 31 + 30 + 31 + 7 = 177. At noon on 6 June half a day is left, which gives 0. On 8 June the
    // target moves to 2028, 365 days ahead.
    const struct
    {
        QDateTime now;
        const char *year;
        const char *days;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 12), QTime(0, 0)), "2027", "177"},
        {QDateTime(QDate(2027, 6, 1), QTime(0, 0)), "2027", "6"},
        {QDateTime(QDate(2027, 6, 6), QTime(12, 0)), "2027", "0"}, // the last two days read 0
        {QDateTime(QDate(2027, 6, 7), QTime(9, 0)), "2027", "0"},  // exam day
        {QDateTime(QDate(2027, 6, 8), QTime(0, 0)), "2028", "365"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        // The fixed time must be in force before the tab opens, and it ends with the round, so the
        // next case sets its own.
        Clock::ScopedNow clock(c.now);
        auto *tab = showMeTab();
        const QString expected = Strings::localizedFormat("home_countdown", {c.year, c.days});
        // The drawn runs show the same words.
        EXPECT_EQ(tab->countdownRuns().string(), expected);
        // The strip paints them: a screen reader meets them as its one text, where they are drawn.
        QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(tab->countdownStrip());
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->childCount(), 1);
        QAccessibleInterface *words = strip->child(0);
        EXPECT_EQ(words->role(), QAccessible::StaticText);
        EXPECT_EQ(words->text(QAccessible::Name), expected);
        // The frame is in the strip's coordinates and may be fractional; it is widened to whole
        // points before it is compared with the screen position.
        const QRect frame = tab->countdownFrame().toAlignedRect();
        EXPECT_EQ(words->rect(), QRect(tab->countdownStrip()->mapToGlobal(frame.topLeft()), frame.size()));
        // Guards against an empty or collapsed frame, which could satisfy the comparison above on
        // both sides.
        EXPECT_GT(frame.width(), 200);
    }
}

// The counters' title is painted in the grey over them: a screen reader meets it as one text where
// it is drawn, across the top of the rows' view, then the counters, then the four rows. A new width
// places the same title again.
TEST_F(MeTabTest, TheCountersTitleIsOneTextOverThemAndStaysThroughAReload)
{
    auto *tab = showMeTab();
    UserRowsView *rows = tab->rowsView();
    QWidget *title = tab->collectTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->parentWidget(), rows);
    EXPECT_EQ(title->geometry(), QRect(0, 0, rows->width(), 30)) << "a grouped table's 30-point header";
    // QRect::bottom() is the last row inside the rectangle, so a title 30 high ends at 29 and the
    // counters may start at 30.
    EXPECT_LE(title->geometry().bottom(), tab->collectCell()->geometry().top());
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(title);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), 1);
    QAccessibleInterface *words = view->child(0);
    EXPECT_EQ(words->role(), QAccessible::StaticText);
    EXPECT_EQ(words->text(QAccessible::Name), Strings::localized("user_my_collect"));
    EXPECT_EQ(words->rect(), QRect(title->mapToGlobal(QPoint(0, 0)), title->size()));

    // In the order they are drawn: the title, the counters, the rows.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(rows);
    ASSERT_NE(list, nullptr);
    // One title, one counter row and four rows. Other tests rely on this order when they reach row
    // i as child 2 + i.
    ASSERT_EQ(list->childCount(), 6);
    EXPECT_EQ(list->child(0)->object(), title);
    EXPECT_EQ(list->child(1)->object(), tab->collectCell());
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(list->child(i)->role(), QAccessible::ListItem) << i;

    // The scale follows the width: 30 * 414 / 375 is 33.12, which becomes 33.
    tab->view()->resize(414, tab->view()->height());
    // The same widget is placed anew. A rebuilt one would leave a screen reader holding an item
    // that is gone.
    EXPECT_EQ(tab->collectTitle(), title);
    EXPECT_EQ(title->geometry(), QRect(0, 0, 414, 33)) << "30 points at 375 wide, scaled";
}

TEST_F(MeTabTest, CounterSignedOutPresentsSignInWithoutAnEvent)
{
    auto *tab = showMeTab();
    // Column 1 is the major counter; its event must be missing below, because the sign-in screen
    // takes the place of the list.
    tapCounter(tab, 1);
    EXPECT_NE(presentedTop<LoginViewController>(), nullptr);
    EXPECT_FALSE(events().contains("me_collect_major"));
}

TEST_F(MeTabTest, CounterSignedInPushesTheCollectionsWithItsKindAndTheCounts)
{
    const struct
    {
        int column;
        int conditionIndex;
        // The condition index is the column plus one, so column 2 opens the list with index 3.
        const char *eventId;
    } cases[] = {{0, 1, "me_collect_sch"}, {1, 2, "me_collect_major"}, {2, 3, "me_collect_schmaj"}, {3, 4, "me_collect_job"}};
    signInStored();
    storeCounts({"3", "0", "12", "1"});
    auto *tab = showMeTab();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.eventId);
        tapCounter(tab, c.column);
        auto *list = pushedTop<CollectionListViewController>();
        // An assertion and not an expectation, since the lines below dereference the pointer.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->conditionIndex, c.conditionIndex);
        EXPECT_EQ(list->counts(), QStringList({"3", "0", "12", "1"}));
        // The me tab's own array, shared: a count changed there is the me tab's count.
        EXPECT_EQ(&list->counts(), &tab->collectionCount);
        EXPECT_TRUE(list->hidesBottomBarWhenPushed());
        EXPECT_EQ(events().last(), c.eventId);
        // Back to the tab, so the next tap lands on the counters and pushedTop() cannot find the
        // previous list.
        rootNav->popViewController(false);
        settle();
    }
}

// The counters are painted by their row, which takes the keyboard once: Tab enters on the first
// column and walks through the others before it leaves the row, Left and Right move as well, and
// Return presses the column the keyboard is on as a tap does.
TEST_F(MeTabTest, KeyboardWalksTheCountersAndPressesTheOneItIsOn)
{
    signInStored();
    storeCounts({"3", "0", "12", "1"});
    auto *tab = showMeTab();
    UserCollectCell *row = tab->collectCell();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->focusPolicy(), Qt::StrongFocus);
    row->setFocus(Qt::TabFocusReason);
    // Focus depends on the window being active, which the window system may grant a little later.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return row->hasFocus(); }));
    EXPECT_EQ(row->keyboardColumn(), 0);
    QTest::keyClick(row, Qt::Key_Tab);
    QTest::keyClick(row, Qt::Key_Tab);
    EXPECT_EQ(row->keyboardColumn(), 2);
    EXPECT_TRUE(row->hasFocus()) << "still within the row";
    // Starting from column 2, Left goes to 1 and two Rights go to 3, the last column.
    QTest::keyClick(row, Qt::Key_Left);
    QTest::keyClick(row, Qt::Key_Right);
    QTest::keyClick(row, Qt::Key_Right);
    EXPECT_EQ(row->keyboardColumn(), 3);
    QTest::keyClick(row, Qt::Key_Right);
    EXPECT_EQ(row->keyboardColumn(), 3) << "the last column stays the last";
    // Shift+Tab walks back inside the row instead of leaving it, as long as a column lies before
    // the current one.
    QTest::keyClick(row, Qt::Key_Backtab);
    EXPECT_EQ(row->keyboardColumn(), 2);
    QTest::keyClick(row, Qt::Key_Return);
    settle();
    auto *list = pushedTop<CollectionListViewController>();
    ASSERT_NE(list, nullptr);
    // Column 2 again gives index 3, the same result as a tap on it.
    EXPECT_EQ(list->conditionIndex, 3);
    EXPECT_EQ(events().last(), "me_collect_schmaj");
    rootNav->popViewController(false);
    settle();
    // Entered backwards on the last column; Tab from there leaves the row. The window may have lost
    // the activation to the collections' request overlay meanwhile.
    row->clearFocus();
    // The row must have lost the focus before it is entered again, otherwise setFocus() changes
    // nothing and the entering direction is not seen.
    settle();
    ASSERT_FALSE(row->hasFocus());
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    // Without an active window the row would be remembered as the focus widget but hasFocus()
    // would stay false.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    // The focus reason tells the row from which side it is entered: Tab starts on column 0,
    // Shift+Tab on column 3.
    row->setFocus(Qt::BacktabFocusReason);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return row->hasFocus(); }));
    EXPECT_EQ(row->keyboardColumn(), 3);
    QTest::keyClick(row, Qt::Key_Tab);
    EXPECT_FALSE(row->hasFocus());
}

// A count that comes in repaints only its own column and changes what the column reads; the same
// count again changes nothing.
TEST_F(MeTabTest, CountsReachTheColumnsAndTheirNames)
{
    signInStored();
    storeCounts({"3", "0", "12", "1"});
    auto *tab = showMeTab();
    UserCollectCell *row = tab->collectCell();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->paintedItemName(1), text("user_collect_major")) << "a count of 0 is not read";
    storeCounts({"3", "7", "12", "1"});
    // Reads the counts back from the settings, with no request to a server.
    tab->reloadCollectionNative();
    EXPECT_EQ(countLabels(tab), QStringList({"3", "7", "12", "1"}));
    EXPECT_EQ(row->paintedItemName(1), text("user_collect_major") + " 7");
    // Called directly on the tab, so this covers the display alone and not the ending of the
    // session.
    tab->handleLogout();
    EXPECT_EQ(countLabels(tab), QStringList({"<hidden>", "<hidden>", "<hidden>", "<hidden>"}));
    EXPECT_EQ(row->paintedItemName(0), text("user_collect_school")) << "a hidden count is not read";
}

TEST_F(MeTabTest, SignInCompletionLoadsTheProfileThenTurnsSignedInAndStoresTheCounts)
{
    FakeServer server;
    pointAt(server.baseUrl());
    server.setReply(kGaokaoInfo, ok());
    // The types map to counters by name and not by position. "zhineng" is the job count and "zyb"
    // the number of forms, which has no column; "other" stands for a type the tab does not know.
    server.setReply(kCollectCount, collectList({entry("sch", 4), entry("major", 0), entry("schmaj", 2),
                                                entry("zhineng", 7), entry("zyb", 3), entry("other", 9)}));
    // The profile is stored and the tab opened while still signed out, so the change of form
    // further down comes from the notification.
    storeProfile("江苏", "li", "580");
    auto *tab = showMeTab();
    // The settings are written before the post, as the handler takes the token for its requests
    // from them.
    signInStored("tok-9");
    setUser("user_wenli", "li");
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    // The job count arrives with the second answer, so once it is stored both requests have been
    // made.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return user("user_collect_job_count") == "7"; }));
    settle();

    const QList<FakeServer::Request> requests = server.requests();
    // Exactly two: neither request may be repeated, and the order is checked by index below.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, kGaokaoInfo);
    EXPECT_EQ(requests[0].queryValue("token"), "tok-9");
    EXPECT_EQ(requests[1].path, kCollectCount);
    EXPECT_EQ(requests[1].queryValue("token"), "tok-9");
    // The stored track goes along with the count request under the short name wl.
    EXPECT_EQ(requests[1].queryValue("wl"), "li");

    EXPECT_TRUE(tab->nicknameLabel()->isVisible());
    EXPECT_FALSE(tab->loginButton()->isVisible());
    EXPECT_EQ(tab->profileLabel()->text(), "江苏  理科  580");
    // Kept in column order whatever the order of the answer; the 0 stays "0" here and turns into a
    // blank in the label.
    EXPECT_EQ(tab->collectionCount, QStringList({"4", "0", "2", "7"}));
    EXPECT_EQ(countLabels(tab), QStringList({"4", " ", "2", "7"}));
    EXPECT_EQ(user("user_collect_sch_count"), "4");
    EXPECT_EQ(user("user_collect_scjmaj_count"), "2");
    EXPECT_EQ(user("user_form_list_count"), "3");
}

TEST_F(MeTabTest, FailedProfileRequestStillTurnsSignedInAndAsksForTheCounts)
{
    FakeServer server;
    pointAt(server.baseUrl());
    // The connection is dropped without an answer, which is a failure of transport and not an
    // error code from the server.
    server.setReply(kGaokaoInfo, FakeServer::Reply::closeConnection());
    server.setReply(kCollectCount, collectList({entry("sch", 2)}));
    auto *tab = showMeTab();
    signInStored();
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    // A stored count proves that the second request was sent even though the first one failed.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return user("user_collect_sch_count") == "2"; }));
    EXPECT_TRUE(tab->nicknameLabel()->isVisible());
    EXPECT_FALSE(tab->loginButton()->isVisible());
}

TEST_F(MeTabTest, CountAnswersThatChangeNoCounter)
{
    const struct
    {
        const char *name;
        FakeServer::Reply reply;
        // The value expected afterwards. "1" is what each round stores beforehand, so it means
        // left as it was.
        const char *formCount;
    } cases[] = {
        {"only a form count", collectList({entry("zyb", 5)}), "5"},
        {"empty list", collectList({}), "1"},
        {"failed", FakeServer::Reply::closeConnection(), "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each round, so the request count starts at 0 and waiting for 2 has the
        // same meaning every time.
        FakeServer server;
        pointAt(server.baseUrl());
        server.setReply(kGaokaoInfo, ok());
        server.setReply(kCollectCount, c.reply);
        signInStored();
        // Stored before the tab opens, so its array starts with these numbers and any unwanted
        // reset to zero would show.
        storeCounts({"3", "0", "12", "1"});
        setUser("user_form_list_count", "1");
        auto *tab = showMeTab();
        NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 2; }));
        settle();
        // The result of the wait is ignored on purpose: it just allows up to half a second for the
        // store, and the next line reports a wrong value. Where "1" is expected it returns at
        // once.
        TestUtil::waitUntil([&] { return user("user_form_list_count") == c.formCount; }, 500);
        EXPECT_EQ(user("user_form_list_count"), c.formCount);
        EXPECT_EQ(tab->collectionCount, QStringList({"3", "0", "12", "1"}));
        EXPECT_EQ(user("user_collect_sch_count"), "3");
        // The overlay does not belong to the tab, so one left by the failed request could reach
        // into the next round.
        ProgressHUD::dismiss();
    }
}

TEST_F(MeTabTest, SignOutEndsTheServerSessionTheCookiesAndEveryLoginKey)
{
    FakeServer server;
    pointAt(server.baseUrl());
    server.setReply(QStringLiteral("/logout.do"), ok());
    signInStored("tok-out");
    storeCounts({"3", "1", "12", "1"});
    setUser("user_form_list_count", "2");
    QFile file(AccountSession::sessionFilePath());
    // The folder may not exist yet on a fresh run, and opening the file for writing does not
    // create it.
    ASSERT_TRUE(AppFolders::ensure(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("sessionid=abc; domain=127.0.0.1; path=/\n");
    file.close();
    // This is the session cookie to be removed. The next two share just its host or just its name,
    // so removing by one of these alone would take too much.
    QNetworkCookie session("sessionid", "abc");
    session.setDomain("127.0.0.1");
    session.setPath("/");
    QNetworkCookie otherName("theme", "dark");
    otherName.setDomain("127.0.0.1");
    QNetworkCookie otherHost("sessionid", "zzz");
    otherHost.setDomain("example.org");
    CookieStore::shared().setCookies({session, otherName, otherHost});

    auto *tab = showMeTab();
    int logouts = 0;
    QObject counter;
    // The notification is counted, so a sign-out that announces itself twice fails as well.
    NotificationCenter::defaultCenter().addObserver(&counter, AccountSession::kLogout, [&](const QVariant &) { ++logouts; });
    AccountSession::signOut();
    settle();

    EXPECT_EQ(logouts, 1);
    for (const QString &key : AccountSession::kLoginKeys)
        EXPECT_FALSE(ToolsUtil::getUserConfig().contains(key)) << key.toStdString();
    // The counters are set to "0" and not removed, unlike the login keys above.
    for (const QString &key : AccountSession::kCountKeys)
        EXPECT_EQ(user(key), "0") << key.toStdString();
    EXPECT_FALSE(QFile::exists(AccountSession::sessionFilePath()));
    QStringList left;
    for (const QNetworkCookie &c : CookieStore::shared().cookies())
        left.append(QString::fromUtf8(c.name() + "@" + c.domain().toUtf8()));
    // Both neighbours of the session cookie survive, in the order in which they were set.
    EXPECT_EQ(left, QStringList({"theme@127.0.0.1", "sessionid@example.org"}));
    // The request goes over a socket and is waited for separately; the local state above is
    // checked without waiting for the server's answer.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.lastRequest().path, "/logout.do");
    // The token still reaches the server although the same call wipes the stored login, so it has
    // to be read before the wiping.
    EXPECT_EQ(server.lastRequest().queryValue("token"), "tok-out");

    EXPECT_TRUE(tab->loginButton()->isVisible());
    EXPECT_FALSE(tab->nicknameLabel()->isVisible());
    EXPECT_EQ(countLabels(tab), QStringList({"<hidden>", "<hidden>", "<hidden>", "<hidden>"}));
    // The store is shared by the whole program, so the cookies left here would otherwise be seen
    // by later tests.
    CookieStore::shared().clear();
}

TEST_F(MeTabTest, SignOutWithNothingStoredSendsNothingAndStillAnnouncesIt)
{
    FakeServer server;
    pointAt(server.baseUrl());
    int logouts = 0;
    QObject counter;
    // Observers still need the announcement when nobody was signed in, since it is what brings
    // views back to their signed-out form.
    NotificationCenter::defaultCenter().addObserver(&counter, AccountSession::kLogout, [&](const QVariant &) { ++logouts; });
    AccountSession::signOut();
    settle();
    EXPECT_EQ(logouts, 1);
    // With no stored token there is no session to end, so the server is not asked.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(user("user_didLogin").toBool());
}

TEST_F(MeTabTest, RowsOpenSettingsFeedbackAndTheStoreReview)
{
    auto *tab = showMeTab();
    UserRowsView *rows = tab->rowsView();
    ASSERT_EQ(rows->rowCount(), 4);
    // The names are listed in row order, because the loop matches them by index.
    const QStringList names = {text("user_item_setting"), text("setting_user_feedback"), text("user_item_share"),
                               text("user_item_comment")};
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(rows);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < rows->rowCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows->row(i).title, names[i]);
        // The title and the counters are children 0 and 1, so the first row is child 2.
        QAccessibleInterface *item = list->child(2 + i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name), names[i]);
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }

    tapRow(rows, UserMainViewController::SettingsRow);
    auto *settings = pushedTop<SettingViewController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->hidesBottomBarWhenPushed());
    // Each pushed screen is popped before the next tap, which needs the rows in front.
    rootNav->popViewController(false);
    settle();

    tapRow(rows, UserMainViewController::FeedbackRow);
    ASSERT_NE(pushedTop<FeedbackViewController>(), nullptr);
    rootNav->popViewController(false);
    settle();

    tapRow(rows, UserMainViewController::ShareRow);
    // The row records its event all the same, as the list of events below shows.
    EXPECT_EQ(rootNav->topViewController(), tab) << "sharing opens nothing yet";

    tapRow(rows, UserMainViewController::ReviewRow);
    // The opener remembers the address it was given, so the test can read it without a store
    // application.
    const QUrl review = SystemURLOpener::lastOpenedURLForTesting();
    EXPECT_EQ(review.scheme(), "itms-apps");
    EXPECT_TRUE(review.toString().endsWith(QString::fromUtf8(BuildConfig::kStoreId)));
    // Read before the press below, which may record an event of its own and shift the last four.
    EXPECT_EQ(events().mid(events().size() - 4),
              QStringList({"me_setting", "setting_feedback", "me_share", "me_comment"}));

    // A screen reader's press opens what the tap opens.
    list->child(2 + UserMainViewController::SettingsRow)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Lets the push finish before the stack is looked at, as after the taps above.
    settle();
    EXPECT_NE(pushedTop<SettingViewController>(), nullptr);
}

// The keyboard reaches the rows once, after the header's buttons and before the counters; Down
// starts on the first row and Return presses the one it is on.
TEST_F(MeTabTest, KeyboardWalksTheRowsAndPressesTheOneItIsOn)
{
    signInStored();
    auto *tab = showMeTab();
    UserRowsView *rows = tab->rowsView();
    EXPECT_EQ(rows->focusPolicy(), Qt::StrongFocus);
    // Qt's focus chain also holds widgets that take no focus, such as labels, so these are passed
    // over to find what Tab would reach.
    QWidget *next = tab->editButton()->nextInFocusChain();
    while (next && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, rows);
    next = rows->nextInFocusChain();
    while (next && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    // The counters lie above the rows on the screen but come after them in the keyboard's order.
    EXPECT_EQ(next, tab->collectCell());

    rows->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rows->hasFocus(); }));
    QTest::keyClick(rows, Qt::Key_Down);
    // Entering with Tab marks no row yet; the first Down chooses row 0, not row 1.
    EXPECT_EQ(rows->keyboardRow(), int(UserMainViewController::SettingsRow));
    EXPECT_TRUE(rows->isRowHighlighted(UserMainViewController::SettingsRow));
    QTest::keyClick(rows, Qt::Key_Down);
    EXPECT_EQ(rows->keyboardRow(), int(UserMainViewController::FeedbackRow));
    QTest::keyClick(rows, Qt::Key_Return);
    settle();
    EXPECT_NE(pushedTop<FeedbackViewController>(), nullptr);
}

TEST_F(MeTabTest, HeaderButtonsPresentSignInAndRegistrationWithTheirEvents)
{
    auto *tab = showMeTab();
    tap(tab->loginButton());
    EXPECT_NE(presentedTop<LoginViewController>(), nullptr);
    // The sign-in screen covers the tab, so it is closed before the register button is tapped.
    presentedTop<LoginViewController>()->dismissViewController(false);
    settle();
    tap(tab->registerButton());
    EXPECT_NE(presentedTop<RegisterViewController>(), nullptr);
    // Just the last two events are compared, so those recorded while the tab opened do not matter.
    EXPECT_EQ(events().mid(events().size() - 2), QStringList({"me_login", "me_register"}));
}

// The tab's rows are set once per open, painted by one view (no widget per row), and look as a
// grouped table's did: white rows on the grey, a gap between the counters and the settings row and
// between it and the others.
TEST_F(MeTabTest, TheRowsAreSetOnceAndLieOnTheGreyInTheirSections)
{
    auto *tab = showMeTab();
    UserRowsView *rows = tab->rowsView();
    // The generation is expected to be 1 after opening; a second setting of the items would raise
    // it and mean the rows were built twice.
    EXPECT_EQ(rows->paintedItemsGeneration(), 1u);
    EXPECT_TRUE(rows->findChildren<TableViewCell *>().size() == 1 && rows->findChild<TableViewCell *>() == tab->collectCell())
        << "the counters are the one row widget";
    // At 375 wide: the title 30, the counters 95, then a 15-point gap before each section's 60-point rows.
    const int width = rows->width();
    EXPECT_EQ(tab->collectCell()->geometry(), QRect(0, 30, width, 95));
    // The counters end at 30 + 95 = 125. A gap of 15 puts the settings row at 140, ending at 200;
    // another gap gives 215, and the last two follow without one at 275 and 335.
    const QList<QRect> expected = {QRect(0, 140, width, 60), QRect(0, 215, width, 60), QRect(0, 275, width, 60),
                                   QRect(0, 335, width, 60)};
    for (int i = 0; i < rows->rowCount(); ++i)
        EXPECT_EQ(rows->rowRect(i), expected.value(i)) << i;

    const QImage image = rows->grab().toImage();
    // Takes a point in the view's units and scales it to image pixels, so the test also holds on a
    // screen with a higher pixel ratio.
    const auto at = [&](QPoint p) { return image.pixelColor(p * image.devicePixelRatio()); };
    // Rows 0 and 1 are the ones with a gap above them. Four points above the row lies in the
    // 15-point gap, four points below its top edge is inside the row.
    for (int i : {0, 1}) {
        const QRect row = rows->rowRect(i);
        EXPECT_EQ(at(QPoint(row.center().x(), row.top() - 4)), QColor(246, 246, 246)) << i;
        EXPECT_EQ(at(QPoint(row.right() - 60, row.top() + 4)), QColor(Qt::white)) << i;
    }
}

// The default avatar is rounded once for the program: a second tab shows the same round picture,
// transparent outside its circle and opaque inside it.
TEST_F(MeTabTest, TheRoundAvatarIsMadeOnceAndReusedByTheNextOpen)
{
    showMeTab();
    // A copy of the pixmap shares its data and keeps its cache key, so it can be compared after
    // another tab is shown.
    const QPixmap first = me->avatarView()->image();
    ASSERT_FALSE(first.isNull());
    const QImage picture = first.toImage();
    // A square's corners lie outside the circle drawn in it and must be clear, while its centre
    // must be solid.
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2).alpha(), 255);
    EXPECT_EQ(picture.width(), picture.height());

    showMeTab();
    // Equal keys mean the same shared pixmap data. A picture rounded again would look alike but
    // carry a new key.
    EXPECT_EQ(me->avatarView()->image().cacheKey(), first.cacheKey());
}

// Signed in at open, the signed-out prompt and its buttons are not made; a sign-out makes them in
// their place: shown where a signed-out open shows them, before the signed-in texts among the
// header's views, reached by the keyboard in order, and the button still presents the sign-in.
TEST_F(MeTabTest, ASignOutAfterASignedInOpenMakesThePromptWhereASignedOutOpenHasIt)
{
    auto *out = showMeTab();
    // Kept as plain rectangles, so nothing of the first tab is needed once the second one is open.
    const QRect loginPlace = out->loginButton()->geometry();
    const QRect registerPlace = out->registerButton()->geometry();
    const QRect promptPlace = out->noLoginLabel()->geometry();

    signInStored();
    auto *tab = showMeTab();
    QWidget *header = tab->nicknameLabel()->parentWidget();
    // Searched by object name in the header itself, so the check rests on which widgets exist and
    // not on the tab's accessor.
    EXPECT_EQ(header->findChild<QWidget *>("meLoginButton"), nullptr);
    // The prompt and both buttons are created here, after the signed-in labels, so their place
    // among the children has to be arranged and does not follow from the order of creation.
    tab->handleLogout();
    settle();
    ActionButton *login = tab->loginButton();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(tab->registerButton()->isVisible());
    EXPECT_TRUE(tab->noLoginLabel()->isVisible());
    EXPECT_FALSE(tab->nicknameLabel()->isVisible());
    // Same place to the point as in the tab that was opened signed out.
    EXPECT_EQ(login->geometry(), loginPlace);
    EXPECT_EQ(tab->registerButton()->geometry(), registerPlace);
    EXPECT_EQ(tab->noLoginLabel()->geometry(), promptPlace);
    // The order of the children is also their stacking order in Qt. The expected one is prompt,
    // sign-in button, nickname.
    const QObjectList parts = header->children();
    EXPECT_LT(parts.indexOf(login), parts.indexOf(tab->nicknameLabel()));
    EXPECT_LT(parts.indexOf(tab->noLoginLabel()), parts.indexOf(login));
    QWidget *next = login->nextInFocusChain();
    while (next && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    // A widget made later joins the focus chain at its end unless it is moved, so the step from
    // the sign-in to the register button is checked.
    EXPECT_EQ(next, tab->registerButton());
    // A tap on the late-made button shows that it was connected as well as placed.
    tap(login);
    EXPECT_NE(presentedTop<LoginViewController>(), nullptr);
}
