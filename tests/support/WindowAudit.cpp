#include "WindowAudit.h"

#include "AccessibleTreeAudit.h"
#include "ui/AppWindow.h"
#include "ui/ExactPlacement.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace WindowAudit {

namespace {

constexpr qreal kRatio = 2.0;
// A drawn pixel and the window's pixel there count as the same within this much per channel.
constexpr int kSameColour = 24;
// An element is seen when at least this share of its own pixels is found at its place: a line whose
// figures a badge is laid over still reads as seen, a view under another reads at next to nothing.
constexpr double kSeenShare = 1.0 / 3;
// Half a point: one device pixel at ratio 2.
constexpr qreal kOnePixel = 0.5;

bool isTappableRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

bool showing(QAccessibleInterface *node)
{
    return node && node->isValid() && !node->state().invisible && !node->state().offscreen;
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(QAccessibleInterface *node, QWidget *window)
{
    QString what;
    if (QObject *o = node->object()) {
        what = QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty())
            what += QLatin1Char('#') + o->objectName();
    } else {
        what = QStringLiteral("painted item");
    }
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty())
        what += QStringLiteral(" \"") + name.left(40) + QLatin1Char('"');
    const QRect r = node->rect().translated(-window->mapToGlobal(QPoint(0, 0)));
    return what + QStringLiteral(" at ") + rectText(r);
}

// The view that draws the element: its own widget, or that of the nearest element holding it.
QWidget *drawingView(QAccessibleInterface *node)
{
    for (QAccessibleInterface *n = node; n; n = n->parent()) {
        if (QObject *o = n->object(); o && o->isWidgetType())
            return static_cast<QWidget *>(o);
    }
    return nullptr;
}

// A view that shows part of what it holds and moves the rest in by scrolling: a scroll area's viewport,
// a pager.
bool isScroller(const QWidget *view)
{
    if (!view)
        return false;
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(view->parentWidget()); area && area->viewport() == view)
        view = area;
    for (const Cover &cover : coversAllowed())
        if (cover.scrolledOut && view->inherits(cover.className))
            return true;
    return false;
}

bool isInside(const QWidget *w, const QWidget *ancestor)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p == ancestor)
            return true;
    return false;
}

QImage draw(QWidget *view, const QColor &under, QWidget::RenderFlags flags)
{
    QImage image(view->size() * kRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kRatio);
    image.fill(under);
    view->render(&image, QPoint(), QRegion(), flags);
    return image;
}

