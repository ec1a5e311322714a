#include "POHorizontalList.h"

#include "ListItem.h"
#include "POHorizontalListDelegate.h"
#include "foundation/StepClock.h"
#include "ui/Fonts.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItemInput.h"
#include "ui/PointerScroller.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"

#include <QAccessibleActionInterface>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <utility>

namespace {

constexpr int kLeftMargin = 21;
constexpr int kGap = 26;
// A press that moves further than this is a drag, not a long press.
constexpr int kSlop = 10;
// Nor a tap, across or down.
constexpr qreal kTapSlop = 10;

} // namespace

// The scrolled content: paints the items and gives each to screen readers as a button.
class POHorizontalList::ToolRow : public QWidget, public PaintedItemSource
{
public:
    ToolRow(POHorizontalList *strip, QWidget *parent) : QWidget(parent), m_strip(strip)
    {
        // Reached by Tab as the items were, not taken by a click beside them.
        setFocusPolicy(Qt::TabFocus);
    }

    int paintedItemCount() const override { return int(m_strip->m_items.size()); }
    QRect paintedItemRect(int index) const override
    {
        ListItem *item = m_strip->m_items.value(index);
        return item ? item->frame() : QRect();
    }
    QString paintedItemName(int index) const override
    {
        ListItem *item = m_strip->m_items.value(index);
        return item ? item->imageTitle() : QString();
    }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::Button; }
    int paintedItemFocus() const override { return m_strip->m_input ? m_strip->m_input->focusItem() : -1; }
    QStringList paintedItemActions(int) const override { return {QAccessibleActionInterface::pressAction()}; }
    void doPaintedItemAction(int index, const QString &action) override
    {
        if (action == QAccessibleActionInterface::pressAction())
            m_strip->itemTapped(m_strip->m_items.value(index));
    }
    void itemsChanged() { paintedItemsChanged(this); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const qreal ratio = devicePixelRatio();
        for (ListItem *item : std::as_const(m_strip->m_items))
            if (event->rect().intersects(item->frame()))
                item->paint(painter, ratio);
    }

private:
    POHorizontalList *m_strip;
};

// The row's place while it fits: reached by Tab and by a click beside the items, as the scroll view
// was, and the keys that scrolled it go no further (there is nothing to scroll).
class POHorizontalList::RowHolder : public QWidget
{
public:
    explicit RowHolder(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool scrolls = event->matches(QKeySequence::MoveToPreviousPage)
                             || event->matches(QKeySequence::MoveToNextPage) || event->key() == Qt::Key_Up
                             || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left
                             || event->key() == Qt::Key_Right;
        if (scrolls)
            event->accept();
        else
            QWidget::keyPressEvent(event);
    }
};

POHorizontalList::POHorizontalList(const QRect &frame, const QString &title, const QList<ListItem *> &items,
                                   QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
    , m_title(title)
    , m_titleFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18))
    , m_titleColor(0, 175, 240)
    , m_titleLine(std::make_unique<KeptTextLine>())
{
    m_titleHeight = Screen::scaled(51);
    setGeometry(frame.x(), frame.y(), frame.width(), frame.height() + int(std::ceil(m_titleHeight)));

    m_rowView = new RowHolder(this);
    m_rowView->setObjectName(QStringLiteral("horizontalListRowView"));
    m_contentView = new ToolRow(this, m_rowView);
    m_contentView->setObjectName(QStringLiteral("horizontalListContent"));
    m_input = new PaintedItemInput(m_contentView, m_contentView, [this](int index) { itemTapped(m_items.value(index)); });
    // Installed after the input's, so it sees the pointer and the keys first.
    m_contentView->installEventFilter(this);
    setItems(items);
}

POHorizontalList::~POHorizontalList() = default;

QWidget *POHorizontalList::contentView() const
{
    return m_contentView;
}

void POHorizontalList::setItems(const QList<ListItem *> &items)
{
    m_items = items;
    for (ListItem *item : m_items) {
        if (item->parent() != m_contentView)
            item->setParent(m_contentView);
        item->setView(m_contentView);
    }
    m_input->reset(-1);
    layoutStrip();
    m_contentView->itemsChanged();
    m_contentView->update();
}

ListItem *POHorizontalList::itemAt(const QPoint &point) const
{
    return m_items.value(m_input->itemAt(point));
}

ListItem *POHorizontalList::focusedItem() const
{
    return m_items.value(m_input->focusItem());
}

int POHorizontalList::contentWidth() const
{
    const qreal d = Screen::scaledCapped(80);
    return int(std::lround(kLeftMargin + m_items.size() * (d + kGap)));
}

void POHorizontalList::makeScrollView()
{
    auto *scroll = new ScrollView(this);
    scroll->scroller()->setShowsIndicators(false);
    m_scrollView = scroll;
    m_scrollView->setObjectName(QStringLiteral("horizontalListScroll"));
    m_scrollView->setWidgetResizable(false);
    // Clear, so the row's white shows through: the viewport paints no ground (the content, a plain
    // view, paints none by itself). A sheet would style every item of the strip through its rules.
    m_scrollView->viewport()->setAutoFillBackground(false);
    // Next to the plain view in the Tab order (a new view comes last), which then leaves.
    QWidget *holder = std::exchange(m_rowView, m_scrollView);
    const bool hadFocus = holder->hasFocus();
    QWidget::setTabOrder(holder, m_scrollView);
    m_scrollView->setWidget(m_contentView);
    m_contentView->setAutoFillBackground(false); // set by the scroll area; the row's white shows through
    if (isVisible() && !holder->isHidden())
        m_scrollView->show(); // a view added to a shown strip is not shown with it
    if (hadFocus)
        m_scrollView->setFocus(Qt::OtherFocusReason);
    delete holder;
}

