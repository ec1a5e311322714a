#include "BannerPageButton.h"

#include "ui/ImageLoader.h"

#include <QLabel>

BannerPageButton::BannerPageButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_imageView = new QLabel(this);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView->setScaledContents(true);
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
    // Lighter while pressed; a frame while the keyboard is on it.
    QString style = isDown() ? QStringLiteral("background: rgb(245, 245, 245);") : QStringLiteral("background: rgb(235, 235, 235);");
    if (hasFocus())
        style += QStringLiteral("border: 2px solid rgb(0, 175, 240);");
    m_imageView->setStyleSheet(style);
}

void BannerPageButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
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
}
