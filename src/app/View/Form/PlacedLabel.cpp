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
    return drawnRuns();
}

const AttributedString &PlacedLabel::drawnRuns() const
{
    if (m_runs)
        return *m_runs;
    if (!m_plain || m_plain->string() != text() || m_plainFont != font() || m_plainColor != m_color) {
        m_plain = AttributedString(text(), font(), m_color);
        m_plainFont = font();
        m_plainColor = m_color;
    }
    return *m_plain;
}

void PlacedLabel::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

qreal PlacedLabel::naturalWidth() const
{
    return naturalSize().width();
}

QSizeF PlacedLabel::naturalSize() const
{
    // Measured with the layout the drawing takes (one line unless the label wraps), so the text is
    // laid out once for both; a text that breaks its own lines is measured whole.
    const AttributedString &drawn = drawnRuns();
    const QString &text = drawn.string();
    const bool oneLine = !wordWrap() && !text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator)
                         && !text.contains(QChar::ParagraphSeparator);
    return drawn.sizeForWidth(0, oneLine ? 1 : 0);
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
    drawnRuns().draw(&p, box, alignment(), wordWrap() ? 0 : 1);
}
