#pragma once

#include "ui/AttributedString.h"
#include "ui/CellNode.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QVariantMap>

class BarChartView;
class QPainter;

// The admission advice panel of a school: the chance tier as a badge, the filing score with its
// year, the admission chance, a note when the filing score is predicted, and a bar chart of the
// yearly average scores beside the student's own score. 450 high at any width.
//
// The panel paints its badge, figures, captions and rules itself (only the chart is a widget of its
// own); screen readers reach each of them as before, through its painted items. Places are in points
// and stay fractional; the rules are hairlines.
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
    QString scoreText() const { return m_score.text.string(); }          // the filing score with its unit, "668分"
    QString chanceText() const { return m_ratio.text.string(); }         // the admission chance, "85%"
    QString scoreCaptionText() const { return m_scoreTitle.text.string(); }
    QString chanceCaptionText() const { return m_ratioTitle.text.string(); }
    QString predictText() const { return m_predictTitle.text.string(); } // empty unless the score is predicted
    QString chartTitleText() const { return m_chartTitle.text.string(); }

    // What is painted and where, in the node's points (after layout).
    QRectF badgeRect() const { return m_badgeRect; }
    const AttributedString &scoreRuns() const { return m_score.text; }
    const AttributedString &chanceRuns() const { return m_ratio.text; }
    const AttributedString &chartTitleRuns() const { return m_chartTitle.text; }
    QRectF scoreRect() const { return m_score.rect; }
    QRectF chanceRect() const { return m_ratio.rect; }
    QRectF scoreCaptionRect() const { return m_scoreTitle.rect; }
    QRectF chanceCaptionRect() const { return m_ratioTitle.rect; }
    QRectF predictRect() const { return m_predictTitle.rect; }
    QRectF chartTitleRect() const { return m_chartTitle.rect; }
    // The upper, vertical and lower rules, each 0.5 across.
    QList<QRectF> rules() const { return m_rules; }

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
    // One label of the panel: its text in runs, centred in its place.
    struct Text
    {
        QRectF rect;
        AttributedString text;
    };

    SchoolEnrollCellNode();
    void build();
    const Text *shownText(int index) const;
    QList<const Text *> captions() const;
    static void paintHairline(QPainter &painter, const QRectF &rule);

    QString m_tier;
    KeptTextLine m_tierLine; // one of a few tiers, shaped once for the program
    QColor m_tierColor;
    QRectF m_badgeRect;
    QFont m_badgeFont;
    Text m_score;
    Text m_ratio;
    Text m_scoreTitle;
    Text m_ratioTitle;
    Text m_predictTitle; // empty text: not shown
    Text m_chartTitle;
    QList<QRectF> m_rules;
};
