#pragma once

#include "ui/PaintedItems.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class KeptTextLine;

// The rows of the settings screen painted in one view, as a grouped table's rows look: below a
// gap, each row white and 44 high, its title at the left, a small grey value at the right where it
// has one, an arrow when it leads on and a hairline along its bottom. A table with its scroll area
// and a widget per row cost their making, polish and showing at every open, for a few rows that
// always fit. As the table's rows do: a pointer press highlights a row until it is released and a
// release over it presses it; the keyboard reaches the view once, Up and Down move the highlighted
// row (from the first), Space and Enter press it. Screen readers meet each row as a list item named
// by its texts with a press action, where it is drawn.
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
    };
    static constexpr int kRowHeight = 44;

    explicit UserRowsView(QWidget *parent = nullptr);
    ~UserRowsView() override;

    // The rows, top to bottom, the first `top` points down.
    void setRows(const QList<Row> &rows, int top);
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
    // Each title shaped once: the view repaints at each press and keyboard move.
    std::vector<std::unique_ptr<KeptTextLine>> m_titleLines;
    int m_top = 0;
    int m_pressed = -1;
    int m_keyboardRow = -1;
};
