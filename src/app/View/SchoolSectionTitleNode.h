#pragma once

#include "ui/CellNode.h"
#include "ui/NodeTableView.h"
#include "ui/PaintedItems.h"

#include <QFont>

// The title band over a block of a school or major tab: a grey strip with a white panel (from the
// given top inset), an optional thin border, the title at x 16 and a blue marker at the left edge.
// The band paints its title; screen readers read it as a text of the band.
class SchoolSectionTitleNode : public CellNode, public PaintedItemSource
{
    Q_OBJECT

public:
    SchoolSectionTitleNode(const QString &title, int panelTop, bool bordered, QWidget *parent = nullptr);
    // The band as a row the list builds once it comes into view.
    static NodeTableView::LazyNode lazyRow(const QString &title, int panelTop, bool bordered);

    QString title() const { return m_title; }

    int paintedItemCount() const override { return 1; }
    QRect paintedItemRect(int) const override { return titleRect(); }
    QString paintedItemName(int) const override { return m_title; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }
    QAccessible::Role paintedViewRole() const override { return QAccessible::Grouping; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect titleRect() const;

    QString m_title;
    QFont m_font;
    int m_panelTop;
    bool m_bordered;
};
