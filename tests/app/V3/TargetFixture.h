/*
 * Gives the filter tests a window, a navigation stack and a scripted server, plus helpers that tap
 * rows, read labels and collect the requests sent. A test normally stores settings first, calls
 * open(), works the picker with the tap helpers and confirm(), then calls leave() and reads
 * storedFilter(). Animations, message durations and the server address are process-wide settings,
 * so SetUp changes them and TearDown puts them back. Most helpers settle the event loop before
 * they return, so the next line sees the result of the step.
 */
#pragma once

#include "FakeServer.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/V3/TargetViewController.h"
#include "Network/ServerUtil.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/BarButtonItem.h"
#include "ui/DimmingView.h"
#include "ui/NavigationController.h"
#include "ui/PagingScrollView.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/Toolbar.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// Counts "Notification_Home_Refresh_Data" and notes the filter stored when it was posted.
class RefreshCounter : public QObject
{
public:
    // Observes from construction on, so where a test creates it decides which posts are counted.
    RefreshCounter()
    {
        NotificationCenter::defaultCenter().addObserver(this, RecommendFilter::kRefreshNotification,
                                                        [this](const QVariant &) {
                                                            // The filter is read inside the callback, so
                                                            // filterAtPost shows what a listener would have
                                                            // found at that moment, which a later read could not
                                                            // tell.
                                                            ++count;
                                                            filterAtPost = storedFilter();
                                                        });
    }
    static QVariantMap storedFilter()
    {
        // Reads the settings afresh on each call. A missing key gives an empty map, since toMap()
        // on an invalid QVariant returns one.
        return ToolsUtil::getUserConfig().value(RecommendFilter::kSettingsKey).toMap();
    }
    int count = 0;
    QVariantMap filterAtPost;
};

// The intent filter screen pushed onto a navigation stack in a phone window, in a fresh home, with
// animations off and the count requests answered by a fake server (12 schools, 34 majors unless a
// test scripts otherwise).
class TargetScreenTest : public AppHomeTest
{
protected:
    // The path as the server sees it, with the "api/" that SetUp appends to the base address. It
    // both scripts the reply and picks the count requests out of the log.
    static inline const QString kCountPath = QStringLiteral("/api/native_get_recommond");

    void SetUp() override
    {
        // With animations off, a short settle() is enough after a tap. A test that turns them on
        // has to wait for the end state itself.
        Animations::setEnabled(false);
        // Stretched so that a message is still up when a test gets round to reading its status.
        ProgressHUD::setDurationScaleForTesting(100.0);
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        answerCounts(12, 34);
    }

