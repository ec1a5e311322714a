/*
 * Drives the progress display and the alerts on a real window with clicks, keys and grabbed
 * pictures. The fixture puts one button on the window's page and counts its clicks, so a test can
 * tell whether a tap passed an overlay or stopped at it. The display and the current alert are
 * reached through static calls, so their state outlives a single test object and is put back after
 * each test. Drawing waits for the event loop, so paint counts are read after the loop has been
 * spun, while colours come from a grab of the whole window.
 */
#include "AccessibilityEvents.h"
#include "TestUtil.h"

#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/ProgressHUD.h"
#include "ui/StatusBar.h"
#include "ui/ViewController.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// gtest builds a fresh fixture for each test, so clicks starts at 0 again; the switches set
// through static calls do not start afresh and need TearDown.
class OverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Turned off before any widget exists, so showing and dismissing take effect at once; the
        // tests check the state straight after dismiss() without waiting.
        Animations::setEnabled(false);
        window = std::make_unique<AppWindow>();
        screen = new ViewController;
        button = new QPushButton(QStringLiteral("按钮"), screen->view());
        button->setGeometry(100, 300, 175, 44);
        connect();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        // Info texts leave by themselves after a time. Scaled by 0.02, a stay of 1500 ms becomes
        // 30 ms, so a test can outwait it.
        ProgressHUD::setDurationScaleForTesting(0.02);
    }
    void TearDown() override
    {
        // The display goes while its window still exists, and only then is the window destroyed.
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        window.reset();
        // Deferred deletions normally wait for an event loop. Sending them here, with no receiver
        // named, clears those of every object in this thread, so none runs during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Animations::setEnabled(true);
    }
    void connect()
    {
        // The qualified name is needed: inside this class a bare connect would mean the member
        // function above.
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }
    // A tap where the button lies, sent to whatever widget a person would hit there.
    void tapOnButton()
    {
        // The middle of the 175 by 44 button is (87, 21) in its own coordinates; it is mapped to
        // the window so that the hit test starts from the top.
        const QPoint inWindow = button->mapTo(window.get(), button->rect().center());
        // A click sent to a widget skips hit testing, so sending it to the button would pass
        // beneath any mask. childAt() passes over widgets that are transparent for mouse events
        // and finds the one that would really take the tap.
        QWidget *hit = window->childAt(inWindow);
        // A failed ASSERT leaves this helper, not the calling test; the test then goes on and its
        // click count shows the miss.
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window.get(), inWindow));
    }

    // The one owning pointer of the fixture. The raw pointers below are not deleted here and must
    // not be used once the window is reset.
    std::unique_ptr<AppWindow> window;
    ViewController *screen = nullptr;
    QPushButton *button = nullptr;
    int clicks = 0;
};

// The same tap is made three times and the running count tells the cases apart: 1 after the
// spinner, still 1 under the clear mask, 2 once the display is gone.
TEST_F(OverlayTest, SpinnerLetsTouchesThroughAndAClearMaskBlocksThem)
{
    ProgressHUD::show();
    ASSERT_NE(ProgressHUD::overlayWidget(), nullptr);
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Spinner);
    tapOnButton();
    EXPECT_EQ(clicks, 1) << "the default spinner lets touches through";

    // Shown without a dismiss() in between, so the new mask has to take effect on a display that
    // is already up.
    ProgressHUD::show(QStringLiteral("加载中"), ProgressHUD::MaskType::Clear);
    EXPECT_FALSE(ProgressHUD::letsTouchesThrough());
    tapOnButton();
    EXPECT_EQ(clicks, 1) << "the clear mask blocks touches";

    ProgressHUD::dismiss();
    EXPECT_FALSE(ProgressHUD::isVisible());
    EXPECT_EQ(ProgressHUD::overlayWidget(), nullptr);
    tapOnButton();
    EXPECT_EQ(clicks, 2);
}

