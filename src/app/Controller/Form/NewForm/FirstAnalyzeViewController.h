#pragma once

#include "Controller/BaseViewController.h"
#include "Util/WeakDelegate.h"

#include <QList>
#include <QPointer>

class PlacedLabel;
class QLabel;
class RuleView;
class FirstAnalyzeViewlDelegate;

// The wizard's data-gathering step: sums up score, province, track, job and industry, and plays a
// three-line log (a line every 0.5 s) while the host waits for the server's analysis. At the end it
// tells the host; once the analysis is there the host asks for the finished line, which moves to the
// top while the rest fades.
class FirstAnalyzeViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit FirstAnalyzeViewController(QObject *parent = nullptr);

    QString trade;
    QString zhineng;

    FirstAnalyzeViewlDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(FirstAnalyzeViewlDelegate *delegate);

    QWidget *firstView() const { return m_firstView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    PlacedLabel *firstAnimationLabel1() const { return m_label1; }
    PlacedLabel *firstAnimationLabel2() const { return m_label2; }
    PlacedLabel *firstAnimationLabel3() const { return m_label3; }
    QWidget *scoreLabel() const { return m_scoreLabel; }
    QLabel *placeLabel() const { return m_placeLabel; }
    QLabel *tradeLabel() const { return m_tradeLabel; }
    QLabel *jobLabel() const { return m_jobLabel; }
    // The summary's three rules, top to bottom.
    QList<RuleView *> rules() const { return m_rules; }
    QWidget *finishImageView() const { return m_finishImageView; }

    void initUI() override;
    void initFirstView();
    void showFirstViewAnimation1();
    void showFirstViewAnimation2();
    void finishAnimation();
    void showLoadSuccessResult();
    void moveFirstAnimationLabelToTop();

protected:
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void setLine(PlacedLabel *line, const QString &text);

    WeakDelegate<FirstAnalyzeViewlDelegate> m_delegate;
    QWidget *m_firstView = nullptr;
    QLabel *m_titleLabel = nullptr;
    PlacedLabel *m_label1 = nullptr;
    PlacedLabel *m_label2 = nullptr;
    PlacedLabel *m_label3 = nullptr;
    QWidget *m_scoreLabel = nullptr;
    QLabel *m_placeLabel = nullptr;
    QLabel *m_jobLabel = nullptr;
    QLabel *m_tradeLabel = nullptr;
    QWidget *m_finishImageView = nullptr;
    QList<RuleView *> m_rules;
    bool m_started = false;
};
