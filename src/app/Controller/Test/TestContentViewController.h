#pragma once

#include "Controller/BaseViewController.h"

#include <QStringList>

class AttributedLabel;
class QLabel;
class QProgressBar;
class QPushButton;

// The questions of the personality test, one at a time with two answers. Every answer records the
// letter it counts for; after the last one the four-letter type is worked out here, on the device,
// and the result page opens with it. Nothing is stored or sent from this screen.
//
// The questions come from the resource "testing": pieces separated by "#\" and a line feed, each
// "question@<letter>answer A@<letter>answer B", the letters from E I N S F T J P in either case.
class TestContentViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit TestContentViewController(QObject *parent = nullptr);

    // The question pieces of a resource text, in order. Empty, with a user-facing reason, when the
    // text holds no question, a piece with fewer than three fields, or an answer without a valid
    // letter. A leading byte-order mark and CR LF line ends are tolerated.
    static QStringList splitQuestions(const QByteArray &text, QString *reason = nullptr);
    // The questions of the "testing" resource (see splitQuestions).
    static QStringList loadQuestions(QString *reason = nullptr);
    // Reads another file in place of the resource (tests); an empty path goes back to the resource.
    static void setResourcePathForTesting(const QString &path);

    // The number of case-insensitive occurrences of the letter in the text.
    static int countChar(const QString &letter, const QString &text);
    // The type of a run of answer letters: per pair the letter counted more often, a tie giving the
    // second (I, S, T, P); letters outside the eight count for nothing.
    static QString typeForAnswers(const QString &answers);

    QStringList questionArr;
    int currentIndex = 1;
    QString resultString;
    QString finalResultString;

    QProgressBar *progressView() const { return m_progressView; }
    QLabel *progressLabel() const { return m_progressLabel; }
    QLabel *questionLabel() const { return m_questionLabel; }
    QPushButton *answerButton1() const { return m_answerButton1; }
    QPushButton *answerButton2() const { return m_answerButton2; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    // The shown text of an answer button (its title without markup).
    static QString answerTitle(const QPushButton *button);

    void configureData() override;
    void initUI() override;

    void switchQuestion(int index);
    void touchDown(QPushButton *button);
    void touchCancel(QPushButton *button);
    void touchAnswer(QPushButton *button);
    void analysisTestResult();
    void gotoDone();

protected:
    void viewWillAppear(bool animated) override;

private:
    QPushButton *makeAnswerButton();
    void setAnswer(QPushButton *button, const QString &marker, const QString &field);
    void layoutQuestion();
    int questionCount() const { return int(questionArr.size()); }

    QProgressBar *m_progressView = nullptr;
    QLabel *m_progressLabel = nullptr;
    QLabel *m_questionLabel = nullptr;
    QPushButton *m_answerButton1 = nullptr;
    QPushButton *m_answerButton2 = nullptr;
    QPushButton *m_cancelButton = nullptr;
    qreal m_answerHeight = 48;
};
