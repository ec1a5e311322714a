/*
 * Stacks the intro's pictures, button, address line and blur, places them from the view's size,
 * then plays five timed steps over them. The constructor builds and lays out the starting
 * positions; startTimeline clears the layers that come in and hands one closure per step to
 * runStep, which waits on StepClock and then drives the closure through Animations. Closures that
 * move a layer read its position at their own first tick. Once m_started is set a resize no longer
 * places the layers, so the view needs its final size before startTimeline.
 */
#include "AnimatedIntroView.h"

#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/BlurView.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/Screen.h"
#include "ui/ViewAlpha.h"

#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <optional>

namespace {

// The one string serves as both picture name and object name; the parent given to the view owns
// it.
ImageView *layer(const char *image, QWidget *parent)
{
    auto *view = new ImageView(Images::named(QString::fromLatin1(image)), parent);
    view->setObjectName(QString::fromLatin1(image));
    return view;
}

// Moves a view by (dx, dy) points over t from where it stood at the start of its step.
void moveBy(QWidget *view, const QPoint &from, qreal dx, qreal dy, qreal t)
{
    // Works from the fixed start, not from the current position, so rounding to whole points
    // cannot add up over the ticks.
    view->move(QPointF(from.x() + dx * t, from.y() + dy * t).toPoint());
}

} // namespace

AnimatedIntroView::AnimatedIntroView(QWidget *parent, std::function<void()> onOpen)
    : QWidget(parent)
{
    // Qt stacks later children above earlier ones, so the order of creation here is the order of
    // the picture from back to front.
    m_background = layer("backgound", this);
    m_sea = layer("sea", this);
    m_firstText = layer("txt01", this);
    m_secondText = layer("txt02", this);
    m_figure = layer("boy", this);

    m_openButton = new QPushButton(Strings::localized(QStringLiteral("open_app")), this);
    m_openButton->setObjectName(QStringLiteral("introOpenButton"));
    m_openButton->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 21));
    m_openButton->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; "
                                               "border: 1px solid white; border-radius: 4px; }"));
    connect(m_openButton, &QPushButton::clicked, this, [onOpen = std::move(onOpen)] {
        // Calling an empty std::function throws, so without an onOpen a press does nothing.
        if (onOpen)
            onOpen();
    });

    m_addressLabel = new QLabel(Strings::localized(QStringLiteral("intro_web_address")), this);
    m_addressLabel->setObjectName(QStringLiteral("introAddress"));
    m_addressLabel->setTextFormat(Qt::PlainText);
    m_addressLabel->setAlignment(Qt::AlignCenter);
    m_addressLabel->setFont(Fonts::fontWithName(QStringLiteral("HelveticalNeue-Medium"), 16));
    m_addressLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    // Made last, so that it lies over all the layers built above.
    m_blur = new BlurView(this);
    m_blur->setObjectName(QStringLiteral("introBlur"));
    // Qt holds back the resize event of a widget that is not visible yet, so the layers are placed
    // directly here instead of waiting for resizeEvent.
    resize(parent ? parent->size() : Screen::size());
    layoutLayers();
}

void AnimatedIntroView::layoutLayers()
{
    // Sizes scale with the screen's width against 375 points, while positions come from the view's
    // own size. At 414 points s is 1.104 and the first text is about 217 wide.
    const qreal s = Screen::width() / 375.0;
    const qreal vw = width();
    const qreal vh = height();
    m_background->setGeometry(0, 0, int(vw), int(vh));
    // Full height from 86 down, so the lowest 86 points fall outside the view and are clipped.
    m_sea->setGeometry(0, 86, int(vw), int(vh));
    m_firstText->setGeometry(QRectF(0, 40, 197 * s, 199 * s).toAlignedRect());
    m_secondText->setGeometry(QRectF(vw - 179 * s, 74, 179 * s, 180 * s).toAlignedRect());
    // The figure is three quarters of its size on a 480-point-tall screen.
    const qreal small = Screen::height() == 480 ? 0.75 : 1.0;
    const qreal fw = 111 * s * small;
    const qreal fh = 422 * s * small;
    // Starts 16 left of the centre, which is the distance kFigureRight later moves it. With view
    // and screen 375 wide, and not 480 tall, the left edge is (375 - 111) / 2 - 16 = 116 and ends
    // at 132, centred.
    m_figure->setGeometry(QRectF((vw - fw) / 2 - 16, vh - fh, fw, fh).toAlignedRect());
    // The button's lower edge meets the top of the 70-point address strip. In a 375 by 667 view it
    // sits at y 553 and is 240 wide.
    m_openButton->setGeometry(QRectF(67, vh - 70 - 44, vw - 67 - 68, 44).toAlignedRect());
    m_addressLabel->setGeometry(QRectF(0, vh - 70, vw, 70).toAlignedRect());
    m_blur->setGeometry(0, 0, int(vw), int(vh));
}

