#pragma once

#include "BaseCustomView.h"
#include "ColumnText.h"
#include "ui/PaintedItems.h"

#include <QList>
#include <QRectF>
#include <QStringList>

#include <optional>

// The grey column titles above value rows, placed by the same column geometry. The bar paints its
// titles; screen readers read each as a text of the bar.
class SubTitleBarView : public BaseCustomView, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit SubTitleBarView(QWidget *parent = nullptr);

    QStringList titleArr;
    bool isShouldNotShowArrow = false;

    // Places the titles from the fields, again whenever they or the size changed.
    void loadSubviews() override;

    // The titles as painted, as last placed.
    const QList<ColumnText> &columns() const { return m_columns; }

    int paintedItemCount() const override { return int(m_columns.size()); }
    QRect paintedItemRect(int index) const override { return m_columns.value(index).rect; }
    QString paintedItemName(int index) const override { return m_columns.value(index).text; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Built
    {
        QStringList titles;
        bool noArrow;
        QRectF frame;
        bool operator==(const Built &) const = default;
    };
    std::optional<Built> m_built; // the fields the titles were last placed for
    QList<ColumnText> m_columns;
};
