#pragma once

#include "View/ActionButton.h"

#include <QRectF>

// The action and SMS-code buttons of the account forms. They keep their half-point places and sizes
// (a 47.5-high action button under fields that overlap by half a point): the widget covers the
// points around its frame and paints the face where the frame lies, with an optional hairline border.
class AccountActionButton : public ActionButton
{
    Q_OBJECT

public:
    explicit AccountActionButton(QWidget *parent = nullptr);

    // The face's place in the parent, in points (kept by ExactPlacement).
    void setFrame(const QRectF &frame);
    QRectF frame() const;
    // The face, in points of the button.
    QRectF faceRect() const;

    // No border while the colour is invalid.
    void setBorderColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool titleWithinFace(QPainter &painter, const QRectF &face);

    QColor m_borderColor;
};