bool same(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The view drawn alone over black and over white: where both agree, the pixel is the view's own.
struct Alone
{
    QImage overBlack;
    QImage overWhite;
};

class SeenCheck
{
public:
    explicit SeenCheck(QWidget *window)
        : m_window(window)
        , m_drawn(draw(window, Qt::white, QWidget::DrawWindowBackground | QWidget::DrawChildren))
    {}

    // Empty when the element is seen (or draws nothing of its own to look for: drawsNothing).
    // With excuses off, what coversAllowed names is reported too.
    QString fault(QAccessibleInterface *node, bool *drawsNothing = nullptr, bool excuses = true)
    {
        if (drawsNothing)
            *drawsNothing = true;
        QWidget *view = drawingView(node);
        if (!view || view == m_window)
            return {};
        const QPoint origin = m_window->mapToGlobal(QPoint(0, 0));
        const QRect announced = node->rect().translated(-origin);
        if (announced.isEmpty())
            return {};
        const QPoint viewAt = view->mapTo(m_window, QPoint(0, 0));
        // What of it can show: inside every view that holds it and inside the window. The holder that
        // leaves nothing of it is the one that clips it away.
        QRect open = announced;
        const QWidget *clipper = nullptr;
        for (QWidget *p = view->parentWidget(); p; p = p->parentWidget()) {
            const QRect r(p->mapTo(m_window, QPoint(0, 0)), p->size());
            if (!open.isEmpty() && (open & r).isEmpty())
                clipper = p;
            open &= r;
            if (p == m_window)
                break;
        }
        const Alone &alone = aloneOf(view);
        const QRect ownArea = announced & QRect(viewAt, view->size());
        int ownAnywhere = 0;
        QList<QPoint> ownEverywhere; // in points of the window
        int ownOpen = 0;
        QList<QPoint> ownPixels; // device pixels in the window
        const int step = ownArea.width() * ownArea.height() * kRatio * kRatio > 200000 ? 2 : 1;
        for (int y = int(ownArea.top() * kRatio); y < int((ownArea.bottom() + 1) * kRatio); y += step) {
            for (int x = int(ownArea.left() * kRatio); x < int((ownArea.right() + 1) * kRatio); x += step) {
                const int ax = x - int(viewAt.x() * kRatio);
                const int ay = y - int(viewAt.y() * kRatio);
                if (ax < 0 || ay < 0 || ax >= alone.overBlack.width() || ay >= alone.overBlack.height())
                    continue;
                if (!same(alone.overBlack.pixel(ax, ay), alone.overWhite.pixel(ax, ay), 2))
                    continue;
                ++ownAnywhere;
                ownEverywhere.append(QPoint(int(x / kRatio), int(y / kRatio)));
                if (open.contains(QPoint(int(x / kRatio), int(y / kRatio)))) {
                    ++ownOpen;
                    ownPixels.append(QPoint(x, y));
                }
            }
        }
        if (ownAnywhere == 0)
            return {};
        if (drawsNothing)
            *drawsNothing = false;
        if (ownOpen == 0) {
            // Where its drawing lies, the holder that leaves none of it in sight clips it away.
            if (!clipper) {
                for (QWidget *p = view->parentWidget(); p && !clipper; p = p->parentWidget()) {
                    const QRect r(QRect(p->mapTo(m_window, QPoint(0, 0)), p->size()));
                    if (std::none_of(ownEverywhere.cbegin(), ownEverywhere.cend(), [&r](const QPoint &pt) { return r.contains(pt); }))
                        clipper = p;
                    if (p == m_window)
                        break;
                }
            }
            if (excuses && isScroller(clipper))
                return {}; // scrolled out of sight (named in coversAllowed)
            if (!clipper || clipper == m_window)
                return QStringLiteral("drawn outside the window");
            return QStringLiteral("clipped away by %1 %2")
                .arg(QString::fromLatin1(clipper->metaObject()->className()),
                     rectText(QRect(clipper->mapTo(m_window, QPoint(0, 0)), clipper->size())));
        }
        // Found at its place, give or take one device pixel (a drawing moved by half a point).
        int best = 0;
        for (int dy = 0; dy <= 2 && best < ownOpen * kSeenShare; ++dy) {
            for (int dx = 0; dx <= 2 && best < ownOpen * kSeenShare; ++dx) {
                const int ox = dx == 2 ? -1 : dx;
                const int oy = dy == 2 ? -1 : dy;
                int found = 0;
                for (const QPoint &p : ownPixels) {
                    const QPoint q(p.x() + ox, p.y() + oy);
                    if (q.x() < 0 || q.y() < 0 || q.x() >= m_drawn.width() || q.y() >= m_drawn.height())
                        continue;
                    const QRgb own = alone.overBlack.pixel(p.x() - int(viewAt.x() * kRatio),
                                                           p.y() - int(viewAt.y() * kRatio));
                    if (same(own, m_drawn.pixel(q), kSameColour))
                        ++found;
                }
                best = std::max(best, found);
            }
        }
        if (best >= ownOpen * kSeenShare)
            return {};
        if (excuses && coveredOnPurpose(view, open))
            return {};
        QString over;
        if (QWidget *top = m_window->childAt(open.center()); top && top != view && !isInside(top, view))
            over = QStringLiteral(", under ") + QString::fromLatin1(top->metaObject()->className())
                   + (top->parentWidget() ? QStringLiteral(" in ") + QString::fromLatin1(top->parentWidget()->metaObject()->className())
                                          : QString());
        return QStringLiteral("not seen: %1 of its %2 own pixels found at its place (covered or drawn elsewhere%3)")
            .arg(best)
            .arg(ownOpen)
            .arg(over);
    }

private:
    const Alone &aloneOf(QWidget *view)
    {
        auto it = m_alone.find(view);
        if (it == m_alone.end())
            it = m_alone.insert(view, Alone{draw(view, Qt::black, QWidget::DrawChildren),
                                            draw(view, Qt::white, QWidget::DrawChildren)});
        return it.value();
    }

    bool coveredOnPurpose(const QWidget *view, const QRect &open) const
    {
        const QList<QWidget *> all = m_window->findChildren<QWidget *>();
        for (const Cover &cover : coversAllowed()) {
            for (QWidget *w : all) {
                if (cover.scrolledOut || !w->isVisible() || isInside(view, w)
                    || !(w->inherits(cover.className) || w->objectName() == QLatin1String(cover.className)))
                    continue;
                if (!(QRect(w->mapTo(m_window, QPoint(0, 0)), w->size()) & open).isEmpty())
                    return true;
            }
        }
        return false;
    }

    QWidget *m_window;
    QImage m_drawn;
    QHash<QWidget *, Alone> m_alone;
};

QList<QAccessibleInterface *> showingElements(QWidget *window)
{
    QList<QAccessibleInterface *> out;
    for (QAccessibleInterface *node : AccessibleTreeAudit::showingUnder(window))
        if (showing(node) && node->object() != window)
            out.append(node);
    return out;
}

bool hasShowingChildren(QAccessibleInterface *node)
{
    for (int i = 0; i < node->childCount(); ++i)
        if (showing(node->child(i)))
            return true;
    return false;
}

bool farApart(const QRectF &a, const QRectF &b, qreal tolerance)
{
    return std::abs(a.left() - b.left()) > tolerance || std::abs(a.top() - b.top()) > tolerance
           || std::abs(a.right() - b.right()) > tolerance || std::abs(a.bottom() - b.bottom()) > tolerance;
}

void endAnimations(QWidget *window)
{
    QList<QPointer<QAbstractAnimation>> running;
    for (QAbstractAnimation *a : window->findChildren<QAbstractAnimation *>())
        if (a->state() == QAbstractAnimation::Running && a->totalDuration() > 0)
            running.append(a);
    for (const auto &a : running)
        if (a && a->state() == QAbstractAnimation::Running)
            a->setCurrentTime(a->totalDuration());
}

// Whether the Toggle a screen reader is offered taps the button: it is clicked (what a tap does, and
// a bare toggle() does not) and flips. Its own signals are held back meanwhile, so no owner acts on
// it; a click still reaches the button's group, so a group of the audit's own hears it. The button's
// state and group are put back after.
bool toggleTaps(QAccessibleActionInterface *actions, QAbstractButton *button)
{
    const bool wasChecked = button->isChecked();
    QButtonGroup *ownGroup = button->group();
    const int ownId = ownGroup ? ownGroup->id(button) : -1;
    QButtonGroup probe;
    probe.setExclusive(false);
    probe.addButton(button);
    int taps = 0;
    QObject::connect(&probe, &QButtonGroup::buttonClicked, [&taps] { ++taps; });
    {
        QSignalBlocker hold(button);
        actions->doAction(QAccessibleActionInterface::toggleAction());
    }
    const bool flipped = button->isChecked() != wasChecked;
    probe.removeButton(button);
    {
        QSignalBlocker hold(button);
        button->setChecked(wasChecked);
    }
    if (ownGroup)
        ownGroup->addButton(button, ownId);
    return flipped && taps == 1;
}

QStringList actsAsAnnounced(QWidget *window, bool probeToggles);
QStringList everyRule(QWidget *window, bool probeToggles);

int g_paused = 0;
bool g_inTest = false;

bool animating(QWidget *window)
{
    const QList<QAbstractAnimation *> all = window->findChildren<QAbstractAnimation *>();
    return std::any_of(all.cbegin(), all.cend(), [](const QAbstractAnimation *a) { return a->state() == QAbstractAnimation::Running; });
}

void report(QWidget *window, const QString &when, bool ending = true)
{
    if (g_paused > 0 || !g_inTest || !window->isVisible())
        return;
    const QStringList faults = ending ? faultsIn(window) : everyRule(window, false);
    if (!faults.isEmpty() && qEnvironmentVariableIsSet("BRIGHTPATH_AUDIT_DUMP")) {
        static int n = 0;
        draw(window, Qt::white, QWidget::DrawWindowBackground | QWidget::DrawChildren)
            .save(qEnvironmentVariable("BRIGHTPATH_AUDIT_DUMP") + QStringLiteral("/audit-%1.png").arg(++n));
    }
    if (!faults.isEmpty())
        ADD_FAILURE() << "What a screen reader finds in " << window->metaObject()->className() << " " << when.toStdString()
                      << " is not what a person sees and gets:\n  "
                      << faults.join(QStringLiteral("\n  ")).toStdString();
}

// What opens over a screen: each is read in its window once it has opened (and its animations have
// ended), the first time in a test that one of its kind opens.
const char *const kOpening[] = {"BackdropView", "DimmingView", "AlertController", "ActivityAlertView", "HomeMaskView",
                                "EditScoreView", "SelectMaskView", "TwoPictureGuideView", "SelectCoverBaseView",
                                "SinglePickerTableView", "CustomShareView"};

class Openings : public QObject
{
public:
    QSet<QByteArray> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !g_inTest || g_paused > 0 || !watched->isWidgetType())
            return false;
        for (const char *kind : kOpening) {
            if (!watched->inherits(kind) || seen.contains(kind))
                continue;
            seen.insert(kind);
            QPointer<QWidget> opened(static_cast<QWidget *>(watched));
            const QString when = QStringLiteral("as a %1 opens").arg(QString::fromLatin1(kind));
            QTimer::singleShot(0, this, [opened, when] { settleAndReport(opened, when, 40); });
            break;
        }
        return false;
    }

