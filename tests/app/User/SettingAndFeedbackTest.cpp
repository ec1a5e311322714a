/*
 * Checks the settings screen, the developer server switch, the feedback form and the painted rows
 * of the lists. The screen tests push real controllers onto the navigation stack, work them by
 * tap, key or accessibility action, and read the outcome from the stack, the stored configuration,
 * the recorded events and a fake server. The drawing tests render a view at ratio 2 and compare it
 * with a reference built in another way. Signing in has to come before the settings screen is
 * opened, because its rows are read once, as it loads.
 */
#include "MeTabFixture.h"
#include "InkExtent.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/User/DevConfigViewController.h"
#include "View/Form/PlacedLabel.h"
#include "View/UserItemCell.h"
#include "ui/ExactPlacement.h"
#include "ui/BarButtonItem.h"
#include "foundation/AppFolders.h"
#include "foundation/BundleInfo.h"
#include "ui/AlertController.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Request paths as the fake server receives them. Logout goes to the web host, so it still arrives
// there after the API base has been switched to another server.
const QString kFeedback = QStringLiteral("/api/feedback");
const QString kLogoutPath = QStringLiteral("/logout.do");

// Has no server of its own: a test that counts requests creates one and points the app at it
// before acting.
class SettingTest : public MeTabTest
{
protected:
    // Takes the user's way, through the settings row of the me tab. The result is null if some
    // other controller ended up on top, so callers check it before use.
    SettingViewController *openSettings()
    {
        showMeTab();
        tapRow(me->rowsView(), UserMainViewController::SettingsRow);
        return pushedTop<SettingViewController>();
    }

    // Leaves a stored session behind, so that the sign-out tests can check whether the file
    // survives (cancel) or is removed (exit). The folder is made first because opening a file for
    // writing does not create its directories. The data is on disk once `file` goes out of scope
    // and closes.
    static void writeSessionFile()
    {
        QFile file(AccountSession::sessionFilePath());
        AppFolders::ensure(QFileInfo(file).absolutePath());
        file.open(QIODevice::WriteOnly);
        file.write("sessionid=abc; domain=127.0.0.1; path=/\n");
    }
};

class FeedbackTest : public MeTabTest
{
protected:
    // The base set-up runs first, as rootNav is used right after it. The app is pointed at the
    // server before the screen exists, so nothing the screen does can go to another address.
    void SetUp() override
    {
        MeTabTest::SetUp();
        pointAt(server.baseUrl());
        screen = new FeedbackViewController;
        rootNav->pushViewController(screen, false);
        settle();
    }

    // Inserts the content at the cursor, so a second call adds to the text instead of replacing
    // it. An empty contact leaves that field untouched.
    void fill(const QString &content, const QString &contact)
    {
        screen->contentTextView()->setFocus();
        screen->contentTextView()->insertPlainText(content);
        if (!contact.isEmpty())
            type(screen->contactTextField(), contact);
        settle();
    }

    // Also false after the popped screen has been deleted: the guarded pointer is null by then,
    // while the stack still has a controller on top.
    bool stillOpen() const { return rootNav->topViewController() == screen.data(); }

    FakeServer server;
    QPointer<FeedbackViewController> screen;
};

} // namespace