// The display covers its box alone, centred in the window (showing and hiding it repaint no more),
// unless it dims the window, which it then covers.
TEST_F(OverlayTest, TheDisplayCoversItsBoxUnlessItDimsTheWindow)
{
    const QRect whole = window->rect();
    ProgressHUD::show();
    const QRect box = ProgressHUD::overlayWidget()->geometry();
    EXPECT_EQ(box.size(), QSize(100, 100));
    // QRect::center() rounds to whole pixels: a box 100 wide has no middle pixel and reports 49.
    // One pixel of difference is therefore still centred.
    EXPECT_LE(std::abs(box.center().x() - whole.center().x()), 1);
    EXPECT_TRUE(box.contains(whole.center()));
    ProgressHUD::showInfo(QStringLiteral("网络不给力"));
    const QRect info = ProgressHUD::overlayWidget()->geometry();
    EXPECT_LT(info.width(), whole.width());
    EXPECT_LT(info.height(), 100) << "a text alone needs no room for an icon";
    // The Manhattan length adds both axes, so 2 allows one pixel of rounding in each.
    EXPECT_LE((info.center() - whole.center()).manhattanLength(), 2);
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    // A clear mask leaves the geometry at the bare spinner's box, so its blocking of touches
    // elsewhere cannot come from the widget's size.
    EXPECT_EQ(ProgressHUD::overlayWidget()->geometry(), box);
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Black);
    EXPECT_EQ(ProgressHUD::overlayWidget()->geometry(), whole);
}