private:
    static void settleAndReport(const QPointer<QWidget> &opened, const QString &when, int triesLeft)
    {
        if (!opened || !opened->isVisible() || !qobject_cast<AppWindow *>(opened->window()))
            return;
        if (animating(opened->window())) {
            if (triesLeft > 0)
                QTimer::singleShot(25, qApp, [opened, when, triesLeft] { settleAndReport(opened, when, triesLeft - 1); });
            return;
        }
        report(opened->window(), when, false);
    }
};

Openings *g_openings = nullptr;

class EveryTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        g_inTest = true;
        if (g_openings)
            g_openings->seen.clear();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { g_inTest = false; }
};

} // namespace

const QList<Cover> &coversAllowed()
{
    static const QList<Cover> covers{
        {"BackdropView", "an open drop-down panel dims the screen below its bar, over the list it filters", false},
        {"DimmingView", "a sheet, picker or pop-up dims the window under it while it is open", false},
        {"AlertController", "an alert dims the window under it until it is answered", false},
        {"ActivityAlertView", "the campaign pop-up dims the home screen under it until it is closed", false},
        {"HomeMaskView", "the score home's first-run overlay dims the whole window through its five steps", false},
        {"EditScoreView", "the score edit pop-up dims the score home under it while it is open", false},
        {"SelectMaskView", "the select screen's first-use overlay dims the screen until a choice", false},
        {"TwoPictureGuideView", "a first-use guide dims the screen around the pictures that point at its controls", false},
        {"ProgressHUD", "the progress overlay and its info texts lie over the screen for a moment (the texts are announced)", false},
        {"inputAdviseList", "the keyword search's suggestions lie over the tabs and results while the student types", false},
        {"targetPicker", "the intent filter's picker lies over the conditions while an option is chosen", false},
        {"SelectSchoolCoverView", "an open filter panel dims the list under it", false},
        {"SelectMajorCoverView", "an open filter panel dims the list under it", false},
        {"QAbstractScrollArea", "rows a list holds beyond its edges are scrolled out of sight", true},
        {"PagingScrollView", "the pages beside the one a pager shows are scrolled out of sight", true},
    };
    return covers;
}

