#pragma once

#include "Controller/BaseViewController.h"
#include "Util/WeakDelegate.h"

#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>

#include <functional>

class PlacedLabel;
class QLabel;
class AlertController;
class AnimatedImageView;
class ExactImageView;
class ImageView;
class SpringCircle;
class FAnalyzeJobViewControllerlDelegate;

// The wizard's last step: a ring scene counting the schools found for the job (names fly into the
// ring), a job scene counting the people sampled, the ring scene again for the majors, then a sheet
// asking whether schools or majors come first. The choice goes to the host, which has the form built
// while a loading picture plays for 2 s.
class FAnalyzeJobViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit FAnalyzeJobViewController(QObject *parent = nullptr);

    // Set by the host before the view loads.
    QString zhineng;
    QJsonObject analyzeData;
    QPointer<QLabel> titleLabel;

    FAnalyzeJobViewControllerlDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(FAnalyzeJobViewControllerlDelegate *delegate);

    QStringList schoolList;
    QStringList majorList;
    qint64 schoolCount = 0;
    qint64 majorCount = 0;
    qint64 sampleCount = 0;
    bool isAnalyzingMajor = false;
    int circleAnimationTime = 0;
    QString priority;
    QString priorityString;

    // Where a flying name starts in a view of width w and height h: inside the w-wide square whose top
    // is at e = (h - 64 - w) / 2, never inside the central 202.5-point square. A name drawn into the
    // central column is drawn again, a bounded number of times; then it goes on the square's top edge.
    static QPointF flyingNamePlace(qreal w, qreal h, const std::function<quint32()> &random);
    static constexpr int kMaxPlaceDraws = 64;

    // A flying name at a point of its flight (t from 0 to 1, after the flight's easing): for the first
    // tenth it fades in to 0.3 where it appeared, at its own size; then it shrinks to a tenth, moves
    // to the target and fades out. It never grows.
    struct FlyingNameFrame
    {
        QPointF centre;
        qreal scale = 1;
        qreal alpha = 0;
    };
    static constexpr qreal kFlyingNameSize = 16;
    static FlyingNameFrame flyingNameFrame(qreal t, const QPointF &start, const QPointF &target);
    // Where the names fly to in a step view of width w and height h: its centre raised by 64.
    static QPointF flyingNameTarget(qreal w, qreal h);
    // Draws a name as that frame says: its text at its size times the scale, centred there.
    static void showFlyingNameFrame(PlacedLabel *name, const FlyingNameFrame &frame);

    PlacedLabel *countingLabel() const { return m_countingLabel; }
    PlacedLabel *circleLabel() const { return m_circleLabel; }
    PlacedLabel *subTitleLabel() const { return m_subTitleLabel; }
    QWidget *schoolBottomView() const { return m_schoolBottomView; }
    QWidget *majorBottomView() const { return m_majorBottomView; }
    QWidget *bottomCountingView() const { return m_bottomCountingView; }
    PlacedLabel *bottomCountingLabel() const { return m_bottomCountingLabel; }
    QWidget *chosenView() const { return m_chosenView; }
    QLabel *loadingLabel() const { return m_loadingLabel; }
    QWidget *bgView() const { return m_bgView; }
    QWidget *secondView() const { return m_secondView; }
    // The names flying now.
    QList<PlacedLabel *> flyingNames() const;

    void configureData() override;
    void initUI() override;
    void startAnimation();
    void countingCenterCount();
    void startRotateAnimation();
    void startSpringAnimation();
    void moveLabelAnimation();
    void showBottomView();
    void moveFirstView();
    void initSecondView();
    void showSecondViewAnimation();
    void moveSecondViewAnimation();
    void initThirdView();
    void showThirdViewAnimation();
    void moveThirdView();
    void showAlertView();
    void actionSheetClickedButtonAtIndex(int index);
    void showLoadingAnimation();
    void endLoading();

protected:
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    QWidget *resultLine(const QString &text, qint64 count, bool countInOrange);
    static void tintSheet(AlertController *sheet);

    WeakDelegate<FAnalyzeJobViewControllerlDelegate> m_delegate;
    QWidget *m_bgView = nullptr;
    PlacedLabel *m_subTitleLabel = nullptr;
    ExactImageView *m_circleImageView = nullptr;
    SpringCircle *m_spCircle = nullptr;
    SpringCircle *m_spCircle2 = nullptr;
    PlacedLabel *m_circleLabel = nullptr;
    PlacedLabel *m_countingLabel = nullptr;
    QWidget *m_schoolBottomView = nullptr;
    QWidget *m_majorBottomView = nullptr;
    QWidget *m_secondView = nullptr;
    QWidget *m_bottomCountingView = nullptr;
    PlacedLabel *m_prefixLabel = nullptr;
    PlacedLabel *m_bottomCountingLabel = nullptr;
    PlacedLabel *m_suffixLabel = nullptr;
    PlacedLabel *m_suffixLabel2 = nullptr;
    QWidget *m_chosenView = nullptr;
    AnimatedImageView *m_loadingView = nullptr;
    QLabel *m_loadingLabel = nullptr;
    QPointer<AlertController> m_sheet;
    bool m_started = false;
    bool m_chosen = false;
};
