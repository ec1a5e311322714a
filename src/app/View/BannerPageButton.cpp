#include "BannerPageButton.h"

#include "ui/ImageLoader.h"

#include <QLabel>
#include <QPainter>
#include <QRadialGradient>

namespace {

// White at the middle fading out to the rim, at the phone's ratio 2.
QPixmap glowPicture(int diameter)
{
    QPixmap glow(diameter * 2, diameter * 2);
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

} // namespace

BannerPageButton::BannerPageButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_imageView = new QLabel(this);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView->setScaledContents(true);
    m_glowView = new QLabel(this);
    m_glowView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_glowView->setPixmap(glowPicture(kGlowDiameter));
    m_glowView->resize(kGlowDiameter, kGlowDiameter);
    m_glowView->hide();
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
    // Glowing while pressed; a frame while the keyboard is on it.
    m_glowView->setVisible(isDown());
    m_glowView->raise();
    QString style = QStringLiteral("background: rgb(235, 235, 235);");
    if (hasFocus())
        style += QStringLiteral("border: 2px solid rgb(0, 175, 240);");
    m_imageView->setStyleSheet(style);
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
    m_glowView->move((width() - kGlowDiameter) / 2, (height() - kGlowDiameter) / 2);
}
