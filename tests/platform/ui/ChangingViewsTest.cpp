// Views whose parts change while something still uses them: a scroll area whose accessible children
// shrink under a screen reader's walk, and a view faded again while its first fade runs.
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/CollectionView.h"
#include "ui/NodeTableView.h"
#include "ui/TableView.h"
#include "ui/ViewAlpha.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class AnimationsOnForTest
{
public:
    AnimationsOnForTest() : m_was(Animations::enabled()) { Animations::setEnabled(true); }
    ~AnimationsOnForTest() { Animations::setEnabled(m_was); }

private:
    bool m_was;
};

QList<QVariantAnimation *> runningAnimations(QObject *context)
{
    QList<QVariantAnimation *> running;
    for (QVariantAnimation *a : context->findChildren<QVariantAnimation *>())
        if (a->state() == QAbstractAnimation::Running)
            running.append(a);
    return running;
}

void finishAll(QObject *context)
{
    // Finishing one may start or stop another: go until none runs.
    for (int guard = 0; guard < 10; ++guard) {
        const QList<QVariantAnimation *> running = runningAnimations(context);
        if (running.isEmpty())
            return;
        Animations::finishNow(running.first());
    }
}

// A screen reader counts a scroll area's children, then asks for them one by one; between the two the
// content shrinks and the vertical scroll bar hides. Every kind of scroll area the screens use answers
// the request for the child that is gone with nothing and the others as before.
TEST(ScrollAreaAccessibility, AChildAskedForAfterTheChildrenShrankIsNothingNotACrash)
{
    struct Case
    {
        const char *name;
        std::function<QAbstractScrollArea *(QWidget *)> make;
    };
    const std::vector<Case> cases = {
        {"plain scroll area", [](QWidget *p) { return new QScrollArea(p); }},
        {"table view", [](QWidget *p) { return new TableView(TableView::Style::Plain, p); }},
        {"grid", [](QWidget *p) { return new CollectionView(CollectionViewFlowLayout(), p); }},
        {"node table", [](QWidget *p) { return (new NodeTableView(p))->scrollArea(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppWindow window;
        QAbstractScrollArea *area = c.make(&window);
        area->setGeometry(0, 0, 200, 200);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        window.show();
        ASSERT_TRUE(area->verticalScrollBar()->isVisible());

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(area);
        ASSERT_NE(iface, nullptr);
        const int counted = iface->childCount();
        ASSERT_EQ(counted, 2); // the viewport and the scroll bar's container
        QAccessibleInterface *bar = iface->child(counted - 1);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(iface->indexOfChild(bar), counted - 1);

        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ASSERT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_EQ(iface->child(counted - 1), nullptr);
        EXPECT_EQ(iface->child(counted), nullptr);
        EXPECT_EQ(iface->child(-1), nullptr);
        EXPECT_EQ(iface->childCount(), 1);
        EXPECT_EQ(iface->indexOfChild(bar), -1);
        QAccessibleInterface *viewport = iface->child(0);
        ASSERT_NE(viewport, nullptr);
        EXPECT_EQ(viewport->object(), area->viewport());
        EXPECT_EQ(viewport->parent(), iface);
    }
}

// A second fade started while the first runs takes over: one animation writes to the view, the first
// one's completion never comes, and the view ends at the second fade's value, drawn as that value says.
TEST(ViewFade, ASecondFadeDuringTheFirstEndsAtTheSecondsValue)
{
    struct Case
    {
        const char *name;
        bool container;
        qreal first;
        qreal second;
    };
    const std::vector<Case> cases = {
        {"leaf out then in", false, 0, 1},
        {"leaf in then out", false, 1, 0},
        {"leaf out then half", false, 0, 0.4},
        {"container out then in", true, 0, 1},
        {"container in then out", true, 1, 0},
        {"container out then half", true, 0, 0.4},
    };
    AnimationsOnForTest animations;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        host.resize(100, 100);
        auto *view = new QWidget(&host);
        if (c.container)
            new QLabel(QStringLiteral("text"), view);
        ViewAlpha::setAlpha(view, c.first > 0 ? 0.0 : 1.0);
        host.show();

        int firstDone = 0;
        int secondDone = 0;
        ViewAlpha::fade(view, c.first, 10000, [&] { ++firstDone; });
        ASSERT_EQ(runningAnimations(view).size(), 1);
        // Half way through the first, the second begins.
        runningAnimations(view).first()->setCurrentTime(5000);
        EXPECT_GT(ViewAlpha::alpha(view), 0);
        EXPECT_LT(ViewAlpha::alpha(view), 1);
        ViewAlpha::fade(view, c.second, 10000, [&] { ++secondDone; });
        EXPECT_EQ(runningAnimations(view).size(), 1);

        finishAll(view);
        EXPECT_EQ(firstDone, 0);
        EXPECT_EQ(secondDone, 1);
        EXPECT_DOUBLE_EQ(ViewAlpha::alpha(view), c.second);
        EXPECT_EQ(view->isHidden(), c.second <= 0);
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
        if (c.second > 0 && c.second < 1 && !c.container) {
            ASSERT_NE(effect, nullptr);
            EXPECT_DOUBLE_EQ(effect->opacity(), c.second);
        } else {
            EXPECT_EQ(effect, nullptr);
        }
    }
}

} // namespace