QStringList seenAsAnnounced(QWidget *window)
{
    QStringList faults;
    SeenCheck check(window);
    for (QAccessibleInterface *node : showingElements(window)) {
        // A holder is judged by what it holds, unless a person can press it; a pane with neither name
        // nor role is not announced.
        const bool announced = isTappableRole(node->role()) || !node->text(QAccessible::Name).trimmed().isEmpty();
        if (!announced || (hasShowingChildren(node) && !isTappableRole(node->role())))
            continue;
        const QString fault = check.fault(node);
        if (!fault.isEmpty())
            faults << QStringLiteral("seen as announced: ") + describe(node, window) + QStringLiteral(": ") + fault;
    }
    return faults;
}

bool isSeen(QWidget *window, QObject *element, QString *why)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(element);
    QString reason;
    bool drawsNothing = true;
    if (!node || !showing(node))
        reason = QStringLiteral("not showing to a screen reader");
    else
        reason = SeenCheck(window).fault(node, &drawsNothing, false);
    if (reason.isEmpty() && drawsNothing)
        reason = QStringLiteral("draws nothing of its own to be seen by");
    if (why)
        *why = reason;
    return reason.isEmpty();
}

namespace {

// probeToggles: whether a checkable button's Toggle is tried (held back from its owner and put back
// after); off while a test still runs, where it could move a button's exclusive siblings.
QStringList actsAsAnnounced(QWidget *window, bool probeToggles)
{
    QStringList faults;
    for (QAccessibleInterface *node : showingElements(window)) {
        if (node->state().disabled)
            continue;
        QAccessibleActionInterface *actions = node->actionInterface();
        const QStringList names = actions ? actions->actionNames() : QStringList();
        auto *button = qobject_cast<QAbstractButton *>(node->object());
        const bool tappable = isTappableRole(node->role())
                              || (button && button->isEnabled() && !button->testAttribute(Qt::WA_TransparentForMouseEvents));
        if (tappable && names.isEmpty())
            faults << QStringLiteral("acts as announced: ") + describe(node, window)
                          + QStringLiteral(": a person can tap it, a screen reader is offered no action");
        if (probeToggles && button && button->isCheckable() && names.contains(QAccessibleActionInterface::toggleAction())
            && !toggleTaps(actions, button))
            faults << QStringLiteral("acts as announced: ") + describe(node, window)
                          + QStringLiteral(": Toggle flips it without the tap its owner hears");
    }
    return faults;
}

} // namespace

