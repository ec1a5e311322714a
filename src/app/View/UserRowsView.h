#pragma once

#include "ui/PaintedItems.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class KeptTextLine;

// The rows of the settings screen and the me tab painted in one view, as a grouped table's rows
// look: each row white (44 high unless placed otherwise), an icon at the left where it has one, its
// title beside it, a small grey value at the right where it has one, an arrow when it leads on and a
// hairline along its bottom; the view's ground shows in the gaps. A table with its scroll area and a
// widget per row cost their making, polish and showing at every open, for a few rows that always
// fit. Child widgets (a title, a row of its own) may lie above the rows. As the table's rows do: a
// pointer press highlights a row until it is released and a release over it presses it; the keyboard
// reaches the view once, Up and Down move the highlighted row (from the first), Space and Enter press
// it. Screen readers meet each row as a list item named by its texts with a press action, where it is
// drawn.
class UserRowsView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    struct Row
    {
        QString title;
        QString detail;
        // An arrow at its right, and a highlight while pressed; a row without them only shows a value.
        bool leadsOn = true;
        QPixmap icon;
    };
    static constexpr int kRowHeight = 44;

    explicit UserRowsView(QWidget *parent = nullptr);
    ~UserRowsView() override;

    // The rows, top to bottom, the first `top` points down, each kRowHeight under the one before.
    void setRows(const QList<Row> &rows, int top);
    // The rows, each between its top and bottom (as many as rows), in the view's points.
    void setRows(const QList<Row> &rows, const QList<std::pair<int, int>> &spans);
    // How many of the view's child widgets screen readers meet before the rows (none unless told).
    void setWidgetsBeforeRows(int count) { m_widgetsBefore = count; }
    int rowCount() const { return int(m_rows.size()); }
    Row row(int index) const { return m_rows.value(index); }
    QRect rowRect(int index) const;
    // The row the keyboard is on, -1 for none.
    int keyboardRow() const { return m_keyboardRow; }
    bool isRowHighlighted(int index) const;
    // Presses the row as a finger's tap does.
    void tapRow(int index);

    // PaintedItemSource
    int paintedItemCount() const override { return rowCount(); }
    QRect paintedItemRect(int index) const override { return rowRect(index); }
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::ListItem; }
    int paintedItemWidgetsBefore(int) const override { return m_widgetsBefore; }
    int paintedItemFocus() const override { return m_keyboardRow; }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

signals:
    void rowPressed(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int rowAt(const QPoint &point) const;
    void setKeyboardRow(int index);
    void paintRow(QPainter &painter, int index);

    QList<Row> m_rows;
    QList<std::pair<int, int>> m_spans;
    // Each title shaped once: the view repaints at each press and keyboard move.
    std::vector<std::unique_ptr<KeptTextLine>> m_titleLines;
    int m_pressed = -1;
    int m_keyboardRow = -1;
    int m_widgetsBefore = 0;
};
