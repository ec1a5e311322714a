#include "SearchTabPager.h"

#include "ui/KeyboardFocus.h"
#include "ui/PagingScrollView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kMarkerWidth = 80;
const QColor kMarker(0, 175, 240);
// The divider and the line under the row: half a point, light grey at 0.4.
const QColor kLine(220, 220, 220, 102);
constexpr qreal kHairline = 0.5;

} // namespace

SearchTabPager::SearchTabPager(const QString &leftTitle, const QString &rightTitle, const Style &style, QWidget *parent)
    : QWidget(parent), m_style(style), m_titles{leftTitle, rightTitle}
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The tabs take the keyboard as buttons do: by Tab, or by a press on one (not on the pages).
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);

    m_pager = new PagingScrollView(this);
    m_pager->setObjectName(QStringLiteral("mainScrollView"));
    // The pointing hand belongs to the tabs alone.
    m_pager->setCursor(Qt::ArrowCursor);
    m_leftPage = new QWidget;
    m_rightPage = new QWidget;
    m_pager->addPage(m_leftPage);
    m_pager->addPage(m_rightPage);
    connect(m_pager, &PagingScrollView::scrolled, this, [this](int x) { trackMarker(x); });
    connect(m_pager, &PagingScrollView::didEndDecelerating, this,
            [this] { emit restedOnPage(m_pager->currentPage() == 0 ? 0 : 1); });
    showTab(true, false);
}

PagingScrollView *SearchTabPager::mainScrollView() const { return m_pager; }
QWidget *SearchTabPager::leftPage() const { return m_leftPage; }
QWidget *SearchTabPager::rightPage() const { return m_rightPage; }

void SearchTabPager::showTab(bool left, bool animated)
{
    const bool changed = left != m_left;
    m_left = left;
    if (changed) {
        if (m_style.colourCurrentTitle) {
            update(tabRect(true));
            update(tabRect(false));
        }
        QAccessible::State selected;
        selected.selected = true;
        paintedItemStateChanged(this, 0, selected);
        paintedItemStateChanged(this, 1, selected);
    }
    m_pager->setContentOffset(left ? 0 : m_pager->width(), animated);
}

QRect SearchTabPager::tabRect(bool left) const
{
    const int w = width();
    const int half = w / 2;
    return left ? QRect(0, 0, half, m_style.rowHeight) : QRect(half + 1, 0, std::max(0, w - half - 1), m_style.rowHeight);
}

QString SearchTabPager::tabTitle(bool left) const
{
    return m_titles[left ? 0 : 1];
}

void SearchTabPager::tapTab(bool left)
{
    if (left)
        emit leftTapped();
    else
        emit rightTapped();
}

int SearchTabPager::markerLeftFor(int offset) const
{
    return int((width() * 0.5 - kMarkerWidth) * 0.5 + offset * 0.5);
}

QRect SearchTabPager::markerRect() const
{
    return QRect(m_markerLeft, m_style.rowHeight - m_style.markerHeight, kMarkerWidth, m_style.markerHeight);
}

void SearchTabPager::trackMarker(int offset)
{
    // Offsets past either end (a bounce) leave the marker where it is.
    if (offset < 0 || offset > m_pager->width())
        return;
    const int left = markerLeftFor(offset);
    if (left == m_markerLeft)
        return;
    update(markerRect());
    m_markerLeft = left;
    update(markerRect());
}

void SearchTabPager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

QRectF SearchTabPager::dividerRect() const
{
    return QRectF(width() / 2.0, (m_style.rowHeight - 30) / 2.0, kHairline, 30);
}

QRectF SearchTabPager::hairlineRect() const
{
    return QRectF(0, m_style.rowHeight, width(), kHairline);
}

QColor SearchTabPager::titleColor(bool left) const
{
    return m_style.colourCurrentTitle && left == m_left ? m_style.currentTitleColor : m_style.titleColor;
}

void SearchTabPager::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    // Each title centred on its tab.
    p.setFont(m_style.titleFont);
    for (const bool left : {true, false}) {
        p.setPen(titleColor(left));
        p.drawText(tabRect(left), Qt::AlignCenter | Qt::TextShowMnemonic, tabTitle(left));
    }
    p.fillRect(dividerRect(), kLine);
    p.fillRect(hairlineRect(), kLine);
    p.fillRect(markerRect(), kMarker);
}

void SearchTabPager::layoutViews()
{
    const int w = width();
    const int top = m_style.rowHeight + m_style.gapBelowRow;
    m_markerLeft = markerLeftFor(m_left ? 0 : w);
    m_pager->setGeometry(0, top, w, std::max(0, height() - top));
    m_pager->setContentOffset(m_left ? 0 : w);
    placeKeyboardRing();
}

// ---------------------------------------------------------------- taps, keyboard, screen readers

int SearchTabPager::tabAt(const QPointF &point) const
{
    const QPoint at = point.toPoint();
    if (tabRect(true).contains(at))
        return 0;
    if (tabRect(false).contains(at))
        return 1;
    return -1;
}

void SearchTabPager::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? tabAt(event->position()) : -1;
    if (m_pressed < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A pressed tab takes the keyboard, as a pressed button takes the focus.
    moveFocus(m_pressed);
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void SearchTabPager::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    // As a button: a release over the tab that was pressed.
    if (event->button() == Qt::LeftButton && pressed >= 0 && tabAt(event->position()) == pressed) {
        event->accept();
        tapTab(pressed == 0);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SearchTabPager::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveFocus(0);
        break;
    case Qt::Key_Right:
        moveFocus(1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (!event->isAutoRepeat())
            tapTab(m_focus == 0);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool SearchTabPager::focusNextPrevChild(bool next)
{
    // Tab and Backtab walk through both tabs before they leave the row.
    if (hasFocus() && m_focus == (next ? 0 : 1)) {
        moveFocus(next ? 1 : 0);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void SearchTabPager::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Entered forwards on the left tab, backwards on the right one, as the two buttons were.
    if (event->reason() == Qt::TabFocusReason)
        m_focus = 0;
    else if (event->reason() == Qt::BacktabFocusReason)
        m_focus = 1;
    placeKeyboardRing();
    paintedItemFocusChanged(this, m_focus);
}

void SearchTabPager::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_pressed = -1;
}

void SearchTabPager::moveFocus(int index)
{
    if (index < 0 || index > 1 || index == m_focus)
        return;
    m_focus = index;
    placeKeyboardRing();
    paintedItemFocusChanged(this, m_focus);
}

void SearchTabPager::placeKeyboardRing()
{
    // The keyboard's ring is laid over the focused view; here it belongs over the tab the keyboard is on.
    QWidget *ring = KeyboardFocus::ringWidget();
    if (ring && ring->parentWidget() == this && hasFocus())
        ring->setGeometry(tabRect(m_focus == 0));
}

QString SearchTabPager::paintedItemName(int index) const
{
    return index == 0 || index == 1 ? m_titles[index] : QString();
}

QAccessible::State SearchTabPager::paintedItemState(int index) const
{
    QAccessible::State st;
    st.selectable = true;
    st.selected = (index == 0) == m_left;
    return st;
}

QStringList SearchTabPager::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void SearchTabPager::doPaintedItemAction(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::pressAction() && (index == 0 || index == 1))
        tapTab(index == 0);
}
