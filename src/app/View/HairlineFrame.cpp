/*
 * Draws a thin edge over another widget by becoming its child and watching its events, so that
 * each resize there gives the edge the same bounds.
 */
#include "HairlineFrame.h"

#include "ui/AccessibleTraits.h"

#include <QEvent>
#include <QPainter>

HairlineFrame::HairlineFrame(const QColor &color, QWidget *framed)
    : QWidget(framed), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleTraits::setDecorative(this);
    setGeometry(framed->rect());
    framed->installEventFilter(this);
    raise();
}

bool HairlineFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void HairlineFrame::paintEvent(QPaintEvent *)
{
    // The four sides filled, so each is exactly half a point at any ratio.
    QPainter p(this);
    const QRectF r = rect();
    p.fillRect(QRectF(r.left(), r.top(), r.width(), kWidth), m_color);
    p.fillRect(QRectF(r.left(), r.bottom() - kWidth, r.width(), kWidth), m_color);
    // The sides start below the top line and end above the bottom one, so no corner is filled
    // twice, which would show with a translucent colour: at height 40 they run from 0.5 to 39.5.
    p.fillRect(QRectF(r.left(), r.top() + kWidth, kWidth, r.height() - 2 * kWidth), m_color);
    p.fillRect(QRectF(r.right() - kWidth, r.top() + kWidth, kWidth, r.height() - 2 * kWidth), m_color);
}
