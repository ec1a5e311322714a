#include "TestMainViewController.h"

#include "Controller/Test/TestContentViewController.h"
#include "Controller/Test/TestResultViewController.h"
#include "Util/ToolsUtil.h"
#include "foundation/Dispatch.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

QLabel *centredLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

} // namespace

TestMainViewController::TestMainViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized("test_main_title"));
}

void TestMainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const QVariant stored = ToolsUtil::getUserConfig().value(QStringLiteral("cp_result"));
    if (ToolsUtil::checkIsNull(stored))
        return;
    // Pushed once this screen's own push has finished: a push inside a push would leave this screen
    // on top of its result.
    QPointer<TestMainViewController> self(this);
    const QString type = stored.toString();
    Dispatch::mainAsync([self, type] {
        if (!self)
            return;
        NavigationController *nav = self->navigationController();
        if (!nav || nav->topViewController() != self)
            return;
        auto *result = new TestResultViewController;
        result->finalResultString = type;
        nav->pushViewController(result, false);
    });
}

void TestMainViewController::initUI()
{
    setTitle(Strings::localized("test_main_title"));
    const qreal w = Screen::width();
    const qreal s = w / 375.0;
    // Design tops count from the top of the screen; this view starts under the 64-point band of
    // status and navigation bar.
    const qreal band = 64;
    auto *subtitle = centredLabel(view(), Strings::localized("test_main_subtitle"),
                                  Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 22), QColor(60, 92, 150));
    subtitle->setObjectName(QStringLiteral("testMainSubtitle"));
    subtitle->setGeometry(0, qRound(s * 15), int(w), 28);
    auto *desc = centredLabel(view(), Strings::localized("test_main_desc"),
                              Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 12), QColor(184, 184, 203));
    desc->setGeometry(16, subtitle->geometry().bottom() + 1 + 5, int(w) - 32, qRound(s * 50));

    const int imageW = qRound(s * 324);
    const int imageH = qRound(s * 380);
    auto *image = new ImageView(view());
    image->setImage(Images::named(QStringLiteral("mbti")));
    image->setAccessibleName(Strings::localized("test_main_title"));
    const int imageTop = qMax(desc->geometry().bottom() + 1, int((Screen::height() - imageH) / 2.0 - band));
    image->setGeometry((int(w) - imageW) / 2, imageTop, imageW, imageH);

    auto *note = centredLabel(view(), Strings::localized("test_main_result_title"),
                              Fonts::fontWithName(QStringLiteral("HelveticaNeue-Light"), 12), QColor(184, 184, 203));
    note->setGeometry(16, image->geometry().bottom() + 1 + 12, int(w) - 32, qRound(s * 40));

    m_startButton = new QPushButton(Strings::localized("test_main_start_test"), view());
    m_startButton->setObjectName(QStringLiteral("testStartButton"));
    m_startButton->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 20));
    m_startButton->setStyleSheet(QStringLiteral("QPushButton { color: white; background-color: rgb(0, 175, 240); "
                                                "border: none; border-radius: 3px; }"
                                                "QPushButton:pressed { background-color: rgb(0, 150, 210); }"));
    m_startButton->setGeometry(image->geometry().left(), note->geometry().bottom() + 1 + 20, imageW, qRound(s * 48));
    connect(m_startButton, &QPushButton::clicked, this, &TestMainViewController::pushToNextViewController);
}

void TestMainViewController::pushToNextViewController()
{
    addAnalyticsEvent(QStringLiteral("test_start"));
    QString reason;
    if (TestContentViewController::loadQuestions(&reason).isEmpty()) {
        showHudInfo(reason);
        return;
    }
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new TestContentViewController, true);
}
