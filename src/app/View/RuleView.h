#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

// A rule of one colour placed in points that may fall between pixels (a centred line of even width
// on a screen of odd width, a half-point divider): the view covers the pixels the rule touches and
// paints the rule exactly where it lies, rather than rounding its place to a whole point. At ratio 2
// a half-point rule is one device pixel. Every tap goes through it.
class RuleView : public QWidget
{
    Q_OBJECT

public:
    RuleView(const QRectF &frame, const QColor &color, QWidget *parent = nullptr);
    // Placed later, by setFrame(), where the parent lays out its children; nothing is drawn until then.
    RuleView(const QColor &color, QWidget *parent);

    // In the parent, in points (kept by ExactPlacement).
    QRectF frame() const;
    void setFrame(const QRectF &frame);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
