#include "SearchTabPager.h"

#include "ui/PagingScrollView.h"
#include "ui/PaintedItemInput.h"

#include <QAccessible>
#include <QFocusEvent>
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
    m_input = new PaintedItemInput(this, this, [this](int index) { tapTab(index == 0); });
    // The keyboard starts on the left tab; the pager paints no mark of its own where it is.
    m_input->reset(0);
    m_input->setPaintsFocus(false);
    // A screen reader walks the paged area from the start, or from when it starts.
    if (QAccessible::isActive())
        makePages();
    else
        QAccessible::installActivationObserver(this);
}

SearchTabPager::~SearchTabPager()
{
    QAccessible::removeActivationObserver(this);
}

void SearchTabPager::accessibilityActiveChanged(bool active)
{
    if (!active)
        return;
    // Made once: the observer is not needed after.
    QAccessible::removeActivationObserver(this);
    makePages();
}

void SearchTabPager::makePages()
{
    if (m_pager)
        return;
    m_pager = new PagingScrollView(this);
    m_pager->setObjectName(QStringLiteral("mainScrollView"));
    // The pointing hand belongs to the tabs alone.
    m_pager->setCursor(Qt::ArrowCursor);
    m_leftPage = new QWidget;
    m_rightPage = new QWidget;
    m_pager->addPage(m_leftPage);
    m_pager->addPage(m_rightPage);
    connect(m_pager, &PagingScrollView::scrolled, this, [this](int x) {
        trackMarker(x);
        emit pagesScrolled(x);
    });
    connect(m_pager, &PagingScrollView::didEndDecelerating, this,
            [this] { emit restedOnPage(m_pager->currentPage() == 0 ? 0 : 1); });
    // The keyboard's next stop after the tabs, as when it was made with them.
    QWidget::setTabOrder(this, m_pager);
    placePages();
    m_pager->show();
}

PagingScrollView *SearchTabPager::mainScrollView()
{
    makePages();
    return m_pager;
}

QWidget *SearchTabPager::leftPage()
{
    makePages();
    return m_leftPage;
}

QWidget *SearchTabPager::rightPage()
{
    makePages();
    return m_rightPage;
}

bool SearchTabPager::isOnPages(const QWidget *widget, const QPointF &pos) const
{
    if (!widget)
        return false;
    if (m_pager && m_pager->isAncestorOf(widget))
        return true;
    return widget == this && pos.y() >= pagesTop();
}

int SearchTabPager::pagesTop() const
{
    return m_style.rowHeight + m_style.gapBelowRow;
}

void SearchTabPager::placePages()
{
    const int w = width();
    const int top = pagesTop();
    m_pager->setGeometry(0, top, w, std::max(0, height() - top));
    m_pager->setContentOffset(m_left ? 0 : w);
}

void SearchTabPager::focusInEvent(QFocusEvent *event)
{
    // The keyboard on the tabs: its next stop is the paged area. Come back to from beyond it, it
    // stops there first, as it did when the area was made with the tabs.
    const bool made = m_pager != nullptr;
    makePages();
    QWidget::focusInEvent(event);
    if (!made && event->reason() == Qt::BacktabFocusReason)
        m_pager->setFocus(Qt::BacktabFocusReason);
}

void SearchTabPager::enterEvent(QEnterEvent *event)
{
    // A press and a drag may follow: the pages are there to take it.
    makePages();
    QWidget::enterEvent(event);
}

void SearchTabPager::mousePressEvent(QMouseEvent *event)
{
    // A press that came with no pointer over the pager first: the pages take the next one.
    if (event->position().y() >= pagesTop())
        makePages();
    QWidget::mousePressEvent(event);
}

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
    // Pages not made yet rest on the left one, and are made there.
    if (!m_pager && left)
        return;
    makePages();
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
    if (offset < 0 || offset > width())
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
        m_titleLines[left ? 0 : 1].draw(p, tabRect(left), Qt::AlignCenter | Qt::TextShowMnemonic, tabTitle(left));
    }
    p.fillRect(dividerRect(), kLine);
    p.fillRect(hairlineRect(), kLine);
    p.fillRect(markerRect(), kMarker);
}

void SearchTabPager::layoutViews()
{
    m_markerLeft = markerLeftFor(m_left ? 0 : width());
    if (m_pager)
        placePages();
    m_input->placeKeyboardRing();
}

// ---------------------------------------------------------------- keyboard, screen readers

int SearchTabPager::keyboardTab() const
{
    return m_input->focusItem();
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