// Signed out there are three rows. Signing in adds the sign-out row at index 3, the number by
// which the sign-out tests tap it. The second round opens the screen anew, since one that is
// already loaded keeps its rows.
TEST_F(SettingTest, RowsFollowTheLoginStateAtLoadAndAreBuiltOnce)
{
    const struct
    {
        bool signedIn;
        QStringList rows;
    } cases[] = {
        {false, {text("setting_check_update"), text("setting_about_us"), text("setting_user_protocol")}},
        {true, {text("setting_check_update"), text("setting_about_us"), text("setting_user_protocol"),
                text("setting_user_logout")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.signedIn);
        if (c.signedIn)
            signInStored();
        auto *settings = openSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->itemTitleArray, c.rows);
        // An assertion, not an expectation, because the loop below reads the rows by these
        // indexes.
        ASSERT_EQ(settings->rowsView()->rowCount(), c.rows.size());
        for (int i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(settings->rowsView()->row(i).title, c.rows[i]);
    }
}

TEST_F(SettingTest, TheRowsAreReadOnceAsTheScreenLoads)
{
    // Counts the calls and passes them on, so the screen still fills as usual. A virtual call made
    // inside the base constructor would not reach this override; what is counted are the calls
    // once the object is complete, which is when the screen loads.
    struct Counting : SettingViewController
    {
        int read = 0;
        void configureData() override
        {
            ++read;
            SettingViewController::configureData();
        }
    };
    showMeTab();
    auto *settings = new Counting;
    rootNav->pushViewController(settings, false);
    settle();
    ASSERT_EQ(settings->rowsView()->rowCount(), 3);
    EXPECT_EQ(settings->read, 1);
    // Painted by the one view: no table and no row of its own.
    EXPECT_TRUE(settings->view()->findChildren<TableViewCell *>().isEmpty());
    EXPECT_TRUE(settings->view()->findChildren<TableView *>().isEmpty());
}

TEST_F(SettingTest, VersionRowShowsTheShortVersionAndDoesNothing)
{
    // Set before the screen opens, because the row's detail is read as it loads.
    BundleInfo::setVersionsForTesting("4.5.6", "456");
    auto *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    UserRowsView *rows = settings->rowsView();
    EXPECT_EQ(rows->row(0).detail, "4.5.6");
    EXPECT_FALSE(rows->row(0).leadsOn);
    // Taken once the screen is open, so that events recorded on the way there are not put down to
    // the tap.
    const int eventsBefore = int(events().size());
    rows->tapRow(0);
    settle();
    EXPECT_EQ(pushedTop<SettingViewController>(), settings);
    EXPECT_EQ(events().size(), eventsBefore);
    // The versions are shared by the whole process, so they are put back for the tests that
    // follow.
    BundleInfo::resetForTesting();
}

TEST_F(SettingTest, AboutAndProtocolOpenTheWebHostsPages)
{
    ServerUtil::setWebHost("https://web.example.cn/");
    const struct
    {
        int row;
        const char *url;
        const char *eventId;
    } cases[] = {{1, "https://web.example.cn/about_us", "setting_about_us"},
                 {2, "https://web.example.cn/user_protocol", "setting_user_protocol"}};
    auto *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        settings->rowsView()->tapRow(c.row);
        settle();
        auto *web = pushedTop<WebContentViewController>();
        ASSERT_NE(web, nullptr);
        // The page decorates the opener's address before it loads it.
        EXPECT_TRUE(web->url.startsWith(QString::fromLatin1(c.url) + "?")) << web->url.toStdString();
        EXPECT_EQ(events().last(), c.eventId);
        // Back to the settings screen, so that the next round's tap meets its rows again.
        rootNav->popViewController(false);
        settle();
    }
}

