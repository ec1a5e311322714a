#include "PlacedLabel.h"

#include "ui/ExactPlacement.h"

#include <QPainter>

PlacedLabel::PlacedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QRectF PlacedLabel::frame() const
{
    return ExactPlacement::isPlaced(this) ? ExactPlacement::frame(this) : QRectF();
}

void PlacedLabel::setFrame(const QRectF &frame)
{
    ExactPlacement::place(this, frame);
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
    const QRectF box = ExactPlacement::drawnRect(this);
    if (m_round) {
        p.setPen(Qt::NoPen);
        p.setBrush(*m_round);
        p.drawEllipse(box);
    }
    // One line, unless the label wraps its words (then as many lines as its box holds).
    runs().draw(&p, box, alignment(), wordWrap() ? 0 : 1);
}
