// The window audit finds each kind of fault on a small window that has it, and nothing once it is mended.
#include "WindowAudit.h"
#include "TestUtil.h"

#include "ui/AccessibleTraits.h"
#include "ui/AppWindow.h"
#include "ui/BackdropView.h"
#include "ui/ExactPlacement.h"
#include "ui/ScrollView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <memory>

// GoogleTest finds PrintTo through the namespace of its argument's type, so it has to stand where
// Qt's classes do; the macros open that namespace when Qt is built inside one and otherwise do
// nothing.
QT_BEGIN_NAMESPACE
// Faults print as lines.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << "\n  " << list.join(QStringLiteral("\n  ")).toStdString();
}
QT_END_NAMESPACE

namespace {

bool anyContains(const QStringList &faults, const QString &part)
{
    for (const QString &f : faults)
        if (f.contains(part))
            return true;
    return false;
}

// A white, filled window the size of a phone screen, not yet shown. The caller owns it, and the
// views a test puts inside are deleted with it.
std::unique_ptr<QWidget> phoneWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    QPalette p = window->palette();
    p.setColor(QPalette::Window, Qt::white);
    window->setPalette(p);
    window->resize(375, 667);
    return window;
}

// The ASSERT returns from this function only, not from the test that called it: a window not
// exposed in time counts as a failure, but the test runs on.
void showAndSettle(QWidget *window)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

// A panel (filled blue) inside a band only as high as its bar: placed below the bar, the band clips it.
struct ClippedPanel
{
    // Members are built in the order they stand, so the window has to come before the band, and
    // the band before the row inside it. The window owns both and deletes them.
    std::unique_ptr<QWidget> window = phoneWindow();
    QWidget *band = new QWidget(window.get());
    QPushButton *row = new QPushButton(QStringLiteral("综合排名从高到低"), band);

    ClippedPanel()
    {
        band->setGeometry(0, 100, 375, 38);
        // The row starts at 38, just where the band's 38 points end, so none of it is left to see;
        // in the window it would lie from 138 to 182.
        row->setGeometry(0, 38, 375, 44);
        row->setStyleSheet(QStringLiteral("QPushButton { background: rgb(0,175,240); color: white; border: none; }"));
    }
};

TEST(WindowAuditSeenAsAnnounced, FindsARowClippedByTheViewThatHoldsItAndPassesItWhenItIsInTheScreensView)
{
    // The window is faulty on purpose, and without this the audit at its destruction could fail
    // the test. The pause is declared first because locals are destroyed in reverse order: the
    // window has to be gone before the pause ends.
    WindowAudit::Pause pause;
    ClippedPanel fixture;
    showAndSettle(fixture.window.get());
    const QStringList faults = WindowAudit::seenAsAnnounced(fixture.window.get());
    EXPECT_TRUE(anyContains(faults, QStringLiteral("clipped away by QWidget (0, 100, 375 x 38)"))) << faults.join('\n').toStdString();
    EXPECT_TRUE(anyContains(faults, QStringLiteral("综合排名从高到低")));

    // Mended: the panel lies in the screen's view, below the bar.
    fixture.row->setParent(fixture.window.get());
    // A new parent hides the row and moves it to the parent's top left corner, so it needs its
    // geometry and show() again. 138 is the band's 100 plus the row's 38, the same place in the
    // window as before.
    fixture.row->setGeometry(0, 138, 375, 44);
    fixture.row->show();
    EXPECT_EQ(WindowAudit::seenAsAnnounced(fixture.window.get()), QStringList());
}

