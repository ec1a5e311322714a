#include "BannerPageButton.h"

#include "ui/ImageLoader.h"
#include "ui/ViewBackground.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>

namespace {

QImage drawnGlow(int diameter)
{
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
QPixmap glowPicture(int diameter)
{
    static const QImage glow = drawnGlow(diameter);
    return QPixmap::fromImage(glow);
}

const QColor kGround(235, 235, 235);

} // namespace

BannerPageButton::BannerPageButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_imageView = new QLabel(this);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView->setScaledContents(true);
    // Grey until the picture comes, through the palette: a style sheet on every page sent each through
    // the style-sheet machinery as it was made, placed and painted. Only the keyboard's frame takes one.
    // Its own ground role: it would take the carousel's.
    m_imageView->setBackgroundRole(QPalette::Window);
    ViewBackground::fill(m_imageView, kGround);
    connect(this, &QAbstractButton::pressed, this, &BannerPageButton::restyle);
    connect(this, &QAbstractButton::released, this, &BannerPageButton::restyle);
    restyle();
}

void BannerPageButton::setPictureURL(const QString &address)
{
    ImageLoader::setImageWithURL(m_imageView, address, QPixmap());
}

void BannerPageButton::paintEvent(QPaintEvent *)
{
    // The picture draws itself.
}

void BannerPageButton::restyle()
{
    // Glowing while pressed: the glow is made the first time (most pages are never pressed).
    if (isDown() && !m_glowView) {
        m_glowView = new QLabel(this);
        m_glowView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_glowView->setPixmap(glowPicture(kGlowDiameter));
        m_glowView->resize(kGlowDiameter, kGlowDiameter);
        placeGlow();
    }
    if (m_glowView) {
        m_glowView->setVisible(isDown());
        m_glowView->raise();
    }
    // A frame while the keyboard is on it: the picture drawn inside it, over the sheet's grey, which
    // stands for the palette's meanwhile.
    const bool framed = !m_imageView->styleSheet().isEmpty();
    if (hasFocus() && !framed) {
        m_imageView->setAutoFillBackground(false);
        m_imageView->setStyleSheet(QStringLiteral("background: rgb(235, 235, 235); border: 2px solid rgb(0, 175, 240);"));
    } else if (!hasFocus() && framed) {
        m_imageView->setStyleSheet(QString());
        ViewBackground::fill(m_imageView, kGround);
    }
}

void BannerPageButton::placeGlow()
{
    if (m_glowView)
        m_glowView->move((width() - kGlowDiameter) / 2, (height() - kGlowDiameter) / 2);
}

void BannerPageButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    restyle();
}

void BannerPageButton::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    restyle();
}

void BannerPageButton::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractButton::mouseReleaseEvent(event);
    restyle();
}

void BannerPageButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    restyle();
}

void BannerPageButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    m_imageView->setGeometry(rect());
    placeGlow();
}
