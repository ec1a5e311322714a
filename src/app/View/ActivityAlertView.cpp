/*
 * Shows a campaign pop-up: a dimmed layer, a white panel with a picture and a detail button, and a
 * close mark above the panel. campaignToShow decides whether a server answer holds a campaign to
 * show. loadSubviews makes the parts, lays them out and fades the panel in, so imgUrl has to be
 * set before its first call; webUrl is read when the button is clicked. Taps and the button all
 * end in hideAlertView, which fades the panel out and then disposes of the view. m_contentAlpha
 * carries the opacity across relayouts, and m_closing lets the closing run only once.
 */
#include "ActivityAlertView.h"

#include "Network/BaseNetworkUtil.h"
#include "Network/WebHostPolicy.h"
#include "Util/ToolsUtil.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/Screen.h"
#include "ui/ShiftedDrawingEffect.h"
#include "ui/TapGestureRecognizer.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QUrl>

#include <cmath>

namespace {
const QColor kAccent(0, 175, 240);

// Scales down on narrow screens and never up: 310 becomes about 264.5 on a screen 320 wide and
// stays 310 from 375 upwards.
qreal scaledCapped(qreal screenWidth, qreal value)
{
    return qMin(screenWidth / 375.0 * value, value);
}
} // namespace

ActivityAlertView::ActivityAlertView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    setObjectName(QStringLiteral("activityAlertView"));
}

QSizeF ActivityAlertView::panelSize(qreal screenWidth)
{
    return {scaledCapped(screenWidth, 310), scaledCapped(screenWidth, 430)};
}

qreal ActivityAlertView::imageHeight(qreal screenWidth)
{
    return scaledCapped(screenWidth, 345);
}

qreal ActivityAlertView::buttonCentreBelowImage(qreal screenWidth)
{
    return scaledCapped(screenWidth, 42.5);
}

// Can be called again: a part is made only while its pointer is null, and the layout runs each
// time.
void ActivityAlertView::loadSubviews()
{
    if (!m_bgView) {
        m_bgView = new QWidget(this);
        m_bgView->setObjectName(QStringLiteral("activityDimView"));
        m_bgView->setAttribute(Qt::WA_StyledBackground);
        m_bgView->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 77);"));
        m_bgView->setAccessibleName(Strings::localized(QStringLiteral("activity_dismiss")));
        new TapGestureRecognizer(m_bgView, [this](TapGestureRecognizer *) { hideAlertView(); });
    }
    if (!m_contentView) {
        m_contentView = new QWidget(this);
        m_contentView->setObjectName(QStringLiteral("activityContentView"));
        m_contentView->setAttribute(Qt::WA_StyledBackground);
        // The id selector keeps the white to the panel itself; a bare declaration would apply to
        // its children as well.
        m_contentView->setStyleSheet(QStringLiteral("#activityContentView { background: white; }"));
        setContentAlpha(0);
    }
    // The picture is requested only when its label is made, so a later call does not pick up a
    // changed imgUrl.
    if (!m_contentImageView) {
        m_contentImageView = new QLabel(m_contentView);
        m_contentImageView->setObjectName(QStringLiteral("activityImageView"));
        m_contentImageView->setAttribute(Qt::WA_StyledBackground);
        m_contentImageView->setStyleSheet(QStringLiteral("background: white;"));
        m_contentImageView->setScaledContents(true);
        LOG_INFO(QStringLiteral("campaign image: %1").arg(imgUrl));
        ImageLoader::setImageWithURL(m_contentImageView, imgUrl, QPixmap());
    }
    if (!m_closeImageView) {
        m_closeImageView = new QLabel(this);
        m_closeImageView->setObjectName(QStringLiteral("activityCloseView"));
        m_closeImageView->setPixmap(Images::named(QStringLiteral("card_close")));
        m_closeImageView->setAccessibleName(Strings::localized(QStringLiteral("activity_close")));
        // The mark has no action of its own: its tap does what a tap on the dimmed layer does.
        new TapGestureRecognizer(m_closeImageView, [this](TapGestureRecognizer *) { hideAlertView(); });
    }
    if (!m_actionButton) {
        m_actionButton = new QPushButton(Strings::localized(QStringLiteral("activity_detail_action")), m_contentView);
        m_actionButton->setObjectName(QStringLiteral("activityActionButton"));
        m_actionButton->setAccessibleName(m_actionButton->text());
        m_actionButton->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18));
        m_actionButton->setCursor(Qt::PointingHandCursor);
        m_actionButton->setStyleSheet(QStringLiteral(
            "QPushButton { color: rgb(0, 175, 240); background: transparent; border: 1px solid rgb(0, 175, 240);"
            " border-radius: 3px; }"
            "QPushButton:focus { border: 2px solid rgb(0, 175, 240); }"));
        connect(m_actionButton, &QPushButton::clicked, this, [this] { gotoOpen(); });
    }
    layoutSubviews();
    m_closeImageView->raise();
    show();
    raise();
    // The fade starts from the current opacity, so a repeated call does not jump back to
    // transparent. Once closing has begun, no fade-in is started against the fade-out.
    if (!m_closing) {
        Animations::animateValue(this, contentAlpha(), 1.0, kFadeMs, [this](qreal a) { setContentAlpha(a); });
        m_actionButton->setFocus(Qt::OtherFocusReason);
    }
}

