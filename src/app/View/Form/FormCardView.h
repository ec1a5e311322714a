#pragma once

#include <QColor>
#include <QWidget>

// A white card with rounded corners and a hairline border, painted: a style sheet draws a "0.5px"
// border a whole point wide, so the line is one device pixel just inside the card's edge.
// Children go into the card; it takes no touches of its own. Placed by ExactPlacement, it is drawn at
// that frame, which may fall between pixels.
class FormCardView : public QWidget
{
    Q_OBJECT

public:
    FormCardView(qreal cornerRadius, const QColor &borderColor, QWidget *parent = nullptr);

    qreal cornerRadius() const { return m_radius; }
    QColor borderColor() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    QColor m_border;
};
