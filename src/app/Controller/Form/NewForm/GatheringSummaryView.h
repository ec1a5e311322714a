#pragma once

#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

// The data-gathering step's summary: its rules, the two marks, their captions, the score, province
// and track, the job and its industry. Nothing in it is pressed and none of it moves on its own, so
// one view paints it all rather than a widget for each; screen readers read each text as a text at
// the place it is drawn (the rules and marks, which have no name, they pass by). Widgets laid in it
// (the log's lines) come after the texts for screen readers, as they did.
class GatheringSummaryView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    enum Text { ScoreCaption, Score, Place, JobCaption, Job, Trade, TextCount };

    explicit GatheringSummaryView(QWidget *parent);

    // All frames are in the view's points and may fall between pixels.
    void addRule(const QRectF &frame, const QColor &color);
    // A mark at its own size, its top left corner there; returns its frame.
    QRectF addMark(const QPixmap &image, const QPointF &origin);
    // One line of runs in the box. `antialiased` draws it with shapes smoothed too, as the labels of
    // the captions and plain texts do; the score's runs are drawn with smoothed text only.
    void setText(Text which, const AttributedString &runs, const QRectF &frame, bool antialiased = true);

    QList<QRectF> ruleFrames() const;
    QList<QRectF> markFrames() const;
    QRectF textFrame(Text which) const { return m_texts[which].frame; }
    const AttributedString &textRuns(Text which) const { return m_texts[which].runs; }
    QString text(Text which) const { return m_texts[which].runs.string(); }

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Rule
    {
        QRectF frame;
        QColor color;
    };
    struct Mark
    {
        QPixmap image;
        QRectF frame;
    };
    struct Placed
    {
        AttributedString runs;
        QRectF frame;
        bool antialiased = true;
    };

    QList<Rule> m_rules;
    QList<Mark> m_marks;
    Placed m_texts[TextCount];
};
