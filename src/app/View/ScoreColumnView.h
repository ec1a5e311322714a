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

    // The column's place in the strip, the date under the chart's foot included.
    QRect geometry() const { return m_frame; }
    void setGeometry(const QRect &frame) { m_frame = frame; }
    int x() const { return m_frame.x(); }
    int width() const { return m_frame.width(); }
    int height() const { return m_frame.height(); }
    // The score box at the column's top, which a tap selects.
    QRect boxRect() const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    void deselectOtherButton() { m_selected = false; }

    // What a screen reader reads for the box: the date, the rank and the score.
    QString accessibleName() const;

    // Paints the box, its two lines, the stem and the date at the column's place.
    void paint(QPainter &painter) const;

private:
    QRect m_frame;
    bool m_selected = false;
    double m_time = 0;
    qint64 m_scoreValue = 0;
    mutable QString m_xLabelText;
};
