// The select screen's sorts pressed as a screen reader presses them: through the buttons' accessible
// actions, never the pointer. Each action the button offers for choosing it chooses it: the list is
// asked for again with its key, the button alone reads as checked, and the picture shows it chosen.
#include "SelectFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class SelectSortByScreenReader : public SelectScreenTest
{
protected:
    void SetUp() override
    {
        SelectScreenTest::SetUp();
        setApp("current_location", QStringLiteral("河南"));
        setUser("user_wenli", "li");
        setUser("user_last_score", "560");
    }

    static QAccessibleInterface *accessible(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget); }

    // The actions a screen reader may use to choose the button: pressing it, or toggling it.
    static QStringList choosingActions(QWidget *button)
    {
        QStringList out;
        if (QAccessibleActionInterface *actions = accessible(button)->actionInterface())
            for (const QString &name : actions->actionNames())
                if (name == QAccessibleActionInterface::pressAction() || name == QAccessibleActionInterface::toggleAction())
                    out << name;
        return out;
    }

    // Whether the title is drawn in the accent blue (anti-aliased over white it stays far bluer than
    // red); the grey of an unchosen title never is. The edges, where a focus frame may be, are left out.
    static bool drawnChosen(QWidget *button)
    {
        const QImage image = button->grab().toImage();
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
            for (int x = 6; x < image.width() - 6; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() - c.red() > 60)
                    return true;
            }
        return false;
    }
};

} // namespace

TEST_F(SelectSortByScreenReader, EachChoosingActionSortsAndLeavesOnlyItsButtonChosen)
{
    open();
    struct Case
    {
        int page;
        const char *button;
        const char *path;
        const char *key;
    };
    const Case cases[] = {
        {0, "right", "/api/filter_sch", "sch_rank"},
        {0, "left", "/api/filter_sch", "touch_ratio"},
        {1, "right", "/api/filter_major", "job_wide_ratio"},
        {1, "middle", "/api/filter_major", "salary5"},
        {2, "middle", "/api/filter_zy", "avg_score"},
        {2, "right", "/api/filter_zy", "salary5"},
    };
    for (const Case &c : cases) {
        select->gotoSelectPage(c.page);
        settle();
        SelectPageView *p = select->page(c.page);
        QPushButton *button = QLatin1String(c.button) == QLatin1String("left")     ? p->leftSortButton()
                            : QLatin1String(c.button) == QLatin1String("middle") ? p->middleSortButton()
                                                                                   : p->rightSortButton();
        const QStringList actions = choosingActions(button);
        ASSERT_FALSE(actions.isEmpty()) << c.page << c.button << " offers no way to choose it";
        EXPECT_EQ(actions.first().toStdString(), QAccessibleActionInterface::pressAction().toStdString())
            << "a press comes first: the action a screen reader takes by default";
        for (const QString &action : actions) {
            SCOPED_TRACE(QString("%1 %2 by %3").arg(c.page).arg(c.button, action).toStdString());
            // Start from another sort each time, so that the action is seen to change the choice.
            select->gotoSelectPage(c.page);
            const int other = int(requestsTo(c.path).size());
            QPushButton *start = button == p->leftSortButton() ? p->rightSortButton() : p->leftSortButton();
            tap(start);
            // The name sort of the major and wish pages asks for nothing.
            if (start != p->leftSortButton() || c.page == 0) {
                ASSERT_TRUE(answered(c.path, other));
            }
            ASSERT_FALSE(accessible(button)->state().checked);

            const int before = int(requestsTo(c.path).size());
            accessible(button)->actionInterface()->doAction(action);
            ASSERT_TRUE(answered(c.path, before)) << "the list is asked for again";
            EXPECT_EQ(lastBody(c.path).value("sortby").toString().toStdString(), c.key);
            EXPECT_EQ(lastBody(c.path).value("start"), "0");
            for (QPushButton *b : {p->leftSortButton(), p->middleSortButton(), p->rightSortButton()}) {
                if (!b)
                    continue;
                const bool chosen = b == button;
                EXPECT_EQ(accessible(b)->state().checked, chosen) << qPrintable(b->text()) << " reads as chosen";
                EXPECT_EQ(drawnChosen(b), chosen) << qPrintable(b->text()) << " is drawn as chosen";
            }
        }
    }
}

TEST_F(SelectSortByScreenReader, ASortButtonReadsAsOneChoiceOfItsRow)
{
    open();
    // The major page makes its sort buttons when it comes into view.
    select->gotoSelectPage(1);
    settle();
    SelectPageView *p = select->page(1);
    for (QPushButton *b : {p->leftSortButton(), p->middleSortButton(), p->rightSortButton()}) {
        ASSERT_NE(b, nullptr);
        QAccessibleInterface *a = accessible(b);
        EXPECT_EQ(a->role(), QAccessible::RadioButton) << qPrintable(b->text());
        EXPECT_EQ(a->text(QAccessible::Name), b->text());
        EXPECT_TRUE(a->state().checkable);
        EXPECT_EQ(a->state().checked, b == p->leftSortButton()) << qPrintable(b->text());
    }
    // The name sort of the major page asks for nothing, but a screen reader chooses it as a tap does.
    const int before = int(requestsTo(kMajors).size());
    select->gotoSelectPage(1);
    settle();
    accessible(p->rightSortButton())->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(answered(kMajors, before));
    const int after = int(requestsTo(kMajors).size());
    accessible(p->leftSortButton())->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(requestsTo(kMajors).size(), after);
    EXPECT_TRUE(accessible(p->leftSortButton())->state().checked);
    EXPECT_FALSE(accessible(p->rightSortButton())->state().checked);
}