QStringList actsAsAnnounced(QWidget *window)
{
    return actsAsAnnounced(window, true);
}

QStringList onePlace(QWidget *window)
{
    QStringList faults;
    QList<QWidget *> views{window};
    views += window->findChildren<QWidget *>();
    for (QWidget *view : views) {
        if (!view->isVisible())
            continue;
        const QPointF at = view->mapToGlobal(QPoint(0, 0));
        const QRectF touched(at, QSizeF(view->size()));
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(view);
        const bool announcedHere = node && node->object() == view && showing(node);
        if (announcedHere && !view->testAttribute(Qt::WA_TransparentForMouseEvents)
            && farApart(QRectF(node->rect()), touched, kOnePixel))
            faults << QStringLiteral("one place: ") + describe(node, window)
                          + QStringLiteral(": announced there, takes touches at ") + rectText(touched);
        const QRectF placed = ExactPlacement::frame(view);
        if (placed == QRectF(view->geometry()))
            continue;
        // The frame it was placed at, where the screen shows it, against where it draws it.
        const QRectF placedOnScreen =
            view->isWindow() ? placed : placed.translated(view->parentWidget()->mapToGlobal(QPoint(0, 0)));
        const QRectF drawn = ExactPlacement::shownRect(view).translated(at);
        const QPointF windowAt = window->mapToGlobal(QPoint(0, 0));
        if (farApart(drawn, placedOnScreen, kOnePixel / 2))
            faults << QStringLiteral("one place: ") + QString::fromLatin1(view->metaObject()->className())
                          + QStringLiteral(" placed at ") + rectText(placedOnScreen.translated(-windowAt))
                          + QStringLiteral(" draws at ") + rectText(drawn.translated(-windowAt));
        // Announced (and touched) in whole points: the points its drawing touches, no more; or, for a
        // drawing moved as a whole by a fraction, its whole points within a device pixel of it.
        const QRectF announcedAt(node ? node->rect() : QRect());
        const bool covers =
            announcedAt.adjusted(-0.01, -0.01, 0.01, 0.01).contains(drawn) && !farApart(drawn, announcedAt, 0.99);
        if (announcedHere && !covers && farApart(drawn, announcedAt, kOnePixel + 0.01))
            faults << QStringLiteral("one place: ") + describe(node, window) + QStringLiteral(": draws at ")
                          + rectText(drawn.translated(-windowAt));
    }
    return faults;
}

