#pragma once

#include "Controller/BaseViewController.h"
#include "Controller/HomePage/HomeMaskViewDelegate.h"
#include "Controller/HomePage/HomeMaskView.h"
#include "View/EditScoreView.h"
#include "View/EditScoreViewDelegate.h"
#include "View/LastYearGaokaoView.h"
#include "View/RoundedGroundView.h"

class ExactImageView;
class PlacedLabel;

#include <QPointF>
#include <QPointer>
#include <QVariantMap>

class HomeIconTextButton;
class QLabel;
class QPushButton;
class ScoreGraphView;
class ScoreHomeSync;

// The score home: a white card with the saved scores drawn over last year's batch lines and the dream
// school, and rows to the wizard, the analysis report and the select screen (tab 1 of its tab bar).
// It hosts the first-run wizard, finds the province once by location, and leaves requests and storage
// to its ScoreHomeSync, whose answers it shows.
class HomeV2ViewController : public BaseViewController, public HomeMaskViewDelegate, public EditScoreViewDelegate
{
    Q_OBJECT

public:
    enum Tag {
        TagSchoolRow = 100,
        TagAnalysisHalf = 101,
        TagRecommendHalf = 102,
        TagHeart = 103,
        TagDreamLabel = 104,
        TagSetNow = 105,
    };
    static constexpr const char *kSelectType = "home";

    explicit HomeV2ViewController(QObject *parent = nullptr);
    ~HomeV2ViewController() override;

    QString selectedScore;
    QString selectedGradeRanking;
    QPointF currentPoint;

    void configureData() override;
    void initBaseUI() override;
    void loadContentView();
    bool isContentLoaded() const { return m_contentView != nullptr; }

    // Taps.
    void hiddenEditScorePopView();
    void clickMainView();
    void clickEditScore();
    void clickSetDreamSchool();
    void clickAddScore();
    void clickSearchSuitSchool();
    void clickSearchSuitMajor();
    void clickSearchSuitJob();
    void clickAnalysisScore();
    void clickRecommendSchool();
    void clickUserItem();
    void clickSelectLocation();
    void gotoLogin();
    void gotoLoadStep(int step);
    void showMaskView();
    void gotoShowLastYearGaokaoView(const QVariantMap &info);
    void loadCacheScoreData();
    // The analysis page's address: the web host's report with the selected score and the settings;
    // values not set are left out.
    QString analysisAddress() const;

    // EditScoreViewDelegate
    void gotoSetDreamSchool() override;
    void gotoAddScore() override;

    // HomeMaskViewDelegate
    void gotoSelectLocationFromMaskView() override;
    void gotoSubmitEducationBasicInfo(DataCompletion completion) override;
    void gotoSubmitLastScoreInfo(DataCompletion completion) override;
    void gotoShowGuide() override;
    void gotoSaveUserConfig() override;
    void gotoAnalysisScore() override;

    // Notifications.
    void updateSelectedLocation(const QVariant &object);
    void handleShowDreamSchool(const QVariant &object);
    void handleSelectScore(const QVariant &object);
    void handleSelectSchool(const QVariant &object);

    HomeMaskView *maskView() const { return m_maskView; }
    EditScoreView *editScorePopView() const { return m_editScorePopView; }
    LastYearGaokaoView *lastYearGaokaoView() const { return m_lastYearGaokaoView; }
    ScoreGraphView *scoreGraphView() const { return m_scoreGraphView; }
    QPushButton *myScoreEditButton() const { return m_myScoreEditButton; }
    QPushButton *setScoreButton() const { return m_setScoreButton; }
    QPushButton *userButton() const { return m_userButton; }
    QWidget *card() const { return m_card; }
    HomeIconTextButton *majorRow() const { return m_majorRow; }
    HomeIconTextButton *jobRow() const { return m_jobRow; }
    QWidget *viewWithTag(int tag) const;
    ScoreHomeSync *sync() const { return m_sync; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initLocation();
    void onDeviceProvince(const QString &province, const QString &city);
    void showDreamSchool(const QString &name);
    void showScoreButtons(bool hasScores);
    void showHalves();
    void setRecommendHalf(const QString &optionNums, bool counted);
    void connectSync();
    void layoutContent();
    void placeAddScoreButton();

    ScoreHomeSync *m_sync = nullptr;
    QPointer<HomeMaskView> m_maskView;
    int m_pendingMaskStep = 0; // a step asked for before the window was there (-1: the first)
    QPointer<EditScoreView> m_editScorePopView;
    QPointer<LastYearGaokaoView> m_lastYearGaokaoView;
    QPushButton *m_userButton = nullptr;
    QWidget *m_contentView = nullptr;
    RoundedGroundView *m_card = nullptr;
    int m_cardLine = -1; // the hairline along the card's foot, one of its marks
    QPushButton *m_myScoreEditButton = nullptr;
    QPushButton *m_setScoreButton = nullptr;
    ScoreGraphView *m_scoreGraphView = nullptr;
    HomeIconTextButton *m_schoolRow = nullptr;
    HomeIconTextButton *m_analysisHalf = nullptr;
    HomeIconTextButton *m_recommendHalf = nullptr;
    HomeIconTextButton *m_majorRow = nullptr;
    HomeIconTextButton *m_jobRow = nullptr;
    ExactImageView *m_heart = nullptr;
    PlacedLabel *m_dreamLabel = nullptr;
    QPushButton *m_setNowButton = nullptr;
};
