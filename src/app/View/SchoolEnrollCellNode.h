#pragma once

#include "ui/CellNode.h"
#include "ui/PaintedItems.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QVariantMap>

class BarChartView;
class QPainter;

// The admission advice panel of a school: the chance tier as a badge, the filing score with its
// year, the admission chance, a note when the filing score is predicted, and a bar chart of the
// yearly average scores beside the student's own score. 450 high at any width.
//
// The panel paints its badge, figures, captions and rules itself (only the chart is a widget of its
// own); screen readers reach each of them as before, through its painted items.
class SchoolEnrollCellNode : public CellNode, public PaintedItemSource
{
    Q_OBJECT

public:
    // "safeRatio", "scoreList", "toudang_score", "toudang_year", "is_predict".
    static SchoolEnrollCellNode *initWithParamDict(const QVariantMap &paramDict);

    // Draws the chart again with its current data.
    void updateChart();
    QSizeF calculateSizeThatFits(qreal width) const override;

    // The badge's title colour for a tier text.
    static QColor tierColor(const QString &tierText);
    // The admission chance as shown: the no-data text below 0, else whole percent (99 at most from 0.99).
    static QString touchRatioText(double ratio);

    // What the panel shows, as screen readers read it.
    QString tierText() const { return m_tier; }
    QString scoreText() const { return m_score.name; }         // the filing score with its unit, "668分"
    QString chanceText() const { return m_ratio.name; }        // the admission chance, "85%"
    QString scoreCaptionText() const { return m_scoreTitle.name; }
    QString chanceCaptionText() const { return m_ratioTitle.name; }
    QString predictText() const { return m_predictTitle.name; } // empty unless the score is predicted
    QString chartTitleText() const { return m_chartTitle.name; }

    QVariantMap paramDict;
    BarChartView *scoreChart = nullptr;

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;
    QStringList paintedItemActions(int index) const override;
    QAccessible::Role paintedViewRole() const override { return QAccessible::Grouping; }

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    // One text of the panel: where, in what face and colour, and what a screen reader hears.
    struct Text
    {
        QRect rect;
        QFont font;
        QColor color;
        int flags = 0;
        QString name;
    };
    // A figure: a large number followed by its small unit on one baseline.
    struct Figure
    {
        QRect rect;
        QString figure;
        QString unit;
        int figureSize = 13;
        QString name;
    };

    // Where an item shows and what it is called.
    struct Shown
    {
        QRect rect;
        QString name;
    };

    SchoolEnrollCellNode();
    void build();
    Shown shownItem(int index) const;
    QList<const Text *> captions() const;
    static void paintFigure(QPainter &painter, const Figure &f, const QFont &font);

    QString m_tier;
    QColor m_tierColor;
    QRect m_badgeRect;
    QFont m_badgeFont;
    QFont m_figureFont;
    Figure m_score;
    Figure m_ratio;
    Text m_scoreTitle;
    Text m_ratioTitle;
    Text m_predictTitle; // empty name: not shown
    Text m_chartTitle;
    QList<QRect> m_rules;
};
