#include "TradeRowsView.h"

#include "ui/PaintedItemInput.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

TradeRowsView::TradeRowsView(QWidget *parent)
    : QWidget(parent)
{
    m_input = new PaintedItemInput(this, this, [this](int index) { pressRow(index); });
    // The window draws the keyboard's ring over the row; the rows show nothing of it themselves.
    m_input->setPaintsFocus(false);
    m_input->setFocusMoved([this](int index) {
        // As a scroll area brings a button the keyboard moved to into sight.
        for (QWidget *up = parentWidget(); up; up = up->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(up)) {
                const QRect r = rowRect(index);
                area->ensureVisible(r.center().x(), r.center().y(), 0, r.height() / 2 + 1);
                break;
            }
    });
    // Installed after the input's filter, so it sees a press before the input takes it.
    installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TradeRowsView::setRows(std::vector<TradeRow> rows, std::function<void(int)> press)
{
    m_rows = std::move(rows);
    m_press = std::move(press);
    m_held = -1;
    m_input->reset(-1);
    paintedItemsChanged(this);
    update();
}

QRect TradeRowsView::rowRect(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    const TradeRow &r = row(index);
    return QRect(0, r.top(), width(), r.height());
}

int TradeRowsView::rowsHeight() const
{
    return m_rows.empty() ? 0 : m_rows.back().top() + m_rows.back().height();
}

void TradeRowsView::pressRow(int index)
{
    if (index >= 0 && index < rowCount() && m_press)
        m_press(index);
}

QString TradeRowsView::paintedItemName(int index) const
{
    return index >= 0 && index < rowCount() ? row(index).spokenName() : QString();
}

QString TradeRowsView::paintedItemDescription(int index) const
{
    return index >= 0 && index < rowCount() ? row(index).spokenDescription() : QString();
}

int TradeRowsView::paintedItemFocus() const
{
    return m_input->focusItem();
}

QStringList TradeRowsView::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void TradeRowsView::doPaintedItemAction(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::pressAction())
        pressRow(index);
}

void TradeRowsView::hold(int index)
{
    if (index == m_held)
        return;
    const int was = m_held;
    m_held = index;
    // Only a row that highlights looks different held: the others repaint nothing.
    for (int i : {was, index})
        if (i >= 0 && i < rowCount() && row(i).highlights())
            repaint(rowRect(i));
}

bool TradeRowsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return false;
    // As a button: held from a left press on it while the pointer stays over it, let go at release.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton)
            hold(m_input->itemAt(e->position()));
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_input->pressedItem() >= 0)
            hold(m_input->itemAt(e->position()) == m_input->pressedItem() ? m_input->pressedItem() : -1);
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
    case QEvent::Hide:
        hold(-1);
        break;
    default:
        break;
    }
    return false;
}

void TradeRowsView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    // Below the rows the list is white.
    const int bottom = rowsHeight();
    if (dirty.bottom() >= bottom)
        p.fillRect(QRect(0, bottom, width(), height() - bottom).intersected(dirty), Qt::white);
    for (int i = 0; i < rowCount(); ++i) {
        const QRect r = rowRect(i);
        if (!r.intersects(dirty))
            continue;
        p.save();
        p.setClipRect(r);
        p.translate(r.topLeft());
        m_rows[size_t(i)].paint(p, r.width(), i == m_held);
        p.restore();
    }
}
