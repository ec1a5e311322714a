/*
 * Runs a two-choice questionnaire: a text resource is split into questions, each tap adds the
 * chosen answer's letter to resultString, and after the last one the letters are counted into a
 * four-letter type handed to the result screen. configureData has to fill questionArr before
 * initUI shows question 1. switchQuestion then puts each question into the same label and two
 * buttons. Whether finalResultString is empty steers the rest: gotoDone leaves or pushes the
 * result by it, and viewWillAppear restarts a finished test by it.
 */
#include "TestContentViewController.h"

#include "Controller/Test/TestResultViewController.h"
#include "Util/ToolsUtil.h"
#include "View/HairlineBorder.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/BarButtonItem.h"
#include "ui/CustomData.h"
#include "ui/Fonts.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/AccessibleTraits.h"

#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The order matters: typeForAnswers reads this as the pairs EI, NS, FT and JP, and the second
// letter of a pair wins a tie.
const QString kLetters = QStringLiteral("EINSFTJP");
const QByteArray kSeparator("#\\\n");

// One path shared by all instances; while it is empty, loadQuestions uses the bundled resource.
QString &resourcePathOverride()
{
    static QString path;
    return path;
}

bool hasAnswerLetter(const QString &field)
{
    return !field.isEmpty() && kLetters.contains(field.at(0).toUpper());
}

QString buttonStyle(bool pressed)
{
    // The border is a hairline drawn over the button (HairlineBorder), not the sheet's.
    return QStringLiteral("QPushButton { background-color: %1; border: none; "
                          "border-radius: 4px; text-align: left; }")
        .arg(pressed ? QStringLiteral("rgb(238, 238, 238)") : QStringLiteral("white"));
}

} // namespace

TestContentViewController::TestContentViewController(QObject *parent)
    : BaseViewController(parent)
{
}

QStringList TestContentViewController::splitQuestions(const QByteArray &raw, QString *reason)
{
    QByteArray text = raw;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // The separator ends in a bare line feed, so with CRLF line ends left in place no separator
    // would be found and the text would stay one piece.
    text.replace("\r\n", "\n");
    auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QStringList();
    };
    if (text.trimmed().isEmpty())
        return refuse(Strings::localized("testing_error_missing"));
    QStringList pieces;
    qsizetype from = 0;
    // Cuts at each separator and takes the rest as the last piece. A separator at the very end
    // therefore leaves an empty piece, which the check below refuses as incomplete.
    while (true) {
        const qsizetype at = text.indexOf(kSeparator, from);
        pieces.append(QString::fromUtf8(text.mid(from, at < 0 ? -1 : at - from)));
        if (at < 0)
            break;
        from = at + kSeparator.size();
    }
    // A piece reads question@answer@answer, each answer starting with its letter; fields after the
    // third are ignored. One bad piece refuses the whole text, and the reason gives its number
    // counted from 1.
    for (int i = 0; i < pieces.size(); ++i) {
        const QStringList fields = pieces[i].split(u'@');
        if (fields.size() < 3 || fields[0].trimmed().isEmpty())
            return refuse(Strings::format(Strings::localized("testing_error_incomplete"), {i + 1}));
        if (!hasAnswerLetter(fields[1].trimmed()) || !hasAnswerLetter(fields[2].trimmed()))
            return refuse(Strings::format(Strings::localized("testing_error_letter"), {i + 1}));
    }
    if (reason)
        reason->clear();
    return pieces;
}

QStringList TestContentViewController::loadQuestions(QString *reason)
{
    const QString path = resourcePathOverride().isEmpty()
        ? ResourceReader::pathForResource(QStringLiteral("testing"), QStringLiteral("rtf"))
        : resourcePathOverride();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = Strings::localized("testing_error_missing");
        return {};
    }
    return splitQuestions(file.readAll(), reason);
}

void TestContentViewController::setResourcePathForTesting(const QString &path)
{
    resourcePathOverride() = path;
}

int TestContentViewController::countChar(const QString &letter, const QString &text)
{
    if (letter.isEmpty())
        return 0;
    return int(text.count(letter, Qt::CaseInsensitive));
}

QString TestContentViewController::typeForAnswers(const QString &answers)
{
    QString type;
    for (int pair = 0; pair < 4; ++pair) {
        const QString first = kLetters.mid(pair * 2, 1);
        const QString second = kLetters.mid(pair * 2 + 1, 1);
        type += countChar(first, answers) > countChar(second, answers) ? first : second;
    }
    return type;
}

QString TestContentViewController::answerTitle(const QPushButton *button)
{
    const auto *label = button ? button->findChild<AttributedLabel *>() : nullptr;
    return label ? label->text() : QString();
}

void TestContentViewController::configureData()
{
    // Questions are numbered from 1, so the current one is questionArr[currentIndex - 1].
    currentIndex = 1;
    resultString.clear();
    finalResultString.clear();
    // Openers check the resource first and do not open a broken test; should one be opened anyway,
    // the screen shows no question and no answer counts.
    questionArr = loadQuestions();
}

