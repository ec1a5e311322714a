#include "TestMainViewController.h"

#include "Controller/Test/TestContentViewController.h"
#include "Controller/Test/TestResultViewController.h"
#include "Util/ToolsUtil.h"
#include "View/ActionButton.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "foundation/Dispatch.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/PlainLabel.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

QLabel *centredLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(font);
    // Its colour through the palette: a style sheet would send the label through the style-sheet
    // machinery at its polish and at every paint and size hint.
    PlainLabel::setColor(label, color);
    return label;
}

// A whole-point box of the given height around the middle of a line that may fall between
// points: a centred text drawn in it lies where it would in the line.
QRect centredAround(const QRectF &line, qreal height)
{
    const qreal middle = line.center().y();
    const qreal top = std::floor(middle - height / 2.0);
    const qreal grownHeight = 2 * (middle - top);
    return QRectF(line.left(), top, line.width(), std::ceil(grownHeight)).toRect();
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
    // A 20-high line whose 22-point text reaches past it: the label is grown about the line's
    // middle so the text is centred where the line is and not cut.
    const QRectF subtitleLine(0, s * 15, w, 20);
    subtitle->setGeometry(centredAround(subtitleLine, 28));
    auto *desc = centredLabel(view(), Strings::localized("test_main_desc"),
                              Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 12), QColor(184, 184, 203));
    desc->setObjectName(QStringLiteral("testMainDescription"));
    const QRectF descBox(0, subtitleLine.bottom() + 5.5, w, s * 50);
    desc->setGeometry(centredAround(descBox, descBox.height()));

    const qreal imageW = s * 324;
    const qreal imageH = s * 380;
    auto *image = new ExactImageView(Images::named(QStringLiteral("mbti")), view());
    image->setObjectName(QStringLiteral("testMainImage"));
    image->setAccessibleName(Strings::localized("test_main_title"));
    // Centred in the screen, but never over the introduction above it (on a short screen the
    // centred picture would cover its last line): then it starts at the next whole point below.
    const qreal imageTop = std::max((Screen::height() - imageH) / 2.0 - band, std::ceil(descBox.bottom()));
    const QRectF imageFrame((w - imageW) / 2, imageTop, imageW, imageH);
    image->setFrame(imageFrame);

    auto *note = centredLabel(view(), Strings::localized("test_main_result_title"),
                              Fonts::fontWithName(QStringLiteral("HelveticaNeue-Light"), 12), QColor(184, 184, 203));
    note->setObjectName(QStringLiteral("testMainNote"));
    const QRectF noteBox(0, imageFrame.bottom() + 12, w, s * 40);
    note->setGeometry(centredAround(noteBox, noteBox.height()));

    auto *start = new ActionButton(view());
    start->setText(Strings::localized("test_main_start_test"));
    start->setObjectName(QStringLiteral("testStartButton"));
    start->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 20));
    start->setCornerRadius(3);
    ExactPlacement::place(start, QRectF(imageFrame.left(), noteBox.bottom() + 20, imageW, s * 48));
    m_startButton = start;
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