    void TearDown() override
    {
        // The window goes first, while the server and its address are still in place, and the
        // flush then finishes the deletions it posted. The global settings are restored last, so
        // no screen of this test is alive to see them change.
        window.reset();
        flushDeletes();
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    static QJsonObject countAnswer(int schools, int majors)
    {
        // The shape of a successful answer: code 0 and both totals inside "data". The failure
        // tests leave out or change one of these parts.
        return QJsonObject{{"code", 0}, {"msg", ""}, {"data", QJsonObject{{"sch_total", schools}, {"major_total", majors}}}};
    }
    // Replaces the reply for the count path until the next call. A request already being answered
    // is a matter for the server, so a test that changes replies midway first waits for the
    // earlier request to arrive.
    void answerCounts(int schools, int majors) { server.setReply(kCountPath, FakeServer::Reply::json(countAnswer(schools, majors))); }

    // Pumping events in a test body need not run deleteLater() deletions, so they are sent by
    // hand; nullptr means for any receiver. Without this a QPointer could still be set after its
    // screen was popped.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void settle() { TestUtil::spin(30); }

    static void setUser(const QString &key, const QVariant &value)
    {
        // The save call takes a whole map, so the current one is read and extended. Saving just
        // the new entry would lose what earlier calls stored.
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static QVariantMap storedFilter() { return RefreshCounter::storedFilter(); }

    // The bodies (form fields) of the count requests received so far.
    QList<QVariantMap> countBodies() const
    {
        QList<QVariantMap> bodies;
        for (const FakeServer::Request &r : server.requests()) {
            // Requests to other paths are skipped, so first() and last() of the result are counts
            // whatever else the screen asks for.
            if (r.path != kCountPath)
                continue;
            QVariantMap body;
            for (const QString &name : r.partNames())
                body.insert(name, r.partValue(name));
            bodies.append(body);
        }
        return bodies;
    }
    int countRequests() const { return int(countBodies().size()); }

    // Pushes the screen as the dashboard does, with `dict` as the opener's request dictionary (none:
    // the screen starts from the settings), and waits for the first count.
    TargetViewController *open(std::shared_ptr<QVariantMap> dict = {}, bool waitForCount = true)
    {
        // A second open() in one test replaces the window here; the new one is built before the
        // old one is destroyed.
        window = std::make_unique<AppWindow>();
        nav = new NavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->activateWindow();
        target = new TargetViewController;
        // Set before the push, since the first count is made from it. The pointer is shared, so a
        // test that kept its own copy sees the screen's edits.
        target->paramDict = std::move(dict);
        // Taken before the push so that the wait below needs a new request, not one left from an
        // earlier open() in the same test.
        const int before = countRequests();
        nav->pushViewController(target, false);
        settle();
        if (waitForCount) {
            // Waits for the default total of 12. A test that scripts another first answer must
            // pass waitForCount = false: after answerCounts(5, 6) this wait would run out and
            // fail.
            EXPECT_TRUE(TestUtil::waitUntil([&] { return target->schoolCount == 12 && countRequests() > before; }));
        }
        return target;
    }

    void leave()
    {
        // Popped without animation, then settled, then flushed, so what the screen does on leaving
        // is done and its deferred deletions are carried out before the test looks at the
        // settings.
        nav->popViewController(false);
        settle();
        flushDeletes();
    }

    static void tap(QWidget *widget)
    {
        // The event is sent straight to the widget, at its centre, even if something else lies
        // above it on the screen. A passing tap is therefore no proof that a finger could reach
        // the widget.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    static TableViewCell *cellAt(TableView *table, int row)
    {
        // A row far down may have no cell until it is scrolled into view. The table stays scrolled
        // afterwards, and the result can be null for a row that does not exist.
        table->scrollToRow({0, row}, TableView::ScrollPosition::Middle);
        settle();
        return table->cellForRow({0, row});
    }
    static void tapRow(TableView *table, int row)
    {
        TableViewCell *cell = cellAt(table, row);
        // An ASSERT in a helper leaves just the helper: the failure is recorded and the calling
        // test goes on.
        ASSERT_NE(cell, nullptr) << "row " << row;
        tap(cell);
    }
    // The row of the picker that shows this text.
    int pickerRowNamed(const QString &name) const
    {
        // The first match wins. In the region picker 北京 therefore means row 2, the hot city, and
        // the province row 11 of the same name cannot be reached by name.
        for (int i = 0; i < target->pickDataList.size(); ++i)
            if (TargetOptionTables::optionName(target->pickDataList[i]) == name)
                return i;
        ADD_FAILURE() << "no picker row " << name.toStdString();
        // No valid row, so tapRow finds no cell for it and reports a second failure.
        return -1;
    }
    void tapPicker(const QString &name) { tapRow(target->pickerTableView(), pickerRowNamed(name)); }
    void tapSchoolRow(int row) { tapRow(target->leftTableView(), row); }
    void tapMajorRow(int row)
    {
        // isSelectLeftOrRight is true while the school tab is chosen. The tab has to be switched
        // before the right table is used, because that table is null until its page is first
        // needed.
        if (target->isSelectLeftOrRight)
            tap(target->rightButton());
        tapRow(target->rightTableView(), row);
    }
    void confirm() { tap(target->sureItem()); }
    void cancel() { tap(target->cancelItem()); }

    // The ticks the picker draws, by row.
    QList<int> drawnTicks()
    {
        // Collects what the cells draw, not what the controller holds in pickSelectIndexPaths, so
        // a test can check that the two agree.
        QList<int> ticked;
        for (int row = 0; row < target->pickDataList.size(); ++row) {
            TableViewCell *cell = cellAt(target->pickerTableView(), row);
            if (cell && cell->accessoryType() == TableViewCell::AccessoryType::Checkmark)
                ticked.append(row);
        }
        // The loop scrolled through the list; going back to the top gives the following steps a
        // known position.
        target->pickerTableView()->setContentOffset(0);
        return ticked;
    }

    // A row's label as a screen reader reads it (the row paints it).
    QString rowLabel(TableView *table, int row)
    {
        // A missing cell or accessibility interface gives an empty string, which then fails the
        // caller's comparison instead of crashing.
        TableViewCell *cell = cellAt(table, row);
        QAccessibleInterface *iface = cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
        return iface ? iface->text(QAccessible::Name) : QString();
    }

    // Declared before the window, so it is destroyed after it and outlives any request a screen
    // still has open.
    FakeServer server;
    std::unique_ptr<AppWindow> window;
    // The two guarded pointers own nothing and turn null when the object dies, which is how a test
    // shows that a popped screen was really released.
    QPointer<NavigationController> nav;
    QPointer<TargetViewController> target;
};