// The box and its icon are drawn from kept pictures; they look as the rounded box and the icon's
// strokes drawn straight onto the screen (within a level of rounding where the icon's edges blend).
TEST_F(OverlayTest, TheBoxAndItsIconLookAsDrawnDirectly)
{
    // Each case pairs the call that puts up an icon with the strokes expected for it. The strokes
    // are drawn in a 28 by 28 square with the pen the loop has set.
    const struct
    {
        const char *name;
        std::function<void()> show;
        std::function<void(QPainter &, const QRectF &)> icon;
    } cases[] = {
        {"spinner", [] { ProgressHUD::show(); }, [](QPainter &p, const QRectF &r) { p.drawArc(r, 0, 270 * 16); }},
        {"success", [] { ProgressHUD::showSuccess(QString()); },
         [](QPainter &p, const QRectF &r) {
             // The tick runs from (4, 15) down to (11, 22) and up to (25, 6), measured from the
             // square's top left.
             p.drawPolyline(QPolygonF({r.topLeft() + QPointF(4, 15), r.topLeft() + QPointF(11, 22), r.topLeft() + QPointF(25, 6)}));
         }},
        {"error", [] { ProgressHUD::showError(QString()); },
         [](QPainter &p, const QRectF &r) {
             // A QRectF's bottom right is its true corner, (28, 28) here, so the inset of 5 gives
             // a line from (5, 5) to (23, 23). The second line mirrors it.
             p.drawLine(r.topLeft() + QPointF(5, 5), r.bottomRight() - QPointF(5, 5));
             p.drawLine(r.topRight() + QPointF(-5, 5), r.bottomLeft() + QPointF(5, -5));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        QWidget *overlay = ProgressHUD::overlayWidget();
        ASSERT_NE(overlay, nullptr);
        { // at the screen's pixel ratio, as the kept pictures are made for it
            const qreal ratio = overlay->devicePixelRatioF();
            // The image is sized in device pixels: a box of 100 by 100 at ratio 2 needs 200 by
            // 200. Setting the ratio afterwards lets both painters work in the widget's own units.
            QImage shown((QSizeF(overlay->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            shown.setDevicePixelRatio(ratio);
            shown.fill(Qt::white);
            // DrawChildren without DrawWindowBackground leaves the white fill showing where the
            // overlay paints nothing, such as outside its rounded corners, so both pictures have
            // the same ground.
            overlay->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);

            QImage direct(shown.size(), QImage::Format_ARGB32_Premultiplied);
            direct.setDevicePixelRatio(ratio);
            direct.fill(Qt::white);
            QPainter p(&direct);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(ProgressHUD::backgroundColor());
            p.drawRoundedRect(overlay->rect(), 14, 14);
            p.setPen(QPen(ProgressHUD::foregroundColor(), 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // The centre is a whole number: for a box 100 wide it is 49, which puts the icon's
            // left edge at 35. A floating-point centre of 50 would give 36 and shift every stroke
            // by one.
            c.icon(p, QRectF(overlay->rect().center().x() - 14, 16, 28, 28));
            // The painter is still in scope, so it is ended by hand before the image is read.
            p.end();

            // Keeps the worst difference of any channel in any pixel, not an average, so a single
            // misplaced stroke fails the case. Alpha is left out because both pictures start from
            // opaque white.
            int largest = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QColor a = shown.pixelColor(x, y), b = direct.pixelColor(x, y);
                    largest = std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
                }
            EXPECT_LE(largest, 2) << "at pixel ratio " << ratio;
        }
    }
}

// Counts the paints of one widget.
class PaintCount : public QObject
{
public:
    // Watching gives no ownership. Qt drops the filter when the counter is destroyed, so a counter
    // on the stack may end before its widget, and it never touches the widget later.
    explicit PaintCount(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so a counted paint still takes place.
        return false;
    }
};

// Blocking beside the box and repainting little pull against each other: a full-window overlay
// would block touches but redraw the page. A button in the corner measures both, by its clicks and
// its paints.
TEST_F(OverlayTest, AClearMaskBlocksTouchesBesideItsBoxAndRepaintsNoMoreThanTheBox)
{
    auto *corner = new QPushButton(QStringLiteral("角落"), screen->view());
    corner->setGeometry(10, 10, 80, 30);
    // A child added to a parent that is already visible stays hidden until it is shown.
    corner->show();
    int cornerClicks = 0;
    QObject::connect(corner, &QPushButton::clicked, [&] { ++cornerClicks; });
    // A tap as the window's input brings it, found by what lies under the point.
    const auto tapCorner = [&] {
        // The click goes to the native window's handle, so Qt's own delivery picks the receiver.
        // Unlike tapOnButton(), this also covers blocking that does not depend on a widget lying
        // under the point.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, corner->mapTo(window.get(), corner->rect().center()));
    };
    // Lets the button's first paint happen before counting starts.
    TestUtil::spin(30);
    PaintCount cornerPaints(corner);

    ProgressHUD::show(QString(), ProgressHUD::MaskType::Clear);
    PaintCount overlayPaints(ProgressHUD::overlayWidget());
    // A zero count for the corner means something only after the overlay itself has been painted,
    // so that paint is awaited first.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return overlayPaints.paints > 0; }));
    TestUtil::spin(30);
    EXPECT_EQ(cornerPaints.paints, 0) << "the page beside the box is not drawn again";
    tapCorner();
    EXPECT_EQ(cornerClicks, 0) << "a touch beside the box is blocked";
    TestUtil::spin(30);
    cornerPaints.paints = 0; // the pointer over the button may have drawn it as hovered

    // What is raised over the box afterwards (an alert's button) still takes touches.
    QPushButton above(QStringLiteral("上层"), window.get());
    above.setGeometry(200, 30, 80, 30);
    above.show();
    above.raise();
    int aboveClicks = 0;
    QObject::connect(&above, &QPushButton::clicked, [&] { ++aboveClicks; });
    // geometry() is already in the window's coordinates, so the centre, (239, 44), needs no
    // mapping.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, above.geometry().center());
    EXPECT_EQ(aboveClicks, 1);
    above.hide();
    TestUtil::spin(30);
    // Starts again from zero, so paints caused by the raised button or the moving pointer are not
    // blamed on dismiss().
    cornerPaints.paints = 0;

    ProgressHUD::dismiss();
    TestUtil::spin(30);
    EXPECT_EQ(cornerPaints.paints, 0);
    tapCorner();
    EXPECT_EQ(cornerClicks, 1);

    // A dimming mask covers the page and draws it again, dimmed.
    ProgressHUD::show(QString(), ProgressHUD::MaskType::Black);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return cornerPaints.paints > 0; }));
}

TEST_F(OverlayTest, InfoTextReplacesTheSpinnerAndLeavesByItself)
{
    ProgressHUD::show();
    ProgressHUD::showInfo(QStringLiteral("网络不给力"));
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Info);
    EXPECT_EQ(ProgressHUD::status(), QStringLiteral("网络不给力"));
    // The search goes through all descendants by object name, so a second display left anywhere in
    // the window would be counted.
    EXPECT_EQ(window->findChildren<QWidget *>(QStringLiteral("ProgressHUD")).size(), 1) << "one display, replaced";
    ASSERT_TRUE(TestUtil::waitUntil([] { return !ProgressHUD::isVisible(); }, 2000));

    // A spinner shown after an info text stays until dismissed.
    ProgressHUD::showInfo(QStringLiteral("提示"));
    ProgressHUD::show();
    // The info text's own departure was still due when the spinner replaced it. Waiting 200 ms
    // passes the scaled 30 ms, so a leftover timer would hide the spinner here.
    TestUtil::spin(200);
    EXPECT_TRUE(ProgressHUD::isVisible());
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Spinner);
}