void POHorizontalList::layoutStrip()
{
    const int h = int(std::lround(m_titleHeight));
    const int width = m_frame.width();
    if (!m_scrollView && contentWidth() > width)
        makeScrollView();
    m_rowView->setGeometry(0, h, width, m_frame.height());
    const qreal d = Screen::scaledCapped(80);
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setFrame(QRectF(kLeftMargin + i * (d + kGap), 0, d, m_frame.height()).toAlignedRect());
    m_contentView->resize(contentWidth(), m_frame.height());
    m_titleRect = QRect(kLeftMargin, 0, width, h);
}

void POHorizontalList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frame.setWidth(width());
    layoutStrip();
}

void POHorizontalList::paintEvent(QPaintEvent *)
{
    // As a label of plain text draws it: at its left, centred in its height, left to right.
    QPainter painter(this);
    painter.setFont(m_titleFont);
    painter.setPen(m_titleColor);
    m_titleLine->draw(painter, m_titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight, m_title);
}

void POHorizontalList::reveal(const QRect &frame)
{
    // As the scroll area brings a child widget into sight: nothing when it is seen whole, otherwise
    // the least scroll that shows it (its middle when it is wider than the view).
    if (!m_scrollView)
        return; // the row fits: every item is in sight
    const QRect visible(-m_contentView->pos(), m_scrollView->viewport()->size());
    if (visible.contains(frame))
        return;
    const auto scroll = [](QScrollBar *bar, int lo, int hi, int centre, int seenLo, int seenHi, int extent) {
        if (hi - lo + 1 > extent)
            bar->setValue(centre - extent / 2);
        else if (hi > seenHi)
            bar->setValue(hi - extent + 1);
        else if (lo < seenLo)
            bar->setValue(lo);
    };
    scroll(m_scrollView->horizontalScrollBar(), frame.left(), frame.right(), frame.center().x(), visible.left(),
           visible.right(), visible.width());
    scroll(m_scrollView->verticalScrollBar(), frame.top(), frame.bottom(), frame.center().y(), visible.top(),
           visible.bottom(), visible.height());
}

void POHorizontalList::showFocusedItem()
{
    // As the scroll area brings a child the keyboard moves to into sight.
    if (ListItem *item = focusedItem())
        reveal(item->frame());
}

void POHorizontalList::itemTapped(ListItem *item)
{
    if (!item || !m_items.contains(item))
        return;
    reveal(item->frame());
    QPointer<ListItem> guard(item);
    item->setHighlighted(true);
    if (m_delegate)
        m_delegate->didSelectItem(item);
    if (guard)
        guard->setHighlighted(false);
}

void POHorizontalList::longPressBegan(ListItem *item, int press)
{
    if (press != m_press || m_pressedItem != item)
        return;
    m_longPressed = true;
    item->setHighlighted(true);
}

bool POHorizontalList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_contentView)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Taps are taken here, not by the input: as on the phone, a tap leaves the keyboard where it was.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        ListItem *item = mouse->button() == Qt::LeftButton ? itemAt(mouse->position().toPoint()) : nullptr;
        if (!item)
            break;
        m_tapItem = item;
        m_tapAt = mouse->position();
        if (event->type() == QEvent::MouseButtonDblClick)
            break; // the second press of a quick pair taps again, but never holds
        m_pressedItem = item;
        m_pressAt = mouse->position().toPoint();
        m_longPressed = false;
        const int press = ++m_press;
        QPointer<ListItem> guard(item);
        StepClock::after(kLongPressMs, this, [this, guard, press] {
            if (guard)
                longPressBegan(guard, press);
        });
        event->accept();
        return true;
    }
    case QEvent::MouseMove:
        if (m_pressedItem && !m_longPressed
            && (static_cast<QMouseEvent *>(event)->position().toPoint() - m_pressAt).manhattanLength() > kSlop) {
            ++m_press; // a drag: no long press any more
            m_pressedItem = nullptr;
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_tapItem)
            break;
        QPointer<ListItem> tapped = std::exchange(m_tapItem, nullptr);
        bool tap = true;
        if (m_pressedItem) {
            ListItem *item = m_pressedItem;
            ++m_press;
            m_pressedItem = nullptr;
            if (m_longPressed) {
                m_longPressed = false;
                item->setHighlighted(false);
                tap = false; // a long press never selects
            }
        }
        // A tap: released on the item it began on, without moving further than a finger's slop.
        const QPointF moved = mouse->position() - m_tapAt;
        if (tap && tapped && tapped->frame().contains(mouse->position().toPoint()) && qAbs(moved.x()) <= kTapSlop
            && qAbs(moved.y()) <= kTapSlop)
            itemTapped(tapped);
        event->accept();
        return true;
    }
    case QEvent::KeyPress: {
        // The input moves the keyboard first; the item it lands on is then brought into sight.
        const bool taken = static_cast<QObject *>(m_input)->eventFilter(watched, event);
        if (taken)
            showFocusedItem();
        return taken;
    }
    case QEvent::FocusIn:
        // After the input has put the keyboard on its item.
        QMetaObject::invokeMethod(this, [this] { showFocusedItem(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
