#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class ListItem;
class POHorizontalListDelegate;
class QLabel;
class QScrollArea;
class TapGestureRecognizer;

// A titled strip of tool items that scrolls sideways. A tap highlights the item's icon, reports the
// item to the delegate and clears the highlight; a long press only highlights while it lasts.
// The row of items hangs the title's height below the strip's frame (as on the phone, where nothing
// clips it), so the widget is that much taller than frame().
class POHorizontalList : public QWidget
{
    Q_OBJECT

public:
    // How long a press must last to count as a long press (on the step clock tests move).
    static constexpr int kLongPressMs = 500;

    POHorizontalList(const QRect &frame, const QString &title, const QList<ListItem *> &items,
                     QWidget *parent = nullptr);

    QScrollArea *scrollView() const { return m_scrollView; }
    QWidget *contentView() const { return m_contentView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QList<ListItem *> items() const { return m_items; }
    QRect frame() const { return m_frame; }
    // Width of the scrolled content: the left margin and each item with the gap after it.
    int contentWidth() const;

    POHorizontalListDelegate *delegate() const { return m_delegate; }
    void setDelegate(POHorizontalListDelegate *delegate) { m_delegate = delegate; }

    void itemTapped(TapGestureRecognizer *recognizer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void longPressBegan(ListItem *item, int press);
    void layoutStrip();

    QRect m_frame;
    qreal m_titleHeight = 0;
    QScrollArea *m_scrollView = nullptr;
    QWidget *m_contentView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QList<ListItem *> m_items;
    POHorizontalListDelegate *m_delegate = nullptr;
    QPointer<ListItem> m_pressedItem;
    QPoint m_pressAt;
    int m_press = 0; // counts presses, so a long press of an earlier one is dropped
    bool m_longPressed = false;
};
