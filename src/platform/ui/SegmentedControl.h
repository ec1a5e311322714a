#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>

class QPushButton;

// A row of equal segments of which one is chosen, drawn in a tint colour. A press on another segment
// chooses it and emits valueChanged; choosing by code emits nothing. Each segment is a button, so
// keyboards and screen readers reach it; the control paints them all itself, so that it can lie on a
// frame in points that falls between pixels (7.5 in from a strip's edge) and be drawn exactly there.
class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    SegmentedControl(const QStringList &titles, QWidget *parent = nullptr);

    int numberOfSegments() const;
    int selectedSegmentIndex() const;
    void setSelectedSegmentIndex(int index);
    QString titleForSegment(int index) const;
    void setTitleForSegment(const QString &title, int index);
    void setTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }
    QPushButton *segment(int index) const;

    // Places the control at a frame in its parent's points: it covers the whole points around the
    // frame and paints its segments where the frame lies. Placed by setGeometry, the frame is the
    // geometry.
    void setFrame(const QRectF &frame);
    QRectF frame() const;
    // Where segment index is painted, in the control's own points.
    QRectF segmentFrame(int index) const;

    // The segments' titles side by side, for a layout that places the control.
    QSize sizeHint() const override;

signals:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF drawnRect() const;
    void placeSegments();
    void restyle();

    QList<QPushButton *> m_segments;
    int m_selected = 0;
    QColor m_tint = QColor(0, 122, 255);
    QRectF m_outlineFor;
    QPainterPath m_outline;
    QPainterPath m_rim;
};
