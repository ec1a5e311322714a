#include "SwitchView.h"

#include "SwitchViewDelegate.h"

#include "ui/Fonts.h"
#include "ui/PaintedItemInput.h"

#include <QAccessibleActionInterface>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cmath>

namespace {

constexpr int kMaxTabs = 99;
constexpr int kTabHeight = 38;
constexpr int kUnderlineWidth = 40;
constexpr int kUnderlineHeight = 3;
const QColor kBottomLineColor(220, 220, 220);

} // namespace

const QColor SwitchView::kChosenColor(0, 175, 240);
const QColor SwitchView::kFirstIdleColor(202, 200, 212);
const QColor SwitchView::kIdleColor(181, 181, 181);

SwitchView::SwitchView(QWidget *parent) : BaseCustomView(parent)
{
    init();
}

SwitchView::SwitchView(const QRect &frame, QWidget *parent) : BaseCustomView(frame, parent)
{
    init();
}

void SwitchView::init()
{
    // Entered by other means than Tab, the keyboard lands on the chosen tab.
    m_input = new PaintedItemInput(this, this, [this](int index) { clickItem(index); },
                                   [this] { return m_underlineUnder; });
}

int SwitchView::keyboardTab() const
{
    return m_input->focusItem();
}

QStringList SwitchView::itemArr() const
{
    return m_itemArr;
}

void SwitchView::setItemArr(const QStringList &items)
{
    m_itemArr = items;
}

SwitchViewDelegate *SwitchView::delegate() const
{
    return m_delegate;
}

void SwitchView::setDelegate(SwitchViewDelegate *delegate)
{
    m_delegate = delegate;
}

void SwitchView::loadSubviews()
{
    const int count = int(std::min<qsizetype>(m_itemArr.size(), kMaxTabs));
    const QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15);
    setFont(font);
    m_tabs.clear();
    m_tabs.reserve(count);
    for (int i = 0; i < count; ++i) {
        Tab tab;
        tab.title = m_itemArr.at(i);
        tab.color = i == 0 ? kChosenColor : kFirstIdleColor;
        tab.line = std::make_shared<KeptTextLine>();
        m_tabs << tab;
    }
    m_built = true;
    m_underlineUnder = 0;
    m_input->reset(count > 0 ? 0 : -1);
    // The tabs took the keyboard one by one; the strip takes it for them.
    setFocusPolicy(count > 0 ? Qt::StrongFocus : Qt::NoFocus);
    layoutTabs();
    paintedItemsChanged(this);
    update();
}

void SwitchView::layoutTabs()
{
    const int count = tabCount();
    // Equal shares: tab i spans [i * w / n, (i + 1) * w / n); what takes taps is rounded to whole points,
    // the title is drawn in the exact share.
    for (int i = 0; i < count; ++i) {
        const int left = int(std::lround(qreal(width()) * i / count));
        const int right = int(std::lround(qreal(width()) * (i + 1) / count));
        m_tabs[i].rect = QRect(left, 0, right - left, kTabHeight);
        m_tabs[i].frame = QRectF(qreal(width()) * i / count, 0, qreal(width()) / count, kTabHeight);
    }
    QRectF underline;
    if (m_underlineUnder >= 0 && m_underlineUnder < count) {
        // Under the middle of the tab's equal share, not of its rounded rectangle.
        const qreal centre = qreal(width()) * (m_underlineUnder + 0.5) / count;
        underline = QRectF(centre - kUnderlineWidth / 2.0, height() - kUnderlineHeight, kUnderlineWidth, kUnderlineHeight);
    }
    m_underlineRect = underline;
    m_input->placeKeyboardRing();
}

QRect SwitchView::tabRect(int index) const
{
    return index >= 0 && index < tabCount() ? m_tabs.at(index).rect : QRect();
}

QRectF SwitchView::tabFrame(int index) const
{
    return index >= 0 && index < tabCount() ? m_tabs.at(index).frame : QRectF();
}

QColor SwitchView::titleColor(int index) const
{
    return index >= 0 && index < tabCount() ? m_tabs.at(index).color : QColor();
}

void SwitchView::paintEvent(QPaintEvent *event)
{
    BaseCustomView::paintEvent(event);
    if (!m_built)
        return;
    QPainter painter(this);
    if (!m_underlineRect.isEmpty())
        painter.fillRect(m_underlineRect, kChosenColor);
    // The bottom line is a hairline over the underline's lowest half point.
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), kBottomLineColor);

    painter.setFont(font());
    for (const Tab &tab : std::as_const(m_tabs)) {
        if (!tab.frame.toAlignedRect().intersects(event->rect()))
            continue;
        painter.setPen(tab.color);
        // Centred in the tab's exact share on both axes, from unrounded halves; a title wider than its
        // tab is cut at the tab's edges.
        tab.line->draw(painter, tab.frame, Qt::AlignCenter, tab.title);
    }

    const int keyboard = keyboardTab();
    if (hasFocus() && keyboard >= 0 && keyboard < tabCount()) { // where the keyboard is
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = m_tabs.at(keyboard).rect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void SwitchView::clickItem(int index)
{
    if (index < 0 || index >= tabCount())
        return;
    const int was = m_underlineUnder;
    bool changed = was != index;
    for (int i = 0; i < tabCount(); ++i) {
        const QColor color = i == index ? kChosenColor : kIdleColor;
        changed = changed || m_tabs[i].color != color;
        m_tabs[i].color = color;
    }
    m_underlineUnder = index;
    // The chosen tab tapped again repaints nothing.
    if (changed) {
        layoutTabs();
        update();
    }
    if (was != index) {
        QAccessible::State selection;
        selection.selected = true;
        if (was >= 0 && was < tabCount())
            paintedItemStateChanged(this, was, selection);
        paintedItemStateChanged(this, index, selection);
    }
    if (m_delegate)
        m_delegate->didSelectItem(index);
}

void SwitchView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutTabs();
}

// ---------------------------------------------------------------- screen readers

QString SwitchView::paintedItemName(int index) const
{
    return index >= 0 && index < tabCount() ? m_tabs.at(index).title : QString();
}

QAccessible::State SwitchView::paintedItemState(int index) const
{
    QAccessible::State st;
    st.selectable = true;
    st.selected = index == m_underlineUnder;
    return st;
}

QStringList SwitchView::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void SwitchView::doPaintedItemAction(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::pressAction())
        clickItem(index);
}