QStringList desktopScrollBars(QWidget *window)
{
    // One fault per scroll area: its second bar is the same fault (a vertical bar narrows the view, which
    // then needs a horizontal one).
    QStringList faults;
    QList<QWidget *> named;
    for (QScrollBar *bar : window->findChildren<QScrollBar *>()) {
        if (!bar->isVisible() || bar->visibleRegion().isEmpty())
            continue;
        QWidget *owner = bar->parentWidget();
        while (owner && !qobject_cast<QAbstractScrollArea *>(owner))
            owner = owner->parentWidget();
        if (owner && named.contains(owner))
            continue;
        named << owner;
        const QRect at(bar->mapTo(window, QPoint(0, 0)), bar->size());
        faults << QStringLiteral("no desktop scroll bar: %1 \"%2\" at (%3,%4 %5x%6): shows a scroll bar, where the phone shows "
                                 "its thin indicator only while the content moves")
                      .arg(QString::fromLatin1(owner ? owner->metaObject()->className() : "QScrollBar"),
                           owner ? owner->objectName() : bar->objectName())
                      .arg(at.x())
                      .arg(at.y())
                      .arg(at.width())
                      .arg(at.height());
    }
    return faults;
}

namespace {

QStringList everyRule(QWidget *window, bool probeToggles)
{
    QStringList faults = seenAsAnnounced(window);
    faults += desktopScrollBars(window);
    faults += actsAsAnnounced(window, probeToggles);
    faults += onePlace(window);
    for (const QString &f : AccessibleTreeAudit::faultsUnder(window))
        faults << QStringLiteral("named and sized: ") + f;
    return faults;
}

} // namespace

QStringList faultsIn(QWidget *window)
{
    endAnimations(window);
    return everyRule(window, true);
}

void auditEveryTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new EveryTest);
    AppWindow::setTeardownObserver([](AppWindow *window) { report(window, QStringLiteral("as it closes")); });
    g_openings = new Openings;
    qApp->installEventFilter(g_openings);
}

Pause::Pause()
{
    ++g_paused;
}

Pause::~Pause()
{
    --g_paused;
}

} // namespace WindowAudit