void TestContentViewController::initUI()
{
    navigationItem()->setHidesBackButton(true);
    m_cancelButton = new BarButtonItem(Strings::localized("action_cancel"));
    m_cancelButton->setObjectName(QStringLiteral("testCancelButton"));
    // Cancelling and finishing both end in gotoDone; during a running test finalResultString is
    // still empty, which makes this a cancel.
    connect(m_cancelButton, &QPushButton::clicked, this, &TestContentViewController::gotoDone);
    navigationItem()->setRightBarButtonItem(m_cancelButton);

    // The bar centres its title view between the bar items and narrows it to fit: the progress bar
    // gives up width first, the counter keeps its text.
    auto *titleView = new QWidget;
    auto *titleRow = new QHBoxLayout(titleView);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(5);
    m_progressView = new QProgressBar(titleView);
    // Read as "answered of all"; a screen reader offers nothing to change it.
    AccessibleTraits::setReadOnlyProgress(m_progressView, Strings::localized(QStringLiteral("accessibility_test_progress")));
    m_progressView->setObjectName(QStringLiteral("testProgress"));
    m_progressView->setTextVisible(false);
    m_progressView->setFixedHeight(8);
    m_progressView->setMinimumWidth(80);
    m_progressView->setMaximumWidth(qRound(Screen::scaled(220)));
    m_progressView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_progressView->setStyleSheet(QStringLiteral("QProgressBar { background-color: rgb(240, 240, 240); border: none; }"
                                                 "QProgressBar::chunk { background-color: rgb(0, 175, 240); }"));
    titleRow->addWidget(m_progressView, 1, Qt::AlignVCenter);
    m_progressLabel = new QLabel(titleView);
    m_progressLabel->setObjectName(QStringLiteral("testProgressLabel"));
    m_progressLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
    m_progressLabel->setStyleSheet(QStringLiteral("color: rgb(57, 57, 74);"));
    m_progressLabel->setFixedHeight(NavigationBar::kHeight);
    // Room for three digits on each side keeps the counter from changing width as the numbers
    // grow.
    m_progressLabel->setMinimumWidth(QFontMetrics(m_progressLabel->font()).horizontalAdvance(QStringLiteral("(888/888)")));
    titleRow->addWidget(m_progressLabel, 0, Qt::AlignVCenter);
    navigationItem()->setTitleView(titleView);

    m_questionLabel = new QLabel(view());
    m_questionLabel->setObjectName(QStringLiteral("testQuestion"));
    m_questionLabel->setTextFormat(Qt::PlainText);
    m_questionLabel->setWordWrap(true);
    m_questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_questionLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 20));
    m_questionLabel->setStyleSheet(QStringLiteral("color: rgb(57, 57, 74);"));

    m_answerButton1 = makeAnswerButton();
    m_answerButton1->setObjectName(QStringLiteral("testAnswerA"));
    m_answerButton2 = makeAnswerButton();
    m_answerButton2->setObjectName(QStringLiteral("testAnswerB"));
    m_answerHeight = 48;
    switchQuestion(1);
    // The first build keeps the design height of the answers; later questions measure theirs.
    m_answerHeight = 48;
    // switchQuestion has already laid the buttons out with a measured height, so a second pass is
    // needed for the 48 to take effect.
    layoutQuestion();
}

QPushButton *TestContentViewController::makeAnswerButton()
{
    auto *button = new QPushButton(view());
    button->setStyleSheet(buttonStyle(false));
    button->setFocusPolicy(Qt::StrongFocus);
    new HairlineBorder(button, QColor(238, 238, 238), 4);
    auto *title = new AttributedLabel(button);
    title->setNumberOfLines(0);
    // The title lies over the button; without this it would take the presses meant for the button.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt emits released before clicked, so a tap restores the look first and then counts. Dragging
    // off the button gives released without clicked, and no answer is recorded.
    connect(button, &QPushButton::pressed, this, [this, button] { touchDown(button); });
    connect(button, &QPushButton::released, this, [this, button] { touchCancel(button); });
    connect(button, &QPushButton::clicked, this, [this, button] { touchAnswer(button); });
    return button;
}

// Splits the field into its letter, kept on the button for touchAnswer, and the text to show. With
// marker "A", the field "EGo out" stores "E" and shows "    A    Go out". An empty field stores an
// empty letter.
void TestContentViewController::setAnswer(QPushButton *button, const QString &marker, const QString &field)
{
    const QString trimmed = field.trimmed();
    const QString shown = trimmed.mid(1);
    CustomData::setCustomData(button, trimmed.left(1));
    AttributedString title(Strings::format(QStringLiteral("    %@    %@"), {marker, shown}),
                           Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16), QColor(83, 93, 111));
    // Position 4 is the marker, right after the four leading spaces of the format; changing that
    // padding means changing both calls here.
    title.setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 20), 4, 1);
    title.setColor(QColor(60, 92, 150), 4, 1);
    button->findChild<AttributedLabel *>()->setAttributedText(title);
    button->setAccessibleName(title.string().simplified());
}

