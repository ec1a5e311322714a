/*
 * Lays items and stretches in one row in the order they are added, and paints the bar's background
 * and top line.
 */
#include "Toolbar.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
const QColor kBackground(247, 247, 247);
const QColor kHairline(178, 178, 178);
constexpr int kSideMargin = 8;
} // namespace

Toolbar::Toolbar(QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    m_layout->setSpacing(0);
    resize(width(), kHeight);
}

void Toolbar::addItem(QWidget *item)
{
    m_layout->addWidget(item, 0, Qt::AlignVCenter);
    m_items.append(item);
}

void Toolbar::addFlexibleSpace()
{
    m_layout->addStretch(1);
}

QList<QWidget *> Toolbar::items() const
{
    return m_items;
}

void Toolbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    QPen pen(kHairline);
    pen.setWidthF(0.5);
    p.setPen(pen);
    // A pen 0.5 wide centred on y = 0.25 covers 0 to 0.5, so the line lies wholly inside the top
    // edge.
    p.drawLine(QPointF(0, 0.25), QPointF(width(), 0.25));
}
