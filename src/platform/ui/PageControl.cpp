/*
 * Paints a centred row of round page dots from a page count and a current index, with painting and
 * the size hint sharing one size calculation so that the dots fit the space asked for.
 */
#include "PageControl.h"

#include <QPainter>

namespace {
constexpr int kDot = 7;
constexpr int kSpacing = 9;
constexpr int kHeight = 37;
} // namespace

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    // Clamps the current index again, as the count may have shrunk: index 4 with a new count of 3
    // becomes 2.
    setCurrentPage(m_current);
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page)
{
    const int clamped = m_pages > 0 ? qBound(0, page, m_pages - 1) : 0;
    if (clamped == m_current)
        return;
    m_current = clamped;
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &colour)
{
    m_dot = colour;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &colour)
{
    m_currentDot = colour;
    update();
}

QSize PageControl::sizeForNumberOfPages(int pages) const
{
    const int n = qMax(0, pages);
    // Gaps stand only between dots: 3 pages need 3 * 7 + 2 * 9 = 39 in width. Without the zero
    // case, no pages would give -9.
    return QSize(n > 0 ? n * kDot + (n - 1) * kSpacing : 0, kHeight);
}

QSize PageControl::sizeHint() const
{
    return sizeForNumberOfPages(m_pages);
}

void PageControl::paintEvent(QPaintEvent *)
{
    if (!showsDots())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QSize need = sizeForNumberOfPages(m_pages);
    const qreal left = (width() - need.width()) / 2.0;
    const qreal top = (height() - kDot) / 2.0;
    for (int i = 0; i < m_pages; ++i) {
        p.setBrush(i == m_current ? m_currentDot : m_dot);
        p.drawEllipse(QRectF(left + i * (kDot + kSpacing), top, kDot, kDot));
    }
}