// Shows the question with this number, counted from 1, and replaces the letters stored on both
// buttons.
void TestContentViewController::switchQuestion(int index)
{
    currentIndex = index;
    const int n = questionCount();
    // A range of 0 to 0 would turn QProgressBar into a busy indicator, so an empty test gets 0 to
    // 1.
    m_progressView->setRange(0, qMax(n, 1));
    m_progressView->setValue(qBound(0, index, qMax(n, 1)));
    m_progressLabel->setText(Strings::format(QStringLiteral("(%ld/%ld)"), {index, n}));
    // A number outside the list gives no fields, and value() then yields empty strings instead of
    // reading past the end.
    const QStringList fields = (index >= 1 && index <= n) ? questionArr[index - 1].split(u'@') : QStringList();
    m_questionLabel->setText(Strings::format(QStringLiteral("%ld， %@"), {index, fields.value(0).trimmed()}));
    setAnswer(m_answerButton1, QStringLiteral("A"), fields.value(1));
    setAnswer(m_answerButton2, QStringLiteral("B"), fields.value(2));
    const AttributedLabel *titleA = m_answerButton1->findChild<AttributedLabel *>();
    AttributedString measured(titleA->text(), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16));
    m_answerHeight = std::ceil(measured.sizeForWidth(Screen::width() - 124).height()) + 20;
    layoutQuestion();
}

void TestContentViewController::layoutQuestion()
{
    // The screen's content starts under the navigation bar: the design's 64-point band of status
    // and navigation bar is taken off every top.
    const int w = Screen::width();
    AttributedString question(m_questionLabel->text(), m_questionLabel->font());
    const int questionHeight = int(std::ceil(question.sizeForWidth(w - 44).height()));
    m_questionLabel->setGeometry(22, 32, w - 44, questionHeight);
    // The answers stay at the design position until a long question pushes them down. If 284
    // scales to 284, that position is 220: a question 100 high ends at 132 and leaves it alone,
    // one 200 high moves the answers to 32 + 200 + 16 = 248.
    const int answerTop = qMax(int(Screen::scaled(284)) - 64, 32 + questionHeight + 16);
    const int h = int(std::ceil(m_answerHeight));
    m_answerButton1->setGeometry(22, answerTop, w - 44, h);
    m_answerButton2->setGeometry(22, answerTop + h + 10, w - 44, h);
    for (QPushButton *button : {m_answerButton1, m_answerButton2})
        button->findChild<AttributedLabel *>()->setGeometry(0, 0, w - 44 - 20, h);
}

void TestContentViewController::touchDown(QPushButton *button)
{
    button->setStyleSheet(buttonStyle(true));
}

void TestContentViewController::touchCancel(QPushButton *button)
{
    button->setStyleSheet(buttonStyle(false));
}

void TestContentViewController::touchAnswer(QPushButton *button)
{
    button->setStyleSheet(buttonStyle(false));
    const int n = questionCount();
    // After the last answer currentIndex is n + 1, so further taps add nothing until
    // switchQuestion(1) starts over.
    if (n == 0 || currentIndex > n)
        return;
    // The letter has to be read before switchQuestion, which overwrites it with the next
    // question's.
    resultString += CustomData::customData(button).toString();
    ++currentIndex;
    if (currentIndex <= n) {
        switchQuestion(currentIndex);
    } else {
        // The type must be worked out first, since gotoDone takes an empty finalResultString for a
        // cancel.
        analysisTestResult();
        gotoDone();
    }
}

// Appends to finalResultString, so it relies on configureData or viewWillAppear having emptied it
// before this run.
void TestContentViewController::analysisTestResult()
{
    finalResultString += typeForAnswers(resultString);
}

void TestContentViewController::gotoDone()
{
    NavigationController *nav = navigationController();
    if (ToolsUtil::checkIsNull(finalResultString)) {
        addAnalyticsEvent(QStringLiteral("testing_cancel"));
        if (nav)
            nav->popViewController(true);
        return;
    }
    // Checked before the result screen is made, so none is left without an owner when there is no
    // stack.
    if (!nav)
        return;
    auto *result = new TestResultViewController;
    // Set before the push, so the result screen already holds the type when it comes up.
    result->finalResultString = finalResultString;
    nav->pushViewController(result, true);
}

void TestContentViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // A filled result means the test was finished and the user is coming back from the result
    // screen. Both strings are emptied so that old letters don't count again and Cancel leaves
    // instead of pushing the old result. An unfinished test keeps its place and its answers.
    if (!finalResultString.isEmpty() && m_questionLabel) {
        resultString.clear();
        finalResultString.clear();
        switchQuestion(1);
    }
}
