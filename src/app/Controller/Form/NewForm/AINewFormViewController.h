#pragma once

#include "Controller/BaseViewController.h"
#include "Controller/Form/FormDetailViewController.h"
#include "FAnalyzeJobViewController.h"
#include "FAnalyzeJobViewControllerlDelegate.h"
#include "FAnalyzeScoreViewController.h"
#include "FInputViewController.h"
#include "FSelectTradeViewController.h"
#include "FirstAnalyzeViewController.h"
#include "FAnalyzeScoreViewControllerlDelegate.h"
#include "FInputViewControllerlDelegate.h"
#include "FSelectTradeViewControllerlDelegate.h"
#include "FirstAnalyzeViewlDelegate.h"
#include "FirstNewFormViewDelegate.h"
#include "Util/WeakDelegate.h"

#include <QJsonObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

class QLabel;
class QVariantAnimation;
class AINewFormViewControllerDelegate;
class FirstNewFormView;

// The smart form wizard, presented as the root of a plain navigation controller. It swaps its five
// steps (score, industry and job, data gathering, score distribution, job analysis) in its own view,
// draws the step indicator in the bar, asks the server for the analysis of score and job and then
// for the built form, each at most twice, and goes on only when both the answer and the animation
// that covers the wait have come. The built form opens in the editor: inside the wizard on the first
// run, else through the presenter. Every way out tells the presenter first, then dismisses.
class AINewFormViewController : public BaseViewController,
                                public FirstNewFormViewDelegate,
                                public FInputViewControllerlDelegate,
                                public FSelectTradeViewControllerlDelegate,
                                public FirstAnalyzeViewlDelegate,
                                public FAnalyzeScoreViewControllerlDelegate,
                                public FAnalyzeJobViewControllerlDelegate,
                                public FormDetailViewControllerDelegate
{
    Q_OBJECT

public:
    explicit AINewFormViewController(QObject *parent = nullptr);
    ~AINewFormViewController() override;

    AINewFormViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(AINewFormViewControllerDelegate *delegate);

    QStringList topTitle;
    QString selectedTrade;
    QString selectedZhinengId;
    QJsonObject analyzeData;
    QString priority;
    QString priorityString;
    QString formId;

    bool isNotFirstAppear = false;
    bool isFinishFirstAnimation = false;
    bool isLoadAnalyzeDataSuccess = false;
    bool isSecondLoadAnalyzeData = false;
    bool isLoadAnalyzeDataLose = false;
    bool isSecondCreateForm = false;
    bool isEndLoadingForm = false;
    bool isLoadFormSuccess = false;
    bool isLoadFormLose = false;

    FirstNewFormView *firstShowView() const { return m_firstShowView; }
    FInputViewController *inputVC() const { return m_inputVC; }
    FSelectTradeViewController *selectTradeVC() const { return m_selectTradeVC; }
    FirstAnalyzeViewController *firstAnalyzeVC() const { return m_firstAnalyzeVC; }
    FAnalyzeScoreViewController *analyzeScoreVC() const { return m_analyzeScoreVC; }
    FAnalyzeJobViewController *analyzeJobVC() const { return m_analyzeJobVC; }
    BaseViewController *currentVC() const { return m_currentVC; }
    QLabel *titleLabel() const { return m_titleLabel; }
    // The step picture's name now ("volunteer_progress_one" ...), empty before the bar is built.
    QString progressImageName() const { return m_progressImageName; }
    QWidget *progressImageView() const { return m_progressImageView; }
    QWidget *backButton() const { return m_backButton; }

    void configureData() override;
    void initUI() override;
    void initNavigationBar();
    // The score step, made at origin (off to the right when it slides in over the intro).
    void initInputView(const QPoint &origin = QPoint(0, 0));
    void replaceController(BaseViewController *oldController, BaseViewController *newController);
    void loadAnalyzeData();
    void loadAnalyzeDataLose();
    void loadSecondAnalyzeAnimation();
    void showSecondAnalyze();
    void createIntelligenceForm(const QString &priority);
    void loadFormDataLose();
    void gotoDetailForm();
    void newFormLoseJumpBack();

    // Steps' reports.
    void gotoNewForm() override;
    void didFinishInputScore() override;
    void returnBack() override;
    void didFinishSelectTrade(const QString &trade, const QString &zhineng) override;
    void loadJobDataListLose() override;
    void didFinishFirstAnalyze() override;
    void didFinishAnalyzeScore() override;
    void goToNewFormWithPriority(const QString &priority) override;
    void couldEndLoading() override;
    void clickDoneToReturnHome() override;

    // The body of the form request from the settings of this moment.
    QVariantMap formRequestBody() const;

protected:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    QList<ViewController *> appearanceChildren() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepareStepView(BaseViewController *step, const QPoint &origin);
    void setProgressImage(const QString &name);
    void applyBarLook(bool wizardLook);
    void dismissWizard(bool animated);
    void layoutSteps();

    WeakDelegate<AINewFormViewControllerDelegate> m_delegate;
    FirstNewFormView *m_firstShowView = nullptr;
    QPointer<FInputViewController> m_inputVC;
    QPointer<FSelectTradeViewController> m_selectTradeVC;
    QPointer<FirstAnalyzeViewController> m_firstAnalyzeVC;
    QPointer<FAnalyzeScoreViewController> m_analyzeScoreVC;
    QPointer<FAnalyzeJobViewController> m_analyzeJobVC;
    QPointer<BaseViewController> m_currentVC;
    QPointer<QLabel> m_titleLabel;
    QWidget *m_progressImageView = nullptr;
    QString m_progressImageName;
    QWidget *m_backButton = nullptr;
    int m_analyzeGeneration = 0;
    int m_formGeneration = 0;
    bool m_ended = false;
};
