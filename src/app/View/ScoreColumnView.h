#pragma once

#include "Util/DBUtil.h"

#include <QRect>
#include <QString>
#include <QVariantMap>

class QPainter;

// One column of the score-history graph: a box with the grade rank and the score at its top, a stem
// down to the chart's foot, and the day the score was saved hanging under it. Columns are painted by
// the graph's column strip (ScoreColumnStrip), which makes no widget per column: a chart of a
// thousand saved scores costs only the few columns in view.
class ScoreColumnView
{
public:
    static constexpr qreal kBoxHeight = 35;
    static constexpr qreal kDateHeight = 15;

    QString scoreText;
    QString rankingText;
    QString schoolNumbers;
    int scoreColumnIndex = 0;
    // The date text under the column, "%ld-%ld" of the month and day the score was saved. Worked out
    // when first asked (drawn or read out): the local time of a thousand columns is not free.
    QString xLabelText() const;

    // The texts of a saved-score row ("%@" of "score", "grade_rank", "school_option_numbers"; the
    // month and day of "time").
    void setRow(const QVariantMap &row);
    // The same from a row as the store reads it for a chart.
    void setPoint(const DBUtil::ScorePoint &point);
    // The score as the chart places it (the integer value of scoreText), worked out once.
    qint64 scoreValue() const { return m_scoreValue; }
    static QString dateText(double secondsSince1970);

    // The column's place in the strip, the date under the chart's foot included, in points that may
    // fall between pixels (a chart of a half-point height puts every foot there).
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame) { m_frame = frame; }
    // The whole points the column covers (what is repainted and what a screen reader is told).
    QRect geometry() const { return m_frame.toAlignedRect(); }
    qreal x() const { return m_frame.x(); }
    qreal width() const { return m_frame.width(); }
    qreal height() const { return m_frame.height(); }
    // The score box at the column's top, which a tap selects: where it is painted, and the whole
    // points it covers.
    QRectF boxFrame() const;
    QRect boxRect() const { return boxFrame().toAlignedRect(); }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    void deselectOtherButton() { m_selected = false; }

    // What a screen reader reads for the box: the date, the rank and the score.
    QString accessibleName() const;

    // Paints the box, its two lines, the stem and the date at the column's place.
    void paint(QPainter &painter) const;

private:
    QRectF m_frame;
    bool m_selected = false;
    double m_time = 0;
    qint64 m_scoreValue = 0;
    mutable QString m_xLabelText;
};