// Each row reads as a list item named by its texts, where it is drawn; its press action, the
// keyboard and the pointer press it as a tap does.
TEST_F(SettingTest, EachRowIsAListItemThatThePointerKeysAndScreenReadersPress)
{
    ServerUtil::setWebHost("https://web.example.cn/");
    signInStored();
    auto *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    UserRowsView *rows = settings->rowsView();
    ASSERT_EQ(rows->rowCount(), 4);
    // Returns the address of the page that a press opened and pops that page, so the next press
    // starts from the settings screen again. An empty string means that nothing was opened.
    const auto openedPage = [&]() -> QString {
        settle();
        auto *web = pushedTop<WebContentViewController>();
        if (!web)
            return {};
        const QString url = web->url;
        rootNav->popViewController(false);
        settle();
        return url;
    };
    const QString about = QStringLiteral("https://web.example.cn/about_us?");
    const QString protocol = QStringLiteral("https://web.example.cn/user_protocol?");

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(rows);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 4);
    // A row's name joins its title and its detail with a space. The version row is the one with a
    // detail here.
    const QString names[] = {text("setting_check_update") + " " + BundleInfo::shortVersion(), text("setting_about_us"),
                             text("setting_user_protocol"), text("setting_user_logout")};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface *item = list->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), names[i]);
        // Below the grouped table's 10-point gap, 44 high, as wide as the screen.
        EXPECT_EQ(rows->rowRect(i), QRect(0, 10 + 44 * i, settings->view()->width(), 44));
        // Accessibility rectangles are in screen coordinates, so the row's own rectangle is moved
        // there from the view's.
        EXPECT_EQ(item->rect(), QRect(rows->mapToGlobal(rows->rowRect(i).topLeft()), QSize(rows->width(), 44)));
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
    list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(openedPage().startsWith(about));

    // The pointer: highlighted while held, pressed by a release over the row, not by one beside it.
    const QPoint second = rows->rowRect(2).center();
    // The press begins on the row with index 2 and ends over index 1. Neither may count as
    // pressed, so no page opens; the full click that follows, at the same point, opens the
    // protocol page.
    QTest::mousePress(rows, Qt::LeftButton, {}, second);
    EXPECT_TRUE(rows->isRowHighlighted(2));
    QTest::mouseRelease(rows, Qt::LeftButton, {}, rows->rowRect(1).center());
    EXPECT_FALSE(rows->isRowHighlighted(2));
    EXPECT_TRUE(openedPage().isEmpty());
    QTest::mouseClick(rows, Qt::LeftButton, {}, second);
    EXPECT_TRUE(openedPage().startsWith(protocol));

    // The keyboard: Down starts on the first row, the version row shows no highlight, Return presses.
    rows->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rows->hasFocus());
    QTest::keyClick(rows, Qt::Key_Down);
    EXPECT_EQ(rows->keyboardRow(), 0);
    EXPECT_FALSE(rows->isRowHighlighted(0));
    EXPECT_TRUE(list->child(0)->state().focused);
    QTest::keyClick(rows, Qt::Key_Down);
    EXPECT_EQ(rows->keyboardRow(), 1);
    EXPECT_TRUE(rows->isRowHighlighted(1));
    // From row 1 the first Up reaches row 0 and the second has nowhere to go: the selection must
    // stay there rather than wrap round or vanish. One Down then brings it back to row 1, the
    // about page, for Return to press.
    QTest::keyClick(rows, Qt::Key_Up);
    QTest::keyClick(rows, Qt::Key_Up);
    EXPECT_EQ(rows->keyboardRow(), 0);
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_TRUE(openedPage().startsWith(about));
}

