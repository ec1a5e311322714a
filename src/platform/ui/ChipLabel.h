#pragma once

#include <QColor>
#include <QLabel>

class QPainter;

// A label of plain text on a rounded chip: a fill, a one-pixel outline, or both, painted by the label
// itself. Chips come many to a page (tags, rank badges); a style sheet on each would cost its own
// polish and a slow border every time one is made or painted.
class ChipLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ChipLabel(QWidget *parent = nullptr);

    // An invalid colour leaves that part out. padding lies between the outline and the text.
    void setChip(const QColor &fill, const QColor &outline, qreal radius, int padding = 0);
    void setTextColor(const QColor &color);

    // The chip's rounded fill and outline, as a chip of that size paints them, for a view that paints
    // chips of its own.
    static void paintChip(QPainter &painter, const QRect &rect, const QColor &fill, const QColor &outline, qreal radius);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_outline;
    qreal m_radius = 0;
};