// One character gives the lower bound of 1500 ms and 500 characters the upper bound of 5000 ms;
// the 40 in between need only exceed the lower one. No window is needed.
TEST(ProgressHUDDuration, GrowsWithTheTextBetweenBounds)
{
    EXPECT_EQ(ProgressHUD::displayDurationMs(QStringLiteral("短")), 1500);
    EXPECT_GT(ProgressHUD::displayDurationMs(QString(40, QLatin1Char('x'))), 1500);
    EXPECT_EQ(ProgressHUD::displayDurationMs(QString(500, QLatin1Char('x'))), 5000);
}

TEST_F(OverlayTest, AlertClosesBeforeItsActionRunsAndTheTextFieldIsReadable)
{
    AlertController *alert = AlertController::alert(QStringLiteral("标题"), QStringLiteral("内容"));
    QString typed;
    // Starts as true, so the check below also fails if the handler does not run.
    bool openDuringHandler = true;
    alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
    QLineEdit *field = alert->addTextField();
    alert->addAction(QStringLiteral("确定"), AlertController::ActionStyle::Default, [&] {
        // The alert is no longer current at this point, yet its field is still read: closing must
        // not destroy the alert's widgets before the handler has returned.
        typed = field->text();
        openDuringHandler = AlertController::current() != nullptr;
    });
    alert->show();
    EXPECT_EQ(AlertController::current(), alert);
    EXPECT_EQ(alert->actionTitles(), (QStringList{"取消", "确定"}));
    QTest::keyClicks(field, QStringLiteral("612"));
    QPushButton *ok = alert->actionButtons().at(1);
    EXPECT_EQ(ok->accessibleName(), QStringLiteral("确定"));
    // A field without a name of its own reads as the alert's question; a placeholder names it first.
    EXPECT_EQ(field->accessibleName(), QStringLiteral("标题"));
    // The function passed in sets the placeholder before the name is read, and the alert is
    // already on screen, so fields added late are named too.
    QLineEdit *hinted = alert->addTextField([](QLineEdit *f) { f->setPlaceholderText(QStringLiteral("分数")); });
    EXPECT_EQ(hinted->accessibleName(), QStringLiteral("分数"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(typed, QStringLiteral("612"));
    EXPECT_FALSE(openDuringHandler);
    EXPECT_EQ(AlertController::current(), nullptr);
}

// The handlers add to one list, so it shows both which action ran and how often.
TEST_F(OverlayTest, TappingBesideAnActionSheetIsItsCancel)
{
    AlertController *sheet = AlertController::actionSheet(QString(), QStringLiteral("分享到"));
    QStringList ran;
    sheet->addAction(QStringLiteral("微信"), AlertController::ActionStyle::Default, [&] { ran << "wechat"; });
    sheet->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel, [&] { ran << "cancel"; });
    sheet->show();
    // The cancel button sits last, at the bottom.
    const QList<QPushButton *> buttons = sheet->actionButtons();
    // Both buttons are mapped to the window, since positions within different parents could not be
    // compared.
    EXPECT_GT(buttons[1]->mapTo(window.get(), QPoint()).y(), buttons[0]->mapTo(window.get(), QPoint()).y());
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(180, 40));
    EXPECT_EQ(ran, QStringList{"cancel"});
    // This click goes to a sheet that has already closed, so the object has to outlive its closing
    // and ignore the tap.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(180, 40));
    EXPECT_EQ(ran, QStringList{"cancel"}) << "an action runs once";
}

