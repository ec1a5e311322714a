#pragma once

#include "BaseCustomView.h"
#include "ColumnText.h"
#include "ui/PaintedItems.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include <optional>

// A 60-point value row: an optional rank badge, 2 to 4 columns and a grey arrow on the last column.
// Texts are shown as given but for two rules: "-1" (alone or before a unit word) shows "-", and a
// last column that starts with a number above 1000 shows that number as money ("5800元" as "￥5,800",
// in blue), unless it is a score, a head count or a percentage.
//
// The row paints its badge, texts and arrow itself (rows come by the hundred); screen readers reach
// each of them through its painted items, in the order a row of labels gave them: the badge, the
// columns, the arrow before the last column.
class TabListCellView : public BaseCustomView, public PaintedItemSource
{
    Q_OBJECT

public:
    static constexpr qreal kBadgeLeft = 10;
    static constexpr qreal kBadgeSize = 22;
    static constexpr qreal kBadgeGap = 16;

    explicit TabListCellView(QWidget *parent = nullptr);

    QStringList titleArr;
    qint64 index = 0;
    bool isShouldNotShowArrow = false;
    bool isShouldShowIndex = false;

    // Places the badge, texts and arrow from the fields and the size (again whenever they changed).
    void loadSubviews() override;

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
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

    std::optional<Built> m_built; // the fields the row was last placed for
    std::optional<Badge> m_badge;
    QList<ColumnText> m_columns;
    std::optional<QRect> m_arrow;
    QRectF m_arrowFrame;
    QList<Item> m_items;
};
