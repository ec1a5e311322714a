#pragma once

#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class PaintedItemInput;
class QPainter;

// A row of bordered two-state chips (the science and arts choices), painted by one view: a widget for
// each cost its making, polish, show and paint at every open. Each chip shows a centred text and, left
// of it, an icon while it is selected. Screen readers meet each chip as a checkable button (its text,
// its checked state, a press action) where it is seen; the pointer presses a chip as a tap did (the
// keyboard stays where it was), Tab and Backtab walk the chips and Space or Enter press the one the
// keyboard is on.
class SelectItemChips : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    static const QColor kSelectedColor;
    static const QColor kIdleColor;

    // `press` is what a tap on chip i does.
    explicit SelectItemChips(std::function<void(int)> press, QWidget *parent = nullptr);
    ~SelectItemChips() override;

    // A chip with that text at the end of the row; its index.
    int addChip(const QString &text);
    int count() const { return int(m_chips.size()); }
    QString text(int index) const;
    // The picture shown left of a selected chip's text.
    void setIconName(const QString &name);
    void setCornerRadius(qreal radius);
    bool isSelected(int index) const;
    // The flag and the look: blue border, text and icon when selected, grey and no icon when not.
    void setSelected(int index, bool selected);
    // What a tap on the chip does.
    void pressChip(int index);
    // The chip the keyboard is on, -1 for none.
    int focusChip() const;

    // The chips' frames in the parent's points (they may lie between pixels): the view covers the
    // whole points around them all, each chip is hit and announced on the whole points around its
    // frame and drawn at the frame.
    void setFrames(const std::vector<QRectF> &frames);
    QRectF frame(int index) const;
    // Where the chip is hit and announced, in the view.
    QRect chipRect(int index) const;

    // What a chip shows, in the points of its face (its frame): the text's colour and box (sized to the
    // text and centred), the icon's box (null while hidden) and the border.
    QColor textColor(int index) const;
    QRect textRect(int index) const;
    QRect iconRect(int index) const;
    QColor borderColor(int index) const;

    // PaintedItemSource
    int paintedItemCount() const override { return count(); }
    QRect paintedItemRect(int index) const override { return chipRect(index); }
    QString paintedItemName(int index) const override { return text(index); }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::Button; }
    QAccessible::State paintedItemState(int index) const override;
    int paintedItemFocus() const override { return focusChip(); }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Chip;
    bool has(int index) const { return index >= 0 && index < count(); }
    // The chip's frame in the view's points.
    QRectF face(int index) const;
    void paintChip(QPainter &p, int index);

    std::vector<std::unique_ptr<Chip>> m_chips;
    std::function<void(int)> m_press;
    PaintedItemInput *m_input = nullptr;
    QPixmap m_icon;
    qreal m_cornerRadius = 0;
};
