#pragma once

#include "ColumnText.h"
#include "ui/CellNode.h"
#include "ui/NodeTableView.h"
#include "ui/PaintedItems.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>

// A 60-point value row: an optional rank badge, 2 to 4 columns and a grey arrow on the last column.
// Texts are shown as given but for two rules: "-1" (alone or before a unit word) shows "-", and a
// last column that starts with a number above 1000 shows that number as money ("5800元" as "￥5,800",
// in blue), unless it is a score, a head count or a percentage.
//
// The row is one widget that paints its badge, texts and arrow itself (rows come by the hundred).
// Screen readers hear a selectable row as one pressable list item named after its texts, and reach
// each painted part through its items, in the order a row of labels gave them: the badge, the
// columns, the arrow before the last column.
class TabListCellNode : public CellNode, public PaintedItemSource
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 60;
    static constexpr qreal kBadgeLeft = 10;
    static constexpr qreal kBadgeSize = 22;
    static constexpr qreal kBadgeGap = 16;

    // The node gets its parent from the table it is added to.
    static TabListCellNode *initWithParam(const QStringList &titleArr, qint64 index, bool isShouldShowIndex);
    static TabListCellNode *initWithParam(const QStringList &titleArr, qint64 index); // no badge
    static TabListCellNode *initWithParam(const QStringList &titleArr);              // no badge, index 0
    // The same row for a node table that builds it only while it is in view; a selectable row is one
    // a person presses.
    static NodeTableView::LazyNode lazyRow(const QStringList &titleArr, qint64 index, bool isShouldShowIndex, bool selectable);
    // The same, its texts worked out only when the row is built or read: a long list's rows out of
    // view then cost nothing at its first frame.
    static NodeTableView::LazyNode lazyRow(std::function<QStringList()> texts, qint64 index, bool isShouldShowIndex, bool selectable);

    // A selectable row is named after the texts it paints (a screen reader hears the row as one).
    void setSelectable(bool selectable);
    QStringList titleArr;
    qint64 index = 0;
    bool isShouldNotShowArrow = false;
    bool isShouldShowIndex = false;

    // What the row paints, as last placed.
    struct Badge
    {
        QRect rect;
        ColumnText number; // centred in the badge
        QColor fill;
    };
    const QList<ColumnText> &columns() const { return m_columns; }
    const std::optional<Badge> &badge() const { return m_badge; }
    const std::optional<QRect> &arrowRect() const { return m_arrow; }

    // The columns' texts as shown, by the two rules.
    static QStringList shownTexts(const QStringList &titleArr);
    // What the row reads as to screen readers: the badge's number, then the shown texts.
    static QString spokenText(const QStringList &titleArr, qint64 index, bool isShouldShowIndex);
    // "-" for "-1" alone or followed by a non-digit; else the text.
    static QString dashRule(const QString &text);
    // "￥" and the grouped leading integer when it is above 1000 and the text holds neither the
    // localised "score" nor "people" nor "%"; nothing otherwise.
    static std::optional<QString> moneyText(const QString &text);

    int paintedItemCount() const override { return int(m_items.size()); }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;
    // The row itself reads as any node does: a list item with a press action when it is selectable,
    // a plain group otherwise.
    QAccessible::Role paintedViewRole() const override { return isSelectable() ? QAccessible::ListItem : QAccessible::Grouping; }
    QStringList paintedViewActions() const override;
    void doPaintedViewAction(const QString &action) override;

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit TabListCellNode(QWidget *parent);

    struct Built
    {
        QStringList titles;
        qint64 index;
        bool noArrow;
        bool showIndex;
        QSize size;
        bool operator==(const Built &) const = default;
    };
    // A painted item: the badge, a column (by number) or the arrow.
    enum class Part { Badge, Column, Arrow };
    struct Item
    {
        Part part;
        int column = -1;
    };

    bool m_spokenNameGiven = false; // the name is ours, not one a screen gave the row
    std::optional<Built> m_built;   // the fields the row was last placed for
    std::optional<Badge> m_badge;
    QList<ColumnText> m_columns;
    std::optional<QRect> m_arrow;
    QRectF m_arrowFrame;
    QList<Item> m_items;
};
