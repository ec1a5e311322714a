#pragma once

#include "Util/DBUtil.h"
#include "View/ScoreGraphGeometry.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QList>
#include <QPointF>
#include <QVariantMap>
#include <QWidget>

class ScoreColumnStrip;
class ScoreColumnView;

// The score-history chart of the score home: one column per saved score, from the first saved at the
// left, standing over bands of last year's batch lines (labelled at the left, every other one tinted),
// and a dashed line at the dream school's average score. Columns scroll sideways once there are four.
//
// The chart is drawn whole from what it is given: each batch-line answer replaces the labels and
// bands and draws the saved scores again, and reloadScores replaces every column, so a second answer
// or a sync that replaced the scores never leaves a column twice.
//
// The day a score was saved hangs under the chart: the chart's own height H is the view's height less
// kDateStripHeight.
//
// The bands, the axes, the white label column with its labels and the white strip at the right are
// painted by the graph itself rather than held as a widget each: an answer that came once the screen
// shows would otherwise build, polish and show a dozen widgets. The labels still reach screen readers,
// as static texts where they are drawn.
class ScoreGraphView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    static constexpr qreal kDateStripHeight = 20;
    static constexpr qreal kRightStripWidth = 20;
    static constexpr qreal kColumnBoxHeight = 35;
    static constexpr int kScrollMs = 300;

    explicit ScoreGraphView(QWidget *parent = nullptr);
    ~ScoreGraphView() override;

    // Places the graph at a frame in its parent's points whose height may end on a half point (the
    // chart's foot, the date strip and everything standing on the foot lie there); its top-left
    // corner is on whole points.
    void setFrame(const QRectF &frame);

    double yBarWidth = 0;
    double xLineMargin = 0;
    double xBarWidth = 0;
    qint64 scoreListCount = 0;
    QList<ScoreGraphGeometry::Line> yLabels;

    void initUI();

    // Appends one column for a saved-score row; selected makes it the selected one (announced).
    void strokeScoreLine(const QVariantMap &row, bool selected);
    // Removes every column.
    void clearColumns();
    // Every column anew from these rows, the last one selected.
    void reloadScores(const QList<QVariantMap> &rows);
    void reloadScorePoints(const QList<DBUtil::ScorePoint> &points);
    void strokeDreamLine(qint64 score);
    void setContentOffset(const QPointF &offset);
    QPointF contentOffset() const { return m_offset; }

    // The answer of the batch lines ("Notification_Get_Batch_Score").
    void getBatchScore(const QVariant &object);
    // A column was selected ("Notification_Select_Score").
    void selectScore(const QVariant &object);

    // The chart's own height H (without the date strip) and the height ratio of a score on it.
    qreal chartHeight() const;
    double ratioOfScore(qint64 score) const;

    QWidget *graphView() const { return m_graphView; }
    // The columns, painted in one view (no widget per column).
    ScoreColumnStrip *contentView() const { return m_contentView; }
    QList<ScoreColumnView *> columns() const;

    // A band of a batch line, in the graph's points; every other one is tinted (from the second).
    struct Band
    {
        QRectF frame;
        bool tinted = false;
    };
    QList<Band> bands() const;
    // A batch line's label, centred on its band in the label column, in the graph's points.
    struct Label
    {
        QString text;
        QRectF frame;
    };
    QList<Label> labels() const;
    // The dream line's height in the graph, nothing when none is drawn.
    std::optional<qreal> dreamLineY() const;
    qint64 maxScore() const;

    // PaintedItemSource: the labels.
    int paintedItemCount() const override { return int(m_labels.size()); }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }
    int paintedItemWidgetsBefore(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configureData();
    void initscrollView();
    void initYLabels();
    void loadCacheScoreData();
    void initDreamLine();
    void clearBatchLines();
    void layoutGraph();
    void layoutDreamLine();
    void placeColumn(ScoreColumnView *column, int index);
    void placeColumn(ScoreColumnView *column, int index, const QList<qint64> &lines, qint64 max);
    void placeColumns();
    template<class Rows>
    void reloadAll(const Rows &rows);
    void updateContentWidth();
    void scrollTo(qreal x, bool animated);
    QList<qint64> lineScores() const;

    QWidget *m_graphView = nullptr;
    ScoreColumnStrip *m_contentView = nullptr;
    // The label column shows from the first answer on, even one without lines.
    bool m_hasLabelColumn = false;
    QList<Band> m_bands;
    // Each label's text kept with its layout, drawn at its band's frame.
    QList<AttributedString> m_labelTexts;
    QList<QRectF> m_labels;
    QWidget *m_dreamLine = nullptr;
    std::optional<qint64> m_dreamScore;
    QPointF m_offset;
    bool m_initialised = false;
};