// The actions' grounds stay inside the panel's rounded corners (the bottom ones too), a held action
// turns grey, and a screen's own tint and rounding reach every action but a destructive one.
TEST_F(OverlayTest, AnAlertsActionsKeepToItsRoundedPanelAndTakeTheScreensTint)
{
    AlertController *alert = AlertController::alert(QStringLiteral("提示"), QStringLiteral("你所在省份的数据还不完整"));
    alert->addAction(QStringLiteral("删除"), AlertController::ActionStyle::Destructive);
    alert->addAction(QStringLiteral("我知道了"));
    alert->show();
    QWidget *panel = alert->findChild<QWidget *>(QStringLiteral("AlertPanel"));
    ASSERT_NE(panel, nullptr);
    QPushButton *known = alert->actionButtons().at(1);
    // Grabs the window, not the widget, so the pixel shows what really lies on top there,
    // including dimming and cut corners. The point is scaled to device pixels: (10, 20) is read at
    // (20, 40) at ratio 2.
    const auto colourAt = [&](QWidget *w, QPoint at) {
        const QImage shot = window->grab().toImage();
        const QPointF device = QPointF(w->mapTo(window.get(), at)) * shot.devicePixelRatio();
        return shot.pixelColor(device.toPoint());
    };
    // At ratio 1 this pixel's centre lies 1.5 from both edges, which is outside a rounding larger
    // than about 5.1 and inside a smaller one.
    const QPoint bottomRight(panel->width() - 2, panel->height() - 2);
    const QColor backdrop = colourAt(panel, {bottomRight.x(), panel->height() + 3});
    // With a white backdrop the corner check below could not tell the page from the panel, so the
    // test stops here.
    ASSERT_NE(backdrop, QColor(Qt::white)) << "the screen under the alert is dimmed";
    EXPECT_EQ(colourAt(panel, bottomRight), backdrop) << "the last action's ground is cut by the rounded corner";
    EXPECT_EQ(colourAt(panel, {panel->width() / 2, panel->height() - 1}), QColor(Qt::white));
    // Four in from the left edge at mid-height is beside the title's text, so this reads the
    // ground.
    EXPECT_EQ(colourAt(known, {4, known->height() / 2}), QColor(Qt::white));
    EXPECT_EQ(colourAt(known, {known->width() / 2, 0}), QColor(0xdb, 0xdb, 0xdf)) << "a hairline over each action";

    // Press and release are sent apart so that the held colour can be grabbed between them.
    QTest::mousePress(known, Qt::LeftButton, {}, known->rect().center());
    EXPECT_EQ(colourAt(known, {4, known->height() / 2}), QColor(0xec, 0xec, 0xec)) << "grey while held";
    QTest::mouseRelease(known, Qt::LeftButton, {}, QPoint(-5, -5)); // let go outside: no action

    // Each action's darkest ink: a destructive action stays red whatever the tint.
    const auto ink = [&](QPushButton *b) {
        const QImage shot = window->grab().toImage();
        const qreal r = shot.devicePixelRatio();
        // Starts two points down, which leaves the hairline at the top edge out of the search.
        const QRect area(QPointF(QPointF(b->mapTo(window.get(), QPoint(0, 2))) * r).toPoint(), (b->size() - QSize(0, 2)) * r);
        QColor darkest(Qt::white);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (const QColor c = shot.pixelColor(x, y); c.lightness() < darkest.lightness())
                    darkest = c;
        // Smoothed glyph edges blend into white and come out lighter, so the darkest pixel is one
        // the stroke fills completely and carries the exact text colour.
        return darkest;
    };
    EXPECT_EQ(ink(alert->actionButtons().at(0)), QColor(255, 59, 48));
    const QColor blue(0x2e, 0x8b, 0xeb);
    // Tint and rounding are set while the alert is showing, so both must reach buttons and panel
    // that already exist.
    alert->setActionTint(blue);
    alert->setCornerRadius(3);
    EXPECT_EQ(ink(known), blue);
    EXPECT_EQ(ink(alert->actionButtons().at(0)), QColor(255, 59, 48));
    // The 3-point corner turns about a centre 3 in from each edge. The pixel, 1.5 in, is 1.5 away
    // on both axes, about 2.1 in all, and so within the radius.
    EXPECT_EQ(colourAt(panel, bottomRight), QColor(Qt::white)) << "two points in from the corner lie inside a 3-point rounding";
}