// The painted rows land on the pixels a table's rows drew: the ground, the rows, their hairlines,
// arrows, icons and texts, and a held row's highlight; rows one under another from a top, and rows
// of their own heights with gaps between them.
TEST(UserRowsViewDrawing, RowsDrawAsTheTablesCellsDrew)
{
    const QPixmap icon = Images::named(QStringLiteral("personal_set_up"));
    // The reference cells load the same icon by name. If it were missing, both drawings could lack
    // it and still agree, so its loading is checked first.
    ASSERT_FALSE(icon.isNull());
    const struct
    {
        const char *name;
        QList<UserRowsView::Row> rows;
        // Top and bottom of each row, in points. {15, 75} is 60 high and is followed by a gap of
        // 15 down to 90; the rows at {90, 150} and {150, 211} touch and are 60 and 61 high.
        QList<std::pair<int, int>> spans; // none: 44 high from 10 down
    } cases[] = {
        {"settings",
         {{QStringLiteral("检查更新"), QStringLiteral("4.5.6"), false},
          {QStringLiteral("关于我们"), {}, true},
          {QStringLiteral("退出登录"), {}, true}},
         {}},
        {"icons and gaps",
         {{QStringLiteral("设置"), {}, true, icon}, {QStringLiteral("意见反馈"), {}, true, icon}, {QStringLiteral("去评分"), {}, true, icon}},
         {{15, 75}, {90, 150}, {150, 211}}},
    };
    for (const auto &c : cases) {
        // -1 holds no row; 0 and 1 hold the row with that index. In the settings case row 0 leads
        // nowhere and its reference cell has selection style None, so a held row of that kind is
        // compared as well.
        for (const int held : {-1, 0, 1}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(held);
            UserRowsView view;
            view.resize(375, 220);
            if (c.spans.isEmpty())
                view.setRows(c.rows, 10);
            else
                view.setRows(c.rows, c.spans);
            if (held >= 0) {
                // A press without a release keeps the row held while the view is rendered. The
                // view is not shown in this test, so the event is sent straight to it.
                const QPointF at = view.rowRect(held).center();
                QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
                QCoreApplication::sendEvent(&view, &press);
            }
            const auto blank = [](const QColor &ground) {
                QImage image(QSize(375, 220) * 2, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(2);
                image.fill(ground);
                return image;
            };
            QImage drawn = blank(Qt::white);
            view.render(&drawn);
            // The reference starts from the view's base colour and has the cells laid on it. The
            // view is rendered over white instead, so it has to supply that ground itself.
            QImage expected = blank(view.palette().color(QPalette::Base));
            for (int i = 0; i < c.rows.size(); ++i) {
                const UserRowsView::Row &row = c.rows[i];
                UserItemCell cell(row.title, row.icon.isNull() ? QString() : QStringLiteral("personal_set_up"));
                if (!row.detail.isEmpty())
                    cell.setDetailText(row.detail);
                cell.setSelectionStyle(row.leadsOn ? TableViewCell::SelectionStyle::Default : TableViewCell::SelectionStyle::None);
                cell.setAccessoryType(row.leadsOn ? TableViewCell::AccessoryType::DisclosureIndicator
                                                  : TableViewCell::AccessoryType::None);
                cell.setHighlighted(i == held);
                // Without spans the tops run 10, 54, 98, each row 44 high. With spans a row takes
                // its place and height from its own pair.
                const int top = c.spans.isEmpty() ? 10 + 44 * i : c.spans[i].first;
                const int height = c.spans.isEmpty() ? 44 : c.spans[i].second - c.spans[i].first;
                EXPECT_EQ(view.rowRect(i), QRect(0, top, 375, height));
                cell.resize(375, height);
                // DrawChildren alone leaves out the window background that render() fills in by
                // default, so the reference's ground shows wherever the cell paints nothing.
                cell.render(&expected, QPoint(0, top), QRegion(), QWidget::DrawChildren);
            }
            EXPECT_EQ(view.isRowHighlighted(1), held == 1);
            EXPECT_TRUE(drawn == expected);
        }
    }
}

// No reply is set on the server, as cancelling must not send anything.
TEST_F(SettingTest, CancelOnTheSignOutAlertLeavesEverythingAsItWas)
{
    FakeServer server;
    pointAt(server.baseUrl());
    signInStored();
    writeSessionFile();
    auto *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // The whole stored configuration is kept for the comparison, so a key that was added, changed
    // or removed would show, not just the login keys.
    const QVariantMap before = ToolsUtil::getUserConfig();
    settings->rowsView()->tapRow(3);
    settle();
    ASSERT_NE(AlertController::current(), nullptr);
    EXPECT_EQ(AlertController::current()->actionTitles(),
              QStringList({text("action_cancel"), text("setting_alert_button_exit")}));
    ASSERT_TRUE(AlertController::current()->triggerAction(text("action_cancel")));
    settle();
    EXPECT_EQ(ToolsUtil::getUserConfig(), before);
    EXPECT_TRUE(QFile::exists(AccountSession::sessionFilePath()));
    EXPECT_EQ(pushedTop<SettingViewController>(), settings);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(SettingTest, ExitSignsOutEverywhereAndReturnsToTheMeTab)
{
    FakeServer server;
    pointAt(server.baseUrl());
    server.setReply(kLogoutPath, ok());
    signInStored("tok-settings");
    writeSessionFile();
    int logouts = 0;
    QObject counter;
    // Registered before the tap, so it hears the sign-out. The count has to be exactly 1:
    // listeners must not be told twice about one sign-out.
    NotificationCenter::defaultCenter().addObserver(&counter, AccountSession::kLogout, [&](const QVariant &) { ++logouts; });
    auto *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    settings->rowsView()->tapRow(3);
    settle();
    ASSERT_TRUE(AlertController::current()->triggerAction(text("setting_alert_button_exit")));
    settle();
    // `settings` is not used after this point, since the popped screen may be deleted here.
    flushDeletes();

    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(QFile::exists(AccountSession::sessionFilePath()));
    for (const QString &key : AccountSession::kLoginKeys)
        EXPECT_FALSE(ToolsUtil::getUserConfig().contains(key)) << key.toStdString();
    EXPECT_EQ(rootNav->topViewController(), me.data());
    EXPECT_TRUE(me->loginButton()->isVisible());
    // The request has to carry the old token although the stored one has been removed by now, so
    // the token cannot be looked up again after the login keys are cleared.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.lastRequest().path, kLogoutPath);
    EXPECT_EQ(server.lastRequest().queryValue("token"), "tok-settings");
    EXPECT_EQ(events().last(), "setting_back");
}

TEST_F(SettingTest, ServerSwitchMovesTheApiBaseToTheTestHostAndBackSigningOutEachTime)
{
    FakeServer server;
    pointAt(server.baseUrl());
    server.setReply(kLogoutPath, ok());
    auto *dev = new DevConfigViewController;
    rootNav->pushViewController(dev, false);
    settle();
    EXPECT_FALSE(dev->serverSwitch()->isChecked());
    EXPECT_TRUE(dev->switchLabel()->text().contains(ServerUtil::testHost()));

    const struct
    {
        bool on;
        QString base;
        // Switching on moves the API base to the test host. Switching off brings back the address
        // that pointAt() had set, the fake server's own api/ folder.
        const char *token;
    } steps[] = {{true, ServerUtil::testHost(), "tok-a"}, {false, server.baseUrl() + "api/", "tok-b"}};
    int sent = 0;
    for (const auto &s : steps) {
        SCOPED_TRACE(s.on);
        // Each switch signs the user out, so each round signs in again. The tokens differ, which
        // shows that the logout request belongs to this round's session and not to the one before.
        signInStored(s.token);
        dev->serverSwitch()->click();
        settle();
        EXPECT_EQ(dev->serverSwitch()->isChecked(), s.on);
        EXPECT_EQ(ServerUtil::apiBase(), s.base);
        EXPECT_EQ(ToolsUtil::getAppConfig().value("config_server_url"), s.base);
        EXPECT_FALSE(ToolsUtil::getUserConfig().contains("user_token"));
        EXPECT_FALSE(ToolsUtil::getUserConfig().contains("user_didLogin"));
        ++sent;
        // Requests add up over the rounds: 1 after switching on, 2 after switching off. Waiting
        // for the exact total makes sure that lastRequest() is this round's logout.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == sent; }));
        // The web host ends the old token; it is never sent to the other server.
        EXPECT_EQ(server.lastRequest().path, kLogoutPath);
        EXPECT_EQ(server.lastRequest().queryValue("token"), s.token);
    }
    // The account hosts stay where they were.
    EXPECT_EQ(ServerUtil::accountSite(), server.baseUrl() + "account/");

    // A screen opened while the test server is in use starts switched on.
    ServerUtil::setApiBase(ServerUtil::testHost());
    auto *again = new DevConfigViewController;
    rootNav->pushViewController(again, false);
    settle();
    EXPECT_TRUE(again->serverSwitch()->isChecked());
}

// The switch's label, as wide as the view and 60 high, has its centre at 0.85 of the view's middle
// height; the switch lies on the view's centre. On the phone's 667-point view both fall between
// pixels (the label from 253.475, the centre at 333.5) and are drawn there: the label's two lines are
// inked where the same text drawn alone from its exact box is.
TEST_F(SettingTest, TheServerSwitchAndItsLabelKeepTheirPlacesBetweenPixels)
{
    auto *dev = new DevConfigViewController;
    rootNav->pushViewController(dev, false);
    settle();
    const QSizeF view = dev->view()->size();
    const QRectF label = dev->switchLabel()->frame();
    // Half of 667 is 333.5, and 333.5 * 0.85 = 283.475 is the label's centre; less half of its
    // height, 30, that gives the top of 253.475.
    EXPECT_EQ(label, QRectF(0, view.height() / 2 * 0.85 - 30, view.width(), 60));
    // Guards the test's own premise: if the label fell on a whole point, the comparison of inked
    // rows below would say nothing about places between pixels.
    EXPECT_NE(label.top(), std::floor(label.top())) << "the label's place lies between pixels";
    const QRectF toggle = ExactPlacement::frame(dev->serverSwitch());
    EXPECT_EQ(toggle.center(), QPointF(view.width() / 2, view.height() / 2));
    EXPECT_EQ(toggle.size(), QSizeF(dev->serverSwitch()->sizeHint()));
    // A widget's pos() is whole, so the half point has to come from where the switch draws inside
    // its widget. Both added together must give the exact frame.
    EXPECT_EQ(ExactPlacement::shownRect(dev->serverSwitch()).translated(QPointF(dev->serverSwitch()->pos())), toggle)
        << "its drawing lies at its frame";

    const QImage drawn = InkExtent::alone(dev->switchLabel(), Qt::white);
    QImage ref(drawn.size(), QImage::Format_ARGB32);
    ref.setDevicePixelRatio(2);
    ref.fill(Qt::white);
    QPainter p(&ref);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the exact frame into the widget's own coordinates. As pos() is whole, the fraction of
    // the label's top survives the shift and the reference text is drawn at the same height
    // between pixels.
    dev->switchLabel()->runs().draw(&p, label.translated(-QPointF(dev->switchLabel()->pos())), Qt::AlignCenter, 0);
    p.end();
    const auto inked = InkExtent::rows(drawn, drawn.rect());
    // A negative first row means that no ink was found. Without this check two blank images would
    // agree.
    ASSERT_GE(inked.first, 0) << "the label is inked";
    EXPECT_EQ(inked, InkExtent::rows(ref, ref.rect()));
}

TEST_F(FeedbackTest, SentWithTheWholeBodyShowsThanksAndGoesBack)
{
    server.setReply(kFeedback, ok());
    // The location and the wl value come from the stores and not from the form, so they are put
    // there before sending. The current map is read, extended and saved, which keeps the other
    // settings in it.
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", "湖北");
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    setUser("user_wenli", "wen");
    fill("招生计划页面打不开", "qq12345");
    tap(screen->submitButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == text("user_feedback_alert_success"); }));
    const FakeServer::Request r = server.lastRequest();
    EXPECT_EQ(r.path, kFeedback);
    EXPECT_EQ(r.partValue("content"), "招生计划页面打不开");
    EXPECT_EQ(r.partValue("contact"), "qq12345");
    EXPECT_EQ(r.partValue("loc_name"), "湖北");
    EXPECT_EQ(r.partValue("wl"), "wen");
    EXPECT_EQ(r.partValue("_channel"), "official");
    EXPECT_EQ(r.partValue("_vname"), BundleInfo::shortVersion());
    EXPECT_TRUE(r.partValue("_sys_version").startsWith("iOS-"));
    EXPECT_FALSE(r.partValue("_brand").isEmpty());
    EXPECT_FALSE(r.partValue("_net_type").isEmpty());
    EXPECT_FALSE(r.hasQueryKey("token"));
    EXPECT_FALSE(r.partNames().contains("token"));
    EXPECT_EQ(ProgressHUD::maskType(), ProgressHUD::MaskType::Clear);
    // The thanks are shown while the screen may still be open, so its closing is awaited
    // separately.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !stillOpen(); }));
    EXPECT_EQ(server.requestCount(), 1);
}

