#include "PagingScrollView.h"

#include "Animations.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kDragThreshold = 10;
constexpr int kSettleMs = 250;
} // namespace

PagingScrollView::PagingScrollView(QWidget *parent)
    : QWidget(parent), m_content(new QWidget(this))
{
    m_content->setAttribute(Qt::WA_NoSystemBackground);
    // Presses on the rows inside go to the rows; the pager watches them to recognise a horizontal drag.
    qApp->installEventFilter(this);
}

PagingScrollView::~PagingScrollView()
{
    qApp->removeEventFilter(this);
}

void PagingScrollView::addPage(QWidget *page)
{
    page->setParent(m_content);
    m_pages.append(page);
    layoutPages();
    page->show();
}

QList<QWidget *> PagingScrollView::pages() const
{
    QList<QWidget *> list;
    for (const auto &p : m_pages)
        if (p)
            list.append(p);
    return list;
}

int PagingScrollView::pageCount() const
{
    return int(pages().size());
}

int PagingScrollView::contentOffset() const
{
    return m_offset;
}

int PagingScrollView::contentWidth() const
{
    return width() * std::max(1, pageCount());
}

int PagingScrollView::currentPage() const
{
    return width() > 0 ? m_offset / width() : 0;
}

bool PagingScrollView::isScrollEnabled() const
{
    return m_scrollEnabled;
}

void PagingScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    if (!enabled)
        m_pressed = m_dragging = false;
}

void PagingScrollView::setContentOffset(int x, bool animated)
{
    if (m_animation)
        m_animation->stop();
    const int target = std::clamp(x, 0, std::max(0, contentWidth() - width()));
    if (!animated) {
        applyOffset(target);
        return;
    }
    const int from = m_offset;
    m_animation = Animations::run(
        this, kSettleMs, [this, from, target](qreal t) { applyOffset(int(std::lround(from + (target - from) * t))); },
        {});
}

void PagingScrollView::applyOffset(int x)
{
    if (x == m_offset && m_content->x() == -x)
        return;
    m_offset = x;
    m_content->move(-x, 0);
    emit scrolled(x);
}

void PagingScrollView::settle(int page)
{
    const int w = std::max(1, width());
    if (page < 0)
        page = int(std::lround(double(m_offset) / w));
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    const int from = m_offset;
    const int target = page * w;
    if (m_animation)
        m_animation->stop();
    QPointer<PagingScrollView> self(this);
    m_animation = Animations::run(
        this, kSettleMs, [this, from, target](qreal t) { applyOffset(int(std::lround(from + (target - from) * t))); },
        [self] {
            if (self)
                emit self->didEndDecelerating();
        });
}

void PagingScrollView::layoutPages()
{
    const QList<QWidget *> list = pages();
    m_content->setGeometry(-m_offset, 0, width() * std::max<int>(1, int(list.size())), height());
    for (int i = 0; i < list.size(); ++i)
        list[i]->setGeometry(i * width(), 0, width(), height());
}

void PagingScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keep showing the same page.
    const int page = currentPage();
    layoutPages();
    applyOffset(std::clamp(page * width(), 0, std::max(0, contentWidth() - width())));
}

void PagingScrollView::wheelEvent(QWheelEvent *event)
{
    const int dx = event->angleDelta().x();
    if (!m_scrollEnabled || dx == 0 || std::abs(dx) < std::abs(event->angleDelta().y())) {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    applyOffset(std::clamp(m_offset - dx, 0, std::max(0, contentWidth() - width())));
    // Settle once the wheel has been quiet for a moment.
    const int serial = ++m_wheelRest;
    QPointer<PagingScrollView> self(this);
    QTimer::singleShot(120, this, [self, serial] {
        if (self && serial == self->m_wheelRest)
            self->settle();
    });
}

bool PagingScrollView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!m_scrollEnabled || !widget || !(widget == this || isAncestorOf(widget)) || !isVisible())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF global = mouse->globalPosition();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            m_pressAt = global;
            m_offsetAtPress = m_offset;
        }
        return false;
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        const QPointF delta = global - m_pressAt;
        if (!m_dragging && std::abs(delta.x()) > kDragThreshold && std::abs(delta.x()) > std::abs(delta.y())) {
            m_dragging = true;
            if (m_animation)
                m_animation->stop();
            emit willBeginDragging();
        }
        if (!m_dragging)
            return false;
        applyOffset(std::clamp(int(m_offsetAtPress - delta.x()), 0, std::max(0, contentWidth() - width())));
        return true;
    }
    default: // release
        if (!m_pressed || mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        if (!m_dragging)
            return false;
        m_dragging = false;
        emit didEndDragging();
        // A quick flick past a fifth of the page turns it, as the phone does.
        const int w = std::max(1, width());
        const int moved = m_offset - m_offsetAtPress;
        if (std::abs(moved) > w / 5)
            settle(m_offsetAtPress / w + (moved > 0 ? 1 : -1));
        else
            settle(m_offsetAtPress / w);
        return true; // the row under the finger gets no tap
    }
}