// An alert's title and message take the sizes plain wrapped labels of their text and font take, at
// every width, in the first alert of a text and in every one after it; a longer text, a taller panel.
TEST_F(OverlayTest, AnAlertsTextsAreSizedAsPlainLabelsOfTheirTextAndFont)
{
    struct Case
    {
        const char *what;
        QString title;
        QString message;
    };
    const QString longMessage = QStringLiteral("你所在省份的数据还不完整，部分院校和专业的录取数据暂缺，请以各院校公布的招生计划为准");
    const Case cases[] = {
        {"a title and a short message", QStringLiteral("提示"), QStringLiteral("你所在省份的数据还不完整")},
        {"a title and a long message", QStringLiteral("提示"), longMessage},
        {"a message alone", QString(), longMessage},
        {"a long title alone", longMessage, QString()},
    };
    QList<int> panelHeights;
    // The second round repeats the same texts, so sizes that might be kept from the first are
    // checked as well as fresh ones.
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases) {
            AlertController *alert = AlertController::alert(c.title, c.message);
            alert->addAction(QStringLiteral("我知道了"));
            alert->show();
            QWidget *panel = alert->findChild<QWidget *>(QStringLiteral("AlertPanel"));
            ASSERT_NE(panel, nullptr) << c.what;
            const QList<QLabel *> labels = panel->findChildren<QLabel *>();
            // An empty title or message gets no label at all: the message alone must give 0 + 1 =
            // 1.
            ASSERT_EQ(labels.size(), int(!c.title.isEmpty()) + int(!c.message.isEmpty())) << c.what;
            for (QLabel *label : labels) {
                // The reference label copies the text and font from the alert's label; the
                // wrapping, format and alignment are set here and must match what the alert uses.
                QLabel plain(label->text());
                plain.setTextFormat(Qt::PlainText);
                plain.setWordWrap(true);
                plain.setAlignment(Qt::AlignCenter);
                plain.setFont(label->font());
                EXPECT_EQ(label->sizeHint(), plain.sizeHint()) << c.what << ", round " << round;
                EXPECT_EQ(label->minimumSizeHint(), plain.minimumSizeHint()) << c.what << ", round " << round;
                // The width the layout gave is tried along with two fixed ones, since wrapping
                // changes with the width.
                for (const int width : {label->width(), 100, 238})
                    EXPECT_EQ(label->heightForWidth(width), plain.heightForWidth(width))
                        << c.what << ", width " << width << ", round " << round;
            }
            // The first round stores the heights in case order; the second finds its own by &c -
            // cases, which works because c refers into the array.
            if (round == 0)
                panelHeights.append(panel->height());
            else
                EXPECT_EQ(panel->height(), panelHeights.at(&c - cases)) << c.what << ": the same panel again";
            // The alert is closed through its action and pending deletions are sent, so the next
            // case starts without it.
            alert->triggerAction(QStringLiteral("我知道了"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Cases 0 and 1 share a title and cases 1 and 2 a message, so each comparison changes one
    // thing.
    EXPECT_GT(panelHeights.at(1), panelHeights.at(0)) << "the long message wraps";
    EXPECT_GT(panelHeights.at(1), panelHeights.at(2)) << "a title adds its line";
}

} // namespace

// Info texts and alerts are read out: each raises an alert event and carries the alert role, also a
// second text over one still shown; a spinner alone is a busy indicator, not an alert.
TEST_F(OverlayTest, InfoTextsAndAlertsAreAnnouncedWithTheAlertRole)
{
    // Scaled by 100, even the shortest stay of 1500 ms becomes 150 seconds, so no text leaves
    // while the test is listening. TearDown restores the scale.
    ProgressHUD::setDurationScaleForTesting(100.0);
    AccessibilityEvents heard;

    ProgressHUD::show();
    QWidget *overlay = ProgressHUD::overlayWidget();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(overlay)->role(), QAccessible::ProgressBar);
    EXPECT_TRUE(heard.alertNames().isEmpty());

    ProgressHUD::showInfo(QStringLiteral("请输入正确的分数"));
    ProgressHUD::showError(QStringLiteral("网络不给力"));
    // Comparing the whole list also rules out a repeated or missing announcement and fixes the
    // order.
    EXPECT_EQ(heard.alertNames(), (QStringList{QStringLiteral("请输入正确的分数"), QStringLiteral("网络不给力")}));
    for (const AccessibilityEvents::Alert &a : heard.alerts) {
        EXPECT_EQ(a.role, QAccessible::AlertMessage);
        // Both texts are announced by the widget that showed the spinner, so it changes role as
        // its content changes.
        EXPECT_EQ(a.object, overlay);
    }
    ProgressHUD::dismiss();

    AlertController *alert = AlertController::alert(QStringLiteral("退出登录"), QStringLiteral("确定要退出吗？"));
    alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
    alert->addAction(QStringLiteral("确定"));
    alert->show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(alert);
    EXPECT_EQ(iface->role(), QAccessible::AlertMessage);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("退出登录"));
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("确定要退出吗？"));
    // Two info texts and one alert make 3. The test stops on another count, as last() needs an
    // entry.
    ASSERT_EQ(heard.alertNames().size(), 3);
    EXPECT_EQ(heard.alertNames().last(), QStringLiteral("退出登录"));
    EXPECT_EQ(heard.alerts.last().object, alert);
    EXPECT_EQ(heard.alerts.last().role, QAccessible::AlertMessage);
    // value(0) gives null on an empty list where at(0) would assert. The first action, here the
    // cancel button, holds the focus.
    EXPECT_EQ(window->focusWidget(), alert->actionButtons().value(0)) << "the keyboard is in the alert";
    EXPECT_TRUE(alert->triggerAction(QStringLiteral("取消")));
}