void AnimatedIntroView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Laid out again only before the timeline has moved anything.
    if (m_started)
        return;
    layoutLayers();
}

void AnimatedIntroView::runStep(const Step &step, std::function<void(qreal)> change)
{
    // The view may be deleted during the delay or the animation, so both callbacks check this
    // pointer before they touch it.
    QPointer<AnimatedIntroView> self(this);
    StepClock::after(step.delayMs, this, [self, step, change = std::move(change)] {
        if (!self)
            return;
        Animations::run(
            self.data(), step.durationMs, change,
            [self] {
                if (self)
                    ++self->m_finished;
            },
            Animations::timingCurve(0.42, 0, 0.58, 1));
    });
}

void AnimatedIntroView::startTimeline()
{
    // Set before anything moves, so that a resize from here on cannot put the layers back to their
    // starting places.
    m_started = true;
    for (QWidget *view : {static_cast<QWidget *>(m_sea), static_cast<QWidget *>(m_firstText),
                          static_cast<QWidget *>(m_secondText), static_cast<QWidget *>(m_figure),
                          static_cast<QWidget *>(m_openButton)})
        ViewAlpha::setAlpha(view, 0);
    // The blur starts half strong over the background alone, and clears while the scene comes in.
    m_blur->captureBelow();
    ViewAlpha::setAlpha(m_blur, 0.5);

    // The start position is kept in the closure and filled on the first tick. The blur falls as
    // the scene rises: at t = 0.5 its alpha is 0.25.
    runStep(kSeaAndFigure, [this, figureAt = std::optional<QPoint>()](qreal t) mutable {
        if (!figureAt)
            figureAt = m_figure->pos();
        ViewAlpha::setAlpha(m_sea, t);
        ViewAlpha::setAlpha(m_blur, 0.5 * (1 - t));
        ViewAlpha::setAlpha(m_figure, t);
        moveBy(m_figure, *figureAt, 0, -3, t);
    });
    // Due at 1150 ms, when the first step ends. Reading the position only then keeps the 3 points
    // the figure has risen; a position read here, while the steps are being set up, would drop it
    // back.
    runStep(kFigureRight, [this, figureAt = std::optional<QPoint>()](qreal t) mutable {
        if (!figureAt)
            figureAt = m_figure->pos();
        moveBy(m_figure, *figureAt, 16, 0, t);
    });
    runStep(kFirstText, [this, at = std::optional<QPoint>()](qreal t) mutable {
        if (!at)
            at = m_firstText->pos();
        ViewAlpha::setAlpha(m_firstText, t);
        moveBy(m_firstText, *at, 1, -16, t);
    });
    runStep(kSecondText, [this, at = std::optional<QPoint>()](qreal t) mutable {
        if (!at)
            at = m_secondText->pos();
        ViewAlpha::setAlpha(m_secondText, t);
        moveBy(m_secondText, *at, 7, -12, t);
    });
    // Starts together with the second text at 3320 ms but ends at 3480, so the second text is the
    // step that closes the timeline at 3640.
    runStep(kButton, [this](qreal t) { ViewAlpha::setAlpha(m_openButton, t); });
}