TEST(WindowAuditSeenAsAnnounced, FindsALabelCoveredByAnOpaqueViewButNotOneUnderADimmingBackdrop)
{
    WindowAudit::Pause pause;
    auto window = phoneWindow();
    auto *label = new QLabel(QStringLiteral("院校专业推荐"), window.get());
    label->setGeometry(20, 200, 200, 30);
    auto *cover = new QWidget(window.get());
    cover->setAutoFillBackground(true);
    // Made after the label, the cover is stacked above it, and its span from 180 to 280 takes in
    // the label's 200 to 230.
    cover->setGeometry(0, 180, 375, 100);
    showAndSettle(window.get());
    const QStringList faults = WindowAudit::seenAsAnnounced(window.get());
    EXPECT_TRUE(anyContains(faults, QStringLiteral("院校专业推荐\" at (20, 200, 200 x 30): not seen"))) << faults.join('\n').toStdString();

    // A backdrop that dims the list on purpose is named in the list of covers, not reported.
    delete cover;
    // Lies over the label just as the cover did, so only its kind makes the difference. A child
    // made after its window is shown stays hidden until show() is called.
    auto *backdrop = new BackdropView(window.get());
    backdrop->setGeometry(0, 150, 375, 517);
    backdrop->setDimAlpha(0.6);
    backdrop->show();
    EXPECT_EQ(WindowAudit::seenAsAnnounced(window.get()), QStringList());

    // Nor is a label left in sight.
    delete backdrop;
    EXPECT_EQ(WindowAudit::seenAsAnnounced(window.get()), QStringList());
}

TEST(WindowAuditSeenAsAnnounced, ARowScrolledOutOfAListsSightIsNotReported)
{
    WindowAudit::Pause pause;
    auto window = phoneWindow();
    auto *list = new QScrollArea(window.get());
    list->setGeometry(0, 100, 375, 300);
    auto *content = new QWidget;
    content->resize(375, 1000);
    auto *first = new QPushButton(QStringLiteral("北京大学"), content);
    first->setGeometry(0, 0, 375, 44);
    auto *far = new QPushButton(QStringLiteral("清华大学"), content);
    far->setGeometry(0, 900, 375, 44);
    list->setWidget(content);
    showAndSettle(window.get());
    // The two calls answer different questions: the audit excuses a row that a list holds beyond
    // its edges, while isSeen excuses nothing and tells that the list's viewport, a plain QWidget,
    // clips it.
    EXPECT_EQ(WindowAudit::seenAsAnnounced(window.get()), QStringList());
    EXPECT_TRUE(WindowAudit::isSeen(window.get(), first));
    QString why;
    EXPECT_FALSE(WindowAudit::isSeen(window.get(), far, &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("clipped away by QWidget"))) << why.toStdString();
}

TEST(WindowAuditSeenAsAnnounced, FindsAViewAnnouncedInsideTheWindowButDrawnOutsideIt)
{
    WindowAudit::Pause pause;
    auto window = phoneWindow();
    auto *button = new QPushButton(QStringLiteral("确定"), window.get());
    button->setGeometry(300, 700, 60, 30);
    showAndSettle(window.get());
    EXPECT_TRUE(anyContains(WindowAudit::seenAsAnnounced(window.get()), QStringLiteral("drawn outside the window")));
}

// A checkable button whose screen-reader Toggle flips it past its owner, as Qt's own interface does.
class SkippingToggleButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

class SkippingToggleAccessible : public QAccessibleWidget
{
public:
    explicit SkippingToggleAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::CheckBox) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<QAbstractButton *>(widget())->text() : QString();
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    // toggle() changes the state and emits toggled but not clicked, so an owner that listens for
    // taps hears nothing.
    void doAction(const QString &) override { static_cast<QAbstractButton *>(widget())->toggle(); }
};

// A button whose interface offers nothing, though a tap presses it.
class SilentButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

class SilentAccessible : public QAccessibleWidget
{
public:
    explicit SilentAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? QStringLiteral("提交") : QString(); }
    QStringList actionNames() const override { return {}; }
};

// Qt passes the class name from the meta-object, so the two buttons need Q_OBJECT to be told from
// a plain QPushButton. Null leaves other classes to the factories installed besides this one.
QAccessibleInterface *brokenFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SkippingToggleButton"))
        return new SkippingToggleAccessible(static_cast<QWidget *>(object));
    if (className == QLatin1String("SilentButton"))
        return new SilentAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

