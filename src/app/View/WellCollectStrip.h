#pragma once

#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QWidget>

#include <functional>

class PaintedItemInput;

// The home header's strip of three collection counters: each column a third of the strip wide,
// its title m in from its left and its count m in from its right (m = (W / 3 - 53 k) / 2), both
// centred in the strip's height, in white at 0.8, with a hairline at each column's right edge. The
// strip paints them itself at their exact places: a view for each column and a label for each text
// cost their making, polish, show and paint at every open. A screen reader reaches each column as a
// button named by its title and count, pressed to open its collection; the strip takes the keyboard
// once and Tab walks its columns.
class WellCollectStrip : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    static constexpr int kColumns = 3;

    // k: the screen's width over 375, which sizes the fonts and the margins.
    WellCollectStrip(const QStringList &titles, qreal k, QWidget *parent = nullptr);

    // What a column's tap does.
    void setPressHandler(std::function<void(int)> press) { m_press = std::move(press); }
    // Whether the count shown changed (a changed count is placed again for its width).
    bool setCount(int column, const QString &count);
    QString countText(int column) const;
    QString titleText(int column) const;
    // In the strip's points.
    QRectF columnFrame(int column) const;
    QRectF titleFrame(int column) const;
    QRectF countFrame(int column) const;
    // The column's title and count as drawn.
    const AttributedString &titleRuns(int column) const;
    const AttributedString &countRuns(int column) const;
    // The column the keyboard is on (-1 before the strip has the keyboard).
    int keyboardColumn() const;
    // A tap of the column (nothing for an index that is no column).
    void pressColumn(int column);

    // PaintedItemSource
    int paintedItemCount() const override { return kColumns; }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::Button; }
    int paintedItemFocus() const override { return keyboardColumn(); }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Column
    {
        QString title;
        QString count;
        AttributedString titleRuns;
        AttributedString countRuns;
        QRectF frame;
        QRectF titleFrame;
        QRectF countFrame;
    };

    void placeColumn(int column);
    // The text's box as a label measures it, at its place's size.
    static QSizeF measured(const AttributedString &runs);

    QList<Column> m_columns;
    QFont m_titleFont;
    QFont m_countFont;
    qreal m_k;
    std::function<void(int)> m_press;
    PaintedItemInput *m_input = nullptr;
};
