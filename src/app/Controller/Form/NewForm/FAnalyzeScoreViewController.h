#pragma once

#include "Controller/BaseViewController.h"
#include "Util/WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class PlacedLabel;
class QLabel;
class AttributedLabel;
class RuleView;
class SlotBarChartView;
class FAnalyzeScoreViewControllerlDelegate;

// The wizard's score distribution step, three timed scenes without input: a counter of the
// candidates whose admissions were scanned; a bar chart of the province's score distribution with
// the first two batch lines, the student's own bar and three figures (score, rank, same score); a
// ranking sentence that becomes the next step's heading. Then it tells the host.
class FAnalyzeScoreViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit FAnalyzeScoreViewController(QObject *parent = nullptr);

    // Set by the host before the view loads.
    QJsonObject analyzeData;
    // The heading carried over from the previous step (the host places it).
    QPointer<QLabel> titleLabel;

    FAnalyzeScoreViewControllerlDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(FAnalyzeScoreViewControllerlDelegate *delegate);

    // Worked out when the view loads.
    QJsonArray scoreList;
    QStringList peopleCountList;
    qint64 peopleCountMax = 0;
    QList<QVariantMap> batchList;
    int score = 0;
    int scoreIndex = 0;
    qint64 registerCount = 0;
    QString locationString;
    QStringList bottomText;
    QStringList bottomNumber;

    // The first bucket whose "score" reaches s, the last when none does; -1 without buckets.
    static int findIndexForScore(const QJsonArray &scoreList, int s);
    // The student's bucket: the last whose "score" is at most s; 0 when none is (or there are none).
    static int scoreIndexFor(const QJsonArray &scoreList, int s);
    // The x labels' buckets for a list of that many buckets (0, 4, 9, 14, 19 for 20 or more; never past
    // the end).
    static QList<int> xLabelBuckets(int count);

    PlacedLabel *nextTitleLabel() const { return m_nextTitleLabel; }
    PlacedLabel *countingLabel() const { return m_countingLabel; }
    SlotBarChartView *scoreChart() const { return m_scoreChart; }
    RuleView *myScoreView() const { return m_myScoreView; }
    PlacedLabel *myScoreLabel() const { return m_myScoreLabel; }
    RuleView *firstLine() const { return m_firstLine; }
    RuleView *secondLine() const { return m_secondLine; }
    // The dividers at the right of the first two figure cells.
    QList<RuleView *> dividers() const { return m_dividers; }
    PlacedLabel *firstlabel() const { return m_firstlabel; }
    PlacedLabel *secondlabel() const { return m_secondlabel; }
    QList<QLabel *> xLabels() const { return m_xLabels; }
    QList<PlacedLabel *> bottomFigures() const { return m_figures; }
    QList<QWidget *> bottomView() const { return m_bottomView; }
    QWidget *bgView() const { return m_bgView; }

    void configureData() override;
    void initUI() override;
    void initSecondView();
    void showSecondViewAnimation();
    void moveSecondViewAnimation();
    void showAnalyzeDataView();
    void initAnalyzeDataView();
    void showBaseView();
    void showMyData();
    void showBottomAnalysis();
    void gotoNext();

protected:
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void initBottomCells();
    void placeMyScoreLabel();

    WeakDelegate<FAnalyzeScoreViewControllerlDelegate> m_delegate;
    QWidget *m_secondView = nullptr;
    QWidget *m_bottomCountingView = nullptr;
    PlacedLabel *m_prefixLabel = nullptr;
    PlacedLabel *m_countingLabel = nullptr;
    PlacedLabel *m_suffixLabel = nullptr;
    QWidget *m_bgView = nullptr;
    SlotBarChartView *m_scoreChart = nullptr;
    RuleView *m_firstLine = nullptr;
    PlacedLabel *m_firstlabel = nullptr;
    RuleView *m_secondLine = nullptr;
    PlacedLabel *m_secondlabel = nullptr;
    RuleView *m_myScoreView = nullptr;
    QList<RuleView *> m_dividers;
    PlacedLabel *m_myScoreLabel = nullptr;
    QList<QWidget *> m_bottomView;
    QList<PlacedLabel *> m_figures;
    QList<QLabel *> m_xLabels;
    PlacedLabel *m_nextTitleLabel = nullptr;
    qreal m_slot = 0;
    bool m_started = false;
};
