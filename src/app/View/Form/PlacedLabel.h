#pragma once

#include "ui/AttributedString.h"

#include <QLabel>
#include <QRectF>

#include <optional>

// A label whose place is given in points that may fall between pixels (a card 6.5 from the edge, a
// text 18.5 in): the widget covers the whole points around that place and paints its text exactly
// where it lies, in its runs when it has some, or in its own font and colour. It stays a label for
// screen readers and for whoever reads its text. It may also sit on a round patch of colour (a
// letter badge).
class PlacedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PlacedLabel(QWidget *parent = nullptr);

    // The text's box in the parent's points (kept by ExactPlacement; null until placed).
    QRectF frame() const;
    void setFrame(const QRectF &frame);

    // Plain text in the label's font and colour.
    void setPlainText(const QString &text);
    // Text in runs; the label's text becomes the runs' plain string.
    void setRuns(const AttributedString &runs);
    // The runs as drawn (the plain text in the label's font and colour when none were given).
    AttributedString runs() const;

    void setTextColor(const QColor &color);
    QColor textColor() const { return m_color; }
    // A round patch behind the text, as wide as the box (none by default).
    void setRoundBackground(const QColor &color) { m_round = color; update(); }
    std::optional<QColor> roundBackground() const { return m_round; }

    // The natural width of the text as drawn.
    qreal naturalWidth() const;
    // The natural size of the text as drawn (measured with the layout its drawing uses).
    QSizeF naturalSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The runs measured and drawn, kept (with their layouts) while text, font and colour stay.
    const AttributedString &drawnRuns() const;

    QColor m_color = Qt::black;
    std::optional<AttributedString> m_runs;
    mutable std::optional<AttributedString> m_plain;
    mutable QFont m_plainFont;
    mutable QColor m_plainColor;
    std::optional<QColor> m_round;
};
