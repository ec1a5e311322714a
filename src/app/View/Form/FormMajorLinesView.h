#pragma once

#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QList>
#include <QRectF>
#include <QWidget>

// A card's lines of text (a form slot's numbered majors, a slot position's major and figures, a form's
// card in the list), painted in one view rather than a label each: each line is drawn on one line in its box (in the
// view's points, half points kept) in its alignment (left, centred in the box's height, unless
// given), within the whole points around the box. Screen readers read each line as static text.
class FormMajorLinesView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit FormMajorLinesView(QWidget *parent = nullptr);

    // Lines are added in order; a line set again keeps its box.
    void addLine(const QRectF &box, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    void setLine(int index, const AttributedString &runs);
    // Moves one line's box (its text was measured again).
    void setLineBox(int index, const QRectF &box);
    int lineCount() const { return int(m_lines.size()); }
    // The line's text as read ("1. name"); empty beyond the lines.
    QString lineText(int index) const;
    AttributedString lineRuns(int index) const;
    QRectF lineRect(int index) const;
    Qt::Alignment lineAlignment(int index) const;
    // The line's size as drawn: on one line, unless its text breaks its own lines (then measured
    // whole). Measured with the layout its drawing keeps.
    QSizeF lineNaturalSize(int index) const;
    // Moves every line's box (the card moved to another half point).
    void moveLines(const QPointF &delta);

    int paintedItemCount() const override { return lineCount(); }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override { return lineText(index); }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }
    // A line without text (a position waiting for its major) has nothing to read: not showing.
    QAccessible::State paintedItemState(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line
    {
        QRectF box;
        AttributedString runs;
        Qt::Alignment alignment;
    };
    QList<Line> m_lines;
};