TEST(WindowAuditActsAsAnnounced, FindsAToggleThatSkipsTheTapAndATapWithoutAnActionAndPassesTheirMends)
{
    WindowAudit::Pause pause;
    AccessibleTraits::install();
    QAccessible::installFactory(brokenFactory);
    auto window = phoneWindow();
    auto *skipping = new SkippingToggleButton(QStringLiteral("服从调剂"), window.get());
    skipping->setCheckable(true);
    skipping->setGeometry(10, 10, 200, 44);
    auto *silent = new SilentButton(QStringLiteral("提交"), window.get());
    silent->setGeometry(10, 60, 200, 44);
    showAndSettle(window.get());
    const QStringList faults = WindowAudit::actsAsAnnounced(window.get());
    // Factories hold for the whole process, so this one goes as soon as the faults are collected;
    // those are plain strings and need no interface any more.
    QAccessible::removeFactory(brokenFactory);
    EXPECT_TRUE(anyContains(faults, QStringLiteral("服从调剂\" at (10, 10, 200 x 44): Toggle flips it without the tap")))
        << faults.join('\n').toStdString();
    EXPECT_TRUE(anyContains(faults, QStringLiteral("提交\" at (10, 60, 200 x 44): a person can tap it, a screen reader is offered no action")));

    // Mended: a plain checkable button's Toggle taps it, and its owner hears the tap.
    auto mended = phoneWindow();
    auto *row = new QPushButton(QStringLiteral("服从调剂"), mended.get());
    row->setCheckable(true);
    row->setGeometry(10, 10, 200, 44);
    showAndSettle(mended.get());
    EXPECT_EQ(WindowAudit::actsAsAnnounced(mended.get()), QStringList());
    // Watched only after the audit, which tries Toggle itself and would add to the count. One more
    // toggle has to leave the row checked, so the audit must put the state back as it found it.
    QSignalSpy taps(row, &QAbstractButton::clicked);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(row);
    ASSERT_TRUE(node->actionInterface());
    node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(taps.count(), 1);
    EXPECT_TRUE(row->isChecked());
    EXPECT_TRUE(node->state().checked);
}

// A view whose own interface announces it 3 points away from where it is.
class ShiftedAnnouncement : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class ShiftedAccessible : public QAccessibleWidget
{
public:
    explicit ShiftedAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? QStringLiteral("换一换") : QString(); }
    // Only the announced rectangle moves: the widget takes touches from 40 and is announced at 43.
    // 3 points are 6 device pixels at ratio 2, well over the one pixel allowed.
    QRect rect() const override { return QAccessibleWidget::rect().translated(3, 0); }
};

QAccessibleInterface *shiftedFactory(const QString &className, QObject *object)
{
    return className == QLatin1String("ShiftedAnnouncement") ? new ShiftedAccessible(static_cast<QWidget *>(object))
                                                             : nullptr;
}

TEST(WindowAuditOnePlace, FindsAViewAnnouncedAwayFromWhereItTakesTouches)
{
    WindowAudit::Pause pause;
    // Installed before the window is shown, because Qt keeps the interface it first made for a
    // widget and would not ask the factory again.
    QAccessible::installFactory(shiftedFactory);
    auto window = phoneWindow();
    auto *view = new ShiftedAnnouncement(window.get());
    view->setGeometry(40, 40, 80, 30);
    showAndSettle(window.get());
    const QStringList faults = WindowAudit::onePlace(window.get());
    QAccessible::removeFactory(shiftedFactory);
    EXPECT_TRUE(anyContains(faults, QStringLiteral("换一换\" at (43, 40, 80 x 30): announced there, takes touches at")))
        << faults.join('\n').toStdString();
}

// A view that paints a bar exactly at its frame, between pixels.
class PlacedBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The rectangle is in the view's own coordinates and may start at half a point, so it has
        // to stay a QRectF; rounded to whole points the bar would miss its place.
        p.fillRect(ExactPlacement::drawnRect(this), QColor(0, 175, 240));
    }
};

