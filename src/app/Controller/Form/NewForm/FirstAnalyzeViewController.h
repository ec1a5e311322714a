#pragma once

#include "Controller/BaseViewController.h"
#include "Util/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QRectF>

class PlacedLabel;
class QLabel;
class GatheringSummaryView;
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

    // The summary: its rules, marks and texts are painted by it, the log's lines lie in it.
    GatheringSummaryView *firstView() const { return m_firstView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    // The log's lines, bottom to top as they fill. The upper two show only from the log's second and
    // third line on: each is made, hidden and in its place, when first asked for.
    PlacedLabel *firstAnimationLabel1();
    PlacedLabel *firstAnimationLabel2();
    PlacedLabel *firstAnimationLabel3() const { return m_label3; }
    // The summary's three rules, top to bottom, in the summary's points.
    QList<QRectF> rules() const;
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
    PlacedLabel *makeLogLine(QWidget *parent, qreal top);

    WeakDelegate<FirstAnalyzeViewlDelegate> m_delegate;
    GatheringSummaryView *m_firstView = nullptr;
    QLabel *m_titleLabel = nullptr;
    PlacedLabel *m_label1 = nullptr;
    PlacedLabel *m_label2 = nullptr;
    PlacedLabel *m_label3 = nullptr;
    // The exact tops of the log's upper lines, each from the place of the line under it.
    qreal m_label2Top = 0;
    qreal m_label1Top = 0;
    QWidget *m_finishImageView = nullptr;
    bool m_started = false;
};
