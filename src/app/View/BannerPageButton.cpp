/*
 * Paints a pressable picture in one paintEvent, with no child widgets. FillingPicture loads and
 * draws the picture; the focus frame and the glow are drawn from the button's current focus and
 * down state, so no extra flags are kept. Qt repaints the button when either state changes.
 */
#include "BannerPageButton.h"


#include <QImage>
#include <QPainter>
#include <QRadialGradient>


namespace {

QImage drawnGlow(int diameter)
{
    // Twice the pixels at ratio 2 lets the painter work in points: a diameter of 40 gives an 80 by
    // 80 image drawn with radius 20.
    QImage glow(diameter * 2, diameter * 2, QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(2);
    glow.fill(Qt::transparent);
    QPainter p(&glow);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = diameter / 2.0;
    QRadialGradient gradient(QPointF(r, r), r);
    gradient.setColorAt(0, QColor(255, 255, 255, 230));
    gradient.setColorAt(0.4, QColor(255, 255, 255, 150));
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(QRectF(0, 0, diameter, diameter));
    return glow;
}

// White at the middle fading out to the rim, at the phone's ratio 2: drawn once for the program.
const QPixmap &glowPicture(int diameter)
{
    // Made on the first call, since a QPixmap needs the running application. The first diameter
    // counts for every later call, so this serves one size only.
    static const QPixmap glow = QPixmap::fromImage(drawnGlow(diameter));
    return glow;
}

const QColor kFocusColor(0, 175, 240);

} // namespace

BannerPageButton::BannerPageButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // It paints every point of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BannerPageButton::setPictureURL(const QString &address)
{
    // Decoded for the button's size once it has one.
    m_picture.load(this, address, [this] { return testAttribute(Qt::WA_Resized) ? size() : QSize(); });
}

QRect BannerPageButton::pictureRect() const
{
    return hasFocus() ? rect().adjusted(kFocusFrameWidth, kFocusFrameWidth, -kFocusFrameWidth, -kFocusFrameWidth)
                      : rect();
}

void BannerPageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_picture.draw(p, pictureRect(), devicePixelRatio());
    if (hasFocus()) {
        const int f = kFocusFrameWidth;
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), f), kFocusColor);
        // QRect::bottom() is top + height - 1, hence the + 1: in a button 60 high the strip starts
        // at 58. The side strips leave out the corners already filled.
        p.fillRect(QRect(r.left(), r.bottom() - f + 1, r.width(), f), kFocusColor);
        p.fillRect(QRect(r.left(), r.top() + f, f, r.height() - 2 * f), kFocusColor);
        p.fillRect(QRect(r.right() - f + 1, r.top() + f, f, r.height() - 2 * f), kFocusColor);
    }
    if (isDown())
        p.drawPixmap(QPoint((width() - kGlowDiameter) / 2, (height() - kGlowDiameter) / 2), glowPicture(kGlowDiameter));
}