void ActivityAlertView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutSubviews();
}

void ActivityAlertView::layoutSubviews()
{
    // A resize can arrive before loadSubviews has made the parts.
    if (!m_bgView || !m_contentView)
        return;
    // Sizes follow the screen's width, while positions follow the pop-up's own size.
    const qreal w = Screen::width();
    m_bgView->setGeometry(rect());
    const QSizeF panel = panelSize(w);
    // Centred on the pop-up: on half points where the screen's width or height is odd. The panel is
    // drawn there as a whole, its picture and button laid out in it.
    const QRectF panelFrame(QPointF((width() - panel.width()) / 2, (height() - panel.height()) / 2), panel);
    ExactPlacement::placeDrawingAt(m_contentView, panelFrame);
    // The mask clips the panel's children too, so the picture's square corners follow the
    // rounding. It is rebuilt at each layout because it depends on the panel's size.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(m_contentView->rect()), 4, 4);
    m_contentView->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    setContentAlpha(m_contentAlpha); // the placement may have given the panel an effect of its own

    const qreal imageH = imageHeight(w);
    if (m_contentImageView)
        ExactPlacement::placeDrawingAt(m_contentImageView, QRectF(0, 0, panel.width(), imageH));
    if (m_actionButton) {
        // Centred across the pop-up, its middle the given distance under the picture (in the panel).
        const QSizeF button(150, 44);
        // On a screen 375 wide this is 345 + 42.5 = 387.5, so the button runs from 365.5 to 409.5
        // in a panel 430 high. Subtracting panelFrame.left() turns pop-up coordinates into the
        // panel's: 112.5 - 32.5 = 80 in a pop-up 375 wide.
        const qreal centreY = imageH + buttonCentreBelowImage(w);
        ExactPlacement::placeDrawingAt(m_actionButton, QRectF((width() - button.width()) / 2 - panelFrame.left(),
                                                              centreY - button.height() / 2, button.width(),
                                                              button.height()));
    }
    if (m_closeImageView) {
        // Without a picture the mark still gets 30 by 30, so it keeps an area to tap.
        const QSizeF mark = m_closeImageView->pixmap().isNull() ? QSizeF(30, 30)
                                                                : m_closeImageView->pixmap().deviceIndependentSize();
        // Its right edge on the panel's, its bottom on the panel's top.
        ExactPlacement::placeDrawingAt(m_closeImageView, QRectF(QPointF(panelFrame.right() - mark.width(),
                                                                        panelFrame.top() - mark.height()),
                                                                mark));
    }
}