// The server's own message is shown here word for word. What the user typed must still be in both
// fields, and submit is enabled again for another try.
TEST_F(FeedbackTest, RefusalShowsTheServersMessageAndKeepsTheTexts)
{
    server.setReply(kFeedback, refused(11220, "反馈内容不能超过2000字"));
    fill("内容", "13800138000");
    tap(screen->submitButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == "反馈内容不能超过2000字"; }));
    settle();
    EXPECT_TRUE(stillOpen());
    EXPECT_EQ(screen->contentTextView()->toPlainText(), "内容");
    EXPECT_EQ(screen->contactTextField()->text(), "13800138000");
    EXPECT_TRUE(screen->submitButton()->isEnabled());
}

TEST_F(FeedbackTest, NoAnswerKeepsTheFormOpenForAnotherTry)
{
    server.setReply(kFeedback, FakeServer::Reply::closeConnection());
    fill("内容", QString());
    tap(screen->submitButton());
    // The count shows that the request arrived, and the enabled button that the send has ended.
    // The count alone could be reached while the screen is still waiting for its answer.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1 && screen->submitButton()->isEnabled(); }));
    settle();
    EXPECT_NE(hud(), text("user_feedback_alert_success"));
    EXPECT_TRUE(stillOpen());
    EXPECT_EQ(screen->contentTextView()->toPlainText(), "内容");
}

