#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QPushButton;

// One column of the score-history graph: a box with the grade rank and the score at its top, a stem
// down to the chart's foot, and the day the score was saved hanging under it. Pressing the box
// selects the column and tells the graph and the score home ("Notification_Select_Score").
class ScoreColumnView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kBoxHeight = 35;
    static constexpr qreal kDateHeight = 15;

    explicit ScoreColumnView(QWidget *parent = nullptr);

    QString scoreText;
    QString rankingText;
    QString schoolNumbers;
    QString xLabelText;
    int scoreColumnIndex = 0;

    // The texts of a saved-score row ("%@" of "score", "grade_rank", "school_option_numbers"; the
    // month and day of "time").
    void setRow(const QVariantMap &row);
    static QString dateText(double secondsSince1970);

    // Builds the box, the stem and the date. The column's height includes the date under it.
    void loadSubviews();
    void selectButton();
    void deselectOtherButton();
    void handleSelectState();
    bool isSelected() const;

    QPushButton *button() const { return m_button; }
    QLabel *rankingLabel() const { return m_rankingLabel; }
    QLabel *scoreLabel() const { return m_scoreLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    QPushButton *m_button = nullptr;
    QLabel *m_rankingLabel = nullptr;
    QLabel *m_scoreLabel = nullptr;
    QWidget *m_stem = nullptr;
    QLabel *m_dateLabel = nullptr;
};
