#pragma once

#include "Util/WeakDelegate.h"
#include "foundation/StepClock.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <tuple>
#include <utility>

class AlertController;
class BarChartView;
class CustomUISlider;
class HomeMaskScoreStep;
class HomeMaskSharesStep;
class HomeMaskViewDelegate;
class MeterPointerView;
class QLabel;
class QLineEdit;
class QPushButton;

// The first-run wizard of the score home: a dimmed layer over the whole window with a white box of
// five steps. Step 1 takes the province and the track, step 2 shows the province's statistics, step 3
// the score with grade rank and grade size, step 4 where the score stands, step 5 the shares of key
// universities and of undergraduate schools to aim at. A new overlay starts at step 1; the host
// enters it later at step 3 or 5 (loadStep), which marks it as entered directly for the rest of its
// life. Hiding keeps the pages, fields and flag: the host shows the same object again.
class HomeMaskView : public QWidget
{
    Q_OBJECT

public:
    // Tags of the views, found again by viewWithTag.
    enum Tag {
        TagScienceButton = 1001,
        TagArtsButton = 1002,
        TagProvinceButton = 1003,
        TagHeaderButton = 1024,
        TagInfoLine = 1025,
        TagPointer = 1026,
        TagPageIndicator = 1027,
        TagDial = 1028,
        TagApplyBar = 2001,
        TagEnrollBar = 2002,
        TagBenRing = 2003,
        TagOutsideRing = 2004,
        TagMaxLabel = 3001,
        TagScoreField = 3002,
        TagRankField = 3003,
        TagGradeSizeField = 3004,
        TagZhongbenSlider = 5001,
        TagBenSlider = 5002,
        TagZhongbenLine = 5003,
        TagBenLine = 5004,
    };

    static constexpr int kFadeMs = 300;
    static constexpr int kActionDelayMs = 200;
    static constexpr int kPrepareInputMs = 100;
    static constexpr int kTurnMs = 500;
    static constexpr qreal kBoxHeight = 365;
    static constexpr qreal kHeaderHeight = 59;
    // The pictures' insets on their right: the province button's and the track buttons'.
    static constexpr qreal kProvinceImageInsetRight = 20;
    static constexpr qreal kTrackImageInsetRight = 10;
    // The skip button's picture inset on its left.
    static constexpr qreal kSkipImageInsetLeft = 60;
    // What the maximum-score dialog accepts.
    static constexpr int kLowestMaxScore = 100;
    static constexpr int kHighestMaxScore = 1000;

    // The host passes its screen view's bounds and puts the overlay into the application window.
    explicit HomeMaskView(const QRect &frame, QWidget *parent = nullptr);
    ~HomeMaskView() override;

    HomeMaskViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(HomeMaskViewDelegate *delegate);

    void configureData();
    void initUI();

    // Direct entry by the host, with 3 (add a score) or 5 (the school-level shares).
    void loadStep(int step);
    void loadStep1();
    void loadStep2();
    void loadStep3();
    void loadStep4(const QVariantMap &data);
    void loadStep5();
    void reLoadStep2(const QVariantMap &data);

    void handleActionButtonState(QPushButton *button, bool enabled);
    // Runs the action 0.2 s after the last tap, so a burst of taps acts once.
    void clickActionButton();
    void handleClickAction();
    void clickSkip();
    void hiddenMaskView();
    void showHUD(const QString &text);

    // Step 1.
    void clickSelectLocation();
    void updateSelectedLocation(const QVariant &object);
    void clickSelectLi(QPushButton *button);
    void clickSelectWen(QPushButton *button);
    void handleWenLiButtonSelectState(QPushButton *button, const QString &wenli);
    void handleWenLiOtherButtonSelectState(QPushButton *button);

    // Step 3.
    void prepareInput();
    bool textFieldShouldReturn(QLineEdit *field);
    bool textFieldShouldEndEditing(QLineEdit *field);
    void textFieldDidBeginEditing(QLineEdit *field);
    void textFieldDidEndEditing(QLineEdit *field);
    void textFieldDidChanged();
    void clickChangeMaxScore();
    void alertView(AlertController *alert, int buttonIndex);
    struct ChartsData
    {
        QStringList scores;
        QList<double> counts; // not a number, negative or absent: 0
    };
    static ChartsData composeChartsData(const QVariantList &scoreList);

