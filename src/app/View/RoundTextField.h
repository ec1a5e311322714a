#pragma once

#include "ui/RefusableTextField.h"

#include <QColor>

// A text field drawn as a disc: a white face with a hairline rim, both painted where the field was
// placed (ExactPlacement, half points included), so that a round field centred on a half point is
// round there; the text, placeholder and cursor are centred on it. It draws no frame of its own.
class RoundTextField : public RefusableTextField
{
    Q_OBJECT

public:
    explicit RoundTextField(const QColor &rimColor, QWidget *parent = nullptr);

    QColor rimColor() const { return m_rimColor; }
    // The disc, in points of the field: the placed frame's circle.
    QRectF faceRect() const;
    qreal cornerRadius() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_rimColor;
};
