#include "HairlineBorder.h"

#include "ui/ExactPlacement.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <deque>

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

namespace {

// The ring a rounded border fills: one rounded outline less another, which is costly to work out,
// while the same few buttons and fields paint the same rings again at every paint and every open.
const QPainterPath &roundedRim(const QRectF &frame, qreal cornerRadius)
{
    struct Rim
    {
        QRectF frame;
        qreal radius;
        QPainterPath path;
    };
    constexpr std::size_t kKept = 32;
    static std::deque<Rim> kept;
    for (const Rim &rim : kept)
        if (rim.frame == frame && rim.radius == cornerRadius)
            return rim.path;
    QPainterPath outer;
    outer.addRoundedRect(frame, cornerRadius, cornerRadius);
    QPainterPath inner;
    inner.addRoundedRect(frame.adjusted(HairlineBorder::kWidth, HairlineBorder::kWidth, -HairlineBorder::kWidth,
                                        -HairlineBorder::kWidth),
                         cornerRadius - HairlineBorder::kWidth, cornerRadius - HairlineBorder::kWidth);
    if (kept.size() >= kKept)
        kept.pop_back();
    kept.push_front({frame, cornerRadius, outer.subtracted(inner)});
    return kept.front().path;
}

} // namespace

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
        painter.fillPath(roundedRim(frame, cornerRadius), color);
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
