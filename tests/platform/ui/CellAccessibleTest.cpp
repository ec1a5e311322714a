/*
 * Links each of three kinds of row to a second widget through the row's destroyed signal, then
 * counts how often that widget comes back among the row's accessible relations as controlled.
 */
#include "ui/CellNode.h"
#include "ui/CollectionViewCell.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

// Counts exact pairs of interface and kind, so a relation listed twice gives 2 instead of passing
// as found. Comparing pointers works because Qt keeps one interface per object.
int countOf(const Relations &relations, QAccessibleInterface *iface, QAccessible::Relation kind)
{
    int n = 0;
    for (const auto &relation : relations)
        if (relation.first == iface && relation.second == kind)
            ++n;
    return n;
}

// Every kind of row names, as controlled, whatever follows its end, and only that: once however
// often a screen reader asks, and not among the other kinds of relation.
TEST(CellAccessibleTest, ARowControlsWhatFollowsItsEndOnceHoweverOftenAsked)
{
    const struct {
        const char *kind;
        std::function<QWidget *()> make;
    } cases[] = {
        {"table row", [] { return new TableViewCell; }},
        {"grid cell", [] { return new CollectionViewCell; }},
        {"node", [] { return new CellNode; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget holder;
        QWidget *row = c.make();
        // The holder now owns the row and deletes it when the pass ends, after the follower, which
        // is declared later and so destroyed first.
        row->setParent(&holder);
        QWidget follower;
        QWidget bystander;
        // Passing the follower as context makes it the connection's receiver. The lambda is empty
        // because the connection itself is what the row must report; the bystander has none.
        QObject::connect(row, &QObject::destroyed, &follower, [] {});

        QAccessibleInterface *rowIface = QAccessible::queryAccessibleInterface(row);
        ASSERT_NE(rowIface, nullptr);
        QAccessibleInterface *followerIface = QAccessible::queryAccessibleInterface(&follower);
        QAccessibleInterface *bystanderIface = QAccessible::queryAccessibleInterface(&bystander);
        ASSERT_NE(followerIface, nullptr);

        EXPECT_EQ(countOf(rowIface->relations(QAccessible::Label), followerIface, QAccessible::Controlled), 0)
            << "asked for labels only";
        // A row that registered its signal anew on each request would count 2 on the second pass.
        for (int asked = 1; asked <= 2; ++asked) {
            SCOPED_TRACE(asked);
            const Relations all = rowIface->relations();
            EXPECT_EQ(countOf(all, followerIface, QAccessible::Controlled), 1);
            EXPECT_EQ(countOf(all, bystanderIface, QAccessible::Controlled), 0);
            EXPECT_EQ(countOf(rowIface->relations(QAccessible::Controlled), followerIface, QAccessible::Controlled), 1);
        }
    }
}

} // namespace
