/*
 * Puts the me tab on screen for tests, taps it with real mouse events and reads back what it
 * shows. A test first stores the state it wants, for instance with signInStored(), then calls
 * showMeTab(), and then taps rows or counters. Screens opened from there are found with
 * pushedTop(), which looks in rootNav, or presentedTop(), which looks in window. Both give null
 * when another kind of screen is on top, so callers check the pointer before using it.
 */
#pragma once

#include "AccountFixture.h"

#include "Controller/Collect/CollectionListViewController.h"
#include "Controller/User/FeedbackViewController.h"
#include "Controller/User/SettingViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Service/AccountSession.h"
#include "View/UserCollectCell.h"
#include "View/UserRowsView.h"
#include "foundation/Clock.h"
#include "foundation/SystemURLOpener.h"
#include "services/AnalyticsRecorder.h"
#include "ui/FadingNavigationController.h"
#include "ui/TableView.h"
#include "ui/PaintedTextView.h"
#include "ui/TableViewCell.h"

#include <QLabel>

// The me tab at the root of its fading navigation controller in a phone window, in a fresh home,
// with the system's address opener only recording.
class MeTabTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        SystemURLOpener::setRecordingForTesting(true);
    }

    void TearDown() override
    {
        SystemURLOpener::setRecordingForTesting(false);
        AccountTest::TearDown();
    }

    UserMainViewController *showMeTab()
    {
        // Each call builds a new screen and makes it the root, so a pointer from an earlier call
        // must not be used afterwards.
        me = new UserMainViewController;
        rootNav = new FadingNavigationController(me);
        window->setRootViewController(rootNav);
        settle();
        flushDeletes();
        return me;
    }

    static void signInStored(const QString &token = QStringLiteral("tok-1"))
    {
        // The whole map is read, changed and written back, so stored keys not named here keep
        // their values. Nothing is sent to a server.
        QVariantMap u = ToolsUtil::getUserConfig();
        u.insert("user_didLogin", true);
        u.insert("user_token", token);
        u.insert("user_nickName", "13800138000");
        u.insert("user_gender", "1");
        u.insert("user_userLogo", "https://img.example/a.png");
        ToolsUtil::saveUserConfigToNSUserDefaults(u);
    }

    // A press and a release over the middle of the row, as a person taps it.
    static void tapRow(UserRowsView *rows, int row)
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the caller still has
        // to check that the tap had its effect.
        ASSERT_NE(rows, nullptr);
        ASSERT_LT(row, rows->rowCount());
        const QRect frame = rows->rowRect(row);
        ASSERT_TRUE(rows->rect().contains(frame)) << "the row lies in its view";
        QTest::mouseClick(rows, Qt::LeftButton, {}, frame.center());
        settle();
    }

    template <class T>
    T *pushedTop() const
    {
        return rootNav ? qobject_cast<T *>(rootNav->topViewController()) : nullptr;
    }

    template <class T>
    T *presentedTop() const
    {
        const QList<ViewController *> presented = window->presentedViewControllers();
        auto *nav = presented.isEmpty() ? nullptr : qobject_cast<NavigationController *>(presented.last());
        return nav ? qobject_cast<T *>(nav->topViewController()) : nullptr;
    }

    static QStringList events()
    {
        QStringList out;
        for (const AnalyticsRecorder::Event &e : AnalyticsRecorder::recordedEvents())
            out.append(e.eventId);
        return out;
    }

    static QStringList countLabels(UserMainViewController *screen)
    {
        QStringList out;
        UserCollectCell *row = screen->collectCell();
        // One entry per column, hidden counts included, keeps list positions equal to column
        // indexes. Without a row the list is empty.
        for (int i = 0; row && i < row->columnCount(); ++i)
            out.append(row->column(i)->isCountShown() ? row->column(i)->countText() : QStringLiteral("<hidden>"));
        return out;
    }

    // A press and a release over the middle of the counter's column, as a person taps it.
    static void tapCounter(UserMainViewController *screen, int index)
    {
        UserCollectCell *row = screen->collectCell();
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->column(index), nullptr);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->column(index)->frame().center().toPoint());
        settle();
    }

    QPointer<UserMainViewController> me;
};