TEST(WindowAuditOnePlace, AViewPlacedBetweenPixelsDrawsWhereItIsPlacedAlsoAsAWindowOfItsOwn)
{
    WindowAudit::Pause pause;
    // Inside a window.
    auto window = phoneWindow();
    auto *bar = new PlacedBar(window.get());
    // A widget's geometry holds whole points, so the half is left to the drawing: placed at 10.5,
    // 20.5, the bar is drawn from 0.5, 0.5 inside its widget. At ratio 2 that half is one whole
    // device pixel.
    ExactPlacement::place(bar, QRectF(10.5, 20.5, 100, 10));
    showAndSettle(window.get());
    EXPECT_EQ(WindowAudit::onePlace(window.get()), QStringList());
    EXPECT_EQ(ExactPlacement::drawnRect(bar), QRectF(0.5, 0.5, 100, 10));

    // As a window of its own, whose position on the screen counts a frame around it.
    PlacedBar alone;
    ExactPlacement::place(&alone, QRectF(100.5, 200.5, 100, 10));
    showAndSettle(&alone);
    EXPECT_EQ(ExactPlacement::drawnRect(&alone), QRectF(0.5, 0.5, 100, 10));
    EXPECT_EQ(WindowAudit::onePlace(&alone), QStringList());
}

TEST(WindowAudit, AWellMadeWindowHasNoFaultUnderAnyRule)
{
    WindowAudit::Pause pause;
    AccessibleTraits::install();
    auto window = phoneWindow();
    auto *title = new QLabel(QStringLiteral("我的志愿表"), window.get());
    title->setGeometry(20, 20, 200, 30);
    auto *button = new QPushButton(QStringLiteral("新建志愿表"), window.get());
    button->setGeometry(20, 80, 200, 44);
    auto *check = new QPushButton(QStringLiteral("服从调剂"), window.get());
    check->setCheckable(true);
    check->setGeometry(20, 140, 200, 44);
    showAndSettle(window.get());
    EXPECT_EQ(WindowAudit::faultsIn(window.get()), QStringList());
}

} // namespace

#include "WindowAuditTest.moc"

namespace {

// A backdrop opening over an application window gets the window read once it has settled: a label
// the screen clips away is reported while the test still runs, naming what opened.
TEST(WindowAuditEveryTest, AWindowIsReadWhenABackdropOpensOverIt)
{
    // There is no Pause here, as the automatic audit itself is under test. The window is therefore
    // read again when it is destroyed, and the clipped label has to be gone by then.
    AppWindow window;
    auto *band = new QWidget(window.contentArea());
    band->setGeometry(0, 100, 375, 38);
    auto *clipped = new QLabel(QStringLiteral("综合排名从高到低"), band);
    clipped->setGeometry(0, 50, 200, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *backdrop = new BackdropView(window.contentArea());
    backdrop->setGeometry(0, 138, 375, 400);
    backdrop->hide();
    // Expects exactly one failure with this text and keeps it from failing the test. The wait
    // belongs inside: its condition is never true, so it just runs the event loop for 200 ms, in
    // which the audit has to report.
    EXPECT_NONFATAL_FAILURE(
        {
            backdrop->show();
            TestUtil::waitUntil([] { return false; }, 200);
        },
        "as a BackdropView opens");
    // Mended, the window closes without a fault.
    delete band;
}

} // namespace

TEST(WindowAuditDesktopScrollBars, FindsAScrollAreaShowingAScrollBarAndPassesThePlatformsScrollView)
{
    WindowAudit::Pause pause;
    auto window = phoneWindow();
    auto *desktop = new QScrollArea(window.get());
    desktop->setObjectName(QStringLiteral("formScroll"));
    desktop->setGeometry(0, 64, 375, 300);
    auto *tall = new QWidget;
    tall->resize(375, 900);
    desktop->setWidget(tall);
    showAndSettle(window.get());
    const QStringList faults = WindowAudit::desktopScrollBars(window.get());
    // Stops the test on a wrong count, since first() below needs an entry. The view is to be
    // reported once, however many bars it shows.
    ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
    EXPECT_TRUE(faults.first().contains(QStringLiteral("QScrollArea \"formScroll\""))) << faults.first().toStdString();

    // Mended: the platform's scroll view scrolls the same content with no bar taking room.
    delete desktop;
    auto *phone = new ScrollView(window.get());
    phone->setGeometry(0, 64, 375, 300);
    auto *content = new QWidget;
    content->resize(375, 900);
    phone->setWidget(content);
    phone->show();
    EXPECT_EQ(WindowAudit::desktopScrollBars(window.get()), QStringList());
    // The content keeps the full width: a bar that takes room, even one the audit did not report,
    // would make this less than 375.
    EXPECT_EQ(phone->viewport()->width(), 375);
}
