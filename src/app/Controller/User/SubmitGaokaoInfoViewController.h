#pragma once

#include "Controller/BaseViewController.h"

#include <QJsonObject>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class SegmentedControl;

// The form on which the student reports the real exam result: the score, the province of the exam
// and the track. Submit checks the score (digits, 1 to the province's full mark) and the province
// before anything is sent; the server's acceptance is announced with
// "Notification_Submit_Gaokao_Info" (the three values) and closes the form; skip announces nothing
// and closes it. A refusal or a lost answer keeps the form open with its values. A student who is not
// signed in is asked to sign in first; the score goes once the sign-in is done, and giving it up says
// that a sign-in is needed.
class SubmitGaokaoInfoViewController : public BaseViewController
{
    Q_OBJECT

public:
    static const QString kSubmitGaokaoInfo; // "Notification_Submit_Gaokao_Info"
    static constexpr const char *kSelectType = "submit_gaokao";
    static constexpr int kScoreFieldTag = 990;
    static constexpr int kProvinceLabelTag = 991;
    static constexpr int kDefaultMaxScore = 750;

    explicit SubmitGaokaoInfoViewController(QObject *parent = nullptr);

    QString gaokaoScore;
    QString gaokaoLocName;
    QString gaokaoWenli;

    void configureData() override;
    void initUI() override;

    void resignKeyboard();
    void clickSelectWenli();
    void clickSelectLocation();
    void updateSelectedLocation(const QVariant &object);
    void clickSubmit();
    void clickSkip();

    // Why a typed score cannot be sent (the text to show), nothing when it can.
    static std::optional<QString> scoreProblem(const QString &text, qint64 maxScore);
    // The province's full mark: "gaokao_max_score", or 750 when none is stored.
    static qint64 maxScore();

    QLineEdit *scoreField() const { return m_scoreField; }
    QPushButton *provinceButton() const { return m_provinceButton; }
    SegmentedControl *trackControl() const { return m_trackControl; }
    QPushButton *submitButton() const { return m_submitButton; }
    QPushButton *skipButton() const { return m_skipButton; }

signals:
    // The server's answer to a submission was handled (accepted or not).
    void submissionAnswered(bool accepted);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void handleAnswer(const std::optional<QJsonObject> &answer);
    static bool signedIn();
    void askForSignIn();
    void handleSignInEnded(bool signedIn);
    // Shows the text now when the form is on screen, else once it is back (the sign-in screen over
    // it is still closing when it tells how it ended, and an overlay shown then would go with it).
    void tell(const QString &text);

    QLineEdit *m_scoreField = nullptr;
    QPushButton *m_provinceButton = nullptr;
    SegmentedControl *m_trackControl = nullptr;
    QPushButton *m_submitButton = nullptr;
    QPushButton *m_skipButton = nullptr;
    bool m_sending = false;
    // A submit waits for the sign-in it asked for.
    bool m_waitingForSignIn = false;
    QString m_pendingInfo;
};
