#pragma once

#include "KeptTextLine.h"
#include "PaintedItems.h"

#include <QColor>
#include <QMarginsF>
#include <QWidget>

// A view that paints one line of words itself, in its own colour, placed by its alignment inside its
// insets, in the view's font: a label for them cost its making, polish and show wherever such a line
// stands (a list's section title, a list's refresh words). A screen reader meets the words as the
// view's one text, across the whole view.
class PaintedTextView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit PaintedTextView(QWidget *parent = nullptr);
    PaintedTextView(const QString &text, const QColor &color, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // Repaints; screen readers drop the words they held when there were some.
    void setText(const QString &text);
    QColor textColor() const { return m_color; }
    void setTextColor(const QColor &color);
    // Where the words stand in the view: centred unless told.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    // How far in from the view's edges the words are placed (none unless told).
    QMarginsF insets() const { return m_insets; }
    void setInsets(const QMarginsF &insets);

    // PaintedItemSource: the words, across the whole view.
    int paintedItemCount() const override { return 1; }
    QRect paintedItemRect(int) const override { return rect(); }
    QString paintedItemName(int) const override { return m_text; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QMarginsF m_insets;
    KeptTextLine m_line;
};