    // Step 5.
    void changeSliderValue(CustomUISlider *slider);
    void changedSliderValue(CustomUISlider *slider);
    void saveUserConfig();
    void clickSkipSchoolInfo();
    void gotoAnalysisScore();
    void clickSelectZhongben(QPushButton *button);

    // Ends text editing anywhere in the overlay. The end-of-editing rules run; unless forced, a field
    // whose rules refuse keeps editing.
    void endEditing(bool force = true);

    QWidget *viewWithTag(int tag) const;
    QWidget *contentView() const { return m_contentView; }
    QWidget *step1View() const { return m_step1View; }
    QWidget *step2View() const { return m_step2View; }
    QWidget *step3View() const { return m_step3View; }
    QWidget *step4View() const { return m_step4View; }
    QWidget *step5View() const { return m_step5View; }
    QPushButton *actionButton() const { return m_actionButton; }
    QPushButton *skipButton() const { return m_skipButton; }
    QPushButton *maxScoreButton() const;
    QPushButton *dontKnowButton() const;
    BarChartView *rankingBarChart() const;
    double bkRatioSliderValue() const { return m_bkRatioSliderValue; }
    bool isDirectAddScore() const { return m_isDirectAddScore; }
    // The first step page that exists and shows (1 to 5), 0 when none.
    int visibleStep() const;
    // While a field is edited the box gives up its vertical centring (the phone's keyboard would
    // cover it); the box itself keeps its place here, where no keyboard slides in.
    bool isAvoidingKeyboard() const { return m_avoidingKeyboard; }
    // The header's title sits 7.5 above the middle while the info line straddles the header's foot.
    bool isHeaderTitleRaised() const { return m_headerTitleRaised; }
    // The angle the pointer turns to (0 left, pi right).
    qreal pointerTarget() const { return m_pointerTarget; }
    // The dial picture's name as last set.
    QString dialImageName() const { return m_dialImageName; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The third and fifth pages build into the overlay and keep their state here.
    friend class HomeMaskScoreStep;
    friend class HomeMaskSharesStep;

    void layoutSubviews();

    // Pieces of the frame.
    void setHeaderTitle(const QString &title);
    void setHeaderTitleRaised(bool raised);
    void setInfoLine(const QString &text, bool shown);
    void setActionTitle(const QString &key);
    void hideStepsBut(int step);
    QWidget *newPage();
    static void discardPage(QWidget *page);
    void tag(QWidget *view, int tag);
    QLabel *makeLabel(QWidget *parent, const QString &text, qreal size, const QColor &color);
    void chainTabOrder(const QList<QWidget *> &controls);

    // Step pieces.
    void setTrackButtonSelected(QPushButton *button, bool selected);
    bool isTrackButtonSelected(const QPushButton *button) const;

    HomeMaskScoreStep *m_scoreStep;
    HomeMaskSharesStep *m_sharesStep;
    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_step1View;
    QPointer<QWidget> m_step2View;
    QPointer<QWidget> m_step3View;
    QPointer<QWidget> m_step4View;
    QPointer<QWidget> m_step5View;
    QPushButton *m_headerButton = nullptr;
    QPushButton *m_skipButton = nullptr;
    QPushButton *m_actionButton = nullptr;
    QLabel *m_infoLine = nullptr;
    QWidget *m_pageIndicator = nullptr;
    QPointer<QPushButton> m_maxScoreButton;
    QPointer<QPushButton> m_dontKnowButton;
    QPointer<BarChartView> m_rankingBarChart;
    QPointer<MeterPointerView> m_pointer;

    WeakDelegate<HomeMaskViewDelegate> m_delegate;
    StepClock::Call m_pendingAction;
    double m_bkRatioSliderValue = 0;
    bool m_isDirectAddScore = false;
    bool m_avoidingKeyboard = false;
    bool m_headerTitleRaised = true;
    bool m_forcedEndEditing = false;
    QPointer<QLineEdit> m_keepsEditing; // a field that refused to stop editing gets the focus back
    qreal m_pointerTarget = 0;
    QString m_dialImageName;
};
