#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

// A plain view that paints, over its palette's ground, hairline rules and pictures at their exact
// places in points, each in the pixels a RuleView or an ExactImageView placed there would paint: a
// widget for each cost its making, polish and paint at every open. They are decoration: screen
// readers and taps pass them by.
class PaintedGroundView : public QWidget
{
    Q_OBJECT

public:
    explicit PaintedGroundView(QWidget *parent = nullptr);

    // The rules of one colour, in the view's points.
    void setRules(const QList<QRectF> &frames, const QColor &color);
    QList<QRectF> rules() const { return m_rules; }
    QColor ruleColor() const { return m_ruleColor; }
    // A picture at its own size with its top left at origin, in the view's points.
    void setPicture(const QPixmap &picture, const QPointF &origin = {});
    void setPictureOrigin(const QPointF &origin);
    QPixmap picture() const { return m_picture; }
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRectF> m_rules;
    QColor m_ruleColor;
    QPixmap m_picture;
    QPointF m_pictureOrigin;
};
