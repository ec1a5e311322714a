#include "BottomHairlineView.h"

#include <QEvent>
#include <QPainter>

BottomHairlineView::BottomHairlineView(const QColor &color, QWidget *host)
    : QWidget(host)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    host->installEventFilter(this);
    follow();
    raise(); // over the children the host holds now
}

bool BottomHairlineView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

// The last whole point of the host: the line takes the lower half of it.
void BottomHairlineView::follow()
{
    const QWidget *host = parentWidget();
    setGeometry(0, std::max(0, host->height() - 1), host->width(), 1);
}

void BottomHairlineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), m_color);
}
