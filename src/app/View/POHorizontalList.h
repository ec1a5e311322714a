#pragma once

#include "ui/PaintedItems.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class KeptTextLine;
class ListItem;
class PaintedItemInput;
class POHorizontalListDelegate;
class QScrollArea;

// A titled strip of tool items that scrolls sideways. A tap highlights the item's icon, reports the
// item to the delegate and clears the highlight; a long press only highlights while it lasts. The
// items are painted by the strip's content, one view: to screen readers each is a button there with
// its caption, pressed as a tap; Tab and the arrow keys walk them, Space or Enter presses one.
// The row of items hangs the title's height below the strip's frame (as on the phone, where nothing
// clips it), so the widget is that much taller than frame(). The strip paints its title itself (a
// label cost its making, polish and paint in each strip at every open); screen readers hear the
// title as a text after the row's view, where it is seen. The row lies in a scroll view only once it
// is wider than the strip: while it fits, a plain view in that place is reached by Tab and takes the
// scrolling keys as the scroll view did, without the bars and their holders a scroll view makes.
class POHorizontalList : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    // How long a press must last to count as a long press (on the step clock tests move).
    static constexpr int kLongPressMs = 500;

    POHorizontalList(const QRect &frame, const QString &title, const QList<ListItem *> &items,
                     QWidget *parent = nullptr);
    ~POHorizontalList() override;

    // Sets the strip's items, once: each kept by contentView(), which paints them, placed in a row.
    void setItems(const QList<ListItem *> &items);

    // Null while the row fits the strip.
    QScrollArea *scrollView() const { return m_scrollView; }
    // What the row lies in, where the strip shows it: the scroll view, or the plain view in its place.
    QWidget *rowView() const { return m_rowView; }
    QWidget *contentView() const;
    QString title() const { return m_title; }
    QFont titleFont() const { return m_titleFont; }
    QColor titleColor() const { return m_titleColor; }
    // The box the title is drawn in, at its left and centred in its height.
    QRect titleRect() const { return m_titleRect; }
    QList<ListItem *> items() const { return m_items; }
    QRect frame() const { return m_frame; }
    // Width of the scrolled content: the left margin and each item with the gap after it.
    int contentWidth() const;

    POHorizontalListDelegate *delegate() const { return m_delegate; }
    void setDelegate(POHorizontalListDelegate *delegate) { m_delegate = delegate; }

    // Shows the item and highlights it while the delegate is told.
    void itemTapped(ListItem *item);
    // The item at a point of contentView(), null for none.
    ListItem *itemAt(const QPoint &point) const;
    // The item the keyboard is on, null for none.
    ListItem *focusedItem() const;

    // PaintedItemSource: the title.
    int paintedItemCount() const override { return 1; }
    QRect paintedItemRect(int) const override { return m_titleRect; }
    QString paintedItemName(int) const override { return m_title; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }
    int paintedItemWidgetsBefore(int) const override { return 1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class ToolRow;
    class RowHolder;

    void longPressBegan(ListItem *item, int press);
    void layoutStrip();
    // Moves the row into a scroll view of its own, in the plain view's place and Tab order.
    void makeScrollView();
    void reveal(const QRect &frame);
    void showFocusedItem();

    QRect m_frame;
    qreal m_titleHeight = 0;
    QScrollArea *m_scrollView = nullptr;
    QWidget *m_rowView = nullptr;
    ToolRow *m_contentView = nullptr;
    PaintedItemInput *m_input = nullptr;
    QString m_title;
    QFont m_titleFont;
    QColor m_titleColor;
    QRect m_titleRect;
    // Shaped once: the strip repaints as its items are pressed.
    std::unique_ptr<KeptTextLine> m_titleLine;
    QList<ListItem *> m_items;
    POHorizontalListDelegate *m_delegate = nullptr;
    QPointer<ListItem> m_pressedItem;
    // The item a left press began on and where, until its release.
    QPointer<ListItem> m_tapItem;
    QPointF m_tapAt;
    QPoint m_pressAt;
    int m_press = 0; // counts presses, so a long press of an earlier one is dropped
    bool m_longPressed = false;
};