// Empty is meant literally: three blanks count as content and are sent untrimmed. An empty contact
// is sent as an empty part instead of being left out.
TEST_F(FeedbackTest, EmptyMessagesAreRefusedBlanksAndAnEmptyContactAreSent)
{
    // The answer is held back for 2000 ms, so the screen is not closed by a success while the
    // request's parts are being checked.
    server.setReply(kFeedback, FakeServer::Reply::slow(2000, ok()));
    tap(screen->submitButton());
    EXPECT_EQ(hud(), text("user_feedback_alert_no_content"));
    EXPECT_EQ(server.requestCount(), 0);
    ProgressHUD::dismiss();

    fill("   ", QString());
    tap(screen->submitButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.lastRequest().partValue("content"), "   ");
    EXPECT_TRUE(server.lastRequest().partNames().contains("contact"));
    EXPECT_EQ(server.lastRequest().partValue("contact"), "");
}

TEST_F(FeedbackTest, SubmitRestsWhileASendIsUnderWay)
{
    // The 800 ms leave time for a second press while the first send is still out. The answer is a
    // refusal, since a success would close the screen whose button is read afterwards.
    server.setReply(kFeedback, FakeServer::Reply::slow(800, refused(10004, "")));
    fill("内容", QString());
    tap(screen->submitButton());
    EXPECT_FALSE(screen->submitButton()->isEnabled());
    screen->clickSubmit(); // a second press by any means sends nothing more
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->submitButton()->isEnabled(); }));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(FeedbackTest, PlaceholderFollowsTheMessageAndReturnInTheContactDoesNotSend)
{
    EXPECT_EQ(screen->contentPlaceholderLabel->text(), text("user_feedback_content_placeholder"));
    fill("字", QString());
    EXPECT_TRUE(screen->contentPlaceholderLabel->text().isEmpty());
    screen->contentTextView()->setFocus();
    // Removes the one character typed, which brings the placeholder back. The label is judged by
    // its text: it is emptied, not hidden, while there is a message.
    QTest::keyClick(screen->contentTextView(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(screen->contentPlaceholderLabel->text(), text("user_feedback_content_placeholder"));

    // Return in this single-line field ends the editing by giving up the focus; sending is left to
    // the submit button.
    type(screen->contactTextField(), "abc");
    QTest::keyClick(screen->contactTextField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(screen->contactTextField()->hasFocus());
    EXPECT_EQ(server.requestCount(), 0);
}

// A row's title is drawn from a line kept between paints, on the pixels drawText drew it on with the
// row's flags: with or without an icon, and cut where the row is too narrow for it.
TEST(UserItemCellDrawing, TheKeptTitleDrawsWhereDrawTextDrewIt)
{
    struct Case
    {
        const char *what;
        QString title;
        QString icon;
        int width;
    };
    const Case cases[] = {
        {"a settings row", QStringLiteral("关于我们"), QString(), 375},
        {"a me-tab row with its icon", QStringLiteral("意见反馈"), QStringLiteral("personal_feedback"), 375},
        {"a title too long for a narrow row", QStringLiteral("检查更新并下载最新版本的应用程序"), QString(), 120},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UserItemCell cell(c.title, c.icon);
        // Has the same icon and width but no title, so its drawing supplies everything in the
        // reference except the text under test.
        UserItemCell untitled(QString(), c.icon);
        for (UserItemCell *row : {&cell, &untitled})
            row->resize(c.width, 44);
        // The image has twice the row's size in pixels at ratio 2, so it covers exactly the row in
        // points.
        const auto drawn = [](QWidget &row) {
            QImage image(row.size() * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(Qt::white);
            row.render(&image);
            return image;
        };
        QImage expected = drawn(untitled);
        {
            QPainter p(&expected);
            p.setFont(Fonts::systemFont(15));
            p.setPen(UserItemCell::kTitleColor);
            // Uses the cell's own titleRect(), so a difference in the images points to how the
            // title is drawn or cut, not to how its rectangle is worked out.
            p.drawText(cell.titleRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight,
                       c.title);
        }
        EXPECT_EQ(drawn(cell), expected);
        // Again from the kept line.
        EXPECT_EQ(drawn(cell), expected);
    }
}
