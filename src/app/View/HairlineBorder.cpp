#include "HairlineBorder.h"

#include "ui/ExactPlacement.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

HairlineBorder::HairlineBorder(QWidget *target, const QColor &color, qreal cornerRadius, Qt::Edges edges)
    : QWidget(target), m_color(color), m_cornerRadius(cornerRadius), m_edges(edges)
{
    setObjectName(QStringLiteral("hairlineBorder"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(target->rect());
    target->installEventFilter(this);
    raise();
}

void HairlineBorder::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void HairlineBorder::paint(QPainter &painter, const QRectF &frame, const QColor &color, qreal cornerRadius,
                           Qt::Edges edges)
{
    painter.save();
    if (cornerRadius <= 0) {
        // One fill a side: each stays on whole device pixels at ratio 2.
        if (edges & Qt::TopEdge)
            painter.fillRect(QRectF(frame.left(), frame.top(), frame.width(), kWidth), color);
        if (edges & Qt::BottomEdge)
            painter.fillRect(QRectF(frame.left(), frame.bottom() - kWidth, frame.width(), kWidth), color);
        if (edges & Qt::LeftEdge)
            painter.fillRect(QRectF(frame.left(), frame.top(), kWidth, frame.height()), color);
        if (edges & Qt::RightEdge)
            painter.fillRect(QRectF(frame.right() - kWidth, frame.top(), kWidth, frame.height()), color);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outer;
        outer.addRoundedRect(frame, cornerRadius, cornerRadius);
        QPainterPath inner;
        inner.addRoundedRect(frame.adjusted(kWidth, kWidth, -kWidth, -kWidth), cornerRadius - kWidth,
                             cornerRadius - kWidth);
        painter.fillPath(outer.subtracted(inner), color);
    }
    painter.restore();
}

bool HairlineBorder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded && m_staysOverNewChildren)
            raise(); // stays over views added later (a scroll area's viewport, a label)
    }
    return QWidget::eventFilter(watched, event);
}

void HairlineBorder::paintEvent(QPaintEvent *)
{
    // Along the edges the view draws: a view placed between pixels draws inside its whole points.
    QPainter painter(this);
    paint(painter, ExactPlacement::drawnRect(parentWidget()), m_color, m_cornerRadius, m_edges);
}