qreal ActivityAlertView::contentAlpha() const
{
    return m_contentAlpha;
}

// Stores the clamped value before touching an effect, so that layoutSubviews can apply it again
// after a placement has changed the panel's effect.
void ActivityAlertView::setContentAlpha(qreal alpha)
{
    m_contentAlpha = qBound<qreal>(0, alpha, 1);
    if (!m_contentView)
        return;
    // A panel drawn between pixels fades through the effect that moves its drawing there.
    if (auto *shifted = qobject_cast<ShiftedDrawingEffect *>(m_contentView->graphicsEffect())) {
        shifted->setOpacity(m_contentAlpha);
        return;
    }
    // The opacity effect only while the panel is see-through: a resting panel draws as a plain widget
    // (grabs of a widget under an effect misplace its children).
    if (m_contentAlpha >= 1) {
        // setGraphicsEffect(nullptr) deletes the installed effect, so the pointer is cleared with
        // it and the next fade makes a new one.
        if (m_contentView->graphicsEffect())
            m_contentView->setGraphicsEffect(nullptr);
        m_contentOpacity = nullptr;
        return;
    }
    if (!m_contentOpacity) {
        m_contentOpacity = new QGraphicsOpacityEffect(m_contentView);
        m_contentView->setGraphicsEffect(m_contentOpacity);
    }
    m_contentOpacity->setOpacity(m_contentAlpha);
}

// Further calls return at once, so closed() is emitted once even when more taps arrive during the
// fade.
void ActivityAlertView::hideAlertView()
{
    if (m_closing)
        return;
    m_closing = true;
    // The mark is a child of the pop-up, not of the panel, so the panel's fade would leave it
    // standing.
    if (m_closeImageView)
        m_closeImageView->hide();
    // closed() goes out after the fade, while the view still exists. deleteLater leaves the
    // deletion to the event loop, since this code runs inside a callback of the view's own
    // animation.
    Animations::animateValue(this, contentAlpha(), 0.0, kFadeMs, [this](qreal a) { setContentAlpha(a); }, [this] {
        emit closed();
        hide();
        removeFromSuperview();
        deleteLater();
    });
}

// Listeners get the address before the closing starts; closed() follows only after the fade.
void ActivityAlertView::gotoOpen()
{
    emit openRequested(webUrl);
    hideAlertView();
}

std::optional<ActivityAlertView::Campaign> ActivityAlertView::campaignToShow(const QJsonObject &answer)
{
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code != 0) {
        LOG_ERROR(QStringLiteral("campaign: %1").arg(error.message));
        return std::nullopt;
    }
    // toObject() gives an empty object when the data is absent or of another type, so such an
    // answer stops at the showType test.
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    if (data.value(QStringLiteral("showType")).toString() != QLatin1String("all"))
        return std::nullopt;
    // JSON numbers are read as doubles: 12 passes, while 12.5 and the text "12" do not. The test
    // comes before the cast to qint64, which would silently drop a fraction.
    const QJsonValue id = data.value(QStringLiteral("id"));
    if (!id.isDouble() || id.toDouble() != std::floor(id.toDouble()))
        return std::nullopt;
    // Only the web host's own pages and images are shown (https, or the loopback stand-in).
    Campaign campaign{qint64(id.toDouble()), data.value(QStringLiteral("imageUrl")).toString(),
                      data.value(QStringLiteral("url")).toString()};
    if (!WebHostPolicy::isOnWebHost(QUrl(campaign.imageUrl, QUrl::StrictMode))
        || !WebHostPolicy::isOnWebHost(QUrl(campaign.pageUrl, QUrl::StrictMode))) {
        LOG_WARN(QStringLiteral("campaign %1 not shown: its addresses are not the web host's").arg(campaign.id));
        return std::nullopt;
    }
    // Asked last, so only a campaign that has passed the other tests is looked up.
    if (ToolsUtil::isHadFirstShowActivityWithID(campaign.id))
        return std::nullopt;
    return campaign;
}
