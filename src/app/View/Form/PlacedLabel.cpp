#include "PlacedLabel.h"

#include <QPainter>

#include <cmath>

PlacedLabel::PlacedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void PlacedLabel::setFrame(const QRectF &frame)
{
    m_frame = frame;
    const int left = int(std::floor(frame.left()));
    const int top = int(std::floor(frame.top()));
    const QRect around(left, top, int(std::ceil(frame.right())) - left, int(std::ceil(frame.bottom())) - top);
    m_inner = frame.translated(-QPointF(around.topLeft()));
    setGeometry(around);
    update();
}

void PlacedLabel::setPlainText(const QString &text)
{
    m_runs.reset();
    setText(text);
    update();
}

void PlacedLabel::setRuns(const AttributedString &runs)
{
    m_runs = runs;
    setText(runs.string());
    update();
}

AttributedString PlacedLabel::runs() const
{
    if (m_runs)
        return *m_runs;
    return AttributedString(text(), font(), m_color);
}

void PlacedLabel::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

qreal PlacedLabel::naturalWidth() const
{
    return runs().sizeForWidth(0).width();
}

void PlacedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = m_frame.isValid() ? m_inner : QRectF(rect());
    if (m_round) {
        p.setPen(Qt::NoPen);
        p.setBrush(*m_round);
        p.drawEllipse(box);
    }
    // One line, unless the label wraps its words (then as many lines as its box holds).
    runs().draw(&p, box, alignment(), wordWrap() ? 0 : 1);
}
