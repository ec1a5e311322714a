#include "POHorizontalList.h"

#include "ListItem.h"
#include "POHorizontalListDelegate.h"
#include "foundation/StepClock.h"
#include "ui/Fonts.h"
#include "ui/KeptTextLine.h"
#include "ui/PointerScroller.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/TapGestureRecognizer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

constexpr int kLeftMargin = 21;
constexpr int kGap = 26;
// A press that moves further than this is a drag, not a long press.
constexpr int kSlop = 10;

} // namespace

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

    auto *scroll = new ScrollView(this);
    scroll->scroller()->setShowsIndicators(false);
    m_scrollView = scroll;
    m_scrollView->setObjectName(QStringLiteral("horizontalListScroll"));
    m_scrollView->setWidgetResizable(false);
    // Clear, so the row's white shows through: the viewport paints no ground (the content, a plain
    // view, paints none by itself). A sheet would style every item of the strip through its rules.
    m_scrollView->viewport()->setAutoFillBackground(false);
    // The content goes into the scroll area before the items go into it, so they are moved once.
    m_contentView = new QWidget;
    m_contentView->setObjectName(QStringLiteral("horizontalListContent"));
    m_scrollView->setWidget(m_contentView);
    m_contentView->setAutoFillBackground(false); // set by the scroll area; the row's white shows through
    setItems(items);
}

POHorizontalList::~POHorizontalList() = default;

void POHorizontalList::setItems(const QList<ListItem *> &items)
{
    m_items = items;
    for (ListItem *item : m_items) {
        // Items made in the content need no move (a move sends each through a new parent's polish).
        if (item->parentWidget() != m_contentView)
            item->setParent(m_contentView);
        new TapGestureRecognizer(item, [this](TapGestureRecognizer *r) { itemTapped(r); });
        // Seen before the tap recogniser's own filter (filters installed later run first).
        item->installEventFilter(this);
    }
    layoutStrip();
}

int POHorizontalList::contentWidth() const
{
    const qreal d = Screen::scaledCapped(80);
    return int(std::lround(kLeftMargin + m_items.size() * (d + kGap)));
}

void POHorizontalList::layoutStrip()
{
    const int h = int(std::lround(m_titleHeight));
    const int width = m_frame.width();
    m_scrollView->setGeometry(0, h, width, m_frame.height());
    const qreal d = Screen::scaledCapped(80);
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(QRectF(kLeftMargin + i * (d + kGap), 0, d, m_frame.height()).toAlignedRect());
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

void POHorizontalList::itemTapped(TapGestureRecognizer *recognizer)
{
    auto *item = recognizer ? qobject_cast<ListItem *>(recognizer->view()) : nullptr;
    if (!item)
        return;
    m_scrollView->ensureWidgetVisible(item, 0, 0);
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
    // A long press never selects: the tap that its release would make is not taken.
    if (TapGestureRecognizer *tap = TapGestureRecognizer::recognizerFor(item))
        tap->setEnabled(false);
}

bool POHorizontalList::eventFilter(QObject *watched, QEvent *event)
{
    auto *item = qobject_cast<ListItem *>(watched);
    if (!item || !m_items.contains(item))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (TapGestureRecognizer *tap = TapGestureRecognizer::recognizerFor(item))
            tap->setEnabled(true);
        m_pressedItem = item;
        m_pressAt = mouse->position().toPoint();
        m_longPressed = false;
        const int press = ++m_press;
        QPointer<ListItem> guard(item);
        StepClock::after(kLongPressMs, this, [this, guard, press] {
            if (guard)
                longPressBegan(guard, press);
        });
        break;
    }
    case QEvent::MouseMove:
        if (m_pressedItem == item && !m_longPressed
            && (static_cast<QMouseEvent *>(event)->position().toPoint() - m_pressAt).manhattanLength() > kSlop) {
            ++m_press; // a drag: no long press any more
            m_pressedItem = nullptr;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressedItem == item) {
            ++m_press;
            m_pressedItem = nullptr;
            if (m_longPressed) {
                m_longPressed = false;
                item->setHighlighted(false);
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
